#include "GuillotineSolution.h"

#include "SheetWalk.h"

#include <algorithm>
#include <numeric>

void GuillotineSolution::Clear()
{
    sheets.clear();
    strips.clear();
    stacks.clear();
    pieces.clear();
}

long long GuillotineSolution::Cost(const GuillotineProblem &problem) const
{
    long long cost = 0;
    for (const Sheet &sheet : sheets)
        cost += problem.sheets[static_cast<size_t>(sheet.type)].cost;
    return cost;
}

long long GuillotineSolution::PieceArea(const GuillotineProblem &problem, int sheet) const
{
    long long area = 0;
    ForEachPiece(sheet, [&](const Piece &piece) { area += problem.ItemArea(piece.item); });
    return area;
}

void GuillotineSolution::AddPieces(int sheet, std::vector<int> *items) const
{
    ForEachPiece(sheet, [&](const Piece &piece) { ++(*items)[static_cast<size_t>(piece.item)]; });
}

std::vector<int> GuillotineSolution::SheetsUsed(const GuillotineProblem &problem) const
{
    std::vector<int> used(problem.sheets.size(), 0);
    for (const Sheet &sheet : sheets)
        ++used[static_cast<size_t>(sheet.type)];
    return used;
}

void GuillotineSolution::PutLeftoverLast(const GuillotineProblem &problem)
{
    const size_t n = sheets.size();
    std::vector<long long> spare(n);
    for (size_t i = 0; i < n; ++i) {
        const GuillotineSheet &type = problem.sheets[static_cast<size_t>(sheets[i].type)];
        spare[i] = static_cast<long long>(type.length) * type.width - PieceArea(problem, static_cast<int>(i));
    }
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return spare[size_t(a)] < spare[size_t(b)]; });
    // Of the emptiest few, the sheet with the largest offcut goes last (the
    // emptiest of those if several).
    constexpr size_t kCandidates = 8;
    size_t last = n - 1;
    long long largest = -1;
    for (size_t i = n; i-- > (n > kCandidates ? n - kCandidates : 0);) {
        const long long offcut = SheetCutting::Of(problem, *this, order[i]).offcut;
        if (offcut > largest) {
            largest = offcut;
            last = i;
        }
    }
    std::rotate(order.begin() + static_cast<long>(last), order.begin() + static_cast<long>(last) + 1, order.end());
    std::vector<Sheet> sorted;
    sorted.reserve(n);
    for (int i : order)
        sorted.push_back(sheets[static_cast<size_t>(i)]);
    sheets.swap(sorted);
}

void GuillotineSolution::ReplaceSheet(int at, const GuillotineSolution &other)
{
    // Built afresh: the replaced sheet's parts left in the arrays would
    // still count for whoever reads them without going through the sheets.
    GuillotineSolution replaced;
    for (int s = 0; s < static_cast<int>(sheets.size()); ++s) {
        if (s != at) {
            replaced.AppendSheet(*this, s);
            continue;
        }
        for (int o = 0; o < static_cast<int>(other.sheets.size()); ++o)
            replaced.AppendSheet(other, o);
    }
    *this = std::move(replaced);
}

void GuillotineSolution::AppendSheet(const GuillotineSolution &from, int sheet)
{
    Sheet s = from.sheets[static_cast<size_t>(sheet)];
    const int firstStrip = s.first;
    s.first = static_cast<int>(strips.size());
    sheets.push_back(s);
    for (int i = firstStrip; i < firstStrip + s.count; ++i) {
        Strip strip = from.strips[static_cast<size_t>(i)];
        const int firstStack = strip.first;
        strip.first = static_cast<int>(stacks.size());
        strips.push_back(strip);
        for (int t = firstStack; t < firstStack + strip.count; ++t) {
            Stack stack = from.stacks[static_cast<size_t>(t)];
            const int firstPiece = stack.first;
            stack.first = static_cast<int>(pieces.size());
            stacks.push_back(stack);
            for (int p = firstPiece; p < firstPiece + stack.count; ++p)
                pieces.push_back(from.pieces[static_cast<size_t>(p)]);
        }
    }
}

SheetCutting SheetCutting::Of(const GuillotineProblem &problem, const GuillotineSolution &solution, int sheet)
{
    SheetCutting result;
    WalkSheet(
        problem, solution, sheet, [](int, int, int, int, int) {},
        [&](const WalkCut &cut) {
            ++result.cuts;
            result.cutLength += cut.length;
        },
        [&](const WalkRect &rect) {
            if (problem.UsableOffcut(rect.length, rect.width))
                result.offcut = std::max(result.offcut, static_cast<long long>(rect.length) * rect.width);
        });
    return result;
}

GuillotineScore GuillotineScore::Of(const GuillotineProblem &problem, const GuillotineSolution &solution)
{
    GuillotineScore score;
    score.cost = solution.Cost(problem);
    score.sheets = static_cast<int>(solution.sheets.size());
    for (int i = 0; i < score.sheets; ++i) {
        const SheetCutting cutting = SheetCutting::Of(problem, solution, i);
        score.cuts += cutting.cuts;
        if (i + 1 == score.sheets)
            score.offcut = cutting.offcut;
    }
    return score;
}

bool GuillotineScore::BetterThan(const GuillotineScore &other) const
{
    if (cost != other.cost)
        return cost < other.cost;
    if (sheets != other.sheets)
        return sheets < other.sheets;
    if (offcut != other.offcut)
        return offcut > other.offcut;
    return cuts < other.cuts;
}
