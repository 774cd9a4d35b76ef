#pragma once

#include <QObject>

// The context-menu key and Shift+F10 open the context menu of the focused
// control, at its current row or text cursor, as a right-click opens it at
// the pointer. The window system sends a menu request for the context-menu
// key of its own (before the key itself) but none for Shift+F10; that
// request is dropped and both keys are answered here, so that each press
// opens exactly one menu, whatever the platform.
class ContextMenuKey : public QObject
{
    Q_OBJECT

public:
    // Watches every widget of the application; once is enough.
    static void Install();

    static bool IsMenuKey(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
