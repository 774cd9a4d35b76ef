#pragma once

#include "ConvertTable.h"
#include "core/base/Status.h"

class TPanelList;
class OptimizerTables;

// Sends the panels that go to cutting to the cutting optimizer: its codes for
// the materials and edges, the sizes optionally reduced by the edge
// allowances, one record per panel in "Convert.DBF".
namespace OptimizerExport {

// The folders the export works with: the one of "Convert.DBF" and the
// optimizer's "Sheets" folder with "Types.dbf" and "Borders.dbf".
struct Folders
{
    QString convert;
    QString sheets;
};

inline const QString UnknownHeading =
    QStringLiteral("Нет в таблицах 2D-Zarpel (Types.dbf, Borders.dbf), записаны с кодом 0:");
inline const QString TooSmallHeading =
    QStringLiteral("Размер для 2D-Zarpel (размер панели за вычетом припусков торцовки) меньше 1 мм:");

// The export can run: "Convert.DBF" (ten fields at least) and
// "Borders.dbf" can be read. The reason when not.
[[nodiscard]] Status Connect(const Folders &folders);

// The records of the order's panels that go to cutting, in order. Each
// material and edge banding of the directories is looked up once. The panels
// whose size comes out below 1 mm go to tooSmall (when given), named with
// their line in the order and that size; those whose material or edge
// banding the optimizer's tables do not know go to unknown, named with it.
QList<ConvertRecord> Collect(const TPanelList &order, const OptimizerTables &tables, bool reduce,
                             QStringList *tooSmall = nullptr, QStringList *unknown = nullptr);

// What an export did. A failure leaves "Convert.DBF" as it was.
struct Result
{
    Status status;
    bool refused = false; // failed for the order's panels, not for a file
    int written = 0;
    // Written, but not all as the order says: materials or edge bandings
    // the optimizer does not know (code 0), names cut to the table's field
    // or written with the nearest characters.
    QString warning;
};

// Reads the optimizer's tables, collects the records and writes them. A
// panel whose size to cut comes out below 1 mm refuses the export.
Result Export(const TPanelList &order, const Folders &folders, bool reduce);

} // namespace OptimizerExport
