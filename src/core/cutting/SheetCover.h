#pragma once

#include "GuillotineSolution.h"
#include "SearchBudget.h"
#include "SheetPool.h"

// Aims a layout of sheets all alike at one sheet fewer by choosing sheets of
// the pool: again and again the sheet that carries the most of the pieces
// not yet covered, a piece a chosen sheet carries twice dropped from it (the
// cuts stay those of a guillotine), and the pieces left laid out by narrow
// beams on the sheets left (after the set-covering heuristics over a pool of
// sheet patterns for two-dimensional bin packing). When the last few chosen
// sheets leave a rest that does not go, fewer are kept.
namespace SheetCover {

// Of the greedy choice, how many of its last sheets may be given back to
// the rest: each one more is a few more narrow beams.
constexpr int kGiveBack = 3;
// The rest is laid out by beams of doubling width up to this: wider ones
// would take the budget of the steps after.
constexpr int kWidest = 64;

// Keeps the pieces and the sheet type; false when it found nothing. At
// `costBound`, the least the layout can cost, it does nothing.
bool Cover(const GuillotineProblem &problem, const SheetPool &pool, long long costBound, SearchBudget *budget,
           GuillotineSolution *solution);

} // namespace SheetCover
