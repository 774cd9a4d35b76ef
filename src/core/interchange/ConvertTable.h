#pragma once

#include "model/Status.h"

#include <QList>
#include <QString>

#include <array>

// One panel line for the optimizer: the name (with "/" and the box name for
// a box panel), then length and width to cut, count, the constant 1, the
// codes of edges 3, 2, 1 and 4, and the material code.
struct ConvertRecord
{
    QString name;
    std::array<int, 9> numbers{};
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
// Replaces the table's records by these, in order.
[[nodiscard]] Status Write(const QString &folder, const QList<ConvertRecord> &records);

} // namespace ConvertTable
