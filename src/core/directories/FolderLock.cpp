#include "FolderLock.h"

#include "core/base/TextFile.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

FolderLock::FolderLock(const QString &folder)
    : m_folder(folder)
    , m_lock(QDir(folder).filePath(LockFileName))
{
    // The lock is held as long as an editor is open, which may be hours:
    // only a holder that is gone makes it stale, never its age.
    m_lock.setStaleLockTime(0);
}

FolderLock::~FolderLock()
{
    Unlock();
}

bool FolderLock::TryLock()
{
    if (m_lock.isLocked())
        return true;
    if (!m_lock.tryLock(0))
        return false;
    // A name the file cannot carry leaves the holder file out; the lock's own
    // host name still tells the computer.
    (void)TextFile::WriteLines(QDir(m_folder).filePath(HolderFileName), {ComputerName(), UserName()});
    return true;
}

void FolderLock::Unlock()
{
    if (!m_lock.isLocked())
        return;
    QFile::remove(QDir(m_folder).filePath(HolderFileName));
    m_lock.unlock();
}

FolderLock::Holder FolderLock::LockHolder() const
{
    Holder holder;
    qint64 pid = 0;
    QString application;
    m_lock.getLockInfo(&pid, &holder.computer, &application);
    QStringList lines;
    if (TextFile::ReadLines(QDir(m_folder).filePath(HolderFileName), &lines) && lines.size() >= 2) {
        holder.computer = lines.at(0);
        holder.user = lines.at(1);
    }
    return holder;
}

QString FolderLock::BusyMessage(const QString &folder, const Holder &holder)
{
    const QString user = holder.user.trimmed();
    const QString computer = holder.computer.trimmed();
    if (computer.isEmpty())
        return BusyElsewhere.arg(folder);
    if (user.isEmpty())
        return BusyOnComputer.arg(folder, computer);
    return BusyByUser.arg(folder, user, computer);
}

QString FolderLock::ComputerName()
{
    return QSysInfo::machineHostName();
}

QString FolderLock::UserName()
{
    for (const char *name : {"USER", "USERNAME", "LOGNAME"}) {
        const QString user = qEnvironmentVariable(name);
        if (!user.isEmpty())
            return user;
    }
    return QString();
}
