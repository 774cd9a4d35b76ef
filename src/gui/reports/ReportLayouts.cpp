#include "ReportLayouts.h"

#include "reports/Barcode.h"

#include <QLineF>

namespace ReportLayouts {

using BandReport::Band;
using BandReport::Item;
using BandReport::Layout;

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignTop;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignTop;
constexpr double kThick = 0.5; // mm, the pen of the sketch and its groove

Band TitleBand(double width, double height, double top, const QString &title)
{
    Band band;
    band.height = height;
    band.items.append(BandReport::Text(QRectF(0, top, width, height - top), title, kCentre, 14, true));
    return band;
}

Band TotalBand(double width, double height, double top, const QString &total, bool line)
{
    Band band;
    band.height = height;
    band.frameTop = line;
    band.items.append(BandReport::Text(QRectF(0, top, width - 0.5, height - top), total, kRight, 12, true));
    return band;
}

// Captions stand in their columns, between the rules.
Band HeaderBand(double height, const QList<std::pair<QRectF, QString>> &captions, const QList<double> &rules)
{
    Band band;
    band.height = height;
    band.background = QColor(192, 192, 192);
    band.Frame(true, true, true, true);
    for (const auto &[box, caption] : captions)
        band.items.append(BandReport::Text(box, caption, kLeft, 10, true));
    for (double x : rules)
        band.items.append(BandReport::Line(QPointF(x, 0), QPointF(x, height), 0.25));
    return band;
}

void AddRules(Band *band, const QList<double> &rules)
{
    for (double x : rules)
        band->items.append(BandReport::Line(QPointF(x, 0), QPointF(x, band->height), 0.25));
}

// One cutting card: the panel as a rectangle, its length along the top,
// side 1 above, side 4 below, side 3 left and side 2 right. The quantity
// and the price come before the texts beside them, so that they take the
// free space they need first; so do the piece numbers and the cut size,
// beside the name and the box line.
Band Card(const ReportRows::Card &card, bool prices, CardExtras extras)
{
    const QRectF sketch(18.1, 12.5, 30.6, 21.5);
    Band band;
    band.height = 42.6;
    band.Frame(true, true, true, true);
    QList<Item> &items = band.items;
    items << BandReport::AutoText(QRectF(70.0, 24.9, 24.2, 4.0), card.kol, kRight, 10, true);
    if (prices) {
        const QString caption = QStringLiteral("Цена ");
        Item price = BandReport::AutoText(QRectF(70.0, 30.4, 24.2, 3.6), caption + ReportRows::Figure(card.price), kRight, 9);
        price.boldFrom = caption.size();
        items << price;
    }
    if (extras.pieceNumbers)
        items << BandReport::AutoText(QRectF(80.0, 0.4, 14.2, 4.0), card.pieces, kRight, 10, true);
    if (extras.cutSize)
        items << BandReport::AutoText(QRectF(70.0, 4.5, 24.2, 3.6), card.cutSize, kRight, 9);
    items << BandReport::AutoText(QRectF(4.2, 0.4, 47.6, 4.0), card.name, kLeft, 10, true)
          << BandReport::AutoText(QRectF(4.5, 4.5, 47.4, 3.6), card.boxName, kLeft, 9)
          << BandReport::AutoText(QRectF(sketch.left(), 8.4, sketch.width(), 3.6), card.edges[0], kCentre, 9)
          << BandReport::Rect(sketch, kThick)
          << BandReport::AutoText(QRectF(sketch.left(), 34.5, sketch.width(), 3.6), card.edges[3], kCentre, 9)
          << BandReport::Text(QRectF(0.5, 18.5, 16.9, 11.4), card.edges[2], kRight, 9)
          << BandReport::AutoText(QRectF(49.5, 18.3, 18.3, 11.1), card.edges[1], kLeft, 9)
          << BandReport::Text(QRectF(24.5, 13.3, 23.7, 3.6), card.length, kCentre, 9)
          << BandReport::Text(QRectF(24.5, 19.6, 23.7, 3.6), card.width, kRight, 9)
          << BandReport::Text(QRectF(49.5, 13.0, 44.7, 3.6), card.material, kRight, 9)
          << BandReport::AutoText(QRectF(49.5, 34.6, 26.0, 3.6), card.groove, kLeft, 9);
    if (card.slot == 1)
        items << BandReport::Line(QPointF(18.0, 18.0), QPointF(48.7, 18.0), kThick);
    else if (card.slot == 2)
        items << BandReport::Line(QPointF(23.8, 12.4), QPointF(23.8, 33.8), kThick);
    return band;
}

// The panel as a small rectangle, its banded sides drawn thick, its groove
// as a thin line through it.
void AddSketch(QList<Item> *items, const QRectF &r, const ReportRows::Label &label)
{
    constexpr double kBanded = 0.8;
    *items << BandReport::Rect(r, 0.2);
    const QLineF sides[] = {{r.topLeft(), r.topRight()},
                            {r.topRight(), r.bottomRight()},
                            {r.topLeft(), r.bottomLeft()},
                            {r.bottomLeft(), r.bottomRight()}};
    for (int side = 0; side < 4; ++side) {
        if (label.banded[side])
            *items << BandReport::Line(sides[side].p1(), sides[side].p2(), kBanded);
    }
    if (label.slot == 1)
        *items << BandReport::Line(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()), 0.2);
    else if (label.slot == 2)
        *items << BandReport::Line(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()), 0.2);
}

// The bars of the piece number's Code 128, as wide as the room allows but
// no wider than a third of a millimetre per module, with quiet zones of ten
// modules, centred in the room.
void AddBarcode(QList<Item> *items, const QRectF &room, qint64 piece)
{
    const Barcode code = Barcode::Code128(QString::number(piece));
    if (code.IsEmpty())
        return;
    constexpr int kQuiet = 10;
    const double module = qMin(0.33, room.width() / (code.modules + 2 * kQuiet));
    const double left = room.left() + (room.width() - code.modules * module) / 2.0;
    for (const Barcode::Bar &bar : code.bars)
        *items << BandReport::Solid(QRectF(left + bar.start * module, room.top(), bar.width * module, room.height()));
}

// One label at x within its row's band. A label cannot grow, so a text too
// long for its line ends in "…".
void AddLabel(QList<Item> *items, double x0, const LabelSheet &sheet, const ReportRows::Label &label, bool cutSize)
{
    constexpr double kPad = 2.5;
    const double w = sheet.width - 2 * kPad;
    const double x = x0 + kPad;
    const double y = 1.5;
    const double sketchWidth = 16.0;
    const double textWidth = w - sketchWidth - 2.0;
    const qsizetype first = items->size();
    *items << BandReport::Text(QRectF(x, y, w - sketchWidth - 1.0, 3.6), label.orderName, kLeft, 7)
           << BandReport::Text(QRectF(x + w - sketchWidth, y, sketchWidth, 3.8), QStringLiteral("№ %1").arg(label.piece),
                               kRight, 9, true)
           << BandReport::Text(QRectF(x, y + 3.8, w, 4.0), label.panelName, kLeft, 9, true)
           << BandReport::Text(QRectF(x, y + 7.9, textWidth, 3.4),
                               label.boxName.isEmpty() ? QString() : QStringLiteral("Короб: ") + label.boxName, kLeft, 7)
           << BandReport::Text(QRectF(x, y + 11.3, textWidth, 3.8), label.size, kLeft, 9, true);
    if (cutSize)
        *items << BandReport::Text(QRectF(x, y + 15.1, textWidth, 3.4), label.cutSize, kLeft, 7);
    *items << BandReport::Text(QRectF(x, y + 18.6, w, 3.4), label.material, kLeft, 7)
           << BandReport::Text(QRectF(x, y + 21.9, w, 3.4), label.groove, kLeft, 7);
    for (qsizetype i = first; i < items->size(); ++i)
        (*items)[i].elide = true;
    AddSketch(items, QRectF(x + w - sketchWidth, y + 8.2, sketchWidth, 10.0), label);
    const double barTop = qMax(y + 25.6, sheet.height - 9.0);
    AddBarcode(items, QRectF(x, barTop, w, sheet.height - 1.5 - barTop), label.piece);
}

} // namespace

Layout Labels(const QList<ReportRows::Label> &labels, const LabelSheet &sheet, bool cutSize)
{
    // A band for every row of labels under an empty header as high as the
    // sheet's top edge, on a "page" that ends with the sheet's last row: so
    // every printed page is one sheet, whatever room its foot leaves.
    Layout layout;
    layout.name = QStringLiteral("Этикетки");
    layout.margin = 0.0;
    layout.page = QSizeF(layout.page.width(), sheet.top + sheet.rows * sheet.height + 0.01);
    layout.columnHeader.height = sheet.top;
    layout.hasColumnHeader = true;
    for (qsizetype first = 0; first < labels.size(); first += sheet.columns) {
        Band row;
        row.height = sheet.height;
        for (qsizetype i = first; i < qMin(first + sheet.columns, labels.size()); ++i)
            AddLabel(&row.items, sheet.left + double(i - first) * sheet.width, sheet, labels.at(i), cutSize);
        layout.details.append(row);
    }
    return layout;
}

Layout PartsList(const QList<ReportRows::Card> &cards, const QString &title, const QString &total, bool prices,
                 CardExtras extras)
{
    Layout layout;
    layout.name = QStringLiteral("Просмотр деталей");
    layout.columns = 2;
    layout.title = TitleBand(190.0, 8.2, 0.8, title);
    for (const ReportRows::Card &card : cards)
        layout.details.append(Card(card, prices, extras));
    layout.hasSummary = prices;
    layout.summary = TotalBand(190.0, 7.4, 0.8, total, true);
    return layout;
}

Layout Statistics(const QList<ReportRows::StatRow> &rows, const QString &title, const QString &total, bool prices)
{
    const QList<double> rules{43.4, 64.0};
    Layout layout;
    layout.name = QStringLiteral("Статистика по материалам");
    layout.title = TitleBand(190.0, 8.2, 1.1, title);
    QList<std::pair<QRectF, QString>> captions{{QRectF(2.1, 0.6, 40.5, 4.6), QStringLiteral("Название")},
                                               {QRectF(44.0, 0.6, 19.5, 4.6), QStringLiteral("Количество")}};
    if (prices)
        captions.append({QRectF(65.6, 0.6, 40.0, 4.6), QStringLiteral("Цена")});
    layout.columnHeader = HeaderBand(5.6, captions, rules);
    layout.hasColumnHeader = true;
    for (const ReportRows::StatRow &row : rows) {
        Band band;
        band.height = 5.8;
        band.Frame(false, true, true, true);
        band.items << BandReport::Text(QRectF(2.1, 0.8, 40.5, 4.6), row.name, kLeft, 10)
                   << BandReport::AutoText(QRectF(44.5, 0.8, 18.0, 4.6), ReportRows::Figure(row.quantity), kRight, 10);
        if (prices)
            band.items << BandReport::AutoText(QRectF(65.6, 0.8, 40.0, 4.6), ReportRows::Figure(row.amount), kLeft, 10);
        AddRules(&band, rules);
        layout.details.append(band);
    }
    layout.hasSummary = prices;
    layout.summary = TotalBand(190.0, 7.7, 1.1, total, false);
    return layout;
}

Layout Boxes(const QList<ReportRows::BoxRow> &rows, const QString &title, const QString &total, bool prices)
{
    const QList<double> rules{43.4, 130.5, 155.2};
    Layout layout;
    layout.name = QStringLiteral("Просмотр коробов");
    layout.title = TitleBand(189.8, 10.6, 2.8, title);
    QList<std::pair<QRectF, QString>> captions{{QRectF(2.8, 0.8, 39.9, 4.6), QStringLiteral("Название")},
                                               {QRectF(45.2, 0.8, 84.8, 4.6), QStringLiteral("Описание")}};
    if (prices) {
        captions.append({QRectF(143.0, 0.8, 11.7, 4.6), QStringLiteral("Цена")});
        captions.append({QRectF(172.0, 0.8, 17.0, 4.6), QStringLiteral("Наценка")});
    }
    layout.columnHeader = HeaderBand(6.0, captions, rules);
    layout.hasColumnHeader = true;
    for (const ReportRows::BoxRow &row : rows) {
        Band band;
        band.height = 6.7;
        band.Frame(true, false, true, true);
        band.items << BandReport::Text(QRectF(2.8, 1.4, 39.9, 4.6), row.name, kLeft, 10)
                   << BandReport::Text(QRectF(45.2, 1.4, 84.8, 4.6), row.description, kLeft, 10);
        if (prices) {
            band.items << BandReport::AutoText(QRectF(131.0, 1.4, 23.7, 4.6), ReportRows::Figure(row.price), kRight, 10)
                       << BandReport::AutoText(QRectF(156.0, 1.4, 33.0, 4.6), ReportRows::Figure(row.markup), kRight, 10);
        }
        AddRules(&band, rules);
        layout.details.append(band);
    }
    layout.hasSummary = true;
    layout.summary = TotalBand(189.8, 10.6, 2.8, prices ? total : QString(), true);
    return layout;
}

Layout Markups(const QStringList &lines, const QString &title, const QString &total)
{
    Layout layout;
    layout.name = QStringLiteral("Определение наценок");
    layout.title = TitleBand(190.0, 7.7, 0.8, title);
    Band header;
    header.height = 4.5;
    header.background = QColor(192, 192, 192);
    header.frameBottom = true;
    header.items.append(BandReport::Text(QRectF(4.2, 0.2, 60, 4.3), QStringLiteral("Наценка"), kLeft, 10, true));
    layout.columnHeader = header;
    layout.hasColumnHeader = true;
    for (const QString &line : lines) {
        Band band;
        band.height = 5.0;
        band.items.append(BandReport::Text(QRectF(4.2, 0.3, 185.3, 4.4), line, kLeft, 10));
        layout.details.append(band);
    }
    layout.hasSummary = true;
    layout.summary = TotalBand(190.0, 6.9, 0.8, total, true);
    return layout;
}

} // namespace ReportLayouts
