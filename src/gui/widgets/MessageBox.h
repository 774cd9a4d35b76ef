#pragma once

#include <QMessageBox>
#include <QList>
#include <QPair>
#include <QStringList>

class Status;

// All message boxes of the program go through here, so that their buttons
// speak Russian and so that tests can answer them without a modal loop.
class MessageBox
{
public:
    static void Warning(QWidget *parent, const QString &text);
    static void Error(QWidget *parent, const QString &text);
    // Buttons from Yes, No, Cancel and Ok; returns the one pressed.
    static QMessageBox::StandardButton Question(QWidget *parent, const QString &text,
                                                QMessageBox::StandardButtons buttons);
    // Button captions other than "Да", "Нет", "Отмена" and "OK".
    using Captions = QList<QPair<QMessageBox::StandardButton, QString>>;
    // A question whose buttons say what they do; the answer is still the
    // standard button, so that tests answer it like any other.
    static QMessageBox::StandardButton Choice(QWidget *parent, const QString &text,
                                              QMessageBox::StandardButtons buttons, const Captions &captions);
    // Which file, which line and what is wrong with it.
    static QString FileProblem(const QString &path, const Status &status);

    // In test mode no box is shown: each call records its text and takes the
    // next queued answer (or Ok for a warning, No or Cancel for a question).
    static void SetTestMode(bool on);
    static void QueueAnswer(QMessageBox::StandardButton answer);
    static QStringList ShownTexts();
    static void ClearShown();

private:
    static QMessageBox::StandardButton Show(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                                            QMessageBox::StandardButtons buttons, const Captions &captions = {});
};
