#include "gui/shell/Application.h"
#include "cli/CommandLine.h"

#include <QApplication>
#include <QCoreApplication>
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

    if (!arguments.isEmpty() && CommandLine::IsCommand(arguments.first()))
        return CommandLine::Main(argc, argv, arguments);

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
