#include "BandReport.h"

#include "core/base/DurableSave.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QVarLengthArray>

#include <algorithm>

namespace BandReport {

namespace {

const QString kFamily = QStringLiteral("Times New Roman");
constexpr double kGap = 0.5; // mm kept free between a widened text and its neighbour
constexpr double kFramePen = 0.25; // mm
constexpr double kEpsilon = 1e-6;
constexpr double kSlack = 0.1; // mm a widened text gets beyond its measure, against rounding
constexpr double kStep = 0.5; // points a text steps down to keep a number whole

// Reports are drawn in Times New Roman; where it is not installed, its
// metric twin keeps every text the width the layout was made for.
void SubstituteFamily()
{
    static const bool done = [] {
        if (!QFontDatabase::families().contains(kFamily))
            QFont::insertSubstitution(kFamily, QStringLiteral("Liberation Serif"));
        return true;
    }();
    Q_UNUSED(done);
}

QFont MakeFont(double points, bool bold)
{
    QFont font(kFamily);
    font.setPointSizeF(points);
    font.setBold(bold);
    // Unhinted outlines scale with the resolution, so the preview, the
    // printer and the PDF break lines at the same words.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// A report uses a few sizes, asked for by every text of every page. The
// fonts are kept to the end of the process: freed after the application,
// a font would reach for the font cache that went with it.
const QFont &FontOf(double points, bool bold)
{
    static auto *fonts = new QHash<std::pair<int, bool>, QFont>;
    const std::pair<int, bool> key(qRound(points * 100), bold);
    auto it = fonts->find(key);
    if (it == fonts->end())
        it = fonts->insert(key, MakeFont(points, bold));
    return *it;
}

// The text from boldFrom on is set in bold.
QList<QTextLayout::FormatRange> BoldPart(const Item &item, const QString &text)
{
    if (item.boldFrom < 0 || item.boldFrom >= text.size())
        return {};
    QTextLayout::FormatRange range;
    range.start = int(item.boldFrom);
    range.length = int(text.size() - item.boldFrom);
    range.format.setFontWeight(QFont::Bold);
    return {range};
}

double PixelsPerMm(QPaintDevice *device)
{
    return device->logicalDpiY() / 25.4;
}

// The numbers of a text, as [start, end): digits with their inner commas
// and points, and a minus sign before them.
using Spans = QVarLengthArray<std::pair<qsizetype, qsizetype>, 4>;

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

Spans Numbers(const QString &text)
{
    Spans spans;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (!IsDigit(text.at(i)))
            continue;
        const qsizetype start = i > 0 && text.at(i - 1) == u'-' ? i - 1 : i;
        while (i < size
               && (IsDigit(text.at(i))
                   || ((text.at(i) == u',' || text.at(i) == u'.') && i + 1 < size && IsDigit(text.at(i + 1)))))
            ++i;
        spans.append({start, i});
    }
    return spans;
}

// The first number the lines break, or -1.
qsizetype BrokenNumber(const QTextLayout &layout, const Spans &spans)
{
    int line = 0;
    for (qsizetype n = 0; n < spans.size(); ++n) {
        const auto [start, end] = spans.at(n);
        while (line + 1 < layout.lineCount() && layout.lineAt(line + 1).textStart() <= start)
            ++line;
        const QTextLine l = layout.lineAt(line);
        if (end > l.textStart() + l.textLength())
            return n;
    }
    return -1;
}

// A text cut to the width ends in "…"; a number is left whole or left out,
// never cut, so that what remains of it cannot pass for the figure.
QString Elided(const QString &text, const QFont &font, double widthPx, QPaintDevice *device)
{
    const QString elided = QFontMetricsF(font, device).elidedText(text, Qt::ElideRight, widthPx);
    if (elided == text || !elided.endsWith(QChar(0x2026)))
        return elided;
    const qsizetype kept = elided.size() - 1;
    for (const auto &[start, end] : Numbers(text)) {
        if (start < kept && kept < end)
            return text.left(start).trimmed() + QChar(0x2026);
    }
    return elided;
}

// A text set in lines no wider than its box, in device pixels from the
// box's top left corner, moved right by shift.
struct SetText
{
    std::shared_ptr<QTextLayout> layout;
    QString text;
    double points = 0.0;
    double height = 0.0; // mm
    double shift = 0.0; // mm
};

// A text on one line from the left, and its width: shaping a text is the
// dearest step of a report, so a text that fits its line is set with the
// layout that measured it.
struct Measured
{
    std::shared_ptr<QTextLayout> layout;
    double width = 0.0; // mm
    double height = 0.0; // mm
};

Measured Measure(const Item &item, double points, QPaintDevice *device)
{
    const double scale = PixelsPerMm(device);
    Measured measured;
    measured.layout = std::make_shared<QTextLayout>(item.text, FontOf(points, item.bold), device);
    measured.layout->setFormats(BoldPart(item, item.text));
    measured.layout->beginLayout();
    double y = 0.0;
    for (QTextLine line = measured.layout->createLine(); line.isValid(); line = measured.layout->createLine()) {
        line.setLineWidth(1e7);
        line.setPosition(QPointF(0.0, y));
        y += line.height();
        measured.width = qMax(measured.width, line.naturalTextWidth() / scale);
    }
    measured.layout->endLayout();
    measured.height = y / scale;
    return measured;
}

// The measured text in a box of the width, where it fits on one line.
bool SetOnOneLine(const Item &item, const Measured &measured, double points, double widthMm, SetText *set)
{
    if (!measured.layout || measured.layout->lineCount() != 1 || measured.width > widthMm + kEpsilon)
        return false;
    set->layout = measured.layout;
    set->text = item.text;
    set->points = points;
    set->height = measured.height;
    const double room = widthMm - measured.width;
    set->shift = item.align & Qt::AlignRight ? room : item.align & Qt::AlignHCenter ? room / 2 : 0.0;
    return true;
}

SetText LayOutText(const Item &item, const QString &text, double points, double widthMm, bool wrap,
                   QPaintDevice *device)
{
    const double scale = PixelsPerMm(device);
    SetText set;
    set.text = text;
    set.points = points;
    set.layout = std::make_shared<QTextLayout>(text, FontOf(points, item.bold), device);
    QTextOption option(item.align & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    set.layout->setTextOption(option);
    set.layout->setFormats(BoldPart(item, text));
    set.layout->beginLayout();
    double y = 0.0;
    for (QTextLine line = set.layout->createLine(); line.isValid(); line = set.layout->createLine()) {
        line.setLineWidth(widthMm * scale);
        line.setPosition(QPointF(0.0, y));
        y += line.height();
    }
    set.layout->endLayout();
    set.height = y / scale;
    return set;
}

QString Points(double points)
{
    return QString::number(points).replace(u'.', u',');
}

QString Refusal(const QString &number, const QString &text)
{
    return QStringLiteral("Отчет не выведен: число %1 не помещается в свое поле даже шрифтом %2 пт (текст «%3»).")
        .arg(number, Points(SmallestPoints), text);
}

void SetElided(const Item &item, double widthMm, const Measured &measured, QPaintDevice *device, SetText *set)
{
    if (SetOnOneLine(item, measured.layout ? measured : Measure(item, item.points, device), item.points, widthMm, set))
        return;
    const QString elided = Elided(item.text, FontOf(item.points, item.bold), widthMm * PixelsPerMm(device), device);
    *set = LayOutText(item, elided, item.points, widthMm, false, device);
}

// Sets the item's text in its box as its fit says; false with the reason
// when a number cannot be set whole. measured: the text measured in its
// own size, if it was.
bool FitText(const Item &item, double widthMm, const Measured &measured, QPaintDevice *device, SetText *set,
             QString *refusal)
{
    const QString &text = item.text;
    if (item.fit == Item::Fit::Elide) {
        SetElided(item, widthMm, measured, device, set);
        return true;
    }
    if (SetOnOneLine(item, measured, item.points, widthMm, set))
        return true;
    const Spans spans = Numbers(text);
    const double smallest = qMin(item.points, SmallestPoints);
    for (double points = item.points; points >= smallest - kEpsilon; points -= kStep) {
        if (item.fit == Item::Fit::Wrap) {
            *set = LayOutText(item, text, points, widthMm, true, device);
            if (spans.isEmpty() || BrokenNumber(*set->layout, spans) < 0)
                return true;
        } else if (SetOnOneLine(item, Measure(item, points, device), points, widthMm, set)) {
            return true;
        }
    }
    if (spans.isEmpty()) {
        // A text without a figure may be cut like any other.
        SetElided(item, widthMm, {}, device, set);
        return true;
    }
    qsizetype broken = 0;
    if (item.fit == Item::Fit::Wrap)
        broken = qMax<qsizetype>(0, BrokenNumber(*set->layout, spans));
    const auto [start, end] = spans.at(broken);
    *refusal = Refusal(text.mid(start, end - start), text);
    return false;
}

QList<QRectF> LineRects(const QTextLayout &layout, QPointF topLeft, double scale)
{
    QList<QRectF> rects;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QRectF r = layout.lineAt(i).naturalTextRect();
        if (r.width() > 0)
            rects.append(QRectF(topLeft + r.topLeft() / scale, r.size() / scale));
    }
    return rects;
}

// Rectangles of a text laid out across, as they stand once it is turned a
// quarter left into the box: its left end at the box's bottom.
QList<QRectF> Turned(const QList<QRectF> &across, const QRectF &box)
{
    QList<QRectF> turned;
    for (const QRectF &r : across)
        turned.append(QRectF(box.left() + r.top(), box.bottom() - r.right(), r.height(), r.width()));
    return turned;
}

bool IsFullHeight(const Item &item, double bandHeight)
{
    return item.kind == Item::Kind::Line && qAbs(item.mm.width()) < kEpsilon && item.mm.normalized().top() <= kEpsilon
           && item.mm.normalized().bottom() >= bandHeight - kEpsilon;
}

// The strokes of a shape or line, as rectangles.
QList<QRectF> Strokes(const Item &item, const QRectF &box)
{
    const double half = item.pen / 2;
    if (item.kind == Item::Kind::Line)
        return {box.normalized().adjusted(-half, -half, half, half)};
    return {QRectF(box.left() - half, box.top() - half, box.width() + item.pen, item.pen),
            QRectF(box.left() - half, box.bottom() - half, box.width() + item.pen, item.pen),
            QRectF(box.left() - half, box.top() - half, item.pen, box.height() + item.pen),
            QRectF(box.right() - half, box.top() - half, item.pen, box.height() + item.pen)};
}

QList<QRectF> FrameStrokes(const Band &band, const QRectF &r, bool closed = false)
{
    const double half = kFramePen / 2;
    QList<QRectF> strokes;
    if (band.frameTop)
        strokes.append(QRectF(r.left() - half, r.top() - half, r.width() + kFramePen, kFramePen));
    if (band.frameBottom || closed)
        strokes.append(QRectF(r.left() - half, r.bottom() - half, r.width() + kFramePen, kFramePen));
    if (band.frameLeft)
        strokes.append(QRectF(r.left() - half, r.top() - half, kFramePen, r.height() + kFramePen));
    if (band.frameRight)
        strokes.append(QRectF(r.right() - half, r.top() - half, kFramePen, r.height() + kFramePen));
    return strokes;
}

// Lays out one band of the given width: widens the texts that may grow,
// sets every text (wrapped, elided or stepped down), and moves down what
// lies below a text that became taller.
class BandLayout
{
public:
    // counting: only the band's height and whether its numbers can be set
    // are wanted, so a text that can neither grow nor fail is not set.
    BandLayout(const Band &band, double width, QPaintDevice *device, bool counting = false)
        : m_band(band)
        , m_width(width)
        , m_device(device)
        , m_counting(counting)
    {
        for (const Item &item : band.items)
            m_boxes.append(item.kind == Item::Kind::Line ? item.mm.normalized() : item.mm);
    }

    // False with the reason when a number cannot be set whole.
    bool Run(QList<LaidItem> *laid, double *height, QString *refusal)
    {
        const QList<Measured> measured = WidenAutoSized();
        QList<SetText> texts(m_boxes.size());
        QList<double> growth(m_boxes.size(), 0.0);
        if (!SetTexts(measured, &texts, &growth, refusal))
            return false;
        *laid = Place(texts, growth, height);
        return true;
    }

private:
    // The texts that may widen, measured and widened.
    QList<Measured> WidenAutoSized()
    {
        QList<Measured> measured(m_boxes.size());
        for (qsizetype i = 0; i < m_boxes.size(); ++i) {
            const Item &item = m_band.items.at(i);
            if (item.kind == Item::Kind::Text && item.autoSize && !item.text.isEmpty()) {
                measured[i] = Measure(item, item.points, m_device);
                Widen(i, measured.at(i).width + kSlack);
            }
        }
        return measured;
    }

    // Every text set once in its box, and how much taller than its box it became.
    bool SetTexts(const QList<Measured> &measured, QList<SetText> *texts, QList<double> *growth, QString *refusal)
    {
        for (qsizetype i = 0; i < m_boxes.size(); ++i) {
            const Item &item = m_band.items.at(i);
            if (item.kind != Item::Kind::Text || item.text.isEmpty() || (m_counting && item.fit == Item::Fit::Elide))
                continue;
            const double along = item.turned ? m_boxes.at(i).height() : m_boxes.at(i).width();
            if (!FitText(item, along, measured.at(i), m_device, &(*texts)[i], refusal))
                return false;
            if (item.fit == Item::Fit::Wrap)
                (*growth)[i] = qMax(0.0, texts->at(i).height - m_boxes.at(i).height());
        }
        return true;
    }

    // The items where they end up: moved down below what grew above them,
    // a text's lines moving with its box.
    QList<LaidItem> Place(const QList<SetText> &texts, const QList<double> &growth, double *height) const
    {
        const QList<double> shift = Shifts(growth);
        const double scale = PixelsPerMm(m_device);
        double bottom = m_band.height;
        QList<LaidItem> laid;
        laid.reserve(m_boxes.size());
        for (qsizetype i = 0; i < m_boxes.size(); ++i) {
            const Item &item = m_band.items.at(i);
            LaidItem out;
            out.item = &item;
            out.box = m_boxes.at(i).translated(0.0, shift.at(i));
            out.box.setHeight(out.box.height() + growth.at(i));
            if (const SetText &text = texts.at(i); text.layout) {
                out.shift = text.shift;
                out.lines = LineRects(*text.layout, out.box.topLeft() + QPointF(out.shift, 0.0), scale);
                if (item.turned)
                    out.lines = Turned(LineRects(*text.layout, QPointF(out.shift, 0.0), scale), out.box);
                out.points = text.points;
                out.text = text.text;
                out.layout = text.layout;
            }
            // What moved or grew keeps a little space above the band's end.
            if (!IsFullHeight(item, m_band.height) && (shift.at(i) > 0 || growth.at(i) > 0))
                bottom = qMax(bottom, out.box.bottom() + kGap);
            laid.append(out);
        }
        *height = bottom;
        return laid;
    }

    // Everything a text must keep clear of: the other texts' boxes, the
    // strokes of shapes and lines, the band's frame.
    QList<QRectF> Obstacles(qsizetype except) const
    {
        QList<QRectF> obstacles = FrameStrokes(m_band, QRectF(0, 0, m_width, m_band.height));
        for (qsizetype i = 0; i < m_boxes.size(); ++i) {
            const Item &item = m_band.items.at(i);
            if (i == except)
                continue;
            if (item.kind == Item::Kind::Text)
                obstacles.append(m_boxes.at(i));
            else
                obstacles += Strokes(item, m_boxes.at(i));
        }
        return obstacles;
    }

    void Widen(qsizetype index, double needed)
    {
        QRectF &box = m_boxes[index];
        if (needed <= box.width())
            return;
        double left = 0.0;
        double right = m_width;
        for (const QRectF &o : Obstacles(index)) {
            if (o.bottom() <= box.top() + kEpsilon || o.top() >= box.bottom() - kEpsilon)
                continue; // above or below
            if (o.right() <= box.left() + kEpsilon)
                left = qMax(left, o.right() + kGap);
            else if (o.left() >= box.right() - kEpsilon)
                right = qMin(right, o.left() - kGap);
        }
        left = qMin(left, box.left());
        right = qMax(right, box.right());
        const Qt::Alignment align = m_band.items.at(index).align;
        double from = box.left();
        double to = box.right();
        if (align & Qt::AlignRight) {
            from = qMax(left, to - needed);
        } else if (align & Qt::AlignHCenter) {
            from = box.center().x() - needed / 2;
            to = from + needed;
            if (from < left) {
                to = qMin(right, to + (left - from));
                from = left;
            } else if (to > right) {
                from = qMax(left, from - (to - right));
                to = right;
            }
        } else {
            to = qMin(right, from + needed);
        }
        box.setLeft(from);
        box.setRight(to);
    }

    // How far each item moves down: as far as the lowest end of any item
    // above it (sharing some of its width) moved and grew.
    QList<double> Shifts(const QList<double> &growth) const
    {
        QList<double> shift(m_boxes.size(), 0.0);
        if (std::all_of(growth.begin(), growth.end(), [](double g) { return g <= 0.0; }))
            return shift;
        QList<qsizetype> order(m_boxes.size());
        for (qsizetype i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](qsizetype a, qsizetype b) { return m_boxes.at(a).top() < m_boxes.at(b).top(); });
        QList<QRectF> reach;
        for (qsizetype i = 0; i < m_boxes.size(); ++i)
            reach.append(Reach(m_band.items.at(i), m_boxes.at(i)));
        for (qsizetype n = 0; n < order.size(); ++n) {
            const qsizetype b = order.at(n);
            if (IsFullHeight(m_band.items.at(b), m_band.height))
                continue;
            const QRectF &below = reach.at(b);
            for (qsizetype m = 0; m < n; ++m) {
                const qsizetype a = order.at(m);
                const QRectF &above = reach.at(a);
                if (IsFullHeight(m_band.items.at(a), m_band.height) || above.bottom() > below.top() + kEpsilon)
                    continue;
                if (qMin(above.right(), below.right()) - qMax(above.left(), below.left()) <= kEpsilon)
                    continue;
                shift[b] = qMax(shift.at(b), shift.at(a) + growth.at(a));
            }
        }
        return shift;
    }

    // What an item covers: its box, and for a line its stroke.
    static QRectF Reach(const Item &item, const QRectF &box)
    {
        return item.kind == Item::Kind::Line ? Strokes(item, box).first() : box;
    }

    const Band &m_band;
    double m_width;
    QPaintDevice *m_device;
    bool m_counting;
    QList<QRectF> m_boxes;
};

struct Laid
{
    double height = 0.0;
    QList<LaidItem> items;
};

// The line at the foot of a page: file, date, "Стр. N из M".
PlacedBand Footer(const Layout &layout, QPaintDevice *device, qsizetype index, qsizetype pages)
{
    const double width = layout.page.width() - 2 * layout.margin;
    const double top = layout.page.height() - layout.margin - FooterHeight;
    const double third = width / 3.0;
    const QRectF box(0.0, 1.0, third - kGap, FooterHeight - 1.0);
    auto band = std::make_shared<Band>();
    band->height = FooterHeight;
    band->frameTop = true;
    Item file = Text(box, layout.footerFile, Qt::AlignLeft | Qt::AlignTop, 8);
    Item date = Text(box.translated(third, 0.0), layout.footerDate, Qt::AlignHCenter | Qt::AlignTop, 8);
    Item page = Text(box.translated(2 * third + kGap, 0.0), PageText(int(index + 1), int(pages)),
                     Qt::AlignRight | Qt::AlignTop, 8);
    file.fit = date.fit = page.fit = Item::Fit::Elide;
    band->items << file << date << page;
    Laid laid;
    QString unused;
    // Elided texts are always set.
    (void)BandLayout(*band, width, device).Run(&laid.items, &laid.height, &unused);
    return {QPointF(layout.margin, top), width, FooterHeight, band.get(), laid.items, band};
}

// Hands on each page as soon as it is complete, with its index; returning
// false stops the work.
using TakePage = std::function<bool(Page &page, qsizetype index)>;

// Lays out the pages one after another. Only the page being filled is held:
// the detail bands are made as they are placed and dropped with their page.
class Paginator
{
public:
    // pages: how many pages a first run counted, for the footers' "Стр. N
    // из M"; 0 while counting, when no footer is made. counting: the pages
    // are only counted, and their texts set only as far as that needs.
    Paginator(const Layout &layout, QPaintDevice *device, const Progress &progress, qsizetype pages,
              bool counting = false)
        : m_layout(layout)
        , m_device(device)
        , m_progress(progress)
        , m_pages(pages)
        , m_counting(counting)
        , m_width(layout.page.width() - 2 * layout.margin)
        , m_bottom(layout.page.height() - layout.margin - (layout.hasFooter ? FooterHeight : 0.0))
    {
    }

    // False when the progress or take stopped it, or a band could not be
    // laid out (then Refusal() says why).
    bool Run(const TakePage &take)
    {
        m_take = take;
        Laid title;
        if (!LayOut(m_layout.title, m_width, &title) || !LayOut(m_layout.columnHeader, m_width, &m_header))
            return false;
        NewPage();
        Advance(m_layout.title, title, nullptr);
        if (m_layout.hasColumnHeader)
            Advance(m_layout.columnHeader, m_header, nullptr);
        if (!PlaceDetails())
            return false;
        if (m_layout.hasSummary) {
            Laid summary;
            if (!LayOut(m_layout.summary, m_width, &summary) || !PlaceWhole(m_layout.summary, summary))
                return false;
        }
        return Emit();
    }

    const QString &Refusal() const { return m_refusal; }

private:
    bool LayOut(const Band &band, double width, Laid *laid)
    {
        return BandLayout(band, width, m_device, m_counting).Run(&laid->items, &laid->height, &m_refusal);
    }

    void NewPage()
    {
        m_page.clear();
        m_lastRow = {0, 0};
        m_y = m_layout.margin;
    }

    void Place(const Band &band, const Laid &laid, double width, double x, double height,
               std::shared_ptr<const Band> owned)
    {
        m_page.append({QPointF(m_layout.margin + x, m_y), width, height, &band, laid.items, std::move(owned)});
    }

    void Advance(const Band &band, const Laid &laid, std::shared_ptr<const Band> owned)
    {
        Place(band, laid, m_width, 0.0, laid.height, std::move(owned));
        m_y += laid.height;
    }

    // The page is done: its last row of the table is closed, its footer
    // added, and it goes to the taker.
    bool Emit()
    {
        for (qsizetype i = m_lastRow.first; i < m_lastRow.first + m_lastRow.second; ++i) {
            PlacedBand &row = m_page[i];
            row.closed = (row.band->frameLeft || row.band->frameRight) && !row.band->frameBottom;
        }
        if (m_pages > 0 && m_layout.hasFooter)
            m_page.append(Footer(m_layout, m_device, m_index, m_pages));
        return m_take(m_page, m_index++);
    }

    // A band that does not fit goes to the next page, under the column header.
    bool BreakIfBeyond(double height)
    {
        if (m_y + height > m_bottom && !m_page.isEmpty()) {
            if (!Emit())
                return false;
            NewPage();
            if (m_layout.hasColumnHeader)
                Advance(m_layout.columnHeader, m_header, nullptr);
        }
        return true;
    }

    bool PlaceWhole(const Band &band, const Laid &laid)
    {
        if (!BreakIfBeyond(laid.height))
            return false;
        Advance(band, laid, nullptr);
        return true;
    }

    // False when the work stopped.
    bool PlaceDetails()
    {
        const int columns = qMax(1, m_layout.columns);
        const double columnWidth = m_width / columns;
        QList<std::shared_ptr<const Band>> bands;
        QList<Laid> row;
        for (qsizetype first = 0; first < m_layout.detailCount; first += columns) {
            if (m_progress && first % 512 == 0 && !m_progress(0, 0))
                return false;
            const qsizetype last = qMin(first + columns, m_layout.detailCount);
            bands.clear();
            row.resize(last - first);
            double rowHeight = 0.0;
            for (qsizetype i = first; i < last; ++i) {
                bands.append(std::make_shared<const Band>(m_layout.detail(i)));
                if (!LayOut(*bands.last(), columnWidth, &row[i - first]))
                    return false;
                rowHeight = qMax(rowHeight, row.at(i - first).height);
            }
            const qsizetype before = m_index;
            if (!BreakIfBeyond(rowHeight))
                return false;
            if (m_index != before && bands.first()->header) {
                const std::shared_ptr<const Band> header = bands.first()->header;
                Laid laid;
                if (!LayOut(*header, m_width, &laid))
                    return false;
                Advance(*header, laid, header);
            }
            m_lastRow = {m_page.size(), last - first};
            for (qsizetype i = first; i < last; ++i) {
                Place(*bands.at(i - first), row.at(i - first), columnWidth, columnWidth * double(i - first), rowHeight,
                      bands.at(i - first));
            }
            m_y += rowHeight;
        }
        return true;
    }

private:
    const Layout &m_layout;
    QPaintDevice *m_device;
    Progress m_progress;
    qsizetype m_pages;
    bool m_counting;
    double m_width;
    double m_bottom;
    TakePage m_take;
    Laid m_header;
    double m_y = 0.0;
    Page m_page;
    qsizetype m_index = 0;
    std::pair<qsizetype, qsizetype> m_lastRow{0, 0}; // where in the page the last row of details is
    QString m_refusal;
};

// A line that spans its band follows the band's height on the page.
QRectF LineOnPage(const PlacedBand &placed, const LaidItem &laid)
{
    QRectF line = laid.box;
    if (IsFullHeight(*laid.item, placed.band->height))
        line.setBottom(placed.height);
    return line.translated(placed.at);
}

void PaintFrame(QPainter &painter, const PlacedBand &placed, double scale)
{
    const Band &band = *placed.band;
    const QRectF r(placed.at * scale, QSizeF(placed.width, placed.height) * scale);
    if (band.background != Qt::white)
        painter.fillRect(r, band.background);
    painter.setPen(QPen(Qt::black, kFramePen * scale));
    if (band.frameTop)
        painter.drawLine(r.topLeft(), r.topRight());
    if (band.frameBottom || placed.closed)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
    if (band.frameLeft)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (band.frameRight)
        painter.drawLine(r.topRight(), r.bottomRight());
}

void PaintItem(QPainter &painter, const PlacedBand &placed, const LaidItem &laid, double scale)
{
    const Item &item = *laid.item;
    painter.setPen(QPen(Qt::black, item.pen * scale));
    painter.setBrush(Qt::NoBrush);
    switch (item.kind) {
    case Item::Kind::Rect:
        if (item.fill)
            painter.fillRect(QRectF((placed.at + laid.box.topLeft()) * scale, laid.box.size() * scale), Qt::black);
        else
            painter.drawRect(QRectF((placed.at + laid.box.topLeft()) * scale, laid.box.size() * scale));
        break;
    case Item::Kind::Line: {
        const QRectF line = LineOnPage(placed, laid);
        // The item's own direction: from its first point to its second.
        const bool rising = (item.mm.width() < 0) != (item.mm.height() < 0);
        if (rising)
            painter.drawLine(line.bottomLeft() * scale, line.topRight() * scale);
        else
            painter.drawLine(line.topLeft() * scale, line.bottomRight() * scale);
        break;
    }
    case Item::Kind::Text:
        if (laid.layout && item.turned) {
            painter.save();
            painter.translate((placed.at + laid.box.bottomLeft()) * scale);
            painter.rotate(-90.0);
            laid.layout->draw(&painter, QPointF(laid.shift, 0.0) * scale);
            painter.restore();
        } else if (laid.layout) {
            laid.layout->draw(&painter, (placed.at + laid.box.topLeft() + QPointF(laid.shift, 0.0)) * scale);
        }
        break;
    }
}

} // namespace

Item Text(const QRectF &mm, const QString &text, Qt::Alignment align, double points, bool bold)
{
    Item item;
    item.kind = Item::Kind::Text;
    item.mm = mm;
    item.text = text;
    item.align = align;
    item.points = points;
    item.bold = bold;
    return item;
}

Item AutoText(const QRectF &mm, const QString &text, Qt::Alignment align, double points, bool bold)
{
    Item item = Text(mm, text, align, points, bold);
    item.autoSize = true;
    return item;
}

Item Rect(const QRectF &mm, double pen)
{
    Item item;
    item.kind = Item::Kind::Rect;
    item.mm = mm;
    item.pen = pen;
    return item;
}

Item Line(QPointF from, QPointF to, double pen)
{
    Item item;
    item.kind = Item::Kind::Line;
    item.mm = QRectF(from, to);
    item.pen = pen;
    return item;
}

Item Solid(const QRectF &mm)
{
    Item item = Rect(mm, 0.0);
    item.fill = true;
    return item;
}

QString PageText(int page, int pages)
{
    return QStringLiteral("Стр. %1 из %2").arg(page).arg(pages);
}

void Band::Frame(bool top, bool bottom, bool left, bool right)
{
    frameTop = top;
    frameBottom = bottom;
    frameLeft = left;
    frameRight = right;
}

void Layout::SetDetails(const QList<Band> &bands)
{
    detailCount = bands.size();
    detail = [bands](qsizetype i) { return bands.at(i); };
}

namespace {

// The resolution of the PDF; unhinted, texts measure the same at any other.
QImage &MeasuringDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(23622);
        image.setDotsPerMeterY(23622);
        return image;
    }();
    return device;
}

} // namespace

double TextWidth(const QString &text, double points, bool bold)
{
    SubstituteFamily();
    QImage &device = MeasuringDevice();
    return QFontMetricsF(FontOf(points, bold), &device).horizontalAdvance(text) / PixelsPerMm(&device);
}

double LineHeight(double points, bool bold)
{
    SubstituteFamily();
    QImage &device = MeasuringDevice();
    return QFontMetricsF(FontOf(points, bold), &device).height() / PixelsPerMm(&device);
}

QList<Page> Paginate(const Layout &layout, QPaintDevice *device, QString *refusal)
{
    SubstituteFamily();
    QList<Page> pages;
    Paginator paginator(layout, device, {}, 0);
    const bool whole = paginator.Run([&pages](Page &page, qsizetype) {
        pages.append(page);
        return true;
    });
    if (!whole && refusal)
        *refusal = paginator.Refusal();
    if (layout.hasFooter) {
        for (qsizetype i = 0; i < pages.size(); ++i)
            pages[i].append(Footer(layout, device, i, pages.size()));
    }
    return pages;
}

void PaintPage(QPainter &painter, const Page &page, double pixelsPerMm)
{
    for (const PlacedBand &placed : page) {
        PaintFrame(painter, placed, pixelsPerMm);
        for (const LaidItem &laid : placed.items)
            PaintItem(painter, placed, laid, pixelsPerMm);
    }
}

QList<Painted> PaintedRects(const Page &page)
{
    QList<Painted> painted;
    for (const PlacedBand &placed : page) {
        for (const QRectF &stroke :
             FrameStrokes(*placed.band, QRectF(placed.at, QSizeF(placed.width, placed.height)), placed.closed))
            painted.append({stroke, false, QStringLiteral("рамка")});
        for (const LaidItem &laid : placed.items) {
            const Item &item = *laid.item;
            if (item.kind == Item::Kind::Text) {
                for (const QRectF &line : laid.lines)
                    painted.append({line.translated(placed.at), true, laid.text});
            } else if (item.kind == Item::Kind::Line) {
                Item onPage = item;
                onPage.mm = LineOnPage(placed, laid);
                for (const QRectF &stroke : Strokes(onPage, onPage.mm))
                    painted.append({stroke, false, QStringLiteral("линия")});
            } else if (item.fill) {
                painted.append({laid.box.translated(placed.at), false, QStringLiteral("штрих")});
            } else {
                for (const QRectF &stroke : Strokes(item, laid.box.translated(placed.at)))
                    painted.append({stroke, false, QStringLiteral("рамка фигуры")});
            }
        }
    }
    return painted;
}

Outcome Render(const Layout &layout, QPagedPaintDevice *device, QString *message, const Progress &progress)
{
    SubstituteFamily();
    message->clear();
    device->setPageSize(QPageSize(QPageSize::A4));
    device->setPageOrientation(layout.page.width() > layout.page.height() ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
    device->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // The first run counts the pages, for the footers and the progress, and
    // finds a number that cannot be set before anything is painted.
    qsizetype pages = 0;
    Paginator counter(layout, device, progress, 0, true);
    if (!counter.Run([&pages](Page &, qsizetype) { return ++pages > 0; })) {
        *message = counter.Refusal();
        return message->isEmpty() ? Outcome::Stopped : Outcome::Refused;
    }
    QPainter painter(device);
    painter.setRenderHint(QPainter::Antialiasing);
    const double pixelsPerMm = device->logicalDpiX() / 25.4;
    Paginator painting(layout, device, {}, pages);
    const bool painted = painting.Run([&](Page &page, qsizetype index) {
        if (progress && !progress(index, pages))
            return false;
        if (index > 0)
            device->newPage();
        PaintPage(painter, page, pixelsPerMm);
        return true;
    });
    if (!painted) {
        *message = painting.Refusal();
        return message->isEmpty() ? Outcome::Stopped : Outcome::Refused;
    }
    return !progress || progress(pages, pages) ? Outcome::Done : Outcome::Stopped;
}

Outcome PaintPdf(const Layout &layout, QIODevice &device, QString *message, const Progress &progress)
{
    QPdfWriter pdf(&device);
    pdf.setResolution(600);
    pdf.setTitle(layout.name);
    pdf.setCreator(QStringLiteral("Ральвекс 3"));
    return Render(layout, &pdf, message, progress);
}

Outcome WritePdf(const Layout &layout, const QString &path, QString *message, const Progress &progress)
{
    Outcome outcome = Outcome::Stopped;
    bool filled = false;
    const Status saved = DurableSave::Write(
        path,
        [&](QIODevice &file) {
            outcome = PaintPdf(layout, file, message, progress);
            return outcome == Outcome::Done;
        },
        &filled);
    if (!saved) {
        *message = saved.Message();
        return Outcome::NotSaved;
    }
    return outcome;
}

} // namespace BandReport
