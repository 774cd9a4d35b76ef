#include "ReportLayouts.h"

#include "ReportTable.h"
#include "core/reports/Barcode.h"

#include <QHash>
#include <QLineF>

namespace ReportLayouts {

using BandReport::Band;
using BandReport::Item;
using BandReport::Layout;
using namespace ReportTable;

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

// The totals one under another, each line as high as the band's first.
Band TotalBand(double width, double height, double top, const QStringList &totals, bool line)
{
    Band band;
    const double lineHeight = height - top;
    band.height = height + lineHeight * double(qMax<qsizetype>(0, totals.size() - 1));
    band.frameTop = line;
    for (qsizetype i = 0; i < totals.size(); ++i)
        band.items.append(BandReport::Text(QRectF(0, top + lineHeight * double(i), width - 0.5, lineHeight),
                                           totals.at(i), kRight, 12, true));
    return band;
}

Band TotalBand(double width, double height, double top, const QString &total, bool line)
{
    return TotalBand(width, height, top, QStringList{total}, line);
}

constexpr double kTableRight = 190.0;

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
        Item price = BandReport::AutoText(QRectF(70.0, 30.4, 24.2, 3.6), caption + card.price, kRight, 9);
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
// as a thin line through it; the strokes stay inside the room.
void AddSketch(QList<Item> *items, const QRectF &room, const ReportRows::Label &label)
{
    constexpr double kBanded = 0.8;
    const QRectF r = room.adjusted(kBanded / 2, kBanded / 2, -kBanded / 2, -kBanded / 2);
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
void AddBarcode(QList<Item> *items, const QRectF &room, const QString &text)
{
    const Barcode code = Barcode::Code128(text);
    if (code.IsEmpty())
        return;
    constexpr int kQuiet = 10;
    const double module = qMin(0.33, room.width() / (code.modules + 2 * kQuiet));
    const double left = room.left() + (room.width() - code.modules * module) / 2.0;
    for (const Barcode::Bar &bar : code.bars)
        *items << BandReport::Solid(QRectF(left + bar.start * module, room.top(), bar.width * module, room.height()));
}

Item LabelText(const QRectF &box, const QString &text, Qt::Alignment align, double points, bool bold, Item::Fit fit)
{
    Item item = BandReport::Text(box, text, align, points, bold);
    item.fit = fit;
    return item;
}

// What the labels of a report have in common: the room of the piece number
// (the largest of the report's numbers) and of the groove's texts.
struct LabelCommon
{
    LabelSheet sheet;
    bool cutSize = false;
    double pieceWidth = 0.0;
    QHash<QString, double> grooveWidths;
};

// One label at x within its row's band, inside its inset. A label cannot
// grow: a name too long for its line ends in "…", and a figure steps down
// in size rather than lose a digit.
void AddLabel(QList<Item> *items, double x0, const LabelCommon &common, const ReportRows::Label &label)
{
    const LabelSheet &sheet = common.sheet;
    using Fit = Item::Fit;
    constexpr double kBig = LabelSheet::BigLine;
    constexpr double kSmall = LabelSheet::SmallLine;
    constexpr double kSmallDrop = 0.6; // a 7 pt line beside a 9 pt one shares its baseline
    const double x = x0 + LabelSheet::Inset;
    const double y = LabelSheet::Inset;
    const double w = sheet.width - 2 * LabelSheet::Inset;
    const double beside = w - LabelSheet::SketchWidth - LabelSheet::SketchGap;
    const QString piece = QStringLiteral("№ %1").arg(label.Code());
    const double pieceWidth = qMin(w, common.pieceWidth);
    *items << LabelText(QRectF(x, y + kSmallDrop, w - pieceWidth - 1.0, kSmall), label.orderName, kLeft, 7, false,
                        Fit::Elide)
           << LabelText(QRectF(x + w - pieceWidth, y, pieceWidth, kBig), piece, kRight, 9, true, Fit::Shrink)
           << LabelText(QRectF(x, y + kBig, w, kBig), label.panelName, kLeft, 9, true, Fit::Elide);
    double line = y + 2 * kBig;
    const QRectF sketch(x + w - LabelSheet::SketchWidth, line + 0.3, LabelSheet::SketchWidth, 2 * kSmall + kBig - 0.6);
    QStringList place;
    if (!label.sheet.isEmpty())
        place << label.sheet;
    if (!label.boxName.isEmpty())
        place << QStringLiteral("Короб: ") + label.boxName;
    if (!place.isEmpty())
        *items << LabelText(QRectF(x, line, beside, kSmall), place.join(QStringLiteral(", ")), kLeft, 7,
                            !label.sheet.isEmpty(), Fit::Elide);
    line += kSmall;
    *items << LabelText(QRectF(x, line, beside, kBig), label.size, kLeft, 9, true, Fit::Shrink);
    line += kBig;
    if (common.cutSize)
        *items << LabelText(QRectF(x, line, beside, kSmall), label.cutSize, kLeft, 7, false, Fit::Shrink);
    line += kSmall;
    const double grooveWidth = qMin(w / 2, common.grooveWidths.value(label.groove));
    if (!label.groove.isEmpty())
        *items << LabelText(QRectF(x + w - grooveWidth, line, grooveWidth, kSmall), label.groove, kRight, 7, false,
                            Fit::Elide);
    *items << LabelText(QRectF(x, line, w - grooveWidth - (grooveWidth > 0 ? 1.0 : 0.0), kSmall), label.material, kLeft,
                        7, false, Fit::Elide);
    line += kSmall;
    AddSketch(items, sketch, label);
    const double barTop = line + LabelSheet::BarcodeGap;
    AddBarcode(items, QRectF(x, barTop, w, sheet.height - LabelSheet::Inset - barTop), label.Code());
}

} // namespace

Layout Labels(std::shared_ptr<const ReportRows::LabelSource> labels, const LabelSheet &sheet, bool cutSize)
{
    const qint64 count = labels->Count();
    // The widest number is the last one.
    const QString widest = count > 0 ? labels->At(count - 1).Code() : QString();
    return Labels(
        count, [labels](qint64 n) { return labels->At(n); }, widest, sheet, cutSize);
}

Layout Labels(qint64 count, const std::function<ReportRows::Label(qint64)> &at, const QString &widest,
              const LabelSheet &sheet, bool cutSize)
{
    Q_ASSERT(sheet.Problem().isEmpty()); // a sheet that cannot hold the labels is refused before
    // A band for every row of labels under an empty header as high as the
    // sheet's top edge, on a "page" that ends with the sheet's last row: so
    // every printed page is one sheet, whatever room its foot leaves.
    Layout layout;
    layout.name = QStringLiteral("Этикетки");
    layout.margin = 0.0;
    layout.page = QSizeF(layout.page.width(), sheet.top + sheet.rows * sheet.height + 0.01);
    layout.columnHeader.height = sheet.top;
    layout.hasColumnHeader = true;
    LabelCommon common{sheet, cutSize, 0.0, {}};
    if (count > 0)
        common.pieceWidth = BandReport::TextWidth(QStringLiteral("№ %1").arg(widest), 9, true) + kRoom;
    for (const QString &groove : ReportRows::GrooveTexts())
        common.grooveWidths.insert(groove, BandReport::TextWidth(groove, 7, false) + kRoom);
    layout.detailCount = (count + sheet.columns - 1) / sheet.columns;
    layout.detail = [at, common, count](qsizetype row) {
        const LabelSheet &sheet = common.sheet;
        Band band;
        band.height = sheet.height;
        const qint64 first = row * sheet.columns;
        for (qint64 i = first; i < qMin(first + sheet.columns, count); ++i)
            AddLabel(&band.items, sheet.left + double(i - first) * sheet.width, common, at(i));
        return band;
    };
    return layout;
}

Layout PartsList(std::shared_ptr<const ReportRows::CardSource> cards, const QString &title, const QStringList &totals,
                 bool prices, CardExtras extras)
{
    Layout layout;
    layout.name = QStringLiteral("Просмотр деталей");
    layout.columns = 2;
    layout.title = TitleBand(190.0, 8.2, 0.8, title);
    layout.detailCount = cards->Count();
    layout.detail = [cards, prices, extras](qsizetype i) { return Card(cards->At(i), prices, extras); };
    layout.hasSummary = prices;
    layout.summary = TotalBand(190.0, 7.4, 0.8, totals, true);
    return layout;
}

Layout Statistics(const QList<ReportRows::StatRow> &rows, const QString &title, const QString &total, bool prices,
                  int decimals)
{
    QStringList quantities;
    QStringList amounts;
    for (const ReportRows::StatRow &row : rows) {
        quantities.append(ReportRows::Quantity(row.quantity));
        amounts.append(prices ? ReportRows::Money(row.amount, decimals) : QString());
    }
    // The quantities' column is as wide as its widest figure needs; the
    // amounts have the rest of the page.
    const QString quantity = QStringLiteral("Количество");
    const double nameRule = 43.4;
    const double quantityRule = nameRule + qBound(20.6, Needed(quantity, quantities, 10), 60.0);
    const QList<Column> columns{
        {0.0, nameRule, kLeft, 2.1}, {nameRule, quantityRule, kRight}, {quantityRule, kTableRight, kLeft, 1.6}};
    Layout layout;
    layout.name = QStringLiteral("Статистика по материалам");
    layout.title = TitleBand(190.0, 8.2, 1.1, title);
    layout.columnHeader = HeaderBand(
        5.6, 0.6, columns, {QStringLiteral("Название"), quantity, prices ? QStringLiteral("Цена") : QString()});
    layout.hasColumnHeader = true;
    layout.detailCount = rows.size();
    layout.detail = [rows, quantities, amounts, columns](qsizetype i) {
        Band band = RowBand(5.8, 0.8, columns, {rows.at(i).name, quantities.at(i), amounts.at(i)});
        band.Frame(false, true, true, true);
        return band;
    };
    layout.hasSummary = prices;
    layout.summary = TotalBand(190.0, 7.7, 1.1, total, false);
    return layout;
}

Layout Boxes(const QList<ReportRows::BoxRow> &rows, const QString &title, const QString &total, bool prices,
             int decimals)
{
    QStringList costs;
    QStringList markups;
    for (const ReportRows::BoxRow &row : rows) {
        costs.append(prices ? ReportRows::Money(row.price, decimals) : QString());
        markups.append(prices ? ReportRows::Money(row.markup, decimals) : QString());
    }
    // The columns of figures widen to their widest figure, taking the room
    // from the descriptions, which keep at least kNarrowest; past that the
    // figures step down in size within the columns they get.
    constexpr double kNarrowest = 40.0;
    const QString price = QStringLiteral("Цена");
    const QString markup = QStringLiteral("Наценка");
    const double nameRule = 43.4;
    double priceWidth = 24.7;
    double markupWidth = kTableRight - 155.2;
    if (prices) {
        priceWidth = qMax(priceWidth, Needed(price, costs, 10));
        markupWidth = qMax(markupWidth, Needed(markup, markups, 10));
        const double room = kTableRight - nameRule - kNarrowest;
        if (priceWidth + markupWidth > room) {
            const double share = room / (priceWidth + markupWidth);
            priceWidth *= share;
            markupWidth *= share;
        }
    }
    const double markupRule = kTableRight - markupWidth;
    const double priceRule = markupRule - priceWidth;
    const QList<Column> columns{{0.0, nameRule, kLeft, 2.8},
                                {nameRule, priceRule, kLeft, 1.8},
                                {priceRule, markupRule, kRight},
                                {markupRule, kTableRight, kRight}};
    Layout layout;
    layout.name = QStringLiteral("Просмотр коробов");
    layout.title = TitleBand(189.8, 10.6, 2.8, title);
    QStringList captions{QStringLiteral("Название"), QStringLiteral("Описание")};
    if (prices)
        captions << price << markup;
    layout.columnHeader = HeaderBand(6.0, 0.8, columns, captions);
    layout.hasColumnHeader = true;
    layout.detailCount = rows.size();
    // A row is framed at its top and sides; the row that ends a page is
    // closed there by the engine, the last one by the summary's line.
    layout.detail = [rows, costs, markups, columns](qsizetype i) {
        Band band = RowBand(6.7, 1.4, columns, {rows.at(i).name, rows.at(i).description, costs.at(i), markups.at(i)});
        band.Frame(true, false, true, true);
        return band;
    };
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
    layout.detailCount = lines.size();
    layout.detail = [lines](qsizetype i) {
        Band band;
        band.height = 5.0;
        band.items.append(BandReport::Text(QRectF(4.2, 0.3, 185.3, 4.4), lines.at(i), kLeft, 10));
        return band;
    };
    layout.hasSummary = true;
    layout.summary = TotalBand(190.0, 6.9, 0.8, total, true);
    return layout;
}

} // namespace ReportLayouts
