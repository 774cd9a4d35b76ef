#include "DurableSave.h"

#include "FileSync.h"
#include "SaveLeftovers.h"
#include "SystemError.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <QSaveFile>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <thread>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace DurableSave {

namespace {

Status Failed(const QString &path, const QString &reason)
{
    return Status::Error(QStringLiteral("файл «%1» не записан: %2").arg(QFileInfo(path).fileName(), reason));
}

// QSaveFile refuses before it sets errno in a few cases; the folder and the
// old file are looked at to say which.
QString OpenReason(const QString &path, int error)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (info.isDir())
        return QStringLiteral("под этим именем уже есть папка");
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("папка «%1» не найдена").arg(QDir::toNativeSeparators(folder));
    const QByteArray native = QFile::encodeName(folder);
    if (::access(native.constData(), W_OK) != 0)
        return errno == EROFS ? SystemError::WriteReason(EROFS) : QStringLiteral("папка только для чтения");
    if (info.exists() && !info.isWritable())
        return QStringLiteral("файл только для чтения");
    return SystemError::WriteReason(error);
}

// The note of a save's named temporary file, forgotten once the save is
// over, whichever way: the file is then cancelled or in the target's place.
class Noted
{
public:
    explicit Noted(QString note)
        : m_note(std::move(note))
    {
    }
    ~Noted() { SaveLeftovers::Forget(m_note); }
    Noted(const Noted &) = delete;
    Noted &operator=(const Noted &) = delete;

private:
    QString m_note;
};

using FileSync::Sync;
using FileSync::SyncFolder;
using FileSync::WriteAll;

// What a fill writes, passed on to the file in large writes: a PDF writer
// writes a few bytes at a time, and a system call for each would cost more
// than the report. The first failing write is remembered and ends the work.
class PassOn : public QIODevice
{
public:
    explicit PassOn(int fd)
        : m_fd(fd)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    // Writes what is left; errno of the first failure, or 0.
    int Finish()
    {
        if (!m_error)
            m_error = Flush();
        return m_error;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 size) override
    {
        if (m_error)
            return -1;
        m_pending.append(data, size);
        if (m_pending.size() >= kChunk && (m_error = Flush()))
            return -1;
        return size;
    }

private:
    int Flush()
    {
        const int error = WriteAll(m_fd, m_pending);
        m_pending.truncate(0);
        return error;
    }

    static constexpr qsizetype kChunk = 1 << 20;
    int m_fd;
    QByteArray m_pending;
    int m_error = 0;
};

constexpr int kGaveUp = -1;

std::atomic<ReplaceWatch *> s_watch{nullptr};

ReplaceWatch *Watch()
{
    return s_watch.load();
}

// A pipe or a character device takes the bytes as they come; there is no
// old content to keep and nothing to sync.
Status WriteInPlace(const QString &path, const std::function<int(int fd)> &write)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Failed(path, SystemError::WriteReason(errno));
    const int error = write(fd);
    const int closed = ::close(fd) == 0 ? 0 : errno;
    if (error == kGaveUp)
        return Status::Ok();
    if (error || (closed && closed != EINTR))
        return Failed(path, SystemError::WriteReason(error ? error : closed));
    return Status::Ok();
}

// Puts what write gives (returning an errno value, 0, or kGaveUp) into the
// temporary file, syncs it and puts it in the target's place.
Status Save(const QString &path, const std::function<int(int fd)> &write)
{
    // The system would say only that a folder of it is not there.
    if (const QString tooLong = SystemError::NameTooLong(QFileInfo(path).absoluteFilePath()); !tooLong.isEmpty())
        return Failed(path, tooLong);
    struct stat target;
    if (::stat(QFile::encodeName(path).constData(), &target) == 0 && !S_ISREG(target.st_mode)) {
        if (S_ISFIFO(target.st_mode) || S_ISCHR(target.st_mode))
            return WriteInPlace(path, write);
        if (S_ISDIR(target.st_mode))
            return Failed(path, SystemError::WriteReason(EISDIR));
        return Failed(path, QStringLiteral("под этим именем не файл, а устройство или сокет"));
    }
    SaveLeftovers::RemoveFor(path);
    // The toolkit's save follows the links of the name when it opens the file.
    const QString replaced = Target(path);
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failed(path, OpenReason(path, errno));
    const Noted noted(SaveLeftovers::Note(path, int(file.handle())));
    // The bytes go straight to the descriptor: the toolkit's buffered writes
    // report a full disk only when the file is closed, after which commit()
    // would still put the truncated file in place.
    int error = write(file.handle());
    if (error == kGaveUp) {
        file.cancelWriting();
        return Status::Ok();
    }
    if (!error)
        error = Sync(file.handle());
    if (error) {
        file.cancelWriting();
        return Failed(path, SystemError::WriteReason(error));
    }
    if (ReplaceWatch *watch = Watch()) {
        const QString refused = watch->BeforeReplace(path, replaced);
        if (!refused.isEmpty()) {
            file.cancelWriting();
            return Failed(path, refused);
        }
    }
    errno = 0;
    if (!file.commit()) {
        const int commitError = errno;
        return Failed(path, commitError ? SystemError::WriteReason(commitError)
                                        : QStringLiteral("не удалось заменить старый файл новым"));
    }
    if (ReplaceWatch *watch = Watch())
        watch->Replaced(replaced);
    if (const int folderError = SyncFolder(QFileInfo(path).absolutePath()))
        return Status::Error(QStringLiteral("файл «%1» записан, но папка не сохранена на диске: %2")
                                 .arg(QFileInfo(path).fileName(), SystemError::WriteReason(folderError)));
    return Status::Ok();
}

int Fill(int fd, const std::function<bool(QIODevice &)> &fill, bool *filled)
{
    PassOn device(fd);
    *filled = fill(device);
    const int error = device.Finish();
    return *filled ? error : kGaveUp;
}

// A name beside target no file has: "name.xxxxxx".
QString Beside(const QString &target)
{
    const quint32 tag = QRandomGenerator::global()->bounded(2176782336U);
    return target + QStringLiteral(".%1").arg(tag, 6, 36, QLatin1Char('0'));
}

// The names a save of many files makes beside its targets, each noted
// before it is made, so that a save cut short leaves nothing the next one
// does not remove: per target one for the new file and one for the old
// file kept. A name found taken is replaced by another, noted again.
class BesideNames
{
public:
    BesideNames(const QString &folder, const QStringList &names)
        : m_folder(folder)
        , m_count(names.size())
    {
        for (int round = 0; round < 2; ++round) {
            for (const QString &name : names)
                m_names.append(Beside(name));
        }
        m_note = SaveLeftovers::NoteMany(folder, m_names);
        // The watch forgets the note once the old files are back or gone.
        ReplaceWatch *watch = Watch();
        m_forget = watch == nullptr;
        if (watch)
            watch->Noted(m_note);
    }
    ~BesideNames()
    {
        if (m_forget)
            SaveLeftovers::Forget(m_note);
    }
    BesideNames(const BesideNames &) = delete;
    BesideNames &operator=(const BesideNames &) = delete;

    QString Temporary(qsizetype i) const { return QDir(m_folder).filePath(m_names.at(i)); }
    QString Kept(qsizetype i) const { return QDir(m_folder).filePath(m_names.at(m_count + i)); }
    // Another name for the new file (or, kept, the old one) of target i.
    QString Another(qsizetype i, bool kept)
    {
        const qsizetype at = kept ? m_count + i : i;
        m_names[at] = Beside(m_names.at(at).chopped(7));
        SaveLeftovers::Renote(m_note, m_folder, m_names);
        return QDir(m_folder).filePath(m_names.at(at));
    }

private:
    QString m_folder;
    qsizetype m_count;
    QStringList m_names;
    QString m_note;
    bool m_forget = true;
};

// The new file of target i beside it, made as the system makes a new
// file, with the old file's permissions when there is one, and filled;
// errno of the failing call, *opened false when the file could not be
// made. A file that is not whole is removed.
int WriteBeside(const QString &target, const QByteArray &bytes, BesideNames &names, qsizetype i, bool *opened)
{
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 16; ++tries) {
        const QString temporary = tries == 0 ? names.Temporary(i) : names.Another(i, false);
        fd = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    *opened = fd >= 0;
    if (fd < 0)
        return errno;
    int error = 0;
    struct stat old;
    if (::stat(QFile::encodeName(target).constData(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0)
        error = errno;
    if (!error)
        error = WriteAll(fd, bytes);
    if (::close(fd) != 0 && !error && errno != EINTR)
        error = errno;
    if (error)
        ::unlink(QFile::encodeName(names.Temporary(i)).constData());
    return error;
}

// One sync for every file written to the folder's file system.
int SyncAll(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::syncfs(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

void Remove(const QStringList &temporaries, qsizetype from)
{
    RemoveAll(temporaries.mid(from));
}

// The old file at path (target i) also under a name of its own, kept until
// the run is over; empty when there is none, or when the file system has no
// second names for a file (*linked false: the watch then holds the file
// open).
int KeepOld(const QString &path, BesideNames &names, qsizetype i, QString *kept, bool *linked)
{
    kept->clear();
    *linked = true;
    struct stat old;
    if (::lstat(QFile::encodeName(path).constData(), &old) != 0)
        return errno == ENOENT ? 0 : errno;
    for (int tries = 0; tries < 16; ++tries) {
        *kept = tries == 0 ? names.Kept(i) : names.Another(i, true);
        if (::link(QFile::encodeName(path).constData(), QFile::encodeName(*kept).constData()) == 0)
            return 0;
        if (errno != EEXIST)
            break;
    }
    const int error = errno;
    kept->clear();
    *linked = false;
    return error == EPERM || error == ENOTSUP || error == EMLINK || error == EXDEV ? 0 : error;
}

// A file of a save of many files put in its target's place; what was there
// before, under kept (empty: nothing, or held by the watch).
struct Swapped
{
    QString path;
    QString kept;
    bool fresh = false; // no file was there
};

// Without a watch the save itself puts the old files back when it fails,
// or lets them go once every new file is in place.
void Settle(const QList<Swapped> &swapped, bool keepNew)
{
    if (keepNew) {
        QStringList kept;
        for (const Swapped &s : swapped)
            kept.append(s.kept);
        return RemoveAll(kept);
    }
    for (const Swapped &s : swapped) {
        if (s.fresh) {
            ::unlink(QFile::encodeName(s.path).constData());
        } else if (!s.kept.isEmpty()) {
            ::rename(QFile::encodeName(s.kept).constData(), QFile::encodeName(s.path).constData());
        }
    }
}

// Puts one new file in its place, the watch asked first; an error's reason.
QString ReplaceOne(const QString &path, const QString &temporary, BesideNames &names, qsizetype i, QString *kept,
                   bool *linked)
{
    ReplaceWatch *watch = Watch();
    if (watch) {
        if (const QString refused = watch->MayReplace(path, path); !refused.isEmpty())
            return refused;
    }
    if (const int error = KeepOld(path, names, i, kept, linked))
        return SystemError::WriteReason(error);
    if (watch && !*linked) {
        if (const QString refused = watch->BeforeReplace(path, path); !refused.isEmpty())
            return refused;
    }
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        const int error = errno;
        if (!kept->isEmpty())
            ::unlink(QFile::encodeName(*kept).constData());
        return SystemError::WriteReason(error);
    }
    if (watch && *linked)
        watch->ReplacedKeeping(path, *kept);
    else if (watch)
        watch->Replaced(path);
    return {};
}

// Puts each new file in its target's place.
Status Replace(const QDir &dir, const QStringList &names, const QStringList &temporaries, BesideNames &beside)
{
    const bool watched = Watch() != nullptr;
    QList<Swapped> swapped;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (temporaries.at(i).isEmpty())
            continue;
        const QString path = dir.filePath(names.at(i));
        QString kept;
        bool linked = true;
        if (const QString reason = ReplaceOne(path, temporaries.at(i), beside, i, &kept, &linked); !reason.isEmpty()) {
            Remove(temporaries, i);
            if (!watched)
                Settle(swapped, false);
            return Failed(path, reason);
        }
        if (!watched)
            swapped.append({path, kept, linked && kept.isEmpty()});
    }
    Settle(swapped, true);
    return Status::Ok();
}

} // namespace

QString Target(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

void RemoveAll(const QStringList &paths)
{
    // Enough removals under way to keep the disk busy; a few files are not
    // worth a thread.
    constexpr qsizetype kAtOnce = 8;
    constexpr qsizetype kPerThread = 16;
    std::atomic<qsizetype> next{0};
    const auto remove = [&] {
        for (qsizetype i = next++; i < paths.size(); i = next++) {
            if (!paths.at(i).isEmpty())
                ::unlink(QFile::encodeName(paths.at(i)).constData());
        }
    };
    std::vector<std::thread> helpers;
    try {
        for (qsizetype i = 1; i < kAtOnce && i * kPerThread < paths.size(); ++i)
            helpers.emplace_back(remove);
    } catch (const std::system_error &) {
        // A process that may start no more threads removes the rest itself.
    }
    remove();
    for (std::thread &helper : helpers)
        helper.join();
}

ReplaceWatch *SetReplaceWatch(ReplaceWatch *watch)
{
    return s_watch.exchange(watch);
}

Status WriteStream(int fd, const QString &name, const QByteArray &bytes)
{
    if (const int error = WriteAll(fd, bytes))
        return Status::Error(QStringLiteral("%1 не записан: %2").arg(name, SystemError::WriteReason(error)));
    return Status::Ok();
}

Status WriteStream(int fd, const QString &name, const std::function<bool(QIODevice &)> &fill, bool *filled)
{
    const int error = Fill(fd, fill, filled);
    if (error && error != kGaveUp)
        return Status::Error(QStringLiteral("%1 не записан: %2").arg(name, SystemError::WriteReason(error)));
    return Status::Ok();
}

Status Write(const QString &path, const QByteArray &bytes)
{
    return Save(path, [&bytes](int fd) { return WriteAll(fd, bytes); });
}

Status WriteFiles(const QString &folder, const QStringList &names, const std::function<QByteArray(qsizetype)> &bytes)
{
    const QDir dir(folder);
    SaveLeftovers::RemoveInFolder(folder);
    BesideNames beside(folder, names);
    QStringList temporaries;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString path = dir.filePath(names.at(i));
        struct stat old;
        // A link, a pipe or anything but a file under the name: saved alone,
        // by the rules of a single save.
        if (::lstat(QFile::encodeName(path).constData(), &old) == 0 && !S_ISREG(old.st_mode)) {
            temporaries.append(QString());
            if (const Status saved = Write(path, bytes(i)); !saved) {
                Remove(temporaries, 0);
                return saved;
            }
            continue;
        }
        if (const QString tooLong = SystemError::NameTooLong(QFileInfo(path).absoluteFilePath()); !tooLong.isEmpty()) {
            Remove(temporaries, 0);
            return Failed(path, tooLong);
        }
        bool opened = false;
        if (const int error = WriteBeside(path, bytes(i), beside, i, &opened)) {
            Remove(temporaries, 0);
            return Failed(path, opened ? SystemError::WriteReason(error) : OpenReason(path, error));
        }
        temporaries.append(beside.Temporary(i));
    }
    if (const int error = SyncAll(folder)) {
        Remove(temporaries, 0);
        return Status::Error(QStringLiteral("файлы папки «%1» не записаны: %2")
                                 .arg(QDir::toNativeSeparators(folder), SystemError::WriteReason(error)));
    }
    if (const Status replaced = Replace(dir, names, temporaries, beside); !replaced)
        return replaced;
    if (const int folderError = SyncFolder(folder))
        return Status::Error(QStringLiteral("файлы записаны, но папка «%1» не сохранена на диске: %2")
                                 .arg(QDir::toNativeSeparators(folder), SystemError::WriteReason(folderError)));
    return Status::Ok();
}

Status Write(const QString &path, const std::function<bool(QIODevice &)> &fill, bool *filled)
{
    *filled = false;
    return Save(path, [&](int fd) { return Fill(fd, fill, filled); });
}

} // namespace DurableSave
