#pragma once

#include "BandReport.h"

#include <QStringList>

// The tables of the reports: columns between rules, a grey header and rows
// whose texts keep clear of the rules.
namespace ReportTable {

inline constexpr double kClear = 1.0; // mm between a text and a column's rule
inline constexpr double kRoom = 0.3; // mm a column gets beyond its widest text, against rounding

// A column of a table, between two rules. Its texts keep clear of both;
// pad is the space before a text that starts at the left.
struct Column
{
    double left = 0.0;
    double right = 0.0;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    double pad = kClear;

    QRectF Box(double top, double height) const { return QRectF(left + pad, top, right - left - pad - kClear, height); }
};

double Needed(const QString &caption, const QStringList &figures, double points);
// The rules between the columns.
QList<double> Rules(const QList<Column> &columns);
void AddRules(BandReport::Band *band, const QList<double> &rules);
// The captions stand in their columns as the figures below them do.
BandReport::Band HeaderBand(double height, double top, const QList<Column> &columns, const QStringList &captions);
// One row of a table: a text in each column, and the rules.
BandReport::Band RowBand(double height, double top, const QList<Column> &columns, const QStringList &texts);

} // namespace ReportTable
