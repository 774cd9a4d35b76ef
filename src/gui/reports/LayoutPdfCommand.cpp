#include "LayoutPdfCommand.h"

#include "CuttingDiagrams.h"
#include "app/CommandArguments.h"
#include "app/CommandOptions.h"
#include "app/CommandSupport.h"
#include "app/LayoutCommand.h"
#include "app/OutputSettings.h"
#include "app/OutputTarget.h"
#include "app/Settings.h"

#include <QTextStream>

namespace LayoutPdfCommand {

namespace {

int WriteDiagrams(const QString &pdf, const CuttingPlan &plan, const CuttingRows::Prices &prices, const QString &input,
                  QTextStream &err)
{
    Reports::Options options;
    options.orderFileName = input;
    options.decimals = CommandSupport::StoredDecimals();
    Settings settings;
    (void)settings.Load();
    options.footer = OutputSettings::Load(settings).footer;
    const Reports::Prepared prepared =
        CuttingDiagrams::Prepare(std::make_shared<const CuttingPlan>(plan), prices, options);
    if (!prepared.warning.isEmpty()) {
        err << prepared.warning << "\n";
        return 1;
    }
    QString message;
    BandReport::Outcome outcome = BandReport::Outcome::Stopped;
    bool filled = false;
    const Status written = OutputTarget::Write(
        pdf,
        [&](QIODevice &device) {
            outcome = BandReport::PaintPdf(prepared.layout, device, &message);
            return outcome == BandReport::Outcome::Done;
        },
        &filled);
    if (!written) {
        err << written.Text() << "\n";
        return 2;
    }
    if (outcome != BandReport::Outcome::Done) {
        err << message << "\n";
        return outcome == BandReport::Outcome::Refused ? 1 : 2;
    }
    return 0;
}

} // namespace

int Run(const QStringList &words, QTextStream &out, QTextStream &err)
{
    if (const int code = CommandOptions::Check(QStringLiteral("layout"), words, err))
        return code;
    return LayoutCommand::Run(CommandArguments(words), out, err, WriteDiagrams);
}

} // namespace LayoutPdfCommand
