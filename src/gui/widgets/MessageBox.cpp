#include "MessageBox.h"

#include "core/base/Status.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>

namespace {
bool s_testMode = false;
QList<QMessageBox::StandardButton> s_answers;
QStringList s_shown;

QMessageBox::StandardButton TestAnswer(QMessageBox::StandardButtons buttons)
{
    if (!s_answers.isEmpty())
        return s_answers.takeFirst();
    if (buttons.testFlag(QMessageBox::Cancel))
        return QMessageBox::Cancel;
    if (buttons.testFlag(QMessageBox::No))
        return QMessageBox::No;
    return QMessageBox::Ok;
}

void NameButtons(QMessageBox &box, const MessageBox::Captions &captions)
{
    const QPair<QMessageBox::StandardButton, QString> names[] = {
        {QMessageBox::Ok, QStringLiteral("OK")},
        {QMessageBox::Yes, QStringLiteral("Да")},
        {QMessageBox::No, QStringLiteral("Нет")},
        {QMessageBox::Cancel, QStringLiteral("Отмена")},
    };
    for (const auto &[button, caption] : names) {
        if (QAbstractButton *b = box.button(button))
            b->setText(caption);
    }
    for (const auto &[button, caption] : captions) {
        if (QAbstractButton *b = box.button(button))
            b->setText(caption);
    }
}

// A box stands over the window the user sees. A dialog that is not up yet
// (one that checks its input before it opens) or no longer would put the box
// at the screen's corner, where that dialog never stood.
QWidget *ShownParent(QWidget *parent)
{
    while (parent && !parent->isVisible())
        parent = parent->parentWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    return parent ? parent->window() : nullptr;
}
} // namespace

QMessageBox::StandardButton MessageBox::Show(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                                             QMessageBox::StandardButtons buttons, const Captions &captions)
{
    if (s_testMode) {
        s_shown.append(text);
        return TestAnswer(buttons);
    }
    QMessageBox box(icon, QStringLiteral("Ральвекс 3"), text, buttons, ShownParent(parent));
    NameButtons(box, captions);
    // A box shown in the middle of a long command is answered with the
    // pointer: an arrow over it, not the command's hourglass.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    return QMessageBox::StandardButton(answer);
}

void MessageBox::Warning(QWidget *parent, const QString &text)
{
    Show(parent, QMessageBox::Warning, text, QMessageBox::Ok);
}

void MessageBox::Error(QWidget *parent, const QString &text)
{
    Show(parent, QMessageBox::Critical, text, QMessageBox::Ok);
}

QMessageBox::StandardButton MessageBox::Question(QWidget *parent, const QString &text,
                                                 QMessageBox::StandardButtons buttons)
{
    return Show(parent, QMessageBox::Question, text, buttons);
}

QMessageBox::StandardButton MessageBox::Choice(QWidget *parent, const QString &text,
                                               QMessageBox::StandardButtons buttons, const Captions &captions)
{
    return Show(parent, QMessageBox::Question, text, buttons, captions);
}

QString MessageBox::FileProblem(const QString &path, const Status &status)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(":\n") + status.Text();
}

void MessageBox::SetTestMode(bool on)
{
    s_testMode = on;
    s_answers.clear();
    s_shown.clear();
}

void MessageBox::QueueAnswer(QMessageBox::StandardButton answer)
{
    s_answers.append(answer);
}

QStringList MessageBox::ShownTexts()
{
    return s_shown;
}

void MessageBox::ClearShown()
{
    s_shown.clear();
}
