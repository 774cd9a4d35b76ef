#pragma once

#include "GuillotineSolution.h"
#include "SearchBudget.h"

// Aims a layout of sheets all alike at one sheet fewer: the pieces of the
// emptiest sheet are laid out again together with those of one or two other
// sheets on as many sheets, by narrow beams, and a layout whose last sheet
// carries less than the emptiest did takes their place. The emptiest sheet
// thus only ever gets lighter, until it is empty and gone or the budget is
// spent (after the goal-driven reductions of two-dimensional bin packing).
namespace SheetReduction {

// Of the sheets from the emptiest on, those tried in pairs and in threes
// together with the emptiest (every sheet is tried alone with it): more (20
// in pairs, 10 in threes) did no better on the published instances in all.
constexpr int kPartners = 12;
constexpr int kTriplePartners = 7;

// Keeps the layout's pieces and sheet type; false when it found nothing.
// `costBound` is the least the layout can cost: at it the step does nothing.
bool Reduce(const GuillotineProblem &problem, long long costBound, SearchBudget *budget, GuillotineSolution *solution);

} // namespace SheetReduction
