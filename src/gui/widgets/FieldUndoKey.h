#pragma once

#include <QObject>

// Ctrl+Z, and Ctrl+Y or Ctrl+Shift+Z, in a text or number field undo and
// redo that field's typing, on every platform and in every window; only
// outside the fields do they reach the window's "Отменить" and "Повторить".
class FieldUndoKey : public QObject
{
    Q_OBJECT

public:
    // Watches every widget of the application; once is enough.
    static void Install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
