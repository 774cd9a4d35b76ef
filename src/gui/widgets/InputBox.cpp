#include "InputBox.h"

#include <QInputDialog>
#include <QList>

namespace {
bool s_testMode = false;
QList<QString> s_answers;
} // namespace

QString InputBox::Ask(QWidget *parent, const QString &caption, const QString &prompt, const QString &initial)
{
    if (s_testMode) {
        const QString answer = s_answers.isEmpty() ? QString() : s_answers.takeFirst();
        return answer.isNull() ? initial : answer;
    }
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Отмена"));
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : initial;
}

void InputBox::SetTestMode(bool on)
{
    s_testMode = on;
    s_answers.clear();
}

void InputBox::QueueAnswer(const QString &answer)
{
    s_answers.append(answer);
}
