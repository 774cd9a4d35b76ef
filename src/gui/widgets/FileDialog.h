#pragma once

#include <QStringList>

class FileFolders;
class QWidget;
enum class FileKind;

// The open and save dialogs of the program. Each starts in the folder last
// used for its kind of file and remembers the folder of the file chosen.
// Tests queue the paths the user would choose (an empty path stands for
// Cancel) and read where each dialog would have started.
class FileDialog
{
public:
    static inline const QString OrderFilter = QStringLiteral("Ральвекс 3 (*.zk3);;Ральвекс 1 (*.zak)");

    // nearFile (the order's file) gives the folder to start in while none
    // was used for the kind.
    static QString GetOpenFileName(QWidget *parent, const QString &caption, const QString &filter, FileFolders &folders,
                                   FileKind kind, const QString &nearFile = QString());

    // Several files of one kind at once; none: cancelled. A test queues
    // them as one answer, a path a line.
    static QStringList GetOpenFileNames(QWidget *parent, const QString &caption, const QString &filter,
                                        FileFolders &folders, FileKind kind, const QString &nearFile = QString());

    // The save dialog for files of one kind. It suggests the name of
    // nameSource (the order's file, say) with the extension. The extension
    // is added unless the name already holds it somewhere, and a file that
    // the added extension would replace is not replaced without the user's
    // word. Empty: cancelled.
    static QString GetSavePath(QWidget *parent, const QString &caption, const QString &filter, const QString &extension,
                               FileFolders &folders, FileKind kind, const QString &nameSource);

    static void SetTestMode(bool on);
    static void QueueAnswer(const QString &path);
    // Where the dialogs shown in test mode started, folder and suggested name.
    static QStringList StartPaths();

private:
    // Asks before an existing file is replaced.
    static QString GetSaveFileName(QWidget *parent, const QString &caption, const QString &start,
                                   const QString &filter);
    static bool TakeAnswer(const QString &start, QString *path);
};
