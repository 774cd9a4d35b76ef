#pragma once

#include "CuttingPlan.h"

#include <atomic>
#include <functional>

// Lays out every material of a request on its sheets. Each material is
// searched in turn with its share of the work (by its pieces; what one
// material leaves unused goes on to the next), so the same request gives the
// same plan on any machine; the time limit of the settings only stops a
// search that a slow machine would carry on longer.
namespace CuttingOptimizer {

// Units of search work one second of the time limit buys. On the machine
// the benchmarks of docs/benchmarks.md were measured on, a search that spends the
// budget of the default two seconds ends within about 0.8 s (1.2 s for an
// order of half a million pieces), so a somewhat slower machine still
// finishes its work before the clock stops it; half this work left the
// published instances ten sheets worse.
inline constexpr long long WorkPerSecond = 20'000'000;

// permille of the whole layout done
using Progress = std::function<void(int permille)>;

// What leaves a material without a layout, found without searching: a piece
// larger than every sheet of its material, a trim that leaves no sheet.
QStringList Check(const CuttingRequest &request);

// The layout of every material that passes the check; the others carry their
// problems and no sheets. A raised cancel flag stops it within a fraction of
// a second, with `cancelled` set and no use made of the plan.
CuttingPlan Solve(const CuttingRequest &request, const Progress &progress = {},
                  const std::atomic_bool *cancel = nullptr);

} // namespace CuttingOptimizer
