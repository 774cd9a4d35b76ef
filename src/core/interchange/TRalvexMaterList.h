#pragma once

#include "model/OwningList.h"
#include "model/Status.h"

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

    // The material or edge key of this program's directories.
    QString Key() const { return TypeName + u'|' + ColourName; }
};

// The link map "FromRalvex.txt": old name`type colour`scheme per line. Type
// and colour share one field, split at the first blank.
class TRalvexMaterList : public OwningList<TDMat>
{
public:
    [[nodiscard]] Status Load(const QString &path);
};
