#include "SheetReduction.h"

#include "BeamSearch.h"

#include <algorithm>
#include <numeric>

namespace SheetReduction {

namespace {

// The guides of the main search's beams (GuillotineSolver): the fourth and
// sixth powers of the mean piece area.
constexpr int kGuides[] = {4, 6};
// Wider beams only spend the budget when no narrow one finds a better layout;
// a first version with beams up to 32 wide saved fewer sheets on the
// published instances.
constexpr int kWidest = 1024;

bool AllAlike(const GuillotineProblem &problem)
{
    const GuillotineSheet &first = problem.sheets.front();
    return std::all_of(problem.sheets.cbegin(), problem.sheets.cend(), [&](const GuillotineSheet &s) {
        return s.length == first.length && s.width == first.width && s.cost == first.cost && s.turn == first.turn;
    });
}

// The layout with the sheets `replaced` taken out and those of `found` added.
GuillotineSolution Replace(const GuillotineSolution &solution, const std::vector<int> &replaced,
                           const GuillotineSolution &found)
{
    GuillotineSolution result;
    for (int s = 0; s < static_cast<int>(solution.sheets.size()); ++s) {
        if (std::find(replaced.cbegin(), replaced.cend(), s) == replaced.cend())
            result.AppendSheet(solution, s);
    }
    for (int s = 0; s < static_cast<int>(found.sheets.size()); ++s)
        result.AppendSheet(found, s);
    return result;
}

class Reducer
{
public:
    Reducer(const GuillotineProblem &problem, SearchBudget *budget, GuillotineSolution *solution)
        : m_problem(problem)
        , m_budget(budget)
        , m_solution(solution)
        , m_beam(problem)
    {
    }

    // One try of the sheets `sheets` (their lightest last): true when that
    // got lighter (or went).
    bool Try(int width, const std::vector<int> &sheets)
    {
        std::vector<int> items(m_problem.items.size(), 0);
        long long lightest = -1;
        for (int s : sheets) {
            m_solution->AddPieces(s, &items);
            const long long load = m_load[static_cast<size_t>(s)];
            lightest = lightest < 0 ? load : std::min(lightest, load);
        }
        std::vector<int> stock(m_problem.sheets.size(), 0);
        const int type = m_solution->sheets[static_cast<size_t>(sheets.front())].type;
        stock[static_cast<size_t>(type)] = static_cast<int>(sheets.size());
        const long long cost = m_problem.sheets[static_cast<size_t>(type)].cost;
        for (int guide : kGuides) {
            BeamSearch::Bound bound{cost * static_cast<long long>(sheets.size()), lightest};
            GuillotineSolution found;
            if (m_beam.Run(items, stock, width, guide, BeamSearch::Goal::LightLastSheet, &bound, m_budget, &found)) {
                *m_solution = Replace(*m_solution, sheets, found);
                m_budget->Spend(m_solution->PieceCount());
                return true;
            }
            if (m_budget->IsStopped())
                return false;
        }
        return false;
    }

    // The sheets from the emptiest on.
    void Sort()
    {
        const int n = static_cast<int>(m_solution->sheets.size());
        m_load.resize(static_cast<size_t>(n));
        std::vector<long long> &load = m_load;
        for (int s = 0; s < n; ++s)
            load[static_cast<size_t>(s)] = m_solution->PieceArea(m_problem, s);
        m_order.resize(static_cast<size_t>(n));
        std::iota(m_order.begin(), m_order.end(), 0);
        std::stable_sort(m_order.begin(), m_order.end(),
                         [&](int a, int b) { return load[static_cast<size_t>(a)] < load[static_cast<size_t>(b)]; });
        m_budget->Spend(m_solution->PieceCount());
    }

    // One round at one width: the emptiest with each other sheet, then with
    // each pair and each three of the emptiest few. True when the emptiest
    // got lighter.
    bool Round(int width)
    {
        Sort();
        const int n = static_cast<int>(m_order.size());
        for (int a = 1; a < n && !m_budget->IsStopped(); ++a) {
            if (Try(width, {Nth(a), Nth(0)}))
                return true;
        }
        const int pairs = std::min(n, kPartners + 1);
        for (int a = 1; a < pairs && !m_budget->IsStopped(); ++a) {
            for (int b = a + 1; b < pairs && !m_budget->IsStopped(); ++b) {
                if (Try(width, {Nth(a), Nth(b), Nth(0)}))
                    return true;
            }
        }
        const int threes = std::min(n, kTriplePartners + 1);
        for (int a = 1; a < threes && !m_budget->IsStopped(); ++a) {
            for (int b = a + 1; b < threes && !m_budget->IsStopped(); ++b) {
                for (int c = b + 1; c < threes && !m_budget->IsStopped(); ++c) {
                    if (Try(width, {Nth(a), Nth(b), Nth(c), Nth(0)}))
                        return true;
                }
            }
        }
        return false;
    }

private:
    int Nth(int i) const { return m_order[static_cast<size_t>(i)]; }

    const GuillotineProblem &m_problem;
    SearchBudget *m_budget;
    GuillotineSolution *m_solution;
    BeamSearch m_beam;
    std::vector<int> m_order;
    std::vector<long long> m_load;
};

} // namespace

bool Reduce(const GuillotineProblem &problem, long long costBound, SearchBudget *budget, GuillotineSolution *solution)
{
    if (solution->sheets.size() < 2 || problem.sheets.empty() || !AllAlike(problem)
        || solution->Cost(problem) <= costBound)
        return false;
    Reducer reducer(problem, budget, solution);
    bool changed = false;
    for (int width = 1; width <= kWidest && !budget->IsStopped();) {
        if (reducer.Round(width)) {
            changed = true;
            if (solution->Cost(problem) <= costBound)
                break;
        } else {
            width *= 2;
        }
    }
    return changed;
}

} // namespace SheetReduction
