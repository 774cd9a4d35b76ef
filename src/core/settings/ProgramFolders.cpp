/*
 * Works out the program, shipped and data folders from the executable's place and the user's
 * standard folders, and resolves the stored reference folder text against the data folder.
 * DataHome picks the program folder when it may be written and is not installed; otherwise it
 * picks the user's folder and seeds it with a copy of the shipped Data.
 */
#include "ProgramFolders.h"

#include "Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ProgramFolders {

namespace {

// Copies a tree, recursing into folders and skipping files the target already has, so an existing
// file is never overwritten. Putting the call before "&& ok" keeps copying after a failure, and
// the result is false if any step failed.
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

QString ShippedFolder(const QString &programFolder)
{
    const QDir program(programFolder);
    if (program.exists(QStringLiteral("Data")))
        return WithSeparator(programFolder);
    const QString installed = QDir::cleanPath(program.filePath(QStringLiteral(RALVEX_SHIPPED_FROM_BIN)));
    if (QDir(installed).exists(QStringLiteral("Data")))
        return WithSeparator(installed);
    return WithSeparator(programFolder);
}

QString ShippedFolder()
{
    return ShippedFolder(ProgramFolder());
}

// Compared as QDir objects rather than as texts, so the trailing separator either may carry makes
// no difference.
bool IsInstalled(const QString &shippedFolder, const QString &programFolder)
{
    return QDir(shippedFolder) != QDir(programFolder);
}

QString DataHome(const QString &programFolder, bool programFolderWritable, const QString &userFolder)
{
    if (programFolderWritable)
        return WithSeparator(programFolder);
    const QString userData = QDir(userFolder).filePath(QStringLiteral("Data"));
    // The copy is made only while the user's Data is absent, so an existing one, even an
    // incomplete one, is left as it is.
    if (!QFileInfo::exists(userData))
        CopyFolder(QDir(programFolder).filePath(QStringLiteral("Data")), userData);
    return WithSeparator(userFolder);
}

QString DataHome()
{
    // An installed program never works on its shipped files, even where it
    // may write to them: an upgrade of the package would replace the user's
    // directories.
    const QString program = ShippedFolder();
    const bool writable = QFileInfo(program).isWritable() && !IsInstalled(program, ProgramFolder());
    return DataHome(program, writable, QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
}

QString ReferenceFolder(const QString &folderText, const QString &base)
{
    // Testing for ":\" as well takes a Windows drive path such as "C:\Data" as absolute on systems
    // where QDir::isAbsolutePath does not.
    if (folderText.contains(QLatin1String(":\\")) || QDir::isAbsolutePath(folderText))
        return folderText;
    return WithSeparator(base) + folderText;
}

QString DefaultReferenceFolder(Status *settingsRead)
{
    Settings settings;
    const Status read = settings.Load();
    if (settingsRead)
        *settingsRead = read;
    return ReferenceFolder(settings.Value(SettingKeys::ReferenceFolderText), DataHome());
}

} // namespace ProgramFolders
