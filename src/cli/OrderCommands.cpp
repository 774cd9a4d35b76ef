/*
 * Carries out the order commands: checking the reference folder, costing an order, importing .zak
 * and CSV files, unfolding boxes into panels, and exporting to the optimizer's table or to CSV.
 * Each command takes its options and flags first, then one positional file, and gives a usage
 * error when any word is left. Writing commands register their targets with CommandOutputs and
 * call Check before any input is opened; Keep is reached only after the output has been written.
 * Apart from usage errors, the exit code is 1 when the data is refused and 2 when a file cannot be
 * read or written.
 */
#include "OrderCommands.h"

#include "CommandArguments.h"
#include "CommandContext.h"
#include "CommandOutputs.h"
#include "CommandSupport.h"
#include "core/base/ReasonMessage.h"
#include "core/costing/Costing.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/document/OrderOpening.h"
#include "core/interchange/ConvertTable.h"
#include "core/interchange/CsvExport.h"
#include "core/interchange/CsvImport.h"
#include "core/interchange/DbfFile.h"
#include "core/interchange/OptimizerExport.h"
#include "core/interchange/OptimizerTables.h"
#include "core/interchange/ZakImport.h"
#include "core/model/OrderFile.h"
#include "core/model/TPanelList.h"
#include "core/rules/BoxDescriptions.h"
#include "core/rules/BoxUnfolding.h"
#include "core/settings/OutputSettings.h"
#include "core/settings/ProgramFolders.h"
#include "core/settings/Settings.h"
#include "core/settings/StoredDescriptions.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace OrderCommands {

using namespace CommandSupport;

namespace {

// The count label printed for each directory file and name list in CheckData.
QString RecordText(int records)
{
    return QStringLiteral("записей: %1").arg(records);
}

// The directories of the reference folder, and the order a command adds
// to: a copy of EXISTING, or a new one. 0, or the exit code with the reason
// printed.
int OpenOrderToAddTo(CommandContext &context, const QString &folder, const QString &existing, TPanelList *order,
                     QTextStream &err)
{
    // The directories are loaded even when no existing order is given, so the importer and the
    // unfolder have them to resolve names against.
    if (!context.LoadDirectories(folder))
        return 2;
    // With no EXISTING the caller's order is left as constructed, so the command starts from an
    // empty order.
    if (existing.isEmpty())
        return 0;
    const OpenResult opened = OrderOpening::OpenOrderFile(existing, context.Directories(), order);
    return opened.IsOk() ? 0 : ReportRefusal(existing, opened, err);
}

} // namespace

int CheckData(CommandArguments args, CommandContext &context, QTextStream &out, QTextStream &err)
{
    QString folder;
    if (const QString problem = args.TakeOptions({{Option::Data, &folder}}, QStringLiteral("нужна папка справочников"));
        !problem.isEmpty())
        return Usage(err, problem);
    // Only the first unexpected word is named.
    if (!args.Rest().isEmpty())
        return Usage(err, QStringLiteral("Непонятный параметр: %1").arg(args.Rest().first()));
    folder = context.Folder(folder);

    out << "Папка справочников: " << folder << "\n";
    ReferenceDirectories &directories = context.Directories();
    // Files that loaded are printed before any failure is reported, so the output shows how far
    // loading got.
    const DirectoryLoadReport report = directories.LoadAll(folder);
    for (const auto &file : report.loaded)
        out << file.name << ": " << RecordText(file.records) << "\n";
    if (!report.IsOk()) {
        err << report.failedFile << ": ошибка, " << report.failure.Text() << "\n";
        return 2;
    }
    // As the window reads them: a list the folder lacks comes from the program's own "Data".
    const QString programData = QDir(ProgramFolders::DataHome()).filePath(QStringLiteral("Data"));
    // The first name list that fails stops the command with 2, and its path is the one
    // NameListPath chooses between the reference folder and the program's folder.
    for (const auto &[file, status] : directories.LoadNameLists(folder, programData)) {
        if (!status) {
            err << ReferenceDirectories::NameListPath(folder, programData, file) << ": ошибка, " << status.Text()
                << "\n";
            return 2;
        }
    }
    const QPair<QString, qsizetype> lists[] = {
        {ReferenceDirectories::ColoursFile, directories.Colours.size()},
        {ReferenceDirectories::MaterialTypesFile, directories.MaterialTypes.size()},
        {ReferenceDirectories::EdgeTypesFile, directories.EdgeTypes.size()}};
    for (const auto &[file, count] : lists) {
        const QString path = ReferenceDirectories::NameListPath(folder, programData, file);
        // The note naming the program's copy is added only when the reference folder itself lacks
        // the file.
        const bool own = !QFileInfo::exists(QDir(folder).filePath(file));
        out << file << ": " << RecordText(int(count))
            << (own ? QStringLiteral(" (в папке справочников нет, взят из %1)").arg(QDir::toNativeSeparators(path))
                    : QString())
            << "\n";
    }
    return 0;
}

int Cost(CommandArguments args, CommandContext &context, QTextStream &out, QTextStream &err)
{
    QString folder;
    QString decimalsText;
    if (const QString problem = args.TakeOptions({{Option::Data, &folder}, {Option::Decimals, &decimalsText}});
        !problem.isEmpty())
        return Usage(err, problem);
    const QString path = args.TakePositional();
    if (path.isEmpty() || !args.Rest().isEmpty())
        return Usage(err, QStringLiteral("Команде cost нужен один файл заказа."));
    // Two decimals are used unless --decimals gives another count; a value ReadDecimals refuses is
    // a usage error.
    int decimals = 2;
    if (!context.ReadDecimals(decimalsText, &decimals))
        return Usage(err, QStringLiteral("%1: число знаков от 1 до 10.").arg(Option::Decimals.Name()));

    TPanelList order;
    // OpenOrder returns the exit code itself when the order or the directories cannot be read.
    if (const int code = context.OpenOrder(path, folder, &order))
        return code;
    // The totals are priced from the Paz price list; a nonempty problem is refused with 1 and
    // nothing is printed to standard output.
    const Costing::Totals totals = Costing::OrderTotals(order, context.Directories().Paz.Price, decimals);
    if (!totals.problem.isEmpty()) {
        err << path << ": " << totals.problem << "\n";
        return 1;
    }
    out << "Стоимость: " << totals.price << "\n" << totals.markup << "\n";
    return 0;
}

namespace {

// The order into its file, or onto standard output for "-"; false, with
// the reason said, when it cannot be written.
bool WriteOrder(const TPanelList &order, const QString &target, QTextStream &err)
{
    Status saved;
    // For standard output the whole order is serialized first, and nothing is written if
    // serialization fails.
    if (target == OutputTarget::StandardOutput) {
        QByteArray bytes;
        saved = OrderFile::Bytes(order, &bytes);
        if (saved)
            saved = OutputTarget::Write(target, bytes);
    } else {
        // Written a block of panels at a time: a large order is never held twice.
        saved = order.Save(target);
    }
    if (!saved)
        err << saved.Text() << "\n";
    return saved.IsOk();
}

} // namespace

int ImportZak(CommandArguments args, CommandContext &context, QTextStream &out, QTextStream &err)
{
    QString folder;
    QString target;
    if (const QString problem = args.TakeOptions({{Option::Data, &folder}, {Option::Out, &target}}); !problem.isEmpty())
        return Usage(err, problem);
    const QString source = args.TakePositional();
    if (source.isEmpty() || target.isEmpty() || !args.Rest().isEmpty())
        return Usage(err, QStringLiteral("Команде import-zak нужны файл *.zak и --out ЗАКАЗ.zk3."));
    // The targets are checked against the inputs before any directory or source is read, so a bad
    // target fails early.
    CommandOutputs outputs(context.Inputs({source}, folder), err);
    outputs.Add(Option::Out.Name(), target, OutputTarget::Kind::Order);
    if (const int code = outputs.Check())
        return code;

    if (!context.LoadDirectories(folder))
        return 2;
    TPanelList order;
    const OpenResult result = ZakImport::Import(source, context.Directories(), &order);
    if (!result.IsOk())
        return ReportRefusal(source, result, err);
    // If the order cannot be written, the command returns 2 and Keep is never reached.
    if (!WriteOrder(order, target, err))
        return 2;
    outputs.Keep();
    // The summary goes out only for a file target, so standard output carries nothing but the
    // order when it is the target.
    if (target != OutputTarget::StandardOutput)
        out << target << ": панелей: " << order.Count() << "\n";
    return 0;
}

// 1 when a row is refused (every reason on standard error, nothing
// written), 2 when a file cannot be read or written.
int ImportCsv(CommandArguments args, CommandContext &context, QTextStream &out, QTextStream &err)
{
    QString folder;
    QString target;
    QString existing;
    if (const QString problem =
            args.TakeOptions({{Option::Data, &folder}, {Option::Out, &target}, {Option::Order, &existing}});
        !problem.isEmpty())
        return Usage(err, problem);
    const QString source = args.TakePositional();
    if (source.isEmpty() || target.isEmpty() || !args.Rest().isEmpty())
        return Usage(err, QStringLiteral("Команде import-csv нужны файл *.csv и --out ЗАКАЗ.zk3."));
    CommandOutputs outputs(context.Inputs({source, existing}, folder), err);
    outputs.Add(Option::Out.Name(), target, OutputTarget::Kind::Order);
    if (const int code = outputs.Check())
        return code;

    TPanelList order;
    if (const int code = OpenOrderToAddTo(context, folder, existing, &order, err))
        return code;
    const CsvImport::Result result = CsvImport::ImportFile(
        source, context.Directories(), context.StoredSettings().Value(SettingKeys::SettConstName), &order);
    // A file that cannot be read returns 2 before any row reasons are looked at.
    if (!result.status) {
        err << source << ": " << result.status.Text() << "\n";
        return 2;
    }
    // If one row is refused, the whole order is left unwritten, even when other rows were
    // imported.
    if (!result.reasons.isEmpty()) {
        for (const QString &reason : result.reasons)
            err << source << ": " << reason << "\n";
        return 1;
    }
    if (!WriteOrder(order, target, err))
        return 2;
    outputs.Keep();
    if (target != OutputTarget::StandardOutput)
        out << target << ": панелей добавлено: " << result.added << ", в заказе: " << order.Count() << "\n";
    return 0;
}

int Unfold(CommandArguments args, CommandContext &context, QTextStream &out, QTextStream &err)
{
    QString folder;
    QString target;
    QString existing;
    QString prefix;
    // The presence of the option is checked before TakeOptions removes it from Rest, so a prefix
    // given as empty can be told apart from an absent one.
    const bool hasPrefix = args.Rest().contains(Option::BoxPrefix.Name());
    if (const QString problem = args.TakeOptions({{Option::Data, &folder},
                                                  {Option::Out, &target},
                                                  {Option::Order, &existing},
                                                  {Option::BoxPrefix, &prefix}});
        !problem.isEmpty())
        return Usage(err, problem);
    const QString boxFile = args.TakePositional();
    if (boxFile.isEmpty() || target.isEmpty() || !args.Rest().isEmpty())
        return Usage(err, QStringLiteral("Команде unfold нужны файл *.box и --out ЗАКАЗ.zk3."));
    CommandOutputs outputs(context.Inputs({boxFile, existing}, folder), err);
    outputs.Add(Option::Out.Name(), target, OutputTarget::Kind::Order);
    if (const int code = outputs.Check())
        return code;

    const Settings &settings = context.StoredSettings();
    // Only an absent --box-prefix falls back to the stored setting; a prefix given explicitly,
    // even an empty one, is kept.
    if (!hasPrefix)
        prefix = settings.Value(SettingKeys::SettConstKorobName);
    TPanelList order;
    if (const int code = OpenOrderToAddTo(context, folder, existing, &order, err))
        return code;
    const BoxUnfolding::Report report = BoxUnfolding::UnfoldFile(
        boxFile, prefix, StoredDescriptions::Load(settings).boxes, context.Directories(), &order);
    // failures and failedBoxes run in parallel, so index i pairs a box name with its reasons;
    // these are printed even when a stop follows.
    for (qsizetype i = 0; i < report.failures.size(); ++i)
        err << boxFile << ", " << report.failedBoxes.at(i) << ": "
            << ReasonMessage::ComposeLines(BoxConstruction::Heading, report.failures.at(i)) << "\n";
    // A stop status returns 2 after the per-box failures have been printed, and nothing is
    // written.
    if (!report.stop) {
        err << boxFile << ": " << report.stop.Text() << "\n";
        return 2;
    }
    // If no box was built, the command returns 1 and the order is not written, even when EXISTING
    // had panels.
    if (report.built == 0) {
        err << target << ": ни один короб не построен, заказ не записан\n";
        return 1;
    }
    if (!WriteOrder(order, target, err))
        return 2;
    outputs.Keep();
    if (target != OutputTarget::StandardOutput)
        out << target << ": коробов построено: " << report.built << ", не построено: " << report.failures.size()
            << ", панелей в заказе: " << order.Count() << "\n";
    // Partial success still writes the order. For example, 3 boxes built and 1 failed writes the
    // file, reports "3" and "1", and exits 1.
    return report.failures.isEmpty() ? 0 : 1;
}

// Writes "Convert.DBF" as the menu command does; 1 when the optimizer's
// tables cannot be read (the menu command would be disabled) or a panel's
// size to cut comes out below 1 mm, 2 when the order or a table cannot be
// read or the table cannot be written.
int Export(CommandArguments args, CommandContext &context, QTextStream &out, QTextStream &err)
{
    QString folder;
    OptimizerExport::Folders folders;
    const bool reduce = args.TakeFlag(Option::Reduce);
    if (const QString problem = args.TakeOptions(
            {{Option::Data, &folder}, {Option::Convert, &folders.convert}, {Option::Sheets, &folders.sheets}},
            QStringLiteral("нужна папка"));
        !problem.isEmpty())
        return Usage(err, problem);
    const QString path = args.TakePositional();
    if (path.isEmpty() || folders.convert.isEmpty() || folders.sheets.isEmpty() || !args.Rest().isEmpty())
        return Usage(err, QStringLiteral("Команде export нужны файл заказа, --convert ПАПКА и --sheets ПАПКА."));
    // Connect is called before the inputs are listed, because the tables to check are looked up in
    // the sheets folder it names; if it fails, the command returns 2.
    const Status connected = OptimizerExport::Connect(folders);
    if (!connected) {
        err << connected.Text() << "\n";
        return 2;
    }
    // The optimizer's type and border tables from the sheets folder count as inputs, and the
    // Convert table in the convert folder is the one output.
    const QStringList inputs{path, DbfFile::FindInFolder(folders.sheets, OptimizerTables::TypesFile),
                             DbfFile::FindInFolder(folders.sheets, OptimizerTables::BordersFile)};
    CommandOutputs outputs(context.Inputs(inputs, folder), err);
    outputs.Add(Option::Convert.Name(), DbfFile::FindInFolder(folders.convert, ConvertTable::FileName),
                OutputTarget::Kind::Table);
    // Whatever code Check returns, this command maps it to 2.
    if (outputs.Check())
        return 2;
    TPanelList order;
    if (const int code = context.OpenOrder(path, folder, &order))
        return code;
    const OptimizerExport::Result exported = OptimizerExport::Export(order, folders, reduce);
    if (!exported.status) {
        err << exported.status.Text() << "\n";
        // A refusal, such as a cut size below 1 mm, returns 1; any other failure returns 2.
        return exported.refused ? 1 : 2;
    }
    outputs.Keep();
    // The warning is printed after a successful export, and the exit code stays 0.
    if (!exported.warning.isEmpty())
        err << exported.warning << "\n";
    out << "Записано деталей: " << exported.written << "\n";
    return 0;
}

int ExportCsv(CommandArguments args, CommandContext &context, QTextStream &out, QTextStream &err)
{
    QString folder;
    QString target;
    const bool cutSizeAsked = args.TakeFlag(Option::CutSize);
    if (const QString problem = args.TakeOptions({{Option::Data, &folder}, {Option::Out, &target}}); !problem.isEmpty())
        return Usage(err, problem);
    const QString path = args.TakePositional();
    if (path.isEmpty() || target.isEmpty() || !args.Rest().isEmpty())
        return Usage(err, QStringLiteral("Команде export-csv нужны файл заказа и --out ФАЙЛ.csv."));
    const bool toStandardOutput = target == OutputTarget::StandardOutput;
    CommandOutputs outputs(context.Inputs({path}, folder), err);
    outputs.Add(Option::Out.Name(), target, OutputTarget::Kind::Csv);
    if (const int code = outputs.Check())
        return code;
    // The flag can only switch cut sizes on; without it, the stored output setting decides.
    const bool cutSize = cutSizeAsked || OutputSettings::Load(context.StoredSettings()).cutSize;

    TPanelList order;
    if (const int code = context.OpenOrder(path, folder, &order))
        return code;
    // An order with no panels returns 1 and writes nothing.
    if (order.Count() == 0) {
        err << CsvExport::NoPanels << "\n";
        return 1;
    }
    // The refusal is checked before the bytes are built, so a refused order never reaches the
    // target.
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

} // namespace OrderCommands
