// The window started as the program starts it, with one scripted step, for
// tst_recovery to kill and start again:
//   RecoveryChild HOME RECOVERY edit      adds a panel through the panels
//       tab, prints "ready" once the recovery copy holds it, and runs on;
//   RecoveryChild HOME RECOVERY restore   answers the start's question "Да",
//       prints what the window shows, then closes it answering "Нет".
// HOME holds "Data" and "Ralvex3.ini". Message boxes answer from a queue.
#include "GuiHelpers.h"
#include "gui/shell/MainMenu.h"
#include "gui/widgets/MessageBox.h"
#include "core/document/OrderDocument.h"
#include "core/document/RecoveryKeeper.h"
#include "core/settings/Settings.h"
#include "gui/shell/TMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {

void AddPanel(TMain &main)
{
    auto *schemes = main.findChild<QComboBox *>(QStringLiteral("Schems"));
    schemes->setCurrentIndex(schemes->findText(QStringLiteral("Кухня")));
    auto *name = main.findChild<QLineEdit *>(QStringLiteral("PName"));
    name->setFocus();
    name->selectAll();
    TypeText(name, QStringLiteral("Полка"));
    for (const char *field : {"Dlina", "Shir"}) {
        auto *size = main.findChild<QSpinBox *>(QString::fromLatin1(field));
        size->setFocus();
        size->selectAll();
        QTest::keyClicks(size, QStringLiteral("500"));
    }
    QTest::keyClick(name, Qt::Key_Return);
}

void Print(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() != 3)
        return 2;
    const QString home = args.at(0);
    const bool restore = args.at(2) == u"restore";
    MessageBox::SetTestMode(true);
    if (restore)
        MessageBox::QueueAnswer(QMessageBox::Yes);

    Settings settings(QDir(home).filePath(QStringLiteral("Ralvex3.ini")));
    (void)settings.Load();
    const auto window = TMain::Start(settings, QStringLiteral(RALVEX_HELP_DIR), home);
    TMain &main = *window;
    main.show();
    main.KeepRecoveryCopy(args.at(1));

    if (restore) {
        Print(QStringLiteral("title=") + main.windowHandle()->title());
        Print(QStringLiteral("panels=%1").arg(main.Order().Count()));
        Print(QStringLiteral("saved=%1").arg(main.Document().IsSaved()));
        Print(QStringLiteral("asked=") + MessageBox::ShownTexts().join(u'|'));
        MessageBox::QueueAnswer(QMessageBox::No);
        QTimer::singleShot(0, &main, [&main] { main.Menu()->Action(QStringLiteral("N6"))->trigger(); });
        return app.exec();
    }
    QObject::connect(main.Recovery(), &RecoveryKeeper::written, &main, [] { Print(QStringLiteral("ready")); });
    main.Recovery()->SetDelays(0, RecoveryKeeper::kPeriodMs);
    AddPanel(main);
    return app.exec();
}
