#pragma once

#include "BandReport.h"
#include "core/reports/LabelSheet.h"
#include "core/reports/ReportRows.h"

#include <QDate>

class ReferenceDirectories;
class TPanelList;

// The four reports of the menu "Вывод", made ready for preview, print or
// PDF from the order as it stands.
namespace Reports {

enum class Kind { Parts, Statistics, Boxes, Markups, Labels };

struct Options
{
    bool prices = true;
    ReportRows::PanelFilter filter = ReportRows::PanelFilter::All;
    int decimals = 2;
    QString orderFileName;
    // The additions, all off unless the settings ask for them.
    bool cutSize = false; // cut sizes on the cards and labels
    bool pieceNumbers = false; // piece numbers on the cards
    bool footer = false; // file, date and page on every page
    QDate date; // of printing; today when not given
    LabelSheet sheet;
};

struct Prepared
{
    QString warning; // the report has nothing to show
    BandReport::Layout layout;
};

// The layout reads the order and the directories as the pages are made: it
// must not outlive them.
Prepared Prepare(Kind kind, const TPanelList &order, const ReferenceDirectories &directories, const Options &options);
// The footer of the settings: file, date and page on every page.
void AddFooter(BandReport::Layout *layout, const Options &options);
// Why the labels are not printed on a sheet that cannot hold them.
QString SheetRefused(const QString &problem);
// The words the command line uses for the kinds.
bool KindOf(const QString &word, Kind *kind);

} // namespace Reports
