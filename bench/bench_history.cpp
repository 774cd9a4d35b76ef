// Heap taken by the undo history: 10,000 single-panel additions to the
// 100,000-panel order, once straight into the document (the order's own
// growth) and once through the history; the difference is what the
// history keeps.

#include "core/document/OrderDocument.h"
#include "gui/document/OrderHistory.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <malloc.h>

namespace {

constexpr int kAdditions = 10000;

size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

TMyPanel Panel(const OrderDocument &document, int i)
{
    TMyPanel panel = document.Order().Item(i % 1000);
    panel.KName.clear();
    panel.KType.clear();
    panel.KDescription.clear();
    panel.Name = QStringLiteral("Добавленная %1").arg(i);
    return panel;
}

// Heap growth over the additions; with a history, it is kept alive.
double Growth(const QString &folder, const QString &order, bool withHistory)
{
    OrderDocument document;
    if (!document.LoadDirectories(folder).IsOk() || !document.Open(order).IsOk())
        return -1;
    OrderHistory history(document);
    const size_t before = HeapInUse();
    for (int i = 0; i < kAdditions; ++i) {
        auto edit = std::make_unique<OrderEdit>();
        edit->Append(Panel(document, i));
        if (withHistory) {
            history.Do(std::move(edit), OrderHistory::AddPanelText(QStringLiteral("Добавленная %1").arg(i)));
        } else {
            document.Apply(*edit);
        }
    }
    const double grown = double(HeapInUse() - before) / (1024 * 1024);
    std::fprintf(stderr, "%s: %d panels\n", withHistory ? "history" : "plain", document.Order().Count());
    return grown;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_history DATA_DIR BIG.zk3\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString order = QString::fromLocal8Bit(argv[2]);
    const double plain = Growth(folder, order, false);
    const double kept = Growth(folder, order, true);
    if (plain < 0 || kept < 0)
        return 2;
    std::printf(
        "history_mb %.1f (10,000 additions to a 100,000-panel order; order growth %.1f MB, with history %.1f MB)\n",
        kept - plain, plain, kept);
    return 0;
}
