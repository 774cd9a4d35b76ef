#pragma once

#include <QList>
#include <QStringList>

class TPanelList;

// What the four printed reports show, row by row, computed from the order
// with the formulas of the costing.
namespace ReportRows {

inline const QString Unsaved = QStringLiteral("Несохраненный");
inline const QString NoPanels = QStringLiteral("Нет панелей для вывода!");
inline const QString NoData = QStringLiteral("Нет данных для вывода!");
inline const QString NoBoxes = QStringLiteral("Нет коробов для вывода!");
inline const QString NoMarkups = QStringLiteral("Нет наценок для просмотра!");
inline const QString ShowPrices = QStringLiteral("Выводить стоимости?");

// The order's name on every report: its file name without folder and
// extension, or "Несохраненный".
QString Title(const QString &orderFileName);
// "Итого: " and the order cost as the window shows it.
QString Total(const QString &priceCaption);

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
    double price = 0.0;
    int slot = 0;
};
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

// A number as the reports print it: at most two decimals, comma, no zeros added.
QString Figure(double value);

} // namespace ReportRows
