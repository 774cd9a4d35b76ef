#pragma once

#include <QStringList>

// The reopen list: at most ten order files, the most recent first.
namespace RecentFiles {

constexpr int kLimit = 10;

// A path already in the list keeps its place; a new one goes on top and
// pushes the oldest out past the limit. True when the list changed.
bool Add(QStringList *files, const QString &path);

// Two running programs add to one list rather than the last one closed
// replacing the other's list: the files this program added since it last
// read the list (those of mine that known lacks), then the list as the file
// holds it now, then the rest of mine, within the limit.
QStringList Merge(const QStringList &stored, const QStringList &mine, const QStringList &known);

} // namespace RecentFiles
