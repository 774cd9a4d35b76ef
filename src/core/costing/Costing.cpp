#include "Costing.h"

#include "core/directories/TMarkUpList.h"
#include "core/directories/TMaterList.h"
#include "core/directories/TTorecList.h"
#include "core/base/NumberText.h"
#include "core/model/TPanelList.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <unordered_map>

namespace Costing {

namespace {

double Price(const TMyTorec *torec)
{
    return torec ? torec->Price : 0.0;
}

// Length times width is exact in 64 bits for any two 32-bit sizes; the
// count is taken in floating point, which cannot wrap.
double PiecesArea(const TMyPanel &p)
{
    return double(qint64(p.Length) * p.Width) * p.Kol / 1000000.0;
}

// Everything the markups need from the order, gathered in one walk: the
// area of each material type and the boxes of each rule. Sums are taken in
// list order, so they equal those of a walk per markup.
struct OrderMeasures
{
    std::unordered_map<QString, double> areaByType;
    double area = 0.0;
    QHash<QString, qint64> boxesByType;
    qint64 boxes = 0;

    explicit OrderMeasures(const TPanelList &order)
    {
        QSet<QString> boxNames;
        QSet<std::pair<QString, QString>> typedBoxes;
        // Materials are looked up by address, and the panels of a box follow
        // one another: most panels need no text hashed.
        std::unordered_map<const TMyMater *, double *> areaOfMater;
        const TMyPanel *previous = nullptr;
        for (int i = 0; i < order.Count(); ++i) {
            const TMyPanel &p = order.Item(i);
            const double pieces = PiecesArea(p);
            area += pieces;
            if (p.Mater) {
                double *&typeArea = areaOfMater[p.Mater];
                if (!typeArea)
                    typeArea = &areaByType[p.Mater->NMater];
                *typeArea += pieces;
            }
            const bool sameBox = previous && previous->KName == p.KName;
            if (!sameBox && !boxNames.contains(p.KName)) {
                boxNames.insert(p.KName);
                boxes += p.KKol;
            }
            // A rule's count takes each box once, with its first panel of that rule.
            if (!(sameBox && previous->KType == p.KType)) {
                const auto typed = std::make_pair(p.KName, p.KType);
                if (!typedBoxes.contains(typed)) {
                    typedBoxes.insert(typed);
                    boxesByType[p.KType] += p.KKol;
                }
            }
            previous = &p;
        }
    }

    double Area(const QString &type) const
    {
        if (type == TMarkUpList::All)
            return area;
        const auto it = areaByType.find(type);
        return it == areaByType.end() ? 0.0 : it->second;
    }
    qint64 Boxes(const QString &type) const { return type == TMarkUpList::All ? boxes : boxesByType.value(type); }
};

} // namespace

bool IsComputable(double value)
{
    return std::abs(value) < Limit; // false for infinities and NaN as well
}

double PanelCost(const TMyPanel &p, double groovePrice)
{
    const double material = double(qint64(p.Width) * p.Length) / 1000000.0 * (p.Mater ? p.Mater->Price : 0.0);
    const double lengthEdges = p.Length / 1000.0 * Price(p.Torec1) + p.Length / 1000.0 * Price(p.Torec4);
    const double widthEdges = p.Width / 1000.0 * Price(p.Torec2) + p.Width / 1000.0 * Price(p.Torec3);
    double groove = 0.0;
    if (p.Slot == 1)
        groove = p.Length * groovePrice / 1000.0;
    else if (p.Slot == 2)
        groove = p.Width * groovePrice / 1000.0;
    return p.Kol * (material + lengthEdges + widthEdges + groove);
}

double OrderCost(const TPanelList &order, double groovePrice)
{
    double total = 0.0;
    for (int i = 0; i < order.Count(); ++i)
        total += PanelCost(order.Item(i), groovePrice);
    return total;
}

double MaterialTypeArea(const TPanelList &order, const QString &type)
{
    return OrderMeasures(order).Area(type);
}

qint64 BoxTypeCount(const TPanelList &order, const QString &type)
{
    return OrderMeasures(order).Boxes(type);
}

namespace {

// The markup total; problem gets the name of the first markup at which the
// total stopped being a finite number.
double MarkupSum(const TPanelList &order, QStringList *lines, int decimals, QString *problem)
{
    lines->clear();
    if (!order.MarkUps)
        return 0.0;
    const OrderMeasures measures(order);
    double total = 0.0;
    for (int i = 0; i < order.MarkUps->Count(); ++i) {
        const TMyMarkUp &m = order.MarkUps->Item(i);
        if (!m.Use)
            continue;
        double quantity = 0.0;
        if (m.Type == TMarkUpList::BoxKind)
            quantity = double(measures.Boxes(m.Mater));
        else if (m.Type == TMarkUpList::AreaKind)
            quantity = measures.Area(m.Mater);
        else
            continue;
        const double amount = quantity * m.Price;
        total += amount;
        if ((!IsComputable(amount) || !IsComputable(total)) && problem->isEmpty())
            *problem = QStringLiteral("Наценка не вычисляется: слишком большое число в наценке «%1»").arg(m.Name);
        lines->append(m.Name + u'|' + RoundCost(amount, decimals) + u'|' + RoundCost(quantity, decimals));
    }
    return total;
}

QString PanelText(const TMyPanel &p)
{
    return p.KName.isEmpty() ? QStringLiteral("панели «%1»").arg(p.Name)
                             : QStringLiteral("панели «%1» короба «%2»").arg(p.Name, p.KName);
}

// The cost of the order; problem names the first panel whose own cost, or
// the total up to it, is not computable.
double CheckedCost(const TPanelList &order, double groovePrice, QString *problem)
{
    double total = 0.0;
    for (int i = 0; i < order.Count(); ++i) {
        const double cost = PanelCost(order.Item(i), groovePrice);
        total += cost;
        if ((!IsComputable(cost) || !IsComputable(total)) && problem->isEmpty())
            *problem =
                QStringLiteral("Стоимость не вычисляется: слишком большое число в %1").arg(PanelText(order.Item(i)));
    }
    return total;
}

} // namespace

double MarkupTotal(const TPanelList &order, QStringList *lines, int decimals)
{
    QString problem;
    return MarkupSum(order, lines, decimals, &problem);
}

double PanelAreaMarkup(const TMyPanel &panel, const TMarkUpList &markUps)
{
    double total = 0.0;
    for (int i = 0; i < markUps.Count(); ++i) {
        const TMyMarkUp &m = markUps.Item(i);
        if (!m.Use || m.Type != TMarkUpList::AreaKind)
            continue;
        if (m.Mater == TMarkUpList::All || (panel.Mater && m.Mater == panel.Mater->NMater))
            total += m.Price * PiecesArea(panel);
    }
    return total;
}

double PanelBoxMarkup(const TMyPanel &panel, const TMarkUpList &markUps)
{
    double total = 0.0;
    for (int i = 0; i < markUps.Count(); ++i) {
        const TMyMarkUp &m = markUps.Item(i);
        if (m.Use && m.Type == TMarkUpList::BoxKind && (m.Mater == TMarkUpList::All || m.Mater == panel.KType))
            total += m.Price * panel.KKol;
    }
    return total;
}

namespace {

QString RoundMagnitude(const QString &text, int decimals)
{
    qsizetype comma = text.indexOf(u',');
    if (comma < 0 || text.size() - comma - 1 <= decimals)
        return text;
    QString rounded = text;
    if (rounded.at(comma + decimals + 1) >= u'5') {
        double unit = 0.1;
        for (int i = 1; i < decimals; ++i)
            unit /= 10;
        double value = 0.0;
        NumberText::ToDouble(text, &value);
        rounded = NumberText::FromDouble(value + unit);
        comma = rounded.indexOf(u',');
        if (comma < 0)
            return rounded;
    }
    return rounded.left(comma + decimals + 1);
}

} // namespace

namespace {

// More than fifteen digits before the comma, or an exponent, is where a
// figure may reach the limit; only then is the text read as a number.
bool TextComputable(const QString &text)
{
    const qsizetype comma = text.indexOf(u',');
    const qsizetype digits = (comma < 0 ? text.size() : comma) - (text.startsWith(u'-') ? 1 : 0);
    if (digits < 16 && !text.contains(u'E'))
        return true;
    double value = 0.0;
    return !NumberText::ToDouble(text, &value) || IsComputable(value);
}

QString RoundSigned(const QString &text, int decimals)
{
    // The rounding works on the digits: a negative amount (a discount) is
    // rounded by its magnitude, and a value in exponent form is first
    // written out in full, so that neither loses its sign or its size.
    if (text.startsWith(u'-'))
        return u'-' + RoundSigned(text.mid(1), decimals);
    if (text.contains(u'E')) {
        double value = 0.0;
        NumberText::ToDouble(text, &value);
        QString fixed = QString::number(value, 'f', decimals + 1);
        fixed.replace(u'.', u',');
        return RoundMagnitude(fixed, decimals);
    }
    return RoundMagnitude(text, decimals);
}

} // namespace

QString RoundCostText(const QString &text, int decimals)
{
    return TextComputable(text) ? RoundSigned(text, decimals) : Unknown;
}

QString RoundCost(double value, int decimals)
{
    return IsComputable(value) ? RoundSigned(NumberText::FromDouble(value), decimals) : Unknown;
}

Totals OrderTotals(const TPanelList &order, double groovePrice, int decimals)
{
    QStringList lines;
    QString markupProblem;
    const double markup = MarkupSum(order, &lines, decimals, &markupProblem);
    QString costProblem;
    const double cost = CheckedCost(order, groovePrice, &costProblem);
    // A total is shown as a number only when every figure it sums is one.
    const auto text = [&](double value, const QString &failed) {
        return failed.isEmpty() ? RoundCost(value, decimals) : Unknown;
    };
    return {text(cost, costProblem), QStringLiteral("Наценка: ") + text(markup, markupProblem),
            costProblem.isEmpty() ? markupProblem : costProblem};
}

} // namespace Costing
