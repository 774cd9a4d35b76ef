#include "BeamSearch.h"

#include "SheetPool.h"

#include <algorithm>
#include <limits>
#include <random>

namespace {

// Sheet costs times areas overflow 64 bits on the largest sheets.
__extension__ using Wide = __int128;

// A level keeps its best children, this many times the width (plus a few,
// for the narrowest beams): room for the `width` kept after equal layouts are
// dropped, yet small beside all the children of a wide level.
constexpr size_t kKeepPerWidth = 4;
constexpr size_t kKeepExtra = 16;
// The buffer is cut back to the best once it holds this many times those:
// one cut (a selection, linear) per so many children keeps the cost per child low.
constexpr size_t kBufferPerKeep = 4;
// Select ranks this many times the width (plus a few) of the best children to
// find `width` distinct layouts: room for two equal layouts beside each one
// kept before a level comes out narrower than its width.
constexpr size_t kRankedPerWidth = 3;
constexpr size_t kRankedExtra = 8;
// The least slots of Select's set, which is kept at most half full so that a
// probe ends within a few slots; with twice the ranked children rounded up to
// a power of two, it has at most about this many slots per width.
constexpr size_t kLeastSlots = 16;
constexpr size_t kSlotsPerWidth = 16;
// A key's slot is taken from its bits above the lowest seven: the lowest is
// always set (0 marks an empty slot); the shift is kept for the same probes.
constexpr int kSlotShift = 7;
// A beam is at most a quarter of the room for steps wide: a run holds several
// levels' steps before it has to make room.
constexpr size_t kLevelsInRoom = 4;
// The work a piece tried on the front counts: on the stack, as a new stack
// and as a new strip; tried on a new sheet, one.
constexpr long long kFrontWork = 3;
constexpr long long kNewSheetWork = 1;
// The hashes of the items and sheets are drawn from a fixed seed: the same
// hashes, hence the same layouts, on every machine (any seed would do, but a
// new one may change a layout where two keys meet).
constexpr std::uint64_t kSeed = 20230923;
// 2^64 over the golden ratio: spreads values that differ in a few bits over all 64.
constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ULL;

size_t KeepFor(int width)
{
    return static_cast<size_t>(width) * kKeepPerWidth + kKeepExtra;
}

std::uint64_t Mix(std::uint64_t h, long long value)
{
    h ^= static_cast<std::uint64_t>(value) + kGolden + (h << 6) + (h >> 2);
    return h;
}

} // namespace

BeamSearch::BeamSearch(const GuillotineProblem &problem)
    : m_problem(problem)
    , m_items(static_cast<int>(problem.items.size()))
    , m_sheetTypes(static_cast<int>(problem.sheets.size()))
{
    std::mt19937_64 random(kSeed);
    for (int i = 0; i < m_items; ++i) {
        m_itemArea.push_back(problem.ItemArea(i));
        m_itemHash.push_back(random());
    }
    m_order.resize(static_cast<size_t>(m_items));
    for (int i = 0; i < m_items; ++i)
        m_order[static_cast<size_t>(i)] = i;
    std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
        if (m_itemArea[size_t(a)] != m_itemArea[size_t(b)])
            return m_itemArea[size_t(a)] > m_itemArea[size_t(b)];
        return problem.items[size_t(a)].length > problem.items[size_t(b)].length;
    });
    for (const GuillotineSheet &sheet : problem.sheets) {
        m_capacity.push_back(static_cast<long long>(sheet.length) * sheet.width);
        m_sheetHash.push_back(random());
        m_sameSheets =
            m_sameSheets && m_capacity.back() == m_capacity.front() && sheet.cost == problem.sheets.front().cost;
    }
}

int BeamSearch::WidestWithin(const GuillotineProblem &problem)
{
    const size_t stride = problem.items.size() + problem.sheets.size();
    // The children's buffer and their ranks, the nodes and their counts of
    // this level and the next, and the set of layouts Select keeps.
    const size_t perWidth = kKeepPerWidth * kBufferPerKeep * (sizeof(Child) + sizeof(Rank))
                            + 2 * (sizeof(Node) + stride * sizeof(int)) + kSlotsPerWidth * sizeof(std::uint64_t);
    const size_t widest = std::min(kLevelMemory / perWidth, kMaxTrails / kLevelsInRoom);
    return static_cast<int>(std::min<size_t>(widest, std::numeric_limits<int>::max()));
}

bool BeamSearch::Run(const std::vector<int> &items, const std::vector<int> &sheetsLeft, int width, int guide, Goal goal,
                     Bound *bound, SearchBudget *budget, GuillotineSolution *solution)
{
    m_total = 0;
    m_pieces = 0;
    for (int i = 0; i < m_items; ++i) {
        m_total += m_itemArea[static_cast<size_t>(i)] * items[static_cast<size_t>(i)];
        m_pieces += items[static_cast<size_t>(i)];
    }
    m_trails.clear();
    m_nodes.assign(1, Node{});
    m_nodes[0].left = m_pieces;
    m_pool.assign(items.begin(), items.end());
    m_pool.insert(m_pool.end(), sheetsLeft.begin(), sheetsLeft.end());
    int bestTrail = -1;
    m_width = width;
    m_complete = true;
    m_outOfRoom = false;
    m_mostTrails = 0;
    m_children.reserve(KeepFor(width) * kBufferPerKeep);
    m_ranking.reserve(KeepFor(width) * kBufferPerKeep);
    while (!m_nodes.empty()) {
        if (m_trails.size() + static_cast<size_t>(width) > m_trailRoom && !MakeRoom()) {
            m_outOfRoom = true;
            m_complete = false;
            return false;
        }
        m_children.clear();
        m_ranking.clear();
        m_full = false;
        m_offered = 0;
        Limits(*bound);
        for (int i = 0; i < static_cast<int>(m_nodes.size()); ++i) {
            m_work = 0;
            const int offered = m_offered;
            Expand(i, m_nodes[static_cast<size_t>(i)], guide, goal, *bound);
            if (m_filling && m_offered == offered)
                Filled(m_nodes[static_cast<size_t>(i)]);
            if (!budget->Spend(m_work + 1))
                return false;
        }
        Select(width);
        m_next.clear();
        m_nextPool.clear();
        const size_t stride = static_cast<size_t>(m_items + m_sheetTypes);
        for (const Rank &rank : m_ranking) {
            const Child &c = m_children[static_cast<size_t>(rank.child)];
            const Node &parent = m_nodes[static_cast<size_t>(c.parent)];
            m_trails.push_back(Trail{parent.trail, c.step});
            if (parent.left == 1 && m_filling) {
                Node whole;
                whole.trail = static_cast<int>(m_trails.size()) - 1;
                whole.area = c.area;
                Filled(whole);
                continue;
            }
            if (parent.left == 1) {
                const long long last =
                    goal == Goal::LightLastSheet ? c.area - c.areaBefore : c.front.stripY + c.front.stripWidth;
                const long long cost = c.closedCost + m_problem.sheets[static_cast<size_t>(c.front.sheet)].cost;
                if (cost < bound->cost || (cost == bound->cost && last < bound->last)) {
                    *bound = Bound{cost, last};
                    bestTrail = static_cast<int>(m_trails.size()) - 1;
                }
                continue;
            }
            Node node;
            node.front = c.front;
            node.trail = static_cast<int>(m_trails.size()) - 1;
            node.left = parent.left - 1;
            node.area = c.area;
            node.areaBefore = c.areaBefore;
            node.closedCapacity = c.closedCapacity;
            node.closedCost = c.closedCost;
            node.hash = c.hash;
            node.sheets = c.sheets;
            node.counts = static_cast<int>(m_nextPool.size());
            const size_t from = static_cast<size_t>(parent.counts);
            m_nextPool.insert(m_nextPool.end(), m_pool.begin() + static_cast<long>(from),
                              m_pool.begin() + static_cast<long>(from + stride));
            --m_nextPool[static_cast<size_t>(node.counts + c.step.item)];
            if (c.step.OpensSheet() && m_nextPool[static_cast<size_t>(node.counts + m_items + c.step.sheet)] > 0)
                --m_nextPool[static_cast<size_t>(node.counts + m_items + c.step.sheet)];
            m_next.push_back(node);
        }
        m_mostTrails = std::max(m_mostTrails, m_trails.size());
        m_nodes.swap(m_next);
        m_pool.swap(m_nextPool);
    }
    if (bestTrail < 0)
        return false;
    Build(bestTrail, solution);
    return true;
}

bool BeamSearch::Fill(const std::vector<int> &items, int sheetType, int width, int guide, SearchBudget *budget,
                      GuillotineSolution *solution)
{
    std::vector<int> stock(static_cast<size_t>(m_sheetTypes), 0);
    stock[static_cast<size_t>(sheetType)] = 1;
    constexpr long long kAny = std::numeric_limits<long long>::max();
    Bound bound{kAny - 1, kAny};
    GuillotineSolution unused;
    m_filling = true;
    m_heaviest = 0;
    m_filled = solution;
    solution->Clear();
    Run(items, stock, width, guide, Goal::LightLastSheet, &bound, budget, &unused);
    m_filling = false;
    m_filled = nullptr;
    return m_heaviest > 0;
}

// A layout of Fill's run that nothing more goes on.
void BeamSearch::Filled(const Node &node)
{
    if (node.area <= m_heaviest)
        return;
    m_heaviest = node.area;
    Build(node.trail, m_filled);
}

void BeamSearch::Expand(int parent, const Node &node, int guide, Goal goal, const Bound &bound)
{
    const int *counts = &m_pool[static_cast<size_t>(node.counts)];
    m_fitted = false;
    const Front &f = node.front;
    if (f.sheet >= 0) {
        const GuillotineSheet &sheet = m_problem.sheets[static_cast<size_t>(f.sheet)];
        const bool threeStages = m_problem.stages >= 3;
        for (const int item : m_order) {
            if (counts[item] == 0)
                continue;
            const GuillotineItem &it = m_problem.items[static_cast<size_t>(item)];
            const int turns = sheet.turn && it.length != it.width ? 2 : 1;
            for (int turned = 0; turned < turns; ++turned) {
                const int a = turned ? it.width : it.length;
                const int b = turned ? it.length : it.width;
                m_work += kFrontWork;
                // Its kind is that of each place below.
                const Step step{item, static_cast<std::int16_t>(f.sheet), static_cast<std::uint8_t>(turned),
                                Kind::OnStack};
                if (threeStages) {
                    const int stackLength = std::max(f.stackLength, a);
                    const int stackUsed = f.stackUsed + b;
                    const int stripWidth = std::max(f.stripWidth, stackUsed);
                    if (f.stackX + stackLength <= sheet.length && f.stripY + stripWidth <= sheet.width) {
                        Step s = step;
                        s.kind = Kind::OnStack;
                        Offer(node, parent, s, Front{f.sheet, f.stripY, stripWidth, f.stackX, stackLength, stackUsed},
                              guide, goal, bound);
                    }
                }
                const int stackX = f.stackX + f.stackLength;
                const int stripWidth = std::max(f.stripWidth, b);
                if (stackX + a <= sheet.length && f.stripY + stripWidth <= sheet.width) {
                    Step s = step;
                    s.kind = Kind::NewStack;
                    Offer(node, parent, s, Front{f.sheet, f.stripY, stripWidth, stackX, a, b}, guide, goal, bound);
                }
                const int stripY = f.stripY + f.stripWidth;
                if (stripY + b <= sheet.width && a <= sheet.length) {
                    Step s = step;
                    s.kind = Kind::NewStrip;
                    Offer(node, parent, s, Front{f.sheet, stripY, b, 0, a, b}, guide, goal, bound);
                }
            }
        }
    }
    if (m_fitted)
        return;
    if (m_sheetPool && f.sheet >= 0)
        Collect(node);
    // Nothing fits on this sheet any more: a new sheet of any type in stock.
    for (int type = 0; type < m_sheetTypes; ++type) {
        if (counts[m_items + type] == 0)
            continue;
        const GuillotineSheet &sheet = m_problem.sheets[static_cast<size_t>(type)];
        for (const int item : m_order) {
            if (counts[item] == 0)
                continue;
            const GuillotineItem &it = m_problem.items[static_cast<size_t>(item)];
            const int turns = sheet.turn && it.length != it.width ? 2 : 1;
            for (int turned = 0; turned < turns; ++turned) {
                m_work += kNewSheetWork;
                if (!m_problem.FitsOn(item, turned != 0, type))
                    continue;
                const int a = m_problem.LengthOn(item, turned != 0);
                const int b = m_problem.WidthOn(item, turned != 0);
                const Step step{item, static_cast<std::int16_t>(type), static_cast<std::uint8_t>(turned),
                                Kind::NewSheet};
                Offer(node, parent, step, Front{type, 0, b, 0, a, b}, guide, goal, bound);
            }
        }
    }
}

void BeamSearch::Offer(const Node &node, int parent, const Step &step, const Front &front, int guide, Goal goal,
                       const Bound &bound)
{
    m_fitted = m_fitted || !step.OpensSheet();
    const size_t item = static_cast<size_t>(step.item);
    const bool opens = step.OpensSheet();
    const long long area = node.area + m_itemArea[item];
    const long long closedCapacity = opens && node.front.sheet >= 0
                                         ? node.closedCapacity + m_capacity[static_cast<size_t>(node.front.sheet)]
                                         : node.closedCapacity;
    const long long used =
        static_cast<long long>(front.stripY) * m_problem.sheets[static_cast<size_t>(front.sheet)].length
        + static_cast<long long>(front.stackX) * front.stripWidth
        + static_cast<long long>(front.stackLength) * front.stackUsed;
    const long long waste = closedCapacity + used - area;
    if (m_sameSheets && waste > m_wasteLimit)
        return;
    const double placed = static_cast<double>(m_pieces - node.left + 1);
    const double mean = static_cast<double>(area) / placed;
    double scale = static_cast<double>(area);
    for (int i = 0; i < guide; ++i)
        scale *= mean;
    const double noise = m_noiseSeed != 0 ? Noise(node, step.item, front) : 1.0;
    const Rank rank{noise * static_cast<double>(waste + 1) / scale, m_offered++, static_cast<int>(m_children.size())};
    if (m_full && m_worst < rank)
        return;
    Child c;
    c.front = front;
    c.parent = parent;
    c.step = step;
    c.area = area;
    c.closedCapacity = closedCapacity;
    c.hash = node.hash + m_itemHash[item];
    c.sheets = node.sheets + (opens ? 1 : 0);
    if (opens) {
        c.areaBefore = node.area;
        c.closedCost = node.closedCost
                       + (node.front.sheet >= 0 ? m_problem.sheets[static_cast<size_t>(node.front.sheet)].cost : 0);
        c.hash += m_sheetHash[static_cast<size_t>(step.sheet)];
    } else {
        c.areaBefore = node.areaBefore;
        c.closedCost = node.closedCost;
    }
    if (OverBound(c, waste, goal, bound))
        return;
    m_ranking.push_back(rank);
    m_children.push_back(c);
    // Only the best few times the width can be kept: the buffer stays small
    // however many children a level has.
    const size_t keep = KeepFor(m_width);
    if (m_ranking.size() >= keep * kBufferPerKeep)
        Keep(keep);
}

// Drawn from the layout's key, so that the same layout reached in another
// order draws the same number.
double BeamSearch::Noise(const Node &node, int item, const Front &front) const
{
    constexpr double kNoise = 0.1;
    constexpr std::uint64_t kSpread = 10'007;
    std::uint64_t h =
        Mix(Key(node.hash + m_itemHash[static_cast<size_t>(item)], front), static_cast<long long>(m_noiseSeed));
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    return 1.0 + kNoise * static_cast<double>(h % kSpread) / static_cast<double>(kSpread);
}

void BeamSearch::Limits(const Bound &bound)
{
    m_checkLast = false;
    m_wasteLimit = std::numeric_limits<long long>::max();
    m_tightWaste = m_wasteLimit;
    m_boundSheets = 0;
    if (!m_sameSheets || bound.cost >= std::numeric_limits<long long>::max() / 4)
        return;
    const long long cost = m_problem.sheets.front().cost;
    const long long capacity = m_capacity.front();
    const long long sheets = bound.cost / cost;
    m_boundSheets = static_cast<int>(sheets);
    m_wasteLimit = sheets * capacity - m_total;
    m_tightWaste = (sheets - 1) * capacity - m_total;
    m_checkLast = sheets * cost == bound.cost;
}

// True when the child cannot end up better than the bound.
bool BeamSearch::OverBound(const Child &c, long long waste, Goal goal, const Bound &bound) const
{
    bool onLastSheet = false;
    if (m_sameSheets) {
        onLastSheet = m_checkLast && waste > m_tightWaste && c.sheets == m_boundSheets;
    } else {
        const long long cost = CostBound(c);
        if (cost > bound.cost)
            return true;
        onLastSheet = cost == bound.cost
                      && c.closedCost + m_problem.sheets[static_cast<size_t>(c.front.sheet)].cost == bound.cost;
    }
    if (!onLastSheet)
        return false;
    // Everything left must go on this sheet: it has to end up lighter (or
    // narrower) than the best layout's last sheet.
    const long long last =
        goal == Goal::LightLastSheet ? c.area - c.areaBefore + (m_total - c.area) : c.front.stripY + c.front.stripWidth;
    return last >= bound.last;
}

void BeamSearch::Keep(size_t count)
{
    std::nth_element(m_ranking.begin(), m_ranking.begin() + static_cast<long>(count - 1), m_ranking.end());
    m_ranking.resize(count);
    m_worst = m_ranking.back(); // the largest, after nth_element
    m_full = true;
    // The kept children move to the front in place: a second buffer would
    // double what a level holds.
    std::sort(m_ranking.begin(), m_ranking.end(), [](const Rank &a, const Rank &b) { return a.child < b.child; });
    for (size_t i = 0; i < m_ranking.size(); ++i) {
        m_children[i] = m_children[static_cast<size_t>(m_ranking[i].child)];
        m_ranking[i].child = static_cast<int>(i);
    }
    m_children.resize(count);
}

// Drops the steps that no layout of the beam leads back to; each step's
// parent comes before it, so one walk forward renumbers them. False when
// those left fill more than half the room: the run would spend its time
// doing this again and again.
bool BeamSearch::MakeRoom()
{
    std::vector<int> moved(m_trails.size(), -1);
    for (const Node &node : m_nodes) {
        for (int t = node.trail; t >= 0 && moved[static_cast<size_t>(t)] < 0;
             t = m_trails[static_cast<size_t>(t)].parent)
            moved[static_cast<size_t>(t)] = 0;
    }
    size_t kept = 0;
    for (size_t t = 0; t < m_trails.size(); ++t) {
        if (moved[t] < 0)
            continue;
        const int parent = m_trails[t].parent;
        m_trails[kept] = Trail{parent < 0 ? -1 : moved[static_cast<size_t>(parent)], m_trails[t].step};
        moved[t] = static_cast<int>(kept++);
    }
    m_trails.resize(kept);
    for (Node &node : m_nodes)
        node.trail = node.trail < 0 ? -1 : moved[static_cast<size_t>(node.trail)];
    return kept <= m_trailRoom / 2;
}

long long BeamSearch::CostBound(const Child &c) const
{
    const size_t sheet = static_cast<size_t>(c.front.sheet);
    const long long used = static_cast<long long>(c.front.stripY) * m_problem.sheets[sheet].length
                           + static_cast<long long>(c.front.stackX) * c.front.stripWidth
                           + static_cast<long long>(c.front.stackLength) * c.front.stackUsed;
    const long long excess = (m_total - c.area) - (m_capacity[sheet] - used);
    return c.closedCost + m_problem.sheets[sheet].cost + (excess > 0 ? ExtraCost(excess) : 0);
}

// The least the sheets for `area` more can cost.
long long BeamSearch::ExtraCost(long long area) const
{
    if (m_sameSheets) {
        const long long capacity = m_capacity.front();
        return (area + capacity - 1) / capacity * m_problem.sheets.front().cost;
    }
    long long least = -1;
    for (int s = 0; s < m_sheetTypes; ++s) {
        const Wide cost = (static_cast<Wide>(area) * m_problem.sheets[static_cast<size_t>(s)].cost
                           + m_capacity[static_cast<size_t>(s)] - 1)
                          / m_capacity[static_cast<size_t>(s)];
        if (least < 0 || cost < least)
            least = static_cast<long long>(cost);
    }
    return least;
}

std::uint64_t BeamSearch::Key(std::uint64_t hash, const Front &front)
{
    std::uint64_t h = Mix(hash, front.sheet);
    h = Mix(h, front.stripY);
    h = Mix(h, front.stripWidth);
    h = Mix(h, front.stackX);
    h = Mix(h, front.stackLength);
    return Mix(h, front.stackUsed);
}

// Keeps the `width` best children, one of each set of equal layouts; ties go
// to the child offered first, so the choice never depends on the sorting
// algorithm of the library.
void BeamSearch::Select(int width)
{
    const size_t offered = m_ranking.size();
    const size_t take = std::min(offered, static_cast<size_t>(width) * kRankedPerWidth + kRankedExtra);
    if (take < offered)
        std::nth_element(m_ranking.begin(), m_ranking.begin() + static_cast<long>(take), m_ranking.end());
    m_ranking.resize(take);
    std::sort(m_ranking.begin(), m_ranking.end());
    // An open-addressing set of the layouts kept so far.
    size_t slots = kLeastSlots;
    while (slots < take * 2)
        slots *= 2;
    m_keys.assign(slots, 0);
    size_t kept = 0;
    size_t i = 0;
    for (; i < m_ranking.size() && kept < static_cast<size_t>(width); ++i) {
        const Child &child = m_children[static_cast<size_t>(m_ranking[i].child)];
        const std::uint64_t key = Key(child.hash, child.front) | 1;
        size_t slot = static_cast<size_t>(key >> kSlotShift) & (slots - 1);
        while (m_keys[slot] != 0 && m_keys[slot] != key)
            slot = (slot + 1) & (slots - 1);
        if (m_keys[slot] == key)
            continue;
        m_keys[slot] = key;
        m_ranking[kept++] = m_ranking[i];
    }
    // Every layout of the level kept: nothing was dropped for the width.
    m_complete = m_complete && !m_full && i == offered;
    m_ranking.resize(kept);
}

// The node's sheet is full: it goes to the pool when the pool wants it.
void BeamSearch::Collect(const Node &node)
{
    std::vector<int> items;
    for (int t = node.trail; t >= 0; t = m_trails[static_cast<size_t>(t)].parent) {
        items.push_back(m_trails[static_cast<size_t>(t)].step.item);
        if (m_trails[static_cast<size_t>(t)].step.OpensSheet())
            break;
    }
    m_work += static_cast<long long>(items.size());
    std::sort(items.begin(), items.end());
    const long long area = node.area - node.areaBefore;
    if (!m_sheetPool->Wants(area, SheetPool::Key(node.front.sheet, items)))
        return;
    GuillotineSolution sheet;
    Build(node.trail, &sheet, true);
    m_sheetPool->Add(area, std::move(items), std::move(sheet));
}

// The layout the trail leads to, or with `sheetOnly` the last sheet of it.
void BeamSearch::Build(int trail, GuillotineSolution *solution, bool sheetOnly) const
{
    std::vector<Step> steps;
    for (int t = trail; t >= 0; t = m_trails[static_cast<size_t>(t)].parent) {
        steps.push_back(m_trails[static_cast<size_t>(t)].step);
        if (sheetOnly && steps.back().OpensSheet())
            break;
    }
    std::reverse(steps.begin(), steps.end());
    solution->Clear();
    int stackUsed = 0;
    for (const Step &step : steps) {
        const bool turned = step.turned != 0;
        if (step.OpensSheet())
            solution->sheets.push_back({step.sheet, static_cast<int>(solution->strips.size()), 0});
        if (step.OpensStrip()) {
            solution->strips.push_back({0, static_cast<int>(solution->stacks.size()), 0});
            ++solution->sheets.back().count;
        }
        if (step.OpensStack()) {
            solution->stacks.push_back({0, static_cast<int>(solution->pieces.size()), 0});
            ++solution->strips.back().count;
            stackUsed = 0;
        }
        GuillotineSolution::Stack &stack = solution->stacks.back();
        solution->pieces.push_back({step.item, turned});
        ++stack.count;
        stack.length = std::max(stack.length, m_problem.LengthOn(step.item, turned));
        stackUsed += m_problem.WidthOn(step.item, turned);
        solution->strips.back().width = std::max(solution->strips.back().width, stackUsed);
    }
}
