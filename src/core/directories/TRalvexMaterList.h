#pragma once

#include "core/base/OwningList.h"
#include "core/base/Status.h"

#include <QString>

// One link of the first-generation map: an old material or edge name, the
// type and colour of this program's directories it stands for, and the
// colour scheme to give the panel.
struct TDMat
{
    QString OldName;
    QString TypeName;
    QString ColourName;
    QString SchemeName;
    // Field 2 as the file holds it: type and colour joined by a blank.
    QString Item;

    // The material or edge key of this program's directories.
    QString Key() const { return TypeName + u'|' + ColourName; }
};

class TMaterList;
class TTorecList;

// The link map "FromRalvex.txt": old name`type colour`scheme per line. Type
// and colour share one field, split at the first blank when the map is read.
class TRalvexMaterList : public OwningList<TDMat>
{
public:
    [[nodiscard]] Status Load(const QString &path);

    // A type may hold a blank itself ("ЛДСП 16"), so each item is split again
    // at the first blank after which type and colour name an existing
    // material or edge banding; at the first blank when none does.
    void Resolve(const TMaterList &maters, const TTorecList &torecs);
};
