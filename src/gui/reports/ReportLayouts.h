#pragma once

#include "BandReport.h"
#include "reports/LabelSheet.h"
#include "reports/ReportRows.h"

// The four printed reports laid out as bands. Where prices are not to be
// printed, their captions and figures are left out of the page altogether,
// so that no hidden text remains in a PDF.
namespace ReportLayouts {

// What a card prints beyond the classic card.
struct CardExtras
{
    bool pieceNumbers = false;
    bool cutSize = false;
};

BandReport::Layout PartsList(const QList<ReportRows::Card> &cards, const QString &title, const QString &total,
                             bool prices, CardExtras extras = {});
BandReport::Layout Statistics(const QList<ReportRows::StatRow> &rows, const QString &title, const QString &total,
                              bool prices);
BandReport::Layout Boxes(const QList<ReportRows::BoxRow> &rows, const QString &title, const QString &total,
                         bool prices);
BandReport::Layout Markups(const QStringList &lines, const QString &title, const QString &total);
// One page band per sheet, the labels laid out on it row by row.
BandReport::Layout Labels(const QList<ReportRows::Label> &labels, const LabelSheet &sheet, bool cutSize);

} // namespace ReportLayouts
