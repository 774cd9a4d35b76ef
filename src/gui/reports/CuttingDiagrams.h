#pragma once

#include "Reports.h"
#include "core/reports/CuttingRows.h"

#include <memory>

// The report "Карты раскроя": a summary page of every material's sheets,
// yield, cuts, offcuts and costs, then each sheet on a page of its own (A4
// across), drawn to scale with its pieces, hatched waste, outlined offcuts
// and the first-stage cuts numbered in the saw's order.
namespace CuttingDiagrams {

// The layout reads the plan as the pages are made. Prices are printed for
// the materials the order prices (an order, not a bare cut list); money to
// the decimals of the options, the footer as the options say.
Reports::Prepared Prepare(std::shared_ptr<const CuttingPlan> plan, const CuttingRows::Prices &prices,
                          const Reports::Options &options);

inline const QString LabelsName = QStringLiteral("Этикетки по раскрою");

// One label per piece in the order the pieces come off the saw, on the
// label sheet of the options.
Reports::Prepared Labels(std::shared_ptr<const CuttingPlan> plan, const Reports::Options &options);

// One sheet of the plan as SVG, painted as its page of the diagrams: one
// unit a millimetre of the sheet, from its corner, as the plan gives places
// (X along its length, Y across it); width and height in millimetres.
QByteArray SheetSvg(const CuttingPlan &plan, qsizetype material, int sheet, const QString &input);

} // namespace CuttingDiagrams
