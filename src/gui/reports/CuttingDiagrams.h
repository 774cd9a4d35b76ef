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

} // namespace CuttingDiagrams
