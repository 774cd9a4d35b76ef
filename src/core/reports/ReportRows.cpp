#include "ReportRows.h"

#include "core/costing/Costing.h"
#include "core/directories/TMarkUpList.h"
#include "core/directories/TMaterList.h"
#include "core/directories/TTorecList.h"
#include "core/model/CutSize.h"
#include "core/base/NameSort.h"
#include "core/base/NumberText.h"
#include "core/model/TPanelList.h"
#include "core/base/TextFields.h"
#include "core/model/PieceNumbers.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace ReportRows {

namespace {

// The lengths of the report fields: longer texts are cut, and end in "…"
// to say so.
constexpr int kFieldLength = 50;
constexpr int kInfoLength = 200;
// The finest rounding of a money text: quantities are taken from it.
constexpr int kFinest = 10;

QString Cut(const QString &text, qsizetype length = kFieldLength)
{
    if (text.size() <= length)
        return text;
    return text.left(qMax<qsizetype>(0, length - 1)) + QChar(0x2026);
}

// A name and its cost in one field: the name gives way, the figure is
// never cut.
QString WithCost(const QString &name, const QString &cost)
{
    if (cost.isEmpty())
        return Cut(name);
    const QString tail = QStringLiteral(", ") + cost;
    return Cut(name, kFieldLength - tail.size()) + tail;
}

QString TypeAndColour(const QString &type, const QString &colour)
{
    return colour.isEmpty() ? type : type + u' ' + colour;
}

bool Banded(const TMyTorec *torec)
{
    return torec && torec->Banded();
}

// A side without banding prints the entry's name alone: it has no cost.
QString EdgeText(const TMyTorec *torec, int millimetres, int kol, bool prices, int decimals)
{
    if (!torec)
        return {};
    const QString name = TypeAndColour(torec->NTorec, torec->NShem);
    if (!prices || !Banded(torec))
        return Cut(name);
    return WithCost(name, Money(millimetres / 1000.0 * torec->Price * kol, decimals));
}

QString MaterialText(const TMyPanel &p, bool prices, int decimals)
{
    const QString caption = QStringLiteral("Матер: ");
    if (!p.Mater)
        return caption;
    const QString name = caption + TypeAndColour(p.Mater->NMater, p.Mater->NShem);
    if (!prices)
        return Cut(name);
    const double cost = double(qint64(p.Length) * p.Width) * p.Mater->Price / 1000000.0 * p.Kol;
    return WithCost(name, Money(cost, decimals));
}

bool Included(const TMyPanel &p, PanelFilter filter)
{
    return filter == PanelFilter::All || (filter == PanelFilter::Cutting) == p.Cutting;
}

QString GrooveText(int slot)
{
    if (slot == 1)
        return QStringLiteral("Паз по длине");
    if (slot == 2)
        return QStringLiteral("Паз по ширине");
    return {};
}

struct Tally
{
    double quantity = 0.0;
    double price = 0.0; // of the entry matched last
};

} // namespace

QString Title(const QString &orderFileName)
{
    return orderFileName.isEmpty() ? Unsaved : FileTitle(orderFileName);
}

QString Total(const QString &priceCaption)
{
    return QStringLiteral("Итого: ") + priceCaption;
}

QString OrderTotal(const QString &priceCaption)
{
    return QStringLiteral("Итого по заказу: ") + priceCaption;
}

CardSource::CardSource(const TPanelList &order, double groovePrice, int decimals, bool prices, PanelFilter filter)
    : m_order(order)
    , m_groovePrice(groovePrice)
    , m_decimals(decimals)
    , m_prices(prices)
    , m_filter(filter)
    , m_pieces(order)
{
    for (int i = 0; i < order.Count(); ++i) {
        if (Included(order.Item(i), filter)) {
            m_lines.append(i);
            m_cost += Costing::PanelCost(order.Item(i), groovePrice);
        }
    }
}

QStringList CardSource::Totals(const QString &orderTotal) const
{
    if (m_filter == PanelFilter::All)
        return {Total(orderTotal)};
    return {Total(Money(m_cost, m_decimals)), OrderTotal(orderTotal)};
}

Card CardSource::At(qsizetype n) const
{
    const int line = m_lines.at(n);
    const TMyPanel &p = m_order.Item(line);
    Card card;
    card.name = Cut(QStringLiteral("Название - ") + p.Name);
    card.boxName = p.KName.isEmpty() ? QString() : Cut(QStringLiteral("Короб - ") + p.KName);
    card.edges[0] = EdgeText(p.Torec1, p.Length, p.Kol, m_prices, m_decimals);
    card.edges[1] = EdgeText(p.Torec2, p.Width, p.Kol, m_prices, m_decimals);
    card.edges[2] = EdgeText(p.Torec3, p.Width, p.Kol, m_prices, m_decimals);
    card.edges[3] = EdgeText(p.Torec4, p.Length, p.Kol, m_prices, m_decimals);
    card.material = MaterialText(p, m_prices, m_decimals);
    card.length = QString::number(p.Length) + QStringLiteral(", мм");
    card.width = QString::number(p.Width) + QStringLiteral(", мм");
    card.kol = QStringLiteral("Кол-во: ") + QString::number(p.Kol);
    card.price = Money(Costing::PanelCost(p, m_groovePrice), m_decimals);
    card.groove = GrooveText(p.Slot);
    card.slot = p.Slot;
    const QString range = m_pieces.Range(line);
    card.pieces = range.isEmpty() ? QString() : QStringLiteral("№ ") + range;
    card.cutSize = CutSizeText(p);
    return card;
}

QList<Card> Cards(const TPanelList &order, double groovePrice, int decimals, bool prices, PanelFilter filter)
{
    const CardSource source(order, groovePrice, decimals, prices, filter);
    QList<Card> cards;
    for (qsizetype n = 0; n < source.Count(); ++n)
        cards.append(source.At(n));
    return cards;
}

QStringList GrooveTexts()
{
    return {GrooveText(1), GrooveText(2)};
}

QString SizeText(qint64 length, qint64 width)
{
    return QString::number(length) + QStringLiteral(" × ") + QString::number(width);
}

QString CutSizeText(const TMyPanel &panel)
{
    const CutSize cut = CutSize::Of(panel);
    return QStringLiteral("Раскрой: ") + SizeText(cut.length, cut.width);
}

LabelSource::LabelSource(const TPanelList &order, const QString &orderFileName, PanelFilter filter)
    : m_order(order)
    , m_orderName(Title(orderFileName))
    , m_pieces(order)
{
    m_before.append(0);
    for (int i = 0; i < order.Count(); ++i) {
        if (!Included(order.Item(i), filter) || m_pieces.Count(i) == 0)
            continue;
        m_lines.append(i);
        m_before.append(m_before.last() + m_pieces.Count(i));
    }
}

Label LabelSource::At(qint64 n) const
{
    const qsizetype k = std::upper_bound(m_before.begin(), m_before.end(), n) - m_before.begin() - 1;
    const int line = m_lines.at(k);
    const TMyPanel &p = m_order.Item(line);
    Label label;
    label.orderName = m_orderName;
    label.boxName = p.KName;
    label.panelName = p.Name;
    label.size = SizeText(p.Length, p.Width);
    label.cutSize = CutSizeText(p);
    label.material = p.Mater ? TypeAndColour(p.Mater->NMater, p.Mater->NShem) : QString();
    label.groove = GrooveText(p.Slot);
    const TMyTorec *sides[] = {p.Torec1, p.Torec2, p.Torec3, p.Torec4};
    for (int side = 0; side < 4; ++side)
        label.banded[side] = Banded(sides[side]);
    label.slot = p.Slot;
    label.piece = m_pieces.First(line) + (n - m_before.at(k));
    return label;
}

QList<Label> Labels(const TPanelList &order, const QString &orderFileName, PanelFilter filter)
{
    const LabelSource source(order, orderFileName, filter);
    QList<Label> labels;
    for (qint64 n = 0; n < source.Count(); ++n)
        labels.append(source.At(n));
    return labels;
}

QList<StatRow> Statistics(const TPanelList &order, double groovePrice)
{
    // One walk of the order: each key's quantity summed in list order, and
    // the price of the entry that matched it last.
    QHash<QString, Tally> tallies;
    QStringList keys;
    double groove = 0.0;
    const auto add = [&](const QString &type, const QString &colour, double quantity, double price) {
        const QString key = type + u'~' + colour;
        auto it = tallies.find(key);
        if (it == tallies.end()) {
            it = tallies.insert(key, Tally());
            keys.append(key);
        }
        it->quantity += quantity;
        it->price = price;
    };
    for (int i = 0; i < order.Count(); ++i) {
        const TMyPanel &p = order.Item(i);
        if (p.Mater)
            add(p.Mater->NMater, p.Mater->NShem, double(qint64(p.Length) * p.Width) / 1000000.0 * p.Kol,
                p.Mater->Price);
        const std::pair<const TMyTorec *, int> sides[] = {
            {p.Torec1, p.Length}, {p.Torec4, p.Length}, {p.Torec2, p.Width}, {p.Torec3, p.Width}};
        for (const auto &[torec, millimetres] : sides) {
            if (torec)
                add(torec->NTorec, torec->NShem, millimetres / 1000.0 * p.Kol, torec->Price);
        }
        if (p.Slot == 1)
            groove += p.Length / 1000.0 * p.Kol;
        else if (p.Slot == 2)
            groove += p.Width / 1000.0 * p.Kol;
    }
    SortNamesDroppingRepeats(&keys);
    QList<StatRow> rows;
    for (const QString &key : keys) {
        const Tally &t = tallies[key];
        rows.append({Cut(GetField(key, 1, u'~') + u' ' + GetField(key, 2, u'~')), t.quantity, t.quantity * t.price});
    }
    rows.append({QStringLiteral("Паз "), groove, groove * groovePrice});
    return rows;
}

QList<BoxRow> Boxes(const TPanelList &order, double groovePrice)
{
    QList<BoxRow> rows;
    QHash<QString, int> rowOf;
    const TMarkUpList empty;
    const TMarkUpList &markUps = order.MarkUps ? *order.MarkUps : empty;
    QList<double> areaMarkup;
    QList<double> boxMarkup;
    for (int i = 0; i < order.Count(); ++i) {
        const TMyPanel &p = order.Item(i);
        auto it = rowOf.find(p.KName);
        if (it == rowOf.end()) {
            it = rowOf.insert(p.KName, int(rows.size()));
            rows.append({Cut(p.KName), Cut(p.KDescription), 0.0, 0.0});
            areaMarkup.append(0.0);
            // The order counts a box with its first panel, and so does its row.
            boxMarkup.append(Costing::PanelBoxMarkup(p, markUps));
        }
        rows[*it].price += Costing::PanelCost(p, groovePrice);
        areaMarkup[*it] += Costing::PanelAreaMarkup(p, markUps);
    }
    for (int i = 0; i < rows.size(); ++i)
        rows[i].markup = areaMarkup.at(i) + boxMarkup.at(i);
    return rows;
}

QStringList MarkupLines(const TPanelList &order, int decimals, QString *total)
{
    QStringList lines;
    *total = Money(Costing::MarkupTotal(order, &lines, decimals), decimals);
    // The quantities as finely as they are computed, then written by the
    // rule of every quantity in the reports.
    QStringList fine;
    (void)Costing::MarkupTotal(order, &fine, kFinest);
    QStringList infos;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const QString amount = GetField(line, 2, u'|');
        if (amount == u"0")
            continue;
        double quantity = 0.0;
        (void)NumberText::ToDouble(GetField(fine.at(i), 3, u'|'), &quantity);
        const QString info = GetField(line, 1, u'|') + QStringLiteral(" за ") + Quantity(quantity)
                             + QStringLiteral(" ед. - ") + FullDecimals(amount, decimals);
        infos.append(Cut(info, kInfoLength));
    }
    return infos;
}

QString Money(double value, int decimals)
{
    return FullDecimals(Costing::RoundCost(value, decimals), decimals);
}

QString FullDecimals(const QString &rounded, int decimals)
{
    if (rounded == Costing::Unknown)
        return rounded;
    QString text = rounded;
    qsizetype comma = text.indexOf(u',');
    if (comma < 0) {
        comma = text.size();
        text += u',';
    }
    const qsizetype missing = decimals - (text.size() - comma - 1);
    if (missing > 0)
        text += QString(missing, u'0');
    return text;
}

QString Quantity(double value)
{
    // "#####0.##": rounded half up on the decimal text, as every money text
    // is, then without its trailing zeros.
    QString text = Costing::RoundCost(value, 2);
    if (text.contains(u',')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u','))
            text.chop(1);
    }
    if (text == u"-0")
        text = QStringLiteral("0");
    return text;
}

} // namespace ReportRows
