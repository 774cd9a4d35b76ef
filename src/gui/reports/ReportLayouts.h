#pragma once

#include "BandReport.h"
#include "core/reports/LabelSheet.h"
#include "core/reports/ReportRows.h"

#include <functional>
#include <memory>

// The four printed reports laid out as bands. Where prices are not to be
// printed, their captions and figures are left out of the page altogether,
// so that no hidden text remains in a PDF. Money is written to the decimals
// of the settings, quantities by the one rule of ReportRows::Quantity.
namespace ReportLayouts {

// What a card prints beyond the classic card.
struct CardExtras
{
    bool pieceNumbers = false;
    bool cutSize = false;
};

// The cards and labels are made as the pages need them, from the order the
// source reads.
// The summary prints the totals one a line.
BandReport::Layout PartsList(std::shared_ptr<const ReportRows::CardSource> cards, const QString &title,
                             const QStringList &totals, bool prices, CardExtras extras = {});
BandReport::Layout Statistics(const QList<ReportRows::StatRow> &rows, const QString &title, const QString &total,
                              bool prices, int decimals);
BandReport::Layout Boxes(const QList<ReportRows::BoxRow> &rows, const QString &title, const QString &total, bool prices,
                         int decimals);
BandReport::Layout Markups(const QStringList &lines, const QString &title, const QString &total);
// One page band per sheet, the labels laid out on it row by row.
BandReport::Layout Labels(std::shared_ptr<const ReportRows::LabelSource> labels, const LabelSheet &sheet, bool cutSize);
// Labels made one at a time by at(n), n from 0 to count; widest is the
// piece number that takes the most room.
BandReport::Layout Labels(qint64 count, const std::function<ReportRows::Label(qint64)> &at, const QString &widest,
                          const LabelSheet &sheet, bool cutSize);

} // namespace ReportLayouts
