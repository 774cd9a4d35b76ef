/*
 * Tests the order model and the ways an order is opened. A single set of reference directories,
 * loaded once from the "good" fixtures and their links file, supplies materials and edges to every
 * test. Orders in the .zk3 format are loaded, checked field by field, saved and compared byte for
 * byte with fixtures or with a separate plain reader. Malformed files must fail with a line and a
 * reason and leave the order empty, while a missing file leaves it alone. .zak files go through
 * ZakImport, refusal reasons are composed by ReasonMessage, and OrderOpening chooses the reader by
 * the file's extension.
 */
#include "PlainOrderReader.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/interchange/ZakImport.h"
#include "core/model/OrderFile.h"
#include "core/document/OrderOpening.h"
#include "core/base/ReasonMessage.h"
#include "core/base/StoredText.h"
#include "core/model/TPanelList.h"
#include "core/base/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void panelKeys();
    void boxNamesAndDefaultNames();
    void roundTripByteForByte();
    void storableTextsRoundTrip();
    void letterBeforeSignIsNoUtf8_data();
    void letterBeforeSignIsNoUtf8();
    void emptyOrderWritesEmptyFile();
    void readerKeyRules();
    void readerMatchesPlainReading_data();
    void readerMatchesPlainReading();
    void anyLineEndReadsAsCrLf();
    void readerErrorsEmptyTheOrder_data();
    void readerErrorsEmptyTheOrder();
    void missingFileLeavesOrder();
    void checkNamesWhatIsMissing();
    void countsAndSizesBelowOneRefuseTheOrder_data();
    void countsAndSizesBelowOneRefuseTheOrder();
    void zakBlankLinesAreReadPast();
    void reasonMessage();
    void zakImport();
    void zakImportReasons();
    void zakImportBadNumber();
    void openDispatchesByName_data();
    void openDispatchesByName();

private:
    // Path of a named fixture in the order test data folder; an empty name gives the folder
    // itself.
    static QString Fixture(const QString &name) { return QStringLiteral(RALVEX_TEST_DATA "/order/") + name; }
    static QByteArray Bytes(const QString &path);
    // Loaded in initTestCase and only read by the tests after that.
    ReferenceDirectories m_d;
};

QByteArray TestOrder::Bytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened yields an empty array, so a comparison against real bytes then
    // fails.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestOrder::initTestCase()
{
    // Every test depends on these directories, so a failed load stops the whole run here.
    QVERIFY(m_d.LoadAll(QStringLiteral(RALVEX_TEST_DATA "/dirs/good")).IsOk());
    // The links are used by the .zak import; zakImport takes its scheme from the first link that
    // matched.
    QVERIFY(m_d.Links.Load(Fixture(QStringLiteral("FromRalvex.txt"))));
}

void TestOrder::panelKeys()
{
    TPanelList order;
    TMyPanel p;
    p.Name = QStringLiteral("ab");
    p.KName = QStringLiteral("c");
    order.Add(p);
    p.Name = QStringLiteral("a");
    p.KName = QStringLiteral("bc");
    order.Add(p);
    p.KName = QStringLiteral("x");
    order.Add(p);
    // Find returns the address of the stored item, so this compares against element 1 itself.
    QCOMPARE(order.Find(QStringLiteral("a"), QStringLiteral("bc")), &order.Item(1));
    // "ab" of box "c" runs together as "a" of box "bc" does, and is another panel.
    order.DeleteByKey(QStringLiteral("a"), QStringLiteral("bc"));
    QCOMPARE(order.Count(), 2);
    QCOMPARE(order.Item(0).Name, QStringLiteral("ab"));
    QCOMPARE(order.Item(1).KName, QStringLiteral("x"));
}

void TestOrder::boxNamesAndDefaultNames()
{
    TPanelList order;
    const QPair<QString, QString> panels[] = {{QStringLiteral("п1"), QString()},
                                              {QStringLiteral("п7"), QStringLiteral("к1")},
                                              {QStringLiteral("п2"), QStringLiteral("к1")},
                                              {QStringLiteral("п3"), QStringLiteral("к4")},
                                              {QStringLiteral("Полка"), QString()}};
    // Five panels: two loose ones with no box name, and three in boxes к1, к1 and к4.
    for (const auto &[name, box] : panels) {
        TMyPanel p;
        p.Name = name;
        p.KName = box;
        order.Add(p);
    }
    // Each box name appears once, including the empty name of the loose panels.
    QCOMPARE(order.BoxNames(), (QStringList{QString(), QStringLiteral("к1"), QStringLiteral("к4")}));
    // "п2" is expected even though a panel of box к1 already has that name.
    QCOMPARE(order.NextPanelName(QStringLiteral("п")), QStringLiteral("п2"));
    // "к5" is one past the highest box number, 4, not the unused к2 or к3.
    QCOMPARE(order.NextBoxName(QStringLiteral("к")), QStringLiteral("к5"));
}

void TestOrder::roundTripByteForByte()
{
    TPanelList order;
    // order.zk3 holds three panels: two checked here field by field, the last a loose one with
    // cutting off.
    QVERIFY(order.Load(Fixture(QStringLiteral("order.zk3")), m_d.Maters, m_d.Torecs));
    QCOMPARE(order.Count(), 3);
    const TMyPanel &side = order.Item(0);
    QCOMPARE(side.KName, QStringLiteral("Тумба 1"));
    QCOMPARE(side.Name, QStringLiteral("Бок"));
    QCOMPARE(side.Mater, m_d.Maters.FindMaterial(QStringLiteral("ЛДСП|Бук")));
    QCOMPARE(side.Torec2, m_d.Torecs.FindEdge(QStringLiteral("ПВХ|Белый")));
    QCOMPARE(side.Width, 560);
    QCOMPARE(side.Length, 720);
    QCOMPARE(side.KType, QStringLiteral("Тумба"));
    QCOMPARE(side.KDescription, QStringLiteral("Кухня 600"));
    QCOMPARE(side.Slot, 1);
    const TMyPanel &loose = order.Item(2);
    QVERIFY(loose.KName.isEmpty());
    QVERIFY(!loose.Cutting);
    QCOMPARE(loose.Length, 500);
    // The brackets in the description must survive the load as typed.
    QCOMPARE(loose.Description, QStringLiteral("дверь [левая]"));

    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.zk3"));
    QVERIFY(order.Save(copy));
    // Saving what was loaded reproduces the fixture's exact bytes, so nothing the writer puts out
    // is lost on reading.
    QCOMPARE(Bytes(copy), Bytes(Fixture(QStringLiteral("order.zk3"))));
}

// Every text that the typing checks let through comes back from the file
// as it was typed: separators of other files, single brackets, code page
// 1251's own signs.
void TestOrder::storableTextsRoundTrip()
{
    TMyPanel p;
    p.KName = QStringLiteral("Шкаф №1 `~[а] < «б» € –");
    p.Name = QStringLiteral("Бок: левый | `~ >");
    p.Description = QStringLiteral("a > b ~ ` | : [x]");
    p.KDescription = QStringLiteral("c < d `~: | ©");
    p.KType = QStringLiteral("Тумба");
    p.Shem = QStringLiteral("Кухня");
    p.Mater = m_d.Maters.FindMaterial(QStringLiteral("ЛДСП|Бук"));
    p.Torec1 = p.Torec2 = p.Torec3 = p.Torec4 = m_d.Torecs.FindEdge(QStringLiteral("ПВХ|Бук"));
    QVERIFY(p.Mater && p.Torec1);
    // Each text first goes through the same checks typing uses, with the box name checked under
    // the BoxName rules; an empty list of reasons means it may be stored.
    QVERIFY(StoredText::Reasons(QStringLiteral("Название короба"), p.KName, StoredText::BoxName, true).isEmpty());
    QVERIFY(StoredText::Reasons(QStringLiteral("Описание короба"), p.KDescription, {}, true).isEmpty());
    for (const QString &text : {p.Name, p.Description})
        QVERIFY(StoredText::Reasons(QStringLiteral("Название панели"), text, {}, true).isEmpty());
    TPanelList order;
    order.Add(p);
    // A second panel whose name ends in a lone "<" checks a bracket with nothing after it.
    p.Name = QStringLiteral("Полка <");
    order.Add(p);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("texts.zk3"));
    QVERIFY(order.Save(path));
    TPanelList read;
    QVERIFY(read.Load(path, m_d.Maters, m_d.Torecs));
    QCOMPARE(read.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const TMyPanel &a = order.Item(i);
        const TMyPanel &b = read.Item(i);
        // After the reload, every text and the material of both panels match field for field.
        QCOMPARE(b.KName, a.KName);
        QCOMPARE(b.Name, a.Name);
        QCOMPARE(b.Description, a.Description);
        QCOMPARE(b.KDescription, a.KDescription);
        QCOMPARE(b.Mater, a.Mater);
    }
}

void TestOrder::letterBeforeSignIsNoUtf8_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("a Greek letter's bytes") << QStringLiteral("П№1");
    QTest::newRow("a Russian letter's bytes") << QStringLiteral("Р№2");
    QTest::newRow("a sign's bytes") << QStringLiteral("В°");
    QTest::newRow("two such letters in a row") << QStringLiteral("Н«П»");
    QTest::newRow("capitals and no-break spaces") << QStringLiteral("Т\u00A0В\u00A0");
}

// The bytes of a capital letter and a sign after it are valid UTF-8: an
// order whose first name is such must still open.
void TestOrder::letterBeforeSignIsNoUtf8()
{
    QFETCH(QString, name);
    TMyPanel p;
    p.Name = name;
    p.Mater = m_d.Maters.FindMaterial(QStringLiteral("ЛДСП|Бук"));
    p.Torec1 = p.Torec2 = p.Torec3 = p.Torec4 = m_d.Torecs.FindEdge(QStringLiteral("ПВХ|Бук"));
    QVERIFY(p.Mater && p.Torec1);
    TPanelList order;
    order.Add(p);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sign.zk3"));
    QVERIFY(order.Save(path));
    TPanelList read;
    // The status counts as true on success; on failure its Text goes into the test log.
    const Status status = read.Load(path, m_d.Maters, m_d.Torecs);
    QVERIFY2(status, qPrintable(status.Text()));
    QCOMPARE(read.Count(), 1);
    // The name comes back in full, so the file was not taken for UTF-8.
    QCOMPARE(read.Item(0).Name, name);
}

void TestOrder::emptyOrderWritesEmptyFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.zk3"));
    TPanelList order;
    QVERIFY(order.Save(path));
    QVERIFY(QFile::exists(path));
    // An empty order is still written, as a file of zero bytes.
    QCOMPARE(Bytes(path), QByteArray());
    // Opening that empty file succeeds and gives zero panels.
    const OpenResult opened = OrderOpening::OpenOrderFile(path, m_d, &order);
    QVERIFY(opened.IsOk());
    QCOMPARE(order.Count(), 0);
}

void TestOrder::readerKeyRules()
{
    TPanelList order;
    // keys.zk3 holds three panels whose lines test how keys and values are matched; the note on
    // each check names the rule it proves.
    QVERIFY(order.Load(Fixture(QStringLiteral("keys.zk3")), m_d.Maters, m_d.Torecs));
    QCOMPARE(order.Count(), 3);
    const TMyPanel &first = order.Item(0);
    QCOMPARE(first.Mater, m_d.Maters.FindMaterial(QStringLiteral("ЛДСП|Бук")));
    QCOMPARE(first.Width, 100);
    QCOMPARE(first.Kol, 0); // "kol" does not match "KKol="
    QCOMPARE(first.KKol, 3);
    QVERIFY(first.Cutting); // TRUE
    QVERIFY(first.KType.isEmpty());
    const TMyPanel &second = order.Item(1);
    QCOMPARE(second.KName, QStringLiteral("К"));
    QVERIFY(!second.Cutting); // yes
    QCOMPARE(second.Width, 7); // the later value wins
    QCOMPARE(second.Kol, 1);
    // A value may itself contain "=".
    QCOMPARE(second.Description, QStringLiteral("a=b"));
    // The second panel's Torec1 stays null, and the load still succeeds.
    QVERIFY(!second.Torec1);
    const TMyPanel &third = order.Item(2);
    QVERIFY(third.Cutting); // no Cutting line
    QCOMPARE(third.KDescription, QStringLiteral("Ящик"));
    QVERIFY(third.Description.isEmpty());
}

void TestOrder::readerMatchesPlainReading_data()
{
    QTest::addColumn<QString>("file");
    const QDir fixtures(Fixture(QString()));
    // One row per .zk3 fixture, including those made to fail, so the two readers are compared on
    // errors as well.
    for (const QString &name : fixtures.entryList({QStringLiteral("*.zk3")}, QDir::Files))
        QTest::newRow(qPrintable(name)) << fixtures.filePath(name);
}

void TestOrder::readerMatchesPlainReading()
{
    QFETCH(QString, file);
    TPanelList order;
    TPanelList plain;
    const Status read = order.Load(file, m_d.Maters, m_d.Torecs);
    const Status expected = PlainOrderReader::Read(file, m_d.Maters, m_d.Torecs, &plain);
    // Both readers must agree on success, on the message text and on the count.
    QCOMPARE(read.IsOk(), expected.IsOk());
    QCOMPARE(read.Text(), expected.Text());
    QCOMPARE(order.Count(), plain.Count());

    QTemporaryDir dir;
    QVERIFY(order.Save(dir.filePath(QStringLiteral("read.zk3"))));
    QVERIFY(plain.Save(dir.filePath(QStringLiteral("plain.zk3"))));
    // Saved again, the two orders must give identical bytes, which compares every field without
    // listing them.
    QCOMPARE(Bytes(dir.filePath(QStringLiteral("read.zk3"))), Bytes(dir.filePath(QStringLiteral("plain.zk3"))));
}

void TestOrder::anyLineEndReadsAsCrLf()
{
    // The same order with lone CR, lone LF and CR LF line ends, and none
    // after its last line.
    TPanelList order;
    QVERIFY(order.Load(Fixture(QStringLiteral("lineends.zk3")), m_d.Maters, m_d.Torecs));
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.zk3"));
    QVERIFY(order.Save(copy));
    // The copy equals order.zk3, so the mixed line ends read as the same lines and are written out
    // as that fixture's are.
    QCOMPARE(Bytes(copy), Bytes(Fixture(QStringLiteral("order.zk3"))));
}

void TestOrder::readerErrorsEmptyTheOrder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("says");
    QTest::newRow("fraction for a size") << QStringLiteral("badnumber.zk3") << 3
                                         << QStringLiteral("«2,5» не является целым числом");
    QTest::newRow("key before the first panel")
        << QStringLiteral("keyfirst.zk3") << 1 << QStringLiteral("стоит до первой панели");
    // 2147483648 is one more than the largest 32-bit int, 2147483647, and must be refused instead
    // of wrapping.
    QTest::newRow("size past 32 bits") << QStringLiteral(
        "overflow.zk3") << 3 << QStringLiteral("«2147483648» - число больше 2147483647, большего быть не может");
    // Both cut-short files fail with the same text; only the line differs, 49 or 51, depending on
    // where the file stops.
    QTest::newRow("cut short in its last panel")
        << QStringLiteral("cutshort.zk3") << 49 << QStringLiteral("нет ее закрывающей строки");
    QTest::newRow("cut short in its closing line")
        << QStringLiteral("cutclosing.zk3") << 51 << QStringLiteral("нет ее закрывающей строки");
}

void TestOrder::readerErrorsEmptyTheOrder()
{
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(QString, says);
    TPanelList order;
    // A good order is loaded first, so that the count of zero below proves a failed load clears
    // panels already there.
    QVERIFY(order.Load(Fixture(QStringLiteral("order.zk3")), m_d.Maters, m_d.Torecs));
    const Status status = order.Load(Fixture(file), m_d.Maters, m_d.Torecs);
    QVERIFY(!status);
    QCOMPARE(status.Line(), line);
    QVERIFY2(status.Message().contains(says), qPrintable(status.Message()));
    QCOMPARE(order.Count(), 0);
}

void TestOrder::missingFileLeavesOrder()
{
    TPanelList order;
    QVERIFY(order.Load(Fixture(QStringLiteral("order.zk3")), m_d.Maters, m_d.Torecs));
    // A file that does not exist also fails, but unlike a malformed one it keeps the three panels
    // loaded before.
    QVERIFY(!order.Load(Fixture(QStringLiteral("none.zk3")), m_d.Maters, m_d.Torecs));
    QCOMPARE(order.Count(), 3);
}

void TestOrder::checkNamesWhatIsMissing()
{
    TPanelList order;
    const OpenResult result = OrderOpening::OpenOrderFile(Fixture(QStringLiteral("missing.zk3")), m_d, &order);
    // The status is true because the file was read; the refusal is carried by the reasons, and the
    // order is left empty.
    QVERIFY(result.status);
    QCOMPARE(order.Count(), 0);
    // A key that names nothing is named; a side without a key, by its panel.
    QCOMPARE(
        ReasonMessage::SortedReasons(result.reasons),
        (QStringList{QStringLiteral("Не найден материал «ЛДСП Вишня»"), QStringLiteral("Не найдена схема - Нет такой"),
                     QStringLiteral("Не найдена торцовка «ПВХ Вишня»"),
                     QStringLiteral("Не найдена торцовка: панель «П2», строка заказа 2")}));
}

void TestOrder::countsAndSizesBelowOneRefuseTheOrder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("reasons");
    const QString order = QStringLiteral("order.zk3");
    const QString shelf = QStringLiteral("панель «Полка», строка заказа 3");
    // For .zk3, reasons name the panel by its place in the order, "строка заказа 3"; the .zak row
    // below gives the file line, "строка".
    QTest::newRow("negative count") << order << QStringLiteral("Kol=3") << QStringLiteral("Kol=-2")
                                    << QStringList{QStringLiteral("Количество должно быть больше 0: ") + shelf};
    QTest::newRow("zero width") << order << QStringLiteral("Width=300") << QStringLiteral("Width=0")
                                << QStringList{QStringLiteral("Ширина должна быть больше 0: ") + shelf};
    // -2147483648 is the lowest 32-bit int and must still be caught as below one.
    QTest::newRow("least length of all") << order << QStringLiteral("Length=500")
                                         << QStringLiteral("Length=-2147483648")
                                         << QStringList{QStringLiteral("Длина должна быть больше 0: ") + shelf};
    // A panel inside a box is named together with its box.
    QTest::newRow("box panel") << order << QStringLiteral("Length=720") << QStringLiteral("Length=0")
                               << QStringList{QStringLiteral(
                                      "Длина должна быть больше 0: панель «Бок» короба «Тумба 1», строка заказа 1")};
    // The line of the file, blank lines counted.
    QTest::newRow("first generation") << QStringLiteral("good.zak") << QStringLiteral("Бок: 720: 560: 1:")
                                      << QStringLiteral("\r\n\r\nБок: 720: 0: -1:")
                                      << QStringList{
                                             QStringLiteral("Количество должно быть больше 0: панель «Бок», строка 4"),
                                             QStringLiteral("Ширина должна быть больше 0: панель «Бок», строка 4")};
}

// Today's order is left as any refused opening leaves it: empty.
void TestOrder::countsAndSizesBelowOneRefuseTheOrder()
{
    QFETCH(QString, file);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, reasons);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    // The fixture is decoded to text so the edit works on characters, then encoded back the same
    // way before being written.
    QString text = TextFile::Decode(Bytes(Fixture(file)));
    // At least one occurrence of from must end at a field's end, followed by CR LF or a blank, so
    // that "Width=300" is not only part of a longer value.
    QVERIFY(text.contains(from + QStringLiteral("\r\n")) || text.contains(from + u' '));
    text.replace(from, to);
    QByteArray bytes;
    QVERIFY(TextFile::Encode(text, &bytes));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    out.close();
    TPanelList order;
    // A good order is loaded first, to show that the refused opening empties it.
    QVERIFY(order.Load(Fixture(QStringLiteral("order.zk3")), m_d.Maters, m_d.Torecs));
    const OpenResult result = OrderOpening::Open(path, m_d, &order);
    // The opening itself is no error; the status is true while the reasons refuse the order.
    QVERIFY(result.status);
    QCOMPARE(result.reasons, reasons);
    QCOMPARE(order.Count(), 0);
}

void TestOrder::zakBlankLinesAreReadPast()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("blank.zak"));
    QByteArray bytes = Bytes(Fixture(QStringLiteral("good.zak")));
    // second is the offset just past the first CR LF, where the second line starts.
    const qsizetype second = bytes.indexOf("\r\n") + 2;
    // Adds an empty first line, a line holding only a blank and a tab, and an empty line after the
    // first line, plus two empty lines at the end.
    bytes = "\r\n" + bytes.left(second) + " \t\r\n\r\n" + bytes.mid(second) + "\r\n\r\n";
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    out.close();
    TPanelList order;
    const OpenResult result = ZakImport::Import(path, m_d, &order);
    QVERIFY2(result.IsOk(), qPrintable(result.status.Text() + result.reasons.join(u'\n')));
    // All three panels are read and Бок is still second, so no blank line became a panel or
    // shifted one.
    QCOMPARE(order.Count(), 3);
    QCOMPARE(order.Item(1).Name, QStringLiteral("Бок"));
}

void TestOrder::reasonMessage()
{
    const QStringList reasons{QStringLiteral("Ширина должна быть больше 0"),
                              QStringLiteral("длина должна быть больше 0"),
                              QStringLiteral("Ёлка"),
                              QStringLiteral("Ширина должна быть больше 0"),
                              QStringLiteral("Еж"),
                              QStringLiteral("Длина должна быть больше 0")};
    // The reasons come out sorted and numbered, each after "\r  " and ending in ";". The repeated
    // "Ширина…" appears once, while "длина" and "Длина" are both kept, lowercase first, and "Еж"
    // comes before "Ёлка".
    QCOMPARE(ReasonMessage::Compose(QStringLiteral("Добавление невозможно по следующим причинам:"), reasons),
             QStringLiteral("Добавление невозможно по следующим причинам:\r  1. длина должна быть больше 0;"
                            "\r  2. Длина должна быть больше 0;\r  3. Еж;\r  4. Ёлка;"
                            "\r  5. Ширина должна быть больше 0;"));
}

void TestOrder::zakImport()
{
    TPanelList order;
    const OpenResult result = ZakImport::Import(Fixture(QStringLiteral("good.zak")), m_d, &order);
    // good.zak gives three panels; the field notes below show that the slot may come from field 11
    // or field 10.
    QVERIFY(result.IsOk());
    QCOMPARE(order.Count(), 3);
    const TMyPanel &shelf = order.Item(0);
    QCOMPARE(shelf.Name, QStringLiteral("Полка"));
    QCOMPARE(shelf.Length, 600);
    QCOMPARE(shelf.Width, 300);
    QCOMPARE(shelf.Kol, 2);
    QCOMPARE(shelf.Slot, 1); // field 11
    QCOMPARE(order.Item(1).Slot, 1); // field 10
    QCOMPARE(order.Item(2).Slot, 0);
    QCOMPARE(shelf.Mater, m_d.Maters.FindMaterial(QStringLiteral("ЛДСП|Бук")));
    QCOMPARE(shelf.Torec4, m_d.Torecs.FindEdge(QStringLiteral("ПВХ|Бук")));
    QCOMPARE(shelf.Shem, QStringLiteral("Кухня")); // from the first link that matched
    QVERIFY(shelf.Cutting);
    QVERIFY(shelf.KName.isEmpty());
}

void TestOrder::zakImportReasons()
{
    TPanelList order;
    const OpenResult result = ZakImport::Import(Fixture(QStringLiteral("reasons.zak")), m_d, &order);
    QVERIFY(result.status);
    QCOMPARE(order.Count(), 0);
    // ComposeLines joins the numbered reasons with "\n", where Compose above uses "\r".
    QCOMPARE(ReasonMessage::ComposeLines(OpenResult::Heading, result.reasons),
             QStringLiteral("Открытие невозможно по следующим причинам:\n  1. Не найден материал - ЛДСП 16 Бук;"
                            "\n  2. Не найден материал «Сосна»;\n  3. Не найдена торцовка - ПВХ ;"
                            "\n  4. Не найдена торцовка «Нечто»;"));
}

void TestOrder::zakImportBadNumber()
{
    TPanelList order;
    // The order loaded first must be emptied by the failed import.
    QVERIFY(order.Load(Fixture(QStringLiteral("order.zk3")), m_d.Maters, m_d.Torecs));
    const OpenResult result = ZakImport::Import(Fixture(QStringLiteral("badnumber.zak")), m_d, &order);
    QVERIFY(!result.status);
    QCOMPARE(result.status.Line(), 2);
    // The message quotes the field as it stood in the file.
    QVERIFY(result.status.Message().contains(QStringLiteral("6о0")));
    QCOMPARE(order.Count(), 0);
}

void TestOrder::openDispatchesByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("panels");
    QTest::newRow("order file") << QStringLiteral("order.zk3") << true << 3;
    QTest::newRow("capital extension") << QStringLiteral("ORDER.ZK3") << true << 3;
    QTest::newRow("first generation") << QStringLiteral("good.zak") << true << 3;
    // An unknown extension is refused, and the five panels put in beforehand stay.
    QTest::newRow("neither") << QStringLiteral("order.txt") << false << 5;
}

void TestOrder::openDispatchesByName()
{
    QFETCH(QString, name);
    QFETCH(bool, ok);
    QFETCH(int, panels);
    QTemporaryDir dir;
    // Names ending in .zak get the .zak fixture and every other name a copy of order.zk3, so only
    // the name decides how the file is read.
    const QString source =
        name.endsWith(QStringLiteral(".zak")) ? QStringLiteral("good.zak") : QStringLiteral("order.zk3");
    QVERIFY(QFile::copy(Fixture(source), dir.filePath(name)));
    TPanelList order;
    // Five empty panels are put in the order before opening, so a count of 3 shows that a
    // successful open replaced them.
    for (int i = 0; i < 5; ++i)
        order.Add(TMyPanel());
    const OpenResult result = OrderOpening::Open(dir.filePath(name), m_d, &order);
    QCOMPARE(result.IsOk(), ok);
    QCOMPARE(order.Count(), panels);
}

// QTEST_GUILESS_MAIN runs these tests under a core application, without a GUI.
QTEST_GUILESS_MAIN(TestOrder)
#include "tst_order.moc"
