#include "SheetValues.h"

#include "BeamSearch.h"

#include <algorithm>

namespace SheetValues {

namespace {

// The guides of the fills, in turn from one layout to the next: as the
// main search's, the large pieces first.
constexpr int kGuides[] = {4, 6};
// A sheet's load below this counts as this: a nearly empty last sheet
// would make its pieces worth more than every other.
constexpr double kLeastLoad = 0.05;

// What Fill weighs each piece by: its value, scaled so that the piece of
// the most value per area is worth its area and none more.
std::vector<long long> Weights(const GuillotineProblem &problem, const std::vector<double> &values)
{
    double dearest = 0.0;
    for (size_t i = 0; i < values.size(); ++i)
        dearest = std::max(dearest, values[i] / static_cast<double>(problem.ItemArea(static_cast<int>(i))));
    std::vector<long long> weights;
    for (const double value : values)
        weights.push_back(std::max(1LL, static_cast<long long>(value / dearest)));
    return weights;
}

// Sheets filled one after another until every piece is on one: false when
// the budget ran out first.
bool Sequence(const GuillotineProblem &problem, BeamSearch *beam, int guide, SearchBudget *budget,
              GuillotineSolution *layout)
{
    std::vector<int> left;
    int pieces = 0;
    for (const GuillotineItem &item : problem.items) {
        left.push_back(item.count);
        pieces += item.count;
    }
    layout->Clear();
    while (pieces > 0) {
        GuillotineSolution one;
        if (!beam->Fill(left, 0, kWidth, guide, budget, &one) || budget->IsStopped())
            return false;
        for (const GuillotineSolution::Piece &piece : one.pieces) {
            --left[static_cast<size_t>(piece.item)];
            --pieces;
        }
        layout->AppendSheet(one, 0);
    }
    return true;
}

// Each piece's value moves towards its area over the load of the sheet it
// went on.
void Correct(const GuillotineProblem &problem, const GuillotineSolution &layout, std::vector<double> *values)
{
    const GuillotineSheet &sheet = problem.sheets.front();
    const double capacity = static_cast<double>(sheet.length) * sheet.width;
    for (int s = 0; s < static_cast<int>(layout.sheets.size()); ++s) {
        const double load = std::max(kLeastLoad, static_cast<double>(layout.PieceArea(problem, s)) / capacity);
        std::vector<int> on(problem.items.size(), 0);
        layout.AddPieces(s, &on);
        for (size_t item = 0; item < on.size(); ++item) {
            const double target = static_cast<double>(problem.ItemArea(static_cast<int>(item))) / load;
            for (int piece = 0; piece < on[item]; ++piece)
                (*values)[item] = (1.0 - kLearning) * (*values)[item] + kLearning * target;
        }
    }
}

// The pieces' area on the emptiest sheet of a layout.
long long Lightest(const GuillotineProblem &problem, const GuillotineSolution &layout)
{
    long long least = -1;
    for (int s = 0; s < static_cast<int>(layout.sheets.size()); ++s) {
        const long long area = layout.PieceArea(problem, s);
        least = least < 0 ? area : std::min(least, area);
    }
    return least;
}

} // namespace

bool Improve(const GuillotineProblem &problem, long long costBound, SearchBudget *budget, GuillotineSolution *solution,
             GuillotineSolution *lighter)
{
    lighter->Clear();
    if (problem.sheets.size() != 1 || solution->IsEmpty())
        return false;
    const long long cost = problem.sheets.front().cost;
    std::vector<double> values;
    for (int i = 0; i < static_cast<int>(problem.items.size()); ++i)
        values.push_back(static_cast<double>(problem.ItemArea(i)));
    BeamSearch beam(problem);
    bool found = false;
    for (int round = 0; static_cast<long long>(solution->sheets.size()) * cost > costBound; ++round) {
        beam.SetWeights(Weights(problem, values));
        GuillotineSolution layout;
        const int guide = kGuides[static_cast<size_t>(round) % std::size(kGuides)];
        if (!Sequence(problem, &beam, guide, budget, &layout))
            break;
        // A layout no shorter than the best is still worth its lesson.
        if (layout.sheets.size() < solution->sheets.size()) {
            *solution = layout;
            found = true;
            lighter->Clear();
        } else if (layout.sheets.size() == solution->sheets.size()
                   && Lightest(problem, layout) < Lightest(problem, lighter->IsEmpty() ? *solution : *lighter)) {
            *lighter = layout;
        }
        Correct(problem, layout, &values);
    }
    return found;
}

} // namespace SheetValues
