#include "GuillotineSolver.h"

#include "BeamSearch.h"
#include "LowerBounds.h"
#include "SheetCover.h"
#include "SheetPool.h"
#include "SheetReduction.h"
#include "SheetValues.h"
#include "StripGreedy.h"

#include <algorithm>
#include <limits>
#include <span>

namespace GuillotineSolver {

namespace {

// The beam's guides: the powers of the mean piece area in it. The fourth and
// sixth lay the large pieces first; they gave fewer sheets than the square and
// fourth on the published instances, and as many on workshop orders.
constexpr int kGuides[] = {4, 6};
// A job whose pieces may go on one sheet has to fill it tightly: the waste
// per area placed alone, without the mean piece's power, finds such layouts
// where the others do not; on jobs of more sheets it does no better.
constexpr int kOneSheetGuides[] = {4, 6, 0};
// Such a job's beams stop widening at this width: from there each run draws
// other noise on its guide (`BeamSearch::SetNoise`). Beams of 64 that keep
// other layouts each time laid Class_06 2bp_40_9 on its one sheet, which
// beams doubled on up to forty seconds' work did not.
constexpr int kOneSheetWidest = 64;
// The share of the budget kept back for the last sheet (one in ten): one
// sheet's pieces need narrow beams only, up to this wide.
constexpr long long kLastSheetShare = 10;
constexpr int kLastSheetWidest = 64;
// The widest beam of the main search, whatever the budget: at the default
// time limit only the smallest jobs reach it.
constexpr int kWidest = 1 << 16;
// The share of the budget kept back for aiming the layout at one sheet fewer
// (one in eight): a quarter or a half did no better on the published
// instances in all, and leave the main search less.
constexpr long long kReductionShare = 8;
// The work of the first beam per piece and item: every item both ways round,
// each way in the three places BeamSearch counts on the front.
constexpr long long kTriesPerItem = 6;
// The last beam is made this much of what the budget left allows at the work
// per width seen so far: a wider beam costs somewhat more than its width says,
// and one that cannot finish finds nothing.
constexpr double kAffordableShare = 0.9;
// Of what is left after the search, the share the free sheets may take: the
// rest lays out the last sheet for its offcut.
constexpr long long kFreeSheetsShare = 2;
// The new sheets the offcuts left over are filled from, the lightest first.
constexpr size_t kFreeSheetsTried = 32;
// The share of the budget kept back for choosing sheets of the pool
// (`SheetCover`, one in eight): a sixteenth, a sixth or a fifth saved fewer
// sheets on the published instances.
constexpr long long kCoverShare = 8;
// The share of the budget kept back for filling sheets by corrected values
// (`SheetValues`, one in eight), for a material of one sheet type: it laid
// five of the published instances on a sheet fewer, and its eighth, taken
// from the main search, cost one.
constexpr long long kValuesShare = 8;
// The least layouts that share has to pay for (each about as much work as a
// beam of the fills' width over all the pieces) for the step to run.
constexpr long long kValuesLayouts = 4;

bool AllAlike(const GuillotineProblem &problem)
{
    for (const GuillotineSheet &s : problem.sheets) {
        const GuillotineSheet &first = problem.sheets.front();
        if (s.length != first.length || s.width != first.width || s.cost != first.cost)
            return false;
    }
    return true;
}

std::vector<int> Stock(const GuillotineProblem &problem)
{
    std::vector<int> stock;
    for (const GuillotineSheet &s : problem.sheets)
        stock.push_back(s.count > 0 ? s.count : -1);
    return stock;
}

// The work of the first beam, one piece after another trying every item
// every way on the front: an upper bound.
long long FirstBeamWork(const GuillotineProblem &problem)
{
    long long pieces = 0;
    for (const GuillotineItem &item : problem.items)
        pieces += item.count;
    return pieces * static_cast<long long>(problem.items.size()) * kTriesPerItem + pieces;
}

void Widen(const GuillotineProblem &problem, long long costBound, SearchBudget *budget, GuillotineSolution *best,
           Report *report, SheetPool *pool)
{
    if (budget->Left() < FirstBeamWork(problem))
        return;
    BeamSearch beam(problem);
    beam.SetPool(pool);
    std::vector<int> items;
    for (const GuillotineItem &item : problem.items)
        items.push_back(item.count);
    const std::vector<int> stock = Stock(problem);
    // Only fewer sheets (a lower cost) count as better here; among layouts of
    // one cost, the one with the lightest last sheet.
    constexpr long long kAny = std::numeric_limits<long long>::max();
    BeamSearch::Bound bound{best->IsEmpty() ? kAny - 1 : best->Cost(problem) - 1, kAny};
    // The work of a beam grows with its width: one that cannot finish is
    // not begun, and the last one is as wide as the budget left allows.
    long long runWork = FirstBeamWork(problem) / 2;
    int runWidth = 1;
    // However long the search may run, its memory stays within the beam's bound.
    const int widest = std::min(kWidest, BeamSearch::WidestWithin(problem));
    const bool oneSheet = report->lowerBound == 1;
    const std::span<const int> guides =
        oneSheet ? std::span<const int>(kOneSheetGuides) : std::span<const int>(kGuides);
    std::uint64_t seed = 0;
    for (int width = 1; bound.cost >= costBound; width *= 2) {
        if (oneSheet && width > kOneSheetWidest) {
            width = kOneSheetWidest;
            beam.SetNoise(++seed);
        }
        for (int guide : guides) {
            if (bound.cost < costBound)
                return;
            const double left = static_cast<double>(budget->Left());
            if (static_cast<double>(runWork) * width / runWidth > left) {
                const int affordable =
                    static_cast<int>(kAffordableShare * runWidth * left / static_cast<double>(runWork));
                if (affordable <= runWidth)
                    return;
                width = affordable;
            }
            width = std::min(width, widest);
            const long long before = budget->Used();
            GuillotineSolution found;
            if (beam.Run(items, stock, width, guide, BeamSearch::Goal::LightLastSheet, &bound, budget, &found)) {
                if (pool)
                    pool->AddLayout(problem, found);
                *best = std::move(found);
                bound = BeamSearch::Bound{bound.cost - 1, kAny};
            }
            if (budget->IsStopped())
                return;
            runWork = std::max(1LL, budget->Used() - before);
            runWidth = width;
            report->widest = width;
            if (beam.WasComplete() || beam.RanOutOfRoom() || width >= widest)
                return;
        }
    }
}

// The budget of the corrected values: none when it does not pay for a few
// layouts, where the main search makes better use of it (a workshop order of
// a thousand materials lost sheets to the step).
long long ValuesShare(const GuillotineProblem &problem, long long left)
{
    const long long share = left / kValuesShare;
    return share >= kValuesLayouts * SheetValues::kWidth * FirstBeamWork(problem) / 2 ? share : 0;
}

// Lays out the last sheet's pieces again on the same sheet with its strips
// as narrow as they go, and keeps that when it leaves a larger offcut (or
// as large a one with fewer cuts).
void EnlargeOffcut(const GuillotineProblem &problem, SearchBudget *budget, GuillotineSolution *best)
{
    if (best->sheets.empty() || budget->IsStopped())
        return;
    best->PutLeftoverLast(problem);
    const int last = static_cast<int>(best->sheets.size()) - 1;
    const GuillotineSolution::Sheet &sheet = best->sheets.back();
    std::vector<int> items(problem.items.size(), 0);
    best->AddPieces(last, &items);
    long long used = 0;
    for (int s = sheet.first; s < sheet.first + sheet.count; ++s)
        used += best->strips[static_cast<size_t>(s)].width;
    std::vector<int> stock(problem.sheets.size(), 0);
    stock[static_cast<size_t>(sheet.type)] = 1;
    BeamSearch::Bound bound{problem.sheets[static_cast<size_t>(sheet.type)].cost, used};
    BeamSearch beam(problem);
    GuillotineSolution narrowest;
    for (int width = 1; width <= kLastSheetWidest && !budget->IsStopped(); width *= 2) {
        for (int guide : kGuides) {
            GuillotineSolution found;
            if (beam.Run(items, stock, width, guide, BeamSearch::Goal::NarrowLastSheet, &bound, budget, &found))
                narrowest = std::move(found);
        }
    }
    if (narrowest.IsEmpty())
        return;
    const SheetCutting now = SheetCutting::Of(problem, *best, last);
    const SheetCutting then = SheetCutting::Of(problem, narrowest, 0);
    if (then.offcut > now.offcut || (then.offcut == now.offcut && then.cuts < now.cuts))
        best->ReplaceSheet(last, narrowest);
}

// The pieces of one sheet of a layout, counted by item.
std::vector<int> ItemsOn(const GuillotineProblem &problem, const GuillotineSolution &solution, int sheet)
{
    std::vector<int> items(problem.items.size(), 0);
    solution.AddPieces(sheet, &items);
    return items;
}

long long PaidLoad(const GuillotineProblem &problem, const GuillotineSolution &solution)
{
    long long load = 0;
    for (int s = 0; s < static_cast<int>(solution.sheets.size()); ++s) {
        if (problem.sheets[static_cast<size_t>(solution.sheets[static_cast<size_t>(s)].type)].cost > 0)
            load += solution.PieceArea(problem, s);
    }
    return load;
}

// The offcuts in stock the layout leaves over (sheets that cost nothing);
// false when there are none.
bool FreeStock(const GuillotineProblem &problem, const GuillotineSolution &best, std::vector<int> *stock)
{
    const std::vector<int> used = best.SheetsUsed(problem);
    stock->assign(problem.sheets.size(), 0);
    bool free = false;
    for (size_t t = 0; t < problem.sheets.size(); ++t) {
        if (problem.sheets[t].cost == 0 && problem.sheets[t].count > used[t]) {
            (*stock)[t] = problem.sheets[t].count - used[t];
            free = true;
        }
    }
    return free;
}

// The sheets that cost something, the lightest first.
std::vector<int> PaidSheets(const GuillotineProblem &problem, const GuillotineSolution &best)
{
    std::vector<std::pair<long long, int>> loads;
    for (int s = 0; s < static_cast<int>(best.sheets.size()); ++s) {
        if (problem.sheets[static_cast<size_t>(best.sheets[static_cast<size_t>(s)].type)].cost > 0)
            loads.emplace_back(best.PieceArea(problem, s), s);
    }
    std::stable_sort(loads.begin(), loads.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<int> sheets;
    for (const auto &load : loads)
        sheets.push_back(load.second);
    return sheets;
}

// The offcuts left over take what they can of sheet `paid`: the layout's cost
// stays, and more of the stock is used up. False when nothing moved.
bool FillFromSheet(const GuillotineProblem &problem, int paid, std::vector<int> stock, SearchBudget *budget,
                   GuillotineSolution *best)
{
    const int type = best->sheets[static_cast<size_t>(paid)].type;
    long long load = best->PieceArea(problem, paid);
    stock[static_cast<size_t>(type)] = 1;
    BeamSearch beam(problem);
    const std::vector<int> items = ItemsOn(problem, *best, paid);
    GuillotineSolution lighter;
    for (int width = 1; width <= kLastSheetWidest && !budget->IsStopped(); width *= 2) {
        for (int guide : kGuides) {
            // The beam's last sheet may be a free one: what counts is what
            // is left on the sheet that costs.
            BeamSearch::Bound bound{problem.sheets[static_cast<size_t>(type)].cost, load};
            GuillotineSolution found;
            if (!beam.Run(items, stock, width, guide, BeamSearch::Goal::LightLastSheet, &bound, budget, &found))
                continue;
            const long long paidLoad = PaidLoad(problem, found);
            if (paidLoad < load) {
                load = paidLoad;
                lighter = std::move(found);
            }
        }
    }
    if (lighter.IsEmpty())
        return false;
    best->ReplaceSheet(paid, lighter);
    return true;
}

// Offcuts in stock the layout leaves over take what they can of the sheets
// that cost something, the lightest sheet first and then the next lightest
// while offcuts are left: a piece of a full sheet that fits an offcut goes
// there too. The lightest few only: a layout of thousands of sheets would
// spend its time sorting them again and again.
void FillFreeSheets(const GuillotineProblem &problem, SearchBudget *budget, GuillotineSolution *best)
{
    std::vector<int> stock;
    const size_t tries = std::min(PaidSheets(problem, *best).size(), kFreeSheetsTried);
    // Per sheet of the layout: filled from already, or the rest of one that was.
    std::vector<bool> done(best->sheets.size(), false);
    for (size_t k = 0; k < tries && FreeStock(problem, *best, &stock) && !budget->IsStopped(); ++k) {
        int next = -1;
        for (int s : PaidSheets(problem, *best)) {
            if (!done[static_cast<size_t>(s)]) {
                next = s;
                break;
            }
        }
        if (next < 0)
            break;
        const size_t before = best->sheets.size();
        SearchBudget share = budget->Part(budget->Left() / static_cast<long long>(tries - k));
        FillFromSheet(problem, next, stock, &share, best);
        budget->Absorb(share);
        // The sheet's place now holds the sheets that took its pieces.
        const size_t added = best->sheets.size() + 1 - before;
        done.erase(done.begin() + next);
        done.insert(done.begin() + next, added, true);
    }
}

} // namespace

bool Solve(const GuillotineProblem &problem, SearchBudget *budget, GuillotineSolution *solution, Report *report)
{
    Report own;
    Report *r = report ? report : &own;
    // The first layout fails only when the sheets in stock run out; the
    // search may still find one that fits them.
    if (!StripGreedy::Solve(problem, budget->CancelFlag(), solution)) {
        solution->Clear();
        if (budget->IsCancelled())
            return false;
    }
    // The bounds only matter to a search that runs.
    long long costBound = 0;
    if (AllAlike(problem) && budget->Left() >= FirstBeamWork(problem)) {
        r->lowerBound = LowerBounds::MartelloVigo(problem);
        costBound = r->lowerBound * problem.sheets.front().cost;
    }
    const long long values = costBound > 0 && problem.sheets.size() == 1 ? ValuesShare(problem, budget->Left()) : 0;
    const long long reduction = costBound > 0 ? budget->Left() / kReductionShare : 0;
    const long long cover = costBound > 0 ? budget->Left() / kCoverShare : 0;
    SearchBudget main = budget->Part(budget->Left() - budget->Left() / kLastSheetShare - reduction - cover - values);
    // Sheets emptier than those of the first layout on average are no help
    // in laying out fewer.
    SheetPool pool(
        solution->IsEmpty() ? 0 : PaidLoad(problem, *solution) / static_cast<long long>(solution->sheets.size()));
    Widen(problem, costBound, &main, solution, r, costBound > 0 ? &pool : nullptr);
    budget->Absorb(main);
    GuillotineSolution lighter;
    if (values > 0 && !solution->IsEmpty() && !budget->IsCancelled()) {
        SearchBudget correct = budget->Part(values);
        SheetValues::Improve(problem, costBound, &correct, solution, &lighter);
        budget->Absorb(correct);
    }
    if (costBound > 0 && !solution->IsEmpty() && !budget->IsCancelled()) {
        pool.AddLayout(problem, *solution);
        SearchBudget choose = budget->Part(cover);
        SheetCover::Cover(problem, pool, costBound, &choose, solution);
        budget->Absorb(choose);
    }
    if (costBound > 0 && !solution->IsEmpty() && !budget->IsCancelled()) {
        // A layout of as many sheets with a lighter emptiest sheet gets half
        // of the reduction's share when the best does not come out shorter.
        const long long share = budget->Left() - budget->Left() / kLastSheetShare;
        const bool alternative = !lighter.IsEmpty() && lighter.sheets.size() == solution->sheets.size();
        const size_t before = solution->sheets.size();
        SearchBudget reduce = budget->Part(alternative ? share / 2 : share);
        SheetReduction::Reduce(problem, costBound, &reduce, solution);
        budget->Absorb(reduce);
        if (alternative && solution->sheets.size() == before && !budget->IsCancelled()) {
            SearchBudget again = budget->Part(budget->Left() - budget->Left() / kLastSheetShare);
            SheetReduction::Reduce(problem, costBound, &again, &lighter);
            budget->Absorb(again);
            if (lighter.sheets.size() < solution->sheets.size())
                *solution = std::move(lighter);
        }
    }
    const bool freeSheets = std::any_of(problem.sheets.cbegin(), problem.sheets.cend(),
                                        [](const GuillotineSheet &s) { return s.cost == 0; });
    if (freeSheets && !solution->IsEmpty() && !budget->IsCancelled()) {
        SearchBudget fill = budget->Part(budget->Left() / kFreeSheetsShare);
        FillFreeSheets(problem, &fill, solution);
        budget->Absorb(fill);
    }
    if (!budget->IsCancelled()) {
        SearchBudget last = budget->Part(budget->Left());
        EnlargeOffcut(problem, &last, solution);
        budget->Absorb(last);
    }
    r->timedOut = budget->IsTimedOut();
    if (solution->IsEmpty() || budget->IsCancelled())
        return false;
    if (solution->sheets.size() > 1)
        solution->PutLeftoverLast(problem);
    return true;
}

} // namespace GuillotineSolver
