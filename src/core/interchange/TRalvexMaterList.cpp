#include "TRalvexMaterList.h"

#include "model/TextFields.h"
#include "model/TextFile.h"

Status TRalvexMaterList::Load(const QString &path)
{
    constexpr QChar separator = u'`';
    Clear();
    QStringList lines;
    const Status opened = TextFile::ReadLines(path, &lines);
    if (!opened)
        return opened;
    for (const QString &line : lines) {
        TDMat &link = AppendNew();
        link.OldName = GetField(line, 1, separator);
        const QString item = GetField(line, 2, separator);
        const qsizetype blank = item.indexOf(u' ');
        link.TypeName = blank < 0 ? item : item.left(blank);
        link.ColourName = blank < 0 ? QString() : item.mid(blank + 1);
        link.SchemeName = GetField(line, 3, separator);
    }
    return Status::Ok();
}
