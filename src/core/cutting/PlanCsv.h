#pragma once

#include "CuttingPlan.h"
#include "core/base/Status.h"

#include <QByteArray>

// The plan as a table for spreadsheets and the saw's own software, as the
// CSV cut list is written: UTF-8 with a byte-order mark, fields separated by
// semicolons, a header row, CR LF after every row; one row per piece placed.
// Sheets are numbered from 1 across the whole plan.
namespace PlanCsv {

// The header row, by which an existing plan is known; a plan of several
// orders laid out together adds the column OrderColumn at the end.
QString Header();
inline const QString OrderColumn = QStringLiteral("Заказ");
QByteArray Bytes(const CuttingPlan &plan);
// Whole or not at all: a failed save leaves the old file as it was.
Status Write(const QString &path, const CuttingPlan &plan);

} // namespace PlanCsv
