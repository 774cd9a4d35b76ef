#include "SaveLeftovers.h"

#include "TextFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace SaveLeftovers {

namespace {

QString s_folder;
std::atomic<int> s_notes{0};
// Set while a note itself is saved, whose own save is not noted.
thread_local bool t_noting = false;

// The temporary file's name is the target's and six more letters.
bool IsTemporaryOf(const QString &temporary, const QString &target)
{
    const QString prefix = target + u'.';
    return temporary.size() == prefix.size() + 6 && temporary.startsWith(prefix);
}

// Another program alive, whose save may be under way.
bool RunningElsewhere(const QString &pidText)
{
    bool ok = false;
    const qint64 pid = pidText.toLongLong(&ok);
    if (!ok || pid <= 0 || pid == QCoreApplication::applicationPid())
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// The target as the system names the open file: its folder without links.
QString SystemPath(const QString &target)
{
    const QFileInfo info(target);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

} // namespace

QString Folder()
{
    if (!s_folder.isEmpty())
        return s_folder;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("Saving"));
}

void SetFolder(const QString &folder)
{
    s_folder = folder;
}

void RemoveFor(const QString &target)
{
    if (t_noting)
        return;
    const QDir folder(Folder());
    if (!folder.exists())
        return;
    const QString system = SystemPath(target);
    for (const QString &name : folder.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        QStringList lines;
        if (!TextFile::ReadLines(folder.filePath(name), &lines) || lines.size() != 2)
            continue;
        const QString &temporary = lines.at(1);
        const bool gone = !QFileInfo::exists(temporary);
        // A note of a save that went through goes; a temporary file goes
        // when it was left by a save of this target in a program that has
        // ended (or in this one, which saves one target at a time).
        if (!gone && (!IsTemporaryOf(temporary, system) || RunningElsewhere(lines.at(0))))
            continue;
        if (!gone && !QFile::remove(temporary))
            continue;
        QFile::remove(folder.filePath(name));
    }
}

QString Note(const QString &target, int descriptor)
{
    if (t_noting)
        return {};
    const QString link = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(descriptor));
    // An anonymous file shows as "/folder/#inode (deleted)".
    if (link.isEmpty() || link.endsWith(QLatin1String(" (deleted)")) || !IsTemporaryOf(link, SystemPath(target)))
        return {};
    const qint64 pid = QCoreApplication::applicationPid();
    const QString note = QDir(Folder()).filePath(
        QStringLiteral("%1-%2-%3.txt").arg(pid).arg(QDateTime::currentMSecsSinceEpoch()).arg(s_notes++));
    t_noting = true;
    // A note that cannot be written (a name outside the code page) only
    // means that this save, if cut short, leaves its file behind.
    const bool written = QDir().mkpath(Folder()) && TextFile::WriteLines(note, {QString::number(pid), link});
    t_noting = false;
    return written ? note : QString();
}

void Forget(const QString &note)
{
    if (!note.isEmpty())
        QFile::remove(note);
}

} // namespace SaveLeftovers
