/*
 * An application-wide event filter that turns the context-menu key and Shift+F10 into one keyboard
 * menu request for the widget that got the key. Install creates a single filter owned by the
 * application. eventFilter drops the window system's own keyboard menu requests. On a matching key
 * press it builds its own request at the place MenuPlace picks and sends it straight to the
 * widget.
 */
#include "ContextMenuKey.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>

namespace {

// Where a menu asked for from the keyboard opens: under the current row of
// a list or tree, under the text cursor of a field, else in the middle.
QPoint MenuPlace(QWidget *widget)
{
    if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
        const QRect row = view->visualRect(view->currentIndex());
        // The menu opens on the row's bottom edge, one row height in from its left, e.g. a row at
        // x 0 and 20 high gives x 20; with no current row it opens at the viewport's top-left.
        const QPoint at = row.isValid() ? QPoint(row.left() + row.height(), row.bottom()) : QPoint(0, 0);
        return view->viewport()->mapTo(view, at);
    }
    const QRect cursor = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    if (cursor.isValid() && widget->rect().contains(cursor.center()))
        return cursor.bottomLeft();
    return widget->rect().center();
}

} // namespace

void ContextMenuKey::Install()
{
    static ContextMenuKey *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new ContextMenuKey(qApp);
    qApp->installEventFilter(filter);
}

bool ContextMenuKey::IsMenuKey(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers plain = modifiers & ~Qt::KeypadModifier;
    return (key == Qt::Key_Menu && plain == Qt::NoModifier) || (key == Qt::Key_F10 && plain == Qt::ShiftModifier);
}

bool ContextMenuKey::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return false;
    if (event->type() == QEvent::ContextMenu) {
        const auto *request = static_cast<QContextMenuEvent *>(event);
        // Only spontaneous requests are dropped; the one this filter sends with sendEvent is not
        // spontaneous, so it reaches the widget.
        return event->spontaneous() && request->reason() == QContextMenuEvent::Keyboard;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    auto *widget = static_cast<QWidget *>(watched);
    // An auto-repeat is skipped so that holding the key opens one menu, and a popup is skipped so
    // that a key inside an open menu opens no second one.
    if (!IsMenuKey(key->key(), key->modifiers()) || key->isAutoRepeat() || widget->window()->windowType() == Qt::Popup)
        return false;
    const QPoint at = MenuPlace(widget);
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, widget->mapToGlobal(at), key->modifiers());
    QCoreApplication::sendEvent(widget, &request);
    return true;
}
