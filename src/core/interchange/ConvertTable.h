#pragma once

#include "core/base/Status.h"

#include <QList>
#include <QString>

#include <array>

struct TMyPanel;

// One panel line for the optimizer: the name (with "/" and the box name for
// a box panel), then length and width to cut, count, the constant 1, the
// codes of edges 3, 2, 1 and 4, and the material code. Messages name the
// panel of the order it was made from and its line there (from 1); the
// order outlives the records, which are written within one export.
struct ConvertRecord
{
    QString name;
    std::array<qint64, 9> numbers{};
    const TMyPanel *panel = nullptr; // none: named by its place in the table
    int line = 0;
};

// The records whose names the table's code page cannot hold as they are:
// they are written with the nearest characters it can ("«" as '"'). And
// those whose names are longer than the name field: they are cut to it.
struct NearestNames
{
    QByteArray codePage;
    QList<int> records; // positions in the records written
    QStringList replaced; // "« → \"", each once
    QList<int> cut; // positions of the names cut
    QStringList cutTexts; // each as written
    int width = 0; // of the name field, in bytes
};

// The optimizer's import table "Convert.DBF": its first ten fields, by
// position, receive the records. The table belongs to the optimizer, so
// its field definitions and code-page mark are kept; the new content is
// built in memory and replaces the old file in one step, so that a failed
// export leaves the old table whole.
namespace ConvertTable {

inline const QString FileName = QStringLiteral("Convert.DBF");
inline constexpr int FieldsUsed = 10;

// The folder holds a readable import table with at least ten fields of
// kinds the records can be written to.
[[nodiscard]] Status Check(const QString &folder);
// Replaces the table's records by these, in order; nearest (when given)
// tells which names were written with nearest characters.
[[nodiscard]] Status Write(const QString &folder, const QList<ConvertRecord> &records, NearestNames *nearest = nullptr);
// Which panel a message about the record is about.
QString RecordName(const ConvertRecord &record, int row);

} // namespace ConvertTable
