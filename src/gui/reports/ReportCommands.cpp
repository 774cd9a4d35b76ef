#include "ReportCommands.h"

#include "ReportPreview.h"
#include "THowView.h"
#include "app/MessageBox.h"
#include "app/TMain.h"
#include "app/WaitCursor.h"

ReportCommands::ReportCommands(TMain &main)
    : QObject(&main)
    , m_main(main)
    , m_options(new THowView(&main))
{
}

Reports::Options ReportCommands::Options() const
{
    Reports::Options options;
    options.decimals = m_main.Decimals();
    options.orderFileName = m_main.OrderFileName();
    const OutputSettings &output = m_main.Output();
    options.cutSize = output.cutSize;
    options.pieceNumbers = output.pieceNumbers;
    options.footer = output.footer;
    options.sheet = output.sheet;
    return options;
}

void ReportCommands::Run(Reports::Kind kind, Reports::Options options)
{
    const Reports::Prepared prepared = [&] {
        const WaitCursor wait;
        return Reports::Prepare(kind, m_main.Order(), m_main.Directories(), options);
    }();
    if (!prepared.warning.isEmpty())
        MessageBox::Warning(&m_main, prepared.warning);
    else
        ReportPreview::Show(&m_main, prepared.layout);
}

void ReportCommands::PartsList()
{
    if (m_main.Order().Count() == 0) {
        MessageBox::Warning(&m_main, ReportRows::NoPanels);
        return;
    }
    if (m_options->exec() != QDialog::Accepted)
        return;
    Reports::Options options = Options();
    options.prices = m_options->Prices();
    options.filter = m_options->Filter();
    Run(Reports::Kind::Parts, options);
}

void ReportCommands::Statistics()
{
    AskPricesAndRun(Reports::Kind::Statistics, ReportRows::NoData);
}

void ReportCommands::Boxes()
{
    AskPricesAndRun(Reports::Kind::Boxes, ReportRows::NoBoxes);
}

void ReportCommands::AskPricesAndRun(Reports::Kind kind, const QString &emptyOrder)
{
    if (m_main.Order().Count() == 0) {
        MessageBox::Warning(&m_main, emptyOrder);
        return;
    }
    Reports::Options options = Options();
    options.prices = MessageBox::Question(&m_main, ReportRows::ShowPrices, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
    Run(kind, options);
}

void ReportCommands::Markups()
{
    Run(Reports::Kind::Markups, Options());
}

void ReportCommands::Labels()
{
    Run(Reports::Kind::Labels, Options());
}
