/*
 * Holds the table of commands and derives from it both the --help text and the check of a
 * command's options. Each Command lists its usage words. A command takes an option only if one of
 * its usage words points to that option, and for report only if that word's kinds include the
 * report kind. Problem runs before a command's handler and refuses unknown, foreign or repeated
 * options. UsageText joins each command's usage line and description and fills in the layout
 * defaults from CuttingLimits.
 */
#include "CommandTable.h"

#include "CommandArguments.h"
#include "LayoutCommand.h"
#include "OrderCommands.h"
#include "ReportCommand.h"
#include "core/base/NumberText.h"
#include "core/cutting/CuttingLimits.h"

namespace CommandTable {

namespace {

using namespace Option;

// The report kinds, in the order --help lists them; ReportUser accepts only these as the report's
// first plain word.
constexpr const char16_t *kReportKinds[] = {u"parts", u"statistics", u"boxes", u"markups", u"labels"};

// The paints test of report: every report kind writes a PDF, so it always paints.
bool Always(const QStringList &)
{
    return true;
}

bool PaintsLayout(const QStringList &args)
{
    // Looks for the option names among all the words, so layout paints only with --pdf, --svg or
    // --labels; a layout that writes only the CSV plan does not.
    for (const CommandOption *painted : {&Pdf, &Svg, &Labels}) {
        if (args.contains(painted->Name()))
            return true;
    }
    return false;
}

// Built once from kReportKinds as "parts|statistics|boxes|markups|labels"; it becomes the text of
// any usage word whose text is null.
const QString kAllKinds = [] {
    QStringList kinds;
    for (const char16_t *kind : kReportKinds)
        kinds.append(QString::fromUtf16(kind));
    return kinds.join(u'|');
}();

// The order here is the order of --help. Takes matches a usage word by its option pointer, so a
// command accepts an option only when it is listed here. {nullptr, nullptr} stands for the report
// kinds, a word whose text is a line break splits the usage line, and false shows an option
// without brackets. Only the layout description carries %1 to %6, which UsageText fills; a %N
// marker added to any other text here would take one of those values.
const QList<Command> kCommands = {
    {u"check-data",
     {{&Data, u"ПАПКА"}},
     u"      прочитать справочники папки и показать, сколько записей в каждом файле;\n"
     u"      без --data берется папка, с которой работает окно программы\n",
     OrderCommands::CheckData},
    {u"cost",
     {{nullptr, u"ЗАКАЗ"}, {&Data, u"ПАПКА"}, {&Decimals, u"N"}},
     u"      открыть заказ (*.zk3, или *.zak через соответствие материалов) и показать\n"
     u"      стоимость и наценку, как в окне программы; N - знаков после запятой (1-10)\n",
     OrderCommands::Cost},
    {u"import-zak",
     {{nullptr, u"ФАЙЛ.zak"}, {&Out, u"ЗАКАЗ.zk3", false}, {&Data, u"ПАПКА"}},
     u"      перевести заказ программы \"Ральвекс 1\" в файл заказа\n",
     OrderCommands::ImportZak},
    {u"unfold",
     {{nullptr, u"ФАЙЛ.box"},
      {&Out, u"ЗАКАЗ.zk3", false},
      {&Order, u"ЗАКАЗ.zk3"},
      {&Data, u"ПАПКА"},
      {&BoxPrefix, u"П"}},
     u"      разложить короба файла буфера на панели нового заказа (или копии заказа\n"
     u"      --order); \"*\" вместо названия дает следующее название по умолчанию с\n"
     u"      префиксом П (по умолчанию - из настроек программы)\n",
     OrderCommands::Unfold},
    {u"import-csv",
     {{nullptr, u"ФАЙЛ.csv"}, {&Out, u"ЗАКАЗ.zk3", false}, {&Order, u"ЗАКАЗ.zk3"}, {&Data, u"ПАПКА"}},
     u"      перенести панели и короба списка деталей CSV в новый заказ (или копию\n"
     u"      заказа --order); материалы, торцовки и пазы - по справочникам\n",
     OrderCommands::ImportCsv},
    {u"export",
     {{nullptr, u"ЗАКАЗ"}, {&Convert, u"ПАПКА", false}, {&Sheets, u"ПАПКА", false}, {&Reduce}, {&Data, u"ПАПКА"}},
     u"      записать детали заказа, идущие в раскрой, в таблицу Convert.DBF папки\n"
     u"      --convert с кодами из таблиц Types.dbf и Borders.dbf папки --sheets;\n"
     u"      --reduce - занизить размеры под торцовки\n",
     OrderCommands::Export},
    {u"report",
     {{nullptr, nullptr},
      {nullptr, u"ЗАКАЗ"},
      {&Pdf, u"ОТЧЕТ.pdf", false},
      {&Data, u"ПАПКА"},
      {nullptr, u"\n"},
      {&Decimals, u"N", true, u"|parts|statistics|boxes|markups|"},
      {&NoPrices, u"", true, u"|parts|statistics|boxes|"},
      {&Panels, u"all|cutting|not-cutting", true, u"|parts|labels|"},
      {&CutSize, u"", true, u"|parts|labels|"}},
     u"      напечатать отчет заказа в файл PDF: карточки раскроя, статистику по\n"
     u"      материалам, короба, наценки или этикетки деталей (по одной на деталь);\n"
     u"      --cut-size - и размеры для раскроя за вычетом торцовок; номера деталей,\n"
     u"      низ страницы и лист этикеток - по настройкам программы;\n"
     u"      --pdf \"-\" - отчет на стандартный вывод; --decimals - не для labels,\n"
     u"      --no-prices - для parts, statistics и boxes, --panels и --cut-size -\n"
     u"      для parts и labels\n",
     ReportCommand::Run,
     Always},
    {u"export-csv",
     {{nullptr, u"ЗАКАЗ"}, {&Out, u"ФАЙЛ.csv", false}, {&Data, u"ПАПКА"}, {&CutSize}},
     u"      записать список деталей в файл CSV (UTF-8, точка с запятой, десятичная\n"
     u"      запятая); --cut-size - и размеры для раскроя за вычетом торцовок;\n"
     u"      --out \"-\" - таблица на стандартный вывод\n",
     OrderCommands::ExportCsv},
    {u"layout",
     {{nullptr, u"ЗАКАЗ|СПИСОК.csv"},
      {nullptr, u"[...]"},
      {&Out, u"ПЛАН.csv", false},
      {&Pdf, u"КАРТЫ.pdf"},
      {&Data, u"ПАПКА"},
      {nullptr, u"\n"},
      {&Sheet, u"ДxШ"},
      {&Kerf, u"N"},
      {&Trim, u"N"},
      {&Stages, u"2|3"},
      {&Rotate, u"yes|no"},
      {nullptr, u"\n"},
      {&Seconds, u"S"},
      {&Offcuts, u"yes|no"},
      {&Cuts, u"РЕЗЫ.csv"},
      {&Dxf, u"ПАПКА"},
      {nullptr, u"\n"},
      {&Svg, u"ПАПКА"},
      {&Labels, u"ЭТИКЕТКИ.pdf"},
      {&Record}},
     u"      разложить детали, идущие в раскрой, по листам (гильотинный раскрой) и\n"
     u"      записать план раскроя: листы - из справочника Sheets.txt или %1x%2,\n"
     u"      пропил %3 мм, обрезка кромок %4 мм, %5 стадии, %6 секунды на поиск; --sheet\n"
     u"      и --rotate - один лист и поворот деталей для всех материалов; --pdf - и\n"
     u"      карты раскроя, как их печатает окно; --offcuts - брать ли сначала\n"
     u"      остатки из Offcuts.txt (по умолчанию - как в настройках);\n"
     u"      --cuts - все резы по порядку пилы;\n"
     u"      --dxf, --svg - чертеж каждого листа в папку (001.dxf, 001.svg, ...);\n"
     u"      --labels - этикетки деталей в порядке, в котором они выходят из-под пилы;\n"
     u"      --record - учесть раскрой: списать использованные остатки и листы со\n"
     u"      склада (Offcuts.txt, Sheets.txt) и добавить новые деловые остатки\n"
     u"      (план - только в файл);\n"
     u"      несколько заказов и списков (до 100) - на одних листах: номер детали\n"
     u"      с номером заказа (2-17), в плане столбец \"Заказ\"\n",
     LayoutCommand::Run,
     PaintsLayout},
};

const QString kHead = QStringLiteral("Ральвекс 3\n"
                                     "\n"
                                     "Запуск: Ralvex3 [ЗАКАЗ]            открыть окно программы\n"
                                     "        Ralvex3 КОМАНДА [параметры]\n"
                                     "\n"
                                     "Команды:\n");

const QString kTail = QStringLiteral("  --help\n"
                                     "      этот список\n"
                                     "\n"
                                     "Параметр, которого команда (или отчет) не берет, не принимается.\n"
                                     "\n"
                                     "Результат не записывается поверх файла, который команда читает, и поверх\n"
                                     "существующего файла другого рода (заказ - только поверх заказа, отчет - поверх\n"
                                     "PDF, таблица CSV - поверх такой же таблицы, план раскроя - поверх плана;\n"
                                     "пустой файл заменяется).\n"
                                     "\n"
                                     "Коды завершения: 0 - готово, 1 - заказ не принят или не все короба построены,\n"
                                     "размер для раскроя меньше 1 мм (для layout - деталь не помещается на лист,\n"
                                     "нечего раскраивать или с --record остатков и листов, взятых в раскрой, на\n"
                                     "складе уже нет),\n"
                                     "2 - файл не прочитан или не записан, неверные параметры.\n");

// The usage line of a command, as "--help" shows it.
QString UsageLine(const Command &command)
{
    // Example: cost gives "  cost ЗАКАЗ [--data ПАПКА] [--decimals N]" plus a line end. A word
    // without an option is written plainly, an optional option goes in brackets, and a required
    // one goes without.
    QString line = QStringLiteral("  ") + QString::fromUtf16(command.name);
    for (const UsageWord &word : command.usage) {
        const QString text = word.text ? QString::fromUtf16(word.text) : kAllKinds;
        // A line break continues the usage on a new line indented by eight spaces.
        if (text == u"\n") {
            line += QStringLiteral("\n        ");
            continue;
        }
        // The optional flag of a word without an option is not used.
        if (!word.option) {
            line += u' ' + text;
            continue;
        }
        // An option with empty text is a flag: --reduce shows as "[--reduce]".
        const QString typed = text.isEmpty() ? word.option->Name() : word.option->Name() + u' ' + text;
        line += word.optional ? QStringLiteral(" [%1]").arg(typed) : u' ' + typed;
    }
    return line + u'\n';
}

// Whether user ("cost", or "report parts") takes option.
bool Takes(const QString &user, const CommandOption &option)
{
    // For "report parts" the name is "report" and the kind is "parts"; for a name without a space
    // the kind is empty, which matters only to a usage word with kinds, and only report's words
    // have them.
    const QString name = user.section(u' ', 0, 0);
    const QString kind = user.section(u' ', 1);
    const Command *command = Find(name);
    if (!command)
        return false;
    for (const UsageWord &word : command->usage) {
        // Options are matched by address, so the option must be one of the Option constants, as
        // Option::Find returns them; the first usage word that holds it decides. Example:
        // --decimals for "report labels" has the kinds "|parts|statistics|boxes|markups|", which
        // hold no "|labels|", so it is refused.
        if (word.option == &option)
            return !word.kinds || QStringView(word.kinds).contains(QString(u'|' + kind + u'|'));
    }
    return false;
}

QStringList OptionsOf(const QString &user)
{
    QStringList names;
    // Walking Option::All gives each name once and in its order.
    for (const CommandOption *option : Option::All) {
        if (Takes(user, *option))
            names.append(option->Name());
    }
    return names;
}

// "report" and its kind, the first word that is neither an option nor the
// value of one; empty when there is no known kind.
QString ReportUser(const QStringList &args)
{
    // Example: for "--data D parts o.zk3", D is skipped together with --data and "parts" gives
    // "report parts"; for "o.zk3 parts" the first plain word is not a kind, so the result is
    // empty.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &word = args.at(i);
        if (word.startsWith(QLatin1String("--"))) {
            // An unknown option has no known value to skip, so the word after it is read as a
            // plain word.
            const CommandOption *option = Option::Find(word);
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
    // mid(7) drops "report " (seven characters), leaving only the kind for the report's message.
    if (user.startsWith(QLatin1String("report ")))
        return QStringLiteral("Параметр %1 не относится к отчету %2 (его параметры: %3).")
            .arg(name, user.mid(7), taken);
    return QStringLiteral("Параметр %1 не относится к команде %2 (ее параметры: %3).").arg(name, user, taken);
}

} // namespace

const Command *Find(const QString &word)
{
    for (const Command &command : kCommands) {
        if (word == QStringView(command.name))
            return &command;
    }
    return nullptr;
}

QString UsageText()
{
    QString text = kHead;
    for (const Command &command : kCommands)
        text += UsageLine(command) + QString::fromUtf16(command.description);
    // The layout's defaults are the cutting table's, written once there.
    text += kTail;
    // QString::arg fills the lowest-numbered marker left at each call, so the order of these calls
    // maps SheetLength to %1 through Seconds to %6 in the layout description; Seconds is a double
    // and is written through NumberText::FromDouble.
    return text.arg(CuttingLimits::SheetLength.initial)
        .arg(CuttingLimits::SheetWidth.initial)
        .arg(CuttingLimits::Kerf.initial)
        .arg(CuttingLimits::Trim.initial)
        .arg(CuttingLimits::Stages.initial)
        .arg(NumberText::FromDouble(CuttingLimits::Seconds.initial));
}

QString Problem(const QString &command, const QStringList &args)
{
    // For report, the options taken depend on the kind, so user becomes e.g. "report parts". With
    // no known kind, or with an unknown command, nothing is refused here.
    const QString user = command == u"report" ? ReportUser(args) : command;
    if (user.isEmpty() || !Find(command))
        return {};
    QStringList seen;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &word = args.at(i);
        // Plain words such as inputs and kinds are skipped; the word after a value option is never
        // examined, because i steps past it, so in "--out --data" the "--data" is read as the
        // value of --out.
        if (!word.startsWith(QLatin1String("--")))
            continue;
        const CommandOption *option = Option::Find(word);
        if (!option)
            return QStringLiteral("Неизвестный параметр: %1").arg(word);
        if (!Takes(user, *option))
            return NotUsed(word, user);
        // Example: "layout --kerf 4 --kerf 5" stops at the second --kerf. The checks run in the
        // order unknown, not taken, repeated, so each word gives at most one reason.
        if (seen.contains(word))
            return QStringLiteral("Параметр %1 указан дважды.").arg(word);
        seen.append(word);
        if (option->takesValue)
            ++i;
    }
    return {};
}

} // namespace CommandTable
