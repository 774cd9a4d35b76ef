/*
 * Adds a path to the front of a reopen list, skipping duplicates and trimming it to kLimit.
 */
#include "RecentFiles.h"

namespace RecentFiles {

bool Add(QStringList *files, const QString &path)
{
    if (files->contains(path))
        return false;
    files->prepend(path);
    while (files->size() > kLimit)
        files->removeLast();
    return true;
}

} // namespace RecentFiles
