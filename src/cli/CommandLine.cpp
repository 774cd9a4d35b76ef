#include "CommandLine.h"

#include "CommandArguments.h"
#include "CommandOptions.h"
#include "CommandOutputs.h"
#include "CommandSupport.h"
#include "LayoutCommand.h"
#include "core/settings/ProgramFolders.h"
#include "core/settings/OutputSettings.h"
#include "core/settings/Settings.h"
#include "core/settings/StoredDescriptions.h"
#include "core/costing/Costing.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/interchange/ConvertTable.h"
#include "core/interchange/DbfFile.h"
#include "core/interchange/OptimizerExport.h"
#include "core/interchange/OptimizerTables.h"
#include "core/interchange/CsvExport.h"
#include "core/interchange/CsvImport.h"
#include "core/interchange/ZakImport.h"
#include "core/base/NumberText.h"
#include "core/document/OrderOpening.h"
#include "core/base/ReasonMessage.h"
#include "core/model/OrderFile.h"
#include "core/model/TPanelList.h"
#include "core/base/TextFile.h"
#include "core/rules/BoxDescriptions.h"
#include "core/rules/BoxUnfolding.h"

#include <QFileInfo>

#include <QTextStream>

namespace CommandLine {

namespace {

using namespace CommandSupport;

QString RecordText(int records)
{
    return QStringLiteral("записей: %1").arg(records);
}

int CheckData(CommandArguments args, QTextStream &out, QTextStream &err)
{
    QString folder;
    if (!args.TakeOption(QStringLiteral("--data"), &folder))
        return Usage(err, QStringLiteral("После --data нужна папка справочников."));
    if (!args.Rest().isEmpty())
        return Usage(err, QStringLiteral("Непонятный параметр: %1").arg(args.Rest().first()));
    folder = FolderOrDefault(folder);

    out << "Папка справочников: " << folder << "\n";
    ReferenceDirectories directories;
    const DirectoryLoadReport report = directories.LoadAll(folder);
    for (const auto &file : report.loaded)
        out << file.name << ": " << RecordText(file.records) << "\n";
    if (!report.IsOk()) {
        err << report.failedFile << ": ошибка, " << report.failure.Text() << "\n";
        return 1;
    }
    for (const auto &[file, status] : directories.LoadNameLists(folder)) {
        if (!status) {
            err << file << ": ошибка, " << status.Text() << "\n";
            return 1;
        }
    }
    out << ReferenceDirectories::ColoursFile << ": " << RecordText(int(directories.Colours.size())) << "\n"
        << ReferenceDirectories::MaterialTypesFile << ": " << RecordText(int(directories.MaterialTypes.size())) << "\n"
        << ReferenceDirectories::EdgeTypesFile << ": " << RecordText(int(directories.EdgeTypes.size())) << "\n";
    return 0;
}

int Cost(CommandArguments args, QTextStream &out, QTextStream &err)
{
    QString folder;
    QString decimalsText;
    if (!args.TakeOption(QStringLiteral("--data"), &folder)
        || !args.TakeOption(QStringLiteral("--decimals"), &decimalsText))
        return Usage(err, QStringLiteral("После --data и --decimals нужно значение."));
    const QString path = args.TakePositional();
    if (path.isEmpty() || !args.Rest().isEmpty())
        return Usage(err, QStringLiteral("Команде cost нужен один файл заказа."));
    int decimals = 2;
    if (!ReadDecimals(decimalsText, &decimals))
        return Usage(err, QStringLiteral("--decimals: число знаков от 1 до 10."));

    ReferenceDirectories directories;
    TPanelList order;
    if (const int code = OpenOrder(path, folder, &directories, &order, err))
        return code;
    const Costing::Totals totals = Costing::OrderTotals(order, directories.Paz.Price, decimals);
    if (!totals.problem.isEmpty()) {
        err << path << ": " << totals.problem << "\n";
        return 1;
    }
    out << "Стоимость: " << totals.price << "\n" << totals.markup << "\n";
    return 0;
}

int ImportZakCommand(CommandArguments args, QTextStream &out, QTextStream &err)
{
    QString folder;
    QString target;
    if (!args.TakeOption(QStringLiteral("--data"), &folder) || !args.TakeOption(QStringLiteral("--out"), &target))
        return Usage(err, QStringLiteral("После --data и --out нужно значение."));
    const QString source = args.TakePositional();
    if (source.isEmpty() || target.isEmpty() || !args.Rest().isEmpty())
        return Usage(err, QStringLiteral("Команде import-zak нужны файл *.zak и --out ЗАКАЗ.zk3."));
    CommandOutputs outputs(Inputs({source}, folder), err);
    outputs.Add(QStringLiteral("--out"), target, OutputTarget::Kind::Order);
    if (const int code = outputs.Check())
        return code;

    ReferenceDirectories directories;
    if (!LoadDirectories(FolderOrDefault(folder), &directories, err))
        return 2;
    TPanelList order;
    const OpenResult result = ZakImport::Import(source, directories, &order);
    if (!result.IsOk())
        return ReportRefusal(source, result, err);
    const Status saved = order.Save(target);
    if (!saved) {
        err << saved.Text() << "\n";
        return 2;
    }
    outputs.Keep();
    out << target << ": панелей: " << order.Count() << "\n";
    return 0;
}

// The directories of the reference folder, and the order a command adds
// to: a copy of EXISTING, or a new one. 0, or the exit code with the reason
// printed.
int OpenOrderToAddTo(const QString &folder, const QString &existing, ReferenceDirectories *directories,
                     TPanelList *order, QTextStream &err)
{
    if (!LoadDirectories(FolderOrDefault(folder), directories, err))
        return 2;
    if (existing.isEmpty())
        return 0;
    const OpenResult opened = OrderOpening::OpenOrderFile(existing, *directories, order);
    return opened.IsOk() ? 0 : ReportRefusal(existing, opened, err);
}

// 1 when a row is refused (every reason on standard error, nothing
// written), 2 when a file cannot be read or written.
int ImportCsvCommand(CommandArguments args, QTextStream &out, QTextStream &err)
{
    QString folder;
    QString target;
    QString existing;
    if (!args.TakeOption(QStringLiteral("--data"), &folder) || !args.TakeOption(QStringLiteral("--out"), &target)
        || !args.TakeOption(QStringLiteral("--order"), &existing))
        return Usage(err, QStringLiteral("После --data, --out и --order нужно значение."));
    const QString source = args.TakePositional();
    if (source.isEmpty() || target.isEmpty() || !args.Rest().isEmpty())
        return Usage(err, QStringLiteral("Команде import-csv нужны файл *.csv и --out ЗАКАЗ.zk3."));
    CommandOutputs outputs(Inputs({source, existing}, folder), err);
    outputs.Add(QStringLiteral("--out"), target, OutputTarget::Kind::Order);
    if (const int code = outputs.Check())
        return code;

    Settings settings;
    (void)settings.Load();
    ReferenceDirectories directories;
    TPanelList order;
    if (const int code = OpenOrderToAddTo(folder, existing, &directories, &order, err))
        return code;
    const CsvImport::Result result =
        CsvImport::ImportFile(source, directories, settings.Value(SettingKeys::SettConstName), &order);
    if (!result.status) {
        err << source << ": " << result.status.Text() << "\n";
        return 2;
    }
    if (!result.reasons.isEmpty()) {
        for (const QString &reason : result.reasons)
            err << source << ": " << reason << "\n";
        return 1;
    }
    const Status saved = order.Save(target);
    if (!saved) {
        err << saved.Text() << "\n";
        return 2;
    }
    outputs.Keep();
    out << target << ": панелей добавлено: " << result.added << ", в заказе: " << order.Count() << "\n";
    return 0;
}

int Unfold(CommandArguments args, QTextStream &out, QTextStream &err)
{
    QString folder;
    QString target;
    QString existing;
    QString prefix;
    const bool hasPrefix = args.Rest().contains(QStringLiteral("--box-prefix"));
    if (!args.TakeOption(QStringLiteral("--data"), &folder) || !args.TakeOption(QStringLiteral("--out"), &target)
        || !args.TakeOption(QStringLiteral("--order"), &existing)
        || !args.TakeOption(QStringLiteral("--box-prefix"), &prefix))
        return Usage(err, QStringLiteral("После --data, --out, --order и --box-prefix нужно значение."));
    const QString boxFile = args.TakePositional();
    if (boxFile.isEmpty() || target.isEmpty() || !args.Rest().isEmpty())
        return Usage(err, QStringLiteral("Команде unfold нужны файл *.box и --out ЗАКАЗ.zk3."));
    CommandOutputs outputs(Inputs({boxFile, existing}, folder), err);
    outputs.Add(QStringLiteral("--out"), target, OutputTarget::Kind::Order);
    if (const int code = outputs.Check())
        return code;

    Settings settings;
    (void)settings.Load();
    if (!hasPrefix)
        prefix = settings.Value(SettingKeys::SettConstKorobName);
    ReferenceDirectories directories;
    TPanelList order;
    if (const int code = OpenOrderToAddTo(folder, existing, &directories, &order, err))
        return code;
    const BoxUnfolding::Report report =
        BoxUnfolding::UnfoldFile(boxFile, prefix, StoredDescriptions::Load(settings).boxes, directories, &order);
    for (const QStringList &reasons : report.failures)
        err << ReasonMessage::ComposeLines(BoxConstruction::Heading, reasons) << "\n";
    if (!report.stop) {
        err << boxFile << ": " << report.stop.Text() << "\n";
        return 2;
    }
    if (report.built == 0) {
        err << target << ": ни один короб не построен, заказ не записан\n";
        return 1;
    }
    QByteArray bytes;
    Status saved = OrderFile::Bytes(order, &bytes);
    if (saved)
        saved = OutputTarget::Write(target, bytes);
    if (!saved) {
        err << saved.Text() << "\n";
        return 2;
    }
    outputs.Keep();
    if (target != OutputTarget::StandardOutput)
        out << target << ": коробов построено: " << report.built << ", не построено: " << report.failures.size()
            << ", панелей в заказе: " << order.Count() << "\n";
    return report.failures.isEmpty() ? 0 : 1;
}

// Writes "Convert.DBF" as the menu command does; 1 when the optimizer's
// tables cannot be read (the menu command would be disabled) or a panel's
// size to cut comes out below 1 mm, 2 when the order or a table cannot be
// read or the table cannot be written.
int ExportCommand(CommandArguments args, QTextStream &out, QTextStream &err)
{
    QString folder;
    OptimizerExport::Folders folders;
    const bool reduce = args.TakeFlag(QStringLiteral("--reduce"));
    if (!args.TakeOption(QStringLiteral("--data"), &folder)
        || !args.TakeOption(QStringLiteral("--convert"), &folders.convert)
        || !args.TakeOption(QStringLiteral("--sheets"), &folders.sheets))
        return Usage(err, QStringLiteral("После --data, --convert и --sheets нужна папка."));
    const QString path = args.TakePositional();
    if (path.isEmpty() || folders.convert.isEmpty() || folders.sheets.isEmpty() || !args.Rest().isEmpty())
        return Usage(err, QStringLiteral("Команде export нужны файл заказа, --convert ПАПКА и --sheets ПАПКА."));
    const Status connected = OptimizerExport::Connect(folders);
    if (!connected) {
        err << connected.Text() << "\n";
        return 1;
    }
    const QStringList inputs{path, DbfFile::FindInFolder(folders.sheets, OptimizerTables::TypesFile),
                             DbfFile::FindInFolder(folders.sheets, OptimizerTables::BordersFile)};
    CommandOutputs outputs(Inputs(inputs, folder), err);
    outputs.Add(QStringLiteral("--convert"), DbfFile::FindInFolder(folders.convert, ConvertTable::FileName),
                OutputTarget::Kind::Table);
    if (outputs.Check())
        return 2;
    ReferenceDirectories directories;
    TPanelList order;
    if (OpenOrder(path, folder, &directories, &order, err) != 0)
        return 2;
    const OptimizerExport::Result exported = OptimizerExport::Export(order, folders, reduce);
    if (!exported.status) {
        err << exported.status.Text() << "\n";
        return exported.refused ? 1 : 2;
    }
    outputs.Keep();
    if (!exported.warning.isEmpty())
        err << exported.warning << "\n";
    out << "Записано деталей: " << exported.written << "\n";
    return 0;
}

int ExportCsv(CommandArguments args, QTextStream &out, QTextStream &err)
{
    QString folder;
    QString target;
    const bool cutSizeAsked = args.TakeFlag(QStringLiteral("--cut-size"));
    if (!args.TakeOption(QStringLiteral("--data"), &folder) || !args.TakeOption(QStringLiteral("--out"), &target))
        return Usage(err, QStringLiteral("После --data и --out нужно значение."));
    const QString path = args.TakePositional();
    if (path.isEmpty() || target.isEmpty() || !args.Rest().isEmpty())
        return Usage(err, QStringLiteral("Команде export-csv нужны файл заказа и --out ФАЙЛ.csv."));
    const bool toStandardOutput = target == OutputTarget::StandardOutput;
    CommandOutputs outputs(Inputs({path}, folder), err);
    outputs.Add(QStringLiteral("--out"), target, OutputTarget::Kind::Csv);
    if (const int code = outputs.Check())
        return code;
    Settings settings;
    (void)settings.Load();
    const bool cutSize = cutSizeAsked || OutputSettings::Load(settings).cutSize;

    ReferenceDirectories directories;
    TPanelList order;
    if (const int code = OpenOrder(path, folder, &directories, &order, err))
        return code;
    if (order.Count() == 0) {
        err << CsvExport::NoPanels << "\n";
        return 1;
    }
    const QString refusal = CsvExport::Refusal(order, cutSize);
    if (!refusal.isEmpty()) {
        err << refusal << "\n";
        return 1;
    }
    const Status written = OutputTarget::Write(target, CsvExport::Bytes(order, cutSize));
    if (!written) {
        err << written.Text() << "\n";
        return 2;
    }
    outputs.Keep();
    if (!toStandardOutput)
        out << target << ": строк: " << order.Count() << "\n";
    return 0;
}

} // namespace

bool IsCommand(const QString &word)
{
    return word == u"check-data" || word == u"report" || word == u"cost" || word == u"import-zak"
           || word == u"import-csv" || word == u"unfold" || word == u"export" || word == u"export-csv"
           || word == u"layout" || word == u"--help" || word == u"-h" || word == u"help";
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
        Usage(err, QStringLiteral("«%1» - не команда и не файл заказа.").arg(args.first()));
        return false;
    }
    if (args.size() > 1) {
        Usage(err, QStringLiteral("После файла заказа ничего не указывается: %1").arg(args.mid(1).join(u' ')));
        return false;
    }
    return true;
}

int Run(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const QString command = args.value(0);
    if (command == u"--help" || command == u"-h" || command == u"help") {
        out << UsageText();
        return 0;
    }
    if (IsCommand(command)) {
        if (const int code = CommandOptions::Check(command, args.mid(1), err))
            return code;
    }
    const CommandArguments rest(args.mid(1));
    if (command == u"check-data")
        return CheckData(rest, out, err);
    if (command == u"cost")
        return Cost(rest, out, err);
    if (command == u"import-zak")
        return ImportZakCommand(rest, out, err);
    if (command == u"import-csv")
        return ImportCsvCommand(rest, out, err);
    if (command == u"unfold")
        return Unfold(rest, out, err);
    if (command == u"export")
        return ExportCommand(rest, out, err);
    if (command == u"export-csv")
        return ExportCsv(rest, out, err);
    if (command == u"layout")
        return LayoutCommand::Run(rest, out, err);
    return Usage(err, QStringLiteral("Неизвестная команда: %1").arg(command));
}

} // namespace CommandLine
