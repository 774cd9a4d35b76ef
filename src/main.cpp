#include "gui/shell/Application.h"
#include "cli/CommandLine.h"
#include "cli/LayoutPdfCommand.h"
#include "cli/ReportCommand.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <csignal>

int main(int argc, char *argv[])
{
    // Past a file-size limit (ulimit -f) a write fails with EFBIG, and the
    // save says so and keeps the old file; the signal would end the program
    // first, and the window with the user's order.
    std::signal(SIGXFSZ, SIG_IGN);

    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    // Reports need fonts, hence a GUI application, but never a screen; a
    // layout without its diagrams needs neither, and starts sooner without.
    const bool diagrams = arguments.value(0) == u"layout"
                          && (arguments.contains(QStringLiteral("--pdf")) || arguments.contains(QStringLiteral("--svg"))
                              || arguments.contains(QStringLiteral("--labels")));
    if (arguments.value(0) == u"report" || diagrams) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        QGuiApplication::setApplicationName(QStringLiteral("Ralvex3"));
        QTextStream out(stdout);
        QTextStream err(stderr);
        if (diagrams)
            return LayoutPdfCommand::Run(arguments.mid(1), out, err);
        return ReportCommand::Run(arguments.mid(1), out, err);
    }

    if (!arguments.isEmpty() && CommandLine::IsCommand(arguments.first())) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Ralvex3"));
        QTextStream out(stdout);
        QTextStream err(stderr);
        return CommandLine::Run(arguments, out, err);
    }

    // Arguments the window would refuse are refused before the windowing
    // system is reached: without a display it would end the program with
    // its own message instead of the usage.
    {
        QTextStream err(stderr);
        if (!CommandLine::WindowArguments(CommandLine::WithoutToolkitOptions(arguments), err))
            return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ralvex3"));
    // The toolkit has taken its own options (-platform, -style) out by now.
    const QStringList windowArguments = QCoreApplication::arguments().mid(1);
    QTextStream err(stderr);
    if (!CommandLine::WindowArguments(windowArguments, err))
        return 2;
    return Application::Run(app, windowArguments);
}
