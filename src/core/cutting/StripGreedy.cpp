#include "StripGreedy.h"

#include <algorithm>
#include <numeric>

namespace StripGreedy {

namespace {

// Sheet costs times areas overflow 64 bits on the largest sheets.
__extension__ using Wide = __int128;

// The strips whose stacks a piece may go on top of: the most recent ones,
// which are the narrowest and least full.
constexpr size_t kLiveStrips = 48;
// How many places that have the room but not the other size a piece looks
// past: a few, so that a long run of places too narrow costs it little.
constexpr int kLookPast = 8;
// The cancel flag is looked at once per this many pieces: well within a
// millisecond, and nothing beside the work of placing them.
constexpr size_t kCancelEvery = 256;

// The first slot, from a given one on, whose value is at least the need:
// a tree of maxima, so that first fit costs a logarithm and not a walk.
class FirstFit
{
public:
    explicit FirstFit(size_t capacity)
    {
        while (m_leaves < capacity)
            m_leaves *= 2;
        m_max.assign(2 * m_leaves, -1);
    }

    void Set(int slot, int value)
    {
        size_t at = m_leaves + static_cast<size_t>(slot);
        m_max[at] = value;
        for (at /= 2; at >= 1; at /= 2)
            m_max[at] = std::max(m_max[2 * at], m_max[2 * at + 1]);
    }

    int Find(int from, int need) const { return Find(1, 0, m_leaves, from, need); }

private:
    int Find(size_t node, size_t low, size_t high, int from, int need) const
    {
        if (high <= static_cast<size_t>(from) || m_max[node] < need)
            return -1;
        if (high - low == 1)
            return static_cast<int>(low);
        const size_t middle = (low + high) / 2;
        const int left = Find(2 * node, low, middle, from, need);
        return left >= 0 ? left : Find(2 * node + 1, middle, high, from, need);
    }

    size_t m_leaves = 1;
    std::vector<int> m_max;
};

struct SheetState
{
    int type;
    int used; // width taken by its strips
};
struct StripState
{
    int sheet;
    int width;
    int used; // length taken by its stacks
    int firstStack;
    int lastStack;
    int room; // the most width left on top of one of its stacks
};
struct StackState
{
    int strip;
    int length;
    int used; // width taken by its pieces
    int next; // the next stack of its strip, -1 after the last
};

class Packer
{
public:
    Packer(const GuillotineProblem &problem, size_t pieces)
        : m_problem(problem)
        , m_stock(problem.sheets.size())
        , m_stripRoom(pieces)
        , m_sheetRoom(pieces)
    {
        for (size_t s = 0; s < problem.sheets.size(); ++s)
            m_stock[s] = problem.sheets[s].count > 0 ? problem.sheets[s].count : -1;
    }

    bool Place(int item)
    {
        for (int strip : m_live) {
            if (OntoStack(item, false, strip) || OntoStack(item, true, strip))
                return true;
        }
        for (int turn = 0; turn < 2; ++turn) {
            const int a = m_problem.LengthOn(item, turn != 0);
            const int b = m_problem.WidthOn(item, turn != 0);
            int strip = m_stripRoom.Find(0, a);
            for (int looked = 0; strip >= 0 && looked < kLookPast; ++looked) {
                const StripState &s = m_strips[static_cast<size_t>(strip)];
                if (b <= s.width && m_problem.FitsOn(item, turn != 0, m_sheets[static_cast<size_t>(s.sheet)].type)) {
                    NewStack(strip, item, turn != 0);
                    return true;
                }
                strip = m_stripRoom.Find(strip + 1, a);
            }
        }
        for (int turn = 0; turn < 2; ++turn) {
            const int b = m_problem.WidthOn(item, turn != 0);
            int sheet = m_sheetRoom.Find(0, b);
            for (int looked = 0; sheet >= 0 && looked < kLookPast; ++looked) {
                if (m_problem.FitsOn(item, turn != 0, m_sheets[static_cast<size_t>(sheet)].type)) {
                    NewStrip(sheet, item, turn != 0);
                    return true;
                }
                sheet = m_sheetRoom.Find(sheet + 1, b);
            }
        }
        const int type = NewSheetType(item);
        if (type < 0)
            return false;
        if (m_stock[static_cast<size_t>(type)] > 0)
            --m_stock[static_cast<size_t>(type)];
        m_sheets.push_back({type, 0});
        m_sheetRoom.Set(static_cast<int>(m_sheets.size()) - 1, m_problem.sheets[static_cast<size_t>(type)].width);
        NewStrip(static_cast<int>(m_sheets.size()) - 1, item, !m_problem.FitsOn(item, false, type));
        return true;
    }

    void Build(GuillotineSolution *solution) const
    {
        solution->Clear();
        // Children in the order they were made, which is their order on the sheet.
        const std::vector<int> stripOrder = OrderBy(m_strips.size(), [&](size_t i) { return m_strips[i].sheet; });
        const std::vector<int> stripRank = Ranks(stripOrder);
        const std::vector<int> stackOrder =
            OrderBy(m_stacks.size(), [&](size_t i) { return stripRank[size_t(m_stacks[i].strip)]; });
        const std::vector<int> stackRank = Ranks(stackOrder);
        const std::vector<int> pieceOrder =
            OrderBy(m_pieceStack.size(), [&](size_t i) { return stackRank[size_t(m_pieceStack[i])]; });
        for (const int p : pieceOrder)
            solution->pieces.push_back(m_pieces[static_cast<size_t>(p)]);
        int next = 0;
        for (size_t i = 0; i < stackOrder.size(); ++i) {
            const StackState &s = m_stacks[static_cast<size_t>(stackOrder[i])];
            const int count = m_stackPieces[static_cast<size_t>(stackOrder[i])];
            solution->stacks.push_back({s.length, next, count});
            next += count;
        }
        next = 0;
        for (size_t i = 0; i < stripOrder.size(); ++i) {
            const StripState &s = m_strips[static_cast<size_t>(stripOrder[i])];
            const int count = m_stripStacks[static_cast<size_t>(stripOrder[i])];
            solution->strips.push_back({s.width, next, count});
            next += count;
        }
        next = 0;
        for (size_t i = 0; i < m_sheets.size(); ++i) {
            solution->sheets.push_back({m_sheets[i].type, next, m_sheetStrips[i]});
            next += m_sheetStrips[i];
        }
    }

private:
    template <typename Parent>
    static std::vector<int> OrderBy(size_t n, Parent parent)
    {
        std::vector<int> order(n);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return parent(size_t(a)) < parent(size_t(b)); });
        return order;
    }

    static std::vector<int> Ranks(const std::vector<int> &order)
    {
        std::vector<int> rank(order.size());
        for (size_t i = 0; i < order.size(); ++i)
            rank[static_cast<size_t>(order[i])] = static_cast<int>(i);
        return rank;
    }

    bool OntoStack(int item, bool turned, int stripIndex)
    {
        if (m_problem.stages < 3)
            return false;
        StripState &strip = m_strips[static_cast<size_t>(stripIndex)];
        const int a = m_problem.LengthOn(item, turned);
        const int b = m_problem.WidthOn(item, turned);
        if (b > strip.room || !m_problem.FitsOn(item, turned, m_sheets[static_cast<size_t>(strip.sheet)].type))
            return false;
        for (int stack = strip.firstStack; stack >= 0; stack = m_stacks[static_cast<size_t>(stack)].next) {
            StackState &s = m_stacks[static_cast<size_t>(stack)];
            if (s.length >= a && s.used + b <= strip.width) {
                s.used += b;
                AddPiece(item, turned, stack);
                UpdateRoom(strip);
                return true;
            }
        }
        return false;
    }

    void NewStrip(int sheet, int item, bool turned)
    {
        const int b = m_problem.WidthOn(item, turned);
        SheetState &s = m_sheets[static_cast<size_t>(sheet)];
        s.used += b;
        m_sheetRoom.Set(sheet, m_problem.sheets[static_cast<size_t>(s.type)].width - s.used);
        m_strips.push_back({sheet, b, 0, -1, -1, 0});
        m_stripStacks.push_back(0);
        if (static_cast<size_t>(sheet) >= m_sheetStrips.size())
            m_sheetStrips.resize(static_cast<size_t>(sheet) + 1, 0);
        ++m_sheetStrips[static_cast<size_t>(sheet)];
        m_live.push_back(static_cast<int>(m_strips.size()) - 1);
        // A piece looks into the most recent strips only: an order of many
        // thousand pieces stays quick, and a small one never has this many.
        if (m_live.size() > kLiveStrips)
            m_live.erase(m_live.begin());
        NewStack(static_cast<int>(m_strips.size()) - 1, item, turned);
    }

    void NewStack(int strip, int item, bool turned)
    {
        const int a = m_problem.LengthOn(item, turned);
        StripState &s = m_strips[static_cast<size_t>(strip)];
        s.used += a;
        m_stripRoom.Set(strip, m_problem.sheets[static_cast<size_t>(m_sheets[static_cast<size_t>(s.sheet)].type)].length
                                   - s.used);
        const int stack = static_cast<int>(m_stacks.size());
        m_stacks.push_back({strip, a, m_problem.WidthOn(item, turned), -1});
        m_stackPieces.push_back(0);
        ++m_stripStacks[static_cast<size_t>(strip)];
        if (s.lastStack >= 0)
            m_stacks[static_cast<size_t>(s.lastStack)].next = stack;
        else
            s.firstStack = stack;
        s.lastStack = stack;
        AddPiece(item, turned, stack);
        UpdateRoom(s);
    }

    void UpdateRoom(StripState &strip) const
    {
        strip.room = 0;
        for (int stack = strip.firstStack; stack >= 0; stack = m_stacks[static_cast<size_t>(stack)].next)
            strip.room = std::max(strip.room, strip.width - m_stacks[static_cast<size_t>(stack)].used);
    }

    void AddPiece(int item, bool turned, int stack)
    {
        m_pieces.push_back({item, turned});
        m_pieceStack.push_back(stack);
        ++m_stackPieces[static_cast<size_t>(stack)];
    }

    // The type of sheet in stock that takes the piece and costs least for its
    // area, the largest of those, -1 if none: offcuts in stock, which cost
    // nothing, go before any new sheet.
    int NewSheetType(int item) const
    {
        int best = -1;
        for (int s = 0; s < static_cast<int>(m_problem.sheets.size()); ++s) {
            if (m_stock[static_cast<size_t>(s)] == 0
                || !(m_problem.FitsOn(item, false, s) || m_problem.FitsOn(item, true, s)))
                continue;
            if (best < 0
                || Cheaper(m_problem.sheets[static_cast<size_t>(s)], m_problem.sheets[static_cast<size_t>(best)]))
                best = s;
        }
        return best;
    }

    // Less cost per area, or as little and larger.
    static bool Cheaper(const GuillotineSheet &a, const GuillotineSheet &b)
    {
        const long long areaA = static_cast<long long>(a.length) * a.width;
        const long long areaB = static_cast<long long>(b.length) * b.width;
        // cost / area as cost × the other's area: sheet costs are areas, so 128 bits.
        const Wide left = static_cast<Wide>(a.cost) * areaB;
        const Wide right = static_cast<Wide>(b.cost) * areaA;
        return left < right || (left == right && areaA > areaB);
    }

    const GuillotineProblem &m_problem;
    std::vector<int> m_stock;
    std::vector<SheetState> m_sheets;
    std::vector<StripState> m_strips;
    std::vector<StackState> m_stacks;
    std::vector<GuillotineSolution::Piece> m_pieces;
    std::vector<int> m_pieceStack;
    std::vector<int> m_stackPieces;
    std::vector<int> m_stripStacks;
    std::vector<int> m_sheetStrips;
    std::vector<int> m_live;
    FirstFit m_stripRoom; // length left in each strip
    FirstFit m_sheetRoom; // width left on each sheet
};

} // namespace

bool Solve(const GuillotineProblem &problem, const std::atomic_bool *cancel, GuillotineSolution *solution)
{
    // Turnable pieces lie with their long side along the sheet; the widest go first.
    std::vector<int> order;
    for (int item = 0; item < static_cast<int>(problem.items.size()); ++item)
        order.insert(order.end(), static_cast<size_t>(problem.items[static_cast<size_t>(item)].count), item);
    const bool anyTurn =
        std::any_of(problem.sheets.begin(), problem.sheets.end(), [](const GuillotineSheet &s) { return s.turn; });
    std::vector<int> across(problem.items.size());
    std::vector<int> along(problem.items.size());
    for (size_t i = 0; i < problem.items.size(); ++i) {
        const GuillotineItem &it = problem.items[i];
        across[i] = anyTurn ? std::min(it.length, it.width) : it.width;
        along[i] = it.length + it.width - across[i];
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (across[size_t(a)] != across[size_t(b)])
            return across[size_t(a)] > across[size_t(b)];
        return along[size_t(a)] > along[size_t(b)];
    });
    Packer packer(problem, order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        if (i % kCancelEvery == 0 && cancel && cancel->load(std::memory_order_relaxed))
            return false;
        if (!packer.Place(order[i]))
            return false;
    }
    packer.Build(solution);
    return true;
}

} // namespace StripGreedy
