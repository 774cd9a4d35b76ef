#pragma once

#include "GuillotineSolution.h"

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

// Well-filled sheets the beam searches lay out, each once whatever the
// order of its pieces, to be put together anew by `SheetCover`. What the
// pool holds is bounded, however long the search: when it fills, the
// emptier half goes and only fuller sheets come in from then on.
class SheetPool
{
public:
    struct Pattern
    {
        long long area = 0; // of its pieces
        std::uint64_t key = 0;
        std::vector<int> items; // one entry per piece
        GuillotineSolution layout; // the one sheet
    };

    // Sheets that carry less than `least` are not kept.
    explicit SheetPool(long long least);

    // Sheets kept at most: a few megabytes of layouts.
    static constexpr std::size_t kMostPatterns = std::size_t(1) << 14;

    // The same for any order of a sheet's pieces (`items`, sorted).
    static std::uint64_t Key(int type, const std::vector<int> &items);
    // True when a sheet of this load and key would be kept.
    bool Wants(long long area, std::uint64_t key) const;
    // A sheet of type `type` with the pieces `items` (sorted), laid out as `sheet`.
    void Add(long long area, std::vector<int> items, GuillotineSolution sheet);
    // Every sheet of a whole layout.
    void AddLayout(const GuillotineProblem &problem, const GuillotineSolution &solution);
    const std::vector<Pattern> &Patterns() const { return m_patterns; }

private:
    void Halve();

    long long m_least = 0;
    std::vector<Pattern> m_patterns;
    std::unordered_set<std::uint64_t> m_known;
};
