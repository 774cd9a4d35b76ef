#include "ReportCommand.h"

#include "Reports.h"
#include "app/CommandArguments.h"
#include "app/CommandSupport.h"
#include "directories/ReferenceDirectories.h"
#include "model/TPanelList.h"

#include <QTextStream>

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

} // namespace

int Run(const QStringList &words, QTextStream &out, QTextStream &err)
{
    using namespace CommandSupport;
    CommandArguments args(words);
    QString folder, decimalsText, pdf, panels;
    const bool hasPanels = args.Rest().contains(QStringLiteral("--panels"));
    const bool noPrices = args.TakeFlag(QStringLiteral("--no-prices"));
    if (!args.TakeOption(QStringLiteral("--data"), &folder) || !args.TakeOption(QStringLiteral("--decimals"), &decimalsText)
        || !args.TakeOption(QStringLiteral("--pdf"), &pdf) || !args.TakeOption(QStringLiteral("--panels"), &panels))
        return Usage(err, QStringLiteral("После --data, --decimals, --pdf и --panels нужно значение."));
    Reports::Kind kind = Reports::Kind::Parts;
    if (!Reports::KindOf(args.TakePositional(), &kind))
        return Usage(err, QStringLiteral("Отчет: parts, statistics, boxes или markups."));
    if (noPrices && kind == Reports::Kind::Markups)
        return Usage(err, QStringLiteral("Отчет markups не спрашивает о стоимостях: --no-prices к нему не относится."));
    if (hasPanels && kind != Reports::Kind::Parts)
        return Usage(err, QStringLiteral("--panels относится только к отчету parts."));
    const QString path = args.TakePositional();
    if (path.isEmpty() || pdf.isEmpty() || !args.Rest().isEmpty())
        return Usage(err, QStringLiteral("Команде report нужны файл заказа и --pdf ОТЧЕТ.pdf."));
    Reports::Options options;
    options.prices = !noPrices;
    options.orderFileName = path;
    if (!ReadDecimals(decimalsText, &options.decimals))
        return Usage(err, QStringLiteral("--decimals: число знаков от 1 до 10."));
    if (!FilterOf(panels, &options.filter))
        return Usage(err, QStringLiteral("--panels: all, cutting или not-cutting."));

    ReferenceDirectories directories;
    TPanelList order;
    if (const int code = OpenOrder(path, folder, &directories, &order, err))
        return code;
    const Reports::Prepared prepared = Reports::Prepare(kind, order, directories, options);
    if (!prepared.warning.isEmpty()) {
        err << prepared.warning << "\n";
        return 1;
    }
    QString error;
    if (!BandReport::WritePdf(prepared.layout, pdf, &error)) {
        err << error << "\n";
        return 2;
    }
    out << pdf << "\n";
    return 0;
}

} // namespace ReportCommand
