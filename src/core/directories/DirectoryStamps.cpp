#include "DirectoryStamps.h"

void DirectoryStamps::Record(const QString &path)
{
    m_stamps.insert(path, FileStamp::Of(path));
}

bool DirectoryStamps::ChangedOnDisk(const QString &path) const
{
    const auto it = m_stamps.constFind(path);
    return it != m_stamps.constEnd() && it->ChangedOnDisk(path);
}
