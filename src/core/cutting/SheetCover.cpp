#include "SheetCover.h"

#include "BeamSearch.h"

#include <algorithm>
#include <limits>
#include <set>

namespace SheetCover {

namespace {

constexpr int kGuides[] = {4, 6};

bool AllAlike(const GuillotineProblem &problem)
{
    const GuillotineSheet &first = problem.sheets.front();
    return std::all_of(problem.sheets.cbegin(), problem.sheets.cend(), [&](const GuillotineSheet &s) {
        return s.length == first.length && s.width == first.width && s.cost == first.cost && s.turn == first.turn;
    });
}

// The area of the pieces of `items` (sorted) that `left` still asks for.
long long Covered(const GuillotineProblem &problem, const std::vector<int> &items, const std::vector<int> &left)
{
    long long area = 0;
    size_t i = 0;
    while (i < items.size()) {
        const int item = items[i];
        size_t run = i;
        while (run < items.size() && items[run] == item)
            ++run;
        area += std::min(static_cast<long long>(run - i), static_cast<long long>(left[static_cast<size_t>(item)]))
                * problem.ItemArea(item);
        i = run;
    }
    return area;
}

// Appends the sheet `sheet` to `to` with only the pieces `left` still asks
// for, each taken off it; stacks and strips left empty go, and the others
// shrink to what they still hold.
void AppendWanted(const GuillotineProblem &problem, const GuillotineSolution &sheet, std::vector<int> *left,
                  GuillotineSolution *to)
{
    const GuillotineSolution::Sheet &from = sheet.sheets.front();
    to->sheets.push_back(GuillotineSolution::Sheet{from.type, static_cast<int>(to->strips.size()), 0});
    for (int i = from.first; i < from.first + from.count; ++i) {
        const GuillotineSolution::Strip &strip = sheet.strips[static_cast<size_t>(i)];
        GuillotineSolution::Strip kept{0, static_cast<int>(to->stacks.size()), 0};
        for (int t = strip.first; t < strip.first + strip.count; ++t) {
            const GuillotineSolution::Stack &stack = sheet.stacks[static_cast<size_t>(t)];
            GuillotineSolution::Stack stackKept{0, static_cast<int>(to->pieces.size()), 0};
            int used = 0;
            for (int p = stack.first; p < stack.first + stack.count; ++p) {
                const GuillotineSolution::Piece &piece = sheet.pieces[static_cast<size_t>(p)];
                int &wanted = (*left)[static_cast<size_t>(piece.item)];
                if (wanted == 0)
                    continue;
                --wanted;
                to->pieces.push_back(piece);
                ++stackKept.count;
                stackKept.length = std::max(stackKept.length, problem.LengthOn(piece.item, piece.turned));
                used += problem.WidthOn(piece.item, piece.turned);
            }
            if (stackKept.count == 0)
                continue;
            to->stacks.push_back(stackKept);
            ++kept.count;
            kept.width = std::max(kept.width, used);
        }
        if (kept.count == 0)
            continue;
        to->strips.push_back(kept);
        ++to->sheets.back().count;
    }
}

void AppendAll(const GuillotineSolution &from, GuillotineSolution *to)
{
    const int strips = static_cast<int>(to->strips.size());
    const int stacks = static_cast<int>(to->stacks.size());
    const int pieces = static_cast<int>(to->pieces.size());
    for (GuillotineSolution::Sheet sheet : from.sheets) {
        sheet.first += strips;
        to->sheets.push_back(sheet);
    }
    for (GuillotineSolution::Strip strip : from.strips) {
        strip.first += stacks;
        to->strips.push_back(strip);
    }
    for (GuillotineSolution::Stack stack : from.stacks) {
        stack.first += pieces;
        to->stacks.push_back(stack);
    }
    to->pieces.insert(to->pieces.end(), from.pieces.begin(), from.pieces.end());
}

class Coverer
{
public:
    Coverer(const GuillotineProblem &problem, const SheetPool &pool, SearchBudget *budget)
        : m_problem(problem)
        , m_pool(pool)
        , m_budget(budget)
        , m_beam(problem)
    {
        for (const GuillotineItem &item : problem.items)
            m_demand.push_back(item.count);
    }

    // A layout of `sheets` sheets, or false. The greedy choice begins with
    // each sheet of the pool in turn, from the fullest, while the budget lasts.
    bool Find(int sheets, GuillotineSolution *result)
    {
        const std::vector<SheetPool::Pattern> &patterns = m_pool.Patterns();
        std::vector<int> fullest(patterns.size());
        for (size_t p = 0; p < patterns.size(); ++p)
            fullest[p] = static_cast<int>(p);
        std::stable_sort(fullest.begin(), fullest.end(), [&](int a, int b) {
            return patterns[static_cast<size_t>(a)].area > patterns[static_cast<size_t>(b)].area;
        });
        std::set<std::vector<int>> tried;
        for (int first : fullest) {
            const std::vector<int> chosen = Choose(first, sheets - 1);
            const int least = std::max(0, static_cast<int>(chosen.size()) - kGiveBack);
            for (int kept = static_cast<int>(chosen.size()); kept >= least; --kept) {
                // Other starts often lead to the same sheets: each set is tried once.
                std::vector<int> set(chosen.begin(), chosen.begin() + kept);
                std::sort(set.begin(), set.end());
                if (!tried.insert(std::move(set)).second)
                    continue;
                if (m_budget->IsStopped())
                    return false;
                if (Complete(chosen, kept, sheets, result))
                    return true;
            }
        }
        return false;
    }

private:
    // Up to `most` sheets of the pool: `first`, then each time the one that
    // carries the most of what the others leave.
    std::vector<int> Choose(int first, int most)
    {
        std::vector<int> left = m_demand;
        std::vector<int> chosen;
        const std::vector<SheetPool::Pattern> &patterns = m_pool.Patterns();
        while (static_cast<int>(chosen.size()) < most) {
            long long best = 0;
            int choice = chosen.empty() ? first : -1;
            for (int p = 0; p < static_cast<int>(patterns.size()) && !chosen.empty(); ++p) {
                const long long covered = Covered(m_problem, patterns[static_cast<size_t>(p)].items, left);
                if (covered > best) {
                    best = covered;
                    choice = p;
                }
            }
            if (!m_budget->Spend(static_cast<long long>(patterns.size()) * 4) || choice < 0)
                break;
            chosen.push_back(choice);
            for (int item : patterns[static_cast<size_t>(choice)].items) {
                int &wanted = left[static_cast<size_t>(item)];
                wanted = std::max(0, wanted - 1);
            }
        }
        return chosen;
    }

    // The first `kept` chosen sheets and the rest laid out on the sheets
    // left of `sheets`.
    bool Complete(const std::vector<int> &chosen, int kept, int sheets, GuillotineSolution *result)
    {
        GuillotineSolution layout;
        std::vector<int> left = m_demand;
        for (int c = 0; c < kept; ++c)
            AppendWanted(m_problem, m_pool.Patterns()[static_cast<size_t>(chosen[static_cast<size_t>(c)])].layout,
                         &left, &layout);
        const int room = sheets - kept;
        const GuillotineSheet &sheet = m_problem.sheets.front();
        long long area = 0;
        for (size_t i = 0; i < left.size(); ++i)
            area += left[i] * m_problem.ItemArea(static_cast<int>(i));
        if (area > room * static_cast<long long>(sheet.length) * sheet.width)
            return false;
        if (area == 0) {
            *result = std::move(layout);
            return true;
        }
        std::vector<int> stock(m_problem.sheets.size(), 0);
        stock.front() = room;
        for (int width = 1; width <= kWidest && !m_budget->IsStopped(); width *= 2) {
            for (int guide : kGuides) {
                BeamSearch::Bound bound{room * sheet.cost, std::numeric_limits<long long>::max()};
                GuillotineSolution rest;
                if (m_beam.Run(left, stock, width, guide, BeamSearch::Goal::LightLastSheet, &bound, m_budget, &rest)) {
                    AppendAll(rest, &layout);
                    *result = std::move(layout);
                    return true;
                }
                if (m_budget->IsStopped())
                    return false;
            }
        }
        return false;
    }

    const GuillotineProblem &m_problem;
    const SheetPool &m_pool;
    SearchBudget *m_budget;
    BeamSearch m_beam;
    std::vector<int> m_demand;
};

} // namespace

bool Cover(const GuillotineProblem &problem, const SheetPool &pool, long long costBound, SearchBudget *budget,
           GuillotineSolution *solution)
{
    if (solution->sheets.size() < 2 || problem.sheets.empty() || pool.Patterns().empty() || !AllAlike(problem))
        return false;
    Coverer coverer(problem, pool, budget);
    bool changed = false;
    while (solution->Cost(problem) > costBound && !budget->IsStopped()) {
        GuillotineSolution fewer;
        if (!coverer.Find(static_cast<int>(solution->sheets.size()) - 1, &fewer))
            break;
        *solution = std::move(fewer);
        changed = true;
    }
    return changed;
}

} // namespace SheetCover
