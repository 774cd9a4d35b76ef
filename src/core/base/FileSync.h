#pragma once

#include <QByteArray>
#include <QString>

// The system calls under every save, each checked: the save step
// (DurableSave) and the notes of its temporary files (SaveLeftovers) both
// stand on them. Each returns 0 or the errno value of the failing call.
namespace FileSync {

// Writes everything, going on after a short write.
int WriteAll(int fd, const QByteArray &bytes);
// The file's bytes on the disk.
int Sync(int fd);
// The folder's names on the disk; a file system that cannot sync a folder
// counts as done.
int SyncFolder(const QString &folder);

} // namespace FileSync
