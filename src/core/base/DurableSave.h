#pragma once

#include "Status.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

// The one step by which the program replaces a file. The bytes go to a
// temporary file beside the target; every write is checked, the temporary
// file is synced to the disk, put in the target's place, and the folder is
// synced so that the new name survives a power cut. A save that fails at any
// point leaves the old file whole and says why in the user's words.
//
// A pipe or a character device under the name is written into as it is:
// putting a file in its place would break whoever reads it (or turn
// "/dev/null" into a file). Other special files are refused.
namespace DurableSave {

[[nodiscard]] Status Write(const QString &path, const QByteArray &bytes);

// Many files of one folder saved together, as one save each would, but with
// one sync for all: every new file is written beside its target and the
// file system synced once, then each is put in its target's place (seen by
// the watch as any save) and the folder synced once. A failure before the
// first file is replaced leaves every old file; names are file names in the
// folder, bytes(i) gives the i-th file's bytes. Without a watch, a failure
// while the files are put in place puts the old ones back.
[[nodiscard]] Status WriteFiles(const QString &folder, const QStringList &names,
                                const std::function<QByteArray(qsizetype)> &bytes);

// Removes the files (an empty name is passed over), several at a time: where
// the file system hands freed blocks back to the disk at once, each removal
// waits for the disk, and thousands of old drawings one after another take
// longer than writing the new ones.
void RemoveAll(const QStringList &paths);

// Writes everything to an open stream (standard output, a pipe), where there
// is nothing to replace; name is how messages call it.
[[nodiscard]] Status WriteStream(int fd, const QString &name, const QByteArray &bytes);

// The same steps for a file too large to hold in memory, such as a report of
// thousands of pages: fill writes into a device that passes the bytes on to
// the temporary file (or the stream). When fill gives up (returns false) the
// temporary file is dropped, the old file stays, *filled is false and the
// result is Ok.
[[nodiscard]] Status Write(const QString &path, const std::function<bool(QIODevice &)> &fill, bool *filled);
[[nodiscard]] Status WriteStream(int fd, const QString &name, const std::function<bool(QIODevice &)> &fill,
                                 bool *filled);

// The file a save of path replaces: path with its symbolic links followed,
// as far as they lead (the last name need not exist).
QString Target(const QString &path);

// Looks at every save of the process just before its new file takes the old
// one's place, while it is set: a command checks its outputs again at that
// moment, since a name may have been made a link to one of its inputs while
// it worked, and keeps each old file until all its outputs are written.
class ReplaceWatch
{
public:
    virtual ~ReplaceWatch() = default;
    // Empty text to go on, otherwise why the file at target (where path
    // leads) must stay; the save then fails with that reason.
    virtual QString BeforeReplace(const QString &path, const QString &target) = 0;
    // The new file is in target's place.
    virtual void Replaced(const QString &target) = 0;
    // The same check for a save of many files (WriteFiles), which keeps
    // each old file itself, under another name in its folder, rather than
    // have the watch hold thousands of them open.
    virtual QString MayReplace(const QString &path, const QString &target) = 0;
    // The new file is in target's place and the old one under kept (empty:
    // there was none): the watch puts it back when the run fails and removes
    // kept when the run keeps its files.
    virtual void ReplacedKeeping(const QString &target, const QString &kept) = 0;
    // The note of the names a save of many files makes (SaveLeftovers),
    // to be forgotten once the old files it keeps are back or removed.
    virtual void Noted(const QString &note) = 0;
};
// Sets the watch (null: none) and returns the one set before.
ReplaceWatch *SetReplaceWatch(ReplaceWatch *watch);

} // namespace DurableSave
