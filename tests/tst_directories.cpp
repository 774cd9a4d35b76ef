#include "core/directories/ReferenceDirectories.h"
#include "core/directories/TOffcutList.h"
#include "core/base/TextFile.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

class TestDirectories : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void materials();
    void edgesAndGroove();
    void schemes();
    void schemeColour_data();
    void schemeColour();
    void ruleDefaults();
    void markUpsAndFurniture();
    void linkMap();
    void writtenBackByteForByte_data();
    void writtenBackByteForByte();
    void shortLinesWrittenInFull();
    void badNumberKeepsLinesBefore_data();
    void badNumberKeepsLinesBefore();
    void missingFileKeepsListExceptMarkUps();
    void loadAllStopsAtMissingFile_data();
    void loadAllStopsAtMissingFile();
    void loadAllTakesTheSheetsWhenThere_data();
    void loadAllTakesTheSheetsWhenThere();
    void loadAllTakesTheOffcutsWhenThere();
    void offcutLines_data();
    void offcutLines();
    void offcutNamesKeepTheLine();
    void putReplacesAtEnd();
    void nameLists();
    void sampleDataResolves();

private:
    static QString Good(const QString &file) { return QStringLiteral(RALVEX_TEST_DATA "/dirs/good/") + file; }
    static QString Bad(const QString &file) { return QStringLiteral(RALVEX_TEST_DATA "/dirs/bad/") + file; }
    static QByteArray Bytes(const QString &path);
    // A copy of the good folder without one file.
    static void CopyGoodWithout(const QString &folder, const QString &missing);
};

QByteArray TestDirectories::Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestDirectories::CopyGoodWithout(const QString &folder, const QString &missing)
{
    QDir good(QStringLiteral(RALVEX_TEST_DATA "/dirs/good"));
    for (const QString &name : good.entryList(QDir::Files)) {
        if (name != missing)
            QVERIFY(QFile::copy(good.filePath(name), QDir(folder).filePath(name)));
    }
}

void TestDirectories::materials()
{
    TMaterList list;
    QVERIFY(list.Load(Good(QStringLiteral("Mater.txt"))));
    QCOMPARE(list.Count(), 4);
    QCOMPARE(list.Item(0).NMater, QStringLiteral("ЛДСП"));
    QCOMPARE(list.Item(0).NShem, QStringLiteral("Бук"));
    QCOMPARE(list.Item(0).Price, 1250.5);
    QCOMPARE(list.FindMaterial(QStringLiteral("ЛДСП|Бук")), &list.Item(0));
    QCOMPARE(list.FindMaterial(QStringLiteral("ЛДСП|бук")), &list.Item(3));
    QCOMPARE(list.FindMaterial(QStringLiteral("ЛДСП|БУК")), nullptr);
    QCOMPARE(list.FindMaterial(QStringLiteral("ЛДСП|")), nullptr);
}

void TestDirectories::edgesAndGroove()
{
    TTorecList edges;
    QVERIFY(edges.Load(Good(QStringLiteral("Torec.txt"))));
    QCOMPARE(edges.Count(), 2);
    QCOMPARE(edges.Item(0).Width, 2);
    QCOMPARE(edges.Item(0).Price, 18.4);
    QCOMPARE(edges.FindEdge(QStringLiteral("ПВХ|Белый")), &edges.Item(1));

    TMyPaz paz;
    QVERIFY(paz.Load(Good(QStringLiteral("Paz.txt"))));
    QCOMPARE(paz.Price, 12.5);
    QVERIFY(paz.Load(Bad(QStringLiteral("Empty.txt"))));
    QCOMPARE(paz.Price, 0.0);
    QVERIFY(!paz.Load(Bad(QStringLiteral("Paz.txt"))));
}

void TestDirectories::schemes()
{
    TShemList list;
    QVERIFY(list.Load(Good(QStringLiteral("Shems.txt"))));
    QCOMPARE(list.Count(), 5);
    QCOMPARE(list.Item(0).Entries,
             (QStringList{QStringLiteral("ЛДСП~Бук"), QStringLiteral("ПВХ~Бук"), QStringLiteral("ДВП~Белый")}));
    QCOMPARE(list.Item(1).Name, QStringLiteral("Пустая"));
    QVERIFY(list.Item(1).Entries.isEmpty());

    TShemList withEmptyLine;
    QVERIFY(withEmptyLine.Load(Bad(QStringLiteral("Shems.txt"))));
    QCOMPARE(withEmptyLine.Count(), 3);
    QVERIFY(withEmptyLine.Item(1).Name.isEmpty());
    QVERIFY(withEmptyLine.Item(1).Entries.isEmpty());
}

void TestDirectories::schemeColour_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("colour");
    QTest::newRow("found") << QStringLiteral("Кухня") << QStringLiteral("ЛДСП") << QStringLiteral("Бук");
    QTest::newRow("type ignores case") << QStringLiteral("Кухня") << QStringLiteral("лдсп") << QStringLiteral("Бук");
    QTest::newRow("scheme name counts case") << QStringLiteral("КУХНЯ") << QStringLiteral("ЛДСП") << QString();
    QTest::newRow("other scheme of that case")
        << QStringLiteral("кухня") << QStringLiteral("ЛДСП") << QStringLiteral("Белый");
    QTest::newRow("second of two same-named")
        << QStringLiteral("Двойная") << QStringLiteral("ЛДСП") << QStringLiteral("Белый");
    QTest::newRow("first of two same-named")
        << QStringLiteral("Двойная") << QStringLiteral("ДВП") << QStringLiteral("Белый");
    QTest::newRow("empty colour") << QStringLiteral("Двойная") << QStringLiteral("ПВХ") << QString();
    QTest::newRow("scheme without entries") << QStringLiteral("Пустая") << QStringLiteral("ЛДСП") << QString();
    QTest::newRow("unknown scheme") << QStringLiteral("Нет") << QStringLiteral("ЛДСП") << QString();
}

void TestDirectories::schemeColour()
{
    QFETCH(QString, scheme);
    QFETCH(QString, type);
    QFETCH(QString, colour);
    TShemList list;
    QVERIFY(list.Load(Good(QStringLiteral("Shems.txt"))));
    QCOMPARE(list.SchemeColour(scheme, type), colour);
}

void TestDirectories::ruleDefaults()
{
    TRulSettList list;
    QVERIFY(list.Load(Good(QStringLiteral("RSets.txt"))));
    QCOMPARE(list.Count(), 3);
    const TRulSett &first = list.Item(0);
    QCOMPARE(first.X, 600);
    QCOMPARE(first.Y, 720);
    QCOMPARE(first.Z, 560);
    QCOMPARE(first.Doors, 0);
    QVERIFY(first.Descr.isEmpty());
    QCOMPARE(list.Item(1).Descr, QStringLiteral("Для прихожей"));
    QCOMPARE(list.FindRuleDefaults(QStringLiteral("Тумба")), &list.Item(2));
    QCOMPARE(list.FindRuleDefaults(QStringLiteral("тумба")), nullptr);
}

void TestDirectories::markUpsAndFurniture()
{
    TMarkUpList markUps;
    QVERIFY(markUps.Load(Good(QStringLiteral("MarkUps.txt"))));
    QCOMPARE(markUps.Count(), 3);
    QCOMPARE(markUps.Item(0).Type, TMarkUpList::BoxKind);
    QVERIFY(markUps.Item(0).Use);
    QCOMPARE(markUps.Item(1).Price, 50.5);
    QVERIFY(!markUps.Item(1).Use);
    QVERIFY2(!markUps.Item(2).Use, "only \"true\" in lower case is in force");

    TFurnList furn;
    QVERIFY(furn.Load(Good(QStringLiteral("Furn.txt"))));
    QCOMPARE(furn.Count(), 3);
    QCOMPARE(furn.Item(1).Price, 120.5);

    TFurnList nameOnly;
    QVERIFY(nameOnly.Load(Good(QStringLiteral("TTorec.txt"))));
    QCOMPARE(nameOnly.Item(0).Name, QStringLiteral("ПВХ"));
    QCOMPARE(nameOnly.Item(0).Price, 0.0);
}

void TestDirectories::linkMap()
{
    TRalvexMaterList links;
    QVERIFY(links.Load(Good(QStringLiteral("FromRalvex.txt"))));
    QCOMPARE(links.Count(), 4);
    const TDMat &first = links.Item(0);
    QCOMPARE(first.OldName, QStringLiteral("Бук 16"));
    QCOMPARE(first.TypeName, QStringLiteral("ЛДСП"));
    QCOMPARE(first.ColourName, QStringLiteral("Бук"));
    QCOMPARE(first.SchemeName, QStringLiteral("Кухня"));
    QCOMPARE(first.Key(), QStringLiteral("ЛДСП|Бук"));
    // A type with a blank splits at that blank.
    QCOMPARE(links.Item(1).TypeName, QStringLiteral("ЛДСП"));
    QCOMPARE(links.Item(1).ColourName, QStringLiteral("16 Бук"));
    // Two links of one old name are both kept, in file order.
    QCOMPARE(links.Item(2).OldName, first.OldName);
    QCOMPARE(links.Item(3).TypeName, QStringLiteral("ПВХ"));
    QVERIFY(links.Item(3).ColourName.isEmpty());
    QVERIFY(links.Item(3).SchemeName.isEmpty());

    QVERIFY(!links.Load(Good(QStringLiteral("Missing.txt"))));
    QCOMPARE(links.Count(), 0);
}

void TestDirectories::writtenBackByteForByte_data()
{
    QTest::addColumn<QString>("file");
    for (const char *file : {"Mater.txt", "Torec.txt", "Shems.txt", "Furn.txt", "Paz.txt"})
        QTest::newRow(file) << QString::fromLatin1(file);
}

void TestDirectories::writtenBackByteForByte()
{
    QFETCH(QString, file);
    QTemporaryDir dir;
    const QString copy = dir.filePath(file);
    ReferenceDirectories d;
    Status loaded;
    Status saved;
    if (file == u"Mater.txt") {
        loaded = d.Maters.Load(Good(file));
        saved = d.Maters.Save(copy);
    } else if (file == u"Torec.txt") {
        loaded = d.Torecs.Load(Good(file));
        saved = d.Torecs.Save(copy);
    } else if (file == u"Shems.txt") {
        loaded = d.Shems.Load(Good(file));
        saved = d.Shems.Save(copy);
    } else if (file == u"Furn.txt") {
        loaded = d.Furn.Load(Good(file));
        saved = d.Furn.Save(copy);
    } else {
        loaded = d.Paz.Load(Good(file));
        saved = d.Paz.Save(copy);
    }
    QVERIFY(loaded);
    QVERIFY(saved);
    QByteArray expected = Bytes(Good(file));
    if (file == u"Paz.txt")
        expected = expected.left(expected.indexOf('\n') + 1); // only the price line is kept
    QCOMPARE(Bytes(copy), expected);
}

void TestDirectories::shortLinesWrittenInFull()
{
    QTemporaryDir dir;
    TRulSettList defaults;
    QVERIFY(defaults.Load(Good(QStringLiteral("RSets.txt"))));
    QVERIFY(defaults.Save(dir.filePath(QStringLiteral("RSets.txt"))));
    QStringList lines;
    QVERIFY(TextFile::ReadLines(dir.filePath(QStringLiteral("RSets.txt")), &lines));
    QCOMPARE(lines.first(), QStringLiteral("Тумба|600|720|560|0|"));

    TMarkUpList markUps;
    QVERIFY(markUps.Load(Good(QStringLiteral("MarkUps.txt"))));
    QVERIFY(markUps.Save(dir.filePath(QStringLiteral("MarkUps.txt"))));
    QVERIFY(TextFile::ReadLines(dir.filePath(QStringLiteral("MarkUps.txt")), &lines));
    QCOMPARE(lines, (QStringList{QStringLiteral("Сборка|По коробам|Тумба|450|true"),
                                 QStringLiteral("Кромление|По площади|ЛДСП|50,5|false"),
                                 QStringLiteral("Доставка|По площади|Все|20|false")}));
}

void TestDirectories::badNumberKeepsLinesBefore_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("count");
    // Materials, edges and rule defaults keep the bad line's record too.
    QTest::newRow("material without price") << QStringLiteral("Mater.txt") << 3 << 3;
    QTest::newRow("edge width not a number") << QStringLiteral("Torec.txt") << 2 << 2;
    QTest::newRow("rule default height") << QStringLiteral("RSets.txt") << 2 << 2;
    QTest::newRow("markup without price") << QStringLiteral("MarkUps.txt") << 2 << 1;
    QTest::newRow("furniture price") << QStringLiteral("Furn.txt") << 2 << 1;
    QTest::newRow("empty material line") << QStringLiteral("Empty.txt") << 1 << 1;
}

void TestDirectories::badNumberKeepsLinesBefore()
{
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(int, count);
    ReferenceDirectories d;
    Status status;
    int loaded = 0;
    if (file == u"Mater.txt" || file == u"Empty.txt") {
        status = d.Maters.Load(Bad(file));
        loaded = d.Maters.Count();
    } else if (file == u"Torec.txt") {
        status = d.Torecs.Load(Bad(file));
        loaded = d.Torecs.Count();
    } else if (file == u"RSets.txt") {
        status = d.RuleDefaults.Load(Bad(file));
        loaded = d.RuleDefaults.Count();
    } else if (file == u"MarkUps.txt") {
        status = d.MarkUps.Load(Bad(file));
        loaded = d.MarkUps.Count();
    } else {
        status = d.Furn.Load(Bad(file));
        loaded = d.Furn.Count();
    }
    QVERIFY(!status);
    QCOMPARE(status.Line(), line);
    QCOMPARE(loaded, count);
}

void TestDirectories::missingFileKeepsListExceptMarkUps()
{
    ReferenceDirectories d;
    QVERIFY(d.Maters.Load(Good(QStringLiteral("Mater.txt"))));
    QVERIFY(d.MarkUps.Load(Good(QStringLiteral("MarkUps.txt"))));
    const Status maters = d.Maters.Load(Good(QStringLiteral("Missing.txt")));
    QVERIFY(!maters);
    QVERIFY(maters.Message().contains(QStringLiteral("Missing.txt")));
    QCOMPARE(d.Maters.Count(), 4);
    QVERIFY(!d.MarkUps.Load(Good(QStringLiteral("Missing.txt"))));
    QCOMPARE(d.MarkUps.Count(), 0);

    TMaterList withBadLine;
    QVERIFY(!withBadLine.Load(Bad(QStringLiteral("Mater.txt"))));
    QCOMPARE(withBadLine.Item(2).NShem, QStringLiteral("Вишня"));
    QCOMPARE(withBadLine.Item(2).Price, 0.0);
}

void TestDirectories::loadAllStopsAtMissingFile_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<int>("links");
    QTest::addColumn<int>("maters");
    QTest::addColumn<int>("schemes");
    QTest::addColumn<int>("furn");
    QTest::newRow("nothing missing") << QString() << 4 << 4 << 5 << 3;
    QTest::newRow("link map loads nothing") << QStringLiteral("FromRalvex.txt") << 0 << 0 << 0 << 0;
    QTest::newRow("rules") << QStringLiteral("Rules.txt") << 4 << 0 << 0 << 0;
    QTest::newRow("schemes") << QStringLiteral("Shems.txt") << 4 << 4 << 0 << 0;
    QTest::newRow("furniture last") << QStringLiteral("Furn.txt") << 4 << 4 << 5 << 0;
}

void TestDirectories::loadAllStopsAtMissingFile()
{
    QFETCH(QString, missing);
    QFETCH(int, links);
    QFETCH(int, maters);
    QFETCH(int, schemes);
    QFETCH(int, furn);
    QTemporaryDir dir;
    CopyGoodWithout(dir.path(), missing);
    ReferenceDirectories d;
    const DirectoryLoadReport report = d.LoadAll(dir.path());
    QCOMPARE(report.failedFile, missing);
    QCOMPARE(report.IsOk(), missing.isEmpty());
    QCOMPARE(d.Links.Count(), links);
    QCOMPARE(d.Maters.Count(), maters);
    QCOMPARE(d.Shems.Count(), schemes);
    QCOMPARE(d.Furn.Count(), furn);
}

void TestDirectories::loadAllTakesTheSheetsWhenThere_data()
{
    QTest::addColumn<QString>("sheets"); // the file copied in as "Sheets.txt"
    QTest::addColumn<QString>("failed");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("listed"); // the last two files read
    const QString furn = QStringLiteral("Furn.txt");
    const QString sheets = QStringLiteral("Sheets.txt");
    // No sheet directory is no error, and the sheets of a folder read
    // before are gone.
    QTest::newRow("none") << QString() << QString() << 0 << QStringList{QStringLiteral("MarkUps.txt"), furn};
    QTest::newRow("four sizes") << QStringLiteral("Sheets.txt") << QString() << 4 << QStringList{furn, sheets};
    QTest::newRow("a bad line stops the step")
        << QStringLiteral("Sheets-bad.txt") << sheets << 0 << QStringList{QStringLiteral("MarkUps.txt"), furn};
}

void TestDirectories::loadAllTakesTheSheetsWhenThere()
{
    QFETCH(QString, sheets);
    QFETCH(QString, failed);
    QFETCH(int, count);
    QFETCH(QStringList, listed);
    QTemporaryDir dir;
    CopyGoodWithout(dir.path(), QString());
    if (!sheets.isEmpty())
        QVERIFY(QFile::copy(QStringLiteral(RALVEX_TEST_DATA "/cutting/") + sheets, dir.filePath(TSheetList::FileName)));
    ReferenceDirectories d;
    d.Sheets.Add({QStringLiteral("ЛДСП"), QString(), 1000, 1000, true, 0});
    const DirectoryLoadReport report = d.LoadAll(dir.path());
    QCOMPARE(report.failedFile, failed);
    QCOMPARE(d.Furn.Count(), 3);
    if (failed.isEmpty())
        QCOMPARE(d.Sheets.Count(), count);
    QStringList names;
    for (const auto &file : report.loaded)
        names.append(file.name);
    QCOMPARE(names.mid(names.size() - 2), listed);
    if (count > 0)
        QCOMPARE(report.loaded.last().records, count);
}

// After the sheets, and like them no error when missing: then the offcuts
// of a folder read before are gone.
void TestDirectories::loadAllTakesTheOffcutsWhenThere()
{
    QTemporaryDir dir;
    CopyGoodWithout(dir.path(), QString());
    ReferenceDirectories d;
    d.Offcuts.Add({QStringLiteral("ЛДСП"), QString(), 1000, 1000, 1, QString(), QDate()});
    DirectoryLoadReport report = d.LoadAll(dir.path());
    QVERIFY(report.IsOk());
    QCOMPARE(d.Offcuts.Count(), 0);
    QCOMPARE(report.loaded.last().name, QStringLiteral("Furn.txt"));
    const QString path = dir.filePath(TOffcutList::FileName);
    QVERIFY(TextFile::WriteLines(path, {QStringLiteral("ЛДСП`Белый`980`376`2`Кухня`01.12.2026")}));
    report = d.LoadAll(dir.path());
    QVERIFY(report.IsOk());
    QCOMPARE(report.loaded.last().name, QStringLiteral("Offcuts.txt"));
    QCOMPARE(report.loaded.last().records, 1);
    QCOMPARE(d.Offcuts.Item(0).Count, 2);
    QVERIFY(TextFile::WriteLines(path, {QStringLiteral("ЛДСП`Белый`980`376`0`Кухня`01.12.2026")}));
    report = d.LoadAll(dir.path());
    QCOMPARE(report.failedFile, QStringLiteral("Offcuts.txt"));
}

void TestDirectories::offcutLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("error"); // empty: read, and written back byte for byte
    QTest::newRow("kept") << QByteArray(
        "\xcb\xc4\xd1\xcf`\xc1\xe5\xeb\xfb\xe9`2780`842`2`\xca\xf3\xf5\xed\xff`13.12.2026")
                          << QString();
    QTest::newRow("no order, no date") << QByteArray("\xc4\xc2\xcf`\xc1\xe5\xeb\xfb\xe9`600`400`1``") << QString();
    QTest::newRow("count 0") << QByteArray("\xc4\xc2\xcf``600`400`0``") << QStringLiteral("от 1 до 100000");
    QTest::newRow("size over limit") << QByteArray("\xc4\xc2\xcf``600000`400`1``")
                                     << QStringLiteral("больше 100000 мм");
    QTest::newRow("bad date") << QByteArray("\xc4\xc2\xcf``600`400`1``31.02.2026") << QStringLiteral("ДД.ММ.ГГГГ");
    QTest::newRow("no type") << QByteArray("`x`600`400`1``") << QStringLiteral("тип материала");
}

void TestDirectories::offcutLines()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(TOffcutList::FileName);
    const QByteArray bytes = line + "\r\n" + line + "\r\n";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    TOffcutList list;
    const Status status = list.Load(path);
    if (!error.isEmpty()) {
        QVERIFY(!status);
        QVERIFY2(status.Message().contains(error), qPrintable(status.Message()));
        return;
    }
    QVERIFY2(status, qPrintable(status.Message()));
    QCOMPARE(list.Count(), 2);
    QVERIFY(list.Save(path));
    QCOMPARE(Bytes(path), bytes);
}

void TestDirectories::offcutNamesKeepTheLine()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(TOffcutList::FileName);
    TOffcutList list;
    list.Add({QStringLiteral("ЛДСП"), QStringLiteral("Белый"), 900, 500, 1, QStringLiteral("Кухня`2\r\nЛиза"),
              QDate(2026, 12, 14)});
    QVERIFY(list.Save(path));
    TOffcutList read;
    QVERIFY(read.Load(path));
    QCOMPARE(read.Count(), 1);
    QCOMPARE(read.Item(0).Order, QStringLiteral("Кухня 2  Лиза"));
    QCOMPARE(read.Item(0).Date, QDate(2026, 12, 14));
    QCOMPARE(read.LinesFor(QStringLiteral("лдсп"), QStringLiteral("БЕЛЫЙ")), QList<int>{0});
}

void TestDirectories::putReplacesAtEnd()
{
    TMaterList list;
    QVERIFY(list.Load(Good(QStringLiteral("Mater.txt"))));
    TMyMater mater{QStringLiteral("ЛДСП"), QStringLiteral("Бук"), 1300};
    list.Put(mater);
    mater.Price = 1;
    QCOMPARE(list.Count(), 4);
    QCOMPARE(list.Item(0).NShem, QStringLiteral("Белый"));
    QCOMPARE(list.Item(3).Price, 1300.0);
    QCOMPARE(list.FindMaterial(QStringLiteral("ЛДСП|Бук")), &list.Item(3));

    TShemList schemes;
    QVERIFY(schemes.Load(Good(QStringLiteral("Shems.txt"))));
    schemes.Put(TMyShem{QStringLiteral("Двойная"), {QStringLiteral("МДФ~Венге")}});
    QCOMPARE(schemes.Count(), 5);
    QCOMPARE(schemes.Item(2).Name, QStringLiteral("Двойная"));
    QCOMPARE(schemes.Item(4).Entries, QStringList{QStringLiteral("МДФ~Венге")});
}

void TestDirectories::nameLists()
{
    ReferenceDirectories d;
    const auto results = d.LoadNameLists(QStringLiteral(RALVEX_TEST_DATA "/dirs/good"));
    QCOMPARE(results.size(), 3);
    QCOMPARE(d.Colours, (QStringList{QStringLiteral("Белый"), QStringLiteral("Бук")}));
    QCOMPARE(d.EdgeTypes, QStringList{QStringLiteral("ПВХ")});

    const auto missing = d.LoadNameLists(QStringLiteral(RALVEX_TEST_DATA "/dirs/bad"));
    QVERIFY(!missing.first().second);
    QVERIFY(d.Colours.isEmpty());
}

// Every material and edge type a sample rule names, and every type of the
// name lists, finds a priced record through every sample colour scheme.
void TestDirectories::sampleDataResolves()
{
    const QString folder = QStringLiteral(RALVEX_SAMPLE_DATA);
    ReferenceDirectories d;
    QVERIFY(d.LoadAll(folder).IsOk());
    d.LoadNameLists(folder);
    QVERIFY(d.Shems.Count() >= 3);

    QStringList rules;
    QVERIFY(TextFile::ReadLines(folder + QStringLiteral("/Rules.txt"), &rules));
    QSet<QString> materialTypes(d.MaterialTypes.begin(), d.MaterialTypes.end());
    QSet<QString> edgeTypes(d.EdgeTypes.begin(), d.EdgeTypes.end());
    QSet<QString> ruleNames;
    for (const QString &line : rules) {
        if (line.startsWith(QStringLiteral("Mater=")))
            QVERIFY2(materialTypes.contains(line.mid(6)), qPrintable(line));
        else if (line.startsWith(QStringLiteral("Torec")))
            QVERIFY2(edgeTypes.contains(line.mid(7)), qPrintable(line));
        else if (line.startsWith(u'<') && !line.startsWith(QStringLiteral("</")))
            ruleNames.insert(line.mid(1).section(u':', 0, 0));
    }
    QVERIFY(ruleNames.size() >= 3);
    for (const QString &name : ruleNames)
        QVERIFY2(d.RuleDefaults.FindRuleDefaults(name), qPrintable(name));

    for (int i = 0; i < d.Shems.Count(); ++i) {
        const QString scheme = d.Shems.Item(i).Name;
        for (const QString &type : d.MaterialTypes) {
            const QString key = type + u'|' + d.Shems.SchemeColour(scheme, type);
            QVERIFY2(d.Maters.FindMaterial(key), qPrintable(scheme + u' ' + key));
        }
        for (const QString &type : d.EdgeTypes) {
            const QString key = type + u'|' + d.Shems.SchemeColour(scheme, type);
            QVERIFY2(d.Torecs.FindEdge(key), qPrintable(scheme + u' ' + key));
        }
    }
    for (int i = 0; i < d.Links.Count(); ++i) {
        const QString key = d.Links.Item(i).Key();
        QVERIFY2(d.Maters.FindMaterial(key) || d.Torecs.FindEdge(key), qPrintable(key));
    }
}

QTEST_APPLESS_MAIN(TestDirectories)
#include "tst_directories.moc"
