/*
 * Starts the program in this order: Russian Qt translations, a splash, the settings, the main
 * window through TMain::Start, a recovery copy, an order named on the command line, and then the
 * event loop.
 */
#include "Application.h"

#include "AppIcon.h"
#include "gui/order/FileCommands.h"
#include "TMain.h"
#include "core/settings/ProgramFolders.h"
#include "core/document/RecoveryCopy.h"
#include "core/settings/Settings.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QSplashScreen>
#include <QTranslator>

namespace Application {

namespace {

std::unique_ptr<QSplashScreen> ShowSplash()
{
    auto splash = std::make_unique<QSplashScreen>(AppIcon::SplashPicture(QSize(192, 146)),
                                                  Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    splash->show();
    // Events are processed once so the splash is painted before the slow start blocks the loop.
    QApplication::processEvents();
    return splash;
}

} // namespace

void LoadRussianTranslations(QApplication &app)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString &name : {QStringLiteral("qtbase_ru"), QStringLiteral("qt_ru")}) {
        // Each translator is owned by the application; one that fails to load is deleted at once,
        // so a missing file is simply skipped.
        auto *translator = new QTranslator(&app);
        if (translator->load(name, folder))
            app.installTranslator(translator);
        else
            delete translator;
    }
}

int Run(QApplication &app, const QStringList &arguments)
{
    LoadRussianTranslations(app);
    auto splash = ShowSplash();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    app.setWindowIcon(AppIcon::Icon());

    Settings settings;
    // A file that is refused is reported by the window, and left as it is.
    (void)settings.Load();
    const auto main = TMain::Start(settings, ProgramFolders::ShippedFolder(), ProgramFolders::DataHome());
    QApplication::restoreOverrideCursor();
    main->show();
    // The splash closes once the main window is shown.
    splash->finish(main.get());
    main->KeepRecoveryCopy(RecoveryCopy::DefaultFolder());
    // An order given by the file manager opens as "Открыть" would open it.
    if (!arguments.isEmpty())
        main->Files()->OpenChosen(arguments.first());
    return app.exec();
}

} // namespace Application
