// Times what the window does on big orders: opening the 100,000-panel order
// (read, check, tree, totals, box choice), adding one panel to a
// 10,000-panel order (validation, tree node, totals, box choice),
// unfolding a buffer of 1,000 boxes, and undoing and redoing that unfolding
// (one step each, tree and totals included).

#include "gui/order/FileCommands.h"
#include "gui/shell/MainMenu.h"
#include "gui/widgets/MessageBox.h"
#include "gui/document/OrderHistory.h"
#include "core/settings/Settings.h"
#include "gui/shell/TMain.h"
#include "core/base/TextFile.h"
#include "gui/rules/BoxBuffer.h"
#include "gui/rules/BoxCommands.h"
#include "gui/rules/BoxesTab.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSpinBox>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double Ms(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Finds the spin boxes named Dlina and Shir and sets them to 720 and 560 before the additions.
void Describe(TMain &main)
{
    main.findChild<QSpinBox *>(QStringLiteral("Dlina"))->setValue(720);
    main.findChild<QSpinBox *>(QStringLiteral("Shir"))->setValue(560);
}

} // namespace

int main(int argc, char *argv[])
{
    // The offscreen platform must be set before QApplication exists, so the window is shown
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: bench_window DATA_DIR BIG.zk3 MEDIUM.zk3 BOXES.box\n");
        return 2;
    }
    MessageBox::SetTestMode(true);
    QTemporaryDir home;
    // Settings go to a file in a temporary folder, and the reference folder is set before
    // TMain::Start reads them.
    Settings settings(home.filePath(QStringLiteral("Ralvex3.ini")));
    settings.SetValue(SettingKeys::ReferenceFolderText, QString::fromLocal8Bit(argv[1]));
    // dataHome is the folder containing DATA_DIR, since absolutePath gives the path without its
    // last part.
    const QString dataHome = QFileInfo(QString::fromLocal8Bit(argv[1])).absolutePath();
    const auto window = TMain::Start(settings, home.path(), dataHome);
    TMain &main = *window;
    if (!main.DirectoriesLoaded())
        return 2;
    main.show();

    QElapsedTimer timer;
    timer.start();
    // The open is timed through the window's own file command, so it includes whatever that
    // command does after reading.
    main.Files()->OpenChosen(QString::fromLocal8Bit(argv[2]));
    const double open = Ms(timer);
    const int bigPanels = main.Order().Count();

    main.Files()->OpenChosen(QString::fromLocal8Bit(argv[3]));
    Describe(main);
    // Shown messages are cleared so the first one, printed on a refusal, comes from the additions.
    MessageBox::ClearShown();
    const int before = main.Order().Count();
    std::vector<double> adds;
    // The menu action is triggered 21 times; the check below expects each trigger to add one
    // panel, and the median is the eleventh of the sorted times.
    for (int i = 0; i < 21; ++i) {
        timer.restart();
        main.Menu()->Action(QStringLiteral("N22"))->trigger();
        adds.push_back(Ms(timer));
    }
    std::sort(adds.begin(), adds.end());
    // If any trigger did not add a panel, the run counts as refused, which makes the exit code 1.
    const bool refused = main.Order().Count() != before + int(adds.size());
    if (refused)
        std::fprintf(stderr, "%s\n", qUtf8Printable(MessageBox::ShownTexts().first()));
    std::printf("window_open_ms %.0f (%d panels)\nadd_panel_ms %.2f (median, order of %d panels)%s\n", open, bigPanels,
                adds[adds.size() / 2], main.Order().Count(), refused ? " REFUSED" : "");
    // Unfolding a buffer of 1,000 boxes of a 10-panel rule into an empty order.
    main.Files()->New();
    QStringList boxes;
    if (!TextFile::ReadLines(QString::fromLocal8Bit(argv[4]), &boxes))
        return 2;
    main.Boxes()->Buffer()->SetLines(boxes);
    // Messages are cleared again so the printed count covers only those shown during the
    // unfolding.
    MessageBox::ClearShown();
    timer.restart();
    main.BoxActions()->Unfold();
    const double unfold = Ms(timer);
    std::printf("unfold_ms %.0f (%d boxes, %d panels, %lld refused)\n", unfold, int(boxes.size()), main.Order().Count(),
                qlonglong(MessageBox::ShownTexts().size()));
    std::vector<double> undos;
    std::vector<double> redos;
    // Each undo is followed by a redo, so every undo starts from the unfolded order and the count
    // printed after the loop is that of the redone unfolding.
    for (int i = 0; i < 7; ++i) {
        timer.restart();
        main.History()->Undo();
        undos.push_back(Ms(timer));
        timer.restart();
        main.History()->Redo();
        redos.push_back(Ms(timer));
    }
    std::sort(undos.begin(), undos.end());
    std::sort(redos.begin(), redos.end());
    std::printf("unfold_undo_ms %.1f (median of 7, %d panels)\nunfold_redo_ms %.1f (median of 7)\n",
                undos[undos.size() / 2], main.Order().Count(), redos[redos.size() / 2]);
    main.Document().New();
    return refused ? 1 : 0;
}
