#include "OutputMenu.h"

#include "WindowLayoutRun.h"
#include "ReportPreview.h"
#include "THowView.h"
#include "gui/widgets/MessageBox.h"
#include "core/document/OrderDocument.h"
#include "gui/widgets/WaitCursor.h"

OutputMenu::OutputMenu(QWidget *window, const OrderDocument &document, FileFolders &folders, const Settings &settings,
                       const std::function<QString()> &referenceFolder)
    : QObject(window)
    , m_window(window)
    , m_document(document)
    , m_options(new THowView(window))
    , m_folders(folders)
    , m_cutting(new WindowLayoutRun(window, document, folders, settings, referenceFolder))
{
    connect(m_cutting, &WindowLayoutRun::fileWritten, this, &OutputMenu::fileWritten);
}

Reports::Options OutputMenu::Options() const
{
    Reports::Options options;
    options.decimals = m_document.InForce().decimals;
    options.orderFileName = m_document.FileName();
    const OutputSettings &output = m_document.InForce().output;
    options.cutSize = output.cutSize;
    options.pieceNumbers = output.pieceNumbers;
    options.footer = output.footer;
    options.sheet = output.sheet;
    return options;
}

void OutputMenu::Run(Reports::Kind kind, Reports::Options options)
{
    const Reports::Prepared prepared = [&] {
        const WaitCursor wait;
        return Reports::Prepare(kind, m_document.Order(), m_document.Directories(), options);
    }();
    if (!prepared.warning.isEmpty()) {
        MessageBox::Warning(m_window, prepared.warning);
        return;
    }
    const QStringList saved = ReportPreview::Show(m_window, prepared.layout, m_folders, m_document.FileName());
    for (const QString &path : saved)
        Q_EMIT fileWritten(ReportPreview::Saved(prepared.layout.name, path));
}

void OutputMenu::PartsList()
{
    if (m_document.Order().Count() == 0) {
        MessageBox::Warning(m_window, ReportRows::NoPanels);
        return;
    }
    if (m_options->exec() != QDialog::Accepted)
        return;
    Reports::Options options = Options();
    options.prices = m_options->Prices();
    options.filter = m_options->Filter();
    Run(Reports::Kind::Parts, options);
}

void OutputMenu::Statistics()
{
    AskPricesAndRun(Reports::Kind::Statistics, ReportRows::NoData);
}

void OutputMenu::Boxes()
{
    AskPricesAndRun(Reports::Kind::Boxes, ReportRows::NoBoxes);
}

void OutputMenu::AskPricesAndRun(Reports::Kind kind, const QString &emptyOrder)
{
    if (m_document.Order().Count() == 0) {
        MessageBox::Warning(m_window, emptyOrder);
        return;
    }
    Reports::Options options = Options();
    options.prices = MessageBox::Question(m_window, ReportRows::PricesQuestion, QMessageBox::Yes | QMessageBox::No)
                     == QMessageBox::Yes;
    Run(kind, options);
}

void OutputMenu::Markups()
{
    Run(Reports::Kind::Markups, Options());
}

void OutputMenu::Labels()
{
    Run(Reports::Kind::Labels, Options());
}

void OutputMenu::CuttingDiagrams()
{
    m_cutting->Run();
}
