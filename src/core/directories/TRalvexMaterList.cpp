/*
 * Reads the map of old names onto this program's material and edge keys, then Resolve fixes where
 * each "type colour" item splits. Load splits at the first blank. Resolve, called once the
 * material and edge directories are loaded, moves the split to the first blank that names an
 * existing material or edge.
 */
#include "TRalvexMaterList.h"

#include "TMaterList.h"
#include "TTorecList.h"
#include "core/base/TextFields.h"
#include "core/base/TextFile.h"

Status TRalvexMaterList::Load(const QString &path)
{
    static constexpr QChar separator = u'`';
    // The list is emptied before reading, and the reset callback is left empty.
    Clear();
    return TextFile::ReadEachLine(
        path, [] {},
        [this](const QString &line) {
            // Every line is kept, since the parser never returns a reason, and missing fields come
            // out however GetField yields them.
            TDMat &link = AppendNew();
            link.OldName = GetField(line, 1, separator);
            link.Item = GetField(line, 2, separator);
            const qsizetype blank = link.Item.indexOf(u' ');
            // An item without a blank becomes the type alone, with an empty colour.
            link.TypeName = blank < 0 ? link.Item : link.Item.left(blank);
            link.ColourName = blank < 0 ? QString() : link.Item.mid(blank + 1);
            link.SchemeName = GetField(line, 3, separator);
            return QString();
        });
}

void TRalvexMaterList::Resolve(const TMaterList &maters, const TTorecList &torecs)
{
    for (auto &link : m_items) {
        const QString &item = link->Item;
        // Blanks are tried left to right. For "Chip 16 White" the key "Chip|16 White" is tried
        // first, then "Chip 16|White". When neither exists, the split made at load stays.
        for (qsizetype blank = item.indexOf(u' '); blank >= 0; blank = item.indexOf(u' ', blank + 1)) {
            const QString key = item.left(blank) + u'|' + item.mid(blank + 1);
            if (maters.FindMaterial(key) || torecs.FindEdge(key)) {
                link->TypeName = item.left(blank);
                link->ColourName = item.mid(blank + 1);
                break;
            }
        }
    }
}
