#pragma once

#include "core/base/Status.h"
#include "core/model/TMyPanel.h"

#include <QHash>
#include <QStringList>

#include <vector>

class ReferenceDirectories;
class TPanelList;

// A cut list as a spreadsheet keeps it, brought into an order as panel
// lines: the columns "export-csv" writes, found by their header in any order
// (the separator, decimal mark and code page as the cut-list reader takes
// them). Materials, edge bandings and grooves are matched to the reference
// folder ignoring letter case; rows sharing a box name become one box.
namespace CsvImport {

// Where the columns are in a list whose header names them otherwise, as the
// user said: the column's name (one of Required() or Optional()) to the
// file's column, counted from 0; -1 leaves a column out.
using Columns = QHash<QString, int>;

// The columns a list must have, and those read when present.
const QStringList &Required();
const QStringList &Optional();

struct Result
{
    // The file could not be read.
    Status status;
    // Why nothing was imported: the table's fault, or every row's, each
    // with its line.
    QStringList reasons;
    int added = 0;
};

// The list read against the order, nothing appended yet: the window offers
// the rows it could take when others were refused.
struct Reading
{
    // The file could not be read.
    Status status;
    // Faults of the table as a whole: no row can be taken.
    QStringList faults;
    // The refused rows' reasons, each with its line, in the file's order.
    QStringList refused;
    // The rows taken, named and joined into boxes, to append as they are.
    std::vector<TMyPanel> panels;
    // The header row's names, and the required columns it lacks: the window
    // then asks which column is which.
    QStringList header;
    QStringList missing;
};

Reading Read(const QByteArray &bytes, const ReferenceDirectories &directories, const QString &panelPrefix,
             const TPanelList &order, const Columns &columns = {});
Reading ReadFile(const QString &path, const ReferenceDirectories &directories, const QString &panelPrefix,
                 const TPanelList &order);

// Appends the list's panels to the order, all or none; a panel without a
// name takes the next default name with the prefix.
Result Import(const QByteArray &bytes, const ReferenceDirectories &directories, const QString &panelPrefix,
              TPanelList *order, const Columns &columns = {});
Result ImportFile(const QString &path, const ReferenceDirectories &directories, const QString &panelPrefix,
                  TPanelList *order);

} // namespace CsvImport
