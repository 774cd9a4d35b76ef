#pragma once

#include "core/base/OwningList.h"
#include "core/base/Status.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// A leftover of an earlier cut kept in the workshop: its sides are already
// sawn, so a layout cuts it without trimming its edges.
struct TMyOffcut
{
    static constexpr int SizeMin = 1;
    static constexpr int SizeMax = 100000;
    static constexpr int CountMax = 100000;

    QString NMater; // material type
    QString NShem; // colour
    int Length = 0; // along the material's length (its grain)
    int Width = 0;
    int Count = 1; // alike offcuts in stock, at least one
    QString Order; // the order it was left over from
    QDate Date; // when it was put into stock

    bool operator==(const TMyOffcut &) const = default;
};

// The offcut directory "Остатки", "Offcuts.txt":
// type`colour`length`width`count`order`date per line, the date as dd.MM.yyyy,
// like the other directories in code page 1251 with CR LF.
class TOffcutList : public OwningList<TMyOffcut>
{
public:
    static inline const QString FileName = QStringLiteral("Offcuts.txt");
    static inline const QString DateFormat = QStringLiteral("dd.MM.yyyy");

    [[nodiscard]] Status Load(const QString &path);
    // A folder without offcuts is no error: the stock is then empty.
    [[nodiscard]] Status LoadIfPresent(const QString &path);
    [[nodiscard]] Status Save(const QString &path) const;
    // The lines Save writes, one a record.
    QStringList Lines() const;

    void Add(const TMyOffcut &offcut);
    void Remove(int index) { RemoveAt(index); }
    QList<TMyOffcut> Values() const;
    // The lines of the material of that type and colour, names matched
    // ignoring letter case as the sheet directory matches them, in file order.
    QList<int> LinesFor(const QString &type, const QString &colour) const;
};
