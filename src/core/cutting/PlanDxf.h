#pragma once

#include "CuttingPlan.h"

#include <QByteArray>

// One sheet of a plan as a drawing for a CNC router's software: ASCII DXF
// (the 1988 dialect every reader takes), units millimetres, in the plan's
// coordinates (X along the sheet's length, Y across it, from the sheet's
// corner as PLAN.csv gives them). Layers: SHEET the sheet's outline, TRIM
// the edge trims, PARTS each piece as one closed polyline, OFFCUTS the
// offcuts kept, CUTS every other cut as a line on the side of its kerf
// nearer the origin, TEXT each piece's number and size.
namespace PlanDxf {

QByteArray Bytes(const MaterialPlan &material, int sheet);
// The file of the sheet numbered so across the whole plan: "001.dxf".
QString FileName(int number, const QString &suffix);

} // namespace PlanDxf
