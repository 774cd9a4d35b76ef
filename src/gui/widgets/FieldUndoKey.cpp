#include "FieldUndoKey.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

enum class Edit { None, Undo, Redo };

Edit EditOf(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_Z && modifiers == Qt::ControlModifier)
        return Edit::Undo;
    if ((key.key() == Qt::Key_Y && modifiers == Qt::ControlModifier)
        || (key.key() == Qt::Key_Z && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)))
        return Edit::Redo;
    return Edit::None;
}

// The text a control types into: a field, or the field of a number box or
// of a list one may type in.
QLineEdit *TypedField(QObject *watched)
{
    if (auto *field = qobject_cast<QLineEdit *>(watched))
        return field->isReadOnly() ? nullptr : field;
    if (qobject_cast<QAbstractSpinBox *>(watched) || qobject_cast<QComboBox *>(watched))
        return TypedField(watched->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly));
    return nullptr;
}

} // namespace

void FieldUndoKey::Install()
{
    static FieldUndoKey *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new FieldUndoKey(qApp);
    qApp->installEventFilter(filter);
}

bool FieldUndoKey::eventFilter(QObject *watched, QEvent *event)
{
    const bool override = event->type() == QEvent::ShortcutOverride;
    if (!override && event->type() != QEvent::KeyPress)
        return false;
    const Edit edit = EditOf(*static_cast<QKeyEvent *>(event));
    QLineEdit *field = edit != Edit::None ? TypedField(watched) : nullptr;
    if (!field)
        return false;
    // Claimed first, so that no shortcut of the window takes the key.
    if (override) {
        event->accept();
        return true;
    }
    if (edit == Edit::Undo)
        field->undo();
    else
        field->redo();
    return true;
}
