#pragma once

#include "core/base/Status.h"

#include <QByteArray>
#include <QDateTime>
#include <QLockFile>
#include <QString>

#include <memory>

// While the order has unsaved changes, a copy of it is kept in the user's
// data folder, never beside the order, so that a crash or a power cut does
// not lose the work. Each running program keeps a copy of its own, named
// after a lock it holds for as long as it runs, so that two windows never
// write over each other's copy. A copy whose lock nobody holds any more was
// left by a program that ended without closing its order: the next start
// offers it back.
//
// Files of one copy, by an id made of the time and the process: "ID.lock",
// "ID.zk3" (the order, as an order file) and "ID.name" (the order's own
// file name, one line; missing or empty for an untitled order).
class RecoveryCopy
{
public:
    static inline const QString Question =
        QStringLiteral("Восстановить заказ, не сохранённый при аварийном завершении?");

    // "Recovery" in the user's data folder.
    static QString DefaultFolder();

    explicit RecoveryCopy(const QString &folder);
    RecoveryCopy(const RecoveryCopy &) = delete;
    RecoveryCopy &operator=(const RecoveryCopy &) = delete;
    // Lets the lock go and leaves the copy: a program that goes without
    // Finish has not closed its order.
    ~RecoveryCopy();

    // Makes the folder and takes this program's lock; the reason when it
    // cannot, and no copy is kept then.
    [[nodiscard]] Status Start();
    const QString &CopyPath() const { return m_copyPath; }

    // Writes the order's file bytes, and its file name when that changed
    // since the last write. May run on another thread than the window's,
    // never two at once, and never at the same time as Remove.
    [[nodiscard]] Status Write(const QByteArray &orderBytes, const QString &fileName);
    // The order was saved or dropped: no copy is needed.
    void Remove();
    // A normal exit: the copy and the lock go.
    void Finish();

    // The order's file name as the ".name" file's one line holds it, in the
    // code page: a backslash, a control character (a line break) and a
    // character the code page lacks are written "\\uXXXX", so that any name
    // comes back as it was.
    static QString NameLine(const QString &fileName);
    static QString NameFromLine(const QString &line);

    class Leftover;
    // The newest copy left by a program that is gone, held by the returned
    // object until it is dropped or let go; none when there is none. Locks
    // of programs that are gone and left no copy are cleared on the way.
    static std::unique_ptr<Leftover> TakeLeftover(const QString &folder);

private:
    QString Path(const QString &extension) const;

    QString m_folder;
    QString m_id;
    QString m_copyPath;
    std::unique_ptr<QLockFile> m_lock;
    // The name the ".name" file holds; null when it was not written.
    QString m_writtenName;
};

// A copy left by a program that is gone, held while the user is asked.
class RecoveryCopy::Leftover
{
public:
    Leftover(const QString &folder, const QString &id, std::unique_ptr<QLockFile> lock);
    // Lets the copy go untouched: the next start offers it again.
    ~Leftover();

    const QString &CopyPath() const { return m_copyPath; }
    // The order's own file name; empty for an untitled order.
    const QString &FileName() const { return m_fileName; }
    const QDateTime &Written() const { return m_written; }
    // When the order's file was saved after the copy was written (by another
    // window, or another workstation): the copy is older than the order then.
    // Null when it was not.
    QDateTime OrderSavedLater() const;
    // The name the copy opens under: the order's own, or, for a copy older
    // than the order, a new one beside it ("Кухня (восстановленный).zk3"),
    // so that a save never puts the old copy over the newer order.
    QString NameToOpen() const;
    // The user declined it, or it has been taken over: its files go.
    void Drop();

private:
    QString m_folder;
    QString m_id;
    QString m_copyPath;
    QString m_fileName;
    QDateTime m_written;
    std::unique_ptr<QLockFile> m_lock;
};
