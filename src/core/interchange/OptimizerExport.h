#pragma once

#include "ConvertTable.h"
#include "model/Status.h"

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

// The export can run: "Convert.DBF" (ten fields at least) and
// "Borders.dbf" can be read. The reason when not.
[[nodiscard]] Status Connect(const Folders &folders);

// The records of the order's panels that go to cutting, in order. Each
// material and edge banding of the directories is looked up once.
QList<ConvertRecord> Collect(const TPanelList &order, const OptimizerTables &tables, bool reduce);

// Reads the optimizer's tables, collects the records and writes them; a
// failure leaves "Convert.DBF" as it was.
[[nodiscard]] Status Export(const TPanelList &order, const Folders &folders, bool reduce, int *written = nullptr);

} // namespace OptimizerExport
