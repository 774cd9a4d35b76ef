#include "core/cutting/BeamSearch.h"
#include "core/cutting/GuillotineSolver.h"
#include "core/cutting/LowerBounds.h"
#include "core/cutting/SheetCover.h"
#include "core/cutting/SheetPool.h"
#include "core/cutting/SheetReduction.h"
#include "core/cutting/SheetValues.h"
#include "core/cutting/StripGreedy.h"

#include <QFile>
#include <QHash>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <limits>

// The search of the cutting layouts held to what it reaches: published
// instances laid out at a fixed amount of work (the work, not the clock,
// decides, so the sheets are exact), the lower bounds against the values
// published for the same instances, and the last sheet laid out again for
// a larger offcut.
namespace {

const QString kInstances = QStringLiteral(RALVEX_INSTANCES);

QList<QStringList> CsvRows(const QString &path)
{
    QFile file(path);
    QList<QStringList> rows;
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        if (!line.isEmpty())
            rows.append(line.split(u','));
    }
    return rows;
}

// An instance as `layout` lays it out with kerf 0 and trim 0: an item's
// WIDTH along the sheet's length, pieces of one size as one item.
GuillotineProblem Instance(const QString &name, bool turn)
{
    GuillotineProblem problem;
    const QString path = kInstances + u'/' + name;
    const QList<QStringList> bins = CsvRows(path + QStringLiteral("_bins.csv"));
    if (bins.isEmpty())
        return problem;
    const int length = bins.first().at(1).toInt();
    const int width = bins.first().at(2).toInt();
    problem.sheets.push_back(GuillotineSheet{length, width, 0, turn, static_cast<long long>(length) * width});
    problem.offcutLength = 300;
    problem.offcutWidth = 300;
    QHash<QPair<int, int>, size_t> items;
    for (const QStringList &row : CsvRows(path + QStringLiteral("_items.csv"))) {
        const QPair<int, int> size{row.at(1).toInt(), row.at(2).toInt()};
        if (!items.contains(size)) {
            items.insert(size, problem.items.size());
            problem.items.push_back(GuillotineItem{size.first, size.second, 0});
        }
        ++problem.items[items.value(size)].count;
    }
    return problem;
}

SearchBudget Work(long long work)
{
    return SearchBudget(work, SearchBudget::Clock::now() + std::chrono::hours(1));
}

// True when every piece is laid out once, each part of a sheet within the
// part it lies in: strips across the sheet, stacks along a strip, pieces
// across a stack, and turned only where the sheet allows it.
bool LaysEveryPiece(const GuillotineProblem &problem, const GuillotineSolution &solution)
{
    std::vector<int> left;
    for (const GuillotineItem &item : problem.items)
        left.push_back(item.count);
    for (const GuillotineSolution::Sheet &sheet : solution.sheets) {
        const GuillotineSheet &type = problem.sheets[static_cast<size_t>(sheet.type)];
        long long across = 0;
        for (int s = sheet.first; s < sheet.first + sheet.count; ++s) {
            const GuillotineSolution::Strip &strip = solution.strips[static_cast<size_t>(s)];
            across += strip.width;
            long long along = 0;
            for (int t = strip.first; t < strip.first + strip.count; ++t) {
                const GuillotineSolution::Stack &stack = solution.stacks[static_cast<size_t>(t)];
                along += stack.length;
                long long used = 0;
                for (int p = stack.first; p < stack.first + stack.count; ++p) {
                    const GuillotineSolution::Piece &piece = solution.pieces[static_cast<size_t>(p)];
                    if (problem.LengthOn(piece.item, piece.turned) > stack.length || (piece.turned && !type.turn))
                        return false;
                    used += problem.WidthOn(piece.item, piece.turned);
                    --left[static_cast<size_t>(piece.item)];
                }
                if (used > strip.width)
                    return false;
            }
            if (along > type.length)
                return false;
        }
        if (across > type.width)
            return false;
    }
    return std::all_of(left.begin(), left.end(), [](int l) { return l == 0; });
}

// Sheets of the given pieces, each piece on a strip of its own.
GuillotineSolution StripPerPiece(const GuillotineProblem &problem, const std::vector<std::vector<int>> &sheets)
{
    GuillotineSolution solution;
    for (const std::vector<int> &pieces : sheets) {
        solution.sheets.push_back(
            GuillotineSolution::Sheet{0, static_cast<int>(solution.strips.size()), static_cast<int>(pieces.size())});
        for (int item : pieces) {
            const int n = static_cast<int>(solution.pieces.size());
            const GuillotineItem &it = problem.items[static_cast<size_t>(item)];
            solution.strips.push_back(GuillotineSolution::Strip{it.width, n, 1});
            solution.stacks.push_back(GuillotineSolution::Stack{it.length, n, 1});
            solution.pieces.push_back(GuillotineSolution::Piece{item, false});
        }
    }
    return solution;
}

} // namespace

class TestCuttingSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void publishedInstances_data();
    void publishedInstances();
    void beamFillsASheetExactly_data();
    void beamFillsASheetExactly();
    void beamOfAFixedWidth_data();
    void beamOfAFixedWidth();
    void lowerBoundsAsPublished_data();
    void lowerBoundsAsPublished();
    void boundsOfSmallCases_data();
    void boundsOfSmallCases();
    void lastSheetLeavesTheLargerOffcut_data();
    void lastSheetLeavesTheLargerOffcut();
    void halfSheetsGoTogether();
    void replacedSheetLeavesNothingBehind();
    void sheetsOfThePoolCombined();
    void fullPoolKeepsTheFullerHalf();
    void fromTheFirstLayout_data();
    void fromTheFirstLayout();
    void fillTakesTheHeaviestPieces();
};

void TestCuttingSearch::publishedInstances_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("turn");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<int>("bound");
    QTest::addColumn<long long>("work");
    QTest::addRow("Class_01.2bp_40_2") << QStringLiteral("berkey1987/Class_01.2bp_40_2") << false << 12 << 11
                                       << 1'000'000LL;
    QTest::addRow("Class_03.2bp_40_5") << QStringLiteral("berkey1987/Class_03.2bp_40_5") << false << 12 << 11
                                       << 1'000'000LL;
    QTest::addRow("Class_07.2bp_40_4") << QStringLiteral("martello1998/Class_07.2bp_40_4") << false << 14 << 12
                                       << 1'000'000LL;
    QTest::addRow("Class_08.2bp_40_6") << QStringLiteral("martello1998/Class_08.2bp_40_6") << false << 12 << 10
                                       << 1'000'000LL;
    QTest::addRow("Class_09.2bp_40_1") << QStringLiteral("martello1998/Class_09.2bp_40_1") << false << 25 << 24
                                       << 1'000'000LL;
    QTest::addRow("Class_04.2bp_40_1") << QStringLiteral("berkey1987/Class_04.2bp_40_1") << false << 1 << 1
                                       << 10'000'000LL;
    QTest::addRow("Class_06.2bp_40_9") << QStringLiteral("berkey1987/Class_06.2bp_40_9") << false << 1 << 1
                                       << 20'000'000LL;
    QTest::addRow("Class_04.2bp_40_1 turned")
        << QStringLiteral("berkey1987/Class_04.2bp_40_1") << true << 1 << 1 << 1'000'000LL;
    QTest::addRow("Class_05.2bp_40_8 turned")
        << QStringLiteral("berkey1987/Class_05.2bp_40_8") << true << 16 << 15 << 1'000'000LL;
    QTest::addRow("Class_07.2bp_40_6 turned")
        << QStringLiteral("martello1998/Class_07.2bp_40_6") << true << 11 << 10 << 1'000'000LL;
    QTest::addRow("Class_03.2bp_40_10 turned")
        << QStringLiteral("berkey1987/Class_03.2bp_40_10") << true << 7 << 7 << 20'000'000LL;
}

// The sheets each instance comes out on at the work of a twentieth of a
// second (the jobs that fit one sheet without turning at half a second's
// and, by the beams of other noise, a second's; the last, at a second's,
// only by the sheet reduction of the corrected values' lighter layout). A search that
// lays one out on more sheets got worse; on fewer, better: then the table
// takes the new figure.
void TestCuttingSearch::publishedInstances()
{
    QFETCH(QString, name);
    QFETCH(bool, turn);
    QFETCH(int, sheets);
    QFETCH(int, bound);
    QFETCH(long long, work);
    const GuillotineProblem problem = Instance(name, turn);
    QVERIFY(!problem.items.empty());
    SearchBudget budget = Work(work);
    GuillotineSolution solution;
    GuillotineSolver::Report report;
    QVERIFY(GuillotineSolver::Solve(problem, &budget, &solution, &report));
    QVERIFY(!budget.IsTimedOut());
    QVERIFY(LaysEveryPiece(problem, solution));
    QCOMPARE(report.lowerBound, bound);
    QCOMPARE(static_cast<int>(solution.sheets.size()), sheets);
}

void TestCuttingSearch::beamFillsASheetExactly_data()
{
    QTest::addColumn<int>("stages");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("turn");
    QTest::addColumn<QString>("pieces");
    // Two pieces on a stack to the strip's width, stacks to the sheet's length.
    QTest::newRow("a stack") << 3 << 600 << false << QStringLiteral("400x300*2 600x600");
    QTest::newRow("a stack turned") << 3 << 600 << true << QStringLiteral("300x400*2 600x600");
    // One piece to a stack: a second strip to the sheet's width.
    QTest::newRow("strips") << 2 << 900 << false << QStringLiteral("400x600 600x600 500x300*2");
}

// Pieces that fill the sheet to the last millimetre, looked for as the
// search does: a layout of fewer sheets than two.
void TestCuttingSearch::beamFillsASheetExactly()
{
    QFETCH(int, stages);
    QFETCH(int, width);
    QFETCH(bool, turn);
    QFETCH(QString, pieces);
    GuillotineProblem problem;
    problem.stages = stages;
    const long long area = 1000LL * width;
    problem.sheets.push_back(GuillotineSheet{1000, width, 0, turn, area});
    std::vector<int> items;
    for (const QString &piece : pieces.split(u' ')) {
        const QStringList sizeCount = piece.split(u'*');
        const QStringList size = sizeCount.at(0).split(u'x');
        items.push_back(sizeCount.value(1, QStringLiteral("1")).toInt());
        problem.items.push_back(GuillotineItem{size.at(0).toInt(), size.at(1).toInt(), items.back()});
    }
    for (int guide : {4, 6}) {
        BeamSearch beam(problem);
        BeamSearch::Bound bound{2 * area - 1, std::numeric_limits<long long>::max()};
        SearchBudget budget = Work(1'000'000);
        GuillotineSolution solution;
        QVERIFY(beam.Run(items, {-1}, 16, guide, BeamSearch::Goal::LightLastSheet, &bound, &budget, &solution));
        QCOMPARE(static_cast<int>(solution.sheets.size()), 1);
        QVERIFY(LaysEveryPiece(problem, solution));
    }
}

void TestCuttingSearch::beamOfAFixedWidth_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("turn");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<long long>("last");
    QTest::addRow("Class_01.2bp_60_3, 1") << QStringLiteral("berkey1987/Class_01.2bp_60_3") << false << 1 << 22 << 24LL;
    QTest::addRow("Class_05.2bp_60_5, 32")
        << QStringLiteral("berkey1987/Class_05.2bp_60_5") << false << 32 << 16 << 3460LL;
    QTest::addRow("Class_08.2bp_60_8, 200")
        << QStringLiteral("martello1998/Class_08.2bp_60_8") << false << 200 << 18 << 2278LL;
    QTest::addRow("Class_10.2bp_60_2 turned, 32")
        << QStringLiteral("martello1998/Class_10.2bp_60_2") << true << 32 << 12 << 5772LL;
}

// One beam, wide enough to keep many layouts and narrow enough to drop
// most: the sheets it ends on and the area its last sheet carries.
void TestCuttingSearch::beamOfAFixedWidth()
{
    QFETCH(QString, name);
    QFETCH(bool, turn);
    QFETCH(int, width);
    QFETCH(int, sheets);
    QFETCH(long long, last);
    const GuillotineProblem problem = Instance(name, turn);
    QVERIFY(!problem.items.empty());
    std::vector<int> items;
    for (const GuillotineItem &item : problem.items)
        items.push_back(item.count);
    BeamSearch beam(problem);
    BeamSearch::Bound bound{std::numeric_limits<long long>::max() - 1, std::numeric_limits<long long>::max()};
    SearchBudget budget = Work(10'000'000);
    GuillotineSolution solution;
    QVERIFY(beam.Run(items, {-1}, width, 4, BeamSearch::Goal::LightLastSheet, &bound, &budget, &solution));
    QVERIFY(LaysEveryPiece(problem, solution));
    QCOMPARE(static_cast<int>(solution.sheets.size()), sheets);
    QCOMPARE(bound.last, last);
}

void TestCuttingSearch::lowerBoundsAsPublished_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("turn");
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("bound");
    QTest::addRow("Class_01") << QStringLiteral("Class_01.") << false << 927 << 954;
    QTest::addRow("Class_02") << QStringLiteral("Class_02.") << false << 124 << 124;
    QTest::addRow("Class_03") << QStringLiteral("Class_03.") << false << 629 << 651;
    QTest::addRow("Class_04") << QStringLiteral("Class_04.") << false << 119 << 119;
    QTest::addRow("Class_05") << QStringLiteral("Class_05.") << false << 786 << 838;
    QTest::addRow("Class_06") << QStringLiteral("Class_06.") << false << 108 << 108;
    QTest::addRow("Class_07") << QStringLiteral("Class_07.") << false << 719 << 719;
    QTest::addRow("Class_08") << QStringLiteral("Class_08.") << false << 721 << 724;
    QTest::addRow("Class_09") << QStringLiteral("Class_09.") << false << 1371 << 2118;
    QTest::addRow("Class_10") << QStringLiteral("Class_10.") << false << 476 << 478;
    QTest::addRow("Class_01 turned") << QStringLiteral("Class_01.") << true << 927 << 949;
    QTest::addRow("Class_02 turned") << QStringLiteral("Class_02.") << true << 124 << 124;
    QTest::addRow("Class_03 turned") << QStringLiteral("Class_03.") << true << 629 << 648;
    QTest::addRow("Class_04 turned") << QStringLiteral("Class_04.") << true << 119 << 119;
    QTest::addRow("Class_05 turned") << QStringLiteral("Class_05.") << true << 786 << 826;
    QTest::addRow("Class_06 turned") << QStringLiteral("Class_06.") << true << 108 << 108;
    QTest::addRow("Class_07 turned") << QStringLiteral("Class_07.") << true << 719 << 719;
    QTest::addRow("Class_08 turned") << QStringLiteral("Class_08.") << true << 721 << 721;
    QTest::addRow("Class_09 turned") << QStringLiteral("Class_09.") << true << 1371 << 2116;
    QTest::addRow("Class_10 turned") << QStringLiteral("Class_10.") << true << 476 << 477;
}

// Each class's bounds add up to the sums published with the benchmark's
// results, and no instance's bound passes the best known layout.
void TestCuttingSearch::lowerBoundsAsPublished()
{
    QFETCH(QString, group);
    QFETCH(bool, turn);
    QFETCH(int, area);
    QFETCH(int, bound);
    const QString known =
        turn ? QStringLiteral("/data_bin_packing_3nhr.csv") : QStringLiteral("/data_bin_packing_3nho.csv");
    long long areas = 0;
    long long bounds = 0;
    int instances = 0;
    for (const QStringList &row : CsvRows(kInstances + known)) {
        if (!row.at(0).contains(group))
            continue;
        const GuillotineProblem problem = Instance(row.at(0), turn);
        const long long lower = LowerBounds::MartelloVigo(problem);
        QVERIFY2(lower <= row.last().toInt(), qPrintable(row.at(0)));
        areas += LowerBounds::Area(problem);
        bounds += lower;
        ++instances;
    }
    QCOMPARE(instances, 50);
    QCOMPARE(areas, area);
    QCOMPARE(bounds, bound);
}

void TestCuttingSearch::boundsOfSmallCases_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("pieces");
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("bound");
    QTest::newRow("a sheet's area") << 1000 << 600 << QStringLiteral("400x300*2 600x600") << 1 << 1;
    QTest::newRow("a square millimetre over") << 1000 << 600 << QStringLiteral("400x300*2 600x600 1x1") << 2 << 2;
    // The 7 x 7 shares a sheet with none of the others, which need 101 of
    // the 100 square millimetres of a sheet.
    QTest::newRow("beside a piece of its own") << 10 << 10 << QStringLiteral("7x7 5x5 4x9 4x10") << 2 << 3;
}

void TestCuttingSearch::boundsOfSmallCases()
{
    QFETCH(int, side);
    QFETCH(int, width);
    QFETCH(QString, pieces);
    QFETCH(int, area);
    QFETCH(int, bound);
    GuillotineProblem problem;
    problem.sheets.push_back(GuillotineSheet{side, width, 0, false, static_cast<long long>(side) * width});
    for (const QString &piece : pieces.split(u' ')) {
        const QStringList sizeCount = piece.split(u'*');
        const QStringList size = sizeCount.at(0).split(u'x');
        problem.items.push_back(
            GuillotineItem{size.at(0).toInt(), size.at(1).toInt(), sizeCount.value(1, QStringLiteral("1")).toInt()});
    }
    QCOMPARE(LowerBounds::Area(problem), area);
    QCOMPARE(LowerBounds::MartelloVigo(problem), bound);
}

void TestCuttingSearch::lastSheetLeavesTheLargerOffcut_data()
{
    QTest::addColumn<QString>("pieces");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<long long>("offcut");
    QTest::addRow("one sheet") << QStringLiteral("350x500 200x250 600x300") << 1 << 450'000LL;
    QTest::addRow("the second of two") << QStringLiteral("250x500 300x350 400x250 450x300 550x500 650x450 400x550") << 2
                                       << 300'000LL;
    QTest::addRow("small pieces among them")
        << QStringLiteral("600x550 400x600 450x450 350x400 600x350 500x300 300x100 100x150") << 2 << 300'000LL;
}

// The first layout already reaches the lower bound, so no beam runs: what
// makes the offcut larger is the last sheet laid out again.
void TestCuttingSearch::lastSheetLeavesTheLargerOffcut()
{
    QFETCH(QString, pieces);
    QFETCH(int, sheets);
    QFETCH(long long, offcut);
    GuillotineProblem problem;
    problem.sheets.push_back(GuillotineSheet{1000, 1000, 0, false, 1'000'000});
    problem.offcutLength = 300;
    problem.offcutWidth = 300;
    for (const QString &piece : pieces.split(u' ')) {
        const QStringList size = piece.split(u'x');
        problem.items.push_back(GuillotineItem{size.at(0).toInt(), size.at(1).toInt(), 1});
    }
    GuillotineSolution first;
    QVERIFY(StripGreedy::Solve(problem, nullptr, &first));
    first.PutLeftoverLast(problem);
    QCOMPARE(static_cast<int>(first.sheets.size()), sheets);
    QCOMPARE(LowerBounds::MartelloVigo(problem), sheets);
    SearchBudget budget = Work(1'000'000);
    GuillotineSolution solution;
    QVERIFY(GuillotineSolver::Solve(problem, &budget, &solution));
    QCOMPARE(static_cast<int>(solution.sheets.size()), sheets);
    QVERIFY(LaysEveryPiece(problem, solution));
    const long long before = SheetCutting::Of(problem, first, sheets - 1).offcut;
    QVERIFY(before < offcut);
    QCOMPARE(SheetCutting::Of(problem, solution, sheets - 1).offcut, offcut);
}

// Two sheets each holding one half of a sheet: the step puts both halves on
// one, also when the emptiest sheet comes first or last.
void TestCuttingSearch::halfSheetsGoTogether()
{
    GuillotineProblem problem;
    problem.sheets.push_back(GuillotineSheet{10, 10, 0, false, 100});
    problem.items = {GuillotineItem{10, 5, 1}, GuillotineItem{10, 4, 1}};
    for (int first : {0, 1}) {
        GuillotineSolution solution;
        for (int i : {first, 1 - first}) {
            const int n = static_cast<int>(solution.sheets.size());
            solution.sheets.push_back(GuillotineSolution::Sheet{0, n, 1});
            solution.strips.push_back(GuillotineSolution::Strip{problem.items[static_cast<size_t>(i)].width, n, 1});
            solution.stacks.push_back(GuillotineSolution::Stack{10, n, 1});
            solution.pieces.push_back(GuillotineSolution::Piece{i, false});
        }
        SearchBudget budget = Work(100'000);
        QVERIFY(SheetReduction::Reduce(problem, 0, &budget, &solution));
        QCOMPARE(static_cast<int>(solution.sheets.size()), 1);
        QCOMPARE(solution.PieceCount(), 2);
        QVERIFY(LaysEveryPiece(problem, solution));
    }
}

// The first of two sheets laid out again on two: the layout holds each
// piece once, its arrays in the order of the sheets, the new sheets where
// the old one was.
void TestCuttingSearch::replacedSheetLeavesNothingBehind()
{
    GuillotineProblem problem;
    problem.sheets.push_back(GuillotineSheet{10, 10, 0, false, 100});
    problem.items = {GuillotineItem{10, 4, 1}, GuillotineItem{10, 5, 1}, GuillotineItem{10, 6, 1}};
    GuillotineSolution solution = StripPerPiece(problem, {{0, 1}, {2}});
    solution.ReplaceSheet(0, StripPerPiece(problem, {{1}, {0}}));
    QCOMPARE(static_cast<int>(solution.sheets.size()), 3);
    QCOMPARE(solution.PieceCount(), 3);
    std::vector<int> items;
    for (const GuillotineSolution::Piece &piece : solution.pieces)
        items.push_back(piece.item);
    QCOMPARE(items, (std::vector<int>{1, 0, 2}));
    QCOMPARE(solution.strips.size(), size_t(3));
    QCOMPARE(solution.stacks.size(), size_t(3));
    QVERIFY(LaysEveryPiece(problem, solution));
}

// Five pieces on five sheets, and a pool whose full sheets share a piece:
// three of them hold every piece once when the second drops what the first
// already holds, and nothing goes on two sheets.
void TestCuttingSearch::sheetsOfThePoolCombined()
{
    GuillotineProblem problem;
    problem.sheets.push_back(GuillotineSheet{10, 10, 0, false, 100});
    problem.items = {GuillotineItem{10, 10, 1}, GuillotineItem{10, 4, 1}, GuillotineItem{10, 5, 1},
                     GuillotineItem{10, 1, 1}, GuillotineItem{10, 6, 1}};
    SheetPool pool(100);
    pool.AddLayout(problem, StripPerPiece(problem, {{0}, {1, 2, 3}, {4, 1}}));
    QCOMPARE(pool.Patterns().size(), size_t(3));
    GuillotineSolution solution = StripPerPiece(problem, {{0}, {1}, {2}, {3}, {4}});
    QVERIFY(LaysEveryPiece(problem, solution));
    SearchBudget budget = Work(100'000);
    QVERIFY(SheetCover::Cover(problem, pool, 0, &budget, &solution));
    QCOMPARE(static_cast<int>(solution.sheets.size()), 3);
    QVERIFY(LaysEveryPiece(problem, solution));
}

// A pool that fills keeps the fuller half in the order the sheets came, and
// from then on takes only sheets fuller than the emptiest it kept: one of
// those dropped cannot come back, one of those kept not come twice.
void TestCuttingSearch::fullPoolKeepsTheFullerHalf()
{
    const auto sheetOf = [](int item) {
        GuillotineSolution one;
        one.sheets.push_back(GuillotineSolution::Sheet{0, 0, 1});
        one.strips.push_back(GuillotineSolution::Strip{1, 0, 1});
        one.stacks.push_back(GuillotineSolution::Stack{1, 0, 1});
        one.pieces.push_back(GuillotineSolution::Piece{item, false});
        return one;
    };
    const auto add = [&](SheetPool *pool, int item, long long area) { pool->Add(area, {item}, sheetOf(item)); };
    constexpr int kFull = static_cast<int>(SheetPool::kMostPatterns);
    SheetPool pool(1);
    // Sheet i carries an area of 1 + (i * 7919) % kFull: every area once, in no order.
    const auto areaOf = [](int i) { return 1 + (static_cast<long long>(i) * 7919) % kFull; };
    for (int i = 0; i < kFull; ++i)
        add(&pool, i, areaOf(i));
    QCOMPARE(pool.Patterns().size(), SheetPool::kMostPatterns);
    add(&pool, kFull, kFull + 1);
    QCOMPARE(static_cast<int>(pool.Patterns().size()), kFull / 2 + 1);
    long long least = kFull;
    int before = -1;
    for (const SheetPool::Pattern &pattern : pool.Patterns()) {
        least = std::min(least, pattern.area);
        QVERIFY(pattern.items.front() > before);
        before = pattern.items.front();
        QCOMPARE(pattern.layout.pieces.front().item, pattern.items.front());
    }
    QCOMPARE(least, static_cast<long long>(kFull / 2 + 1));
    int droppedItem = 0;
    while (areaOf(droppedItem) > kFull / 2)
        ++droppedItem;
    QVERIFY(!pool.Wants(areaOf(droppedItem), SheetPool::Key(0, {droppedItem})));
    const int keptItem = pool.Patterns().front().items.front();
    QVERIFY(!pool.Wants(pool.Patterns().front().area, SheetPool::Key(0, {keptItem})));
    QVERIFY(pool.Wants(kFull / 2 + 2, SheetPool::Key(0, {kFull + 2})));
    QVERIFY(!pool.Wants(kFull / 2 + 1, SheetPool::Key(0, {kFull + 2})));
}

void TestCuttingSearch::fromTheFirstLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("values");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("sheets");
    QTest::addRow("reduction Class_03.2bp_60_1") << QStringLiteral("berkey1987/Class_03.2bp_60_1") << false << 17 << 16;
    QTest::addRow("reduction Class_07.2bp_60_2")
        << QStringLiteral("martello1998/Class_07.2bp_60_2") << false << 15 << 14;
    // Both the best known; the search without the values stays a sheet
    // above both at the work of a second.
    QTest::addRow("values Class_07.2bp_40_8") << QStringLiteral("martello1998/Class_07.2bp_40_8") << true << 12 << 11;
    QTest::addRow("values Class_03.2bp_100_7") << QStringLiteral("berkey1987/Class_03.2bp_100_7") << true << 22 << 20;
}

// The first layout of a published instance aimed at fewer sheets at a fixed
// work by the sheet reduction or by the pieces' corrected values: the sheets
// it comes out on are exact, as in the table above.
void TestCuttingSearch::fromTheFirstLayout()
{
    QFETCH(QString, name);
    QFETCH(bool, values);
    QFETCH(int, first);
    QFETCH(int, sheets);
    const GuillotineProblem problem = Instance(name, false);
    QVERIFY(!problem.items.empty());
    GuillotineSolution solution;
    QVERIFY(StripGreedy::Solve(problem, nullptr, &solution));
    QCOMPARE(static_cast<int>(solution.sheets.size()), first);
    SearchBudget budget = Work(values ? 2'500'000 : 1'000'000);
    GuillotineSolution lighter;
    if (values)
        SheetValues::Improve(problem, 0, &budget, &solution, &lighter);
    else
        SheetReduction::Reduce(problem, 0, &budget, &solution);
    QVERIFY(LaysEveryPiece(problem, solution));
    QCOMPARE(static_cast<int>(solution.sheets.size()), sheets);
}

// One sheet filled with the pieces of the most weight, not of the most
// area: of two pieces that cannot go together, the lighter larger one stays.
void TestCuttingSearch::fillTakesTheHeaviestPieces()
{
    GuillotineProblem problem;
    problem.sheets.push_back(GuillotineSheet{10, 10, 0, false, 100});
    problem.items = {GuillotineItem{10, 6, 1}, GuillotineItem{10, 5, 1}, GuillotineItem{10, 4, 1}};
    BeamSearch beam(problem);
    SearchBudget budget = Work(100'000);
    GuillotineSolution sheet;
    QVERIFY(beam.Fill({1, 1, 1}, 0, 4, 4, &budget, &sheet));
    QCOMPARE(sheet.PieceArea(problem, 0), 100LL);
    beam.SetWeights({10, 50, 40});
    QVERIFY(beam.Fill({1, 1, 1}, 0, 4, 4, &budget, &sheet));
    QCOMPARE(static_cast<int>(sheet.sheets.size()), 1);
    QCOMPARE(sheet.PieceArea(problem, 0), 90LL);
    QVERIFY(beam.Fill({0, 1, 0}, 0, 4, 4, &budget, &sheet));
    QCOMPARE(sheet.PieceArea(problem, 0), 50LL);
}

QTEST_GUILESS_MAIN(TestCuttingSearch)
#include "tst_cuttingsearch.moc"
