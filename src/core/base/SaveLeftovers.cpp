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

// Notes of saves of many files begin their file name so.
const QString kManyPrefix = QStringLiteral("many-");

QString NewNote(const QString &prefix)
{
    return QDir(Folder()).filePath(QStringLiteral("%1%2-%3-%4.txt")
                                       .arg(prefix)
                                       .arg(QCoreApplication::applicationPid())
                                       .arg(QDateTime::currentMSecsSinceEpoch())
                                       .arg(s_notes++));
}

bool WriteNote(const QString &note, const QStringList &lines)
{
    t_noting = true;
    const bool written = QDir().mkpath(Folder()) && TextFile::WriteLines(note, lines);
    t_noting = false;
    return written;
}

// A name a save of many files makes: the target's, and six more letters.
bool IsBeside(const QString &name)
{
    return name.size() > 7 && name.at(name.size() - 7) == u'.' && !name.contains(u'/');
}

// A note of a save of many files: the program, the folder as the system
// names it, the names made in it.
bool WriteManyNote(const QString &note, const QString &folder, const QStringList &names)
{
    const QString system = QFileInfo(folder).canonicalFilePath();
    return !system.isEmpty()
           && WriteNote(note, QStringList{QString::number(QCoreApplication::applicationPid()), system} + names);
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
        if (name.startsWith(kManyPrefix))
            continue;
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
    const QString note = NewNote(QString());
    // A note that cannot be written (a name outside the code page) only
    // means that this save, if cut short, leaves its file behind.
    return WriteNote(note, {QString::number(QCoreApplication::applicationPid()), link}) ? note : QString();
}

QString NoteMany(const QString &folder, const QStringList &names)
{
    if (t_noting || names.isEmpty())
        return {};
    const QString note = NewNote(kManyPrefix);
    return WriteManyNote(note, folder, names) ? note : QString();
}

void Renote(const QString &note, const QString &folder, const QStringList &names)
{
    if (!note.isEmpty())
        WriteManyNote(note, folder, names);
}

void RemoveInFolder(const QString &folder)
{
    const QDir notes(Folder());
    if (t_noting || !notes.exists())
        return;
    const QString system = QFileInfo(folder).canonicalFilePath();
    for (const QString &name : notes.entryList({kManyPrefix + u'*'}, QDir::Files)) {
        QStringList lines;
        // A save under way in this program or another keeps its names.
        if (!TextFile::ReadLines(notes.filePath(name), &lines) || lines.size() < 2 || lines.at(1) != system
            || lines.at(0).toLongLong() == QCoreApplication::applicationPid() || RunningElsewhere(lines.at(0)))
            continue;
        const QDir made(system);
        bool left = false;
        for (qsizetype i = 2; i < lines.size(); ++i) {
            const QByteArray native = QFile::encodeName(made.filePath(lines.at(i)));
            if (IsBeside(lines.at(i)) && ::unlink(native.constData()) != 0 && errno != ENOENT)
                left = true;
        }
        if (!left)
            QFile::remove(notes.filePath(name));
    }
}

bool Noting()
{
    return t_noting;
}

void Forget(const QString &note)
{
    if (!note.isEmpty())
        QFile::remove(note);
}

} // namespace SaveLeftovers
