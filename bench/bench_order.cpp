// Times opening a large order and computing its totals, the two things the
// window does after every command on a workshop's biggest orders.

#include "core/costing/Costing.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/document/OrderOpening.h"
#include "core/model/TPanelList.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Runs work the given number of times and returns the middle time after sorting, in milliseconds;
// runs must be at least 1.
double MedianMs(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_order DATA_DIR ORDER.zk3\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);
    ReferenceDirectories directories;
    if (!directories.LoadAll(folder).IsOk()) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 2;
    }
    TPanelList order;
    // order keeps a pointer to the directories' MarkUps, so directories must stay alive while
    // order is used; both live until the end of main.
    order.MarkUps = &directories.MarkUps;
    bool ok = true;
    // The same order is opened five times, and ok is ANDed across the runs, so a refusal in any
    // run stops the benchmark.
    const double open = MedianMs(5, [&] { ok = OrderOpening::OpenOrderFile(path, directories, &order).IsOk() && ok; });
    if (!ok) {
        std::fprintf(stderr, "the order was refused\n");
        return 1;
    }
    QString shown;
    // The totals are computed nine times, and shown keeps the price from the last run for
    // printing.
    const double totals = MedianMs(9, [&] { shown = Costing::OrderTotals(order, directories.Paz.Price, 2).price; });
    std::printf("panels %d\nopen_ms %.1f\ntotals_ms %.2f\nprice %s\n", order.Count(), open, totals, qPrintable(shown));
    return 0;
}
