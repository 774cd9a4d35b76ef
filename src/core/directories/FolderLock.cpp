#include "FolderLock.h"

#include "core/base/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    if (m_lock.getLockInfo(&pid, &holder.computer, &application))
        holder.elsewhere = holder.computer != ComputerName();
    // The lock file is written once, when the folder is taken.
    holder.since = QFileInfo(QDir(m_folder).filePath(LockFileName)).lastModified();
    QStringList lines;
    if (TextFile::ReadLines(QDir(m_folder).filePath(HolderFileName), &lines) && lines.size() >= 2) {
        holder.computer = lines.at(0);
        holder.user = lines.at(1);
    }
    return holder;
}

bool FolderLock::TakeOver()
{
    if (m_lock.isLocked())
        return true;
    (void)m_lock.removeStaleLockFile();
    return TryLock();
}

QString FolderLock::HolderText(const Holder &holder)
{
    const QString user = holder.user.trimmed();
    const QString computer = holder.computer.trimmed();
    QString text;
    if (!user.isEmpty())
        text = QStringLiteral("пользователя %1").arg(user);
    if (!computer.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("на компьютере %1").arg(computer);
    if (holder.since.isValid()) {
        const QString format =
            holder.since.date() == QDate::currentDate() ? QStringLiteral("h:mm") : QStringLiteral("dd.MM.yyyy h:mm");
        text += QStringLiteral(" (с %1)").arg(holder.since.toString(format));
    }
    return text;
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
