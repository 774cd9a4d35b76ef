// Times the reports on big orders: filling the statistics rows of the
// 100,000-panel order, and writing 1,000 cutting cards as PDF.

#include "core/directories/ReferenceDirectories.h"
#include "core/document/OrderOpening.h"
#include "core/model/TPanelList.h"
#include "gui/reports/BandReport.h"
#include "core/reports/ReportRows.h"
#include "gui/reports/Reports.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The offscreen platform is set before QGuiApplication is built, because the platform is
    // chosen at construction, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_reports DATA_DIR BIG.zk3\n");
        return 2;
    }
    ReferenceDirectories directories;
    if (!directories.LoadAll(QString::fromLocal8Bit(argv[1])).IsOk())
        return 2;
    TPanelList order;
    order.MarkUps = &directories.MarkUps;
    if (!OrderOpening::OpenOrderFile(QString::fromLocal8Bit(argv[2]), directories, &order).IsOk())
        return 1;

    QElapsedTimer timer;
    // The timer starts after loading, so the statistics figure covers only building the rows.
    timer.start();
    const QList<ReportRows::StatRow> rows = ReportRows::Statistics(order, directories.Paz.Price);
    const double statistics = timer.nsecsElapsed() / 1e6;

    TPanelList cards;
    // Takes up to the first 1,000 panels; a smaller order gives as many cards as it has panels.
    for (int i = 0; i < 1000 && i < order.Count(); ++i)
        cards.Add(order.Item(i));
    QTemporaryDir dir;
    // The render figure covers both preparing the layout and writing the PDF.
    timer.restart();
    const Reports::Prepared prepared = Reports::Prepare(Reports::Kind::Parts, cards, directories, {});
    QString error;
    const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
    if (BandReport::WritePdf(prepared.layout, pdf, &error) != BandReport::Outcome::Done)
        return 2;
    const double render = timer.nsecsElapsed() / 1e6;
    // The PDF size is printed in whole kilobytes, with the remainder dropped by integer division.
    std::printf("statistics_rows_ms %.0f (%lld rows from %d panels)\ncards_pdf_ms %.0f (1,000 cards, %lld KB)\n",
                statistics, qlonglong(rows.size()), order.Count(), render, QFileInfo(pdf).size() / 1024);
    return 0;
}
