#pragma once

#include "core/model/PieceNumbers.h"

#include <QList>
#include <QStringList>

class TPanelList;
struct TMyPanel;

// What the four printed reports show, row by row, computed from the order
// with the formulas of the costing.
namespace ReportRows {

inline const QString Unsaved = QStringLiteral("Несохраненный");
inline const QString NoPanels = QStringLiteral("Нет панелей для вывода!");
inline const QString NoSelectedPanels = QStringLiteral("В выборке нет панелей для вывода!");
inline const QString NoData = QStringLiteral("Нет данных для вывода!");
inline const QString NoBoxes = QStringLiteral("Нет коробов для вывода!");
inline const QString NoMarkups = QStringLiteral("Нет наценок для просмотра!");
inline const QString PricesQuestion = QStringLiteral("Выводить стоимости?");

// The order's name on every report: its file name without folder and
// extension, or "Несохраненный".
QString Title(const QString &orderFileName);
// "Итого: " and the order cost as the window shows it.
QString Total(const QString &priceCaption);
// The order's cost below a selection's.
QString OrderTotal(const QString &priceCaption);

enum class PanelFilter { All, Cutting, NotCutting };

// One cutting card.
struct Card
{
    QString name;
    QString boxName;
    QString edges[4];
    QString groove;
    QString material;
    QString length;
    QString width;
    QString kol;
    QString price; // the cost of the line, as money
    int slot = 0;
    QString pieces; // "№ 5–8": the numbers of the line's pieces
    QString cutSize; // "Раскрой: 596 × 396"
};
// The cards of the included panel lines, each made when asked for: the
// parts list of a large order never holds them all. Reads the order, which
// must outlive it.
class CardSource
{
public:
    CardSource(const TPanelList &order, double groovePrice, int decimals, bool prices, PanelFilter filter);

    qsizetype Count() const { return m_lines.size(); }
    Card At(qsizetype n) const;
    // The summary: "Итого: " and the cost of the cards; when the cards are a
    // selection, the order's total follows on a line of its own, named so.
    QStringList Totals(const QString &orderTotal) const;

private:
    const TPanelList &m_order;
    double m_groovePrice;
    int m_decimals;
    bool m_prices;
    PanelFilter m_filter;
    PieceNumbers m_pieces;
    QList<int> m_lines; // the included panel lines
    double m_cost = 0.0; // of the included lines
};
// All at once, for a small order.
QList<Card> Cards(const TPanelList &order, double groovePrice, int decimals, bool prices, PanelFilter filter);

// A row of the bill of materials: a material, an edge banding or the grooves.
struct StatRow
{
    QString name;
    double quantity = 0.0;
    double amount = 0.0;
};
QList<StatRow> Statistics(const TPanelList &order, double groovePrice);

// A box with its cost and markup; the loose panels form a row without name.
struct BoxRow
{
    QString name;
    QString description;
    double price = 0.0;
    double markup = 0.0;
};
QList<BoxRow> Boxes(const TPanelList &order, double groovePrice);

// "name за quantity ед. - amount" for each markup whose amount is not "0",
// and the total markup as rounded text.
QStringList MarkupLines(const TPanelList &order, int decimals, QString *total);

// One label: a single piece of a panel line.
struct Label
{
    QString orderName;
    QString boxName;
    QString panelName;
    QString size; // "600 × 400"
    QString cutSize; // "Раскрой: 596 × 396"
    QString material;
    QString groove;
    bool banded[4] = {false, false, false, false}; // sides 1 to 4
    int slot = 0;
    qint64 piece = 0;
    // A label of the cutting order: the piece as the plan names it ("4/2"),
    // which the number and the barcode then show, and its sheet ("Лист 3").
    QString code;
    QString sheet;

    QString Code() const { return code.isEmpty() ? QString::number(piece) : code; }
};
// One label per piece of every included panel line, in list order, each
// made when asked for: an order of thousands of pieces has as many labels.
// Reads the order, which must outlive it.
class LabelSource
{
public:
    LabelSource(const TPanelList &order, const QString &orderFileName, PanelFilter filter);

    qint64 Count() const { return m_before.isEmpty() ? 0 : m_before.last(); }
    Label At(qint64 n) const;

private:
    const TPanelList &m_order;
    QString m_orderName;
    PieceNumbers m_pieces;
    QList<int> m_lines; // the included panel lines that have pieces
    QList<qint64> m_before; // labels before each of them, and after the last
};
// All at once, for a small order.
QList<Label> Labels(const TPanelList &order, const QString &orderFileName, PanelFilter filter);
inline const QString NoLabels = QStringLiteral("Нет деталей для этикеток!");

// "Паз по длине" and "Паз по ширине".
QStringList GrooveTexts();

// "600 × 400" and "Раскрой: 596 × 396".
QString SizeText(qint64 length, qint64 width);
QString CutSizeText(const TMyPanel &panel);

// Money as a report prints it: rounded to the decimals of the settings as
// the window rounds it, and written with all of them, so that the amounts of
// one report stand alike ("28400,40" under "30823,28"; "7,00").
QString Money(double value, int decimals);
// The same for a figure already rounded, such as the window's total.
QString FullDecimals(const QString &rounded, int decimals);
// An area, a length or a count: at most two decimals, and no trailing zeros
// (16,5 and 134,7, never 134,70), in every report alike.
QString Quantity(double value);

} // namespace ReportRows
