#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class QPagedPaintDevice;
class QPainter;
class QPaintDevice;
class QTextLayout;

// A small banded report, laid out in millimetres: a title band, a column
// header repeated on every page, detail bands (in one or more columns,
// filled row by row), and a summary band. A band is never split across
// pages. Text is set in Times New Roman, or its metric twin where it is
// missing.
//
// Every text stays inside its box: a text marked autoSize first widens
// into the free space beside it (away from the side it is aligned to, up
// to the nearest text, shape, frame or band edge); a text that still does
// not fit wraps at word boundaries (inside a word only when the word alone
// is too wide), and the items below it move down and the band grows by as
// much. So no text is ever painted over another, a frame or a shape, as
// long as the boxes of a band do not overlap one another.
//
// A number is never broken across lines nor cut: a reader would take its
// first part for the figure. Where a number does not fit its line, the
// text steps down in size, half a point at a time, to SmallestPoints; a
// number that does not fit even then stops the report with a message
// naming it, rather than printing something a reader could misread.
namespace BandReport {

inline constexpr double SmallestPoints = 6.0;

struct Item
{
    enum class Kind { Text, Rect, Line };
    // How a text meets the edge of its box: it wraps onto more lines (and
    // the band grows), or it stays on one line, either ending in "…" or
    // stepping down in size until it fits.
    enum class Fit { Wrap, Elide, Shrink };
    Kind kind = Kind::Text;
    QRectF mm; // within the band; a line runs from the top left to the bottom right
    QString text;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    double points = 10.0;
    bool bold = false;
    qsizetype boldFrom = -1; // the text from here on is bold: a caption and its figure in one text
    bool autoSize = false; // widens into free space before it wraps
    double pen = 0.25; // mm, for shapes and lines
    bool fill = false; // a rectangle painted solid black, without outline
    Fit fit = Fit::Wrap; // Elide and Shrink: for boxes that cannot grow
    // A text turned a quarter left, read from the box's bottom up: its line
    // runs along the box's height. Only for Elide and Shrink.
    bool turned = false;
};

Item Text(const QRectF &mm, const QString &text, Qt::Alignment align, double points, bool bold = false);
Item AutoText(const QRectF &mm, const QString &text, Qt::Alignment align, double points, bool bold = false);
Item Rect(const QRectF &mm, double pen);
// A line from the band's top to its bottom stretches with the band.
Item Line(QPointF from, QPointF to, double pen);
Item Solid(const QRectF &mm);

struct Band
{
    double height = 0.0;
    bool frameTop = false;
    bool frameBottom = false;
    bool frameLeft = false;
    bool frameRight = false;
    QColor background = Qt::white;
    QList<Item> items;
    // Set above this detail band when it begins a page: the header of the
    // table whose row it is, where the report has more than that table.
    std::shared_ptr<const Band> header;

    void Frame(bool top, bool bottom, bool left, bool right);
};

// The detail band of a row, made when a page needs it: a report of a large
// order never holds all its bands at once. It reads the rows it was made
// from, which must outlive the layout.
using DetailBand = std::function<Band(qsizetype)>;

struct Layout
{
    QString name; // the document's name, for the PDF and the print job
    QSizeF page{210.0, 297.0}; // wider than high: printed on A4 across

    double margin = 10.0;
    int columns = 1;
    Band title;
    Band columnHeader;
    bool hasColumnHeader = false;
    qsizetype detailCount = 0;
    DetailBand detail;
    Band summary;
    bool hasSummary = false;
    // A line at the foot of every page: the order's file, the date of
    // printing and "Стр. N из M". Room for it is kept on every page.
    bool hasFooter = false;
    QString footerFile;
    QString footerDate;

    void SetDetails(const QList<Band> &bands);
};

inline constexpr double FooterHeight = 5.0; // mm
QString PageText(int page, int pages);

// The width a text takes on one line, in millimetres.
double TextWidth(const QString &text, double points, bool bold);
// The height of one line of text, in millimetres.
double LineHeight(double points, bool bold);

// An item where the band's layout put it: its box after widening and
// moving down, and for a text the rectangle of each of its lines and the
// lines themselves, as they are painted.
struct LaidItem
{
    const Item *item = nullptr;
    QRectF box;
    QList<QRectF> lines; // within the band, in millimetres
    double points = 0.0; // the text's size: its own, or smaller to keep a number whole
    QString text; // as painted: an elided text ends in "…"
    std::shared_ptr<const QTextLayout> layout;
    double shift = 0.0; // mm the layout's lines stand right of the box's left edge
};

// A band where it stands on a page, in millimetres from the page's corner.
struct PlacedBand
{
    QPointF at;
    double width = 0.0;
    double height = 0.0;
    const Band *band = nullptr;
    QList<LaidItem> items;
    std::shared_ptr<const Band> owned; // a band made for this page: a detail, the footer
    // A table row framed at its sides that ends a page gets its bottom line
    // there, so that the page's table is closed.
    bool closed = false;
};
using Page = QList<PlacedBand>;

// Told, now and then, how many pages are painted of how many (0 of 0 while
// the pages are being laid out); returning false stops the work. A report
// of a large order runs for a while, and the user may watch or stop it.
using Progress = std::function<bool(qsizetype done, qsizetype total)>;

// The pages of the report; the device gives the font metrics. For a report
// that fits in memory: a test, a small order. A number that cannot be set
// whole ends the pages there, with the reason in refusal.
QList<Page> Paginate(const Layout &layout, QPaintDevice *device, QString *refusal = nullptr);
void PaintPage(QPainter &painter, const Page &page, double pixelsPerMm);

// What a page puts on paper, each as the rectangle it covers in
// millimetres from the page's corner: every line of text, every stroke of
// a shape, line or band frame.
struct Painted
{
    QRectF mm;
    bool text = false;
    QString what; // the text, for messages
};
QList<Painted> PaintedRects(const Page &page);

enum class Outcome {
    Done,
    Stopped, // by the progress; nothing is written
    Refused, // a number could not be set whole: the message says which
    NotSaved, // the PDF could not be written: the message says why
};

// All pages onto a printer or PDF writer, new pages between them. The
// pages are laid out once to count them, then laid out and painted one at
// a time, so memory does not grow with the report.
Outcome Render(const Layout &layout, QPagedPaintDevice *device, QString *message, const Progress &progress = {});
// The report as a PDF into device (a file being saved, standard output),
// painted a page at a time.
Outcome PaintPdf(const Layout &layout, QIODevice &device, QString *message, const Progress &progress = {});
// Writes the report as PDF through a temporary file, which takes the pages
// as they are painted; unless it is Done, the old file stays as it was.
Outcome WritePdf(const Layout &layout, const QString &path, QString *message, const Progress &progress = {});

} // namespace BandReport
