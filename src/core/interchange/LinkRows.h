#pragma once

#include "core/base/Status.h"

#include <QList>
#include <QStringList>

class ReferenceDirectories;

// One row of the link dialog: a first-generation name, the item of this
// program's directories it stands for ("type colour") and the scheme.
struct LinkRow
{
    QString ralvex;
    QString mater;
    QString shem;

    bool operator==(const LinkRow &) const = default;
};

// The rows of the link dialog, apart from its widgets.
namespace LinkRows {

inline const QString MaterFile = QStringLiteral("Mater");
inline const QString TorecFile = QStringLiteral("Torec");
inline const QString FolderNotFound = QStringLiteral("Папка с \"Ральвекс 1\" не найдена, выберите требуемую папку!");

// The first field of every line of "Mater", then of "Torec", in the
// first-generation folder (duplicates kept); fails unless both are read.
Status ReadOldNames(const QString &folder, QStringList *names);

// One row per name, in order, with the item and scheme of the last map
// line for that name; a name without a line has neither.
QList<LinkRow> Fill(const QStringList &oldNames, const QStringList &mapLines);

// The choices of the item column: every material, then every edge banding,
// as type, a blank and colour, in directory order; and every scheme name.
QStringList ItemChoices(const ReferenceDirectories &directories);
QStringList SchemeChoices(const ReferenceDirectories &directories);

// The reasons the rows cannot be stored in the map file (a backtick, a line
// break, a sign outside code page 1251), row by row.
QStringList Reasons(const QList<LinkRow> &rows);
// The map's lines: one per row, then those of the map for names no row has
// (links of another first-generation folder, which the rows do not show).
QStringList Lines(const QList<LinkRow> &rows, const QStringList &mapLines);

} // namespace LinkRows
