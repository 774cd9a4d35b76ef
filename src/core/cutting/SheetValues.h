#pragma once

#include "GuillotineSolution.h"
#include "SearchBudget.h"

// Aims a layout at one sheet fewer by filling one sheet after another with
// the pieces of the most value, each piece's value corrected after every
// layout by how full the sheet it went on was: pieces that end on half-empty
// sheets are worth more the next time and are taken sooner, together with
// pieces they fit beside (the sequential value correction of cutting-stock
// heuristics). Only for a material of one sheet type.
namespace SheetValues {

// Beams this wide fill each sheet: narrow, so that there are many layouts
// to learn from; wider ones did no better on the published instances.
constexpr int kWidth = 8;
// How far a layout moves the values towards what it shows: a value is
// 0.7 of what it was and 0.3 of the piece's area over its sheet's load.
constexpr double kLearning = 0.3;

// Keeps the pieces and the sheet type; false when it found no layout of
// fewer sheets. `lighter` is then the layout of as many sheets whose
// emptiest sheet is the lightest, where one was lighter than the best's
// (a start for aiming at one sheet fewer), else empty. At `costBound`, the
// least the layout can cost, it does nothing.
bool Improve(const GuillotineProblem &problem, long long costBound, SearchBudget *budget, GuillotineSolution *solution,
             GuillotineSolution *lighter);

} // namespace SheetValues
