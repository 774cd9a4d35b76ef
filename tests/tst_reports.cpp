/*
 * Checks the report rows and how they print: cards, statistics, box rows, markup lines, titles,
 * and the quantity and money texts. initTestCase loads the sample directories once and unfolds the
 * kitchen box file into m_kitchen. The figures table reads that order through Figures(). The other
 * tests build small orders from Panel(), using a beech material at 100 a square metre and edges at
 * 10 a metre, so every amount can be traced by hand. Those orders point at the fixture's material
 * and edge members, which live as long as the test object.
 */
#include "core/costing/Costing.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/directories/TMarkUpList.h"
#include "core/directories/TMaterList.h"
#include "core/directories/TTorecList.h"
#include "core/model/TPanelList.h"
#include "core/reports/ReportRows.h"
#include "core/rules/BoxDescriptions.h"
#include "core/rules/BoxUnfolding.h"

#include <QTest>

// Qt test object run without an application object; each private slot is one test, and a slot
// named X_data feeds its rows to the slot X.
class TestReports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void figures_data();
    void figures();
    void statisticsExample();
    void oneRowPerMaterialAndLastPrice();
    void cardTexts_data();
    void cardTexts();
    void longNameIsCut();
    void moneyFollowsTheDecimals_data();
    void moneyFollowsTheDecimals();
    void edgeWithoutBandingIsItsName();
    void markupQuantitiesFollowTheQuantityRule_data();
    void markupQuantitiesFollowTheQuantityRule();
    void cardFilter();
    void boxRows();
    void markupLines();
    void titles();
    void quantities_data();
    void quantities();

private:
    // Builds a panel named п1 of the given length and width in millimetres and count, on m_beech
    // with m_edge on all four sides; the panel points at the fixture's members.
    TMyPanel Panel(int length, int width, int kol) const;
    // The figures of the reports by the names of the table's cases.
    QHash<QString, QString> Figures() const;

    // The kitchen of the box-file fixture on the sample catalogue: a floor
    // unit, two wall units and three drawers, the back of the floor unit
    // kept from cutting.
    ReferenceDirectories m_sample;
    // initTestCase points its MarkUps at the sample's markup list before the unfolded panels are
    // added to it.
    TPanelList m_kitchen;

    // Material at 100 a square metre: two 1000 x 500 pieces are 1 m2 and cost 100 in
    // statisticsExample.
    TMyMater m_beech{QStringLiteral("ЛДСП"), QStringLiteral("Бук"), 100};
    // Banding at 10 a metre: the four sides of two 1000 x 500 pieces run 6 m and cost 60.
    TMyTorec m_edge{QStringLiteral("ПВХ"), QStringLiteral("Бук"), 2, 10};
    // Same type and colour as m_edge but 20 a metre, so the statistics must merge both into one
    // edge row and settle on one price.
    TMyTorec m_sameEdgeDearer{QStringLiteral("ПВХ"), QStringLiteral("Бук"), 1, 20};
    // The no-banding entry with an empty colour and zero cost, which cards print as its bare name.
    TMyTorec m_none{QStringLiteral("Нет"), QString(), 0, 0};
};

TMyPanel TestReports::Panel(int length, int width, int kol) const
{
    TMyPanel p;
    p.Name = QStringLiteral("п1");
    p.Length = length;
    p.Width = width;
    p.Kol = kol;
    p.Mater = &m_beech;
    // All four sides share one entry, so the statistics put every side's length into one edge row.
    p.Torec1 = p.Torec2 = p.Torec3 = p.Torec4 = &m_edge;
    return p;
}

// Runs once before every test; loading the sample must succeed, since the unfolding takes m_sample
// as its directories.
void TestReports::initTestCase()
{
    QVERIFY(m_sample.LoadAll(QStringLiteral(RALVEX_SAMPLE_DATA)).IsOk());
    m_kitchen.MarkUps = &m_sample.MarkUps;
    const BoxUnfolding::Report report = BoxUnfolding::UnfoldFile(QStringLiteral(RALVEX_TEST_DATA "/boxes/kitchen.box"),
                                                                 QStringLiteral("Короб"), {}, m_sample, &m_kitchen);
    // The unfolding must set stop and build three boxes, the floor unit, the wall units and the
    // drawers.
    QVERIFY(report.stop);
    QCOMPARE(report.built, 3);
    // Keeping the floor unit's back from cutting gives the NotCutting selection its cards, which
    // total 129,07 in figures_data.
    for (int i = 0; i < m_kitchen.Count(); ++i) {
        TMyPanel &p = m_kitchen.Item(i);
        if (p.KType == u"Тумба напольная" && p.Name == u"Задняя стенка")
            p.Cutting = false;
    }
}

// Computes every figure at once and keys each one by the name the data rows use; figures() calls
// it again for each row. Box markups are summed unrounded and formatted only at the end, so the
// sum can differ in its last digit from the printed parts: 960,25 + 1545,40 + 231,29 makes 2736,94
// on paper, while the table expects 2736,93.
QHash<QString, QString> TestReports::Figures() const
{
    // The sample's groove price goes to every report below, so groove costs agree between boxes,
    // cards and statistics.
    const double groove = m_sample.Paz.Price;
    QHash<QString, QString> figures;
    const QList<ReportRows::BoxRow> boxes = ReportRows::Boxes(m_kitchen, groove);
    double boxesMarkup = 0.0;
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        figures.insert(QStringLiteral("markup of box %1").arg(i + 1), ReportRows::Money(boxes.at(i).markup, 2));
        boxesMarkup += boxes.at(i).markup;
    }
    figures.insert(QStringLiteral("markups of the boxes"), ReportRows::Money(boxesMarkup, 2));
    // The order's total price at 2 decimals; both card selections print it as the order's line.
    const Costing::Totals totals = Costing::OrderTotals(m_kitchen, groove, 2);
    // Only the cards of panels kept from cutting, with prices shown; the next one takes every
    // panel.
    const ReportRows::CardSource kept(m_kitchen, groove, 2, true, ReportRows::PanelFilter::NotCutting);
    figures.insert(QStringLiteral("total of the kept cards"), kept.Totals(totals.price).join(u'|'));
    const ReportRows::CardSource all(m_kitchen, groove, 2, true, ReportRows::PanelFilter::All);
    figures.insert(QStringLiteral("total of all cards"), all.Totals(totals.price).join(u'|'));
    const QList<ReportRows::StatRow> rows = ReportRows::Statistics(m_kitchen, groove);
    QStringList amounts;
    for (const ReportRows::StatRow &row : rows)
        amounts.append(ReportRows::Money(row.amount, 2));
    figures.insert(QStringLiteral("statistics amounts"), amounts.join(u'|'));
    // Beside 30823,28 in a cutting summary.
    figures.insert(QStringLiteral("money of 28400,4"), ReportRows::Money(28400.4, 2));
    figures.insert(QStringLiteral("money of 7"), ReportRows::Money(7, 2));
    // Beside 430,60 in the statistics.
    figures.insert(QStringLiteral("money of 68,4"), ReportRows::Money(68.4, 2));
    // Too large to print, so Money gives its not-computable text instead of digits.
    figures.insert(QStringLiteral("money too large"), ReportRows::Money(1e16, 2));
    return figures;
}

// The figures as a workshop bills them: the boxes' markups add up
// to the order's, a selection of cards totals its own cards, and the
// amounts of one report show the decimals of the settings alike.
void TestReports::figures_data()
{
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("expected");
    // Beside the area markups of their panels (510,25; 785,40; 231,29):
    // 450 for the floor unit, 2 x 380 for the wall units, nothing for the
    // drawers, whose rule has no markup of its own.
    QTest::newRow("floor unit: its own assembly only") << QStringLiteral("markup of box 1") << QStringLiteral("960,25");
    QTest::newRow("wall units: theirs, for two") << QStringLiteral("markup of box 2") << QStringLiteral("1545,40");
    QTest::newRow("drawers: no assembly of another rule")
        << QStringLiteral("markup of box 3") << QStringLiteral("231,29");
    QTest::newRow("boxes add up to the order's markup")
        << QStringLiteral("markups of the boxes") << QStringLiteral("2736,93");
    // With a selection, Totals prints the selection's own total and then the order's; with all
    // cards it prints only the order's line.
    QTest::newRow("kept cards: their total, then the order's")
        << QStringLiteral("total of the kept cards") << QStringLiteral("Итого: 129,07|Итого по заказу: 10471,91");
    QTest::newRow("all cards: the order's total alone")
        << QStringLiteral("total of all cards") << QStringLiteral("Итого: 10471,91");
    // One amount per statistics row, in report order; the row with nothing in it still prints
    // 0,00.
    QTest::newRow("statistics: two decimals each")
        << QStringLiteral("statistics amounts")
        << QStringLiteral("438,98|165,82|355,59|721,48|4047,78|522,61|3604,08|0,00|46,63|63,54|249,10|256,31");
    QTest::newRow("money: the missing decimal") << QStringLiteral("money of 28400,4") << QStringLiteral("28400,40");
    QTest::newRow("money: whole") << QStringLiteral("money of 7") << QStringLiteral("7,00");
    QTest::newRow("money: the missing decimal again") << QStringLiteral("money of 68,4") << QStringLiteral("68,40");
    QTest::newRow("money: not computable") << QStringLiteral("money too large") << QStringLiteral("не вычисляется");
}

// Fails with the figure's name when a row asks for a figure that Figures() does not compute,
// rather than comparing against an empty text.
void TestReports::figures()
{
    QFETCH(QString, figure);
    QFETCH(QString, expected);
    const QHash<QString, QString> figures = Figures();
    QVERIFY2(figures.contains(figure), qPrintable(figure));
    QCOMPARE(figures.value(figure), expected);
}

// Two 1000 x 500 pieces: 1 m2 of material at 100, and 1 + 0,5 + 1 + 0,5 m of edge on each piece, 6
// m at 10. The rows come as material, edge, groove, and the groove row is present with zero
// quantity even though no panel has a slot.
void TestReports::statisticsExample()
{
    TPanelList order;
    order.Add(Panel(1000, 500, 2));
    const QList<ReportRows::StatRow> rows = ReportRows::Statistics(order, 35.5);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).name, QStringLiteral("ЛДСП Бук"));
    QCOMPARE(rows.at(0).quantity, 1.0);
    QCOMPARE(rows.at(0).amount, 100.0);
    QCOMPARE(rows.at(1).name, QStringLiteral("ПВХ Бук"));
    QCOMPARE(rows.at(1).quantity, 6.0);
    QCOMPARE(rows.at(1).amount, 60.0);
    QCOMPARE(rows.at(2).name, QStringLiteral("Паз "));
    QCOMPARE(rows.at(2).quantity, 0.0);
    QCOMPARE(rows.at(2).amount, 0.0);
}

// Material is 1 m2 + 1 m2 = 2 m2 at 100. The dearer entry on the second panel's side 1 still joins
// the same edge row, because it has the same type and colour. Slot 1 on the 1000 x 1000 panel
// gives 1 m of groove at 10.
void TestReports::oneRowPerMaterialAndLastPrice()
{
    TPanelList order;
    order.Add(Panel(1000, 500, 2));
    TMyPanel second = Panel(1000, 1000, 1);
    second.Torec1 = &m_sameEdgeDearer; // the same type and colour, another price
    second.Slot = 1;
    order.Add(second);
    const QList<ReportRows::StatRow> rows = ReportRows::Statistics(order, 10);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).quantity, 2.0);
    QCOMPARE(rows.at(0).amount, 200.0);
    // 6 m of the first panel and 4 of the second, at the price of the entry
    // matched last: the second panel's side 3, at 10.
    QCOMPARE(rows.at(1).quantity, 10.0);
    QCOMPARE(rows.at(1).amount, 100.0);
    QCOMPARE(rows.at(2).quantity, 1.0);
    QCOMPARE(rows.at(2).amount, 10.0);
}

// With prices, each edge text adds its cost: side 1 of 600 mm on two pieces is 1,2 m at 10, that
// is 12,00; side 2 of 400 mm is 8,00. Material is 0,48 m2 at 100.
void TestReports::cardTexts_data()
{
    QTest::addColumn<bool>("prices");
    QTest::addColumn<QString>("edge1");
    QTest::addColumn<QString>("edge2");
    QTest::addColumn<QString>("material");
    QTest::newRow("with prices") << true << QStringLiteral("ПВХ Бук, 12,00") << QStringLiteral("ПВХ Бук, 8,00")
                                 << QStringLiteral("Матер: ЛДСП Бук, 48,00");
    QTest::newRow("without prices") << false << QStringLiteral("ПВХ Бук") << QStringLiteral("ПВХ Бук")
                                    << QStringLiteral("Матер: ЛДСП Бук");
}

// The price 92,00 is 48 of material, 12 + 8 + 12 + 8 of edges and 4 of groove: Slot 2 runs along
// the 400 mm width, 0,8 m on two pieces at 5. It prints whether or not prices are shown. The
// second panel has no box name and no slot, so both of those lines stay empty.
void TestReports::cardTexts()
{
    QFETCH(bool, prices);
    QFETCH(QString, edge1);
    QFETCH(QString, edge2);
    QFETCH(QString, material);
    TPanelList order;
    TMyPanel p = Panel(600, 400, 2);
    p.KName = QStringLiteral("к1");
    p.Slot = 2;
    order.Add(p);
    order.Add(Panel(600, 400, 1));
    const QList<ReportRows::Card> cards = ReportRows::Cards(order, 5, 2, prices, ReportRows::PanelFilter::All);
    QCOMPARE(cards.size(), 2);
    const ReportRows::Card &card = cards.first();
    QCOMPARE(card.name, QStringLiteral("Название - п1"));
    QCOMPARE(card.boxName, QStringLiteral("Короб - к1"));
    QCOMPARE(card.edges[0], edge1);
    QCOMPARE(card.edges[1], edge2);
    QCOMPARE(card.edges[3], edge1);
    QCOMPARE(card.material, material);
    QCOMPARE(card.length, QStringLiteral("600, мм"));
    QCOMPARE(card.width, QStringLiteral("400, мм"));
    QCOMPARE(card.kol, QStringLiteral("Кол-во: 2"));
    QCOMPARE(card.groove, QStringLiteral("Паз по ширине"));
    QCOMPARE(card.price, QStringLiteral("92,00"));
    QVERIFY(cards.at(1).boxName.isEmpty());
    QVERIFY(cards.at(1).groove.isEmpty());
}

// The prefix Название - takes 11 characters, which leaves room for 38 characters of the name and
// the ellipsis within 50.
void TestReports::longNameIsCut()
{
    TPanelList order;
    TMyPanel p = Panel(600, 400, 1);
    p.Name = QString(45, u'Ж');
    order.Add(p);
    const QString name = ReportRows::Cards(order, 0, 2, true, ReportRows::PanelFilter::All).first().name;
    // Cut at the field's 50 characters, the last of them saying so.
    QCOMPARE(name.size(), 50);
    QCOMPARE(name, QStringLiteral("Название - ") + QString(38, u'Ж') + u'…');
}

// With 1 decimal every money text has 1: the card's price too.
void TestReports::moneyFollowsTheDecimals_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("statisticsAmount");
    // 600 x 400, two pieces: material 0,48 m2 at 137,777 = 66,13296; four
    // edges at 10 a metre add 40.
    QTest::newRow("1") << 1 << QStringLiteral("106,1") << QStringLiteral("Матер: ЛДСП Бук, 66,1")
                       << QStringLiteral("66,1");
    QTest::newRow("2") << 2 << QStringLiteral("106,13") << QStringLiteral("Матер: ЛДСП Бук, 66,13")
                       << QStringLiteral("66,13");
    QTest::newRow("3") << 3 << QStringLiteral("106,133") << QStringLiteral("Матер: ЛДСП Бук, 66,133")
                       << QStringLiteral("66,133");
}

// Only the material is dear here, so the edges stay at 40. The statistics amount is the raw
// material amount, printed with the same Money call the cards use.
void TestReports::moneyFollowsTheDecimals()
{
    QFETCH(int, decimals);
    QFETCH(QString, price);
    QFETCH(QString, material);
    QFETCH(QString, statisticsAmount);
    TMyMater dear{QStringLiteral("ЛДСП"), QStringLiteral("Бук"), 137.777};
    TPanelList order;
    TMyPanel p = Panel(600, 400, 2);
    p.Mater = &dear;
    order.Add(p);
    const ReportRows::Card card = ReportRows::Cards(order, 0, decimals, true, ReportRows::PanelFilter::All).first();
    QCOMPARE(card.price, price);
    QCOMPARE(card.material, material);
    QCOMPARE(ReportRows::Money(ReportRows::Statistics(order, 0).first().amount, decimals), statisticsAmount);
}

// A side without banding is the directory's entry "Нет": its name alone,
// no blank, no comma, no cost.
void TestReports::edgeWithoutBandingIsItsName()
{
    TPanelList order;
    TMyPanel p = Panel(600, 400, 2);
    p.Torec3 = &m_none;
    order.Add(p);
    for (bool prices : {true, false}) {
        const ReportRows::Card card = ReportRows::Cards(order, 0, 2, prices, ReportRows::PanelFilter::All).first();
        QCOMPARE(card.edges[2], QStringLiteral("Нет"));
    }
    // A long edge name is cut before its cost, never through it.
    TMyTorec longEdge{QString(60, u'К'), QStringLiteral("Бук"), 2, 10};
    order.Item(0).Torec1 = &longEdge;
    const QString edge = ReportRows::Cards(order, 0, 2, true, ReportRows::PanelFilter::All).first().edges[0];
    QCOMPARE(edge.size(), 50);
    QCOMPARE(edge, QString(42, u'К') + QStringLiteral("…, 12,00"));
}

// Quantities print alike in every report: at most two decimals and no
// trailing zeros, whatever the decimals of money.
void TestReports::markupQuantitiesFollowTheQuantityRule_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("line");
    QTest::newRow("1") << 1 << QStringLiteral("Распил за 2,75 ед. - 27,5");
    QTest::newRow("2") << 2 << QStringLiteral("Распил за 2,75 ед. - 27,45");
    QTest::newRow("3") << 3 << QStringLiteral("Распил за 2,75 ед. - 27,450");
}

// 2,745 m2 at 10 is 27,45, printed at the money decimals, while the markup's quantity prints by
// Quantity as 2,75 at every setting. The statistics row shows the same material area the same way.
void TestReports::markupQuantitiesFollowTheQuantityRule()
{
    QFETCH(int, decimals);
    QFETCH(QString, line);
    TMarkUpList markUps;
    markUps.Add({QStringLiteral("Распил"), TMarkUpList::AreaKind, QStringLiteral("Все"), 10, true});
    TPanelList order;
    order.MarkUps = &markUps;
    order.Add(Panel(1830, 1500, 1)); // 2,745 m2
    QString total;
    QCOMPARE(ReportRows::MarkupLines(order, decimals, &total), QStringList{line});
    QCOMPARE(ReportRows::Quantity(ReportRows::Statistics(order, 0).first().quantity), QStringLiteral("2,75"));
}

// One panel is cut and one is kept; each filter takes only its own panel.
void TestReports::cardFilter()
{
    TPanelList order;
    order.Add(Panel(600, 400, 1));
    TMyPanel kept = Panel(600, 400, 1);
    kept.Cutting = false;
    kept.Name = QStringLiteral("п2");
    order.Add(kept);
    QCOMPARE(ReportRows::Cards(order, 0, 2, true, ReportRows::PanelFilter::Cutting).size(), 1);
    QCOMPARE(ReportRows::Cards(order, 0, 2, true, ReportRows::PanelFilter::NotCutting).first().name,
             QStringLiteral("Название - п2"));
}

// The panels have no box, or are in т1, in ш1, or in т1 again with another description. The result
// is one row per box name: the empty name, т1, ш1. т1 shows Тумба 600, the description of its
// first panel, not другое.
void TestReports::boxRows()
{
    TMarkUpList markUps;
    markUps.Add({QStringLiteral("Сборка"), TMarkUpList::BoxKind, QStringLiteral("Шкаф"), 100, true});
    markUps.Add({QStringLiteral("Распил"), TMarkUpList::AreaKind, QStringLiteral("Все"), 10, true});
    TPanelList order;
    order.MarkUps = &markUps;
    const QPair<QString, QString> panels[] = {{QString(), QString()},
                                              {QStringLiteral("т1"), QStringLiteral("Тумба 600")},
                                              {QString(), QString()},
                                              {QStringLiteral("ш1"), QStringLiteral("Шкаф")},
                                              {QStringLiteral("т1"), QStringLiteral("другое")},
                                              {QString(), QString()}};
    for (const auto &[box, description] : panels) {
        TMyPanel p = Panel(1000, 500, 2);
        p.KName = box;
        p.KDescription = description;
        p.KKol = box.isEmpty() ? 0 : 2;
        // Only ш1 has the type Шкаф, so only it takes the box markup Сборка; no box markup names
        // Тумба.
        p.KType = box == u"ш1" ? QStringLiteral("Шкаф") : box.isEmpty() ? QString() : QStringLiteral("Тумба");
        order.Add(p);
    }
    const QList<ReportRows::BoxRow> rows = ReportRows::Boxes(order, 0);
    QCOMPARE(rows.size(), 3);
    QVERIFY(rows.at(0).name.isEmpty());
    QCOMPARE(rows.at(1).name, QStringLiteral("т1"));
    QCOMPARE(rows.at(1).description, QStringLiteral("Тумба 600"));
    QCOMPARE(rows.at(2).name, QStringLiteral("ш1"));
    // Each panel costs 2 x (0.5 x 100 + 2 x 10 + 1 x 10) = 160.
    QCOMPARE(rows.at(0).price, 480.0);
    QCOMPARE(rows.at(1).price, 320.0);
    // Area markup 10 a square metre on 1 m2 a panel, and the per-box
    // markup of the box's rule for each of its 2 boxes.
    QCOMPARE(rows.at(1).markup, 20.0);
    QCOMPARE(rows.at(2).markup, 10.0 + 200.0);
    QCOMPARE(rows.at(0).markup, 30.0);
}

// Сборка applies to the Тумба box once per box: 3 x 150 = 450. Упаковка names Пенал, which no
// panel has, so it gives no line. Мелочь is an area markup on 0,001 m2 (100 x 10 mm); its line
// still appears, with a quantity of 0 and 0,00.
void TestReports::markupLines()
{
    TMarkUpList markUps;
    markUps.Add({QStringLiteral("Сборка"), TMarkUpList::BoxKind, QStringLiteral("Тумба"), 150, true});
    markUps.Add({QStringLiteral("Упаковка"), TMarkUpList::BoxKind, QStringLiteral("Пенал"), 99, true});
    markUps.Add({QStringLiteral("Мелочь"), TMarkUpList::AreaKind, QStringLiteral("Все"), 0.001, true});
    TPanelList order;
    order.MarkUps = &markUps;
    TMyPanel p = Panel(100, 10, 1);
    p.KName = QStringLiteral("т1");
    p.KType = QStringLiteral("Тумба");
    p.KKol = 3;
    order.Add(p);
    QString total;
    const QStringList lines = ReportRows::MarkupLines(order, 2, &total);
    QCOMPARE(lines,
             (QStringList{QStringLiteral("Сборка за 3 ед. - 450,00"), QStringLiteral("Мелочь за 0 ед. - 0,00")}));
    QCOMPARE(total, QStringLiteral("450,00")); // 450 and a millionth
}

// An empty path gives the unsaved title; otherwise the title is the file's name without its folder
// or suffix.
void TestReports::titles()
{
    QCOMPARE(ReportRows::Title(QString()), QStringLiteral("Несохраненный"));
    QCOMPARE(ReportRows::Title(QStringLiteral("/home/u/Кухня Ивановых.zk3")), QStringLiteral("Кухня Ивановых"));
    QCOMPARE(ReportRows::Total(QStringLiteral("1485,86")), QStringLiteral("Итого: 1485,86"));
}

// At most two decimals with trailing zeros dropped; anything under 0,005 prints as 0 and never in
// exponent form. 1,005 and -2,675 round away from zero although their doubles lie just below the
// half.
void TestReports::quantities_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 60.0 << QStringLiteral("60");
    QTest::newRow("two decimals") << 1.456 << QStringLiteral("1,46");
    QTest::newRow("one decimal") << 0.5 << QStringLiteral("0,5");
    QTest::newRow("tiny") << 0.001 << QStringLiteral("0");
    // The third decimal 5 rounds up on the decimal text, as the window's total does.
    QTest::newRow("third decimal 5") << 2828.985 << QStringLiteral("2828,99");
    QTest::newRow("1,005") << 1.005 << QStringLiteral("1,01");
    QTest::newRow("up to whole") << 0.995 << QStringLiteral("1");
    QTest::newRow("negative") << -2.675 << QStringLiteral("-2,68");
    QTest::newRow("exponent") << 1e-7 << QStringLiteral("0");
    QTest::newRow("seven digits") << 1234567.891 << QStringLiteral("1234567,89");
}

void TestReports::quantities()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(ReportRows::Quantity(value), text);
}

QTEST_APPLESS_MAIN(TestReports)
#include "tst_reports.moc"
