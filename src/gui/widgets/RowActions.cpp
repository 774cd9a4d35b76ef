#include "RowActions.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

RowActions::RowActions(QAbstractItemView *view, const QList<int> &keys,
                       std::function<void(const QModelIndex &)> activate)
    : QObject(view)
    , m_view(view)
    , m_keys(keys)
    , m_activate(std::move(activate))
{
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
}

void RowActions::SetMenu(QMenu *menu)
{
    m_menu = menu;
}

bool RowActions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress)
        return KeyPressed(*static_cast<QKeyEvent *>(event));
    if (event->type() != QEvent::ContextMenu || !m_menu)
        return false;
    const auto &request = *static_cast<QContextMenuEvent *>(event);
    // The pointer's request comes to the rows' area, the keyboard's to the view.
    if (watched == m_view->viewport() && request.reason() != QContextMenuEvent::Keyboard) {
        ShowMenu(request, true);
        return true;
    }
    if (watched == m_view && request.reason() == QContextMenuEvent::Keyboard) {
        ShowMenu(request, false);
        return true;
    }
    return false;
}

bool RowActions::KeyPressed(const QKeyEvent &key)
{
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !m_keys.contains(key.key()))
        return false;
    if (m_view->currentIndex().isValid() && !key.isAutoRepeat())
        m_activate(m_view->currentIndex());
    return true;
}

void RowActions::ShowMenu(const QContextMenuEvent &request, bool atPointer)
{
    if (atPointer) {
        const QModelIndex row = m_view->indexAt(request.pos());
        if (row.isValid())
            m_view->setCurrentIndex(row);
    }
    m_menu->exec(request.globalPos());
}
