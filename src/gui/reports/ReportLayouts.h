#pragma once

#include "BandReport.h"
#include "reports/ReportRows.h"

// The four printed reports laid out as bands. Where prices are not to be
// printed, their captions and figures are left out of the page altogether,
// so that no hidden text remains in a PDF.
namespace ReportLayouts {

BandReport::Layout PartsList(const QList<ReportRows::Card> &cards, const QString &title, const QString &total,
                             bool prices);
BandReport::Layout Statistics(const QList<ReportRows::StatRow> &rows, const QString &title, const QString &total,
                              bool prices);
BandReport::Layout Boxes(const QList<ReportRows::BoxRow> &rows, const QString &title, const QString &total,
                         bool prices);
BandReport::Layout Markups(const QStringList &lines, const QString &title, const QString &total);

} // namespace ReportLayouts
