/*
 * Checks how boxes become panels of an order: panel sizes from a box's height, width and depth,
 * building a box all or nothing, the reasons a box is refused, the text form of a box line,
 * default box names and the unfolding of many box lines. initTestCase loads a reference folder and
 * then replaces its rules with three panels of the rule "Тумба" and one of another rule, so every
 * test builds against the same small rule set. Box gives a 720×600×560 box of that rule and the
 * scheme "Кухня". Each test builds into a TPanelList of its own, so no order carries over between
 * tests.
 */
#include "core/directories/ReferenceDirectories.h"
#include "core/base/ReasonMessage.h"
#include "core/model/TPanelList.h"
#include "core/rules/BoxConstruction.h"
#include "core/rules/BoxDescriptions.h"
#include "core/rules/BoxLine.h"
#include "core/rules/BoxUnfolding.h"

#include <QTest>

#include <limits>

class TestBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void panelSize_data();
    void panelSize();
    void buildsEveryNamedPanel();
    void allOrNothing();
    void countZeroLeavesPanelOut();
    void compositionCountNotANumber();
    void countsOutOfRangeRefused_data();
    void countsOutOfRangeRefused();
    void oneReasonForManyPanels();
    void emptyBoxName();
    void unmappedTypeReason();
    void boxLines_data();
    void boxLines();
    void boxLineBadField();
    void defaultName_data();
    void defaultName();
    void unfoldGoesOnAfterAFailure();
    void defaultNamesRunOnThroughAnUnfolding();
    void descriptions();

private:
    // Makes a rule panel of "Тумба" in ЛДСП with ПВХ on all four edges, one piece, to be cut;
    // callers change only the fields their case needs.
    static TKorobPanel Entry(const QString &name, int direction, int lineUp);
    BoxInput Box(const QString &name, const QStringList &composition) const;
    // Filled once in initTestCase and shared by every test.
    ReferenceDirectories m_d;
};

TKorobPanel TestBoxes::Entry(const QString &name, int direction, int lineUp)
{
    TKorobPanel e;
    e.RuleName = QStringLiteral("Тумба");
    e.PanelName = name;
    e.Mater = QStringLiteral("ЛДСП");
    e.Torec1 = e.Torec2 = e.Torec3 = e.Torec4 = QStringLiteral("ПВХ");
    e.Direction = direction;
    e.LineUp = lineUp;
    e.Kol = 1;
    e.Cutting = true;
    return e;
}

void TestBoxes::initTestCase()
{
    // The folder gives the materials, edges and schemes the tests look up; its rules are cleared
    // right after, so only the panels put below count.
    QVERIFY(m_d.LoadAll(QStringLiteral(RALVEX_TEST_DATA "/dirs/good")).IsOk());
    m_d.Rules.Clear();
    TKorobPanel side = Entry(QStringLiteral("Бок"), 0, 0);
    side.Kol = 2;
    m_d.Rules.PutPanel(side);
    // The shelf has a width reduction of 32 and a depth reduction of 20; its rule count is 1, yet
    // buildsEveryNamedPanel gets 6 pieces from a composition count of 2 over three boxes, so the
    // composition's count is used, not the rule's.
    TKorobPanel shelf = Entry(QStringLiteral("Полка"), 1, 1);
    shelf.Width = 32;
    shelf.Depth = 20;
    m_d.Rules.PutPanel(shelf);
    // The back has a constant length of 700 (hStat), a width reduction of 4, ДВП as material and
    // no cutting; buildsEveryNamedPanel checks that these reach the built panel.
    TKorobPanel back = Entry(QStringLiteral("Задняя стенка"), 2, 0);
    back.Mater = QStringLiteral("ДВП");
    back.hStat = true;
    back.Height = 700;
    back.Width = 4;
    back.Cutting = false;
    m_d.Rules.PutPanel(back);
    // A side of the same name under another rule; boxes of "Тумба" still get a single side, so
    // rules do not mix.
    TKorobPanel other = Entry(QStringLiteral("Бок"), 0, 0);
    other.RuleName = QStringLiteral("Шкаф");
    m_d.Rules.PutPanel(other);
}

// A box of rule "Тумба" and scheme "Кухня", 720 high, 600 wide and 560 deep, one piece, with
// composition lines in the form "name, count".
BoxInput TestBoxes::Box(const QString &name, const QStringList &composition) const
{
    BoxInput box;
    box.name = name;
    box.rule = QStringLiteral("Тумба");
    box.scheme = QStringLiteral("Кухня");
    box.height = 720;
    box.width = 600;
    box.depth = 560;
    box.count = 1;
    box.description = QStringLiteral("720x600x560");
    box.composition = composition;
    return box;
}

// Each row gives a plane (0 vertical, 1 horizontal, 2 frontal, as the row names tell), a line-up
// (0 along the height, 1 along the width, 2 along the depth), the terms taken off the box's sizes,
// and the expected length and width for a 720×600×560 box.
void TestBoxes::panelSize_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("lineUp");
    QTest::addColumn<int>("widthTerm");
    QTest::addColumn<int>("heightTerm");
    QTest::addColumn<int>("depthTerm");
    QTest::addColumn<bool>("heightConstant");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("width");
    QTest::newRow("side along the height") << 0 << 0 << 0 << 0 << 0 << false << 720 << 560;
    QTest::newRow("side along the depth") << 0 << 2 << 0 << 0 << 0 << false << 560 << 720;
    // Worked: 600 − 32 = 568 long and 560 − 20 = 540 wide; line-up 2 swaps the two.
    QTest::newRow("shelf along the width") << 1 << 1 << 32 << 0 << 20 << false << 568 << 540;
    QTest::newRow("shelf along the depth") << 1 << 2 << 32 << 0 << 20 << false << 540 << 568;
    // A front takes the box's width and height: 600 − 4 = 596 and 720 − 4 = 716.
    QTest::newRow("front along the width") << 2 << 1 << 4 << 4 << 0 << false << 596 << 716;
    // With hStat the height term 700 is the length itself rather than a reduction, while the width
    // is still 600 − 4 = 596.
    QTest::newRow("back of constant height") << 2 << 0 << 4 << 700 << 0 << true << 700 << 596;
    // A line-up that is not one of the plane's two sides, or a plane past 2, gives a size of 0 by
    // 0.
    QTest::newRow("vertical along the width") << 0 << 1 << 0 << 0 << 0 << false << 0 << 0;
    QTest::newRow("horizontal along the height") << 1 << 0 << 0 << 0 << 0 << false << 0 << 0;
    QTest::newRow("frontal along the depth") << 2 << 2 << 0 << 0 << 0 << false << 0 << 0;
    QTest::newRow("plane out of range") << 3 << 0 << 0 << 0 << 0 << false << 0 << 0;
    // Taken into one number, these would name a valid case of another plane.
    QTest::newRow("line-up 5 (a vertical as if horizontal)") << 0 << 5 << 0 << 0 << 0 << false << 0 << 0;
    QTest::newRow("line-up -2 (a front as if horizontal)") << 2 << -2 << 0 << 0 << 0 << false << 0 << 0;
    QTest::newRow("line-up -1 (a horizontal as if vertical)") << 1 << -1 << 0 << 0 << 0 << false << 0 << 0;
    // PanelSize itself refuses nothing: 720 − 800 gives −80; refusing sizes of 0 or less is
    // Build's part, as allOrNothing shows.
    QTest::newRow("reduction past the box") << 0 << 0 << 0 << 800 << 0 << false << -80 << 560;
}

void TestBoxes::panelSize()
{
    QFETCH(int, direction);
    QFETCH(int, lineUp);
    QFETCH(int, widthTerm);
    QFETCH(int, heightTerm);
    QFETCH(int, depthTerm);
    QFETCH(bool, heightConstant);
    QFETCH(int, length);
    QFETCH(int, width);
    TKorobPanel e = Entry(QStringLiteral("п"), direction, lineUp);
    e.Width = widthTerm;
    e.Height = heightTerm;
    e.Depth = depthTerm;
    e.hStat = heightConstant;
    const BoxConstruction::Size size = BoxConstruction::PanelSize(e, 720, 600, 560);
    QCOMPARE(size.length, length);
    QCOMPARE(size.width, width);
    // A back of constant height keeps it whatever the box's height.
    if (heightConstant)
        QCOMPARE(BoxConstruction::PanelSize(e, 2000, 600, 560).length, 700);
}

void TestBoxes::buildsEveryNamedPanel()
{
    TPanelList order;
    BoxInput box = Box(QStringLiteral("к1"), {QStringLiteral("Бок, 2"), QStringLiteral("Полка, 1"),
                                              QStringLiteral("Задняя стенка, 1"), QStringLiteral("Полка, 2")});
    box.count = 3;
    // The second "Полка" line names a panel already listed in the composition.
    QVERIFY(BoxConstruction::Build(box, m_d, &order).isEmpty());
    // One panel for each rule panel named: the repeated shelf line adds no second shelf.
    QCOMPARE(order.Count(), 3);
    const TMyPanel &side = order.Item(0);
    QCOMPARE(side.Name, QStringLiteral("Бок"));
    QCOMPARE(side.KName, QStringLiteral("к1"));
    QCOMPARE(side.KType, QStringLiteral("Тумба"));
    // Pieces are the composition count times the box count: 2 × 3 = 6, and the panel's description
    // holds that number.
    QCOMPARE(side.Kol, 6);
    QCOMPARE(side.KKol, 3);
    QCOMPARE(side.Description, QStringLiteral("6"));
    QCOMPARE(side.KDescription, QStringLiteral("720x600x560"));
    // The scheme "Кухня" turns the rule's material type into the reference folder's material
    // "ЛДСП|Бук".
    QCOMPARE(side.Mater, m_d.Maters.FindMaterial(QStringLiteral("ЛДСП|Бук")));
    QCOMPARE(side.Shem, QStringLiteral("Кухня"));
    QCOMPARE(order.Item(1).Kol, 6); // the last composition line of a panel counts
    const TMyPanel &back = order.Item(2);
    QCOMPARE(back.Mater, m_d.Maters.FindMaterial(QStringLiteral("ДВП|Белый")));
    QVERIFY(!back.Cutting);
    QCOMPARE(back.Length, 700);
}

void TestBoxes::allOrNothing()
{
    TPanelList order;
    // A first box к1 goes in.
    QVERIFY(BoxConstruction::Build(Box(QStringLiteral("к1"), {QStringLiteral("Бок, 2")}), m_d, &order).isEmpty());
    BoxInput again = Box(QStringLiteral("к1"), {QStringLiteral("Бок, 2"), QStringLiteral("Полка, 1")});
    // A second box of the same name is refused whole, and the order still holds the one side.
    const QStringList reasons = BoxConstruction::Build(again, m_d, &order);
    QCOMPARE(ReasonMessage::SortedReasons(reasons),
             QStringList{QStringLiteral("Назание короба должнo быть уникальным")});
    QCOMPARE(order.Count(), 1);
    QCOMPARE(order.Item(0).Name, QStringLiteral("Бок"));

    BoxInput tooDeep = Box(QStringLiteral("к2"), {QStringLiteral("Бок, 2"), QStringLiteral("Полка, 1")});
    tooDeep.depth = 10; // the shelf's depth reduction of 20 goes past it
    QCOMPARE(BoxConstruction::Build(tooDeep, m_d, &order),
             QStringList{QStringLiteral("Ширина панели должна быть больше 0")});
    // The side would fit on its own, yet it is not added either, because the shelf failed.
    QCOMPARE(order.Count(), 1);

    // The shelf's width reduction of 32 taken from a width of -2147483648
    // leaves 32 bits: refused, not wrapped round or cut to a size that fits.
    BoxInput tooWide = Box(QStringLiteral("к3"), {QStringLiteral("Полка, 1")});
    tooWide.width = std::numeric_limits<int>::min();
    QCOMPARE(BoxConstruction::Build(tooWide, m_d, &order),
             QStringList{QStringLiteral("Размер панели «Полка» слишком велик")});
    // Neither refusal has added anything: the order still holds only the first box's side.
    QCOMPARE(order.Count(), 1);
}

void TestBoxes::countZeroLeavesPanelOut()
{
    TPanelList order;
    // A count of 0 leaves the side out while the rest of the box is still built.
    QVERIFY(BoxConstruction::Build(Box(QStringLiteral("к1"), {QStringLiteral("Бок, 0"), QStringLiteral("Полка, 1")}),
                                   m_d, &order)
                .isEmpty());
    QCOMPARE(order.Count(), 1);
    QCOMPARE(order.Item(0).Name, QStringLiteral("Полка"));

    // No panel at all is no failure either.
    QVERIFY(BoxConstruction::Build(Box(QStringLiteral("к2"), {QStringLiteral("Бок, 0")}), m_d, &order).isEmpty());
    // The box к2 added nothing, and the order stays at one panel.
    QCOMPARE(order.Count(), 1);
}

void TestBoxes::compositionCountNotANumber()
{
    TPanelList order;
    // A count that is no number refuses the box, and the reason quotes the text as given.
    const QStringList reasons = BoxConstruction::Build(
        Box(QStringLiteral("к1"), {QStringLiteral("Бок, два"), QStringLiteral("Полка, 1")}), m_d, &order);
    QCOMPARE(reasons.size(), 1);
    QVERIFY(reasons.first().contains(QStringLiteral("«два»")));
    // The shelf, valid by itself, is not added either.
    QCOMPARE(order.Count(), 0);
}

// Only a box file can give counts below 0: the boxes tab and the composition
// dialog take none.
void TestBoxes::countsOutOfRangeRefused_data()
{
    // Each row gives the box count, the side's composition line and the single reason expected.
    QTest::addColumn<int>("boxes");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no boxes") << 0 << QStringLiteral("Бок, 2")
                              << QStringLiteral("Количество коробов должно быть больше 0");
    QTest::newRow("boxes below 0") << -3 << QStringLiteral("Бок, 2")
                                   << QStringLiteral("Количество коробов должно быть больше 0");
    QTest::newRow("panel count below 0") << 1 << QStringLiteral("Бок, -2")
                                         << QStringLiteral("Количество панели «Бок» в составе короба меньше 0");
    // More pieces on one line than an order opens again with.
    QTest::newRow("pieces past the order's limit")
        << 100000 << QStringLiteral("Бок, 21") << QStringLiteral("Количество панели «Бок» слишком велико");
}

void TestBoxes::countsOutOfRangeRefused()
{
    QFETCH(int, boxes);
    QFETCH(QString, side);
    QFETCH(QString, reason);
    BoxInput box = Box(QStringLiteral("к1"), {side, QStringLiteral("Полка, 1")});
    box.count = boxes;
    TPanelList order;
    // Each case refuses with exactly one reason and builds nothing, the valid shelf included; in
    // the last row 100000 boxes × 21 pieces = 2100000 pieces, though each number alone is in
    // range.
    QCOMPARE(BoxConstruction::Build(box, m_d, &order), QStringList{reason});
    QCOMPARE(order.Count(), 0);
}

void TestBoxes::oneReasonForManyPanels()
{
    TPanelList order;
    BoxInput box = Box(QStringLiteral("к1"), {QStringLiteral("Бок, 2"), QStringLiteral("Полка, 1")});
    box.scheme = QStringLiteral("Двойная"); // maps ПВХ to no colour
    const QStringList reasons = BoxConstruction::Build(box, m_d, &order);
    // Side and shelf both have ПВХ edges, yet the reason comes once; Compose puts the heading
    // first, then each reason numbered after a "\r" and closed by ";".
    QCOMPARE(ReasonMessage::Compose(BoxConstruction::Heading, reasons),
             QStringLiteral("Добавление короба невозможно по следующим причинам:\r  1. Не найдена торцовка - ПВХ ;"));
    QCOMPARE(order.Count(), 0);
}

void TestBoxes::emptyBoxName()
{
    TPanelList order;
    // An empty name is accepted while the order holds no panel outside a box.
    QVERIFY(BoxConstruction::Build(Box(QString(), {QStringLiteral("Бок, 2")}), m_d, &order).isEmpty());
    QCOMPARE(order.Count(), 1);
    TPanelList withLoose;
    // A panel added on its own, with no box around it, makes an empty box name clash.
    withLoose.Add(TMyPanel());
    QCOMPARE(BoxConstruction::Build(Box(QString(), {QStringLiteral("Бок, 2")}), m_d, &withLoose),
             QStringList{QStringLiteral("Назание короба должнo быть уникальным")});
    BoxInput noRule = Box(QStringLiteral("к9"), {QStringLiteral("Бок, 2")});
    noRule.rule.clear();
    noRule.scheme.clear();
    // A box with neither rule nor scheme fails on the missing rule alone, with one reason.
    QCOMPARE(BoxConstruction::Build(noRule, m_d, &order), QStringList{QStringLiteral("Правило не найдено")});
}

void TestBoxes::unmappedTypeReason()
{
    TPanelList order;
    BoxInput box = Box(QStringLiteral("к1"), {QStringLiteral("Бок, 2")});
    // The scheme "Пустая" maps neither ЛДСП nor ПВХ, so two reasons come; they are sorted before
    // the comparison so the check does not depend on the order they were found in.
    box.scheme = QStringLiteral("Пустая");
    const QStringList reasons = ReasonMessage::SortedReasons(BoxConstruction::Build(box, m_d, &order));
    QCOMPARE(reasons,
             (QStringList{QStringLiteral("Не найден материал - ЛДСП "), QStringLiteral("Не найдена торцовка - ПВХ ")}));
}

void TestBoxes::boxLines_data()
{
    // A box line holds the name, description, scheme, rule, height, width, depth, box count and
    // doors, each closed by "|", then one field per composition line.
    QTest::addColumn<QStringList>("composition");
    QTest::addColumn<QString>("text");
    QTest::newRow("with composition") << QStringList{QStringLiteral("Бок, 2"), QStringLiteral("Полка, 0")}
                                      << QStringLiteral("к1|720x600|Кухня|Тумба|720|600|560|2|1|Бок, 2|Полка, 0|");
    QTest::newRow("without composition") << QStringList() << QStringLiteral("к1|720x600|Кухня|Тумба|720|600|560|2|1|");
}

void TestBoxes::boxLines()
{
    QFETCH(QStringList, composition);
    QFETCH(QString, text);
    BoxLine line;
    line.box.name = QStringLiteral("к1");
    line.box.description = QStringLiteral("720x600");
    line.box.scheme = QStringLiteral("Кухня");
    line.box.rule = QStringLiteral("Тумба");
    line.box.height = 720;
    line.box.width = 600;
    line.box.depth = 560;
    line.box.count = 2;
    line.doors = 1;
    line.box.composition = composition;
    // Text writes the line and Parse reads it back; writing the parsed line again must match,
    // composition included, and an empty composition adds no fields.
    QCOMPARE(line.Text(), text);
    BoxLine read;
    QVERIFY(BoxLine::Parse(text, &read));
    QCOMPARE(read.Text(), text);
    QCOMPARE(read.box.composition, composition);
}

void TestBoxes::boxLineBadField()
{
    BoxLine line;
    // Fields count from 1: field 6 is the width, "шестьсот", and Parse returns a failed Status
    // with that message.
    const Status status = BoxLine::Parse(QStringLiteral("к1|о|Кухня|Тумба|720|шестьсот|560|2|1|"), &line);
    QVERIFY(!status);
    QCOMPARE(status.Message(), QStringLiteral("поле 6 (ширина): «шестьсот» не является целым числом"));
    // A line that stops after the box count, with no doors field and no closing "|", is refused
    // too.
    QVERIFY(!BoxLine::Parse(QStringLiteral("к1|о|Кухня|Тумба|720|600|560|2"), &line));
}

void TestBoxes::defaultName_data()
{
    // A name is a default one when the prefix is followed by a digit, whatever comes after that
    // digit, as "к1а" shows; the bare prefix "к" is not one, nor is "12" under an empty prefix.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("isDefault");
    QTest::newRow("prefix and digits") << QStringLiteral("к12") << QStringLiteral("к") << true;
    QTest::newRow("prefix and letters") << QStringLiteral("кухня") << QStringLiteral("к") << false;
    QTest::newRow("prefix alone") << QStringLiteral("к") << QStringLiteral("к") << false;
    QTest::newRow("empty prefix") << QStringLiteral("12") << QString() << false;
    QTest::newRow("digit after letters") << QStringLiteral("к1а") << QStringLiteral("к") << true;
}

void TestBoxes::defaultName()
{
    QFETCH(QString, name);
    QFETCH(QString, prefix);
    QFETCH(bool, isDefault);
    QCOMPARE(BoxLine::IsDefaultName(name, prefix), isDefault);
}

void TestBoxes::unfoldGoesOnAfterAFailure()
{
    TPanelList order;
    // A line starting with "*" takes a default name from the prefix "к".
    const QStringList lines{QStringLiteral("*|первый|Кухня|Тумба|720|600|560|1|2|Бок, 2|Полка, 0|"),
                            QStringLiteral("*|второй|Пустая|Тумба|720|600|560|1|2|Бок, 2|"),
                            QStringLiteral("к7|третий|Кухня|Тумба|720|600|560|2|2|Бок, 1|")};
    DescriptionSetup none;
    // The second line's scheme "Пустая" fails, but unfolding goes on to the third line.
    const BoxUnfolding::Report report = BoxUnfolding::Unfold(lines, QStringLiteral("к"), none, m_d, &order);
    // Built are к1 from the first line and к7 from the third; the first box's shelf has count 0
    // and is left out, so Item(1) is к7's side, at 1 × 2 boxes = 2 pieces.
    QCOMPARE(report.built, 2);
    QCOMPARE(report.failures.size(), 1);
    QCOMPARE(ReasonMessage::SortedReasons(report.failures.first()),
             (QStringList{QStringLiteral("Не найден материал - ЛДСП "), QStringLiteral("Не найдена торцовка - ПВХ ")}));
    // stop holds true when no line stopped the unfolding: a box that fails is a failure, not a
    // stop.
    QVERIFY(report.stop);
    QCOMPARE(order.BoxNames(), (QStringList{QStringLiteral("к1"), QStringLiteral("к7")}));
    QCOMPARE(order.Item(1).Kol, 2);

    const BoxUnfolding::Report stopped =
        BoxUnfolding::Unfold({lines.at(0), QStringLiteral("к8|о|Кухня|Тумба|x|600|560|1|0|"), lines.at(2)},
                             QStringLiteral("к"), none, m_d, &order);
    QCOMPARE(stopped.built, 1);
    QCOMPARE(stopped.stop.Line(), 2);
    QVERIFY(stopped.stop.Message().contains(QStringLiteral("высота")));
}

void TestBoxes::defaultNamesRunOnThroughAnUnfolding()
{
    TPanelList order;
    DescriptionSetup none;
    const QString box = QStringLiteral("|о|Кухня|Тумба|720|600|560|1|2|Бок, 1|");
    // к5 is taken first, so the default names that follow must go past it.
    QVERIFY(BoxUnfolding::Unfold({QStringLiteral("к5") + box}, QStringLiteral("к"), none, m_d, &order).built == 1);
    // A name in use stops its box, and a box that fails takes no default name.
    const BoxUnfolding::Report report =
        BoxUnfolding::Unfold({u'*' + box, u'*' + box, QStringLiteral("к9") + box, QStringLiteral("к6") + box,
                              QStringLiteral("*|о|Пустая|Тумба|720|600|560|1|2|Бок, 1|"), u'*' + box},
                             QStringLiteral("к"), none, m_d, &order);
    // Worked: the two "*" lines get к6 and к7, к9 is built, к6 fails as a name in use, the
    // "Пустая" line fails and takes no number, and the last "*" gets к10, one past the highest
    // number in the order.
    QCOMPARE(report.built, 4);
    QCOMPARE(report.failures.size(), 2);
    QVERIFY(report.failures.first().contains(QStringLiteral("Назание короба должнo быть уникальным")));
    QCOMPARE(order.BoxNames(), (QStringList{QStringLiteral("к5"), QStringLiteral("к6"), QStringLiteral("к7"),
                                            QStringLiteral("к9"), QStringLiteral("к10")}));

    // A count that is no number is quoted with its control characters shown.
    const BoxUnfolding::Report bad = BoxUnfolding::Unfold(
        {QStringLiteral("к20|о|Кухня|Тумба|720|600|560|1|2|Бок, x\t1|")}, QStringLiteral("к"), none, m_d, &order);
    QCOMPARE(bad.failures.size(), 1);
    QVERIFY(bad.failures.first().contains(
        QStringLiteral("Количество панели «Бок» в составе короба не является целым числом: «x\\x091»")));
}

void TestBoxes::descriptions()
{
    DescriptionSetup boxes;
    // An automatic box description joins height, width and depth with "x", in place of the line's
    // own "старое".
    boxes.output = {QStringLiteral("Высота"), QStringLiteral("Ширина"), QStringLiteral("Глубина")};
    boxes.separator = QStringLiteral("x");
    boxes.automatic = true;
    BoxLine line;
    QVERIFY(BoxLine::Parse(QStringLiteral("к1|старое|Кухня|Тумба|720|600|560|1|0|"), &line));
    TPanelList order;
    QCOMPARE(BoxUnfolding::InputOf(line, QString(), boxes, order).description, QStringLiteral("720x600x560"));

    DescriptionSetup panels;
    panels.output = {QStringLiteral("Длина"), QStringLiteral("Количество")};
    panels.separator = QStringLiteral(", ");
    const QHash<QString, QString> values{{QStringLiteral("Длина"), QStringLiteral("600")},
                                         {QStringLiteral("Количество"), QStringLiteral("2")}};
    // Compose asks the lambda for each output item in turn and joins the answers with the
    // separator.
    QCOMPARE(DescriptionComposer::Compose(panels, [&](const QString &item) { return values.value(item); }),
             QStringLiteral("600, 2"));
    panels.output.clear();
    // With no output items the description is empty.
    QCOMPARE(DescriptionComposer::Compose(panels, [&](const QString &item) { return values.value(item); }), QString());
}

// No QApplication is made, since these tests use no widgets.
QTEST_APPLESS_MAIN(TestBoxes)
#include "tst_boxes.moc"
