#include "SaveLeftovers.h"

#include "CodePage.h"
#include "FileSync.h"
#include "LineReader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace SaveLeftovers {

namespace {

QString s_folder;
std::atomic<int> s_notes{0};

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

// A note is saved whole or not at all, as the save step saves a file, but
// by the system calls beneath that step: the step notes its temporary files
// here, and a note of the saving of a note would have no end.
bool WriteNote(const QString &note, const QStringList &lines)
{
    QByteArray bytes;
    if (!CodePage::Encode(QString(lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")), &bytes)
        || !QDir().mkpath(Folder()))
        return false;
    QSaveFile file(note);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (FileSync::WriteAll(int(file.handle()), bytes) != 0 || FileSync::Sync(int(file.handle())) != 0) {
        file.cancelWriting();
        return false;
    }
    return file.commit() && FileSync::SyncFolder(Folder()) == 0;
}

bool ReadNote(const QString &note, QStringList *lines)
{
    QFile file(note);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    LineReader reader(&file, QFileInfo(note).fileName());
    std::string_view line;
    while (reader.Next(&line))
        lines->append(CodePage::Decode(line));
    return bool(reader.ReadStatus());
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
    const QDir folder(Folder());
    if (!folder.exists())
        return;
    const QString system = SystemPath(target);
    for (const QString &name : folder.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        if (name.startsWith(kManyPrefix))
            continue;
        QStringList lines;
        if (!ReadNote(folder.filePath(name), &lines) || lines.size() != 2)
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
    if (names.isEmpty())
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
    if (!notes.exists())
        return;
    const QString system = QFileInfo(folder).canonicalFilePath();
    for (const QString &name : notes.entryList({kManyPrefix + u'*'}, QDir::Files)) {
        QStringList lines;
        // A save under way in this program or another keeps its names.
        if (!ReadNote(notes.filePath(name), &lines) || lines.size() < 2 || lines.at(1) != system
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

void Forget(const QString &note)
{
    if (!note.isEmpty())
        QFile::remove(note);
}

} // namespace SaveLeftovers
