#include "DurableSave.h"

#include "SaveLeftovers.h"
#include "SystemError.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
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

// Writes everything, going on after a short write; errno of the failing call.
int WriteAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return ENOSPC;
        data += written;
        left -= written;
    }
    return 0;
}

int Sync(int fd)
{
    while (::fsync(fd) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

// Some file systems cannot sync a folder; they say so with EINVAL.
int SyncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = Sync(fd);
    ::close(fd);
    return error == EINVAL || error == ENOTSUP ? 0 : error;
}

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
    if (ReplaceWatch *watch = s_watch.load()) {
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
    if (ReplaceWatch *watch = s_watch.load())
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

} // namespace

QString Target(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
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

Status Write(const QString &path, const std::function<bool(QIODevice &)> &fill, bool *filled)
{
    *filled = false;
    return Save(path, [&](int fd) { return Fill(fd, fill, filled); });
}

} // namespace DurableSave
