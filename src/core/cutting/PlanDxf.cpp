#include "PlanDxf.h"

#include <algorithm>

namespace PlanDxf {

namespace {

const char *const kLayers[] = {"SHEET", "TRIM", "PARTS", "OFFCUTS", "CUTS", "TEXT"};

// Group codes and their values, a line each.
class Writer
{
public:
    void Pair(int code, const QByteArray &value) { m_bytes += QByteArray::number(code) + "\r\n" + value + "\r\n"; }
    void Pair(int code, qint64 value) { Pair(code, QByteArray::number(value)); }
    void Point(int code, double x, double y)
    {
        Pair(code, Number(x));
        Pair(code + 10, Number(y));
    }
    QByteArray Take() { return std::move(m_bytes); }

    static QByteArray Number(double value) { return QByteArray::number(value, 'f', 1); }

private:
    QByteArray m_bytes;
};

void Rectangle(Writer &w, const char *layer, const PlanRect &r)
{
    w.Pair(0, "POLYLINE");
    w.Pair(8, layer);
    w.Pair(66, 1);
    w.Pair(70, 1); // closed
    const double xs[] = {double(r.x), double(r.x) + r.length, double(r.x) + r.length, double(r.x)};
    const double ys[] = {double(r.y), double(r.y), double(r.y) + r.width, double(r.y) + r.width};
    for (int i = 0; i < 4; ++i) {
        w.Pair(0, "VERTEX");
        w.Pair(8, layer);
        w.Point(10, xs[i], ys[i]);
    }
    w.Pair(0, "SEQEND");
    w.Pair(8, layer);
}

void Line(Writer &w, const char *layer, const PlanCut &cut)
{
    w.Pair(0, "LINE");
    w.Pair(8, layer);
    w.Point(10, cut.x, cut.y);
    w.Point(11, cut.along ? cut.x + cut.length : cut.x, cut.along ? cut.y : cut.y + cut.length);
}

// Centred in the rectangle, as tall as a third of its smaller side allows, at most 40 mm.
void Text(Writer &w, const PlanRect &r, const QString &text)
{
    const double height = std::clamp(std::min(r.length, r.width) / 3.0, 1.0, 40.0);
    const double x = r.x + r.length / 2.0;
    const double y = r.y + r.width / 2.0;
    w.Pair(0, "TEXT");
    w.Pair(8, "TEXT");
    w.Point(10, x, y);
    w.Pair(40, Writer::Number(height));
    w.Pair(1, text.toLatin1());
    if (r.length < r.width)
        w.Pair(50, "90.0");
    w.Pair(72, 1); // centred
    w.Point(11, x, y);
    w.Pair(73, 2); // on the middle
}

void Header(Writer &w, const PlanSheet &sheet)
{
    w.Pair(0, "SECTION");
    w.Pair(2, "HEADER");
    w.Pair(9, "$ACADVER");
    w.Pair(1, "AC1009");
    w.Pair(9, "$INSUNITS");
    w.Pair(70, 4); // millimetres
    w.Pair(9, "$MEASUREMENT");
    w.Pair(70, 1); // metric
    w.Pair(9, "$EXTMIN");
    w.Point(10, sheet.Extent().x, sheet.Extent().y);
    w.Pair(9, "$EXTMAX");
    w.Point(10, sheet.length, sheet.width);
    w.Pair(0, "ENDSEC");
    w.Pair(0, "SECTION");
    w.Pair(2, "TABLES");
    w.Pair(0, "TABLE");
    w.Pair(2, "LAYER");
    w.Pair(70, std::size(kLayers));
    int colour = 0;
    for (const char *layer : kLayers) {
        w.Pair(0, "LAYER");
        w.Pair(2, layer);
        w.Pair(70, 0);
        w.Pair(62, ++colour);
        w.Pair(6, "CONTINUOUS");
    }
    w.Pair(0, "ENDTAB");
    w.Pair(0, "ENDSEC");
}

} // namespace

QByteArray Bytes(const MaterialPlan &material, int index)
{
    const PlanSheet &sheet = material.sheets.at(index);
    Writer w;
    Header(w, sheet);
    w.Pair(0, "SECTION");
    w.Pair(2, "ENTITIES");
    Rectangle(w, "SHEET", PlanRect{0, 0, sheet.length, sheet.width});
    for (const PlanCut &cut : sheet.cuts)
        Line(w, cut.stage == CutStage::EdgeTrim ? "TRIM" : "CUTS", cut);
    for (const PlacedPiece &p : sheet.pieces)
        Rectangle(w, "PARTS", PlanRect{p.x, p.y, p.length, p.width});
    for (const PlanRect &offcut : sheet.offcuts)
        Rectangle(w, "OFFCUTS", offcut);
    // Piece numbers and sizes are figures and "/", so any reader's code page shows them.
    for (const PlacedPiece &p : sheet.pieces) {
        const CutLine &line = material.job.group.lines.at(p.line);
        Text(w, PlanRect{p.x, p.y, p.length, p.width},
             QStringLiteral("%1 %2x%3").arg(line.Number(p.copy)).arg(p.length).arg(p.width));
    }
    w.Pair(0, "ENDSEC");
    w.Pair(0, "EOF");
    return w.Take();
}

QString FileName(int number, const QString &suffix)
{
    return QStringLiteral("%1.%2").arg(number, 3, 10, QLatin1Char('0')).arg(suffix);
}

} // namespace PlanDxf
