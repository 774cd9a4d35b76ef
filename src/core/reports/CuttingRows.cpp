#include "CuttingRows.h"

#include "ReportRows.h"
#include "core/cutting/CutSequence.h"
#include "core/directories/TMaterList.h"
#include "core/model/TPanelList.h"

#include <algorithm>
#include <map>

namespace CuttingRows {

namespace {

// A share in per cent to one decimal, rounded half up on the whole
// numbers, so that a yield worked by hand reads the same (95.55 % is 95,6).
QString Percent(qint64 part, qint64 whole)
{
    if (whole <= 0)
        return QStringLiteral("0,0");
    const qint64 tenths = (part * 2000 + whole) / (2 * whole);
    return QStringLiteral("%1,%2").arg(tenths / 10).arg(tenths % 10);
}

// Millimetres as metres to the centimetre.
QString Metres(qint64 millimetres)
{
    const qint64 centimetres = (millimetres + 5) / 10;
    return QStringLiteral("%1,%2").arg(centimetres / 100).arg(centimetres % 100, 2, 10, QLatin1Char('0'));
}

QString Money(double value, bool withPrices, int decimals)
{
    return withPrices ? ReportRows::Money(value, decimals) : QString();
}

// The new sheets' area times the price of a square metre. An offcut in
// stock was paid for with the order it was left over from.
double SheetCost(const MaterialPlan &material, double perSquareMetre)
{
    qint64 area = 0;
    for (const PlanSheet &sheet : material.sheets) {
        if (!material.job.sheets.value(sheet.stock).IsOffcut())
            area += sheet.Area();
    }
    return static_cast<double>(area) / 1000000.0 * perSquareMetre;
}

// The offcut sheets of a material's layout, each named once with how many
// of that line it takes.
QStringList OffcutsUsed(const MaterialPlan &m)
{
    QList<int> stocks;
    QHash<int, int> taken;
    for (const PlanSheet &sheet : m.sheets) {
        if (!m.job.sheets.value(sheet.stock).IsOffcut())
            continue;
        if (!taken.contains(sheet.stock))
            stocks.append(sheet.stock);
        ++taken[sheet.stock];
    }
    QStringList texts;
    for (const int stock : stocks) {
        const int count = taken.value(stock);
        texts.append(m.job.sheets.at(stock).OffcutText()
                     + (count > 1 ? QStringLiteral(" (%1 шт.)").arg(count) : QString()));
    }
    return texts;
}

SummaryRow MaterialRow(const MaterialPlan &m, const Prices &prices, bool withPrices, int decimals)
{
    SummaryRow row;
    row.material = m.job.group.Name();
    if (!m.problems.isEmpty()) {
        row.offcuts = QStringLiteral("Не раскроен: ") + m.problems.join(QStringLiteral("; "));
        return row;
    }
    const MaterialPrice price = prices.value(row.material);
    const bool priced = withPrices && prices.contains(row.material);
    row.sheets = QString::number(m.sheets.size());
    if (const QStringList used = OffcutsUsed(m); !used.isEmpty())
        row.material += QStringLiteral(": ") + used.join(QStringLiteral("; "));
    row.yield = Percent(m.PieceArea(), m.SheetArea());
    row.cuts = QString::number(m.Cuts());
    row.cutLength = Metres(m.CutLength());
    row.offcuts = OffcutsText(m.Offcuts());
    row.sheetCost = Money(SheetCost(m, price.perSquareMetre), priced, decimals);
    row.areaCost = Money(price.areaCost, priced, decimals);
    return row;
}

// The sorted distinct edges of the rectangles along one axis.
QList<int> Edges(const QList<PlanRect> &rects, int from, int to, bool alongX)
{
    QList<int> edges{from, to};
    for (const PlanRect &r : rects) {
        edges << (alongX ? r.x : r.y) << (alongX ? r.x + r.length : r.y + r.width);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

qsizetype IndexOf(const QList<int> &edges, int value)
{
    return std::lower_bound(edges.begin(), edges.end(), value) - edges.begin();
}

} // namespace

Prices PricesOf(const TPanelList &order)
{
    Prices prices;
    for (int i = 0; i < order.Count(); ++i) {
        const TMyPanel &p = order.Item(i);
        if (!p.Cutting || !p.Mater)
            continue;
        MaterialPrice &price = prices[CutGroup{p.Mater->NMater, p.Mater->NShem, {}}.Name()];
        price.perSquareMetre = p.Mater->Price;
        price.areaCost += double(qint64(p.Length) * p.Width) * p.Mater->Price / 1000000.0 * p.Kol;
    }
    return prices;
}

void AddPrices(Prices *sum, const Prices &more)
{
    for (auto price = more.cbegin(); price != more.cend(); ++price) {
        MaterialPrice &added = (*sum)[price.key()];
        added.perSquareMetre = price->perSquareMetre;
        added.areaCost += price->areaCost;
    }
}

QList<SummaryRow> Summary(const CuttingPlan &plan, const Prices &prices, bool withPrices, int decimals)
{
    QList<SummaryRow> rows;
    int sheets = 0;
    int cuts = 0;
    qint64 cutLength = 0;
    qint64 pieceArea = 0;
    qint64 sheetArea = 0;
    double sheetCost = 0.0;
    double areaCost = 0.0;
    bool allPriced = withPrices;
    for (const MaterialPlan &m : plan.materials) {
        rows.append(MaterialRow(m, prices, withPrices, decimals));
        // A material left out shows no figures, so the total counts none of it.
        if (!m.problems.isEmpty())
            continue;
        sheets += static_cast<int>(m.sheets.size());
        cuts += m.Cuts();
        cutLength += m.CutLength();
        pieceArea += m.PieceArea();
        sheetArea += m.SheetArea();
        const auto price = prices.constFind(m.job.group.Name());
        allPriced = allPriced && price != prices.constEnd();
        if (price != prices.constEnd()) {
            sheetCost += SheetCost(m, price->perSquareMetre);
            areaCost += price->areaCost;
        }
    }
    if (plan.materials.size() > 1) {
        SummaryRow total;
        total.total = true;
        total.material = QStringLiteral("Итого");
        total.sheets = QString::number(sheets);
        if (sheetArea > 0)
            total.yield = Percent(pieceArea, sheetArea);
        total.cuts = QString::number(cuts);
        total.cutLength = Metres(cutLength);
        total.sheetCost = Money(sheetCost, allPriced, decimals);
        total.areaCost = Money(areaCost, allPriced, decimals);
        rows.append(total);
    }
    return rows;
}

QString SizeText(int length, int width)
{
    return QStringLiteral("%1 × %2").arg(length).arg(width);
}

QString PercentText(qint64 part, qint64 whole)
{
    return Percent(part, whole) + QStringLiteral(" %");
}

QString OffcutsText(const QList<PlanRect> &offcuts)
{
    // Largest first; the same size once, with its count.
    std::map<std::pair<qint64, std::pair<int, int>>, int, std::greater<>> sizes;
    for (const PlanRect &r : offcuts)
        ++sizes[{qint64(r.length) * r.width, {r.length, r.width}}];
    QStringList texts;
    for (const auto &[key, count] : sizes) {
        QString text = SizeText(key.second.first, key.second.second);
        if (count > 1)
            text += QStringLiteral(" (%1 шт.)").arg(count);
        texts.append(text);
    }
    return texts.isEmpty() ? QStringLiteral("нет") : texts.join(QStringLiteral(", "));
}

SheetCaption CaptionOf(const MaterialPlan &material, int sheet)
{
    const PlanSheet &s = material.sheets.at(sheet);
    const QString offcut = material.job.sheets.value(s.stock).OffcutText();
    return {material.job.group.Name(), QStringLiteral("Лист %1 из %2").arg(sheet + 1).arg(material.sheets.size()),
            offcut.isEmpty() ? SizeText(s.length, s.width) + QStringLiteral(" мм") : offcut,
            QStringLiteral("Выход ") + PercentText(s.PieceArea(), s.Area())};
}

QList<CutRow> CutRows(const MaterialPlan &material, int sheet, int kerf)
{
    const CutSequence sequence(material.sheets.at(sheet), kerf);
    QList<CutRow> rows;
    rows.reserve(sequence.Cuts().size());
    for (const CutSequence::Cut &c : sequence.Cuts()) {
        const QString stage = c.cut.stage == CutStage::EdgeTrim    ? QStringLiteral("обрезка")
                              : c.cut.stage >= CutStage::PieceTrim ? QStringLiteral("подрезка")
                                                                   : QString::number(c.cut.stage);
        rows.append({QString::number(c.number), stage, CutSequence::Direction(c.cut.along), QString::number(c.fence),
                     QString::number(c.cut.length), sequence.Result(c, material.job.group)});
    }
    return rows;
}

QList<PlanRect> Waste(const PlanSheet &sheet, int smallest)
{
    // The sheet cut into a grid at every edge of a piece or an offcut; the
    // cells none of them covers are waste, joined into runs along each row
    // and the runs of one span joined down the rows.
    QList<PlanRect> kept = sheet.offcuts;
    for (const PlacedPiece &p : sheet.pieces)
        kept.append({p.x, p.y, p.length, p.width});
    const QList<int> xs = Edges(kept, 0, sheet.length, true);
    const QList<int> ys = Edges(kept, 0, sheet.width, false);
    const qsizetype columns = xs.size() - 1;
    QList<bool> covered(columns * (ys.size() - 1), false);
    for (const PlanRect &r : kept) {
        for (qsizetype j = IndexOf(ys, r.y); j < IndexOf(ys, r.y + r.width); ++j) {
            for (qsizetype i = IndexOf(xs, r.x); i < IndexOf(xs, r.x + r.length); ++i)
                covered[j * columns + i] = true;
        }
    }
    QList<PlanRect> waste;
    QHash<quint64, qsizetype> open; // a run's span, to the rectangle it extends
    for (qsizetype j = 0; j + 1 < ys.size(); ++j) {
        QHash<quint64, qsizetype> next;
        for (qsizetype i = 0; i < columns; ++i) {
            if (covered.at(j * columns + i))
                continue;
            qsizetype end = i;
            while (end + 1 < columns && !covered.at(j * columns + end + 1))
                ++end;
            const quint64 span = (quint64(quint32(xs.at(i))) << 32) | quint32(xs.at(end + 1));
            const auto above = open.constFind(span);
            if (above != open.constEnd() && waste.at(*above).y + waste.at(*above).width == ys.at(j)) {
                waste[*above].width += ys.at(j + 1) - ys.at(j);
                next.insert(span, *above);
            } else {
                waste.append({xs.at(i), ys.at(j), xs.at(end + 1) - xs.at(i), ys.at(j + 1) - ys.at(j)});
                next.insert(span, waste.size() - 1);
            }
            i = end;
        }
        open = next;
    }
    waste.removeIf([smallest](const PlanRect &r) { return r.length < smallest || r.width < smallest; });
    return waste;
}

} // namespace CuttingRows
