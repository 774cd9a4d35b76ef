#pragma once

#include <QString>

class QWidget;

// The one-line question of the program. Like the message boxes, tests can
// answer it without a modal loop.
class InputBox
{
public:
    // The text the user typed, or the default when he cancelled.
    static QString Ask(QWidget *parent, const QString &caption, const QString &prompt, const QString &initial);

    // In test mode each call records its default and takes the next queued
    // answer (a null answer stands for Cancel).
    static void SetTestMode(bool on);
    static void QueueAnswer(const QString &answer);
};
