#include "NameList.h"

#include "core/base/TextFile.h"

namespace NameList {

Status Load(const QString &path, QStringList *names)
{
    return TextFile::ReadLines(path, names);
}

Status Save(const QString &path, const QStringList &names)
{
    return TextFile::WriteLines(path, names);
}

} // namespace NameList
