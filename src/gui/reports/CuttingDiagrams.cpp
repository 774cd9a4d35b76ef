#include "CuttingDiagrams.h"

#include "ReportLayouts.h"
#include "ReportTable.h"
#include "core/base/Plural.h"
#include "core/reports/CutLabelSource.h"
#include "core/cutting/CutSequence.h"

#include <QBuffer>
#include <QMap>
#include <QLineF>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace CuttingDiagrams {

using BandReport::Band;
using BandReport::Item;
using ReportTable::Column;

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignTop;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignTop;
constexpr double kHead = 8.0; // mm: the caption above the drawing
constexpr double kSide = 7.0; // mm either side of the drawing, for the cut numbers
constexpr double kInset = 0.5; // mm between a piece's outline and its texts
constexpr double kHatch = 2.5; // mm between the hatching's lines
constexpr double kSmallest = 1.0; // mm on paper: narrower waste (kerfs, trims) is left white
constexpr double kNote = 7.0; // points of the note under the drawing
constexpr double kFoot = 2.0; // mm between the drawing and the page's foot
const QString kTurnedMark = QStringLiteral("*"); // after the size of a piece turned on its sheet
constexpr double kBandPen = 0.4; // mm: the line of a banded edge
constexpr double kBandInset = 0.25; // mm inside the piece's outline, clear of its texts
constexpr double kTop = 4.0; // mm above the drawing, for the numbers of the cuts across its top
constexpr double kCutPoints = 6.0; // the cuts' numbers on the drawing
constexpr double kBelow = 1.5; // mm under the drawing a margin's number may reach
constexpr double kTablePoints = 6.5;
constexpr double kTableRow = 3.2; // mm
constexpr double kTableHead = 3.8; // mm
constexpr int kTableBlocks = 3; // tables side by side across the page
constexpr double kTableGap = 4.0; // mm between them
constexpr double kBesideBlock = 88.0; // mm: a block of the table beside an upright sheet
constexpr double kTableShare = 0.3; // of the page at most under the drawing, else on pages of its own
constexpr double kNoteShare = 0.2; // of the page at most for the note of pieces too small for their sizes
constexpr int kNoteRounds = 4; // of fitting the drawing to the note's room

Item Fitted(const QRectF &box, const QString &text, Qt::Alignment align, double points, bool bold, Item::Fit fit)
{
    Item item = BandReport::Text(box, text, align, points, bold);
    item.fit = fit;
    return item;
}

// The first size, from `from` down to 6 pt, at which the text fits the box
// on one line; 0 when none does.
double PointsToFit(const QString &text, bool bold, double from, const QSizeF &room)
{
    for (double points = from; points >= BandReport::SmallestPoints - 1e-9; points -= 0.5) {
        if (BandReport::TextWidth(text, points, bold) + ReportTable::kRoom <= room.width()
            && BandReport::LineHeight(points, bold) <= room.height())
            return points;
    }
    return 0.0;
}

// The summary: a table of the materials.
struct Summary
{
    QList<CuttingRows::SummaryRow> rows;
    QList<Column> columns;
    bool prices = false;

    QStringList Texts(const CuttingRows::SummaryRow &r) const
    {
        QStringList texts{r.material, r.sheets, r.yield, r.cuts, r.cutLength, r.offcuts};
        if (prices)
            texts << r.sheetCost << r.areaCost;
        return texts;
    }
};

Summary MakeSummary(const CuttingPlan &plan, const CuttingRows::Prices &prices, int decimals, double width)
{
    Summary s;
    s.prices = !prices.isEmpty();
    s.rows = CuttingRows::Summary(plan, prices, s.prices, decimals);
    QStringList sheets, yields, cuts, lengths, sheetCosts, areaCosts;
    for (const CuttingRows::SummaryRow &r : s.rows) {
        sheets << r.sheets;
        yields << r.yield;
        cuts << r.cuts;
        lengths << r.cutLength;
        sheetCosts << r.sheetCost;
        areaCosts << r.areaCost;
    }
    // The figures' columns as wide as their figures need; the material and
    // the offcuts share the rest, and wrap.
    QList<double> widths{ReportTable::Needed(QStringLiteral("Листов"), sheets, 10),
                         ReportTable::Needed(QStringLiteral("Выход, %"), yields, 10),
                         ReportTable::Needed(QStringLiteral("Резов"), cuts, 10),
                         ReportTable::Needed(QStringLiteral("Резы, м"), lengths, 10)};
    if (s.prices) {
        widths << qMax(26.0, ReportTable::Needed(QStringLiteral("Стоимость"), sheetCosts, 10))
               << qMax(26.0, ReportTable::Needed(QStringLiteral("Стоимость"), areaCosts, 10));
    }
    double figures = 0.0;
    for (double w : widths)
        figures += w;
    const double material = qMax(40.0, (width - figures) * 0.35);
    double x = material;
    s.columns.append({0.0, material, kLeft, 1.5});
    for (qsizetype i = 0; i < widths.size(); ++i) {
        if (i == 4) {
            const double offcuts = qMax(30.0, width - x - figures);
            s.columns.append({x, x + offcuts, kLeft, 1.5});
            x += offcuts;
        }
        s.columns.append({x, x + widths.at(i), kRight});
        x += widths.at(i);
        figures -= widths.at(i);
    }
    if (widths.size() == 4)
        s.columns.append({x, width, kLeft, 1.5});
    return s;
}

Band SummaryHeader(const Summary &s)
{
    QStringList captions{QStringLiteral("Материал"), QStringLiteral("Листов"),  QStringLiteral("Выход, %"),
                         QStringLiteral("Резов"),    QStringLiteral("Резы, м"), QStringLiteral("Деловые остатки")};
    if (s.prices)
        captions << QStringLiteral("Стоимость листов") << QStringLiteral("Стоимость по площади");
    return ReportTable::HeaderBand(5.6, 0.6, s.columns, captions);
}

Band SummaryRow(const Summary &s, qsizetype i, const std::shared_ptr<const Band> &header)
{
    Band band = ReportTable::RowBand(5.8, 0.8, s.columns, s.Texts(s.rows.at(i)));
    band.header = header;
    band.Frame(s.rows.at(i).total, true, true, true);
    if (s.rows.at(i).total) {
        for (Item &item : band.items)
            item.bold = item.kind == Item::Kind::Text;
    }
    return band;
}

// Where the sheet stands on the page, and the scale of its millimetres.
struct Drawing
{
    QRectF sheet;
    double scale = 1.0;

    QRectF Of(int x, int y, int length, int width) const
    {
        return QRectF(sheet.left() + x * scale, sheet.top() + y * scale, length * scale, width * scale);
    }
};

// Diagonal lines across a rectangle of waste, all on one grid of the page
// so that the hatching of neighbouring rectangles meets.
void Hatch(QList<Item> *items, const QRectF &r)
{
    for (double c = std::ceil((r.left() + r.top()) / kHatch) * kHatch; c < r.right() + r.bottom(); c += kHatch) {
        const double x1 = qMax(r.left(), c - r.bottom());
        const double x2 = qMin(r.right(), c - r.top());
        if (x2 - x1 > 0.2)
            *items << BandReport::Line(QPointF(x1, c - x1), QPointF(x2, c - x2), 0.1);
    }
}

// How much of a piece's texts its rectangle holds.
enum class Held { Whole, Number, Nothing };

// The piece's number, then its size, then its name, as many as a room of
// this size holds, centred in it; the boxes from the room's corner.
Held RoomTexts(QList<Item> *items, const QSizeF &room, const QString &number, const QString &size, const QString &name)
{
    double numberPoints = PointsToFit(number, true, 12.0, room);
    if (numberPoints == 0.0)
        return Held::Nothing;
    // A smaller number where that leaves the size a readable 8 pt.
    for (double points = numberPoints; points >= 8.0; points -= 1.0) {
        const double below = room.height() - BandReport::LineHeight(points, true);
        if (PointsToFit(size, false, 8.0, QSizeF(room.width(), below)) == 8.0) {
            numberPoints = points;
            break;
        }
    }
    const double numberHeight = BandReport::LineHeight(numberPoints, true);
    const double left = room.height() - numberHeight;
    // The size and the name in one size, as large as the size's figures allow.
    const double sizePoints = PointsToFit(size, false, qMin(9.0, numberPoints), QSizeF(room.width(), left));
    if (sizePoints == 0.0) {
        // Number and size on one line, where a narrow piece is long enough.
        const QString both = number + QStringLiteral("  ") + size;
        const double points = PointsToFit(both, false, 9.0, room);
        const bool whole = points > 0.0;
        const double height = whole ? BandReport::LineHeight(points, false) : numberHeight;
        *items << Fitted(QRectF(0, (room.height() - height) / 2, room.width(), height), whole ? both : number, kCentre,
                         whole ? points : numberPoints, !whole, Item::Fit::Shrink);
        return whole ? Held::Whole : Held::Number;
    }
    const double small = BandReport::LineHeight(sizePoints, false);
    const bool named = left >= 2 * small && room.width() >= 4.0 && !name.isEmpty();
    const double height = numberHeight + small + (named ? small : 0.0);
    double y = (room.height() - height) / 2;
    *items << Fitted(QRectF(0, y, room.width(), numberHeight), number, kCentre, numberPoints, true, Item::Fit::Shrink);
    y += numberHeight;
    if (named) {
        *items << Fitted(QRectF(0, y, room.width(), small), name, kCentre, sizePoints, false, Item::Fit::Elide);
        y += small;
    }
    *items << Fitted(QRectF(0, y, room.width(), small), size, kCentre, sizePoints, false, Item::Fit::Shrink);
    return Held::Whole;
}

// The piece's texts across it, or turned a quarter on a piece taller than
// wide that holds them so; what it holds.
Held AddPieceTexts(QList<Item> *items, const QRectF &r, const CutLine &line, int copy, bool turned)
{
    const QRectF room = r.adjusted(kInset, kInset, -kInset, -kInset);
    if (room.width() <= 0 || room.height() <= 0)
        return Held::Nothing;
    const QString number = line.Number(copy);
    // A turned piece carries its mark after its size.
    const QString size = CuttingRows::SizeText(line.length, line.width) + (turned ? kTurnedMark : QString());
    QList<Item> across;
    const Held held = RoomTexts(&across, room.size(), number, size, line.name);
    QList<Item> up;
    const Held heldUp = room.height() > room.width() && held != Held::Whole
                            ? RoomTexts(&up, room.size().transposed(), number, size, line.name)
                            : Held::Nothing;
    if (heldUp == Held::Whole || (heldUp == Held::Number && held == Held::Nothing)) {
        // Boxes of the turned room: its x runs up from the room's bottom, its y right from its left.
        for (Item item : up) {
            item.mm =
                QRectF(room.left() + item.mm.top(), room.bottom() - item.mm.right(), item.mm.height(), item.mm.width());
            item.turned = true;
            *items << item;
        }
        return heldUp;
    }
    for (Item item : across) {
        item.mm.translate(room.topLeft());
        *items << item;
    }
    return held;
}

void AddOffcut(QList<Item> *items, const QRectF &r, const PlanRect &offcut)
{
    *items << BandReport::Rect(r.adjusted(0.3, 0.3, -0.3, -0.3), 0.5);
    const QRectF room = r.adjusted(1.0, 1.0, -1.0, -1.0);
    const QString size = CuttingRows::SizeText(offcut.length, offcut.width);
    const QString caption = QStringLiteral("Остаток");
    const double points = PointsToFit(size, false, 9.0, room.size());
    if (points == 0.0)
        return;
    const double line = BandReport::LineHeight(points, false);
    const bool captioned = room.height() >= 2 * line && PointsToFit(caption, false, points, room.size()) == points;
    double y = room.top() + (room.height() - (captioned ? 2 * line : line)) / 2;
    if (captioned) {
        *items << Fitted(QRectF(room.left(), y, room.width(), line), caption, kCentre, points, false, Item::Fit::Elide);
        y += line;
    }
    *items << Fitted(QRectF(room.left(), y, room.width(), line), size, kCentre, points, false, Item::Fit::Shrink);
}

// What a text must keep clear of: every text and stroke drawn so far.
QList<QRectF> Taken(const QList<Item> &items)
{
    QList<QRectF> taken;
    for (const Item &item : items) {
        const double half = item.pen / 2 + 0.1;
        if (item.kind == Item::Kind::Text && !item.turned) {
            // The text's own width in its box, not the whole box.
            const double width = qMin(item.mm.width(), BandReport::TextWidth(item.text, item.points, item.bold));
            const double left = item.align & Qt::AlignRight     ? item.mm.right() - width
                                : item.align & Qt::AlignHCenter ? item.mm.center().x() - width / 2
                                                                : item.mm.left();
            taken << QRectF(left - 0.2, item.mm.top(), width + 0.4, item.mm.height());
        } else if (item.kind == Item::Kind::Rect) {
            const QRectF &r = item.mm;
            taken << QRectF(r.left() - half, r.top() - half, r.width() + 2 * half, 2 * half)
                  << QRectF(r.left() - half, r.bottom() - half, r.width() + 2 * half, 2 * half)
                  << QRectF(r.left() - half, r.top() - half, 2 * half, r.height() + 2 * half)
                  << QRectF(r.right() - half, r.top() - half, 2 * half, r.height() + 2 * half);
        } else {
            taken << item.mm.normalized().adjusted(-half, -half, half, half);
        }
    }
    return taken;
}

bool IsFree(const QRectF &box, const QList<QRectF> &taken, const QRectF &within)
{
    if (!within.contains(box))
        return false;
    return std::none_of(taken.begin(), taken.end(), [&](const QRectF &t) { return t.intersects(box); });
}

// Every cut's number beside it: the edge trims and the first-stage cuts in
// the margins (along the left, across the top), each with a tick to its cut;
// the others inside the sheet at an end or the middle of the cut, where
// nothing else is drawn. A number that finds no free place is left to the
// table. The strips' widths stand in the right margin.
void AddCutNumbers(QList<Item> *items, const Drawing &d, const QList<CutSequence::Cut> &cuts, int kerf,
                   const QRectF &page)
{
    const double height = BandReport::LineHeight(kCutPoints, false);
    QList<QRectF> taken = Taken(*items);
    double freeLeft = 0.0;
    double freeTop = 0.0;
    const auto place = [&](const QRectF &box, const QString &text, Qt::Alignment align) {
        *items << Fitted(box, text, align, kCutPoints, false, Item::Fit::Shrink);
        taken << box;
    };
    double freeRight = 0.0;
    // The margins' numbers from the top down and from the left across, so
    // that one pushed aside leaves room for the next.
    QList<const CutSequence::Cut *> order;
    for (const CutSequence::Cut &c : cuts)
        order << &c;
    std::stable_sort(order.begin(), order.end(), [](const CutSequence::Cut *a, const CutSequence::Cut *b) {
        return a->cut.along != b->cut.along ? a->cut.along : (a->cut.along ? a->cut.y < b->cut.y : a->cut.x < b->cut.x);
    });
    const QRectF margins = d.sheet.adjusted(-kSide, -kTop, kSide, kBelow);
    for (const CutSequence::Cut *next : order) {
        const CutSequence::Cut &c = *next;
        const QString number = QString::number(c.number);
        const double width = BandReport::TextWidth(number, kCutPoints, false) + ReportTable::kRoom;
        const PlanCut &cut = c.cut;
        const QRectF line = cut.along ? d.Of(cut.x, cut.y, cut.length, kerf) : d.Of(cut.x, cut.y, kerf, cut.length);
        if (cut.along && (cut.stage == CutStage::EdgeTrim || cut.stage == CutStage::Rip)) {
            const double y = line.center().y();
            const double top = qMax(y - height / 2, freeLeft);
            const QRectF box(d.sheet.left() - 1.2 - width, top, width, height);
            if (!margins.contains(box))
                continue;
            place(box, number, kRight);
            *items << BandReport::Line(QPointF(box.right() + 0.2, top + height / 2), QPointF(d.sheet.left(), y), 0.15);
            freeLeft = box.bottom() + 0.2;
            if (cut.stage == CutStage::Rip && c.fence > 0) {
                // The strip's width, in the middle of the strip the cut makes.
                const QString strip = QString::number(c.fence);
                const double stripWidth = BandReport::TextWidth(strip, kCutPoints, false) + ReportTable::kRoom;
                const double middle = line.top() - c.fence * d.scale / 2;
                const QRectF at(d.sheet.right() + 0.8, middle - height / 2, stripWidth, height);
                if (at.top() >= freeRight && page.contains(at)) {
                    place(at, strip, kLeft);
                    freeRight = at.bottom() + 0.2;
                }
            }
            continue;
        }
        if (!cut.along && cut.stage == CutStage::EdgeTrim) {
            const double x = line.center().x();
            const double left = qMax(x - width / 2, freeTop);
            const QRectF box(left, d.sheet.top() - kTop + 0.2, width, height);
            if (!margins.contains(box))
                continue;
            place(box, number, kCentre);
            *items << BandReport::Line(QPointF(left + width / 2, box.bottom() + 0.2), QPointF(x, d.sheet.top()), 0.15);
            freeTop = box.right() + 0.5;
            continue;
        }
        QList<QRectF> candidates;
        // Clear of the pieces' outlines and of the lines of their banded edges.
        const double gap = kBandInset + kBandPen + 0.15;
        if (cut.along) {
            for (const double x : {line.left() + gap, line.right() - width - gap, line.center().x() - width / 2}) {
                candidates << QRectF(x, line.top() - gap - height, width, height)
                           << QRectF(x, line.bottom() + gap, width, height);
            }
        } else {
            for (const double y : {line.top() + gap, line.bottom() - height - gap, line.center().y() - height / 2}) {
                candidates << QRectF(line.left() - gap - width, y, width, height)
                           << QRectF(line.right() + gap, y, width, height);
            }
        }
        for (const QRectF &box : candidates) {
            if (IsFree(box, taken, d.sheet)) {
                place(box, number, kCentre);
                break;
            }
        }
    }
}

QString SmallPiecesNote(const QStringList &pieces, qsizetype shown)
{
    QString note = QStringLiteral("Размеры не уместились на схеме: ") + pieces.first(shown).join(QStringLiteral(", "));
    if (shown < pieces.size())
        note += QStringLiteral(" \u2026 и еще ")
                + Plural::Count(pieces.size() - shown, QStringLiteral("деталь"), QStringLiteral("детали"),
                                QStringLiteral("деталей"))
                + QStringLiteral(" (их номера \u2014 в столбце «Что отходит» таблицы резов)");
    return note;
}

// The room the note of small pieces needs under the drawing.
double NoteHeight(const QString &note, double width)
{
    const double lines = std::ceil(BandReport::TextWidth(note, kNote, false) / (width * 0.9)) + 1;
    return lines * BandReport::LineHeight(kNote, false) + 1.0;
}

// The note as long as `room` holds: a sheet of hundreds of tiny pieces
// would otherwise fill the page under a drawing shrunk to nothing, and past it.
QString NoteWithin(const QStringList &pieces, double width, double room)
{
    qsizetype shown = pieces.size();
    if (NoteHeight(SmallPiecesNote(pieces, shown), width) <= room)
        return SmallPiecesNote(pieces, shown);
    qsizetype low = 0;
    qsizetype high = pieces.size() - 1;
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (NoteHeight(SmallPiecesNote(pieces, middle), width) <= room)
            low = middle;
        else
            high = middle - 1;
    }
    return SmallPiecesNote(pieces, low);
}

// The height of a cut table of so many rows in its blocks side by side.
double TableHeight(qsizetype rows)
{
    const qsizetype perBlock = (rows + kTableBlocks - 1) / kTableBlocks;
    return kTableHead + static_cast<double>(perBlock) * kTableRow + 1.0;
}

// The rows a band of the cut table holds on a page of its own.
qsizetype TableRowsPerBand(double pageHeight)
{
    return kTableBlocks * static_cast<qsizetype>((pageHeight - kHead - kTableHead - 1.0) / kTableRow);
}

bool TableUnderDrawing(qsizetype cuts, double pageHeight)
{
    return TableHeight(cuts) <= kTableShare * pageHeight;
}

// A sheet standing upright, drawn the page's full height, leaves its sides
// free: the blocks of its cut table beside it, when they hold it; else 0.
int BesideBlocks(const PlanSheet &sheet, double width, double height)
{
    if (sheet.width <= sheet.length)
        return 0;
    const double room = height - kHead - kTop - kFoot - kBelow - BandReport::LineHeight(kNote, false) - 0.2;
    const double scale = qMin((width - 2 * kSide) / sheet.length, room / sheet.width);
    const double free = width - sheet.length * scale - 2 * kSide - kTableGap;
    const int blocks = static_cast<int>((free + kTableGap) / (kBesideBlock + kTableGap));
    const qsizetype perBlock = static_cast<qsizetype>((height - kHead - kTableHead - 1.0) / kTableRow);
    const qsizetype needed = (sheet.cuts.size() + perBlock - 1) / qMax<qsizetype>(1, perBlock);
    return blocks >= 1 && needed <= blocks ? static_cast<int>(qMax<qsizetype>(1, needed)) : 0;
}

double BesideWidth(int blocks)
{
    return blocks * kBesideBlock + (blocks - 1) * kTableGap;
}

// Room before a column's text: the words after a figure keep clear of it.
double Pad(qsizetype column)
{
    return column == 1 || column == 5 ? 2.0 : 0.3;
}

// Rows [from, to) of a sheet's cut table from `top` down, in blocks side by
// side, each with its header: down the first block, then the next.
void AddCutTable(QList<Item> *items, const QList<CuttingRows::CutRow> &rows, qsizetype from, qsizetype to, double top,
                 double x0, double width, int blocks = kTableBlocks)
{
    const double block = (width - (blocks - 1) * kTableGap) / blocks;
    const QList<std::pair<double, QString>> heads{
        {6.0, QStringLiteral("№")},         {14.0, QStringLiteral("Ступень")},
        {13.0, QStringLiteral("Направл.")}, {11.0, QStringLiteral("От края")},
        {11.0, QStringLiteral("Длина")},    {block - 55.0, QStringLiteral("Что отходит")}};
    const qsizetype perBlock = (to - from + blocks - 1) / blocks;
    const double rowHeight = BandReport::LineHeight(kTablePoints, false);
    for (int b = 0; b < blocks && from + b * perBlock < to; ++b) {
        const double left = x0 + b * (block + kTableGap);
        double x = left;
        for (qsizetype c = 0; c < heads.size(); ++c) {
            const double w = heads.at(c).first;
            *items << Fitted(QRectF(x + Pad(c), top, w - Pad(c) - 0.3, BandReport::LineHeight(kTablePoints, true)),
                             heads.at(c).second, kLeft, kTablePoints, true, Item::Fit::Shrink);
            x += w;
        }
        *items << BandReport::Line(QPointF(left, top + kTableHead - 0.3), QPointF(left + block, top + kTableHead - 0.3),
                                   0.15);
        double y = top + kTableHead;
        for (qsizetype r = from + b * perBlock; r < qMin(to, from + (b + 1) * perBlock); ++r) {
            const CuttingRows::CutRow &row = rows.at(r);
            const QStringList texts{row.number, row.stage, row.direction, row.fence, row.length, row.result};
            x = left;
            for (qsizetype c = 0; c < texts.size(); ++c) {
                const double w = heads.at(c).first;
                const bool figure = c == 0 || c == 3 || c == 4;
                *items << Fitted(QRectF(x + Pad(c), y, w - Pad(c) - 0.3, rowHeight), texts.at(c),
                                 figure ? kRight : kLeft, kTablePoints, false,
                                 figure ? Item::Fit::Shrink : Item::Fit::Elide);
                x += w;
            }
            y += kTableRow;
        }
    }
}

// Which sheets a page shows: one, or several alike drawn once.
struct SheetPart
{
    qsizetype material = 0;
    int sheet = 0; // of its material, the first of those alike
    int copies = 1;
    int number = 0; // the first one's number in the plan, as PLAN.csv gives it
    qsizetype from = 0; // the rows of the cut table on this page; none: the drawing
    qsizetype to = 0;
};

// "Лист 2 из 5 (в плане 7)", or "Листы 2–4 из 5 (в плане 7–9) × 3".
QString SheetText(const MaterialPlan &material, const SheetPart &part)
{
    const qsizetype of = material.sheets.size();
    if (part.copies == 1)
        return QStringLiteral("Лист %1 из %2 (в плане %3)").arg(part.sheet + 1).arg(of).arg(part.number);
    return QStringLiteral("Листы %1\u2013%2 из %3 (в плане %4\u2013%5) \u00D7 %6")
        .arg(part.sheet + 1)
        .arg(part.sheet + part.copies)
        .arg(of)
        .arg(part.number)
        .arg(part.number + part.copies - 1)
        .arg(part.copies);
}

// The sheet's number, its size (or offcut) and its yield, right-aligned in
// `room`; the width they take. An offcut's order may have a long name: then
// the number and the yield keep their size, and the offcut's text is
// shortened between them.
double AddFacts(QList<Item> *items, const QRectF &room, const QString &sheet, const QString &size, const QString &yield)
{
    const QString facts = sheet + size + yield;
    const double factsWidth = BandReport::TextWidth(facts, 10, true) + ReportTable::kRoom;
    if (factsWidth < room.width()) {
        *items << Fitted(room.adjusted(room.width() - factsWidth, 0, 0, 0), facts, kRight, 10, true, Item::Fit::Shrink);
        return factsWidth;
    }
    const double sheetWidth = qMin(room.width() / 2, BandReport::TextWidth(sheet, 10, true) + ReportTable::kRoom);
    const double yieldWidth = qMin(room.width() / 4, BandReport::TextWidth(yield, 10, true) + ReportTable::kRoom);
    const double top = room.top(), height = room.height();
    *items << Fitted(QRectF(room.left(), top, sheetWidth, height), sheet, kLeft, 10, true, Item::Fit::Shrink)
           << Fitted(QRectF(room.left() + sheetWidth, top, room.width() - sheetWidth - yieldWidth, height), size, kLeft,
                     10, true, Item::Fit::Elide)
           << Fitted(QRectF(room.right() - yieldWidth, top, yieldWidth, height), yield, kRight, 10, true,
                     Item::Fit::Shrink);
    return room.width();
}

// "Кухня — ЛДСП-16 Бук" in `room`; the order's name shortened rather than
// the material's, which the saw's operator cuts by.
void AddTitle(QList<Item> *items, const QRectF &room, const QString &order, const QString &material)
{
    const QString after = QStringLiteral(" — ") + material;
    const double whole = BandReport::TextWidth(order + after, 11, true) + ReportTable::kRoom;
    if (whole < room.width()) {
        *items << Fitted(room, order + after, kLeft, 11, true, Item::Fit::Elide);
        return;
    }
    const double materialWidth = qMin(room.width() * 0.6, BandReport::TextWidth(after, 11, true) + ReportTable::kRoom);
    *items << Fitted(room.adjusted(0, 0, -materialWidth, 0), order, kLeft, 11, true, Item::Fit::Elide)
           << Fitted(room.adjusted(room.width() - materialWidth, 0, 0, 0), after, kLeft, 11, true, Item::Fit::Elide);
}

void AddCaption(QList<Item> *items, const MaterialPlan &material, const SheetPart &part, const QString &order,
                double width, const QString &suffix)
{
    const CuttingRows::SheetCaption caption = CuttingRows::CaptionOf(material, part.sheet);
    const QString gap = QStringLiteral("    ");
    const QString sheet = SheetText(material, part) + suffix + gap;
    const QString yield = gap + caption.yield;
    const double line = BandReport::LineHeight(11, true);
    const double factsWidth = AddFacts(items, QRectF(width / 2, 0.5, width / 2, line), sheet, caption.size, yield);
    AddTitle(items, QRectF(0, 0.5, width - factsWidth - 3.0, line), order, caption.material);
    *items << BandReport::Line(QPointF(0, kHead - 1.5), QPointF(width, kHead - 1.5), 0.3);
}

// Edge banding as a heavier line just inside the banded side; sides 1 and
// 4 are the piece's lengths, 3 and 2 its widths, wherever it lies.
void AddBanding(QList<Item> *items, const QRectF &r, const CutLine &line, bool turned)
{
    const QRectF in = r.adjusted(kBandInset, kBandInset, -kBandInset, -kBandInset);
    const QLineF top(in.topLeft(), in.topRight()), bottom(in.bottomLeft(), in.bottomRight());
    const QLineF left(in.topLeft(), in.bottomLeft()), right(in.topRight(), in.bottomRight());
    const QLineF sides[] = {turned ? left : top, turned ? bottom : right, turned ? top : left, turned ? right : bottom};
    for (int side = 0; side < 4; ++side) {
        if (line.banded[side])
            *items << BandReport::Line(sides[side].p1(), sides[side].p2(), kBandPen);
    }
}

// What the marks of the drawing mean, on one line under it: only those it uses.
QString Legend(const MaterialPlan &material, const PlanSheet &sheet)
{
    bool turned = false;
    bool banded = false;
    QMap<int, QString> orders; // of several cut together: the number that leads a piece's, to the name
    for (const PlacedPiece &p : sheet.pieces) {
        const CutLine &line = material.job.group.lines.at(p.line);
        turned = turned || p.turned;
        banded = banded || line.banded[0] || line.banded[1] || line.banded[2] || line.banded[3];
        if (line.input > 0)
            orders.insert(line.input, line.order);
    }
    QStringList marks;
    for (auto order = orders.cbegin(); order != orders.cend(); ++order)
        marks << QStringLiteral("%1-\u2026 заказ «%2»").arg(order.key()).arg(order.value());
    if (material.job.sheets.value(sheet.stock).texture)
        marks << QStringLiteral("\u2192 текстура вдоль длины листа");
    if (turned)
        marks << kTurnedMark + QStringLiteral(" деталь повернута: ее длина поперек листа");
    if (banded)
        marks << QStringLiteral("жирная линия у края детали \u2014 кромка");
    return marks.join(QStringLiteral(";   "));
}

Band SheetBand(const MaterialPlan &material, const SheetPart &part, int kerf, const QString &order, double width,
               double height, Drawing *where = nullptr)
{
    const int index = part.sheet;
    const PlanSheet &sheet = material.sheets.at(index);
    Band band;
    band.height = height;
    QList<Item> &items = band.items;
    AddCaption(&items, material, part, order, width, QString());
    const QString legend = Legend(material, sheet);
    const double legendHeight = legend.isEmpty() ? 0.0 : BandReport::LineHeight(kNote, false) + kBelow + 0.2;
    const CutSequence sequence(sheet, kerf);
    const int beside = BesideBlocks(sheet, width, height);
    const bool table = beside == 0 && TableUnderDrawing(sequence.Cuts().size(), height);
    const double tableHeight = table ? TableHeight(sequence.Cuts().size()) : 0.0;
    const double besideWidth = beside > 0 ? BesideWidth(beside) : 0.0;
    // The drawing's room across the page: all of it, or what the table beside it leaves.
    const double across = beside > 0 ? width - besideWidth - kTableGap : width;
    if (table) {
        AddCutTable(&items, CuttingRows::CutRows(material, index, kerf), 0, sequence.Cuts().size(),
                    height - tableHeight, 0.0, width);
    } else if (beside > 0) {
        AddCutTable(&items, CuttingRows::CutRows(material, index, kerf), 0, sequence.Cuts().size(), kHead,
                    width - besideWidth, besideWidth, beside);
    }

    // The pieces first, to learn which numbers do not fit and need the note.
    QList<Item> drawn;
    QStringList small;
    const auto draw = [&](const Drawing &d) {
        drawn.clear();
        small.clear();
        for (const PlanRect &waste : CuttingRows::Waste(sheet, int(std::ceil(kSmallest / d.scale))))
            Hatch(&drawn, d.Of(waste.x, waste.y, waste.length, waste.width));
        for (const PlacedPiece &p : sheet.pieces) {
            const QRectF r = d.Of(p.x, p.y, p.length, p.width);
            drawn << BandReport::Rect(r, 0.2);
            const CutLine &cutLine = material.job.group.lines.at(p.line);
            AddBanding(&drawn, r, cutLine, p.turned);
            const Held held = AddPieceTexts(&drawn, r, cutLine, p.copy, p.turned);
            if (held == Held::Nothing)
                small << QStringLiteral("%1 (X %2, Y %3) %4")
                             .arg(cutLine.Number(p.copy))
                             .arg(p.x)
                             .arg(p.y)
                             .arg(CuttingRows::SizeText(cutLine.length, cutLine.width));
            else if (held == Held::Number)
                small << cutLine.Number(p.copy) + QStringLiteral(": ")
                             + CuttingRows::SizeText(cutLine.length, cutLine.width);
        }
        for (const PlanRect &offcut : sheet.offcuts)
            AddOffcut(&drawn, d.Of(offcut.x, offcut.y, offcut.length, offcut.width), offcut);
        drawn << BandReport::Rect(d.sheet, 0.3);
        AddCutNumbers(&drawn, d, sequence.Cuts(), kerf, QRectF(0, 0, across, height));
    };
    const auto fit = [&](double note) {
        const QSizeF room(across - 2 * kSide, height - kHead - kTop - kFoot - note - tableHeight - legendHeight);
        Drawing d;
        d.scale = qMin(room.width() / sheet.length, room.height() / sheet.width);
        d.sheet = QRectF(kSide + (room.width() - sheet.length * d.scale) / 2, kHead + kTop, sheet.length * d.scale,
                         sheet.width * d.scale);
        return d;
    };
    Drawing d = fit(0.0);
    draw(d);
    // Room for the note makes the drawing smaller, so that fewer numbers or
    // more may fit: the room grows until the note's list fits it, up to its share.
    double note = 0.0;
    const double most = kNoteShare * height;
    for (int round = 0; round < kNoteRounds && !small.isEmpty(); ++round) {
        const double needed = qMin(NoteHeight(SmallPiecesNote(small, small.size()), width), most);
        if (needed <= note)
            break;
        note = needed;
        d = fit(note);
        draw(d);
    }
    if (!small.isEmpty())
        items << BandReport::Text(QRectF(0, height - tableHeight - note + 0.5, width, note - 1.0),
                                  NoteWithin(small, width, note), kLeft, kNote);
    if (!legend.isEmpty()) {
        items << Fitted(QRectF(d.sheet.left(), d.sheet.bottom() + kBelow + 0.1, across - d.sheet.left(),
                               BandReport::LineHeight(kNote, false)),
                        legend, kLeft, kNote, false, Item::Fit::Elide);
    }
    items += drawn;
    if (where)
        *where = d;
    return band;
}

// A part of a sheet's cut table on a page after its drawing.
Band CutTableBand(const MaterialPlan &material, const SheetPart &part, int kerf, const QString &order, double width)
{
    Band band;
    AddCaption(&band.items, material, part, order, width, QStringLiteral(": резы"));
    const QList<CuttingRows::CutRow> rows = CuttingRows::CutRows(material, part.sheet, kerf);
    const qsizetype to = qMin(part.to, rows.size());
    AddCutTable(&band.items, rows, part.from, to, kHead, 0.0, width);
    band.height = kHead + TableHeight(to - part.from);
    return band;
}

// Two sheets cut alike: the same size, the same pieces of the same lines in the same places.
bool Alike(const PlanSheet &a, const PlanSheet &b)
{
    if (a.stock != b.stock || a.length != b.length || a.width != b.width || a.pieces.size() != b.pieces.size()
        || a.cuts.size() != b.cuts.size() || a.offcuts.size() != b.offcuts.size())
        return false;
    for (qsizetype i = 0; i < a.pieces.size(); ++i) {
        const PlacedPiece &p = a.pieces.at(i);
        const PlacedPiece &q = b.pieces.at(i);
        if (p.line != q.line || p.x != q.x || p.y != q.y || p.length != q.length || p.width != q.width
            || p.turned != q.turned)
            return false;
    }
    return true;
}

BandReport::Layout Layout(std::shared_ptr<const CuttingPlan> plan, const CuttingRows::Prices &prices,
                          const Reports::Options &options)
{
    BandReport::Layout layout;
    layout.name = CuttingRows::Name;
    layout.page = QSizeF(297.0, 210.0);
    const double width = layout.page.width() - 2 * layout.margin;
    const QString order = ReportRows::Title(options.orderFileName);
    Band title;
    title.height = 10.0;
    title.items << BandReport::Text(QRectF(0, 1.0, width, 8.0), CuttingRows::Name + QStringLiteral(": ") + order,
                                    kCentre, 14, true);
    layout.title = title;
    Reports::AddFooter(&layout, options);
    const double pageHeight =
        layout.page.height() - 2 * layout.margin - (layout.hasFooter ? BandReport::FooterHeight : 0.0) - 0.01;

    auto summary = std::make_shared<const Summary>(MakeSummary(*plan, prices, options.decimals, width));
    // The cut table of a sheet with many cuts follows on pages of its own.
    const qsizetype perBand = TableRowsPerBand(pageHeight);
    QList<SheetPart> parts;
    int number = 0;
    for (qsizetype m = 0; m < plan->materials.size(); ++m) {
        const QList<PlanSheet> &sheets = plan->materials.at(m).sheets;
        for (int s = 0; s < sheets.size();) {
            // Sheets cut alike one after another are drawn once.
            int copies = 1;
            while (s + copies < sheets.size() && Alike(sheets.at(s), sheets.at(s + copies)))
                ++copies;
            SheetPart part{m, s, copies, number + 1, 0, 0};
            parts.append(part);
            const qsizetype cuts = sheets.at(s).cuts.size();
            const bool own = !TableUnderDrawing(cuts, pageHeight) && BesideBlocks(sheets.at(s), width, pageHeight) == 0;
            for (qsizetype from = 0; own && from < cuts; from += perBand) {
                part.from = from;
                part.to = qMin(cuts, from + perBand);
                parts.append(part);
            }
            s += copies;
            number += copies;
        }
    }
    const qsizetype rows = summary->rows.size();
    layout.detailCount = 1 + rows + parts.size();
    const int kerf = plan->kerf;
    // The rows of a summary longer than its page go on under its header again.
    auto header = std::make_shared<const Band>(SummaryHeader(*summary));
    layout.detail = [plan, summary, header, parts, rows, order, width, pageHeight, kerf](qsizetype i) {
        if (i == 0)
            return *header;
        if (i <= rows)
            return SummaryRow(*summary, i - 1, header);
        const SheetPart &part = parts.at(i - 1 - rows);
        const MaterialPlan &material = plan->materials.at(part.material);
        if (part.to == 0)
            return SheetBand(material, part, kerf, order, width, pageHeight);
        return CutTableBand(material, part, kerf, order, width);
    };
    return layout;
}

constexpr double kSvgPixelsPerMm = 10.0; // of the picture's own grid, a tenth of a millimetre

} // namespace

QByteArray SheetSvg(const CuttingPlan &plan, qsizetype material, int sheet, const QString &input)
{
    BandReport::Layout layout;
    layout.name = CuttingRows::Name;
    layout.page = QSizeF(297.0, 210.0);
    const QSizeF room = layout.page - QSizeF(2 * layout.margin, 2 * layout.margin);
    Drawing d;
    int number = 1;
    for (qsizetype m = 0; m < material; ++m)
        number += static_cast<int>(plan.materials.at(m).sheets.size());
    const SheetPart part{material, sheet, 1, number + sheet, 0, 0};
    layout.SetDetails({SheetBand(plan.materials.at(material), part, plan.kerf, ReportRows::Title(input), room.width(),
                                 room.height(), &d)});
    // One unit of the picture is a millimetre of the sheet, from its corner.
    const QPointF corner = d.sheet.topLeft() + QPointF(layout.margin, layout.margin);
    const QRectF box(-corner / d.scale, layout.page / d.scale);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setTitle(CuttingRows::Name);
    svg.setResolution(qRound(kSvgPixelsPerMm * 25.4));
    svg.setSize(QSize(qRound(box.width() * kSvgPixelsPerMm), qRound(box.height() * kSvgPixelsPerMm)));
    svg.setViewBox(box);
    const QList<BandReport::Page> pages = BandReport::Paginate(layout, &svg);
    QPainter painter(&svg);
    const double pixelsPerMm = svg.logicalDpiX() / 25.4;
    painter.scale(1.0 / (pixelsPerMm * d.scale), 1.0 / (pixelsPerMm * d.scale));
    painter.translate(-corner * pixelsPerMm);
    if (!pages.isEmpty())
        BandReport::PaintPage(painter, pages.first(), pixelsPerMm);
    painter.end();
    return buffer.data();
}

Reports::Prepared Labels(std::shared_ptr<const CuttingPlan> plan, const Reports::Options &options)
{
    Reports::Prepared prepared;
    auto labels = std::make_shared<const CutLabelSource>(std::move(plan), options.orderFileName);
    const QString sheet = options.sheet.Problem();
    if (labels->Count() == 0) {
        prepared.warning = ReportRows::NoLabels;
        return prepared;
    }
    if (!sheet.isEmpty()) {
        prepared.warning = Reports::SheetRefused(sheet);
        return prepared;
    }
    QString widest;
    for (qint64 n = 0; n < labels->Count(); ++n) {
        const QString code = labels->At(n).code;
        if (code.size() > widest.size())
            widest = code;
    }
    prepared.layout = ReportLayouts::Labels(
        labels->Count(), [labels](qint64 n) { return labels->At(n); }, widest, options.sheet, false);
    prepared.layout.name = LabelsName;
    return prepared;
}

Reports::Prepared Prepare(std::shared_ptr<const CuttingPlan> plan, const CuttingRows::Prices &prices,
                          const Reports::Options &options)
{
    Reports::Prepared prepared;
    if (plan->SheetCount() == 0)
        prepared.warning = CuttingRows::NoPieces;
    prepared.layout = Layout(std::move(plan), prices, options);
    return prepared;
}

} // namespace CuttingDiagrams
