/*
 * Keeps the box buffer as a list widget whose item texts are the box lines, with a flag m_unsaved
 * that putting, overwriting and removing set and that SetLines and MarkSaved clear. The toolbar
 * buttons and the lines' menu share one QAction per command, and each command only emits a request
 * signal; the list is changed through SetLines, Append, SetLine and RemoveLine. Lines loaded from
 * a named file carry their origin in an item data role, which SetLine drops.
 */
#include "BoxBuffer.h"

#include "gui/widgets/RowActions.h"
#include "gui/widgets/ShortList.h"
#include "gui/widgets/StandardIcon.h"

#include <QAction>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

BoxBuffer::BoxBuffer(QWidget *parent)
    : QWidget(parent)
    , m_list(new ShortList(this, 4))
{
    setObjectName(QStringLiteral("BufferPanel"));
    m_list->setObjectName(QStringLiteral("Buffer"));
    m_list->setAccessibleName(QStringLiteral("Буфер коробов"));
    // The menu is built first because BuildButtons appends the toolbar's actions to it, below the
    // load entry.
    QMenu *menu = BuildMenu();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(BuildButtons(menu));
    layout->addWidget(m_list, 1);

    // Qt::WidgetShortcut makes Delete act only while the list has focus, so Delete typed in
    // another field of the window removes no box; it emits the same signal as the toolbar's delete
    // button.
    auto *del = new QShortcut(QKeySequence::Delete, m_list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(del, &QShortcut::activated, this, &BoxBuffer::deleteRequested);
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { Q_EMIT lineActivated(m_list->row(item)); });
    auto *rows = new RowActions(m_list, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space},
                                [this](const QModelIndex &row) { Q_EMIT lineActivated(row.row()); });
    rows->SetMenu(menu);
}

// The lines' menu: loading the line, then the toolbar's commands.
QMenu *BoxBuffer::BuildMenu()
{
    auto *menu = new QMenu(m_list);
    menu->setObjectName(QStringLiteral("BufferMenu"));
    QAction *load = menu->addAction(QStringLiteral("Загрузить в поля короба\tEnter"));
    load->setObjectName(QStringLiteral("BufferLoad"));
    connect(load, &QAction::triggered, this, [this] {
        // CurrentRow is -1 when no line is selected, so nothing is emitted then.
        if (CurrentRow() >= 0)
            Q_EMIT lineActivated(CurrentRow());
    });
    // Selection changes between openings of the menu, so the load entry's state is worked out
    // again each time it opens.
    connect(menu, &QMenu::aboutToShow, this, [this, load] { load->setEnabled(CurrentRow() >= 0); });
    return menu;
}

QHBoxLayout *BoxBuffer::BuildButtons(QMenu *menu)
{
    // One table drives both the toolbar and the menu; signal is the member signal that the command
    // re-emits.
    struct Button
    {
        const char *name;
        QString hint;
        QStyle::StandardPixmap glyph;
        void (BoxBuffer::*signal)();
        bool groupStart; // in the menu, after a separator
    };
    const Button buttons[] = {
        {"BufferPut", QStringLiteral("Поместить в буфер"), QStyle::SP_ArrowDown, &BoxBuffer::putRequested, true},
        {"BufferChange", QStringLiteral("Изменить в буфере"), QStyle::SP_BrowserReload, &BoxBuffer::overwriteRequested,
         false},
        {"BufferDelete", QStringLiteral("Удалить из буфера"), QStyle::SP_DialogDiscardButton,
         &BoxBuffer::deleteRequested, false},
        {"BufferClear", QStringLiteral("Очистить буфер"), QStyle::SP_TrashIcon, &BoxBuffer::clearRequested, true},
        {"BufferSave", QStringLiteral("Сохранить буфер как..."), QStyle::SP_DialogSaveButton, &BoxBuffer::saveRequested,
         true},
        {"BufferOpen", QStringLiteral("Открыть в буфер"), QStyle::SP_DialogOpenButton, &BoxBuffer::openRequested,
         false},
        {"BufferUnfold", QStringLiteral("Разложить буфер на панели"), QStyle::SP_MediaPlay, &BoxBuffer::unfoldRequested,
         true},
    };
    auto *strip = new QHBoxLayout;
    // Each action serves both its tool button and its menu entry, so icon, hint and trigger match
    // in both. With groupStart the menu reads: load, separator, put, change, delete, separator,
    // clear, separator, save, open, separator, unfold.
    for (const Button &b : buttons) {
        auto *action = new QAction(StandardIcon(this, b.glyph), b.hint, this);
        action->setStatusTip(b.hint);
        // A signal-to-signal connection: triggering the action emits the buffer's request signal,
        // and the triggered flag is dropped.
        connect(action, &QAction::triggered, this, b.signal);
        auto *button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setDefaultAction(action);
        button->setAccessibleName(b.hint);
        button->setAutoRaise(true);
        strip->addWidget(button);
        if (b.groupStart)
            menu->addSeparator();
        menu->addAction(action);
    }
    // The stretch keeps the buttons packed at the left.
    strip->addStretch();
    return strip;
}

QStringList BoxBuffer::Lines() const
{
    QStringList lines;
    for (int i = 0; i < m_list->count(); ++i)
        lines.append(m_list->item(i)->text());
    return lines;
}

namespace {
// The item data role that holds a line's origin text; items without it give an empty string from
// toString.
constexpr int kOriginRole = Qt::UserRole + 1;
}

QString BoxBuffer::Line(int row) const
{
    const QListWidgetItem *item = m_list->item(row);
    // QListWidget::item gives null for a row out of range, so Line answers an empty string there.
    return item ? item->text() : QString();
}

void BoxBuffer::SetLines(const QStringList &lines, const QString &fileName)
{
    // Lines loaded from a file, or none at all, are lost by no one, so the buffer counts as saved
    // afterwards.
    m_list->clear();
    m_list->addItems(lines);
    m_unsaved = false;
    if (fileName.isEmpty())
        return;
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setData(kOriginRole, QStringLiteral("файл «%1», строка %2").arg(fileName).arg(i + 1));
}

QString BoxBuffer::Origin(int row) const
{
    const QListWidgetItem *item = m_list->item(row);
    return item ? item->data(kOriginRole).toString() : QString();
}

void BoxBuffer::Append(const QString &line)
{
    m_list->addItem(line);
    // A put line exists in no file yet.
    m_unsaved = true;
}

int BoxBuffer::CurrentRow() const
{
    // A current item that is no longer selected (its selection cleared) counts as none, so the
    // commands act only on a line the user sees selected.
    return m_list->currentItem() && m_list->currentItem()->isSelected() ? m_list->currentRow() : -1;
}

void BoxBuffer::SetLine(int row, const QString &line)
{
    m_list->item(row)->setText(line);
    // The text is no longer the one read from the file, so naming that file's line in a message
    // would mislead.
    m_list->item(row)->setData(kOriginRole, QVariant());
    m_unsaved = true;
}

bool BoxBuffer::HasUnsavedBoxes() const
{
    // With the list empty nothing can be lost, even after lines were put and then removed.
    return m_unsaved && m_list->count() > 0;
}

void BoxBuffer::RemoveLine(int row)
{
    // The file the buffer came from still holds the box: the next unfolding
    // of that file would build it again.
    delete m_list->takeItem(row);
    m_unsaved = true;
}
