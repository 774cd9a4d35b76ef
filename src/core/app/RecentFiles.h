#pragma once

#include <QStringList>

// The reopen list: at most ten order files, the most recent first.
namespace RecentFiles {

constexpr int kLimit = 10;

// A path already in the list keeps its place; a new one goes on top and
// pushes the oldest out past the limit. True when the list changed.
bool Add(QStringList *files, const QString &path);

} // namespace RecentFiles
