#pragma once

#include "core/base/OwningList.h"
#include "core/base/Status.h"

#include <QList>
#include <QString>
#include <QStringList>

// A sheet size of a material in stock.
struct TMySheet
{
    // What the editor takes: a sheet longer than any saw takes is a typing
    // slip, and the layout's figures would overflow on it.
    static constexpr int SizeMin = 1;
    static constexpr int SizeMax = 100000;
    static constexpr int CountMax = 100000;

    QString NMater; // material type
    QString NShem; // colour; empty: every colour of the type
    int Length = 0; // along the sheet's length, where the first cuts run
    int Width = 0;
    // A piece keeps its length along the sheet's length (the board's grain or
    // decor); false: pieces may be turned.
    bool Texture = true;
    // Sheets in stock; 0: as many as needed. A line for every colour holds
    // one stock that all the colours of its type draw on.
    int Count = 0;

    bool operator==(const TMySheet &) const = default;
};

// The sheet directory "Листы", "Sheets.txt": type`colour`length`width`texture`count
// per line, texture 1 or 0, like the materials in code page 1251 with CR LF.
class TSheetList : public OwningList<TMySheet>
{
public:
    static inline const QString FileName = QStringLiteral("Sheets.txt");

    [[nodiscard]] Status Load(const QString &path);
    // A folder without a sheet directory is no error: every material is then
    // cut from the default sheet of the settings, as before there was one.
    [[nodiscard]] Status LoadIfPresent(const QString &path);
    [[nodiscard]] Status Save(const QString &path) const;
    // The lines Save writes, one a record.
    QStringList Lines() const;

    void Add(const TMySheet &sheet);
    void Remove(int index) { RemoveAt(index); }
    // The sheets as values, to tell whether an editor changed them.
    QList<TMySheet> Values() const;
    // The line of a sheet of this list, from 0; -1 for any other.
    int IndexOf(const TMySheet *sheet) const;
    // The sheets of the material of that type and colour, the names matched
    // ignoring letter case as the types of a colour scheme are: those named
    // with the colour, then those of the type for every colour, each in file
    // order. A colour's own sheets add to its type's, never hide them.
    QList<const TMySheet *> SheetsFor(const QString &type, const QString &colour) const;
};
