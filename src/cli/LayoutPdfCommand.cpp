/*
 * Runs the layout command with PDF writers supplied: once the words pass the "layout" option
 * check, LayoutCommand gets the routine that writes cutting diagrams, the routine that draws a
 * sheet as SVG, and the routine that writes labels. Both PDF writers build report options from the
 * input's name and the stored settings. They prepare a layout through CuttingDiagrams and print it
 * with ReportCommand::WritePdf. When preparation returns a warning, it goes to standard error and
 * the writer returns 1 without printing.
 */
#include "LayoutPdfCommand.h"

#include "gui/reports/CuttingDiagrams.h"
#include "ReportCommand.h"
#include "CommandArguments.h"
#include "CommandOptions.h"
#include "CommandSupport.h"
#include "LayoutCommand.h"
#include "core/settings/OutputSettings.h"
#include "core/settings/Settings.h"

#include <QTextStream>

namespace LayoutPdfCommand {

namespace {

int WriteDiagrams(const QString &pdf, const CuttingPlan &plan, const CuttingRows::Prices &prices, const QString &input,
                  QTextStream &err)
{
    Reports::Options options;
    options.orderFileName = input;
    // Decimals come from the stored setting, not from a command option.
    options.decimals = CommandSupport::StoredDecimals();
    Settings settings;
    (void)settings.Load();
    // The footer is read from the stored output settings; the result of loading them is discarded.
    options.footer = OutputSettings::Load(settings).footer;
    const Reports::Prepared prepared =
        CuttingDiagrams::Prepare(std::make_shared<const CuttingPlan>(plan), prices, options);
    if (!prepared.warning.isEmpty()) {
        err << prepared.warning << "\n";
        return 1;
    }
    return ReportCommand::WritePdf(prepared.layout, pdf, err);
}

int WriteLabels(const QString &pdf, const CuttingPlan &plan, const QString &input, QTextStream &err)
{
    Reports::Options options;
    options.orderFileName = input;
    Settings settings;
    (void)settings.Load();
    options.sheet = OutputSettings::Load(settings).sheet;
    const Reports::Prepared prepared = CuttingDiagrams::Labels(std::make_shared<const CuttingPlan>(plan), options);
    if (!prepared.warning.isEmpty()) {
        err << prepared.warning << "\n";
        return 1;
    }
    return ReportCommand::WritePdf(prepared.layout, pdf, err);
}

} // namespace

int Run(const QStringList &words, QTextStream &out, QTextStream &err)
{
    // A nonzero code from the option check ends the command before any layout is done.
    if (const int code = CommandOptions::Check(QStringLiteral("layout"), words, err))
        return code;
    return LayoutCommand::Run(CommandArguments(words), out, err, WriteDiagrams, CuttingDiagrams::SheetSvg, WriteLabels);
}

} // namespace LayoutPdfCommand
