#pragma once

#include <QString>

class QWidget;

// The open and save dialogs of the program. Tests queue the paths the user
// would choose (an empty path stands for Cancel).
class FileDialog
{
public:
    static QString GetOpenFileName(QWidget *parent, const QString &caption, const QString &filter);
    // Asks before an existing file is replaced.
    static QString GetSaveFileName(QWidget *parent, const QString &caption, const QString &filter);

    static void SetTestMode(bool on);
    static void QueueAnswer(const QString &path);

private:
    static bool TakeAnswer(QString *path);
};
