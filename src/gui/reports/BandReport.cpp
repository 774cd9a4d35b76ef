#include "BandReport.h"

#include "model/DurableSave.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace BandReport {

namespace {

const QString kFamily = QStringLiteral("Times New Roman");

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

QFont FontOf(const Item &item)
{
    QFont font(kFamily);
    font.setPointSizeF(item.points);
    font.setBold(item.bold);
    return font;
}

double MmPerPixel(QPaintDevice *device)
{
    return 25.4 / device->logicalDpiY();
}

// How much taller the band must be for its stretching texts.
double Growth(const Band &band, QPaintDevice *device)
{
    double growth = 0.0;
    for (const Item &item : band.items) {
        if (item.kind != Item::Kind::Text || !item.stretch)
            continue;
        const QFontMetricsF metrics(FontOf(item), device);
        const double widthPx = item.mm.width() / MmPerPixel(device);
        const QRectF needed = metrics.boundingRect(QRectF(0, 0, widthPx, 1e6), int(item.align) | Qt::TextWordWrap,
                                                   item.text);
        growth = qMax(growth, needed.height() * MmPerPixel(device) - item.mm.height());
    }
    return growth;
}

class Paginator
{
public:
    Paginator(const Layout &layout, QPaintDevice *device, const Progress &progress)
        : m_layout(layout)
        , m_device(device)
        , m_progress(progress)
        , m_width(layout.page.width() - 2 * layout.margin)
        , m_bottom(layout.page.height() - layout.margin)
    {
    }

    QList<Page> Run()
    {
        NewPage();
        Advance(m_layout.title, m_width);
        if (m_layout.hasColumnHeader)
            Advance(m_layout.columnHeader, m_width);
        if (PlaceDetails() && m_layout.hasSummary)
            PlaceWhole(m_layout.summary, m_width);
        return m_pages;
    }

private:
    void NewPage()
    {
        m_pages.append(Page());
        m_y = m_layout.margin;
    }

    void Place(const Band &band, double width, double x = 0.0, double height = -1.0)
    {
        const double h = height < 0 ? band.height + Growth(band, m_device) : height;
        m_pages.last().append({QPointF(m_layout.margin + x, m_y), width, h, &band});
    }

    // A band that does not fit goes to the next page, under the column header.
    void PlaceWhole(const Band &band, double width)
    {
        const double height = band.height + Growth(band, m_device);
        if (m_y + height > m_bottom && !m_pages.last().isEmpty()) {
            NewPage();
            if (m_layout.hasColumnHeader)
                Advance(m_layout.columnHeader, m_width);
        }
        Place(band, width, 0.0, height);
        m_y += height;
    }

    void Advance(const Band &band, double width)
    {
        Place(band, width);
        m_y += band.height;
    }

    // False when the progress stopped it.
    bool PlaceDetails()
    {
        const int columns = qMax(1, m_layout.columns);
        const double columnWidth = m_width / columns;
        for (qsizetype first = 0; first < m_layout.details.size(); first += columns) {
            if (m_progress && first % 512 == 0 && !m_progress(0, 0))
                return false;
            double rowHeight = 0.0;
            const qsizetype last = qMin(first + columns, m_layout.details.size());
            for (qsizetype i = first; i < last; ++i) {
                const Band &band = m_layout.details.at(i);
                rowHeight = qMax(rowHeight, band.height + Growth(band, m_device));
            }
            if (m_y + rowHeight > m_bottom) {
                NewPage();
                if (m_layout.hasColumnHeader)
                    Advance(m_layout.columnHeader, m_width);
            }
            for (qsizetype i = first; i < last; ++i)
                Place(m_layout.details.at(i), columnWidth, columnWidth * double(i - first), rowHeight);
            m_y += rowHeight;
        }
        return true;
    }

    const Layout &m_layout;
    QPaintDevice *m_device;
    const Progress &m_progress;
    double m_width;
    double m_bottom;
    double m_y = 0.0;
    QList<Page> m_pages;
};

void PaintFrame(QPainter &painter, const PlacedBand &placed, double scale)
{
    const Band &band = *placed.band;
    const QRectF r(placed.at * scale, QSizeF(placed.width, placed.height) * scale);
    if (band.background != Qt::white)
        painter.fillRect(r, band.background);
    painter.setPen(QPen(Qt::black, 0.25 * scale));
    if (band.frameTop)
        painter.drawLine(r.topLeft(), r.topRight());
    if (band.frameBottom)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
    if (band.frameLeft)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (band.frameRight)
        painter.drawLine(r.topRight(), r.bottomRight());
}

void PaintItem(QPainter &painter, const Item &item, QPointF origin, double scale)
{
    const QRectF r((origin + item.mm.topLeft()) * scale, item.mm.size() * scale);
    painter.setPen(QPen(Qt::black, item.pen * scale));
    painter.setBrush(Qt::NoBrush);
    switch (item.kind) {
    case Item::Kind::Rect:
        painter.drawRect(r);
        break;
    case Item::Kind::Line:
        painter.drawLine(r.topLeft(), r.bottomRight());
        break;
    case Item::Kind::Text: {
        painter.setFont(FontOf(item));
        const int flags = int(item.align) | (item.wordWrap ? Qt::TextWordWrap : Qt::TextDontClip);
        // A stretching text may run below its box into the grown band.
        QRectF box = r;
        if (item.stretch)
            box.setHeight(1e6);
        painter.drawText(box, flags | Qt::TextDontClip, item.text);
        break;
    }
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

void Band::Frame(bool top, bool bottom, bool left, bool right)
{
    frameTop = top;
    frameBottom = bottom;
    frameLeft = left;
    frameRight = right;
}

QList<Page> Paginate(const Layout &layout, QPaintDevice *device, const Progress &progress)
{
    SubstituteFamily();
    return Paginator(layout, device, progress).Run();
}

void PaintPage(QPainter &painter, const Page &page, double pixelsPerMm)
{
    for (const PlacedBand &placed : page) {
        PaintFrame(painter, placed, pixelsPerMm);
        for (const Item &item : placed.band->items)
            PaintItem(painter, item, placed.at, pixelsPerMm);
    }
}

bool Render(const Layout &layout, QPagedPaintDevice *device, const Progress &progress)
{
    device->setPageSize(QPageSize(QPageSize::A4));
    device->setPageOrientation(QPageLayout::Portrait);
    device->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    bool stopped = false;
    Progress watch;
    if (progress) {
        watch = [&](qsizetype done, qsizetype total) {
            stopped = !progress(done, total);
            return !stopped;
        };
    }
    const QList<Page> pages = Paginate(layout, device, watch);
    if (stopped)
        return false;
    QPainter painter(device);
    painter.setRenderHint(QPainter::Antialiasing);
    const double pixelsPerMm = device->logicalDpiX() / 25.4;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (progress && !progress(i, pages.size()))
            return false;
        if (i > 0)
            device->newPage();
        PaintPage(painter, pages.at(i), pixelsPerMm);
    }
    return !progress || progress(pages.size(), pages.size());
}

bool WritePdf(const Layout &layout, const QString &path, QString *error, const Progress &progress)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(600);
        pdf.setTitle(layout.name);
        pdf.setCreator(QStringLiteral("Ральвекс 3"));
        if (!Render(layout, &pdf, progress)) {
            error->clear();
            return false;
        }
    }
    const Status saved = DurableSave::Write(path, buffer.data());
    if (!saved)
        *error = saved.Message();
    return bool(saved);
}

} // namespace BandReport
