#include "CuttingOptimizer.h"

#include "GuillotineSolver.h"
#include "SheetWalk.h"

#include <QHash>

#include <algorithm>
#include <chrono>

namespace CuttingOptimizer {

namespace {

struct PieceRef
{
    int line;
    int copy;
};

// One material in the search's terms: its pieces as items of equal size,
// and which pieces of the cut list each item stands for.
struct MaterialProblem
{
    GuillotineProblem problem;
    std::vector<std::vector<PieceRef>> pieces; // of each item
    QStringList problems;
};

QString SizeText(int length, int width)
{
    return QStringLiteral("%1 × %2 мм").arg(length).arg(width);
}

QString PiecesText(const CutLine &line)
{
    const QString numbers = line.Numbers();
    return QStringLiteral("%1 «%2»").arg(
        line.count == 1 ? QStringLiteral("деталь ") + numbers : QStringLiteral("детали ") + numbers, line.name);
}

QString SheetsText(const CuttingJob &job)
{
    QStringList sizes;
    for (const SheetStock &sheet : job.sheets)
        sizes.append(QStringLiteral("%1 × %2").arg(sheet.length).arg(sheet.width));
    return sizes.join(QStringLiteral(", ")) + QStringLiteral(" мм");
}

QString TooLarge(const CuttingJob &job, const CutLine &line, const GuillotineProblem &p, int item, int trim)
{
    // Would it go on some sheet turned, were turning allowed?
    const GuillotineItem &it = p.items[static_cast<size_t>(item)];
    bool turnedFits = false;
    for (const GuillotineSheet &sheet : p.sheets)
        turnedFits = turnedFits || (it.width <= sheet.length && it.length <= sheet.width);
    // "деталь 4 … не помещается", "детали 2/1–2/12 … не помещаются".
    const bool one = line.count == 1;
    return QStringLiteral("«%1»: %2 %3 %4 на лист %5 за вычетом обрезки кромок по %6 мм%7")
        .arg(job.group.Name(), PiecesText(line), SizeText(line.length, line.width),
             one ? QStringLiteral("не помещается") : QStringLiteral("не помещаются"), SheetsText(job))
        .arg(trim)
        .arg(!turnedFits ? QString()
             : one       ? QStringLiteral(", а повернуть ее не позволяет текстура")
                         : QStringLiteral(", а повернуть их не позволяет текстура"));
}

MaterialProblem Build(const CuttingJob &job, const CuttingSettings &settings)
{
    MaterialProblem m;
    GuillotineProblem &p = m.problem;
    const int k = settings.kerf;
    p.stages = settings.stages;
    p.kerf = k;
    p.offcutLength = settings.offcutLength;
    p.offcutWidth = settings.offcutWidth;
    const bool newSheets =
        std::any_of(job.sheets.cbegin(), job.sheets.cend(), [](const SheetStock &stock) { return !stock.IsOffcut(); });
    for (const SheetStock &stock : job.sheets) {
        const int t = stock.EdgeTrim(settings.trim);
        if (stock.length - 2 * t <= 0 || stock.width - 2 * t <= 0) {
            m.problems.append(QStringLiteral("«%1»: после обрезки кромок по %2 мм от листа %3 ничего не остается")
                                  .arg(job.group.Name())
                                  .arg(t)
                                  .arg(SizeText(stock.length, stock.width)));
            continue;
        }
        // An offcut in stock costs nothing: the fewest new sheets win, and
        // among layouts of as many, the search keeps the first offcut tried.
        const long long cost = stock.IsOffcut() && newSheets ? 0 : stock.Area();
        p.sheets.push_back(
            GuillotineSheet{stock.length - 2 * t + k, stock.width - 2 * t + k, stock.count, !stock.texture, cost});
    }
    if (!m.problems.isEmpty())
        return m;
    QHash<quint64, int> items;
    for (int l = 0; l < job.group.lines.size(); ++l) {
        const CutLine &line = job.group.lines.at(l);
        if (line.count <= 0)
            continue;
        const quint64 key =
            (static_cast<quint64>(static_cast<quint32>(line.length)) << 32) | static_cast<quint32>(line.width);
        auto found = items.constFind(key);
        int item = 0;
        if (found == items.cend()) {
            item = static_cast<int>(p.items.size());
            items.insert(key, item);
            p.items.push_back(GuillotineItem{line.length + k, line.width + k, 0});
            m.pieces.emplace_back();
        } else {
            item = *found;
        }
        if (!p.FitsSomewhere(item))
            m.problems.append(TooLarge(job, line, p, item, settings.trim));
        p.items[static_cast<size_t>(item)].count += line.count;
        std::vector<PieceRef> &refs = m.pieces[static_cast<size_t>(item)];
        for (int c = 0; c < line.count; ++c)
            refs.push_back(PieceRef{l, c});
    }
    return m;
}

// The sheets of a layout in millimetres of the real sheet.
QList<PlanSheet> Sheets(const MaterialProblem &m, const GuillotineSolution &solution, const CuttingSettings &settings,
                        const CuttingJob &job)
{
    const GuillotineProblem &p = m.problem;
    const int k = settings.kerf;
    std::vector<size_t> next(p.items.size(), 0);
    std::vector<PlanCut> cuts; // of one sheet, in the order of the walk
    QList<PlanSheet> sheets;
    sheets.reserve(static_cast<qsizetype>(solution.sheets.size()));
    for (int s = 0; s < static_cast<int>(solution.sheets.size()); ++s) {
        const GuillotineSolution::Sheet &laid = solution.sheets[static_cast<size_t>(s)];
        PlanSheet sheet;
        sheet.stock = laid.type;
        sheet.length = job.sheets.at(sheet.stock).length;
        sheet.width = job.sheets.at(sheet.stock).width;
        const int t = job.sheets.at(sheet.stock).EdgeTrim(settings.trim);
        qsizetype pieces = 0;
        qsizetype stacks = 0;
        for (int i = laid.first; i < laid.first + laid.count; ++i) {
            const GuillotineSolution::Strip &strip = solution.strips[static_cast<size_t>(i)];
            stacks += strip.count;
            for (int j = strip.first; j < strip.first + strip.count; ++j)
                pieces += solution.stacks[static_cast<size_t>(j)].count;
        }
        sheet.pieces.reserve(pieces);
        sheet.cuts.reserve(4 + laid.count + stacks + 2 * pieces);
        if (t > 0) {
            // The edges first: both long edges, then both ends of what is left.
            // Each trim takes `t` off with its kerf: a trim narrower than the
            // kerf runs the rest of the blade past the edge, not into the pieces.
            const int at = t - k;
            sheet.cuts.append(PlanCut{CutStage::EdgeTrim, 0, true, 0, at, sheet.length});
            sheet.cuts.append(PlanCut{CutStage::EdgeTrim, 0, true, 0, sheet.width - t, sheet.length});
            sheet.cuts.append(PlanCut{CutStage::EdgeTrim, 0, false, at, t, sheet.width - 2 * t});
            sheet.cuts.append(PlanCut{CutStage::EdgeTrim, 0, false, sheet.length - t, t, sheet.width - 2 * t});
        }
        cuts.clear();
        WalkSheet(
            p, solution, s,
            [&](int index, int x, int y, int length, int width) {
                const GuillotineSolution::Piece &piece = solution.pieces[static_cast<size_t>(index)];
                const PieceRef ref = m.pieces[static_cast<size_t>(piece.item)][next[static_cast<size_t>(piece.item)]++];
                const GuillotineItem &item = p.items[static_cast<size_t>(piece.item)];
                sheet.pieces.append(PlacedPiece{ref.line, ref.copy, x + t, y + t, length, width,
                                                piece.turned && item.length != item.width});
            },
            [&](const WalkCut &cut) {
                cuts.push_back(PlanCut{cut.stage, 0, cut.along, cut.x + t, cut.y + t, cut.length});
            },
            [&](const WalkRect &rect) {
                if (p.UsableOffcut(rect.length, rect.width))
                    sheet.offcuts.append(PlanRect{rect.x + t, rect.y + t, rect.length, rect.width});
            });
        // The saw rips the whole sheet into strips first, then crosscuts each
        // strip, then cuts each stack, then trims the pieces; the rips are numbered.
        int number = 0;
        for (int stage = CutStage::Rip; stage <= CutStage::PieceTrim; ++stage) {
            for (PlanCut cut : cuts) {
                if (cut.stage != stage)
                    continue;
                if (stage == CutStage::Rip)
                    cut.number = ++number;
                sheet.cuts.append(cut);
            }
        }
        sheets.append(std::move(sheet));
    }
    return sheets;
}

QString StockProblem(const CuttingJob &job)
{
    // Each count is bounded, the lines of a stock are not.
    qint64 stock = 0;
    for (const SheetStock &sheet : job.sheets)
        stock += sheet.count;
    return QStringLiteral("«%1»: детали не разместились на листах со склада (%2 шт.: %3)")
        .arg(job.group.Name())
        .arg(stock)
        .arg(SheetsText(job));
}

// The job with what earlier materials took from shared stocks taken off;
// a stock they emptied is left out.
CuttingJob Stocked(const CuttingJob &job, const QHash<int, int> &drawn)
{
    CuttingJob stocked = job;
    stocked.sheets.clear();
    for (SheetStock sheet : job.sheets) {
        if (sheet.pool >= 0) {
            sheet.count -= drawn.value(sheet.pool);
            if (sheet.count <= 0)
                continue;
        }
        stocked.sheets.append(sheet);
    }
    return stocked;
}

void Draw(const MaterialPlan &material, QHash<int, int> *drawn)
{
    for (const PlanSheet &sheet : material.sheets) {
        const int pool = material.job.sheets.at(sheet.stock).pool;
        if (pool >= 0)
            ++(*drawn)[pool];
    }
}

} // namespace

QStringList Check(const CuttingRequest &request)
{
    QStringList problems;
    for (const CuttingJob &job : request.jobs)
        problems += Build(job, request.settings).problems;
    return problems;
}

CuttingPlan Solve(const CuttingRequest &request, const Progress &progress, const std::atomic_bool *cancel)
{
    CuttingPlan plan;
    plan.kerf = request.settings.kerf;
    const auto start = SearchBudget::Clock::now();
    const auto limit = std::chrono::duration_cast<SearchBudget::Clock::duration>(
        std::chrono::duration<double>(std::max(0.0, request.settings.seconds)));
    const long long work = static_cast<long long>(request.settings.seconds * WorkPerSecond);
    SearchBudget budget(work, start + limit, cancel);
    qint64 piecesLeft = 0;
    for (const CuttingJob &job : request.jobs)
        piecesLeft += job.group.PieceCount();
    const qint64 pieces = std::max<qint64>(1, piecesLeft);
    // The share of the pieces laid out or of the work done, whichever is
    // further on, and never back.
    int shown = -1;
    auto report = [&](qint64 laid, long long done) {
        const int permille = static_cast<int>(std::min<long double>(
            999, std::max<long double>(1000.0L * laid / pieces, work > 0 ? 1000.0L * done / work : 0)));
        if (progress && permille > shown) {
            shown = permille;
            progress(permille);
        }
    };
    budget.OnProgress([&](long long done) { report(pieces - piecesLeft, done); });
    QHash<int, int> drawn; // sheets taken from each shared stock
    for (const CuttingJob &listed : request.jobs) {
        MaterialPlan material;
        const CuttingJob job = Stocked(listed, drawn);
        material.job = job;
        const qint64 jobPieces = job.group.PieceCount();
        MaterialProblem m = Build(job, request.settings);
        material.problems = job.sheets.isEmpty() ? QStringList{StockProblem(listed)} : m.problems;
        if (material.problems.isEmpty() && !m.problem.items.empty()) {
            // A share of what is left by pieces: what a material does not use goes on to the next.
            const long long share =
                piecesLeft > 0
                    ? static_cast<long long>(static_cast<long double>(budget.Left()) * jobPieces / piecesLeft)
                    : 0;
            SearchBudget part = budget.Part(share);
            GuillotineSolution solution;
            const bool solved = GuillotineSolver::Solve(m.problem, &part, &solution);
            budget.Absorb(part);
            if (budget.IsCancelled()) {
                plan.cancelled = true;
                return plan;
            }
            if (solved)
                material.sheets = Sheets(m, solution, request.settings, job);
            else
                material.problems.append(StockProblem(job));
        }
        piecesLeft -= jobPieces;
        Draw(material, &drawn);
        plan.materials.append(material);
        report(pieces - piecesLeft, 0);
    }
    plan.timedOut = budget.IsTimedOut();
    if (progress)
        progress(1000);
    return plan;
}

} // namespace CuttingOptimizer
