#pragma once

#include "GuillotineSolution.h"
#include "SearchBudget.h"

#include <cstdint>
#include <vector>

class SheetPool;

// A beam search over the saw's order of work. A partial layout grows one
// piece at a time at its front: on top of the current stack, as a new stack
// in the current strip, as a new strip on the current sheet, or, when no
// piece fits anywhere on that sheet any more, on a new sheet. Of all the
// layouts one piece longer, the `width` most promising go on: the guide is
// the area wasted behind the front per area placed, divided by a power of
// the mean area of the pieces placed, which favours laying out the large
// pieces first (after the anytime tree search of Fontan and Libralesso for
// two- and three-staged guillotine packing, 2020). Layouts that cannot beat
// the best one known by the area bound are dropped, so a search that is
// given a good layout looks only for a better one.
//
// What a run holds is bounded whatever the time limit buys: the steps of the
// layouts no longer in the beam are dropped when the room for steps fills,
// and a run whose layouts still fill half of it stops; a beam wider than
// the memory for its layouts allows is not begun (`WidestWithin`).
class BeamSearch
{
public:
    // What a layout is judged by besides its cost: the area of the pieces on
    // its last sheet, or how much of the last sheet's width its strips use.
    enum class Goal { LightLastSheet, NarrowLastSheet };

    // The best layout known; the search looks for a strictly better one.
    struct Bound
    {
        long long cost = 0;
        long long last = 0;
    };

    // Steps of partial layouts one run keeps at most (12 bytes each): 48 MB
    // whatever the time limit, where a million pieces at 600 s once ran out of memory.
    static constexpr size_t kMaxTrails = size_t(1) << 22;
    // The memory of the layouts of one level, which grows with the width:
    // 96 MB, with the steps well within what a workshop's computer spares.
    static constexpr size_t kLevelMemory = size_t(96) << 20;

    explicit BeamSearch(const GuillotineProblem &problem);

    // The widest beam whose levels fit kLevelMemory.
    static int WidestWithin(const GuillotineProblem &problem);

    // Lays out `items` (pieces of each item) on at most `sheetsLeft` of each
    // sheet type (-1: any number). True, with the layout, when one better
    // than the bound was found; the bound then describes it. False when none
    // was or the budget ran out first.
    bool Run(const std::vector<int> &items, const std::vector<int> &sheetsLeft, int width, int guide, Goal goal,
             Bound *bound, SearchBudget *budget, GuillotineSolution *solution);
    // Lays out what it can of `items` on one sheet of type `sheetType`, the
    // pieces of the most weight (see SetWeights). True, with that sheet,
    // when some piece went; false when none did or the budget ran out.
    bool Fill(const std::vector<int> &items, int sheetType, int width, int guide, SearchBudget *budget,
              GuillotineSolution *solution);
    // What a piece of each item is worth to Fill instead of its area; each
    // at most the area, so that the waste a guide sees is never below 0.
    void SetWeights(const std::vector<long long> &weights) { m_itemArea = weights; }
    // True when the last run kept every layout it met: a wider one would
    // find nothing more.
    bool WasComplete() const { return m_complete; }
    // True when the last run stopped because its layouts filled the room
    // for their steps: a wider one would too.
    bool RanOutOfRoom() const { return m_outOfRoom; }
    // The most steps the last run held at once.
    size_t MostTrailsHeld() const { return m_mostTrails; }
    // Less room than kMaxTrails, to see the bound at work on a small problem.
    void SetTrailRoom(size_t trails) { m_trailRoom = trails; }
    // Where the runs put each sheet they fill (none: nowhere).
    void SetPool(SheetPool *pool) { m_sheetPool = pool; }
    // Runs after this one weigh each layout's guide by a number between 1 and
    // 1.1 drawn from the layout and `seed`, so that beams of one width keep
    // other layouts from run to run; seed 0 draws none.
    void SetNoise(std::uint64_t seed) { m_noiseSeed = seed; }

private:
    // Where a piece goes at the front; each kind opens what the ones after it
    // open too (a new sheet begins with a new strip, a new strip with a new stack).
    enum class Kind : std::uint8_t { NewSheet, NewStrip, NewStack, OnStack };
    struct Step
    {
        int item;
        std::int16_t sheet;
        std::uint8_t turned;
        Kind kind;

        bool OpensSheet() const { return kind == Kind::NewSheet; }
        bool OpensStrip() const { return kind == Kind::NewSheet || kind == Kind::NewStrip; }
        bool OpensStack() const { return kind != Kind::OnStack; }
    };
    struct Trail
    {
        int parent;
        Step step;
    };
    struct Front
    {
        int sheet = -1; // current sheet type
        int stripY = 0; // width of the closed strips of the current sheet
        int stripWidth = 0;
        int stackX = 0; // length of the closed stacks of the current strip
        int stackLength = 0;
        int stackUsed = 0;
    };
    struct Node
    {
        Front front;
        int trail = -1;
        int left = 0;
        long long area = 0; // area placed
        long long areaBefore = 0; // of it on the closed sheets
        long long closedCapacity = 0; // area of the closed sheets
        long long closedCost = 0;
        std::uint64_t hash = 0;
        int counts = 0; // offset of its counts in the pool
        int sheets = 0;
    };
    struct Child
    {
        Front front;
        int parent;
        Step step;
        long long area;
        long long areaBefore;
        long long closedCapacity;
        long long closedCost;
        std::uint64_t hash;
        int sheets;
    };

    void Expand(int parent, const Node &node, int guide, Goal goal, const Bound &bound);
    void Offer(const Node &node, int parent, const Step &step, const Front &front, int guide, Goal goal,
               const Bound &bound);
    void Limits(const Bound &bound);
    bool OverBound(const Child &child, long long waste, Goal goal, const Bound &bound) const;
    long long CostBound(const Child &child) const;
    long long ExtraCost(long long area) const;
    void Keep(size_t count);
    bool MakeRoom();
    void Select(int width);
    void Build(int trail, GuillotineSolution *solution, bool sheetOnly = false) const;
    void Collect(const Node &node);
    void Filled(const Node &node);
    static std::uint64_t Key(std::uint64_t hash, const Front &front);
    double Noise(const Node &node, int item, const Front &front) const;

    const GuillotineProblem &m_problem;
    std::vector<long long> m_itemArea;
    std::vector<int> m_order; // items from the largest: among equal guides the larger piece goes first
    std::vector<long long> m_capacity; // area of each sheet type
    std::vector<std::uint64_t> m_itemHash;
    std::vector<std::uint64_t> m_sheetHash;
    bool m_sameSheets = true;
    int m_items = 0;
    int m_sheetTypes = 0;

    // State of one run.
    long long m_total = 0;
    int m_pieces = 0;
    std::vector<Node> m_nodes;
    std::vector<Node> m_next;
    std::vector<int> m_pool;
    std::vector<int> m_nextPool;
    std::vector<Child> m_children;
    struct Rank
    {
        double guide;
        int order; // offered as the order-th child of the level: breaks ties the same way everywhere
        int child;
        bool operator<(const Rank &other) const
        {
            return guide < other.guide || (guide == other.guide && order < other.order);
        }
    };
    std::vector<Rank> m_ranking;
    Rank m_worst{0.0, 0, 0}; // once the buffer filled: no child ranked after it can be kept
    bool m_full = false;
    int m_offered = 0;
    int m_width = 1;
    bool m_complete = true;
    bool m_fitted = false; // some piece fitted on the current node's sheet
    // With sheets all alike the bound is one on the waste: more than the
    // limit needs a sheet too many; more than the tight limit fills the last
    // sheet the bound allows, which then has to end up lighter.
    long long m_wasteLimit = 0;
    long long m_tightWaste = 0;
    int m_boundSheets = 0;
    bool m_checkLast = false;
    std::vector<std::uint64_t> m_keys;
    std::vector<Trail> m_trails;
    size_t m_trailRoom = kMaxTrails;
    size_t m_mostTrails = 0;
    bool m_outOfRoom = false;
    long long m_work = 0;
    SheetPool *m_sheetPool = nullptr;
    std::uint64_t m_noiseSeed = 0;
    // Fill's run: a layout nothing more goes on ends it, the heaviest kept.
    bool m_filling = false;
    long long m_heaviest = 0;
    GuillotineSolution *m_filled = nullptr;
};
