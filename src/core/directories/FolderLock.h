#pragma once

#include <QDateTime>
#include <QLockFile>
#include <QString>

// Workshops keep the reference folder on a shared drive. While a directory
// editor is open this program holds a lock file in the folder, so that a
// second workstation does not edit the same directory at the same time and
// one of them lose its changes. A lock left by a program that is gone is
// taken over.
class FolderLock
{
public:
    static inline const QString LockFileName = QStringLiteral("Ralvex3.lock");
    // Who holds the lock, for the other workstations to read.
    static inline const QString HolderFileName = QStringLiteral("Ralvex3.lock.who");

    struct Holder
    {
        QString computer;
        QString user;
        // Held from another computer, whose program no look here can tell
        // gone: a crash there leaves the lock until it is taken over.
        bool elsewhere = false;
        QDateTime since; // when it took the folder
    };

    // A lock of another computer this old is taken over without a question:
    // no editor stays open that long; its program is gone.
    static constexpr int StaleHours = 12;
    static inline const QString TakeOverQuestion = QStringLiteral("Снять блокировку %1?");
    static inline const QString TakenOver = QStringLiteral("Блокировка %1 снята: ей больше %2 часов.");

    // What another workstation is told while the folder is held.
    static inline const QString BusyByUser =
        QStringLiteral("Справочники в папке \"%1\" сейчас редактирует пользователь %2 на компьютере %3. "
                       "Повторите, когда редактор справочника там будет закрыт.");
    static inline const QString BusyOnComputer =
        QStringLiteral("Справочники в папке \"%1\" сейчас редактируются на компьютере %2. "
                       "Повторите, когда редактор справочника там будет закрыт.");
    static inline const QString BusyElsewhere =
        QStringLiteral("Справочники в папке \"%1\" сейчас редактируются в другой программе. "
                       "Повторите, когда редактор справочника там будет закрыт.");
    // Names the holder as far as it is known: a computer whose user did not
    // leave a name is named alone rather than with a gap for the user.
    static QString BusyMessage(const QString &folder, const Holder &holder);
    // "пользователя Иванов на компьютере ЦЕХ-2 (с 9:05)", as far as it is known.
    static QString HolderText(const Holder &holder);

    explicit FolderLock(const QString &folder);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // True when this program now holds the folder.
    bool TryLock();
    void Unlock();
    // False after TryLock failed because the folder cannot be written,
    // rather than because another program holds it.
    bool HeldByOther() const { return m_lock.error() == QLockFile::LockFailedError; }
    // Who holds the folder while TryLock fails.
    Holder LockHolder() const;
    // Removes the lock another computer left and takes the folder; true
    // when this program now holds it.
    bool TakeOver();

    static QString ComputerName();
    static QString UserName();

private:
    QString m_folder;
    QLockFile m_lock;
};
