/*
 * Keeps one crash copy of an order for each running program in a folder, and finds copies left by
 * programs that are gone. Start names the copy by time, process and a counter and takes its lock.
 * Write puts the name file first, then the order bytes. Remove deletes both but keeps the lock;
 * Finish also lets the lock go. TakeLeftover gathers ids from the lock and copy files, clears the
 * ids of gone programs that left no copy, and returns the newest copy whose lock it can take, as a
 * Leftover that picks the name to open under and can Drop its files.
 */
#include "RecoveryCopy.h"

#include "core/base/DurableSave.h"
#include "core/base/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <cctype>

namespace {

const QString kLock = QStringLiteral(".lock");
const QString kCopy = QStringLiteral(".zk3");
const QString kName = QStringLiteral(".name");

// The files of one copy differ only by extension: for id "A" in folder F they are "F/A.lock",
// "F/A.zk3" and "F/A.name".
QString FilePath(const QString &folder, const QString &id, const QString &extension)
{
    return QDir(folder).filePath(id + extension);
}

// Only a holder that is gone makes a lock stale, never its age: a window
// may stay open with unsaved changes for days.
std::unique_ptr<QLockFile> MakeLock(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    return lock;
}

// The lock file is left alone here; it goes only when its holder unlocks it.
void RemoveFiles(const QString &folder, const QString &id)
{
    QFile::remove(FilePath(folder, id, kCopy));
    QFile::remove(FilePath(folder, id, kName));
}

} // namespace

QString RecoveryCopy::DefaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("Recovery"));
}

RecoveryCopy::RecoveryCopy(const QString &folder)
    : m_folder(folder)
{
}

RecoveryCopy::~RecoveryCopy() = default;

QString RecoveryCopy::Path(const QString &extension) const
{
    return FilePath(m_folder, m_id, extension);
}

Status RecoveryCopy::Start()
{
    if (!QDir().mkpath(m_folder))
        return Status::Error(QStringLiteral("папка «%1» не создана").arg(QDir::toNativeSeparators(m_folder)));
    // The count keeps apart two copies one process starts in one millisecond.
    static std::atomic<int> started{0};
    // The id is "time-pid-count" and holds only digits and hyphens, so completeBaseName in
    // TakeLeftover gives it back whole.
    m_id = QStringLiteral("%1-%2-%3")
               .arg(QDateTime::currentMSecsSinceEpoch())
               .arg(QCoreApplication::applicationPid())
               .arg(started++);
    m_copyPath = Path(kCopy);
    m_lock = MakeLock(Path(kLock));
    // tryLock(0) does not wait; on failure the lock is dropped, so Write refuses and Remove and
    // Finish leave the folder alone.
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        return Status::Error(
            QStringLiteral("папка «%1» недоступна для записи").arg(QDir::toNativeSeparators(m_folder)));
    }
    return Status::Ok();
}

Status RecoveryCopy::Write(const QByteArray &orderBytes, const QString &fileName)
{
    if (!m_lock)
        return Status::Error(QStringLiteral("копия для восстановления не ведется"));
    // The name goes first: a copy on disk always has the name it belongs to.
    if (m_writtenName.isNull() || fileName != m_writtenName) {
        // An untitled order gets a name file with no lines.
        const QStringList lines = fileName.isEmpty() ? QStringList() : QStringList{NameLine(fileName)};
        if (const Status named = TextFile::WriteLines(Path(kName), lines); !named)
            return named;
        m_writtenName = fileName.isNull() ? QStringLiteral("") : fileName;
    }
    return DurableSave::Write(m_copyPath, orderBytes);
}

QString RecoveryCopy::NameLine(const QString &fileName)
{
    QString line;
    QByteArray ignored;
    for (const QChar c : fileName) {
        if (c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F || !TextFile::Encode(QString(c), &ignored))
            line += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            line += c;
    }
    return line;
}

QString RecoveryCopy::NameFromLine(const QString &line)
{
    QString name;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QString digits = line.mid(i + 2, 4);
        // Only a backslash, a "u" and four ASCII hex digits make an escape; any other backslash is
        // kept as it is.
        const bool escaped = line.at(i) == u'\\' && line.mid(i + 1, 1) == u"u" && digits.size() == 4
                             && std::all_of(digits.begin(), digits.end(),
                                            [](QChar d) { return d.unicode() < 128 && isxdigit(d.unicode()); });
        if (escaped) {
            name += QChar(digits.toUShort(nullptr, 16));
            // Together with the loop's ++i, this steps past all six characters of the escape.
            i += 5;
        } else {
            name += line.at(i);
        }
    }
    return name;
}

void RecoveryCopy::Remove()
{
    if (!m_lock)
        return;
    RemoveFiles(m_folder, m_id);
    // Null again, so the next Write writes the deleted name file anew.
    m_writtenName = QString();
}

void RecoveryCopy::Finish()
{
    Remove();
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
}

std::unique_ptr<RecoveryCopy::Leftover> RecoveryCopy::TakeLeftover(const QString &folder)
{
    const QDir dir(folder);
    QSet<QString> ids;
    // Ids come from the names of both lock and copy files, so an id that has only one of the two
    // is still seen.
    for (const QString &name : dir.entryList({QLatin1Char('*') + kLock, QLatin1Char('*') + kCopy}, QDir::Files))
        ids.insert(QFileInfo(name).completeBaseName());
    // The newest first: the order last worked on.
    QList<QPair<QDateTime, QString>> copies;
    for (const QString &id : ids) {
        const QFileInfo copy(FilePath(folder, id, kCopy));
        if (copy.exists()) {
            copies.append({copy.lastModified(), id});
            continue;
        }
        // A program that is gone and had nothing unsaved.
        auto lock = MakeLock(FilePath(folder, id, kLock));
        // Only a lock whose holder is gone can be taken; unlocking it then deletes the lock file
        // as well.
        if (lock->tryLock(0)) {
            RemoveFiles(folder, id);
            lock->unlock();
        }
    }
    std::sort(copies.begin(), copies.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &[written, id] : copies) {
        auto lock = MakeLock(FilePath(folder, id, kLock));
        // A copy whose lock is held belongs to a running program and is passed over; the first
        // lock gained wins and stays with the Leftover.
        if (lock->tryLock(0))
            return std::make_unique<Leftover>(folder, id, std::move(lock));
    }
    return nullptr;
}

RecoveryCopy::Leftover::Leftover(const QString &folder, const QString &id, std::unique_ptr<QLockFile> lock)
    : m_folder(folder)
    , m_id(id)
    , m_copyPath(FilePath(folder, id, kCopy))
    , m_written(QFileInfo(m_copyPath).lastModified())
    , m_lock(std::move(lock))
{
    QStringList lines;
    // With no name file, or an empty one, the order stays untitled.
    if (TextFile::ReadLines(FilePath(folder, id, kName), &lines) && !lines.isEmpty())
        m_fileName = NameFromLine(lines.first());
}

RecoveryCopy::Leftover::~Leftover() = default;

void RecoveryCopy::Leftover::Drop()
{
    RemoveFiles(m_folder, m_id);
    m_lock->unlock();
}

QDateTime RecoveryCopy::Leftover::OrderSavedLater() const
{
    if (m_fileName.isEmpty())
        return {};
    const QFileInfo order(m_fileName);
    // Also null when the order's file is gone or is not a regular file.
    return order.isFile() && order.lastModified() > m_written ? order.lastModified() : QDateTime();
}

QString RecoveryCopy::Leftover::NameToOpen() const
{
    if (OrderSavedLater().isNull())
        return m_fileName;
    const QFileInfo order(m_fileName);
    // The new name always ends in ".zk3", whatever the order's own extension is; numbered names
    // start at 2.
    const QString stem = order.dir().filePath(order.completeBaseName() + QStringLiteral(" (восстановленный"));
    QString name = stem + QStringLiteral(").zk3");
    // An earlier recovered copy of the same order keeps its name too.
    for (int n = 2; QFileInfo::exists(name) && n < 1000; ++n)
        name = stem + QStringLiteral(" %1).zk3").arg(n);
    return name;
}
