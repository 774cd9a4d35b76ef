#include "FileDialog.h"

#include "MessageBox.h"
#include "core/settings/FileFolders.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {
bool s_testMode = false;
QStringList s_answers;
QStringList s_starts;
} // namespace

bool FileDialog::TakeAnswer(const QString &start, QString *path)
{
    if (!s_testMode)
        return false;
    s_starts.append(start);
    *path = s_answers.isEmpty() ? QString() : s_answers.takeFirst();
    return true;
}

QString FileDialog::GetOpenFileName(QWidget *parent, const QString &caption, const QString &filter,
                                    FileFolders &folders, FileKind kind, const QString &nearFile)
{
    const QString start = folders.Folder(kind, nearFile);
    QString path;
    if (!TakeAnswer(start, &path))
        path = QFileDialog::getOpenFileName(parent, caption, start, filter);
    folders.Remember(kind, path);
    return path;
}

QStringList FileDialog::GetOpenFileNames(QWidget *parent, const QString &caption, const QString &filter,
                                         FileFolders &folders, FileKind kind, const QString &nearFile)
{
    const QString start = folders.Folder(kind, nearFile);
    QString answer;
    const QStringList paths = TakeAnswer(start, &answer)
                                  ? answer.split(u'\n', Qt::SkipEmptyParts)
                                  : QFileDialog::getOpenFileNames(parent, caption, start, filter);
    if (!paths.isEmpty())
        folders.Remember(kind, paths.first());
    return paths;
}

QString FileDialog::GetSaveFileName(QWidget *parent, const QString &caption, const QString &start,
                                    const QString &filter)
{
    QString path;
    if (TakeAnswer(start, &path))
        return path;
    return QFileDialog::getSaveFileName(parent, caption, start, filter);
}

QString FileDialog::GetSavePath(QWidget *parent, const QString &caption, const QString &filter,
                                const QString &extension, FileFolders &folders, FileKind kind,
                                const QString &nameSource)
{
    const QString start = folders.StartPath(kind, FileFolders::SuggestedName(nameSource, extension), nameSource);
    QString path = GetSaveFileName(parent, caption, start, filter);
    if (path.isEmpty())
        return path;
    folders.Remember(kind, path);
    if (QFileInfo(path).fileName().toLower().contains(extension))
        return path;
    path += extension;
    // The dialog asked about the name as typed, not about this one.
    if (QFileInfo::exists(path)
        && MessageBox::Question(
               parent, QStringLiteral("Файл %1 уже существует. Заменить его?").arg(QDir::toNativeSeparators(path)),
               QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return {};
    return path;
}

void FileDialog::SetTestMode(bool on)
{
    s_testMode = on;
    s_answers.clear();
    s_starts.clear();
}

void FileDialog::QueueAnswer(const QString &path)
{
    s_answers.append(path);
}

QStringList FileDialog::StartPaths()
{
    return s_starts;
}
