#pragma once

#include "core/base/OwningList.h"
#include "core/base/Status.h"

#include <QString>

// A material: a material type in one colour, priced per square metre.
struct TMyMater
{
    QString NMater;
    QString NShem;
    double Price = 0.0;

    // "type|colour", the name under which orders store the material.
    QString Key() const { return NMater + u'|' + NShem; }
    // Key() == key, without building the key.
    bool HasKey(QStringView key) const
    {
        return key.size() == NMater.size() + 1 + NShem.size() && key.startsWith(NMater) && key[NMater.size()] == u'|'
               && key.endsWith(NShem);
    }
};

// The materials directory, "Mater.txt": type`colour`price per line.
class TMaterList : public OwningList<TMyMater>
{
public:
    [[nodiscard]] Status Load(const QString &path);
    [[nodiscard]] Status Save(const QString &path) const;

    // Replaces the material of the same type and colour, at the end of the list.
    void Put(const TMyMater &mater);
    // First material whose key equals the given one exactly; nullptr if none.
    TMyMater *FindMaterial(const QString &key);
    const TMyMater *FindMaterial(const QString &key) const;
};
