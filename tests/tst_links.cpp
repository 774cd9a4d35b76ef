/*
 * Non-GUI tests of LinkRows, ReferenceDirectories and ZakImport. LinkRows turns old-format names
 * and a backtick-separated map into dialog rows, and rows back into map lines.
 * ReferenceDirectories and ZakImport use the map to split an item into type and colour and to
 * resolve the material and edges of an imported order line. Data-driven cases list names, map
 * lines and the expected rows or split. The import cases copy the sample directories into a
 * temporary folder, write their own map and materials, and load them through LoadAll or
 * ReloadLinks before ImportLines.
 */
#include "core/directories/ReferenceDirectories.h"
#include "core/interchange/LinkRows.h"
#include "core/interchange/ZakImport.h"
#include "core/model/TPanelList.h"
#include "core/base/TextFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// The rows of the first-generation link dialog, and link map items whose
// type holds a blank.
class TestLinks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fill_data();
    void fill();
    void oldNamesFromBothLists();
    void missingListFailsTheFolder();
    void rowsThatCannotBeStored();
    void itemSplit_data();
    void itemSplit();
    void typeWithBlankFoundOnImport();
    void importTakesLinksInMapOrder();

private:
    // QVERIFY inside a helper returns only from the helper, so a failed write marks the test
    // failed while the caller goes on.
    static void Write(const QString &path, const QStringList &lines)
    {
        QVERIFY(TextFile::WriteLines(path, lines).IsOk());
    }
};

void TestLinks::fill_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("map");
    QTest::addColumn<QList<LinkRow>>("rows");
    const QString beech = QStringLiteral("Бук 16");
    // Both map lines name "Бук 16"; the row takes its item and scheme from the later one.
    QTest::newRow("last match wins") << QStringList{beech}
                                     << QStringList{beech + QStringLiteral("`ЛДСП Бук`Кухня"),
                                                    beech + QStringLiteral("`ЛДСП Дуб`Дуб")}
                                     << QList<LinkRow>{{beech, QStringLiteral("ЛДСП Дуб"), QStringLiteral("Дуб")}};
    // A name without a link shows no scheme, not the scheme of the row before it.
    QTest::newRow("no link: empty item and scheme")
        << QStringList{beech, QStringLiteral("Венге")} << QStringList{beech + QStringLiteral("`ЛДСП Бук`Кухня")}
        << QList<LinkRow>{{beech, QStringLiteral("ЛДСП Бук"), QStringLiteral("Кухня")},
                          {QStringLiteral("Венге"), {}, {}}};
    // Duplicate names are not merged: each gets its own row with the same link.
    QTest::newRow("a name twice, two rows")
        << QStringList{beech, beech} << QStringList{beech + QStringLiteral("`ЛДСП Бук`Кухня")}
        << QList<LinkRow>{{beech, QStringLiteral("ЛДСП Бук"), QStringLiteral("Кухня")},
                          {beech, QStringLiteral("ЛДСП Бук"), QStringLiteral("Кухня")}};
    // Matching is case-sensitive: the lowercase "бук 16" finds no link.
    QTest::newRow("exact names") << QStringList{QStringLiteral("бук 16")}
                                 << QStringList{beech + QStringLiteral("`ЛДСП Бук`Кухня")}
                                 << QList<LinkRow>{{QStringLiteral("бук 16"), {}, {}}};
}

void TestLinks::fill()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, map);
    QFETCH(QList<LinkRow>, rows);
    QCOMPARE(LinkRows::Fill(names, map), rows);
}

void TestLinks::oldNamesFromBothLists()
{
    QTemporaryDir dir;
    // Written as "MATER" in capitals and still expected to be read. Only the text before the first
    // colon is taken, and a line with no colon is the whole name.
    Write(dir.filePath(QStringLiteral("MATER")), {QStringLiteral("Бук 16:16:x"), QStringLiteral("Венге")});
    Write(dir.filePath(QStringLiteral("Torec")), {QStringLiteral("Бук 16:0,4")});
    QStringList names;
    QVERIFY(LinkRows::ReadOldNames(dir.path(), &names).IsOk());
    // Mater names come first, then Torec names, with the repeated name kept.
    QCOMPARE(names, (QStringList{QStringLiteral("Бук 16"), QStringLiteral("Венге"), QStringLiteral("Бук 16")}));
    const QList<LinkRow> rows = LinkRows::Fill(names, {QStringLiteral("Бук 16`ПВХ Бук`Бук")});
    QCOMPARE(rows.size(), 3);
    // The third row, which comes from Torec, takes the same link as the first.
    QCOMPARE(rows[2].mater, QStringLiteral("ПВХ Бук"));
}

void TestLinks::missingListFailsTheFolder()
{
    QTemporaryDir dir;
    Write(dir.filePath(QStringLiteral("Mater")), {QStringLiteral("Бук")});
    QStringList names;
    // Only Mater exists, so the read fails and names stays empty.
    QVERIFY(!LinkRows::ReadOldNames(dir.path(), &names));
    QVERIFY(names.isEmpty());
    QCOMPARE(LinkRows::FolderNotFound, QStringLiteral("Папка с \"Ральвекс 1\" не найдена, выберите требуемую папку!"));
}

void TestLinks::rowsThatCannotBeStored()
{
    const QList<LinkRow> good{{QStringLiteral("Бук"), QStringLiteral("ЛДСП Бук"), QStringLiteral("Кухня")}};
    QVERIFY(LinkRows::Reasons(good).isEmpty());
    // A name of the rows replaces its map lines; the others stay, after the rows.
    QCOMPARE(LinkRows::Lines(good, {QStringLiteral("Бук`МДФ Бук`"), QStringLiteral("Ольха`ЛДСП Ольха`"), QString()}),
             (QStringList{QStringLiteral("Бук`ЛДСП Бук`Кухня"), QStringLiteral("Ольха`ЛДСП Ольха`")}));
    // The second row has a backtick in its item and a line break in its scheme, and each yields
    // its own reason; the first reason names row 2, counted from one.
    const QList<LinkRow> bad{good[0], {QStringLiteral("Дуб"), QStringLiteral("ЛДСП`Дуб"), QStringLiteral("Дуб\nБук")}};
    const QStringList reasons = LinkRows::Reasons(bad);
    QCOMPARE(reasons.size(), 2);
    QVERIFY(reasons[0].contains(QStringLiteral("строке 2")));
}

void TestLinks::itemSplit_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("colour");
    QTest::newRow("plain type") << QStringLiteral("ЛДСП Бук") << QStringLiteral("ЛДСП") << QStringLiteral("Бук");
    // The directories also hold the type "ЛДСП 16 Бук", but the expected split is the pair "ЛДСП
    // 16" and "Бук", which exists.
    QTest::newRow("type with a blank") << QStringLiteral("ЛДСП 16 Бук") << QStringLiteral("ЛДСП 16")
                                       << QStringLiteral("Бук");
    QTest::newRow("colour with a blank") << QStringLiteral("ЛДСП Дуб сонома") << QStringLiteral("ЛДСП")
                                         << QStringLiteral("Дуб сонома");
    QTest::newRow("edge type with a blank")
        << QStringLiteral("ПВХ 0,4 мм Бук") << QStringLiteral("ПВХ 0,4 мм") << QStringLiteral("Бук");
    // A trailing blank gives type "Нет" with an empty colour, matching the edge put with no
    // colour.
    QTest::newRow("edge without colour") << QStringLiteral("Нет ") << QStringLiteral("Нет") << QString();
    // No type-and-colour pair in the directories matches, so the split falls back to the first
    // blank.
    QTest::newRow("nothing matches: first blank")
        << QStringLiteral("Стекло 4 Серое") << QStringLiteral("Стекло") << QStringLiteral("4 Серое");
}

void TestLinks::itemSplit()
{
    QFETCH(QString, item);
    QFETCH(QString, type);
    QFETCH(QString, colour);
    QTemporaryDir dir;
    const QString map = dir.filePath(QStringLiteral("FromRalvex.txt"));
    // The map holds one line whose item is the row's value; Links.Item(0) is that line parsed.
    Write(map, {QStringLiteral("Старое`") + item + QStringLiteral("`Кухня")});
    ReferenceDirectories d;
    // Both "ЛДСП" and "ЛДСП 16" are types here, so the split must pick the pair that is present in
    // the directories.
    for (const auto &[t, c] :
         {std::pair{"ЛДСП", "Бук"}, {"ЛДСП 16", "Бук"}, {"ЛДСП", "Дуб сонома"}, {"ЛДСП 16 Бук", "Х"}})
        d.Maters.Put({QString::fromUtf8(t), QString::fromUtf8(c), 1});
    d.Torecs.Put({QStringLiteral("ПВХ 0,4 мм"), QStringLiteral("Бук"), 0, 1});
    d.Torecs.Put({QStringLiteral("Нет"), QString(), 0, 0});
    QVERIFY(d.ReloadLinks(dir.path()).IsOk());
    QCOMPARE(d.Links.Item(0).TypeName, type);
    QCOMPARE(d.Links.Item(0).ColourName, colour);
}

// A map saved with "ЛДСП 16 Бук" finds the material "ЛДСП 16" "Бук" when a
// first-generation order is opened.
void TestLinks::typeWithBlankFoundOnImport()
{
    QTemporaryDir dir;
    const QDir samples(QStringLiteral(RALVEX_SAMPLE_DATA));
    for (const QString &name : samples.entryList(QDir::Files))
        QVERIFY(QFile::copy(samples.filePath(name), dir.filePath(name)));
    QStringList maters;
    QVERIFY(TextFile::ReadLines(dir.filePath(QStringLiteral("Mater.txt")), &maters).IsOk());
    // Adds the material "ЛДСП 16" with colour "Бук" at price 900; the price proves which material
    // the import picked.
    Write(dir.filePath(QStringLiteral("Mater.txt")), maters << QStringLiteral("ЛДСП 16`Бук`900"));
    Write(dir.filePath(QStringLiteral("FromRalvex.txt")),
          {QStringLiteral("Бук 16`ЛДСП 16 Бук`Бук"), QStringLiteral("Кромка`ПВХ-0,4 Бук`Бук")});
    ReferenceDirectories d;
    QVERIFY(d.LoadAll(dir.path()).IsOk());
    TPanelList order;
    const OpenResult result = ZakImport::ImportLines(
        {QStringLiteral("Полка/2: 600: 400: 1: Кромка: Кромка: Кромка: Кромка: Бук 16: F: F")}, d, &order);
    QVERIFY2(result.IsOk(), qPrintable(result.reasons.join(u'\n')));
    QCOMPARE(order.Count(), 1);
    QCOMPARE(order.Item(0).Mater->NMater, QStringLiteral("ЛДСП 16"));
    QCOMPARE(order.Item(0).Mater->Price, 900.0);
}

// Several links of one old name, and old names shared by edges and the
// material: the links act in the map's order, whatever the name that
// reached them, so that the reasons come in that order, the last link found
// gives the material and edges, and the first gives the scheme.
void TestLinks::importTakesLinksInMapOrder()
{
    QTemporaryDir dir;
    const QDir samples(QStringLiteral(RALVEX_SAMPLE_DATA));
    for (const QString &name : samples.entryList(QDir::Files))
        QVERIFY(QFile::copy(samples.filePath(name), dir.filePath(name)));
    // Map lines alternate between "Кромка" and "Плита", with an unrelated name between them; the
    // first link of each names an item the sample directories lack.
    Write(dir.filePath(QStringLiteral("FromRalvex.txt")),
          {QStringLiteral("Кромка`ПВХ-2 Нет`Белая"), QStringLiteral("Плита`ЛДСП-16 Нет`Бук"),
           QStringLiteral("Чужая`ЛДСП-16 Венге`Венге"), QStringLiteral("Кромка`ПВХ-0,4 Бук`Серая"),
           QStringLiteral("Плита`ЛДСП-16 Бук`Венге")});
    ReferenceDirectories d;
    QVERIFY(d.LoadAll(dir.path()).IsOk());
    TPanelList order;
    const OpenResult result = ZakImport::ImportLines(
        {QStringLiteral("Полка/2: 600: 400: 1: Кромка: Кромка: Нет: Кромка: Плита: F: F")}, d, &order);
    // status is expected to hold even though reasons are given.
    QVERIFY(result.status);
    // The reasons follow the map. The first "Кромка" link fails once for each of the three sides
    // that name it, then the first "Плита" link fails, then the side named "Нет".
    QCOMPARE(result.reasons, (QStringList{QStringLiteral("Не найдена торцовка - ПВХ-2 Нет"),
                                          QStringLiteral("Не найдена торцовка - ПВХ-2 Нет"),
                                          QStringLiteral("Не найдена торцовка - ПВХ-2 Нет"),
                                          QStringLiteral("Не найден материал - ЛДСП-16 Нет"),
                                          QStringLiteral("Не найдена торцовка «Нет»")}));
    QCOMPARE(order.Count(), 0); // reasons refuse the whole order

    // Now every link names existing items, so the last "Кромка" and "Плита" links must give the
    // edges and the material.
    Write(dir.filePath(QStringLiteral("FromRalvex.txt")),
          {QStringLiteral("Кромка`ПВХ-0,4 Белый`Белая"), QStringLiteral("Плита`ЛДСП-16 Белый`Бук"),
           QStringLiteral("Чужая`ЛДСП-16 Венге`Венге"), QStringLiteral("Кромка`ПВХ-0,4 Бук`Серая"),
           QStringLiteral("Плита`ЛДСП-16 Бук`Венге")});
    QVERIFY(d.ReloadLinks(dir.path()).IsOk());
    const OpenResult linked = ZakImport::ImportLines(
        {QStringLiteral("Полка/2: 600: 400: 1: Кромка: Кромка: Кромка: Кромка: Плита: F: F")}, d, &order);
    QVERIFY2(linked.IsOk(), qPrintable(linked.reasons.join(u'\n')));
    QCOMPARE(order.Count(), 1);
    const TMyPanel &panel = order.Item(0);
    // The directories look items up by the key "type|colour".
    QCOMPARE(panel.Mater, d.Maters.FindMaterial(QStringLiteral("ЛДСП-16|Бук")));
    for (const TMyTorec *edge : {panel.Torec1, panel.Torec2, panel.Torec3, panel.Torec4})
        QCOMPARE(edge, d.Torecs.FindEdge(QStringLiteral("ПВХ-0,4|Бук")));
    // The scheme "Бук" is that of the first "Плита" link, not of the later "Венге" one.
    QCOMPARE(panel.Shem, QStringLiteral("Бук"));
}

QTEST_GUILESS_MAIN(TestLinks)
#include "tst_links.moc"
