#pragma once

#include "core/base/FileStamp.h"

#include <QHash>
#include <QString>

// What each directory file held when this program last read or wrote it, so
// that an editor's OK does not silently write over a change made on disk
// since (by another workstation, or by hand).
class DirectoryStamps
{
public:
    void Record(const QString &path);
    // True when the file now differs from what was recorded; a file never
    // recorded counts as unchanged.
    bool ChangedOnDisk(const QString &path) const;

private:
    QHash<QString, FileStamp> m_stamps;
};
