// Lays out the 500 published instances in this process, as `layout` would
// with --kerf 0 --trim 0 --stages 3 --sheet LxW --rotate no|yes --seconds S,
// and prints the sheets of each against the best known, per class and in
// all, with the time of each layout. Quicker than bench/cutting_instances.py
// (no processes, no plan files) for comparing searches; every plan is checked
// by PlanValidation. With --each, a line per instance that ends with a
// fingerprint of where its pieces lie: a change meant only to make the
// search quicker must leave every one as it was.
//
//   bench_search INSTANCES_DIR SECONDS [no|yes|both] [FILTER|@LIST] [--each]

#include "core/cutting/CuttingOptimizer.h"
#include "core/cutting/LowerBounds.h"
#include "core/cutting/PlanValidation.h"
#include "core/cutting/StripGreedy.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <cstdio>

namespace {

struct Instance
{
    QString path;
    int length = 0;
    int width = 0;
    QList<QPair<int, int>> items;
};

QList<QStringList> Rows(const QString &file)
{
    QFile f(file);
    QList<QStringList> rows;
    if (!f.open(QIODevice::ReadOnly))
        return rows;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        if (!line.isEmpty())
            rows.append(line.split(u','));
    }
    return rows;
}

QMap<QString, int> BestKnown(const QString &file)
{
    QMap<QString, int> best;
    for (const QStringList &row : Rows(file))
        best.insert(row.at(0), row.last().toInt());
    return best;
}

Instance Load(const QString &root, const QString &path)
{
    Instance instance;
    instance.path = path;
    for (const QStringList &row : Rows(root + u'/' + path + QStringLiteral("_items.csv")))
        instance.items.append({row.at(1).toInt(), row.at(2).toInt()});
    const QList<QStringList> bins = Rows(root + u'/' + path + QStringLiteral("_bins.csv"));
    if (!bins.isEmpty()) {
        instance.length = bins.first().at(1).toInt();
        instance.width = bins.first().at(2).toInt();
    }
    return instance;
}

CuttingRequest Request(const Instance &instance, bool turn, double seconds)
{
    CuttingRequest request;
    request.settings.kerf = 0;
    request.settings.trim = 0;
    request.settings.stages = 3;
    request.settings.seconds = seconds;
    CutGroup group{QStringLiteral("A"), QString(), {}};
    for (const auto &[length, width] : instance.items) {
        CutLine line;
        line.name = QStringLiteral("Деталь");
        line.length = length;
        line.width = width;
        line.count = 1;
        line.row = static_cast<int>(group.lines.size()) + 1;
        group.lines.append(line);
    }
    request.jobs.append(CuttingJob{group, {SheetStock{instance.length, instance.width, 0, !turn}}});
    return request;
}

// The problem the optimizer makes of the instance (no kerf, no trim, pieces
// of one size one item, in the order met), for its lower bound and its
// first layout.
GuillotineProblem Problem(const Instance &instance, bool turn)
{
    GuillotineProblem problem;
    problem.sheets.push_back(GuillotineSheet{instance.length, instance.width, 0, turn,
                                             static_cast<long long>(instance.length) * instance.width});
    QMap<QPair<int, int>, int> items;
    for (const QPair<int, int> &size : instance.items) {
        auto found = items.constFind(size);
        if (found == items.cend()) {
            found = items.insert(size, static_cast<int>(problem.items.size()));
            problem.items.push_back(GuillotineItem{size.first, size.second, 0});
        }
        ++problem.items[static_cast<size_t>(*found)].count;
    }
    return problem;
}

// A fingerprint of where every piece lies: a change to the search that
// should only make it quicker has to leave every one as it was.
quint32 Fingerprint(const CuttingPlan &plan)
{
    quint32 h = 2166136261u;
    auto mix = [&h](int value) { h = (h ^ static_cast<quint32>(value)) * 16777619u; };
    for (const MaterialPlan &material : plan.materials) {
        for (const PlanSheet &sheet : material.sheets) {
            mix(-1);
            for (const PlacedPiece &piece : sheet.pieces) {
                mix(piece.line);
                mix(piece.x);
                mix(piece.y);
                mix(piece.turned ? 1 : 0);
            }
        }
    }
    return h;
}

int FirstSheets(const GuillotineProblem &problem)
{
    GuillotineSolution first;
    return StripGreedy::Solve(problem, nullptr, &first) ? static_cast<int>(first.sheets.size()) : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_search INSTANCES_DIR SECONDS [no|yes|both] [FILTER|@LIST] [--each]\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const double seconds = QString::fromLocal8Bit(argv[2]).toDouble();
    const QString ways = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("both");
    const QString filter = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    const bool each = argc > 5 && QByteArray(argv[5]) == "--each";
    // "@FILE": only the instances FILE names, one "no|turn NAME" a line (as --each prints them).
    QSet<QString> listed;
    if (filter.startsWith(u'@')) {
        QFile list(filter.mid(1));
        if (list.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : list.readAll().split('\n')) {
                const QList<QByteArray> words = line.simplified().split(' ');
                if (words.size() >= 2)
                    listed.insert(QString::fromUtf8(words[0] + ' ' + words[1]));
            }
        }
    }
    int faults = 0;
    for (const bool turn : {false, true}) {
        if ((turn && ways == QLatin1String("no")) || (!turn && ways == QLatin1String("yes")))
            continue;
        const QMap<QString, int> best = BestKnown(
            root
            + (turn ? QStringLiteral("/data_bin_packing_3nhr.csv") : QStringLiteral("/data_bin_packing_3nho.csv")));
        QMap<QString, QList<int>> byClass; // sheets, best, lower bound
        int sheets = 0;
        int known = 0;
        qint64 slowest = 0;
        QString slowestName;
        for (auto it = best.begin(); it != best.end(); ++it) {
            if (listed.isEmpty()
                    ? !it.key().contains(filter)
                    : !listed.contains((turn ? QStringLiteral("turn ") : QStringLiteral("no ")) + it.key()))
                continue;
            const Instance instance = Load(root, it.key());
            const CuttingRequest request = Request(instance, turn, seconds);
            QElapsedTimer timer;
            timer.start();
            const CuttingPlan plan = CuttingOptimizer::Solve(request);
            const qint64 ms = timer.elapsed();
            if (!PlanValidation::Check(plan, request.settings).isEmpty() || plan.materials.isEmpty()) {
                ++faults;
                std::printf("%s: a faulty plan\n", qPrintable(it.key()));
                continue;
            }
            const int count = plan.SheetCount();
            const GuillotineProblem problem = Problem(instance, turn);
            const long long bound = LowerBounds::MartelloVigo(problem);
            if (ms > slowest) {
                slowest = ms;
                slowestName = it.key();
            }
            sheets += count;
            known += it.value();
            const QString cls = it.key().section(u'/', 1, 1).left(8);
            QList<int> &sums = byClass[cls];
            if (sums.isEmpty())
                sums = {0, 0, 0};
            sums[0] += count;
            sums[1] += it.value();
            sums[2] += static_cast<int>(bound);
            if (each)
                std::printf("%s %s %d %d %lld %lld ms first %d plan %08x\n", turn ? "turn" : "no", qPrintable(it.key()),
                            count, it.value(), bound, static_cast<long long>(ms), FirstSheets(problem),
                            Fingerprint(plan));
        }
        std::printf("%s turning, %.2f s\n", turn ? "with" : "without", seconds);
        for (auto c = byClass.begin(); c != byClass.end(); ++c)
            std::printf("  %-9s %5d / %5d  L2 %5d\n", qPrintable(c.key()), c.value()[0], c.value()[1], c.value()[2]);
        std::printf("  all       %5d / %5d (%+.2f %%), slowest %lld ms (%s)\n", sheets, known,
                    known ? 100.0 * (sheets - known) / known : 0.0, static_cast<long long>(slowest),
                    qPrintable(slowestName));
        std::fflush(stdout);
    }
    std::printf("faulty plans: %d\n", faults);
    return faults ? 1 : 0;
}
