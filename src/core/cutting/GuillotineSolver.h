#pragma once

#include "GuillotineSolution.h"
#include "SearchBudget.h"

// Lays out one material's pieces: the quick first layout, then beam searches
// of doubling width with two guides in turn (the last as wide as the budget
// left allows), each looking only for a layout of fewer sheets than the best
// so far, until the budget is spent or a layout reaches the lower bound;
// last, the pieces of the last sheet are laid out again to leave it the
// largest offcut.
namespace GuillotineSolver {

struct Report
{
    long long lowerBound = 0; // Martello and Vigo's, when all sheets of the material are alike
    int widest = 0; // width of the widest beam that ran to its end
    bool timedOut = false;
};

// False when the sheets in stock cannot hold the pieces, or the flag stopped
// it before there was a layout.
bool Solve(const GuillotineProblem &problem, SearchBudget *budget, GuillotineSolution *solution,
           Report *report = nullptr);

} // namespace GuillotineSolver
