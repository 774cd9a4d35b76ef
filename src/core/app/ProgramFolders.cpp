#include "ProgramFolders.h"

#include "Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ProgramFolders {

namespace {

bool CopyFolder(const QString &from, const QString &to)
{
    QDir source(from);
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    bool ok = true;
    for (const QFileInfo &entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir())
            ok = CopyFolder(entry.filePath(), target) && ok;
        else if (!QFileInfo::exists(target))
            ok = QFile::copy(entry.filePath(), target) && ok;
    }
    return ok;
}

QString WithSeparator(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

QString ProgramFolder()
{
    return WithSeparator(QCoreApplication::applicationDirPath());
}

QString DataHome(const QString &programFolder, bool programFolderWritable, const QString &userFolder)
{
    if (programFolderWritable)
        return WithSeparator(programFolder);
    const QString userData = QDir(userFolder).filePath(QStringLiteral("Data"));
    if (!QFileInfo::exists(userData))
        CopyFolder(QDir(programFolder).filePath(QStringLiteral("Data")), userData);
    return WithSeparator(userFolder);
}

QString DataHome()
{
    const QString program = ProgramFolder();
    const bool writable = QFileInfo(program).isWritable();
    return DataHome(program, writable, QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
}

QString ReferenceFolder(const QString &folderText, const QString &base)
{
    if (folderText.contains(QLatin1String(":\\")) || QDir::isAbsolutePath(folderText))
        return folderText;
    return WithSeparator(base) + folderText;
}

QString DefaultReferenceFolder()
{
    Settings settings;
    (void)settings.Load();
    return ReferenceFolder(settings.Value(SettingKeys::ReferenceFolderText), DataHome());
}

} // namespace ProgramFolders
