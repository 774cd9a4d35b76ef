#include "CommandLine.h"

#include "CommandArguments.h"
#include "CommandContext.h"
#include "CommandSupport.h"
#include "CommandTable.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

namespace CommandLine {

namespace {

bool IsHelp(const QString &word)
{
    return word == u"--help" || word == u"-h" || word == u"help";
}

int RunInApplication(const QStringList &args)
{
    QCoreApplication::setApplicationName(QStringLiteral("Ralvex3"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return Run(args, out, err);
}

} // namespace

bool IsCommand(const QString &word)
{
    return CommandTable::Find(word) || IsHelp(word);
}

QStringList WithoutToolkitOptions(const QStringList &args)
{
    // As the toolkit documents them; it also takes them with two dashes.
    static const QStringList withValue{QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
                                       QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
                                       QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
                                       QStringLiteral("qwindowtitle"),    QStringLiteral("session"),
                                       QStringLiteral("display"),         QStringLiteral("geometry"),
                                       QStringLiteral("style"),           QStringLiteral("stylesheet")};
    static const QStringList alone{QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
                                   QStringLiteral("dograb")};
    QStringList rest;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &word = args.at(i);
        if (!word.startsWith(u'-') || word == u"-") {
            rest.append(word);
            continue;
        }
        const QString option = word.mid(word.startsWith(QLatin1String("--")) ? 2 : 1);
        const QString name = option.section(u'=', 0, 0);
        if (option.contains(u'=')
            && (withValue.contains(name) || name == u"qmljsdebugger" || name == u"dialogs" || name == u"fontengine"))
            continue;
        if (withValue.contains(option) && i + 1 < args.size())
            ++i;
        else if (!alone.contains(option))
            rest.append(word);
    }
    return rest;
}

bool WindowArguments(const QStringList &args, QTextStream &err)
{
    if (args.isEmpty())
        return true;
    if (!QFileInfo(args.first()).isFile()) {
        CommandSupport::Usage(err, QStringLiteral("«%1» - не команда и не файл заказа.").arg(args.first()));
        return false;
    }
    if (args.size() > 1) {
        CommandSupport::Usage(
            err, QStringLiteral("После файла заказа ничего не указывается: %1").arg(args.mid(1).join(u' ')));
        return false;
    }
    return true;
}

int Run(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const QString name = args.value(0);
    if (IsHelp(name)) {
        out << CommandTable::UsageText();
        return 0;
    }
    const CommandTable::Command *command = CommandTable::Find(name);
    if (!command)
        return CommandSupport::Usage(err, QStringLiteral("Неизвестная команда: %1").arg(name));
    const QStringList words = args.mid(1);
    if (const QString problem = CommandTable::Problem(name, words); !problem.isEmpty())
        return CommandSupport::Usage(err, problem);
    CommandContext context(err);
    return command->run(CommandArguments(words), context, out, err);
}

int Main(int &argc, char *argv[], const QStringList &args)
{
    const CommandTable::Command *command = CommandTable::Find(args.value(0));
    // Painting needs fonts, hence a GUI application, but never a screen; a
    // command that paints nothing needs neither, and starts sooner without.
    if (command && command->paints && command->paints(args.mid(1))) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return RunInApplication(args);
    }
    QCoreApplication app(argc, argv);
    return RunInApplication(args);
}

} // namespace CommandLine
