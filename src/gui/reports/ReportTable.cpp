#include "ReportTable.h"

namespace ReportTable {

using BandReport::Band;

// The width a column of figures needs: its caption (bold) and its widest
// figure, with the clearance on both sides. Figures of as many characters
// are nearly as wide, so only the longest are measured.
double Needed(const QString &caption, const QStringList &figures, double points)
{
    double widest = BandReport::TextWidth(caption, points, true);
    qsizetype longest = 0;
    for (const QString &figure : figures)
        longest = qMax(longest, figure.size());
    for (const QString &figure : figures) {
        if (figure.size() + 1 >= longest)
            widest = qMax(widest, BandReport::TextWidth(figure, points, false));
    }
    return widest + 2 * kClear + kRoom;
}

QList<double> Rules(const QList<Column> &columns)
{
    QList<double> rules;
    for (qsizetype i = 1; i < columns.size(); ++i)
        rules.append(columns.at(i).left);
    return rules;
}

void AddRules(Band *band, const QList<double> &rules)
{
    for (double x : rules)
        band->items.append(BandReport::Line(QPointF(x, 0), QPointF(x, band->height), 0.25));
}

Band HeaderBand(double height, double top, const QList<Column> &columns, const QStringList &captions)
{
    Band band;
    band.height = height;
    band.background = QColor(192, 192, 192);
    band.Frame(true, true, true, true);
    for (qsizetype i = 0; i < captions.size(); ++i) {
        if (!captions.at(i).isEmpty())
            band.items.append(
                BandReport::Text(columns.at(i).Box(top, height - top), captions.at(i), columns.at(i).align, 10, true));
    }
    AddRules(&band, Rules(columns));
    return band;
}

Band RowBand(double height, double top, const QList<Column> &columns, const QStringList &texts)
{
    Band band;
    band.height = height;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (!texts.at(i).isEmpty())
            band.items.append(BandReport::Text(columns.at(i).Box(top, 4.6), texts.at(i), columns.at(i).align, 10));
    }
    AddRules(&band, Rules(columns));
    return band;
}

} // namespace ReportTable
