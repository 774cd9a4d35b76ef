// The window opening an order given on the command line, as a whole
// process: start-up, the directories, the order read and checked, the tree,
// the totals and the box choice, the window shown and painted; then it
// ends. bench/run times it against the `Ralvex3 cost` process.

#include "gui/order/FileCommands.h"
#include "gui/widgets/MessageBox.h"
#include "core/settings/Settings.h"
#include "gui/shell/TMain.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_window_open DATA_DIR ORDER.zk3\n");
        return 2;
    }
    MessageBox::SetTestMode(true);
    QTemporaryDir home;
    Settings settings(home.filePath(QStringLiteral("Ralvex3.ini")));
    settings.SetValue(SettingKeys::ReferenceFolderText, QString::fromLocal8Bit(argv[1]));
    const auto window = TMain::Start(settings, home.path(), QFileInfo(QString::fromLocal8Bit(argv[1])).absolutePath());
    TMain &main = *window;
    if (!main.DirectoriesLoaded())
        return 2;
    main.show();
    main.Files()->OpenChosen(QString::fromLocal8Bit(argv[2]));
    QApplication::processEvents();
    main.grab(); // the window painted, the tree's visible rows among it
    if (main.Order().Count() == 0) {
        std::fprintf(stderr, "the order was not opened\n");
        return 1;
    }
    return 0;
}
