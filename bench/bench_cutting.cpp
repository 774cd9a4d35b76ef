// Times the steps of laying out an order in this process: opening it, its
// cut list, the layout itself (twice, to show it comes out the same), the
// check of the plan and the bytes of PLAN.csv.
//
//   bench_cutting DATA_DIR ORDER.zk3 [SECONDS]

#include "core/cutting/CuttingOptimizer.h"
#include "core/cutting/OrderCutList.h"
#include "core/cutting/PlanCsv.h"
#include "core/cutting/PlanValidation.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/directories/TSheetList.h"
#include "core/base/NumberText.h"
#include "core/document/OrderOpening.h"
#include "core/model/TPanelList.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // DATA_DIR and the order are required and SECONDS is optional; a missing argument exits with
    // 2, while the load failures below exit with 1.
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_cutting DATA_DIR ORDER.zk3 [SECONDS]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QElapsedTimer timer;
    // The timer starts before the reference directories load, so the opened figure covers both the
    // directories and the order.
    timer.start();
    ReferenceDirectories directories;
    TPanelList order;
    if (!directories.LoadAll(folder).IsOk()
        || !OrderOpening::Open(QString::fromLocal8Bit(argv[2]), directories, &order).IsOk()) {
        std::fprintf(stderr, "the order does not open\n");
        return 1;
    }
    // restart() returns the time since the last start and starts counting again, so each figure
    // below covers only the steps since the previous restart.
    const qint64 opened = timer.restart();
    QStringList problems;
    const CutList list = OrderCutList::From(order, false, &problems);
    TSheetList sheets;
    const QString sheetFile = QDir(folder).filePath(TSheetList::FileName);
    // When the sheet directory file is absent, sheets stays empty and the run goes on; only a file
    // that exists and fails to load stops it.
    if (QFileInfo::exists(sheetFile) && !sheets.Load(sheetFile)) {
        std::fprintf(stderr, "the sheet directory does not load\n");
        return 1;
    }
    CuttingSettings settings;
    // Without a fourth argument settings.seconds keeps its default; text that NumberText cannot
    // read as a number ends the run with 2.
    if (argc > 3 && !NumberText::ToDouble(QString::fromLocal8Bit(argv[3]), &settings.seconds))
        return 2;
    const CuttingRequest request = CuttingRequest::Make(list, sheets, settings);
    // listed covers building the cut list, loading the sheet file, reading the settings and making
    // the request.
    const qint64 listed = timer.restart();
    const CuttingPlan plan = CuttingOptimizer::Solve(request);
    const qint64 solved = timer.restart();
    const QStringList faults = PlanValidation::Check(plan, settings);
    const qint64 checked = timer.restart();
    const QByteArray bytes = PlanCsv::Bytes(plan);
    const qint64 written = timer.restart();
    // The second layout is not timed: it is solved from the same request and compared by its CSV
    // bytes, so any difference in where pieces lie fails the run.
    const bool same = PlanCsv::Bytes(CuttingOptimizer::Solve(request)) == bytes;
    // "Отмена" in the middle of the layout: how long until it returns.
    std::atomic_bool cancel{false};
    // The helper thread raises the flag after 300 ms; if the layout ends sooner,
    // cancelled.cancelled stays false and the report says it had ended.
    std::thread user([&cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancel = true;
    });
    timer.restart();
    const CuttingPlan cancelled = CuttingOptimizer::Solve(request, {}, &cancel);
    const qint64 ran = timer.elapsed();
    // Joining is required before main returns, because a std::thread that is still joinable when
    // destroyed calls std::terminate.
    user.join();

    qint64 pieceArea = 0;
    qint64 sheetArea = 0;
    // Yield is total piece area over total sheet area across all materials: for example, 6,000,000
    // over 8,000,000 prints 75.0 %. With no sheet area it prints 0.0 instead of dividing by zero.
    for (const MaterialPlan &m : plan.materials) {
        pieceArea += m.PieceArea();
        sheetArea += m.SheetArea();
    }
    std::printf("%lld pieces of %lld materials on %d sheets, yield %.1f %%%s; %lld problems, %lld faults; "
                "the same plan twice: %s\n",
                static_cast<long long>(list.PieceCount()), static_cast<long long>(list.groups.size()),
                plan.SheetCount(), sheetArea ? 100.0 * double(pieceArea) / double(sheetArea) : 0.0,
                plan.timedOut ? ", STOPPED BY THE CLOCK" : "", static_cast<long long>(plan.Problems().size()),
                static_cast<long long>(faults.size()), same ? "yes" : "NO");
    std::printf("open %lld ms, cut list %lld ms, layout %lld ms (limit %.1f s), check %lld ms, PLAN.csv bytes %lld ms "
                "(%lld KB)\n",
                opened, listed, solved, settings.seconds, checked, written,
                static_cast<long long>(bytes.size() / 1024));
    std::printf("cancelled after 300 ms: %s, returned after %lld ms\n",
                cancelled.cancelled ? "yes" : "NO (it had ended)", ran);
    // The exit code is 0 only when the check found no faults, the plan reports no problems and
    // both layouts gave the same bytes.
    return faults.isEmpty() && plan.Problems().isEmpty() && same ? 0 : 1;
}
