#include "RecordEditor.h"

#include "RecordDelegate.h"
#include "RecordModel.h"
#include "gui/widgets/DialogButtons.h"
#include "gui/widgets/MessageBox.h"
#include "core/settings/Settings.h"
#include "gui/widgets/SettingsFile.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kRowHeight = 30;
constexpr int kWindowFrame = 10; // the window system's border at each side
} // namespace

RecordEditor::RecordEditor(const QString &objectName, const QString &caption, bool insertAndDelete, QWidget *parent)
    : QDialog(parent)
    , m_model(new RecordModel(this))
    , m_delegate(new RecordDelegate(this))
    , m_grid(new QTableView(this))
    , m_navigator(new NavigatorBar(insertAndDelete, this))
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setSizeGripEnabled(true);

    m_grid->setObjectName(QStringLiteral("DBCtrlGrid1"));
    m_grid->setAccessibleName(caption);
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(m_delegate);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_grid->horizontalHeader()->setObjectName(QStringLiteral("Header"));
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Each column as wide as its texts, the room left over shared out (LayOutColumns).
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->viewport()->installEventFilter(this);
    // The selected row stands out in yellow, also while the focus is elsewhere.
    QPalette palette = m_grid->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, QColor(Qt::yellow));
        palette.setColor(group, QPalette::HighlightedText, QColor(Qt::black));
    }
    m_grid->setPalette(palette);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &RecordEditor::CurrentRowChanged);
    connect(m_navigator, &NavigatorBar::clicked, this, &RecordEditor::Navigate);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_navigator);
    layout->addWidget(m_grid, 1);
    QDialogButtonBox *buttons = DialogButtons(this, QStringLiteral("OKBtn"), QStringLiteral("CancelBtn"));
    layout->addWidget(buttons);
    resize(520, 360);
    LeaveGridByKeys(OkButton(buttons));
}

// Tab walks the cells, as in a spreadsheet, and an open cell takes the keys:
// Ctrl+Tab and Ctrl+Shift+Tab leave the grid for the buttons, as they leave
// a text area, so that "Вставить", "Удалить" and OK are within the keyboard's reach.
void RecordEditor::LeaveGridByKeys(QWidget *ok)
{
    m_grid->setTabKeyNavigation(false);
    const auto leave = [this](QWidget *to) {
        m_delegate->CommitOpenEditor();
        m_grid->setCurrentIndex(m_grid->currentIndex()); // no cell stays open behind
        to->setFocus(Qt::TabFocusReason);
    };
    auto *forward = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), m_grid);
    forward->setContext(Qt::WidgetWithChildrenShortcut);
    connect(forward, &QShortcut::activated, this, [leave, ok] { leave(ok); });
    for (const QKeyCombination keys : {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, Qt::CTRL | Qt::SHIFT | Qt::Key_Tab}) {
        auto *back = new QShortcut(QKeySequence(keys), m_grid);
        back->setContext(Qt::WidgetWithChildrenShortcut);
        connect(back, &QShortcut::activated, this, [this, leave] { leave(m_navigator->ButtonOf(NavigatorBar::Last)); });
    }
}

void RecordEditor::SetFields(const QList<EditorField> &fields)
{
    m_model->SetFields(fields);
    LayOutColumns();
}

void RecordEditor::KeepWindowState(Settings *settings, const WindowPlacementKeys &keys)
{
    m_settings = settings;
    m_windowKeys.emplace(keys);
}

bool RecordEditor::Run(const std::function<void()> &takeRows)
{
    SetCurrentRow(0);
    MeasureColumns();
    // A size the user chose and the program kept stays as he left it.
    if (!m_settings || !m_windowKeys || !WindowState::Restore(this, *m_settings, *m_windowKeys))
        FitToColumns();
    const bool accepted = exec() == QDialog::Accepted;
    if (accepted)
        takeRows();
    m_model->Clear();
    return accepted;
}

void RecordEditor::done(int result)
{
    if (m_settings && m_windowKeys) {
        WindowState::Store(this, *m_settings, *m_windowKeys);
        SettingsFile::Save(this, *m_settings);
    }
    QDialog::done(result);
}

void RecordEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    LayOutColumns();
}

// The rows' area changes with the window and when a scroll bar comes or goes.
bool RecordEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize)
        LayOutColumns();
    return QDialog::eventFilter(watched, event);
}

void RecordEditor::MeasureColumns()
{
    m_needed.clear();
    const QAbstractItemView *rows = m_grid;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        int width = qMax(rows->sizeHintForColumn(column), m_grid->horizontalHeader()->sectionSizeHint(column));
        const EditorField &field = m_model->Field(column);
        if (field.chooseOnly && !field.choices.isEmpty()) {
            QComboBox probe;
            probe.setSizeAdjustPolicy(QComboBox::AdjustToContents);
            probe.addItems(field.choices);
            width = qMax(width, probe.sizeHint().width());
        }
        m_needed.append(width);
    }
}

int RecordEditor::NeededWidth(int column) const
{
    return m_needed.value(column, m_grid->horizontalHeader()->defaultSectionSize());
}

int RecordEditor::NeededRowWidth() const
{
    int total = 0;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (!m_grid->isColumnHidden(column))
            total += NeededWidth(column);
    }
    return total;
}

void RecordEditor::LayOutColumns()
{
    const int needed = qMax(1, NeededRowWidth());
    const int spare = qMax(0, m_grid->viewport()->width() - needed);
    int given = 0;
    int last = -1;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (m_grid->isColumnHidden(column))
            continue;
        const int width = NeededWidth(column) + int(qint64(spare) * NeededWidth(column) / needed);
        m_grid->setColumnWidth(column, width);
        given += width;
        last = column;
    }
    // What the shares leave over in rounding goes to the last column.
    if (last >= 0 && spare > 0)
        m_grid->setColumnWidth(last, m_grid->columnWidth(last) + needed + spare - given);
}

void RecordEditor::FitToColumns()
{
    const QMargins margins = layout()->contentsMargins();
    const int wanted = NeededRowWidth() + 2 * m_grid->frameWidth()
                       + m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grid) + margins.left()
                       + margins.right();
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const int most = screen ? screen->availableGeometry().width() - 2 * kWindowFrame : wanted;
    resize(qMax(width(), qMin(wanted, most)), height());
}

int RecordEditor::CurrentRow() const
{
    return m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1;
}

void RecordEditor::SetCurrentRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const int column = qMax(0, m_grid->currentIndex().column());
    m_grid->setCurrentIndex(m_model->index(row, column));
}

bool RecordEditor::StoreEditRow(bool tellMissing)
{
    QStringList missing;
    if (m_model->StoreRow(&missing))
        return true;
    if (tellMissing)
        MessageBox::Error(this, MustHaveValue.arg(missing.first()));
    return false;
}

void RecordEditor::CurrentRowChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (m_moving || !previous.isValid() || m_model->EditRow() != previous.row())
        return;
    m_moving = true;
    const int rows = m_model->rowCount();
    if (!StoreEditRow(true))
        SetCurrentRow(previous.row());
    else if (m_model->rowCount() < rows && current.row() > previous.row())
        SetCurrentRow(current.row() - 1); // the empty inserted row went away
    m_moving = false;
}

void RecordEditor::Navigate(NavigatorBar::Button button)
{
    m_delegate->CommitOpenEditor();
    const int row = CurrentRow();
    switch (button) {
    case NavigatorBar::First: SetCurrentRow(0); break;
    case NavigatorBar::Prior: SetCurrentRow(row - 1); break;
    case NavigatorBar::Next: SetCurrentRow(row + 1); break;
    case NavigatorBar::Last: SetCurrentRow(m_model->rowCount() - 1); break;
    case NavigatorBar::Insert: {
        if (!StoreEditRow(true))
            return;
        const int at = qMax(0, CurrentRow());
        m_moving = true;
        m_model->InsertRow(at);
        m_grid->setCurrentIndex(m_model->index(at, 0));
        m_moving = false;
        m_grid->setFocus();
        break;
    }
    case NavigatorBar::Delete:
        if (row < 0 || !MayDelete(row))
            return;
        m_moving = true;
        m_model->RemoveRow(row);
        m_moving = false;
        SetCurrentRow(qMin(row, m_model->rowCount() - 1));
        break;
    }
}

// A row goes at one click of a small button beside "Вставить": the user
// says so first.
bool RecordEditor::MayDelete(int row)
{
    const QString name = RowName(row).trimmed();
    const QString question = name.isEmpty() ? DeleteUnnamed : DeleteQuestion.arg(name);
    return MessageBox::Question(this, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

QString RecordEditor::RowName(int row) const
{
    return m_model->index(row, 0).data().toString();
}

void RecordEditor::StoreFailed()
{
    m_model->UndoRow();
    MessageBox::Error(this, NotAllFields);
}

bool RecordEditor::RefuseDuplicates(const std::function<QString(int row)> &key, const QString &warning)
{
    QSet<QString> seen;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QString text = key(row);
        if (seen.contains(text)) {
            MessageBox::Warning(this, warning);
            SetCurrentRow(0);
            return false;
        }
        seen.insert(text);
    }
    return true;
}

void RecordEditor::accept()
{
    m_delegate->CommitOpenEditor();
    if (!StoreEditRow(false)) {
        StoreFailed();
        return;
    }
    if (!CheckRows())
        return;
    if (mayWrite && !mayWrite())
        return;
    QDialog::accept();
}
