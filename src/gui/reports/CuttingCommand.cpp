#include "CuttingCommand.h"

#include "CuttingDiagrams.h"
#include "ReportPreview.h"
#include "gui/widgets/MessageBox.h"
#include "gui/widgets/TitleWidth.h"
#include "core/app/OrderDocument.h"
#include "core/app/StoredCuttingSettings.h"
#include "core/cutting/CuttingOptimizer.h"
#include "core/cutting/OrderCutList.h"
#include "core/directories/TSheetList.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

namespace {

// How often the progress window looks at the worker's progress.
constexpr int kPollMs = 50;

} // namespace

CuttingCommand::CuttingCommand(QWidget *window, const OrderDocument &document, FileFolders &folders,
                               const Settings &settings)
    : QObject(window)
    , m_window(window)
    , m_document(document)
    , m_folders(folders)
    , m_settings(settings)
{
}

void CuttingCommand::Run()
{
    // The sheet directory of the reference folder (empty without one: then
    // every material is cut from the default sheet) and the page "Раскрой".
    const TSheetList &sheets = m_document.Directories().Sheets;
    const CuttingSettings settings = StoredCuttingSettings(m_settings);
    QStringList problems;
    const CutList list = OrderCutList::From(m_document.Order(), settings.cutSizes, &problems);
    if (!problems.isEmpty()) {
        MessageBox::Warning(m_window, QStringLiteral("Раскрой невозможен:\n") + problems.join(u'\n'));
        return;
    }
    if (list.PieceCount() == 0) {
        MessageBox::Warning(m_window, CuttingRows::NoPieces);
        return;
    }
    const CuttingRows::Prices prices = CuttingRows::PricesOf(m_document.Order());
    Reports::Options options;
    options.decimals = m_document.InForce().decimals;
    options.orderFileName = m_document.FileName();
    options.footer = m_document.InForce().output.footer;

    auto plan = std::make_shared<CuttingPlan>(Solve(CuttingRequest::Make(list, sheets, settings)));
    if (plan->cancelled)
        return;
    if (!plan->Problems().isEmpty()) {
        MessageBox::Warning(m_window, QStringLiteral("Не раскроены материалы, детали которых не помещаются на лист:\n")
                                          + plan->Problems().join(u'\n'));
    }
    if (plan->SheetCount() == 0)
        return;
    const Reports::Prepared prepared = CuttingDiagrams::Prepare(plan, prices, options);
    const QStringList saved = ReportPreview::Show(m_window, prepared.layout, m_folders, m_document.FileName());
    for (const QString &path : saved)
        Q_EMIT fileWritten(ReportPreview::Saved(prepared.layout.name, path));
}

CuttingPlan CuttingCommand::Solve(const CuttingRequest &request)
{
    std::atomic_bool cancel{false};
    std::atomic_int permille{0};
    CuttingPlan plan;
    // The worker reads only the request, a copy of the pieces, and writes
    // only the plan, which is read after it has ended.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        plan = CuttingOptimizer::Solve(
            request, [&permille](int done) { permille = done; }, &cancel);
    }));

    QProgressDialog progress(QStringLiteral("Раскрой листов…"), QStringLiteral("Отмена"), 0, 1000, m_window);
    progress.setObjectName(QStringLiteral("CuttingProgress"));
    progress.setWindowTitle(CuttingRows::Name);
    TitleWidth::Fit(&progress);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(kPollMs);
    connect(&poll, &QTimer::timeout, &progress, [&] { progress.setValue(permille); });
    connect(&progress, &QProgressDialog::canceled, &loop, [&] {
        cancel = true;
        progress.setLabelText(QStringLiteral("Раскрой останавливается…"));
    });
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    // The work begins once the window is up, so that what the user does
    // there meets a worker that has begun.
    QTimer::singleShot(0, &loop, [&worker] { worker->start(); });
    progress.show();
    poll.start();
    loop.exec();
    worker->wait();
    return plan;
}
