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

    // The save dialog for files of one kind: the extension is added unless the
    // name already holds it somewhere, and a file that the added extension
    // would replace is not replaced without the user's word. Empty: cancelled.
    static QString GetSavePath(QWidget *parent, const QString &caption, const QString &filter,
                               const QString &extension);

    static void SetTestMode(bool on);
    static void QueueAnswer(const QString &path);

private:
    static bool TakeAnswer(QString *path);
};
