#pragma once

#include "CuttingPlan.h"
#include "core/base/Status.h"

#include <QByteArray>

// Every cut of a plan in the order the operator makes it, written like the
// plan itself: UTF-8 with a byte-order mark, semicolons, a header row, CR LF.
// One row per cut: the plan's sheet number, the cut's number on its sheet,
// its stage (0 trims the sheet's edge, 4 trims one piece), its direction,
// its line on the sheet (the side of the kerf nearer the origin), its length
// in millimetres and what comes off.
namespace CutsCsv {

// The header row, by which an existing table of cuts is known.
QString Header();
QByteArray Bytes(const CuttingPlan &plan);
// Whole or not at all: a failed save leaves the old file as it was.
Status Write(const QString &path, const CuttingPlan &plan);

} // namespace CutsCsv
