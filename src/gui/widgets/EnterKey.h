#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QRadioButton>

// The Enter of a window that adds (the main window, the rules editor).
namespace EnterKey {

inline bool IsEnter(const QKeyEvent &key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
           && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Enter on a focused push or tool button presses that button: a user who
// moved to "Удалить" with Tab means that button, not the window's Enter.
// A check box is a field of the form, and Enter there keeps its meaning.
inline bool PressButton(QObject *focused)
{
    auto *button = qobject_cast<QAbstractButton *>(focused);
    if (!button || qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button))
        return false;
    if (button->isEnabled())
        button->click();
    return true;
}

} // namespace EnterKey
