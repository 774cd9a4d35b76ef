#include "LayoutCommand.h"

#include "CommandArguments.h"
#include "CommandContext.h"
#include "CommandOutputs.h"
#include "CommandSupport.h"
#include "ReportCommand.h"
#include "gui/reports/CuttingDiagrams.h"
#include "core/settings/OutputSettings.h"
#include "core/settings/Settings.h"
#include "core/settings/StoredCuttingSettings.h"
#include "core/cutting/CutListCsv.h"
#include "core/cutting/CutsCsv.h"
#include "core/cutting/CuttingLimits.h"
#include "core/document/SheetFiles.h"
#include "core/cutting/PlanDxf.h"
#include "core/cutting/CuttingOptimizer.h"
#include "core/cutting/LayoutStep.h"
#include "core/cutting/OrderCutList.h"
#include "core/cutting/PlanCsv.h"
#include "core/cutting/StockRecording.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/directories/TOffcutList.h"
#include "core/directories/TSheetList.h"
#include "core/base/NumberText.h"
#include "core/base/SystemError.h"
#include "core/base/TextFields.h"
#include "core/document/OrderOpening.h"
#include "core/model/TPanelList.h"
#include "core/reports/CuttingRows.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace LayoutCommand {

namespace {

using namespace CommandSupport;

struct Options
{
    QStringList inputs;
    QString out;
    QString pdf;
    QString cuts;
    QString dxf;
    QString svg;
    QString labels;
    QString folder;
    bool record = false;
    CuttingSettings settings;
    CuttingRequest::Overrides overrides;
};

bool ReadWhole(const QString &text, const CuttingLimits::Limit<int> &limit, int *value)
{
    return NumberText::ToInt(text, value) && limit.Holds(*value);
}

// "в целых мм, от 0 до 50"
QString Range(const CuttingLimits::Limit<int> &limit)
{
    return QStringLiteral("в целых %1, от %2 до %3").arg(QString::fromUtf16(limit.unit)).arg(limit.low).arg(limit.high);
}

// "2800x2070", with a Latin or Cyrillic x or a times sign.
bool ReadSheet(QString text, SheetStock *sheet)
{
    text.replace(u'X', u'x').replace(u'\x0445', u'x').replace(u'\x0425', u'x').replace(u'\x00D7', u'x');
    const QStringList parts = text.split(u'x');
    return parts.size() == 2 && ReadWhole(parts.at(0).trimmed(), CuttingLimits::SheetLength, &sheet->length)
           && ReadWhole(parts.at(1).trimmed(), CuttingLimits::SheetWidth, &sheet->width);
}

// The problem with the options, or empty text.
QString TakeOptions(CommandArguments &args, Options *o)
{
    QString sheet, kerf, trim, stages, rotate, seconds, offcuts;
    using namespace Option;
    for (const auto &[option, value] : {std::pair{Out, &o->out},
                                        {Pdf, &o->pdf},
                                        {Cuts, &o->cuts},
                                        {Dxf, &o->dxf},
                                        {Svg, &o->svg},
                                        {Labels, &o->labels},
                                        {Data, &o->folder},
                                        {Sheet, &sheet},
                                        {Kerf, &kerf},
                                        {Trim, &trim},
                                        {Stages, &stages},
                                        {Rotate, &rotate},
                                        {Offcuts, &offcuts},
                                        {Seconds, &seconds}}) {
        if (const QString problem = args.TakeOptions({{option, value}}); !problem.isEmpty())
            return problem;
    }
    o->record = args.TakeFlag(Record);
    for (QString input = args.TakePositional(); !input.isEmpty(); input = args.TakePositional())
        o->inputs.append(input);
    if (!args.Rest().isEmpty())
        return QStringLiteral("Непонятный параметр: %1").arg(args.Rest().first());
    if (o->inputs.isEmpty() || o->out.isEmpty())
        return QStringLiteral("Команде layout нужны заказ или список деталей и --out ПЛАН.csv.");
    if (o->inputs.size() > CutList::MaxInputs)
        return QStringLiteral("Заказов и списков деталей %1, а за один раскрой — не больше %2.")
            .arg(o->inputs.size())
            .arg(CutList::MaxInputs);
    CuttingSettings &s = o->settings;
    if (!sheet.isEmpty()) {
        SheetStock stock;
        if (!ReadSheet(sheet, &stock))
            return QStringLiteral("--sheet: размер листа в мм, например %1x%2.")
                .arg(CuttingLimits::SheetLength.initial)
                .arg(CuttingLimits::SheetWidth.initial);
        o->overrides.sheet = stock;
    }
    if (!kerf.isEmpty() && !ReadWhole(kerf, CuttingLimits::Kerf, &s.kerf))
        return QStringLiteral("--kerf: ширина пропила %1.").arg(Range(CuttingLimits::Kerf));
    if (!trim.isEmpty() && !ReadWhole(trim, CuttingLimits::Trim, &s.trim))
        return QStringLiteral("--trim: обрезка кромки листа %1.").arg(Range(CuttingLimits::Trim));
    if (!stages.isEmpty() && (!ReadWhole(stages, CuttingLimits::Stages, &s.stages)))
        return QStringLiteral("--stages: %1 или %2.").arg(CuttingLimits::Stages.low).arg(CuttingLimits::Stages.high);
    if (rotate == u"yes" || rotate == u"да")
        o->overrides.rotate = true;
    else if (rotate == u"no" || rotate == u"нет")
        o->overrides.rotate = false;
    else if (!rotate.isEmpty())
        return QStringLiteral("--rotate: yes или no.");
    if (offcuts == u"yes" || offcuts == u"да")
        s.useOffcuts = true;
    else if (offcuts == u"no" || offcuts == u"нет")
        s.useOffcuts = false;
    else if (!offcuts.isEmpty())
        return QStringLiteral("--offcuts: yes или no.");
    if (!seconds.isEmpty() && !(NumberText::ToDouble(seconds, &s.seconds) && CuttingLimits::Seconds.Holds(s.seconds)))
        return QStringLiteral("--seconds: время в секундах, больше %1 и не больше %2.")
            .arg(NumberText::FromDouble(CuttingLimits::Seconds.low),
                 NumberText::FromDouble(CuttingLimits::Seconds.high));
    return {};
}

// Reads the inputs one by one, the reference folder loaded once for all the orders.
class InputReader
{
public:
    InputReader(const Options &o, CommandContext &context, QTextStream &err)
        : m_o(o)
        , m_context(context)
        , m_err(err)
    {
    }

    // Reads an input into a cut list; 0, or the exit code with the reason
    // printed. A CSV cut list has no prices.
    int Read(const QString &input, CutList *list, CuttingRows::Prices *prices)
    {
        const QString suffix = QFileInfo(input).suffix().toLower();
        if (suffix == u"csv") {
            const Status read = CutListCsv::Read(input, list);
            if (!read) {
                m_err << input << ": " << read.Text() << "\n";
                return 2;
            }
            return 0;
        }
        if (suffix != u"zk3" && suffix != u"zak") {
            m_err << input << ": нужен заказ (*.zk3, *.zak) или список деталей (*.csv)\n";
            return 2;
        }
        if (!m_context.LoadDirectories(m_o.folder))
            return 2;
        TPanelList order;
        order.MarkUps = &m_context.Directories().MarkUps;
        const OpenResult opened = OrderOpening::Open(input, m_context.Directories(), &order);
        if (!opened.IsOk()) {
            // The reasons name what is missing, not in which of the orders.
            if (m_o.inputs.size() > 1 && opened.status)
                m_err << input << ":\n";
            return ReportRefusal(input, opened, m_err);
        }
        QStringList problems;
        *list = OrderCutList::From(order, m_o.settings.cutSizes, &problems);
        *prices = CuttingRows::PricesOf(order);
        const QString from = m_o.inputs.size() > 1 ? input + QStringLiteral(": ") : QString();
        for (const QString &problem : problems)
            m_err << from << problem << "\n";
        return problems.isEmpty() ? 0 : 1;
    }

private:
    const Options &m_o;
    CommandContext &m_context;
    QTextStream &m_err;
};

// How the plan names an input's order: an order by its title, as the
// window does, a cut list by its file's name.
QString OrderName(const QString &input)
{
    return QFileInfo(input).suffix().toLower() == u"csv" ? QFileInfo(input).fileName() : FileTitle(input);
}

// Reads every input into one cut list; 0, or the exit code with the reason
// printed. One input is laid out as it is, several each under its number
// and name; reading stops once the pieces pass the limit of one layout.
int ReadInputs(const Options &o, CommandContext &context, CutList *list, CuttingRows::Prices *prices, QTextStream &err)
{
    InputReader reader(o, context, err);
    if (o.inputs.size() == 1)
        return reader.Read(o.inputs.first(), list, prices);
    bool priced = true;
    for (qsizetype i = 0; i < o.inputs.size() && list->OverLimit().isEmpty(); ++i) {
        CutList one;
        CuttingRows::Prices own;
        if (const int code = reader.Read(o.inputs.at(i), &one, &own))
            return code;
        list->Add(one, int(i + 1), OrderName(o.inputs.at(i)));
        // Costs by area need every piece's price: a cut list among the inputs has none.
        priced = priced && QFileInfo(o.inputs.at(i)).suffix().toLower() != u"csv";
        CuttingRows::AddPrices(prices, own);
    }
    if (!priced)
        prices->clear();
    return 0;
}

// The name the diagrams and labels carry: the input's, or the titles of all.
QString RunName(const QStringList &inputs)
{
    if (inputs.size() == 1)
        return inputs.first();
    QStringList titles;
    for (const QString &input : inputs)
        titles.append(FileTitle(input));
    return titles.join(QStringLiteral(", "));
}

// The sheet and offcut directories of the reference folder; none there is
// no error, but a folder given that is not there is.
bool ReadStock(CommandContext &context, const QString &folder, const TSheetList **sheets, const TOffcutList **offcuts,
               QTextStream &err)
{
    if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString tooLong = SystemError::NameTooLong(QFileInfo(folder).absoluteFilePath());
        err << folder << ": " << (tooLong.isEmpty() ? QStringLiteral("папка справочников не найдена") : tooLong)
            << "\n";
        return false;
    }
    if (const Status read = context.LoadStock(folder, sheets, offcuts); !read) {
        err << read.Text() << "\n";
        return false;
    }
    return true;
}

QString Decimal(double value)
{
    return QString::number(value, 'f', 1).replace(u'.', u',');
}

void PrintFigures(const CuttingPlan &plan, QTextStream &out)
{
    for (const MaterialPlan &m : plan.materials) {
        const auto offcuts = std::count_if(m.sheets.cbegin(), m.sheets.cend(), [&](const PlanSheet &sheet) {
            return m.job.sheets.value(sheet.stock).IsOffcut();
        });
        out << m.job.group.Name() << ": листов " << m.sheets.size();
        if (offcuts > 0)
            out << " (из них остатков " << offcuts << ")";
        out << ", выход " << Decimal(m.Yield()) << " %, резов " << m.Cuts() << " ("
            << Decimal(static_cast<double>(m.CutLength()) / 1000.0) << " м), деловых остатков " << m.Offcuts().size()
            << "\n";
    }
    if (plan.timedOut)
        out << LayoutStep::TimedOut << "\n";
}

// A layout on other values than the user set on the page "Раскрой" must
// not pass for one on his: the plan would differ from the window's.
void SayStoredSettingsUnread(CommandContext &context, const Options &o, QTextStream &err)
{
    const CuttingSettings &s = o.settings;
    const auto sheet = o.overrides.sheet.value_or(SheetStock{s.sheetLength, s.sheetWidth, 0, s.sheetTexture});
    const bool turned = o.overrides.rotate.value_or(!sheet.texture);
    context.SaySettingsUnread();
    err << QStringLiteral(
               "Сохраненные настройки раскроя не прочитаны, раскрой по значениям: лист по умолчанию %1 × %2 мм "
               "(детали %3), пропил %4 мм, обрезка кромки %5 мм, стадий %6, деловой остаток от %7 × %8 "
               "мм, %9 с на поиск, размеры %10, остатки %11")
               .arg(sheet.length)
               .arg(sheet.width)
               .arg(turned ? QStringLiteral("поворачиваются") : QStringLiteral("не поворачиваются"))
               .arg(s.kerf)
               .arg(s.trim)
               .arg(s.stages)
               .arg(s.offcutLength)
               .arg(s.offcutWidth)
               .arg(Decimal(s.seconds))
               .arg(s.cutSizes ? QStringLiteral("для раскроя") : QStringLiteral("готовые"))
               .arg(s.useOffcuts ? QStringLiteral("берутся") : QStringLiteral("не берутся"))
        << "\n";
}

// The cutting diagrams as the preview prints them ("--pdf"); the exit code,
// with the reason printed when it is not 0.
int WriteDiagrams(CommandContext &context, const QString &pdf, const CuttingPlan &plan,
                  const CuttingRows::Prices &prices, const QString &input, QTextStream &err)
{
    Reports::Options options;
    options.orderFileName = input;
    options.decimals = context.StoredDecimals();
    options.footer = OutputSettings::Load(context.StoredSettings()).footer;
    return ReportCommand::WritePdf(CuttingDiagrams::Prepare(std::make_shared<const CuttingPlan>(plan), prices, options),
                                   pdf, err);
}

// The labels of the pieces in cutting order ("--labels"); like WriteDiagrams.
int WriteLabels(CommandContext &context, const QString &pdf, const CuttingPlan &plan, const QString &input,
                QTextStream &err)
{
    Reports::Options options;
    options.orderFileName = input;
    options.sheet = OutputSettings::Load(context.StoredSettings()).sheet;
    return ReportCommand::WritePdf(CuttingDiagrams::Labels(std::make_shared<const CuttingPlan>(plan), options), pdf,
                                   err);
}

// A folder output ("--dxf", "--svg"); 0, or 2 with the reason printed.
int WriteSheetFiles(const QString &folder, const QString &suffix, OutputTarget::Kind kind, const CuttingPlan &plan,
                    const QStringList &inputs, const SheetFiles::SheetBytes &bytes, QTextStream &err)
{
    const Status written = SheetFiles::Write(folder, suffix, kind, plan, inputs, bytes);
    if (written)
        return 0;
    err << written.Text() << "\n";
    return 2;
}

// The plan taken into the stock of the reference folder ("--record"); 0, or
// 1 when the stock it needs is gone or the folder is held, 2 when a file
// cannot be read or written, the reason printed.
// The files of the stock the recording changed are put in `changed`.
int Record(const Options &o, const QString &folder, const CuttingPlan &plan, QStringList *changed, QTextStream &err)
{
    StockRecording::Undo undo;
    bool refused = false;
    QStringList names;
    for (const QString &input : o.inputs)
        names.append(QFileInfo(input).completeBaseName());
    const Status recorded = StockRecording::Record(plan, folder, names.join(QStringLiteral(", ")), QDate::currentDate(),
                                                   o.settings, &undo, &refused);
    if (!recorded) {
        err << recorded.Text() << "\n";
        return refused ? 1 : 2;
    }
    if (undo.sheetsAfter != undo.sheetsBefore)
        changed->append(QDir(folder).filePath(TSheetList::FileName));
    if (undo.offcutsAfter != undo.offcutsBefore)
        changed->append(QDir(folder).filePath(TOffcutList::FileName));
    return 0;
}

} // namespace

int Run(CommandArguments args, CommandContext &context, QTextStream &out, QTextStream &err)
{
    Options o;
    // What the settings page holds, each option given standing instead.
    o.settings = StoredCuttingSettings(context.StoredSettings());
    const QString problem = TakeOptions(args, &o);
    if (!problem.isEmpty())
        return Usage(err, problem);
    if (!context.SettingsRead())
        SayStoredSettingsUnread(context, o, err);
    // The figures go to standard output, and would run into the PDF's bytes there.
    if (o.pdf == OutputTarget::StandardOutput)
        return Usage(err, QStringLiteral("%1: карты раскроя пишутся только в файл.").arg(Option::Pdf.Name()));
    // A plan on standard output cannot be taken back when the recording is refused.
    if (o.record && o.out == OutputTarget::StandardOutput)
        return Usage(
            err, QStringLiteral("%1: с %2 план пишется только в файл.").arg(Option::Out.Name(), Option::Record.Name()));
    if (!o.labels.isEmpty() && o.labels == OutputTarget::StandardOutput)
        return Usage(err, QStringLiteral("%1: этикетки пишутся только в файл.").arg(Option::Labels.Name()));
    const QStringList inputs = context.Inputs(o.inputs, o.folder);
    CommandOutputs outputs(inputs, err);
    outputs.Add(Option::Out.Name(), o.out, OutputTarget::Kind::Plan);
    outputs.Add(Option::Pdf.Name(), o.pdf, OutputTarget::Kind::Pdf);
    outputs.Add(Option::Cuts.Name(), o.cuts, OutputTarget::Kind::Cuts);
    outputs.Add(Option::Labels.Name(), o.labels, OutputTarget::Kind::Pdf);
    if (const int code = outputs.Check())
        return code;
    const QString stock = o.record ? context.Folder(o.folder) : QString();
    if (o.record) {
        outputs.Rewrites(QDir(stock).filePath(TSheetList::FileName));
        outputs.Rewrites(QDir(stock).filePath(TOffcutList::FileName));
    }

    CutList list;
    CuttingRows::Prices prices;
    if (const int code = ReadInputs(o, context, &list, &prices, err))
        return code;
    const TSheetList *sheets = nullptr;
    const TOffcutList *offcuts = nullptr;
    if (!ReadStock(context, o.folder, &sheets, &offcuts, err))
        return 2;
    if (list.PieceCount() == 0) {
        err << "Нет деталей для раскроя!\n";
        return 1;
    }
    LayoutStep::Result step = LayoutStep::Prepare(list, *sheets, *offcuts, o.settings, o.overrides);
    LayoutStep::Solve(&step);
    for (const QString &warning : step.warnings)
        err << warning << "\n";
    if (!step.problems.isEmpty()) {
        err << "Раскрой невозможен, файл не записан:\n" << step.problems.join(u'\n') << "\n";
        return 1;
    }
    const CuttingPlan &plan = step.plan;
    if (!step.faults.isEmpty()) {
        err << "Раскрой не прошел проверку, файл не записан:\n" << step.faults.join(u'\n') << "\n";
        return 2;
    }
    const QString name = RunName(o.inputs);
    // The diagrams first: a report that cannot be painted leaves no plan without them.
    if (!o.pdf.isEmpty()) {
        if (const int code = WriteDiagrams(context, o.pdf, plan, prices, name, err))
            return code;
    }
    const QStringList sheetInputs = inputs + QStringList{o.out, o.pdf, o.cuts, o.labels};
    if (!o.dxf.isEmpty()) {
        const auto bytes = [&](qsizetype m, int s) { return PlanDxf::Bytes(plan.materials.at(m), s); };
        if (const int code =
                WriteSheetFiles(o.dxf, QStringLiteral("dxf"), OutputTarget::Kind::Dxf, plan, sheetInputs, bytes, err))
            return code;
    }
    if (!o.svg.isEmpty()) {
        const auto bytes = [&](qsizetype m, int s) { return CuttingDiagrams::SheetSvg(plan, m, s, name); };
        if (const int code =
                WriteSheetFiles(o.svg, QStringLiteral("svg"), OutputTarget::Kind::Svg, plan, sheetInputs, bytes, err))
            return code;
    }
    if (!o.labels.isEmpty()) {
        if (const int code = WriteLabels(context, o.labels, plan, name, err))
            return code;
    }
    if (!o.cuts.isEmpty()) {
        const Status cuts = CutsCsv::Write(o.cuts, plan);
        if (!cuts) {
            err << cuts.Text() << "\n";
            return 2;
        }
    }
    const Status written = OutputTarget::Write(o.out, PlanCsv::Bytes(plan));
    if (!written) {
        err << written.Text() << "\n";
        return 2;
    }
    // Last, so that a stock that is gone leaves no plan that was never cut.
    QStringList changed;
    if (o.record) {
        if (const int code = Record(o, stock, plan, &changed, err))
            return code;
    }
    outputs.Keep();
    // The plan on standard output holds it alone, like a cut list there.
    if (o.out == OutputTarget::StandardOutput)
        return 0;
    PrintFigures(plan, out);
    out << o.out << ": листов " << plan.SheetCount() << ", деталей " << list.PieceCount() << "\n";
    if (o.record) {
        out << QStringLiteral("Раскрой учтен: ")
            << (changed.isEmpty() ? QStringLiteral("листы и остатки справочников не изменились")
                                  : changed.join(QStringLiteral(", ")))
            << "\n";
    }
    for (const QString &written : {o.pdf, o.cuts, o.dxf, o.svg, o.labels}) {
        if (!written.isEmpty())
            out << written << "\n";
    }
    return 0;
}

} // namespace LayoutCommand
