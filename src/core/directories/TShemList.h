#pragma once

#include "core/base/OwningList.h"
#include "core/base/Status.h"

#include <QStringList>

// A colour scheme: for each material or edge type, the colour it takes.
// Each entry is "type~colour".
struct TMyShem
{
    QString Name;
    QStringList Entries;
};

// The colour schemes directory, "Shems.txt": name`entry`entry... per line.
class TShemList : public OwningList<TMyShem>
{
public:
    [[nodiscard]] Status Load(const QString &path);
    [[nodiscard]] Status Save(const QString &path) const;

    void Put(const TMyShem &shem);
    // The colour that the scheme gives the type (type compared ignoring case);
    // empty when no scheme of that name maps the type.
    QString SchemeColour(const QString &schemeName, const QString &typeName) const;
};
