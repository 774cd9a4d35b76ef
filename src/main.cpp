#include "app/Application.h"
#include "app/CommandLine.h"
#include "reports/ReportCommand.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    // Reports need fonts, hence a GUI application, but no screen.
    if (arguments.value(0) == u"report") {
        if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        QGuiApplication::setApplicationName(QStringLiteral("Ralvex3"));
        QTextStream out(stdout);
        QTextStream err(stderr);
        return ReportCommand::Run(arguments.mid(1), out, err);
    }

    if (!arguments.isEmpty() && CommandLine::IsCommand(arguments.first())) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Ralvex3"));
        QTextStream out(stdout);
        QTextStream err(stderr);
        return CommandLine::Run(arguments, out, err);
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
