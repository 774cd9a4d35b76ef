/*
 * Checks Costing's figures against sums worked by hand. It covers panel cost from material area,
 * edge banding and grooves, and order cost and area by material type. It also covers per-box and
 * per-area markups with their report lines, and the order totals texts. From 10^15 on, a total
 * reads "не вычисляется", and the problem text names the panel or markup record that reached that
 * limit. Panel and BoxPanel build panels priced by the fixture's material and edge banding, so
 * every expected figure can be traced from sizes and prices. initTestCase fixes the default locale
 * before any other slot runs.
 */
#include "core/costing/Costing.h"
#include "core/directories/TMarkUpList.h"
#include "core/directories/TMaterList.h"
#include "core/directories/TTorecList.h"
#include "core/model/TPanelList.h"

#include <QTest>

#include <limits>

class TestCosting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void panelCost_data();
    void panelCost();
    void cuttingDoesNotMatter();
    void hugePanelsPricedRight();
    void boxMarkups_data();
    void boxMarkups();
    void areaMarkups();
    void panelMarkups();
    void emptyOrderTotals();
    void limitSizesNeverWrap();
    void figureTooLargeNamesItsRecord_data();
    void figureTooLargeNamesItsRecord();
    void totalReachingTheLimitNamesItsPanel();
    void roundCostText_data();
    void roundCostText();

private:
    // Builds one panel of m_mater with all four sides banded by m_edge; note that width comes
    // before length in the arguments.
    TMyPanel Panel(int width, int length, int kol, int slot = 0) const;
    // A row of a box: two 400 × 600 pieces per box, so Kol is 2 × boxes, and KType carries the
    // rule that per-box markups match against.
    TMyPanel BoxPanel(const QString &box, const QString &rule, int boxes) const;

    // Priced at 100 per square metre, as the panelCost sum shows: 0.24 m² × 100 = 24 a piece.
    TMyMater m_mater{QStringLiteral("ЛДСП"), QStringLiteral("Бук"), 100};
    // A second material type, so markups bound to one type can be told apart from those for "Все".
    TMyMater m_other{QStringLiteral("ДВП"), QStringLiteral("Белый"), 50};
    // Charged at 10 per metre of banded side: a 600 × 400 piece carries 2 × 0.6 × 10 + 2 × 0.4 ×
    // 10 = 20 of banding.
    TMyTorec m_edge{QStringLiteral("ПВХ"), QStringLiteral("Бук"), 2, 10};
    // Left empty, giving emptyOrderTotals an order whose markup list has no records.
    TMarkUpList m_markUps;
};

void TestCosting::initTestCase()
{
    // The expected texts below still use a decimal comma, so this checks that the costing texts do
    // not follow an English default locale.
    QLocale::setDefault(QLocale(QLocale::English));
}

TMyPanel TestCosting::Panel(int width, int length, int kol, int slot) const
{
    TMyPanel p;
    p.Width = width;
    p.Length = length;
    p.Kol = kol;
    p.Slot = slot;
    p.Mater = &m_mater;
    p.Torec1 = p.Torec2 = p.Torec3 = p.Torec4 = &m_edge;
    return p;
}

TMyPanel TestCosting::BoxPanel(const QString &box, const QString &rule, int boxes) const
{
    TMyPanel p = Panel(400, 600, 2 * boxes);
    p.KName = box;
    p.KType = rule;
    p.KKol = boxes;
    return p;
}

void TestCosting::panelCost_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<double>("cost");
    // The second argument of PanelCost acts as a price per metre of groove on each piece: slot 1
    // adds 2 × 0.6 × 5 = 6, slot 2 adds 2 × 0.4 × 5 = 4.
    QTest::newRow("no groove") << 0 << 88.0;
    QTest::newRow("groove along the length") << 1 << 94.0;
    QTest::newRow("groove along the width") << 2 << 92.0;
}

void TestCosting::panelCost()
{
    QFETCH(int, slot);
    QFETCH(double, cost);
    // 600 long, 400 wide, 2 pieces: 2 x (0.24 x 100 + 2 x 0.6 x 10 + 2 x 0.4 x 10) = 88
    QCOMPARE(Costing::PanelCost(Panel(400, 600, 2, slot), 5.0), cost);
}

void TestCosting::cuttingDoesNotMatter()
{
    TPanelList order;
    order.Add(Panel(400, 600, 2));
    TMyPanel notCut = Panel(400, 600, 2);
    notCut.Cutting = false;
    order.Add(notCut);
    // Both panels count, whether Cutting is set or not: 2 × 88 = 176 with no groove price, and 2 ×
    // 0.48 = 0.96 m² of ЛДСП.
    QCOMPARE(Costing::OrderCost(order, 0), 176.0);
    QCOMPARE(Costing::MaterialTypeArea(order, QStringLiteral("ЛДСП")), 0.96);
}

void TestCosting::hugePanelsPricedRight()
{
    // 2800 x 2070 x 400 pieces: products past 32 bits.
    TMyPanel p = Panel(2070, 2800, 400);
    // Per piece: 5.796 m² of material at 100 plus 9.74 m of banding at 10.
    const double sheet = 2.8 * 2.07 * 100 + 2 * 2.8 * 10 + 2 * 2.07 * 10;
    QVERIFY(qAbs(Costing::PanelCost(p, 0) - 400 * sheet) < 1e-6);
    TPanelList order;
    order.Add(p);
    // 2800 × 2070 × 400 = 2,318,400,000 square millimetres exceeds 2,147,483,647, so an int
    // product would wrap; the area must come out as 2318.4 m².
    QVERIFY(qAbs(Costing::MaterialTypeArea(order, QStringLiteral("Все")) - 2318.4) < 1e-9);
    TMarkUpList markUps;
    markUps.Add({QStringLiteral("Распил"), TMarkUpList::AreaKind, QStringLiteral("ЛДСП"), 10, true});
    // The area markup is 2318.4 m² × 10 = 23184.
    QVERIFY(qAbs(Costing::PanelAreaMarkup(p, markUps) - 23184) < 1e-6);
}

void TestCosting::boxMarkups_data()
{
    QTest::addColumn<QString>("applies");
    QTest::addColumn<bool>("use");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("total");
    // т1 appears in two rows but counts once, so 3 + 2 = 5 Тумба boxes at 100 give the line
    // name|sum|count "Сборка|500|5"; under "Все", ш1 adds one more box, making 6.
    QTest::newRow("two boxes of the rule")
        << QStringLiteral("Тумба") << true << QStringLiteral("Сборка|500|5") << QStringLiteral("Наценка: 500");
    QTest::newRow("every box") << QStringLiteral("Все") << true << QStringLiteral("Сборка|600|6")
                               << QStringLiteral("Наценка: 600");
    // A markup in force whose rule matches no box still gets a line with zero sum and count; a
    // markup not in force gets no line at all.
    QTest::newRow("rule without boxes") << QStringLiteral("Пенал") << true << QStringLiteral("Сборка|0|0")
                                        << QStringLiteral("Наценка: 0");
    QTest::newRow("not in force") << QStringLiteral("Тумба") << false << QString() << QStringLiteral("Наценка: 0");
}

void TestCosting::boxMarkups()
{
    QFETCH(QString, applies);
    QFETCH(bool, use);
    QFETCH(QString, line);
    QFETCH(QString, total);
    TMarkUpList markUps;
    markUps.Add({QStringLiteral("Сборка"), TMarkUpList::BoxKind, applies, 100, use});
    TPanelList order;
    order.MarkUps = &markUps;
    order.Add(BoxPanel(QStringLiteral("т1"), QStringLiteral("Тумба"), 3));
    order.Add(BoxPanel(QStringLiteral("т2"), QStringLiteral("Тумба"), 2));
    order.Add(BoxPanel(QStringLiteral("т1"), QStringLiteral("Тумба"), 3));
    order.Add(BoxPanel(QStringLiteral("ш1"), QStringLiteral("Шкаф"), 1));
    // A loose panel has no box, so it adds to no box count.
    order.Add(Panel(100, 100, 1));
    QStringList lines;
    // MarkupTotal appends one line per markup in force and returns their sum.
    Costing::MarkupTotal(order, &lines, 2);
    QCOMPARE(lines, line.isEmpty() ? QStringList() : QStringList{line});
    QCOMPARE(Costing::OrderTotals(order, 0, 2).markup, total);
}

void TestCosting::areaMarkups()
{
    TMarkUpList markUps;
    markUps.Add({QStringLiteral("Кромление"), TMarkUpList::AreaKind, QStringLiteral("ЛДСП"), 50, true});
    markUps.Add({QStringLiteral("Доставка"), TMarkUpList::AreaKind, QStringLiteral("Все"), 10, true});
    // A kind that is neither BoxKind nor AreaKind adds nothing and gets no line, so its 1000 never
    // reaches the total.
    markUps.Add({QStringLiteral("Чужая"), QStringLiteral("По штукам"), QStringLiteral("Все"), 1000, true});
    TPanelList order;
    order.MarkUps = &markUps;
    order.Add(Panel(400, 600, 2)); // 0.48 m2
    TMyPanel other = Panel(333, 1000, 1); // 0.333 m2
    other.Mater = &m_other;
    order.Add(other);
    QStringList lines;
    const double total = Costing::MarkupTotal(order, &lines, 2);
    // The ЛДСП markup gives 0.48 × 50 = 24; "Все" covers both materials: (0.48 + 0.333) × 10 =
    // 8.13.
    QVERIFY(qAbs(total - (0.48 * 50 + 0.813 * 10)) < 1e-9);
    // The area column is rounded to the decimals asked, so 0.813 m² reads 0,81, while the sums 24
    // and 8,13 show no trailing zeros.
    QCOMPARE(lines, (QStringList{QStringLiteral("Кромление|24|0,48"), QStringLiteral("Доставка|8,13|0,81")}));
}

void TestCosting::panelMarkups()
{
    TMarkUpList markUps;
    markUps.Add({QStringLiteral("Сборка"), TMarkUpList::BoxKind, QStringLiteral("Шкаф"), 100, true});
    markUps.Add({QStringLiteral("Упаковка"), TMarkUpList::BoxKind, QStringLiteral("Все"), 20, true});
    markUps.Add({QStringLiteral("Кромление"), TMarkUpList::AreaKind, QStringLiteral("ДВП"), 50, true});
    const TMyPanel p = BoxPanel(QStringLiteral("т1"), QStringLiteral("Тумба"), 3);
    // A per-box markup counts for the boxes of its rule, "Все" for every box.
    QCOMPARE(Costing::PanelBoxMarkup(p, markUps), 60.0);
    const TMyPanel cabinet = BoxPanel(QStringLiteral("ш1"), QStringLiteral("Шкаф"), 3);
    // Шкаф matches both records: (100 + 20) × 3 boxes = 360, while the Тумба panel above gets only
    // "Все": 20 × 3 = 60.
    QCOMPARE(Costing::PanelBoxMarkup(cabinet, markUps), 360.0);
    // The only area markup is bound to ДВП and this panel is ЛДСП, so it gets none.
    QCOMPARE(Costing::PanelAreaMarkup(p, markUps), 0.0);
}

void TestCosting::emptyOrderTotals()
{
    TPanelList order;
    order.MarkUps = &m_markUps;
    // An empty order prints "0" for the price, even with a groove price of 35.5.
    const Costing::Totals totals = Costing::OrderTotals(order, 35.5, 2);
    QCOMPARE(totals.price, QStringLiteral("0"));
    QCOMPARE(totals.markup, QStringLiteral("Наценка: 0"));
}

void TestCosting::limitSizesNeverWrap()
{
    constexpr int kMax = std::numeric_limits<int>::max();
    TMarkUpList markUps;
    markUps.Add({QStringLiteral("Распил"), TMarkUpList::AreaKind, QStringLiteral("Все"), 1, true});
    TPanelList order;
    order.MarkUps = &markUps;
    order.Add(Panel(kMax, kMax, 3));
    // kMax² × 3 ≈ 1.38 × 10^19 is past even the 64-bit signed maximum of about 9.22 × 10^18, so
    // the expected area is worked in double.
    const double area = double(kMax) * kMax * 3 / 1000000.0;
    // Relative error is used because at about 1.38 × 10^13 m² a fixed absolute bound would be
    // smaller than a double's spacing.
    QVERIFY(qAbs(Costing::MaterialTypeArea(order, QStringLiteral("Все")) / area - 1) < 1e-12);
    QVERIFY(qAbs(Costing::PanelAreaMarkup(order.Item(0), markUps) / area - 1) < 1e-12);
    const Costing::Totals totals = Costing::OrderTotals(order, 0, 2);
    // The markup, about 1.38 × 10^13 at 1 a metre, is still below 10^15 and prints, with one
    // decimal although two were asked.
    QCOMPARE(totals.markup, QStringLiteral("Наценка: 13835058042397,3"));
    // 13,835 million square metres at 100 a metre: past what a double holds to the kopeck.
    QCOMPARE(totals.price, QStringLiteral("не вычисляется"));
}

void TestCosting::figureTooLargeNamesItsRecord_data()
{
    QTest::addColumn<double>("materialPrice");
    QTest::addColumn<double>("markupPrice");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("problem");
    // The loose 0.48 m² panel plus the boxed panel's two 6 m² pieces make 12.48 m², so at 1 a
    // metre the markup reads 12,48; the problem text names the panel and, since it is boxed, its
    // box.
    QTest::newRow("material price") << 1e308 << 1.0 << QStringLiteral("не вычисляется")
                                    << QStringLiteral("Наценка: 12,48")
                                    << QStringLiteral("Стоимость не вычисляется: слишком большое число в панели «п2» "
                                                      "короба «т1»");
    // At 100 a metre the price is 88 for the loose panel plus 2 × (600 + 100 of banding) = 1488.
    QTest::newRow("markup price") << 100.0 << 1e308 << QStringLiteral("1488")
                                  << QStringLiteral("Наценка: не вычисляется")
                                  << QStringLiteral("Наценка не вычисляется: слишком большое число в наценке «Распил»");
    // A double holds no kopecks from 10^15 on.
    QTest::newRow("panel cost at 10^15") << 1e14 << 1.0 << QStringLiteral("не вычисляется")
                                         << QStringLiteral("Наценка: 12,48")
                                         << QStringLiteral("Стоимость не вычисляется: слишком большое число в панели "
                                                           "«п2» короба «т1»");
    // 10^14 × 12.48 m² = 1.248 × 10^15 for the markup.
    QTest::newRow("markup at 10^15") << 100.0 << 1e14 << QStringLiteral("1488")
                                     << QStringLiteral("Наценка: не вычисляется")
                                     << QStringLiteral(
                                            "Наценка не вычисляется: слишком большое число в наценке «Распил»");
    // The largest figures still kept: 83333333333300 × 6 + 100 of banding = 499999999999900 a
    // piece, and twice that plus the loose 88 gives 999999999999888; 8 × 10^13 × 12.48 =
    // 998400000000000; no problem text.
    QTest::newRow("just below") << 83333333333300.0 << 80000000000000.0 << QStringLiteral("999999999999888")
                                << QStringLiteral("Наценка: 998400000000000") << QString();
}

void TestCosting::figureTooLargeNamesItsRecord()
{
    QFETCH(double, materialPrice);
    QFETCH(double, markupPrice);
    QFETCH(QString, price);
    QFETCH(QString, markup);
    QFETCH(QString, problem);
    // Only the boxed panel takes this material; the loose panel keeps m_mater at 100.
    const TMyMater dear{QStringLiteral("ЛДСП"), QStringLiteral("Бук"), materialPrice};
    TMarkUpList markUps;
    markUps.Add({QStringLiteral("Распил"), TMarkUpList::AreaKind, QStringLiteral("Все"), markupPrice, true});
    TPanelList order;
    order.MarkUps = &markUps;
    order.Add(Panel(400, 600, 2));
    TMyPanel boxed = BoxPanel(QStringLiteral("т1"), QStringLiteral("Тумба"), 1);
    boxed.Name = QStringLiteral("п2");
    boxed.Mater = &dear;
    boxed.Width = 2000; // 6 square metres a piece
    boxed.Length = 3000;
    order.Add(boxed);
    const Costing::Totals totals = Costing::OrderTotals(order, 0, 2);
    QCOMPARE(totals.price, price);
    QCOMPARE(totals.markup, markup);
    QCOMPARE(totals.problem, problem);
}

// Panels each below the limit whose sum reaches it: the panel at which it
// did is named.
void TestCosting::totalReachingTheLimitNamesItsPanel()
{
    const TMyMater dear{QStringLiteral("ЛДСП"), QStringLiteral("Бук"), 1e14};
    TPanelList order;
    TMyPanel p = Panel(1000, 3000, 2); // 6 square metres: 6 * 10^14
    p.Mater = &dear;
    // Three identical panels that differ only in name, none of them in a box.
    for (const char16_t *name : {u"п1", u"п2", u"п3"}) {
        p.Name = QString::fromUtf16(name);
        order.Add(p);
    }
    // One panel alone, 6 × 10^14 plus 160 of banding, is computable, so the failure below can only
    // come from the running sum.
    QVERIFY(Costing::IsComputable(Costing::PanelCost(order.Item(0), 0)));
    const Costing::Totals totals = Costing::OrderTotals(order, 0, 2);
    QCOMPARE(totals.price, QStringLiteral("не вычисляется"));
    // The sum first reaches 10^15 when п2 is added, at about 1.2 × 10^15; a panel with no box gets
    // no box part in the text.
    QCOMPARE(totals.problem, QStringLiteral("Стоимость не вычисляется: слишком большое число в панели «п2»"));
}

void TestCosting::roundCostText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("rounded");
    QTest::newRow("down") << QStringLiteral("12,344") << 2 << QStringLiteral("12,34");
    // Rounding works on the text's decimal digits: the binary double nearest 12.345 lies just
    // below it, yet half rounds up here.
    QTest::newRow("half up") << QStringLiteral("12,345") << 2 << QStringLiteral("12,35");
    // A text with no more decimals than asked is returned as it is, without zero padding.
    QTest::newRow("short stays") << QStringLiteral("12,3") << 2 << QStringLiteral("12,3");
    QTest::newRow("whole stays") << QStringLiteral("7") << 2 << QStringLiteral("7");
    // A carry that rolls every digit over keeps the number of decimals asked: 0,995 becomes 1,00.
    QTest::newRow("carry keeps zeros") << QStringLiteral("0,995") << 2 << QStringLiteral("1,00");
    QTest::newRow("one decimal up") << QStringLiteral("1,25") << 1 << QStringLiteral("1,3");
    QTest::newRow("one decimal down") << QStringLiteral("1,24") << 1 << QStringLiteral("1,2");
    QTest::newRow("ten decimals") << QStringLiteral("0,12345678905") << 10 << QStringLiteral("0,1234567891");
    // For a negative text, half rounds away from zero.
    QTest::newRow("discount half") << QStringLiteral("-12,345") << 2 << QStringLiteral("-12,35");
    // Exponent forms are read: 1.5 × 10^−6 rounds to 0,00.
    QTest::newRow("tiny") << QStringLiteral("1,5E-6") << 2 << QStringLiteral("0,00");
    // From 10^15 on in absolute value the result is "не вычисляется", whether the text has an
    // exponent or sixteen plain digits; fifteen nines with one decimal still pass.
    QTest::newRow("huge") << QStringLiteral("1,23456789012346E+15") << 2 << QStringLiteral("не вычисляется");
    QTest::newRow("huge discount") << QStringLiteral("-1,6742244673784800E+16") << 2
                                   << QStringLiteral("не вычисляется");
    QTest::newRow("sixteen digits") << QStringLiteral("1000000000000000") << 2 << QStringLiteral("не вычисляется");
    QTest::newRow("fifteen nines") << QStringLiteral("999999999999999,1") << 2 << QStringLiteral("999999999999999,1");
}

void TestCosting::roundCostText()
{
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(QString, rounded);
    QCOMPARE(Costing::RoundCostText(text, decimals), rounded);
}

// QTEST_APPLESS_MAIN runs the slots without creating an application object.
QTEST_APPLESS_MAIN(TestCosting)
#include "tst_costing.moc"
