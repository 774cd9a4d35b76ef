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
