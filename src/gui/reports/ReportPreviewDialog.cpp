/*
 * Builds a modal print preview of a band report: a toolbar row of zoom, page, view-mode and output
 * actions above a QPrintPreviewWidget and a note label. The widget asks for pages through
 * paintRequested, which Paint answers by rendering the layout into whatever printer it is handed,
 * behind a progress dialog; Print goes through the same path via the view, while SavePdf writes
 * the layout to a file on its own. ShowState brings the page field, page count, zoom text and fit
 * buttons in line with the view after each change. Pages are first made when the dialog becomes
 * visible, and commands added by AddCommand sit in a second row under the toolbar.
 */
#include "ReportPreviewDialog.h"

#include "PrintDialog.h"
#include "ReportProgress.h"
#include "gui/widgets/FileDialog.h"
#include "core/settings/FileFolders.h"
#include "gui/widgets/MessageBox.h"
#include "gui/widgets/StandardIcon.h"
#include "core/base/NumberText.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPaintEngine>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kZoomSteps[] = {12.5, 25, 50, 75, 100, 125, 150, 200, 400, 800};
// Percent bounds a typed zoom is clamped to in ParseZoom: "2000" gives factor 10.0 and "1" gives
// 0.05.
constexpr double kLeastZoom = 5.0;
constexpr double kMostZoom = 1000.0;

// The toolkit's own pictures for a print preview, where the desktop's theme
// has none.
QIcon PreviewIcon(const char *name)
{
    // Both the 24 and the 32 pixel files are added to the fallback; a theme icon of the same name
    // is used instead where the theme has one.
    const QString file = QStringLiteral(":/qt-project.org/dialogs/qprintpreviewdialog/images/%1-%2.png");
    QIcon fallback;
    for (const int size : {24, 32})
        fallback.addFile(file.arg(QString::fromLatin1(name)).arg(size), QSize(size, size));
    return QIcon::fromTheme(QString::fromLatin1(name), fallback);
}

// The preview paints into pictures; a printer paints a job.
bool IsPreviewPainting(QPrinter *printer)
{
    // A printer with no paint engine counts as not previewing; Paint relies on this to decide
    // whether to abort.
    return printer->paintEngine() && printer->paintEngine()->type() == QPaintEngine::Picture;
}

} // namespace

ReportPreviewDialog::ReportPreviewDialog(const BandReport::Layout &layout, FileFolders &folders,
                                         const QString &orderFile, QWidget *parent)
    : QDialog(parent)
    , m_layout(layout)
    , m_folders(folders)
    , m_orderFile(orderFile)
    , m_printer(QPrinter::HighResolution)
    , m_view(new QPrintPreviewWidget(&m_printer, this))
    , m_note(new QLabel(this))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(layout.name);
    setSizeGripEnabled(true);
    m_printer.setDocName(layout.name);
    // Orientation follows the layout's page: wider than high is Landscape, and a square page is
    // Portrait.
    m_printer.setPageOrientation(layout.page.width() > layout.page.height() ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
    m_view->setObjectName(QStringLiteral("Pages"));
    m_view->setAccessibleName(QStringLiteral("Страницы отчета"));
    // Matches the FitWidth action that BuildZoom leaves checked.
    m_view->setZoomMode(QPrintPreviewWidget::FitToWidth);
    m_note->setObjectName(QStringLiteral("PreviewNote"));
    m_note->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    BuildZoom(row);
    row->addSpacing(12);
    BuildPages(row);
    row->addSpacing(12);
    BuildViews(row);
    row->addSpacing(12);
    BuildOutput(row);
    row->addStretch();
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(4, 4, 4, 4);
    box->addLayout(row);
    box->addWidget(m_view, 1);
    box->addWidget(m_note);

    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &ReportPreviewDialog::Paint);
    // Every change the view reports is mirrored in the toolbar.
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &ReportPreviewDialog::ShowState);
    QSize size(900, 700);
    // The default size is shrunk to the primary screen's free area, less 40 pixels of height.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(0, 40));
    resize(size);
}

// The pages shown are the printer's pictures: the view goes before the
// printer it shows.
ReportPreviewDialog::~ReportPreviewDialog()
{
    delete m_view;
}

QAction *ReportPreviewDialog::AddAction(QHBoxLayout *row, const char *name, const QString &caption, const QIcon &icon,
                                        const QKeySequence &keys, Qt::ToolButtonStyle style)
{
    // The action belongs to the dialog, so its shortcut works without focus on the button; the
    // button only shows it, and takes its object name from the action's name plus "Button".
    auto *action = new QAction(icon, caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    action->setToolTip(
        keys.isEmpty() ? caption : QStringLiteral("%1 (%2)").arg(caption, keys.toString(QKeySequence::NativeText)));
    addAction(action);
    auto *button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name) + QStringLiteral("Button"));
    button->setDefaultAction(action);
    button->setToolButtonStyle(style);
    button->setAutoRaise(true);
    button->setAccessibleName(caption);
    row->addWidget(button);
    return action;
}

void ReportPreviewDialog::BuildZoom(QHBoxLayout *row)
{
    m_fit = new QActionGroup(this);
    // ExclusiveOptional lets both fit actions be unchecked at once, which ZoomChosen and ShowState
    // do when a fixed zoom is chosen.
    m_fit->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    QAction *width = AddAction(row, "FitWidth", QStringLiteral("По ширине страницы"), PreviewIcon("zoom-fit-width"));
    QAction *page = AddAction(row, "FitPage", QStringLiteral("Страница целиком"), PreviewIcon("zoom-fit-page"));
    for (QAction *fit : {width, page}) {
        fit->setCheckable(true);
        m_fit->addAction(fit);
    }
    width->setChecked(true);
    connect(width, &QAction::triggered, m_view, &QPrintPreviewWidget::fitToWidth);
    connect(page, &QAction::triggered, m_view, &QPrintPreviewWidget::fitInView);
    m_zoom = new QComboBox(this);
    auto *label = new QLabel(QStringLiteral("Масштаб"), this);
    label->setBuddy(m_zoom);
    row->addSpacing(6);
    row->addWidget(label);
    connect(AddAction(row, "ZoomOut", QStringLiteral("Уменьшить"), PreviewIcon("zoom-out"), QKeySequence::ZoomOut),
            &QAction::triggered, m_view, [this] {
                // ShowState follows so the zoom text updates and, the view now being in custom
                // zoom, the fit action is unchecked.
                m_view->zoomOut();
                ShowState();
            });

    m_zoom->setObjectName(QStringLiteral("Zoom"));
    m_zoom->setEditable(true);
    // Typed text is never added as an item; ZoomChosen parses it when an item is activated or
    // editing finishes.
    m_zoom->setInsertPolicy(QComboBox::NoInsert);
    m_zoom->setMinimumContentsLength(7);
    for (const double step : kZoomSteps)
        m_zoom->addItem(ZoomText(step / 100.0));
    m_zoom->setAccessibleName(label->text());
    row->addWidget(m_zoom);
    connect(m_zoom, &QComboBox::activated, this, &ReportPreviewDialog::ZoomChosen);
    connect(m_zoom->lineEdit(), &QLineEdit::editingFinished, this, &ReportPreviewDialog::ZoomChosen);

    connect(AddAction(row, "ZoomIn", QStringLiteral("Увеличить"), PreviewIcon("zoom-in"), QKeySequence::ZoomIn),
            &QAction::triggered, m_view, [this] {
                m_view->zoomIn();
                ShowState();
            });
}

void ReportPreviewDialog::BuildPages(QHBoxLayout *row)
{
    connect(AddAction(row, "FirstPage", QStringLiteral("Первая страница"), PreviewIcon("go-first")),
            &QAction::triggered, this, [this] { GoToPage(1); });
    connect(AddAction(row, "PriorPage", QStringLiteral("Предыдущая страница"), PreviewIcon("go-previous")),
            &QAction::triggered, this, [this] { GoToPage(m_view->currentPage() - 1); });
    m_page = new QLineEdit(this);
    m_page->setObjectName(QStringLiteral("PageNumber"));
    m_page->setAlignment(Qt::AlignRight);
    // The range starts at 1 to 1; ShowState raises its top to the page count each time.
    m_pageRange = new QIntValidator(1, 1, m_page);
    m_page->setValidator(m_pageRange);
    // Room for seven digits plus padding.
    m_page->setMaximumWidth(m_page->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    // A screen reader names the field by its own name: the label beside it
    // is for the eye.
    m_page->setAccessibleName(QStringLiteral("Номер страницы"));
    auto *label = new QLabel(QStringLiteral("Страница"), this);
    label->setBuddy(m_page);
    m_pageCount = new QLabel(this);
    m_pageCount->setObjectName(QStringLiteral("PageCount"));
    row->addWidget(label);
    row->addWidget(m_page);
    row->addWidget(m_pageCount);
    connect(m_page, &QLineEdit::editingFinished, this, &ReportPreviewDialog::PageTyped);
    connect(AddAction(row, "NextPage", QStringLiteral("Следующая страница"), PreviewIcon("go-next")),
            &QAction::triggered, this, [this] { GoToPage(m_view->currentPage() + 1); });
    connect(AddAction(row, "LastPage", QStringLiteral("Последняя страница"), PreviewIcon("go-last")),
            &QAction::triggered, this, [this] { GoToPage(m_view->pageCount()); });
}

void ReportPreviewDialog::BuildViews(QHBoxLayout *row)
{
    auto *views = new QActionGroup(this);
    // Only SinglePage starts checked; the group keeps the three modes exclusive.
    const struct
    {
        const char *name;
        QString caption;
        const char *icon;
        QPrintPreviewWidget::ViewMode mode;
    } modes[] = {
        {"SinglePage", QStringLiteral("По одной странице"), "view-pages-single", QPrintPreviewWidget::SinglePageView},
        {"FacingPages", QStringLiteral("По две страницы"), "view-pages-facing", QPrintPreviewWidget::FacingPagesView},
        {"AllPages", QStringLiteral("Все страницы"), "view-pages-overview", QPrintPreviewWidget::AllPagesView},
    };
    for (const auto &mode : modes) {
        QAction *action = AddAction(row, mode.name, mode.caption, PreviewIcon(mode.icon));
        action->setCheckable(true);
        action->setChecked(mode.mode == QPrintPreviewWidget::SinglePageView);
        views->addAction(action);
        // The mode is captured by value, as the table is local to this function.
        connect(action, &QAction::triggered, m_view, [this, view = mode.mode] {
            m_view->setViewMode(view);
            ShowState();
        });
    }
}

void ReportPreviewDialog::BuildOutput(QHBoxLayout *row)
{
    // The two commands the preview is opened for say what they do.
    const Qt::ToolButtonStyle named = Qt::ToolButtonTextBesideIcon;
    connect(AddAction(row, "Print", QStringLiteral("Печать"), PreviewIcon("printer"), QKeySequence::Print, named),
            &QAction::triggered, this, &ReportPreviewDialog::Print);
    connect(AddAction(row, "SavePdf", QStringLiteral("Сохранить в PDF"),
                      StandardIcon(this, QStyle::SP_DialogSaveButton), QKeySequence::Save, named),
            &QAction::triggered, this, &ReportPreviewDialog::SavePdf);
}

QString ReportPreviewDialog::ZoomText(double factor)
{
    // The percent is rounded to one decimal and printed without decimals when whole: factor
    // 0.33333 gives 333.33, rounded 333, then 33.3 and "33,3 %"; factor 1.0 gives "100 %".
    const double percent = std::round(factor * 1000.0) / 10.0;
    const bool whole = percent == std::floor(percent);
    return QLocale(QLocale::Russian).toString(percent, 'f', whole ? 0 : 1) + QStringLiteral(" %");
}

bool ReportPreviewDialog::ParseZoom(const QString &text, double *factor)
{
    QString number = text;
    // Every percent sign is dropped and the rest trimmed; text that does not parse, or a zero or
    // negative percent, returns false and leaves factor untouched.
    number.remove(u'%');
    double percent = 0.0;
    if (!NumberText::ToDouble(number.trimmed(), &percent) || !(percent > 0.0))
        return false;
    *factor = std::clamp(percent, kLeastZoom, kMostZoom) / 100.0;
    return true;
}

void ReportPreviewDialog::ZoomChosen()
{
    double factor = 0.0;
    // A fixed factor unchecks whichever fit action was on; whether or not the text parsed,
    // ShowState then rewrites the box with the view's actual zoom, so bad input is replaced.
    if (ParseZoom(m_zoom->currentText(), &factor)) {
        if (QAction *fit = m_fit->checkedAction())
            fit->setChecked(false);
        m_view->setZoomFactor(factor);
    }
    ShowState();
}

void ReportPreviewDialog::PageTyped()
{
    bool ok = false;
    // Empty text fails toInt and leaves the page unchanged; the validator keeps typed numbers
    // within 1 to the page count.
    const int page = m_page->text().toInt(&ok);
    if (ok)
        m_view->setCurrentPage(page);
    ShowState();
}

// The view says nothing when it is told to go to a page, only when the
// user scrolls to one: the page field is brought up to date here.
void ReportPreviewDialog::GoToPage(int page)
{
    m_view->setCurrentPage(page);
    ShowState();
}

void ReportPreviewDialog::ShowState()
{
    const int pages = m_view->pageCount();
    // With no pages yet the range stays 1 to 1.
    m_pageRange->setTop(qMax(1, pages));
    m_page->setText(QString::number(m_view->currentPage()));
    m_pageCount->setText(QStringLiteral("из %1").arg(pages));
    m_zoom->setEditText(ZoomText(m_view->zoomFactor()));
    if (m_view->zoomMode() == QPrintPreviewWidget::CustomZoom) {
        if (QAction *fit = m_fit->checkedAction())
            fit->setChecked(false);
    }
}

void ReportPreviewDialog::setVisible(bool visible)
{
    // Pages are made on the first show only; later shows keep the pages already painted.
    if (visible && !m_pagesMade) {
        m_pagesMade = true;
        m_view->updatePreview();
    }
    QDialog::setVisible(visible);
}

void ReportPreviewDialog::Paint(QPrinter *printer)
{
    ReportProgress progress(this);
    QString message;
    // The outcome is kept in m_painted, which Print reads after the view has painted again into
    // the real printer.
    m_painted = BandReport::Render(m_layout, printer, &message, progress.Callback());
    // A cancelled print job is dropped whole rather than printed in part.
    // A cancelled preview keeps the pages painted so far: aborting the
    // preview's own engine frees its pages but leaves the preview pointing
    // at them.
    if (m_painted != BandReport::Outcome::Done && !IsPreviewPainting(printer))
        printer->abort();
    // A report that cannot be set says why, and there is nothing to preview.
    if (m_painted == BandReport::Outcome::Refused) {
        MessageBox::Warning(this, message);
        // Queued, the dialog is rejected only after Paint has returned to the view, not in the
        // middle of its painting.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }
}

void ReportPreviewDialog::Print()
{
    // The print dialog may change m_printer's settings; cancelling it prints nothing.
    if (!PrintDialog::Ask(this, &m_printer))
        return;
    // The view emits paintRequested with m_printer, so Paint runs again and sets m_painted; a
    // Refused outcome gets no note here, as Paint has already warned and closed the dialog.
    m_view->print();
    if (m_painted == BandReport::Outcome::Done)
        Note(QStringLiteral("Отчет отправлен на печать: %1 стр.").arg(m_view->pageCount()));
    else if (m_painted == BandReport::Outcome::Stopped)
        Note(QStringLiteral("Печать остановлена, ничего не напечатано."));
}

void ReportPreviewDialog::SavePdf()
{
    // An empty path means the save dialog was cancelled.
    const QString path = FileDialog::GetSavePath(this, QStringLiteral("Сохранить в PDF"), QStringLiteral("PDF (*.pdf)"),
                                                 QStringLiteral(".pdf"), m_folders, FileKind::Pdf, m_orderFile);
    if (path.isEmpty())
        return;
    ReportProgress progress(this);
    QString message;
    // Cancelled, the report writes nothing and there is nothing to say.
    const BandReport::Outcome written = BandReport::WritePdf(m_layout, path, &message, progress.Callback());
    // NotSaved shows an error and Refused a warning; a Stopped save shows nothing.
    if (written == BandReport::Outcome::NotSaved)
        MessageBox::Error(this, message);
    else if (written == BandReport::Outcome::Refused)
        MessageBox::Warning(this, message);
    if (written != BandReport::Outcome::Done)
        return;
    // Each path written is kept for Saved, which ReportPreview::Show returns to its caller.
    m_saved.append(path);
    Note(QStringLiteral("Сохранено в PDF: ") + QDir::toNativeSeparators(path));
}

void ReportPreviewDialog::AddCommand(const char *name, const QString &caption,
                                     const std::function<QString(QWidget *)> &run,
                                     const std::function<void(QAction *)> &follow)
{
    // The first command creates the row, ending in a stretch, and inserts it at index 1 of the
    // dialog's box: under the toolbar, above the pages.
    if (!m_commandRow) {
        m_commandRow = new QHBoxLayout;
        m_commandRow->setSpacing(2);
        m_commandRow->addStretch();
        static_cast<QVBoxLayout *>(layout())->insertLayout(1, m_commandRow);
    }
    // Before the stretch that ends the row.
    auto *row = new QHBoxLayout;
    // Inserting before the last item, the stretch, keeps the commands left-aligned in the order
    // they were added.
    m_commandRow->insertLayout(m_commandRow->count() - 1, row);
    QAction *action = AddAction(row, name, caption, QIcon(), {}, Qt::ToolButtonTextOnly);
    // The command runs with the dialog as parent, then every recorded follow runs, and only a
    // non-empty result replaces the note.
    connect(action, &QAction::triggered, this, [this, run] {
        const QString note = run(this);
        FollowCommands();
        if (!note.isEmpty())
            Note(note);
    });
    // Only commands given a follow are recorded; each follow first runs here, as the command is
    // added.
    if (follow) {
        m_commands.append({action, follow});
        follow(action);
    }
}

void ReportPreviewDialog::FollowCommands()
{
    // Each recorded follow gets its own command's action.
    for (const auto &[action, follow] : m_commands)
        follow(action);
}

void ReportPreviewDialog::Note(const QString &text)
{
    // Each note replaces the one before it.
    m_note->setText(text);
}
