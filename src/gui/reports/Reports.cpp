/*
 * Builds a report layout of one of five kinds from the order, the groove price of the directories
 * and the output options, together with a warning when the report has nothing to show or cannot be
 * printed. Prepare first refuses parts or labels with cut sizes that cannot be sawn. It then
 * computes the order totals that every kind uses and fills the layout for the kind. It adds the
 * footer except on labels, and last lets a totals problem stand as the warning when none was set.
 * KindOf maps command-line words onto the kinds.
 */
#include "Reports.h"

#include "ReportLayouts.h"
#include "core/costing/Costing.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/model/CutSize.h"
#include "core/model/TPanelList.h"

#include <QFileInfo>

namespace Reports {

QString SheetRefused(const QString &problem)
{
    return QStringLiteral("Этикетки не выведены. %1 Лист этикеток задается в окне «Настройки», на странице «Вывод».")
        .arg(problem);
}

Prepared Prepare(Kind kind, const TPanelList &order, const ReferenceDirectories &d, const Options &options)
{
    Prepared prepared;
    // A piece that cannot be sawn is never printed with a size to saw.
    if (options.cutSize && (kind == Kind::Parts || kind == Kind::Labels)) {
        // Only the panels the filter keeps are checked: with Cutting, those whose Cutting flag is
        // set; with NotCutting, those without it; with All, every panel.
        prepared.warning = CutSize::Refusal(order, [&](const TMyPanel &p) {
            return options.filter == ReportRows::PanelFilter::All
                   || (options.filter == ReportRows::PanelFilter::Cutting) == p.Cutting;
        });
        // Returning here leaves the layout default, without even a footer.
        if (!prepared.warning.isEmpty())
            return prepared;
    }
    const double groove = d.Paz.Price;
    const QString title = ReportRows::Title(options.orderFileName);
    const Costing::Totals totals = Costing::OrderTotals(order, groove, options.decimals);
    const QString orderTotal = ReportRows::FullDecimals(totals.price, options.decimals);
    const QString total = ReportRows::Total(orderTotal);
    switch (kind) {
    case Kind::Parts: {
        auto cards = std::make_shared<const ReportRows::CardSource>(order, groove, options.decimals, options.prices,
                                                                    options.filter);
        // A warning here does not stop the parts layout from being built; both are returned.
        if (order.Count() == 0)
            prepared.warning = ReportRows::NoPanels;
        else if (cards->Count() == 0)
            prepared.warning = ReportRows::NoSelectedPanels;
        const QStringList partsTotals = cards->Totals(orderTotal);
        prepared.layout = ReportLayouts::PartsList(std::move(cards), title, partsTotals, options.prices,
                                                   {options.pieceNumbers, options.cutSize});
        break;
    }
    case Kind::Statistics:
        if (order.Count() == 0)
            prepared.warning = ReportRows::NoData;
        prepared.layout = ReportLayouts::Statistics(ReportRows::Statistics(order, groove), title, total, options.prices,
                                                    options.decimals);
        break;
    case Kind::Boxes:
        if (order.Count() == 0)
            prepared.warning = ReportRows::NoBoxes;
        prepared.layout =
            ReportLayouts::Boxes(ReportRows::Boxes(order, groove), title, total, options.prices, options.decimals);
        break;
    case Kind::Markups: {
        QString markupTotal;
        const QStringList lines = ReportRows::MarkupLines(order, options.decimals, &markupTotal);
        if (lines.isEmpty())
            prepared.warning = ReportRows::NoMarkups;
        prepared.layout = ReportLayouts::Markups(lines, title, markupTotal);
        break;
    }
    case Kind::Labels: {
        auto labels = std::make_shared<const ReportRows::LabelSource>(order, options.orderFileName, options.filter);
        const QString sheet = options.sheet.Problem();
        // For labels a warning means no layout is made at all, unlike the other kinds.
        if (labels->Count() == 0)
            prepared.warning = ReportRows::NoLabels;
        else if (!sheet.isEmpty())
            prepared.warning = SheetRefused(sheet);
        else
            prepared.layout = ReportLayouts::Labels(std::move(labels), options.sheet, options.cutSize);
        break;
    }
    }
    // A label sheet has no margins to carry a footer: it would print on the labels.
    if (kind != Kind::Labels)
        AddFooter(&prepared.layout, options);
    // A figure too large to print is never printed as a number.
    if (prepared.warning.isEmpty() && !totals.problem.isEmpty())
        prepared.warning = totals.problem;
    return prepared;
}

void AddFooter(BandReport::Layout *layout, const Options &options)
{
    if (!options.footer)
        return;
    layout->hasFooter = true;
    // Without a file name the footer shows ReportRows::Unsaved; otherwise only the file's name,
    // without its folder.
    layout->footerFile =
        options.orderFileName.isEmpty() ? ReportRows::Unsaved : QFileInfo(options.orderFileName).fileName();
    // A default or invalid QDate in the options falls back to the current date.
    layout->footerDate =
        (options.date.isValid() ? options.date : QDate::currentDate()).toString(QStringLiteral("dd.MM.yyyy"));
}

bool KindOf(const QString &word, Kind *kind)
{
    // Matching is exact and case-sensitive: "Parts" is not found, and *kind is then left
    // untouched.
    const std::pair<const char16_t *, Kind> kinds[] = {{u"parts", Kind::Parts},
                                                       {u"statistics", Kind::Statistics},
                                                       {u"boxes", Kind::Boxes},
                                                       {u"markups", Kind::Markups},
                                                       {u"labels", Kind::Labels}};
    for (const auto &[name, k] : kinds) {
        if (word == QStringView(name)) {
            *kind = k;
            return true;
        }
    }
    return false;
}

} // namespace Reports
