#include "SheetPool.h"

#include <algorithm>
#include <numeric>

SheetPool::SheetPool(long long least)
    : m_least(least)
{
}

std::uint64_t SheetPool::Key(int type, const std::vector<int> &items)
{
    std::uint64_t key = 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(type);
    for (int item : items)
        key = (key ^ (static_cast<std::uint64_t>(item) + 1)) * 0x100000001B3ULL;
    return key;
}

bool SheetPool::Wants(long long area, std::uint64_t key) const
{
    return area >= m_least && !m_known.contains(key);
}

void SheetPool::Add(long long area, std::vector<int> items, GuillotineSolution sheet)
{
    const std::uint64_t key = Key(sheet.sheets.front().type, items);
    if (!Wants(area, key))
        return;
    if (m_patterns.size() >= kMostPatterns) {
        Halve();
        if (area < m_least)
            return;
    }
    m_known.insert(key);
    m_patterns.push_back(Pattern{area, key, std::move(items), std::move(sheet)});
}

void SheetPool::AddLayout(const GuillotineProblem &problem, const GuillotineSolution &solution)
{
    for (int s = 0; s < static_cast<int>(solution.sheets.size()); ++s) {
        GuillotineSolution one;
        one.AppendSheet(solution, s);
        std::vector<int> items;
        for (const GuillotineSolution::Piece &piece : one.pieces)
            items.push_back(piece.item);
        std::sort(items.begin(), items.end());
        const long long area = one.PieceArea(problem, 0);
        Add(area, std::move(items), std::move(one));
    }
}

// Keeps the fuller half, in the order they came, and from then on only
// sheets fuller than the emptiest of it: those dropped cannot come back,
// so the keys of the kept ones are all it has to remember.
void SheetPool::Halve()
{
    std::vector<size_t> order(m_patterns.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return m_patterns[a].area > m_patterns[b].area; });
    order.resize(order.size() / 2);
    if (order.empty())
        return;
    m_least = std::max(m_least, m_patterns[order.back()].area + 1);
    std::sort(order.begin(), order.end());
    std::vector<Pattern> kept;
    kept.reserve(order.size());
    m_known.clear();
    for (size_t i : order) {
        m_known.insert(m_patterns[i].key);
        kept.push_back(std::move(m_patterns[i]));
    }
    m_patterns = std::move(kept);
}
