#include "CommandOptions.h"

#include "CommandSupport.h"

namespace CommandOptions {

namespace {

struct Option
{
    const char16_t *name;
    bool takesValue;
    // The commands that use it, between bars; a report kind as "report parts".
    const char16_t *users;
};

const Option kOptions[] = {
    {u"--data", true,
     u"|check-data|cost|import-zak|import-csv|unfold|export|export-csv|layout"
     u"|report parts|report statistics|report boxes|report markups|report labels|"},
    // Labels carry no money.
    {u"--decimals", true, u"|cost|report parts|report statistics|report boxes|report markups|"},
    {u"--out", true, u"|import-zak|import-csv|unfold|export-csv|layout|"},
    {u"--order", true, u"|import-csv|unfold|"},
    {u"--box-prefix", true, u"|unfold|"},
    {u"--convert", true, u"|export|"},
    {u"--sheets", true, u"|export|"},
    {u"--reduce", false, u"|export|"},
    {u"--pdf", true, u"|layout|report parts|report statistics|report boxes|report markups|report labels|"},
    // The markups report asks no price question, and labels have no prices.
    {u"--no-prices", false, u"|report parts|report statistics|report boxes|"},
    {u"--panels", true, u"|report parts|report labels|"},
    {u"--cut-size", false, u"|export-csv|report parts|report labels|"},
    {u"--sheet", true, u"|layout|"},
    {u"--kerf", true, u"|layout|"},
    {u"--trim", true, u"|layout|"},
    {u"--stages", true, u"|layout|"},
    {u"--rotate", true, u"|layout|"},
    {u"--offcuts", true, u"|layout|"},
    {u"--seconds", true, u"|layout|"},
    {u"--cuts", true, u"|layout|"},
    {u"--record", false, u"|layout|"},
    {u"--dxf", true, u"|layout|"},
    {u"--svg", true, u"|layout|"},
    {u"--labels", true, u"|layout|"},
};

const char16_t *const kReportKinds[] = {u"parts", u"statistics", u"boxes", u"markups", u"labels"};

const Option *Find(QStringView name)
{
    for (const Option &option : kOptions) {
        if (name == QStringView(option.name))
            return &option;
    }
    return nullptr;
}

bool Uses(const Option &option, const QString &user)
{
    return QStringView(option.users).contains(QString(u'|' + user + u'|'));
}

QStringList OptionsOf(const QString &user)
{
    QStringList names;
    for (const Option &option : kOptions) {
        if (Uses(option, user))
            names.append(QString::fromUtf16(option.name));
    }
    return names;
}

// "report" and its kind, the first word that is neither an option nor the
// value of one; empty when there is no known kind.
QString ReportUser(const QStringList &args)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &word = args.at(i);
        if (word.startsWith(QLatin1String("--"))) {
            const Option *option = Find(word);
            if (option && option->takesValue)
                ++i;
            continue;
        }
        for (const char16_t *kind : kReportKinds) {
            if (word == QStringView(kind))
                return QStringLiteral("report ") + word;
        }
        return {};
    }
    return {};
}

QString NotUsed(const QString &name, const QString &user)
{
    const QString taken = OptionsOf(user).join(QStringLiteral(", "));
    if (user.startsWith(QLatin1String("report ")))
        return QStringLiteral("Параметр %1 не относится к отчету %2 (его параметры: %3).")
            .arg(name, user.mid(7), taken);
    return QStringLiteral("Параметр %1 не относится к команде %2 (ее параметры: %3).").arg(name, user, taken);
}

} // namespace

QString Problem(const QString &command, const QStringList &args)
{
    const QString user = command == u"report" ? ReportUser(args) : command;
    if (user.isEmpty())
        return {};
    QStringList seen;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &word = args.at(i);
        if (!word.startsWith(QLatin1String("--")))
            continue;
        const Option *option = Find(word);
        if (!option)
            return QStringLiteral("Неизвестный параметр: %1").arg(word);
        if (!Uses(*option, user))
            return NotUsed(word, user);
        if (seen.contains(word))
            return QStringLiteral("Параметр %1 указан дважды.").arg(word);
        seen.append(word);
        if (option->takesValue)
            ++i;
    }
    return {};
}

int Check(const QString &command, const QStringList &args, QTextStream &err)
{
    const QString problem = Problem(command, args);
    return problem.isEmpty() ? 0 : CommandSupport::Usage(err, problem);
}

} // namespace CommandOptions
