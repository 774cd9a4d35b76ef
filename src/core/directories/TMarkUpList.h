#pragma once

#include "core/base/OwningList.h"
#include "core/base/Status.h"

#include <QString>

// A surcharge: per square metre of a material type ("По площади") or per box
// of a rule ("По коробам"); "Все" in Mater applies it to everything.
struct TMyMarkUp
{
    QString Name;
    QString Type;
    QString Mater;
    double Price = 0.0;
    bool Use = false;
};

// The markups directory, "MarkUps.txt": name|kind|applies to|price|true/false.
class TMarkUpList : public OwningList<TMyMarkUp>
{
public:
    static inline const QString AreaKind = QStringLiteral("По площади");
    static inline const QString BoxKind = QStringLiteral("По коробам");
    static inline const QString All = QStringLiteral("Все");

    // Empties the list first, so a file that cannot be read leaves no markups.
    [[nodiscard]] Status Load(const QString &path);
    [[nodiscard]] Status Save(const QString &path) const;

    void Add(const TMyMarkUp &markUp);
    void Delete(int index);
};
