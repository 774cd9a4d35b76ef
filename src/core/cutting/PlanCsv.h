#pragma once

#include "CuttingPlan.h"
#include "core/base/Status.h"

#include <QByteArray>

// The plan as a table for spreadsheets and the saw's own software, as the
// CSV cut list is written: UTF-8 with a byte-order mark, fields separated by
// semicolons, a header row, CR LF after every row; one row per piece placed.
// Sheets are numbered from 1 across the whole plan.
namespace PlanCsv {

// The header row. The column "Остаток" names an offcut sheet ("Остаток 2780 ×
// 842 из «Кухня»", empty for a new sheet), so that the size columns stay
// numbers for the programs that read them; a plan of several orders laid out
// together adds the column OrderColumn after it.
QString Header();
inline const QString OrderColumn = QStringLiteral("Заказ");
// The columns every plan begins with, also one written before the offcut
// column came: by them an existing plan is known.
QString Columns();
QByteArray Bytes(const CuttingPlan &plan);
// Whole or not at all: a failed save leaves the old file as it was.
Status Write(const QString &path, const CuttingPlan &plan);

} // namespace PlanCsv
