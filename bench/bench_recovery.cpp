// What the user waits for while the recovery copy of the 100,000-panel order
// is kept: after each of seven single-panel additions, the longest pause of
// the event loop (a timer that ticks every millisecond sees it) until the
// copy is on disk, and how long until it is; against the same copy written
// in the event loop's thread, as a plain save would.

#include "core/document/OrderDocument.h"
#include "core/document/RecoveryCopy.h"
#include "core/document/RecoveryKeeper.h"
#include "core/model/OrderFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 7;

struct Wait
{
    qint64 longestPause = 0;
    qint64 total = 0;
};

void AddPanel(OrderDocument &document, int i)
{
    TMyPanel panel = document.Order().Item(i);
    panel.KName.clear();
    panel.Name = QStringLiteral("Добавленная %1").arg(i);
    OrderEdit edit;
    edit.Append(panel);
    document.Apply(edit);
}

// Runs the event loop until done() holds, timing its longest pause.
Wait Measure(const std::function<void()> &step, const std::function<bool()> &done)
{
    Wait wait;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        wait.longestPause = std::max(wait.longestPause, now - last);
        last = now;
    });
    tick.start();
    step();
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const qint64 now = clock.elapsed();
    wait.longestPause = std::max(wait.longestPause, now - last);
    wait.total = now;
    return wait;
}

qint64 Median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_recovery DATA_DIR BIG.zk3\n");
        return 2;
    }
    OrderDocument document;
    if (!document.LoadDirectories(QString::fromLocal8Bit(argv[1])).IsOk()
        || !document.Open(QString::fromLocal8Bit(argv[2])).IsOk())
        return 2;
    QTemporaryDir folder;
    RecoveryCopy copy(folder.path());
    if (!copy.Start())
        return 2;
    RecoveryKeeper keeper(document, copy);
    keeper.SetDelays(0, RecoveryKeeper::kPeriodMs);
    int writes = 0;
    QObject::connect(&keeper, &RecoveryKeeper::written, [&] { ++writes; });

    std::vector<qint64> pauses, totals, plainPauses, plainTotals;
    for (int run = 0; run < kRuns; ++run) {
        const int before = writes;
        const Wait kept = Measure([&] { AddPanel(document, run); }, [&] { return writes > before; });
        pauses.push_back(kept.longestPause);
        totals.push_back(kept.total);
        bool written = false;
        const Wait plain = Measure(
            [&] {
                QTimer::singleShot(0, [&] {
                    QByteArray bytes;
                    written = OrderFile::Bytes(document.Order(), &bytes) && copy.Write(bytes, document.FileName());
                });
            },
            [&] { return written; });
        plainPauses.push_back(plain.longestPause);
        plainTotals.push_back(plain.total);
    }
    std::printf("recovery copy of %d panels, medians of %d: longest pause %lld ms, on disk after %lld ms; "
                "written in the window's thread: pause %lld ms, on disk after %lld ms\n",
                document.Order().Count(), kRuns, Median(pauses), Median(totals), Median(plainPauses),
                Median(plainTotals));
    keeper.Finish();
    return 0;
}
