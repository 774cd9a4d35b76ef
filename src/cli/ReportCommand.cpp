#include "ReportCommand.h"

#include "gui/reports/Reports.h"
#include "CommandArguments.h"
#include "CommandContext.h"
#include "CommandOutputs.h"
#include "CommandSupport.h"
#include "core/settings/OutputSettings.h"
#include "core/document/OutputTarget.h"
#include "core/settings/Settings.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/model/TPanelList.h"

#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace ReportCommand {

namespace {

bool FilterOf(const QString &word, ReportRows::PanelFilter *filter)
{
    if (word.isEmpty() || word == u"all")
        *filter = ReportRows::PanelFilter::All;
    else if (word == u"cutting")
        *filter = ReportRows::PanelFilter::Cutting;
    else if (word == u"not-cutting")
        *filter = ReportRows::PanelFilter::NotCutting;
    else
        return false;
    return true;
}

// Pages painted, on one line of the terminal that is rewritten: a report
// of a large order runs for many seconds. Nothing is printed when standard
// error goes to a file or a pipe, whose readers want the messages alone.
BandReport::Progress TerminalProgress(QTextStream &err)
{
    if (!isatty(fileno(stderr)))
        return {};
    return [&err, shown = qsizetype(-2)](qsizetype done, qsizetype total) mutable {
        const qsizetype percent = total > 0 ? done * 100 / total : -1;
        if (percent != shown) {
            shown = percent;
            if (total == 0)
                err << "\rразметка страниц...";
            else
                err << "\rстраниц: " << done << " из " << total << " (" << percent << "%)";
            if (done == total && total > 0)
                err << "\n";
            err.flush();
        }
        return true;
    };
}

} // namespace

int Run(CommandArguments args, CommandContext &context, QTextStream &out, QTextStream &err)
{
    using namespace CommandSupport;
    QString folder, decimalsText, pdf, panels;
    const bool noPrices = args.TakeFlag(Option::NoPrices);
    const bool cutSize = args.TakeFlag(Option::CutSize);
    if (const QString problem = args.TakeOptions({{Option::Data, &folder},
                                                  {Option::Decimals, &decimalsText},
                                                  {Option::Pdf, &pdf},
                                                  {Option::Panels, &panels}});
        !problem.isEmpty())
        return Usage(err, problem);
    Reports::Kind kind = Reports::Kind::Parts;
    if (!Reports::KindOf(args.TakePositional(), &kind))
        return Usage(err, QStringLiteral("Отчет: parts, statistics, boxes, markups или labels."));
    const QString path = args.TakePositional();
    if (path.isEmpty() || pdf.isEmpty() || !args.Rest().isEmpty())
        return Usage(err, QStringLiteral("Команде report нужны файл заказа и --pdf ОТЧЕТ.pdf."));
    const bool toStandardOutput = pdf == OutputTarget::StandardOutput;
    if (toStandardOutput && isatty(STDOUT_FILENO)) {
        err << "PDF не выводится на терминал: направьте вывод в файл или в другую программу.\n";
        return 2;
    }
    CommandOutputs outputs(context.Inputs({path}, folder), err);
    outputs.Add(Option::Pdf.Name(), pdf, OutputTarget::Kind::Pdf);
    if (const int code = outputs.Check())
        return code;
    Reports::Options options;
    options.prices = !noPrices;
    options.orderFileName = path;
    const OutputSettings output = OutputSettings::Load(context.StoredSettings());
    options.cutSize = cutSize || output.cutSize;
    options.pieceNumbers = output.pieceNumbers;
    options.footer = output.footer;
    options.sheet = output.sheet;
    if (!context.ReadDecimals(decimalsText, &options.decimals))
        return Usage(err, QStringLiteral("%1: число знаков от 1 до 10.").arg(Option::Decimals.Name()));
    if (!FilterOf(panels, &options.filter))
        return Usage(err, QStringLiteral("%1: all, cutting или not-cutting.").arg(Option::Panels.Name()));

    TPanelList order;
    if (const int code = context.OpenOrder(path, folder, &order))
        return code;
    const Reports::Prepared prepared = Reports::Prepare(kind, order, context.Directories(), options);
    if (const int code = WritePdf(prepared, pdf, err, TerminalProgress(err)))
        return code;
    outputs.Keep();
    if (!toStandardOutput)
        out << pdf << "\n";
    return 0;
}

int WritePdf(const Reports::Prepared &prepared, const QString &pdf, QTextStream &err,
             const BandReport::Progress &progress)
{
    if (!prepared.warning.isEmpty()) {
        err << prepared.warning << "\n";
        return 1;
    }
    const BandReport::Layout &layout = prepared.layout;
    QString message;
    BandReport::Outcome outcome = BandReport::Outcome::Stopped;
    bool filled = false;
    const Status written = OutputTarget::Write(
        pdf,
        [&](QIODevice &device) {
            outcome = BandReport::PaintPdf(layout, device, &message, progress);
            return outcome == BandReport::Outcome::Done;
        },
        &filled);
    if (!written) {
        err << written.Text() << "\n";
        return 2;
    }
    if (outcome != BandReport::Outcome::Done) {
        err << message << "\n";
        // A figure the page cannot hold is the report's refusal, like its warnings.
        return outcome == BandReport::Outcome::Refused ? 1 : 2;
    }
    return 0;
}

} // namespace ReportCommand
