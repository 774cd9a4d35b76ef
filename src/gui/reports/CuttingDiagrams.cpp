#include "CuttingDiagrams.h"

#include "ReportTable.h"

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

Band SummaryRow(const Summary &s, qsizetype i)
{
    Band band = ReportTable::RowBand(5.8, 0.8, s.columns, s.Texts(s.rows.at(i)));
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

// The piece's number, then its size, then its name, as many as its
// rectangle holds, centred in it. False when not even the number fits.
bool AddPieceTexts(QList<Item> *items, const QRectF &r, const CutLine &line, int copy)
{
    const QRectF room = r.adjusted(kInset, kInset, -kInset, -kInset);
    const QString number = line.Number(copy);
    double numberPoints = PointsToFit(number, true, 12.0, room.size());
    if (numberPoints == 0.0)
        return false;
    // A smaller number where that leaves the size a readable 8 pt.
    for (double points = numberPoints; points >= 8.0; points -= 1.0) {
        const double below = room.height() - BandReport::LineHeight(points, true);
        if (PointsToFit(CuttingRows::SizeText(line.length, line.width), false, 8.0, QSizeF(room.width(), below))
            == 8.0) {
            numberPoints = points;
            break;
        }
    }
    const QString size = CuttingRows::SizeText(line.length, line.width);
    const double numberHeight = BandReport::LineHeight(numberPoints, true);
    const double left = room.height() - numberHeight;
    // The size and the name in one size, as large as the size's figures allow.
    const double sizePoints = PointsToFit(size, false, qMin(9.0, numberPoints), QSizeF(room.width(), left));
    const double small = BandReport::LineHeight(sizePoints, false);
    const bool name = sizePoints > 0.0 && left >= 2 * small && room.width() >= 4.0 && !line.name.isEmpty();
    const double height = numberHeight + (sizePoints > 0.0 ? small : 0.0) + (name ? small : 0.0);
    double y = room.top() + (room.height() - height) / 2;
    *items << Fitted(QRectF(room.left(), y, room.width(), numberHeight), number, kCentre, numberPoints, true,
                     Item::Fit::Shrink);
    y += numberHeight;
    if (name) {
        *items << Fitted(QRectF(room.left(), y, room.width(), small), line.name, kCentre, sizePoints, false,
                         Item::Fit::Elide);
        y += small;
    }
    if (sizePoints > 0.0)
        *items << Fitted(QRectF(room.left(), y, room.width(), small), size, kCentre, sizePoints, false,
                         Item::Fit::Shrink);
    return true;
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

// The numbers of the first-stage cuts beside the sheet, each with a tick
// to its cut: on the left, or on the right where the left is taken, or
// further down the left with a slanting tick.
void AddCutNumbers(QList<Item> *items, const Drawing &d, const PlanSheet &sheet)
{
    constexpr double kPoints = 9.0;
    const double height = BandReport::LineHeight(kPoints, true);
    double freeLeft = 0.0;
    double freeRight = 0.0;
    for (const PlanCut &cut : sheet.cuts) {
        if (cut.stage != 1 || !cut.along)
            continue;
        const double y = d.sheet.top() + cut.y * d.scale;
        const QString number = QString::number(cut.number);
        double top = y - height / 2;
        const bool right = top < freeLeft && top >= freeRight;
        if (!right)
            top = qMax(top, freeLeft);
        const QRectF box =
            right ? QRectF(d.sheet.right() + 1.2, top, kSide - 1.4, height) : QRectF(0.2, top, kSide - 1.4, height);
        *items << Fitted(box, number, right ? kLeft : kRight, kPoints, true, Item::Fit::Shrink);
        const double mid = top + height / 2;
        if (right) {
            *items << BandReport::Line(QPointF(d.sheet.right(), y), QPointF(box.left() - 0.2, mid), 0.15);
            freeRight = box.bottom() + 0.2;
        } else {
            *items << BandReport::Line(QPointF(box.right() + 0.2, mid), QPointF(d.sheet.left(), y), 0.15);
            freeLeft = box.bottom() + 0.2;
        }
    }
}

QString SmallPiecesNote(const QStringList &pieces)
{
    return QStringLiteral("Номера не уместились на схеме: ") + pieces.join(QStringLiteral(", "));
}

// The room the note of small pieces needs under the drawing.
double NoteHeight(const QString &note, double width)
{
    const double lines = std::ceil(BandReport::TextWidth(note, kNote, false) / (width * 0.9)) + 1;
    return lines * BandReport::LineHeight(kNote, false) + 1.0;
}

Band SheetBand(const MaterialPlan &material, int index, const QString &order, double width, double height)
{
    const PlanSheet &sheet = material.sheets.at(index);
    const CuttingRows::SheetCaption caption = CuttingRows::CaptionOf(material, index);
    Band band;
    band.height = height;
    QList<Item> &items = band.items;
    const QString facts =
        caption.sheet + QStringLiteral("    ") + caption.size + QStringLiteral("    ") + caption.yield;
    const double factsWidth = qMin(width / 2, BandReport::TextWidth(facts, 10, true) + ReportTable::kRoom);
    const double line = BandReport::LineHeight(11, true);
    items << Fitted(QRectF(0, 0.5, width - factsWidth - 3.0, line), order + QStringLiteral(" — ") + caption.material,
                    kLeft, 11, true, Item::Fit::Elide)
          << Fitted(QRectF(width - factsWidth, 0.5, factsWidth, line), facts, kRight, 10, true, Item::Fit::Shrink)
          << BandReport::Line(QPointF(0, kHead - 1.5), QPointF(width, kHead - 1.5), 0.3);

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
            if (!AddPieceTexts(&drawn, r, cutLine, p.copy))
                small << QStringLiteral("%1 (X %2, Y %3)").arg(cutLine.Number(p.copy)).arg(p.x).arg(p.y);
        }
        for (const PlanRect &offcut : sheet.offcuts)
            AddOffcut(&drawn, d.Of(offcut.x, offcut.y, offcut.length, offcut.width), offcut);
        drawn << BandReport::Rect(d.sheet, 0.3);
        AddCutNumbers(&drawn, d, sheet);
    };
    const auto fit = [&](double note) {
        const QSizeF room(width - 2 * kSide, height - kHead - kFoot - note);
        Drawing d;
        d.scale = qMin(room.width() / sheet.length, room.height() / sheet.width);
        d.sheet = QRectF(kSide + (room.width() - sheet.length * d.scale) / 2, kHead, sheet.length * d.scale,
                         sheet.width * d.scale);
        return d;
    };
    draw(fit(0.0));
    if (!small.isEmpty()) {
        // Room for the note makes the drawing smaller, and maybe more numbers fit.
        const double note = NoteHeight(SmallPiecesNote(small), width);
        draw(fit(note));
        if (!small.isEmpty())
            items << BandReport::Text(QRectF(0, height - note + 0.5, width, note - 1.0), SmallPiecesNote(small), kLeft,
                                      kNote);
    }
    items += drawn;
    return band;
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
    // Which sheet each page after the summary shows.
    QList<std::pair<qsizetype, int>> sheets;
    for (qsizetype m = 0; m < plan->materials.size(); ++m) {
        for (int s = 0; s < plan->materials.at(m).sheets.size(); ++s)
            sheets.append({m, s});
    }
    const qsizetype rows = summary->rows.size();
    layout.detailCount = 1 + rows + sheets.size();
    layout.detail = [plan, summary, sheets, rows, order, width, pageHeight](qsizetype i) {
        if (i == 0)
            return SummaryHeader(*summary);
        if (i <= rows)
            return SummaryRow(*summary, i - 1);
        const auto [material, sheet] = sheets.at(i - 1 - rows);
        return SheetBand(plan->materials.at(material), sheet, order, width, pageHeight);
    };
    return layout;
}

} // namespace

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
