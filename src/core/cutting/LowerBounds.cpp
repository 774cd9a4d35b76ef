#include "LowerBounds.h"

#include <algorithm>
#include <cmath>

namespace LowerBounds {

namespace {

// The bound holds for any choice of sizes: a material of many sizes tries
// fewer of them, so that its bound costs no more than this many steps (half
// a millisecond or so). A hundred pieces still try every size they have:
// each size left out can cost the bound a sheet, and the search then looks
// for a layout that does not exist until its work is spent.
constexpr size_t kSteps = 500000;
constexpr size_t kMostSizes = 128;

std::vector<int> Candidates(std::vector<int> sizes, size_t most)
{
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    if (sizes.size() <= most)
        return sizes;
    std::vector<int> picked;
    for (size_t i = 0; i < most; ++i)
        picked.push_back(sizes[i * (sizes.size() - 1) / (most - 1)]);
    picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
    return picked;
}

// True when every way the piece may lie satisfies the test.
template <typename Test>
bool EveryWay(const GuillotineProblem &problem, int item, bool turn, Test test)
{
    const GuillotineItem &it = problem.items[static_cast<size_t>(item)];
    return test(it.length, it.width) && (!turn || test(it.width, it.length));
}

} // namespace

long long Area(const GuillotineProblem &problem)
{
    if (problem.sheets.empty())
        return 0;
    long long area = 0;
    for (int i = 0; i < static_cast<int>(problem.items.size()); ++i)
        area += problem.ItemArea(i) * problem.items[static_cast<size_t>(i)].count;
    const long long sheet = static_cast<long long>(problem.sheets.front().length) * problem.sheets.front().width;
    return (area + sheet - 1) / sheet;
}

long long MartelloVigo(const GuillotineProblem &problem)
{
    long long best = Area(problem);
    if (problem.sheets.empty())
        return best;
    const GuillotineSheet &sheet = problem.sheets.front();
    const long long L = sheet.length;
    const long long W = sheet.width;
    const long long A = L * W;
    const bool turn = sheet.turn;
    std::vector<int> lengths;
    std::vector<int> widths;
    for (const GuillotineItem &it : problem.items) {
        for (int way = 0; way < (turn ? 2 : 1); ++way) {
            const int a = way ? it.width : it.length;
            const int b = way ? it.length : it.width;
            if (2 * a <= L)
                lengths.push_back(a);
            if (2 * b <= W)
                widths.push_back(b);
        }
    }
    lengths.push_back(static_cast<int>(L / 2));
    widths.push_back(static_cast<int>(W / 2));
    const size_t most = std::clamp<size_t>(
        static_cast<size_t>(std::sqrt(double(kSteps) / double(problem.items.size()))), 2, kMostSizes);
    for (int p : Candidates(lengths, most)) {
        for (int q : Candidates(widths, most)) {
            long long alone = 0;
            long long area = 0;
            for (int i = 0; i < static_cast<int>(problem.items.size()); ++i) {
                const long long count = problem.items[static_cast<size_t>(i)].count;
                if (EveryWay(problem, i, turn, [&](long long a, long long b) { return a > L - p && b > W - q; })) {
                    alone += count;
                } else if (EveryWay(problem, i, turn,
                                    [&](long long a, long long b) { return 2 * a > L && 2 * b > W; })) {
                    alone += count;
                    area += count * (problem.ItemArea(i) - A);
                } else if (EveryWay(problem, i, turn, [&](long long a, long long b) { return a >= p && b >= q; })) {
                    area += count * problem.ItemArea(i);
                }
            }
            best = std::max(best, alone + (area > 0 ? (area + A - 1) / A : 0));
        }
    }
    return best;
}

} // namespace LowerBounds
