#pragma once

#include "core/cutting/CuttingPlan.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class TPanelList;

// What the cutting diagrams print, as texts: the summary of each material
// and the captions of a sheet's page. Where the pieces and cuts stand on the
// page is the layout's business; these are the figures.
namespace CuttingRows {

inline const QString Name = QStringLiteral("Карты раскроя");
inline const QString NoPieces = QStringLiteral("Нет деталей для раскроя!");

// A material's price per square metre and what the order's panels of it
// that go to cutting cost by their area, as the order's cost counts them.
struct MaterialPrice
{
    double perSquareMetre = 0.0;
    double areaCost = 0.0;
};
// By the material's name as the plan gives it ("type colour").
using Prices = QHash<QString, MaterialPrice>;

Prices PricesOf(const TPanelList &order);
// Adds the prices of another order laid out with the first: the costs by area add up.
void AddPrices(Prices *sum, const Prices &more);

struct SummaryRow
{
    QString material;
    QString sheets;
    QString yield; // "87,3"
    QString cuts;
    QString cutLength; // metres, "41,27"
    QString offcuts; // "1200 × 450, 600 × 300 (2 шт.)", or why the material is not laid out
    QString sheetCost; // of the new sheets, an offcut costing nothing; empty without prices
    QString areaCost;
    bool total = false;
};

// One row per material, then the total of all (when there is more than one).
QList<SummaryRow> Summary(const CuttingPlan &plan, const Prices &prices, bool withPrices, int decimals);

// "2800 × 2070"
QString SizeText(int length, int width);
// The share of part in whole: "87,3 %".
QString PercentText(qint64 part, qint64 whole);
// The offcuts of a list, largest first, the same sizes counted together.
QString OffcutsText(const QList<PlanRect> &offcuts);

// The caption of a sheet's page.
struct SheetCaption
{
    QString material;
    QString sheet; // "Лист 2 из 5"
    QString size; // "2800 × 2070 мм", or the offcut it is: "Остаток 980 × 600 из «Кухня»"
    QString yield; // "Выход 87,3 %"
};
SheetCaption CaptionOf(const MaterialPlan &material, int sheet);

// One row of a sheet's cut table, in the order the operator cuts.
struct CutRow
{
    QString number;
    QString stage; // "обрезка" (the sheet's edge), "1" to "3", "подрезка" (one piece)
    QString direction; // "вдоль", "поперек"
    QString fence; // mm from the part's edge: what the fence is set to
    QString length; // mm
    QString result; // "деталь 4/2, отход"
};
QList<CutRow> CutRows(const MaterialPlan &material, int sheet, int kerf);

// The parts of a sheet that are neither a piece nor a kept offcut: the
// trimmed edges, the kerfs and the waste, as rectangles that do not
// overlap, none narrower than `smallest` millimetres either way.
QList<PlanRect> Waste(const PlanSheet &sheet, int smallest);

} // namespace CuttingRows
