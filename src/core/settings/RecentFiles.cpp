/*
 * Keeps the reopen list in place (Add) and joins two programs' lists into one (Merge).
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

QStringList Merge(const QStringList &stored, const QStringList &mine, const QStringList &known)
{
    QStringList added;
    for (const QString &path : mine) {
        if (!known.contains(path))
            added.append(path);
    }
    QStringList merged;
    // Example: known {a,b}, mine {c,a,b} and stored {d,a} give added {c} and the result c, d, a,
    // b; empty paths and repeats are dropped.
    for (const QStringList *list : {static_cast<const QStringList *>(&added), &stored, &mine}) {
        for (const QString &path : *list) {
            if (merged.size() < kLimit && !path.isEmpty() && !merged.contains(path))
                merged.append(path);
        }
    }
    return merged;
}

} // namespace RecentFiles
