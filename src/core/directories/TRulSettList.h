#pragma once

#include "core/base/OwningList.h"
#include "core/base/Status.h"

#include <QString>

// Default sizes of a rule's box: width X, height Y, depth Z, doors and a note.
struct TRulSett
{
    QString Name;
    int X = 0;
    int Y = 0;
    int Z = 0;
    int Doors = 0;
    QString Descr;
};

// The rule defaults directory, "RSets.txt": name|X|Y|Z|doors|note per line.
class TRulSettList : public OwningList<TRulSett>
{
public:
    [[nodiscard]] Status Load(const QString &path);
    [[nodiscard]] Status Save(const QString &path) const;

    void Add(const QString &name, int x, int y, int z, int doors, const QString &descr);
    // The last defaults given for the rule; nullptr if none.
    const TRulSett *FindRuleDefaults(const QString &ruleName) const;
};
