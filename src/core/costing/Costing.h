#pragma once

#include <QString>
#include <QStringList>

class TMarkUpList;
class TPanelList;
struct TMyPanel;

// Prices of the order. Every figure the program shows or prints comes from
// these functions. Length times width is formed in 64 bits (real panels
// overflow 32), and everything beyond in floating point, so nothing wraps.
namespace Costing {

// Cost of the panel line, all pieces included.
double PanelCost(const TMyPanel &panel, double groovePrice);
double OrderCost(const TPanelList &order, double groovePrice);
// Square metres of the panels of a material type ("Все": of all panels).
double MaterialTypeArea(const TPanelList &order, const QString &type);
// Boxes built from a rule ("Все": all boxes), each with its quantity once.
qint64 BoxTypeCount(const TPanelList &order, const QString &type);
// Total markup of the order; lines gets "name|amount|quantity" for every
// markup in force, with both numbers rounded to the given decimals.
double MarkupTotal(const TPanelList &order, QStringList *lines, int decimals);
// The markups of one panel line: by the area of its pieces, and by the
// boxes of its box's rule ("Все": of every box), each box of the line's
// quantity once. Over the boxes of an order they add up to the order's.
double PanelAreaMarkup(const TMyPanel &panel, const TMarkUpList &markUps);
double PanelBoxMarkup(const TMyPanel &panel, const TMarkUpList &markUps);

// A money text rounded half up to the given number of decimals; no zeros
// are added and whole numbers stay whole (12,3 stays 12,3; 0,995 gives 1,00).
// A figure that is not computable gives Unknown.
QString RoundCostText(const QString &text, int decimals);
QString RoundCost(double value, int decimals);

// Shown in place of a figure that cannot be trusted to the kopeck.
inline const QString Unknown = QStringLiteral("не вычисляется");
// From 10^15 on a double no longer holds the kopecks, and the figure would
// print digits it does not have ("16742244673784800,00"): such a figure, or
// one that is not a finite number at all, is Unknown.
inline constexpr double Limit = 1e15;
bool IsComputable(double value);

// The two texts of the main window: the order cost, and "Наценка: " with the
// markup total. A figure that is not computable is never shown as a number:
// problem then names the panel or markup at which a panel's cost, a markup or
// a total reached the limit.
struct Totals
{
    QString price;
    QString markup;
    QString problem;
};
Totals OrderTotals(const TPanelList &order, double groovePrice, int decimals);

} // namespace Costing
