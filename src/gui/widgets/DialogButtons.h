#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

// "OK" (the default button) and, when named, "Отмена" for a dialog, wired
// to accept and reject.
inline QDialogButtonBox *DialogButtons(QDialog *dialog, const QString &okName, const QString &cancelName = {})
{
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(okName);
    ok->setDefault(true);
    if (!cancelName.isEmpty())
        buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole)->setObjectName(cancelName);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// The "OK" of DialogButtons, for a dialog that enables it only when what it
// holds may be accepted.
inline QPushButton *OkButton(const QDialogButtonBox *buttons)
{
    for (QAbstractButton *button : buttons->buttons()) {
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
            return qobject_cast<QPushButton *>(button);
    }
    return nullptr;
}
