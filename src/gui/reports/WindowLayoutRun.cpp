/*
 * Lays out the sheet cutting for the open order, optionally joined with other order files, and
 * shows its diagrams in a report preview with commands beside it. LayOut reads the stock afresh
 * and builds the cut list. It prepares the step, solves it on a worker thread behind a progress
 * window and opens the preview. The commands save DXF or SVG drawings, print labels, add orders by
 * running LayOut again, and record or undo the plan's use of the stock. Recordings are counted per
 * input file, and for an unsaved open order separately, so a repeated recording of the same order
 * asks first.
 */
#include "WindowLayoutRun.h"

#include "CuttingDiagrams.h"
#include "ReportPreview.h"
#include "gui/widgets/FileDialog.h"
#include "gui/widgets/MessageBox.h"
#include "gui/widgets/TitleWidth.h"
#include "core/settings/FileFolders.h"
#include "core/document/SheetFiles.h"
#include "core/cutting/PlanDxf.h"
#include "core/document/OrderDocument.h"
#include "core/settings/StoredCuttingSettings.h"
#include "core/cutting/LayoutStep.h"
#include "core/cutting/OrderCutList.h"
#include "core/cutting/StockRecording.h"
#include "core/directories/TOffcutList.h"
#include "core/directories/TSheetList.h"
#include "core/document/OrderOpening.h"
#include "core/base/ReasonMessage.h"
#include "core/base/TextFields.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/model/TPanelList.h"
#include "core/reports/ReportRows.h"
#include "gui/widgets/WaitCursor.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>

namespace {

// How often the progress window looks at the worker's progress.
constexpr int kPollMs = 50;

// What the user is told before the diagrams: the materials left out, then
// what is worth knowing about the rest, as the layout command says it.
QString Notes(const LayoutStep::Result &step)
{
    // Materials left out come first, then the step's warnings, then the timeout note; parts are
    // separated by a blank line, and an empty result means there is nothing to show.
    QStringList notes;
    if (!step.problems.isEmpty())
        notes.append(QStringLiteral("Не раскроены материалы, детали которых не помещаются на лист:\n")
                     + step.problems.join(u'\n'));
    notes += step.warnings;
    if (step.plan.timedOut)
        notes.append(LayoutStep::TimedOut);
    return notes.join(QStringLiteral("\n\n"));
}

} // namespace

WindowLayoutRun::WindowLayoutRun(QWidget *window, const OrderDocument &document, FileFolders &folders,
                                 const Settings &settings, const std::function<QString()> &referenceFolder)
    : QObject(window)
    , m_window(window)
    , m_document(document)
    , m_folders(folders)
    , m_settings(settings)
    , m_referenceFolder(referenceFolder)
{
    // The unsaved count belongs to the order that was open; after a reset a new unsaved order must
    // not look recorded.
    connect(&document, &OrderDocument::orderReset, this, [this] { m_recordedUnsaved = 0; });
}

void WindowLayoutRun::Run()
{
    (void)LayOut({});
}

bool WindowLayoutRun::LayOut(const QList<Added> &added)
{
    // The sheet directory of the reference folder (empty without one: then
    // every material is cut from the default sheet), its offcuts in stock
    // and the page "Раскрой". A recording, here or on another workstation,
    // changes the stock after the folder was loaded: the layout takes the
    // sheets and offcuts the folder holds now.
    TSheetList sheets;
    TOffcutList offcuts;
    // Stock is read on each run rather than taken from loaded directories; a read failure stops
    // the layout with its message.
    if (const Status read = ReferenceDirectories::LoadStock(m_referenceFolder(), &sheets, &offcuts); !read) {
        MessageBox::Warning(m_window, read.Text());
        return false;
    }
    const CuttingSettings settings = StoredCuttingSettings(m_settings);
    QStringList problems;
    // Problems in the open order's own pieces stop the layout before any added orders are joined.
    const CutList own = OrderCutList::From(m_document.Order(), settings.cutSizes, &problems);
    if (!problems.isEmpty()) {
        MessageBox::Warning(m_window, QStringLiteral("Раскрой невозможен:\n") + problems.join(u'\n'));
        return false;
    }
    CuttingRows::Prices prices = CuttingRows::PricesOf(m_document.Order());
    Reports::Options options;
    options.decimals = m_document.InForce().decimals;
    options.orderFileName = m_document.FileName();
    options.footer = m_document.InForce().output.footer;
    // The title names them all; the files saved from the preview are named after the open order still.
    const CutList list = added.isEmpty() ? own : Joined(own, added, &prices, &options.orderFileName);
    // A list with no pieces ends here rather than reaching the solver.
    if (list.PieceCount() == 0) {
        MessageBox::Warning(m_window, CuttingRows::NoPieces);
        return false;
    }

    LayoutStep::Result step = LayoutStep::Prepare(list, sheets, offcuts, settings);
    // Problems found before solving stop the layout; those Solve leaves in step.problems are only
    // reported through Notes.
    if (!step.problems.isEmpty()) {
        MessageBox::Warning(m_window, QStringLiteral("Раскрой невозможен:\n") + step.problems.join(u'\n'));
        return false;
    }
    // Solve blocks here, with the window's events still running, until the worker thread has
    // finished or been cancelled.
    Solve(&step);
    // A cancelled run returns with no notes and no preview.
    if (step.plan.cancelled)
        return false;
    // Faults from the plan's check stop the preview, so notes are shown only for a plan that
    // passed.
    if (!step.faults.isEmpty()) {
        MessageBox::Warning(m_window,
                            QStringLiteral("Раскрой не прошел проверку и не показан:\n") + step.faults.join(u'\n'));
        return false;
    }
    if (const QString notes = Notes(step); !notes.isEmpty())
        MessageBox::Warning(m_window, notes);
    // The plan is shared because the commands below capture it and keep it alive for as long as
    // they are held.
    auto plan = std::make_shared<CuttingPlan>(std::move(step.plan));
    // A plan with no sheets returns after its notes, without a preview.
    if (plan->SheetCount() == 0)
        return false;
    const Reports::Prepared prepared = CuttingDiagrams::Prepare(plan, prices, options);
    const QString order = m_document.FileName();
    const QString title = options.orderFileName;
    // drawings makes one command per file type; suffix must point to a string that outlives the
    // command, as the literals passed here do.
    const auto drawings = [this, plan, order, title](const char *suffix) {
        return [this, plan, order, title, suffix](QWidget *parent) {
            return SaveDrawings(parent, *plan, order, title, suffix);
        };
    };
    QList<ReportPreview::Command> commands{
        {"AddOrders", QStringLiteral("Добавить заказы…"),
         [this, added](QWidget *parent) {
             AddOrders(parent, added);
             return QString();
         }},
        {"SaveDxf", QStringLiteral("Сохранить как DXF…"), drawings("dxf")},
        {"SaveSvg", QStringLiteral("Сохранить как SVG…"), drawings("svg")},
        {"CutLabels", CuttingDiagrams::LabelsName, [this, plan, order](QWidget *parent) {
             // The label layout takes only the open order's name and the label sheet of the
             // settings in force; a PDF saved from it comes back as the command's note.
             Reports::Options labels;
             labels.orderFileName = order;
             labels.sheet = m_document.InForce().output.sheet;
             const Reports::Prepared prepared = CuttingDiagrams::Labels(plan, labels);
             if (!prepared.warning.isEmpty()) {
                 MessageBox::Warning(parent, prepared.warning);
                 return QString();
             }
             const QStringList saved = ReportPreview::Show(parent, prepared.layout, m_folders, order);
             return saved.isEmpty() ? QString() : ReportPreview::Saved(prepared.layout.name, saved.last());
         }}};
    // The open order is always the first input, which RecordedBefore and CountRecorded treat apart
    // when its name is empty.
    QStringList inputs{order};
    for (const Added &other : added)
        inputs.append(other.path);
    commands += StockCommands(plan, order, inputs, settings);
    // Each PDF path saved from the preview becomes one fileWritten message.
    const QStringList saved = ReportPreview::Show(m_window, prepared.layout, m_folders, order, commands);
    for (const QString &path : saved)
        Q_EMIT fileWritten(ReportPreview::Saved(prepared.layout.name, path));
    return true;
}

CutList WindowLayoutRun::Joined(const CutList &own, const QList<Added> &added, CuttingRows::Prices *prices,
                                QString *title) const
{
    CutList list;
    QStringList titles{ReportRows::Title(m_document.FileName())};
    // The open order is input 1 and each added order takes 2, 3 and so on in turn with its own
    // title; with two orders added the title joins three titles with ", ".
    list.Add(own, 1, titles.first());
    for (qsizetype i = 0; i < added.size(); ++i) {
        titles.append(FileTitle(added.at(i).path));
        list.Add(added.at(i).list, int(i + 2), titles.last());
        CuttingRows::AddPrices(prices, added.at(i).prices);
    }
    *title = titles.join(QStringLiteral(", "));
    return list;
}

void WindowLayoutRun::AddOrders(QWidget *parent, const QList<Added> &added)
{
    // Nothing is added when the dialog is cancelled or every chosen file is already in the layout.
    const QStringList chosen =
        FileDialog::GetOpenFileNames(parent, QStringLiteral("Добавить заказы"), FileDialog::OrderFilter, m_folders,
                                     FileKind::Order, m_document.FileName());
    const QStringList paths = NotLaidOut(parent, chosen, added);
    if (paths.isEmpty())
        return;
    // The open order is one of the inputs.
    if (added.size() + paths.size() + 1 > CutList::MaxInputs) {
        MessageBox::Warning(parent, QStringLiteral("Заказов %1, а за один раскрой — не больше %2.")
                                        .arg(added.size() + paths.size() + 1)
                                        .arg(CutList::MaxInputs));
        return;
    }
    QList<Added> all = added;
    for (const QString &path : paths) {
        // One order that cannot be read abandons the whole addition, the orders read before it
        // included.
        Added order;
        if (!ReadOrder(parent, path, &order))
            return;
        all.append(order);
    }
    // The layout with the orders added takes this preview's place: left
    // open beneath it, this one would offer its plan for recording again.
    QWidget *preview = parent->window();
    // If the new layout fails or is cancelled, this preview is shown again unchanged.
    preview->hide();
    if (LayOut(all))
        preview->close();
    else
        preview->show();
}

// The orders chosen that the layout does not hold yet: the open order, one
// added before or one chosen twice would have every piece cut twice. Those
// left out are named.
QStringList WindowLayoutRun::NotLaidOut(QWidget *parent, const QStringList &chosen, const QList<Added> &added) const
{
    QStringList inLayout;
    // Files are compared by canonical path, so one reached by another name or link counts as
    // present; a file whose canonical path is empty is never held to be a duplicate.
    const auto file = [](const QString &path) { return QFileInfo(path).canonicalFilePath(); };
    if (!m_document.FileName().isEmpty())
        inLayout.append(file(m_document.FileName()));
    for (const Added &order : added)
        inLayout.append(file(order.path));
    QStringList paths;
    QStringList twice;
    for (const QString &path : chosen) {
        const QString canonical = file(path);
        if (!canonical.isEmpty() && inLayout.contains(canonical)) {
            twice.append(QDir::toNativeSeparators(path));
            continue;
        }
        // Each accepted file joins inLayout, so a file chosen twice in one dialog is added once.
        inLayout.append(canonical);
        paths.append(path);
    }
    if (!twice.isEmpty())
        MessageBox::Warning(parent, QStringLiteral("Уже в раскрое, не добавлены:\n") + twice.join(u'\n'));
    return paths;
}

bool WindowLayoutRun::ReadOrder(QWidget *parent, const QString &path, Added *added) const
{
    const ReferenceDirectories &directories = m_document.Directories();
    TPanelList order;
    order.MarkUps = &directories.MarkUps;
    const OpenResult opened = OrderOpening::Open(path, directories, &order);
    if (!opened.status) {
        MessageBox::Error(parent, MessageBox::FileProblem(path, opened.status));
        return false;
    }
    // Any reason given while opening, even with a good status, keeps the order out of the layout.
    if (!opened.reasons.isEmpty()) {
        MessageBox::Warning(parent, QDir::toNativeSeparators(path) + QStringLiteral("\n\n")
                                        + ReasonMessage::Compose(OpenResult::Heading, opened.reasons));
        return false;
    }
    QStringList problems;
    // Cut sizes come from the stored settings, as for the open order in LayOut.
    added->list = OrderCutList::From(order, StoredCuttingSettings(m_settings).cutSizes, &problems);
    if (!problems.isEmpty()) {
        MessageBox::Warning(parent, QStringLiteral("%1: заказ не добавлен, раскрой не сделан:\n%2")
                                        .arg(QDir::toNativeSeparators(path), problems.join(u'\n')));
        return false;
    }
    added->path = path;
    added->prices = CuttingRows::PricesOf(order);
    return true;
}

namespace {

// The same file by any name; a file gone since by the name it had.
QString RecordedKey(const QString &path)
{
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

} // namespace

QStringList WindowLayoutRun::RecordedBefore(const QStringList &inputs) const
{
    QStringList titles;
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        const QString &path = inputs.at(i);
        // The open order recorded before it was saved under its name is still that order.
        const bool unsaved = i == 0 && m_recordedUnsaved > 0;
        // A count above zero means a recording stands that has not been undone.
        if (unsaved || (!path.isEmpty() && m_recordedFiles.value(RecordedKey(path)) > 0))
            titles.append(QStringLiteral("«%1»").arg(ReportRows::Title(path)));
    }
    return titles;
}

void WindowLayoutRun::CountRecorded(const QStringList &inputs, int by)
{
    // Each input's count moves by +1 on recording and -1 on undo; the unsaved count is kept from
    // going below zero.
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        if (!inputs.at(i).isEmpty())
            m_recordedFiles[RecordedKey(inputs.at(i))] += by;
        else if (i == 0)
            m_recordedUnsaved = std::max(0, m_recordedUnsaved + by);
    }
}

QList<ReportPreview::Command> WindowLayoutRun::StockCommands(std::shared_ptr<const CuttingPlan> plan,
                                                             const QString &order, const QStringList &inputs,
                                                             const CuttingSettings &settings)
{
    // The recording of the plan shown, while it stands: the plan is
    // recorded once, and its undo is offered until then.
    auto recorded = std::make_shared<std::optional<StockRecording::Undo>>();
    // recordShown and undoShown go with the commands below, so each action's caption and enabled
    // state follow whether a recording stands.
    const auto recordShown = [recorded](QAction *record) {
        const QString caption = recorded->has_value() ? RecordedCaption : RecordCaption;
        record->setText(caption);
        record->setToolTip(caption);
        record->setEnabled(!recorded->has_value());
    };
    const auto undoShown = [recorded](QAction *undo) { undo->setEnabled(recorded->has_value()); };
    // The recording is named after the order file without folder or last suffix, so "order.v2.ord"
    // gives "order.v2".
    const QString name = order.isEmpty() ? ReportRows::Unsaved : QFileInfo(order).completeBaseName();
    const auto record = [this, plan, name, inputs, settings, recorded](QWidget *preview) {
        // Recording the same order again must be confirmed; any answer but Yes leaves the stock
        // untouched.
        if (const QStringList twice = RecordedBefore(inputs); !twice.isEmpty()) {
            const QString question = QStringLiteral("Раскрой заказа %1 уже учтен в листах и остатках справочников. "
                                                    "Учесть его еще раз?")
                                         .arg(twice.join(QStringLiteral(", ")));
            if (MessageBox::Question(preview, question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
                return QString();
        }
        StockRecording::Undo undo;
        Status status;
        {
            // The wait cursor is scoped to the call so it is gone before any warning appears.
            const WaitCursor wait;
            status = StockRecording::Record(*plan, m_referenceFolder(), name, QDate::currentDate(), settings, &undo);
        }
        if (!status) {
            MessageBox::Warning(preview, status.Text());
            return QString();
        }
        *recorded = undo;
        CountRecorded(inputs, 1);
        return QStringLiteral("Раскрой учтен в листах и остатках справочников");
    };
    const auto undo = [this, inputs, recorded](QWidget *preview) {
        Status status;
        {
            const WaitCursor wait;
            // Undo is enabled only while a recording stands, so *recorded holds a value here.
            status = StockRecording::Revert(**recorded);
        }
        if (!status) {
            MessageBox::Warning(preview, status.Text());
            return QString();
        }
        // Clearing the recording enables Record again for the same plan.
        recorded->reset();
        CountRecorded(inputs, -1);
        return QStringLiteral("Учет раскроя отменен");
    };
    return {{"RecordCut", RecordCaption, record, recordShown},
            {"UndoRecord", QStringLiteral("Отменить учет"), undo, undoShown}};
}

// The sheets' drawings into a folder named as the file chosen, beside it.
QString WindowLayoutRun::SaveDrawings(QWidget *parent, const CuttingPlan &plan, const QString &order,
                                      const QString &title, const char *suffix)
{
    const QString kind = QString::fromLatin1(suffix).toUpper();
    const QString path =
        FileDialog::GetSavePath(parent, QStringLiteral("Сохранить как %1: папка листов").arg(kind),
                                QStringLiteral("%1 (*.%2)").arg(kind, QLatin1String(suffix)),
                                QStringLiteral(".") + QLatin1String(suffix), m_folders, FileKind::Pdf, order);
    if (path.isEmpty())
        return {};
    const QFileInfo chosen(path);
    // The chosen file only names a folder beside it: choosing /a/plan.svg writes the sheets into
    // /a/plan.
    const QString folder = chosen.dir().filePath(chosen.completeBaseName());
    // Only "dxf" selects DXF bytes; any other suffix gets SVG drawings carrying the title.
    const bool dxf = qstrcmp(suffix, "dxf") == 0;
    const Status written = SheetFiles::Write(
        folder, QLatin1String(suffix), dxf ? OutputTarget::Kind::Dxf : OutputTarget::Kind::Svg, plan, {order},
        [&](qsizetype m, int s) {
            // The writer asks for each drawing by material index m and sheet s.
            return dxf ? PlanDxf::Bytes(plan.materials.at(m), s) : CuttingDiagrams::SheetSvg(plan, m, s, title);
        });
    if (!written) {
        MessageBox::Error(parent, written.Text());
        return {};
    }
    const QString note = QStringLiteral("Листы сохранены в %1: %2").arg(kind, QDir::toNativeSeparators(folder));
    // The note goes both to the window's listeners and back to the preview as the command's
    // result.
    Q_EMIT fileWritten(note);
    return note;
}

void WindowLayoutRun::Solve(LayoutStep::Result *step)
{
    // cancel and permille live on this stack frame; the final wait keeps the worker from outliving
    // them.
    std::atomic_bool cancel{false};
    std::atomic_int permille{0};
    // The worker reads only the request, a copy of the pieces, and writes
    // only the plan, its check and its warnings, which are read after it has ended.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        // The worker stores its progress in permille, which the timer reads every kPollMs for a
        // bar running from 0 to 1000.
        LayoutStep::Solve(
            step, [&permille](int done) { permille = done; }, &cancel);
    }));

    QProgressDialog progress(QStringLiteral("Раскрой листов…"), QStringLiteral("Отмена"), 0, 1000, m_window);
    progress.setObjectName(QStringLiteral("CuttingProgress"));
    progress.setWindowTitle(CuttingRows::Name);
    TitleWidth::Fit(&progress);
    // Application modality blocks every window while the worker runs, and a minimum duration of 0
    // shows the dialog at once.
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(kPollMs);
    connect(&poll, &QTimer::timeout, &progress, [&] { progress.setValue(permille); });
    // Cancelling only sets the flag; the loop ends once the worker notices it and finishes, which
    // can take a while, hence the new label.
    connect(&progress, &QProgressDialog::canceled, &loop, [&] {
        cancel = true;
        progress.setLabelText(QStringLiteral("Раскрой останавливается…"));
    });
    // The worker's finished signal reaches the loop's thread, so quitting happens inside the event
    // loop below.
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    // The work begins once the window is up, so that what the user does
    // there meets a worker that has begun.
    QTimer::singleShot(0, &loop, [&worker] { worker->start(); });
    progress.show();
    poll.start();
    // exec spins until the worker finishes; wait then joins the thread before the unique_ptr
    // destroys it.
    loop.exec();
    worker->wait();
}
