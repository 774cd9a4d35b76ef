#pragma once

#include "core/base/OwningList.h"
#include "core/base/Status.h"

#include <QString>

// A furniture item of the price list.
struct TFurn
{
    QString Name;
    double Price = 0.0;
};

// The furniture directory, "Furn.txt": name|price per line.
class TFurnList : public OwningList<TFurn>
{
public:
    [[nodiscard]] Status Load(const QString &path);
    [[nodiscard]] Status Save(const QString &path) const;

    void Add(const TFurn &furn);
};
