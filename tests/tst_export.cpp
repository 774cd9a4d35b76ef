/*
 * Tests the export of a panel order into the optimizer's import table Convert.dbf, along with the
 * lookups in Types.dbf and Borders.dbf, the connection check and the command-line export. Each
 * test starts in a fresh temporary folder made by init. It builds tables with DbfTables::Make,
 * mostly through MakeTables, and adds panels to m_order through AddPanel. It then runs
 * OptimizerExport::Export, Connect or CommandLine::Run and reads the result back with
 * DbfTables::Read or as raw bytes through FileBytes. Every panel points at m_mater and m_edges,
 * which initTestCase fills once. Failure cases check that Convert.dbf stays byte for byte as it
 * was.
 */
#include "DbfTables.h"
#include "cli/CommandLine.h"
#include "core/directories/TMaterList.h"
#include "core/directories/TTorecList.h"
#include "core/interchange/ConvertTable.h"
#include "core/interchange/OptimizerExport.h"
#include "core/interchange/OptimizerTables.h"
#include "core/base/Plural.h"
#include "core/model/TPanelList.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <limits>

using DbfTables::FieldDef;

class TestExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void reducesByAllowances_data();
    void reducesByAllowances();
    void recordsOfTheOrder();
    void eachExportReplacesTheRecords();
    void codePages_data();
    void codePages();
    void lookupTakesFirstLiveRecordByExactName();
    void headerCountBeyondTheFileIsNotRead();
    void failedWriteLeavesOldTable_data();
    void failedWriteLeavesOldTable();
    void codeBeyondIntRefused_data();
    void codeBeyondIntRefused();
    void tableKeepsItsKind_data();
    void tableKeepsItsKind();
    void numberAgreement_data();
    void numberAgreement();
    void nearestCharacters_data();
    void nearestCharacters();
    void unknownCodesAndCutNamesWarned();
    void sizeBelowOneRefused_data();
    void sizeBelowOneRefused();
    void fileNamesIgnoreLetterCase();
    void connect_data();
    void connect();
    void command_data();
    void command();

private:
    // Both folders of OptimizerExport::Folders point at the same temporary folder, so the lookup
    // tables and Convert.dbf sit side by side, as the command test also arranges with --convert
    // and --sheets.
    QString Path(const QString &name) const { return QDir(m_dir->path()).filePath(name); }
    OptimizerExport::Folders Folders() const { return {m_dir->path(), m_dir->path()}; }
    // Types, Borders and Convert in one folder, in the code page of mark.
    void MakeTables(const char *mark, const char *codec = "windows-1251");
    // Returns the panel as stored in m_order, not the local copy, so a test can change its
    // material or edges after adding it, as unknownCodesAndCutNamesWarned does.
    TMyPanel &AddPanel(const QString &name, const QString &box, int length, int width, bool cutting = true);
    // A file that cannot be opened gives an empty array, so comparing a missing file with an empty
    // expectation passes.
    QByteArray FileBytes(const QString &name) const;

    // Replaced in init before every test; replacing it lets the previous QTemporaryDir remove its
    // folder, so no test sees another's tables.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Type and name together give "ЛДСП Бук 'Люкс'", the Types.dbf name that MakeTables gives code
    // 77, which is why 77 ends the expected rows.
    TMyMater m_mater{QStringLiteral("ЛДСП"), QStringLiteral("Бук 'Люкс'"), 0};
    // Edge n is "ПВХ-n" of type "Бук", matching the Borders.dbf row "ПВХ-n Бук" that MakeTables
    // writes with code 10 + n and allowance n.
    TMyTorec m_edges[4];
    // Panels keep pointers into m_mater and m_edges, so those members must outlive every panel in
    // the order.
    TPanelList m_order;
};

void TestExport::initTestCase()
{
    // Test mode redirects standard locations to test folders, so the command-line export cannot
    // read or write the user's real settings.
    QStandardPaths::setTestModeEnabled(true);
    const char *names[] = {"ПВХ-1", "ПВХ-2", "ПВХ-3", "ПВХ-4"};
    for (int i = 0; i < 4; ++i)
        m_edges[i] = {QString::fromUtf8(names[i]), QStringLiteral("Бук"), 1, 0};
}

void TestExport::init()
{
    // Each test gets a new, empty folder.
    m_dir = std::make_unique<QTemporaryDir>();
    // Without clearing, panels added by earlier tests would be exported again and shift the order
    // line numbers in expected messages.
    m_order.Clear();
}

void TestExport::MakeTables(const char *mark, const char *codec)
{
    // Two materials with codes 77 and 78; the mark is stored in the header and the codec encodes
    // the names.
    QVERIFY(DbfTables::Make(Path(QStringLiteral("Types")), mark, DbfTables::TypesFields(),
                            {{QStringLiteral("ЛДСП Бук 'Люкс'"), 77}, {QStringLiteral("ЛДСП Белый"), 78}}, codec));
    QList<QVariantList> borders;
    // Row i holds name "ПВХ-(i+1) Бук", code 11 + i and allowance 1 + i. Edges 1 to 4 therefore
    // get codes 11, 12, 13, 14 and allowances 1, 2, 3, 4.
    for (int i = 0; i < 4; ++i)
        borders.append({QStringLiteral("ПВХ-%1 Бук").arg(i + 1), 11 + i, 1 + i});
    QVERIFY(DbfTables::Make(Path(QStringLiteral("Borders")), mark, DbfTables::BordersFields(), borders, codec));
    // Convert starts with the standard fields and no records, and the exports fill it.
    QVERIFY(DbfTables::Make(Path(QStringLiteral("Convert")), mark, DbfTables::ConvertFields(), {}, codec));
}

TMyPanel &TestExport::AddPanel(const QString &name, const QString &box, int length, int width, bool cutting)
{
    TMyPanel panel;
    panel.Name = name;
    panel.KName = box;
    panel.Length = length;
    panel.Width = width;
    // Fixed at 2, which is the count each expected Convert row carries after the width.
    panel.Kol = 2;
    // Only panels with Cutting set are written; recordsOfTheOrder relies on this to leave one out.
    panel.Cutting = cutting;
    panel.Mater = &m_mater;
    panel.Torec1 = &m_edges[0];
    panel.Torec2 = &m_edges[1];
    panel.Torec3 = &m_edges[2];
    panel.Torec4 = &m_edges[3];
    return m_order.Add(panel);
}

QByteArray TestExport::FileBytes(const QString &name) const
{
    QFile file(Path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestExport::reducesByAllowances_data()
{
    QTest::addColumn<bool>("reduce");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("width");
    // With reduction, length 600 loses allowances 2 + 3 = 5 to give 595, and width 400 loses 1 + 4
    // = 5 to give 395.
    QTest::newRow("reduced") << true << 595 << 395;
    QTest::newRow("not reduced") << false << 600 << 400;
}

// Allowances 1, 2, 3, 4 on edges 1 to 4: edges 2 and 3 shorten the length,
// 1 and 4 the width; the codes go out in the order 3, 2, 1, 4.
void TestExport::reducesByAllowances()
{
    QFETCH(bool, reduce);
    QFETCH(int, length);
    QFETCH(int, width);
    MakeTables("LDID/201");
    AddPanel(QStringLiteral("P"), QString(), 600, 400);
    QVERIFY2(OptimizerExport::Export(m_order, Folders(), reduce).status.IsOk(), "export");
    const QList<QVariantList> rows = DbfTables::Read(Path(QStringLiteral("Convert.dbf")));
    QCOMPARE(rows.size(), 1);
    // After the count 2 and the next value come the edge codes of edges 3, 2, 1 and 4 (13, 12, 11,
    // 14), then the material code 77.
    QCOMPARE(rows[0], (QVariantList{QStringLiteral("P"), length, width, 2, 1, 13, 12, 11, 14, 77}));
}

// A box panel is named "P/K"; panels not going to cutting are left out; a
// name with a quote is looked up and written like any other.
void TestExport::recordsOfTheOrder()
{
    MakeTables("LDID/201");
    AddPanel(QStringLiteral("P"), QString(), 600, 400);
    // Not going to cutting, so it is left out and only three records are written.
    AddPanel(QStringLiteral("X"), QString(), 600, 400, false);
    AddPanel(QStringLiteral("P"), QStringLiteral("K"), 700, 500);
    // Quotes and a backquote go into the name; with a box the written name joins panel and box
    // with "/".
    AddPanel(QStringLiteral("Полка \"Люкс\" 'с'"), QStringLiteral("Шкаф`1"), 300, 200);
    const OptimizerExport::Result result = OptimizerExport::Export(m_order, Folders(), false);
    QVERIFY(result.status);
    QCOMPARE(result.written, 3);
    QVERIFY(result.warning.isEmpty());
    const QList<QVariantList> rows = DbfTables::Read(Path(QStringLiteral("Convert.dbf")));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].first().toString(), QStringLiteral("P"));
    QCOMPARE(rows[1].first().toString(), QStringLiteral("P/K"));
    QCOMPARE(rows[2].first().toString(), QStringLiteral("Полка \"Люкс\" 'с'/Шкаф`1"));
    // The material is still found and its code 77 written, alongside the length 300 checked next.
    QCOMPARE(rows[2].last().toInt(), 77);
    QCOMPARE(rows[2].at(1).toInt(), 300);
}

// Each export leaves only its own records, an empty one none; the table
// keeps its fields and its code-page mark.
void TestExport::eachExportReplacesTheRecords()
{
    MakeTables("LDID/201");
    // For the freshly made, empty table, everything past the 32-byte dBase header: the field
    // descriptors and what follows them. The later comparison of the same span shows that exports
    // keep the field layout.
    const QByteArray header = FileBytes(QStringLiteral("Convert.dbf")).mid(32);
    AddPanel(QStringLiteral("A"), QString(), 600, 400);
    AddPanel(QStringLiteral("B"), QString(), 600, 400);
    QVERIFY(OptimizerExport::Export(m_order, Folders(), false).status.IsOk());
    QCOMPARE(DbfTables::Read(Path(QStringLiteral("Convert.dbf"))).size(), 2);

    // Deleting A leaves B at index 0, so the second export must drop A's old record rather than
    // append.
    m_order.Delete(0);
    QVERIFY(OptimizerExport::Export(m_order, Folders(), false).status.IsOk());
    const QList<QVariantList> second = DbfTables::Read(Path(QStringLiteral("Convert.dbf")));
    QCOMPARE(second.size(), 1);
    QCOMPARE(second[0].first().toString(), QStringLiteral("B"));

    // With no panel going to cutting the export still succeeds and leaves the table with zero
    // records.
    m_order.Item(0).Cutting = false;
    QVERIFY(OptimizerExport::Export(m_order, Folders(), false).status.IsOk());
    QVERIFY(DbfTables::Read(Path(QStringLiteral("Convert.dbf"))).isEmpty());
    const QByteArray bytes = FileBytes(QStringLiteral("Convert.dbf"));
    // Byte 29 of a dBase header is the language driver byte; "LDID/201" is 201, which is 0xC9.
    QCOMPARE(uchar(bytes.at(29)), uchar(0xC9));
    QCOMPARE(bytes.mid(32, header.size()), header); // field definitions, end mark included
}

void TestExport::codePages_data()
{
    QTest::addColumn<QByteArray>("mark");
    QTest::addColumn<QByteArray>("cpg");
    QTest::addColumn<QByteArray>("codec");
    // Columns: the mark, optional .cpg contents, and the codec used both to build and to read back
    // the tables. 101 is 0x65 and 38 is 0x26, the two IBM866 marks the row names refer to.
    QTest::newRow("1251") << QByteArray("LDID/201") << QByteArray() << QByteArray("windows-1251");
    QTest::newRow("866 (0x65)") << QByteArray("LDID/101") << QByteArray() << QByteArray("IBM866");
    QTest::newRow("866 (0x26)") << QByteArray("LDID/38") << QByteArray() << QByteArray("IBM866");
    // With no mark or an unrecognised one, the expected code page is windows-1251.
    QTest::newRow("no mark") << QByteArray() << QByteArray() << QByteArray("windows-1251");
    QTest::newRow("unknown mark") << QByteArray("LDID/87") << QByteArray() << QByteArray("windows-1251");
    // The .cpg saying 866 overrides the 1251 mark, so the names must be looked up and written in
    // IBM866.
    QTest::newRow(".cpg wins") << QByteArray("LDID/201") << QByteArray("866") << QByteArray("IBM866");
}

// Names are found and written in the code page of each table; the import
// table keeps its mark and its ".cpg".
void TestExport::codePages()
{
    QFETCH(QByteArray, mark);
    QFETCH(QByteArray, cpg);
    QFETCH(QByteArray, codec);
    MakeTables(mark.isEmpty() ? nullptr : mark.constData(), codec.constData());
    // A .cpg beside each table is written only when the row supplies one; otherwise none exists.
    for (const char *table : {"Types.cpg", "Borders.cpg", "Convert.cpg"}) {
        if (cpg.isEmpty())
            continue;
        QFile file(Path(QLatin1String(table)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(cpg);
    }
    // Kept to check that the export leaves the language byte as it found it.
    const QByteArray markByte = FileBytes(QStringLiteral("Convert.dbf")).mid(29, 1);
    AddPanel(QStringLiteral("Боковина"), QStringLiteral("Шкаф"), 600, 400);
    QVERIFY(OptimizerExport::Export(m_order, Folders(), true).status.IsOk());

    const QList<QVariantList> rows = DbfTables::Read(Path(QStringLiteral("Convert.dbf")), codec.constData());
    QCOMPARE(rows.size(), 1);
    // Exported with reduction, so 600 × 400 becomes 595 × 395, and the Cyrillic material name
    // still finds code 77 in every code page.
    QCOMPARE(rows[0], (QVariantList{QStringLiteral("Боковина/Шкаф"), 595, 395, 2, 1, 13, 12, 11, 14, 77}));
    QCOMPARE(FileBytes(QStringLiteral("Convert.dbf")).mid(29, 1), markByte);
    // When the row has no .cpg, FileBytes of the missing file is empty and equals the empty cpg,
    // so this also checks that the export creates no .cpg.
    QCOMPARE(FileBytes(QStringLiteral("Convert.cpg")), cpg);
}

void TestExport::lookupTakesFirstLiveRecordByExactName()
{
    // Three records named "Ясень" with codes 7, 8 and 9, one with a leading space, and one in
    // lower case.
    QVERIFY(DbfTables::Make(Path(QStringLiteral("Types")), "LDID/201", DbfTables::TypesFields(),
                            {{QStringLiteral("Ясень"), 7},
                             {QStringLiteral("Ясень"), 8},
                             {QStringLiteral("Ясень"), 9},
                             {QStringLiteral(" Дуб"), 5},
                             {QStringLiteral("ясень"), 6}}));
    QVERIFY(DbfTables::Make(Path(QStringLiteral("Borders")), "LDID/201", DbfTables::BordersFields(),
                            {{QStringLiteral("Кромка"), 3, 2}, {QStringLiteral("Кромка"), 4, 1}}));
    DBFHandle types = DBFOpen(QFile::encodeName(Path(QStringLiteral("Types.dbf"))).constData(), "rb+");
    QVERIFY(types);
    // Marks the first "Ясень" (code 7) deleted, so the first live one carries code 8.
    DBFMarkRecordDeleted(types, 0, 1);
    DBFClose(types);

    OptimizerTables tables;
    QVERIFY(tables.Load(m_dir->path()).IsOk());
    QCOMPARE(tables.MaterialCode(QStringLiteral("Ясень")), qint64(8));
    // The lookup tells letter case apart: lower-case "ясень" finds its own record with code 6.
    QCOMPARE(tables.MaterialCode(QStringLiteral("ясень")), qint64(6));
    // The stored name " Дуб" has a leading space, so the exact name "Дуб" does not match, and 0
    // means not found.
    QCOMPARE(tables.MaterialCode(QStringLiteral("Дуб")), qint64(0));
    // A name that looks like a query clause is just another unknown name and gives 0.
    QCOMPARE(tables.MaterialCode(QStringLiteral("' or 1=1 --")), qint64(0));
    qint64 allowance = -1;
    // Of the two "Кромка" records the first wins: code 3 with allowance 2, not code 4 with
    // allowance 1.
    QCOMPARE(tables.EdgeCodeAndAllowance(QStringLiteral("Кромка"), &allowance), qint64(3));
    QCOMPARE(allowance, qint64(2));
    // Trailing spaces in the asked name still match the stored name.
    QCOMPARE(tables.EdgeCodeAndAllowance(QStringLiteral("Кромка  "), &allowance), qint64(3));
    QCOMPARE(tables.EdgeCodeAndAllowance(QStringLiteral("Нет"), &allowance), qint64(0));
    // A missing edge also sets the allowance to 0, replacing the 2 left by the earlier call.
    QCOMPARE(allowance, qint64(0));
}

// A header that announces two billion records in a file of two: the
// tables are read as far as the file goes, at once, instead of asking for
// every missing record in turn.
void TestExport::headerCountBeyondTheFileIsNotRead()
{
    MakeTables("LDID/201");
    QFile types(Path(QStringLiteral("Types.dbf")));
    QVERIFY(types.open(QIODevice::ReadWrite));
    // Offset 4 of a dBase header holds the little-endian 32-bit record count. Writing ff ff ff 7f
    // sets it to 2147483647 in a file holding two records.
    QVERIFY(types.seek(4));
    QCOMPARE(types.write(QByteArray("\xff\xff\xff\x7f", 4)), 4);
    types.close();

    OptimizerTables tables;
    QVERIFY(tables.Load(m_dir->path()).IsOk());
    // The second and last record that really exists is still read.
    QCOMPARE(tables.MaterialCode(QStringLiteral("ЛДСП Белый")), qint64(78));
    qint64 allowance = 0;
    // Borders.dbf is untouched, and its fourth edge still gives code 14 with allowance 4.
    QCOMPARE(tables.EdgeCodeAndAllowance(QStringLiteral("ПВХ-4 Бук"), &allowance), qint64(14));
    QCOMPARE(allowance, qint64(4));
}

void TestExport::failedWriteLeavesOldTable_data()
{
    QTest::addColumn<QByteArray>("mark");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("length");
    QTest::addColumn<char>("sizeType"); // of the table's size fields
    QTest::addColumn<QString>("reason");
    // 10000 has five digits, but the LENGTH field here is 4 wide, as the message says.
    QTest::newRow("number too wide") << QByteArray("LDID/201") << QStringLiteral("P") << 10000 << 'N'
                                     << QStringLiteral("панель «P», строка заказа 2: число 10000 не помещается в поле "
                                                       "LENGTH (4 знака)");
    // The same overflow is caught when the size fields are character fields.
    QTest::newRow("number too wide for a text field")
        << QByteArray("LDID/201") << QStringLiteral("P") << 12000 << 'C'
        << QStringLiteral("панель «P», строка заказа 2: число 12000 не помещается в поле LENGTH (4 знака)");
    QTest::newRow("sign without a nearest in 866")
        << QByteArray("LDID/101") << QStringLiteral("Панель «Ω»") << 600 << 'N'
        << QStringLiteral("панель «Панель «Ω»», строка заказа 2: «Панель «Ω»» содержит знаки, которых нет в "
                          "кодировке таблицы (IBM866): Ω");
}

// The new content is checked whole before the old table is replaced; the
// message names the panel by its name and line in the order.
void TestExport::failedWriteLeavesOldTable()
{
    QFETCH(QByteArray, mark);
    QFETCH(QString, name);
    QFETCH(int, length);
    QFETCH(char, sizeType);
    QFETCH(QString, reason);
    // The codec follows the mark so the tables' names are encoded in the code page the mark
    // declares.
    const char *codec = mark == "LDID/101" ? "IBM866" : "windows-1251";
    MakeTables(mark.constData(), codec);
    // The first argument sets the name width, as ConvertFields(10) yields the 10-character warning
    // in unknownCodesAndCutNamesWarned; 4 is the LENGTH width named in the reasons.
    QList<FieldDef> fields = DbfTables::ConvertFields(40, 4);
    // Fields 1 and 2 are the length and width, typed per row as numeric or character.
    fields[1].type = fields[2].type = sizeType;
    QVariantList old{QStringLiteral("Старая"), 1, 2, 3, 1, 0, 0, 0, 0, 0};
    // A character size field takes text, so the old record's sizes are given as strings.
    if (sizeType == 'C') {
        old[1] = QStringLiteral("1");
        old[2] = QStringLiteral("2");
    }
    QVERIFY(DbfTables::Make(Path(QStringLiteral("Convert")), mark.constData(), fields, {old}, codec));
    const QByteArray before = FileBytes(QStringLiteral("Convert.dbf"));
    AddPanel(QStringLiteral("P"), QString(), 600, 400);
    AddPanel(name, QString(), length, 400);
    const OptimizerExport::Result result = OptimizerExport::Export(m_order, Folders(), false);
    QVERIFY(!result.status);
    // A write failure is not a refusal; refused is set for the size check in sizeBelowOneRefused.
    QVERIFY(!result.refused);
    QCOMPARE(result.status.Message(), reason);
    QCOMPARE(FileBytes(QStringLiteral("Convert.dbf")), before);
    // Three files (Types, Borders, Convert) mean no temporary or leftover file is left in the
    // folder.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 3);
}

void TestExport::codeBeyondIntRefused_data()
{
    QTest::addColumn<int>("materialWidth"); // of the MATERIAL field of "Convert.DBF"
    QTest::addColumn<QString>("reason");
    // A MATERIAL field 12 wide holds the 10 digits of 3000000000; one 6 wide cannot.
    QTest::newRow("written whole") << 12 << QString();
    QTest::newRow("too wide for the field")
        << 6
        << QStringLiteral("панель «P», строка заказа 1: число 3000000000 не помещается в поле MATERIAL (6 знаков)");
}

// A code past 2^31 went round to another number (3000000000 to
// -1294967296), naming another material to the optimizer; it is written as it
// is where the field holds it, and refused where not. A number of more digits
// than any code is a damaged table, though no panel uses it.
void TestExport::codeBeyondIntRefused()
{
    QFETCH(int, materialWidth);
    QFETCH(QString, reason);
    MakeTables("LDID/201");
    // Types.dbf is rebuilt with an 18-digit CODE field holding 3000000000, above the int limit
    // 2147483647.
    QVERIFY(DbfTables::Make(Path(QStringLiteral("Types")), "LDID/201", {{"Material", 'C', 50}, {"CODE", 'N', 18}},
                            {{QStringLiteral("ЛДСП Бук 'Люкс'"), 3000000000.0}}));
    QList<FieldDef> fields = DbfTables::ConvertFields();
    // Field 9 is MATERIAL, the field the refusal message names.
    fields[9].width = materialWidth;
    QVERIFY(DbfTables::Make(Path(QStringLiteral("Convert")), "LDID/201", fields, {}));
    const QByteArray before = FileBytes(QStringLiteral("Convert.dbf"));
    AddPanel(QStringLiteral("P"), QString(), 600, 400);
    const OptimizerExport::Result result = OptimizerExport::Export(m_order, Folders(), false);
    if (reason.isEmpty()) {
        QVERIFY2(result.status, qPrintable(result.status.Message()));
        // The code appears right-aligned in 12 characters ("  3000000000") in the last record,
        // just before the 0x1A end-of-file byte.
        QVERIFY(FileBytes(QStringLiteral("Convert.dbf")).endsWith("  3000000000\x1A"));
    } else {
        QCOMPARE(result.status.Message(), reason);
        QCOMPARE(FileBytes(QStringLiteral("Convert.dbf")), before);
    }

    // "Старый" has code 1e16, 17 digits. The export fails on this record even though no panel uses
    // that material.
    QVERIFY(DbfTables::Make(Path(QStringLiteral("Types")), "LDID/201", {{"Material", 'C', 50}, {"CODE", 'N', 18}},
                            {{QStringLiteral("ЛДСП Бук 'Люкс'"), 7.0}, {QStringLiteral("Старый"), 1e16}}));
    QCOMPARE(OptimizerExport::Export(m_order, Folders(), false).status.Message(),
             QStringLiteral("в таблице «Types.dbf» запись 2: в поле CODE число 10000000000000000 - больше 15 цифр, "
                            "таблица повреждена"));
}

void TestExport::tableKeepsItsKind_data()
{
    QTest::addColumn<char>("before");
    QTest::addColumn<char>("after");
    // Byte 0 of a dBase file gives its kind. 0x83 and 0x8B, the ones with a memo file, are written
    // back unchanged; 0x30 becomes the plain 0x03.
    QTest::newRow("dBase III with a memo file") << char(0x83) << char(0x83);
    QTest::newRow("dBase IV with a memo file") << char(0x8B) << char(0x8B);
    QTest::newRow("another kind, written as dBase III") << char(0x30) << char(0x03);
}

// A table with a memo file stays one: the optimizer owns the table and knows
// it by its first byte.
void TestExport::tableKeepsItsKind()
{
    QFETCH(char, before);
    QFETCH(char, after);
    MakeTables("LDID/201");
    QFile table(Path(QStringLiteral("Convert.dbf")));
    QVERIFY(table.open(QIODevice::ReadWrite));
    // A fresh QFile is at position 0, so this overwrites the kind byte of the table MakeTables
    // made.
    QVERIFY(table.putChar(before));
    table.close();
    AddPanel(QStringLiteral("P"), QString(), 600, 400);
    const OptimizerExport::Result result = OptimizerExport::Export(m_order, Folders(), false);
    QVERIFY2(result.status, qPrintable(result.status.Message()));
    QCOMPARE(FileBytes(QStringLiteral("Convert.dbf")).at(0), after);
    // After the export the table is still readable and holds the one panel.
    QCOMPARE(DbfTables::Read(Path(QStringLiteral("Convert.dbf"))).size(), 1);
}

void TestExport::numberAgreement_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    // Last digit 1, except in 11, takes "знак"; 2 to 4, except in 12 to 14, takes "знака"; all
    // others take "знаков". 111 and 112 end in 11 and 12, so they take "знаков". Negatives follow
    // their absolute value: -1 знак, -13 знаков.
    const std::pair<int, const char *> cases[] = {
        {0, "0 знаков"},   {1, "1 знак"},       {2, "2 знака"},      {4, "4 знака"},  {5, "5 знаков"},
        {11, "11 знаков"}, {12, "12 знаков"},   {14, "14 знаков"},   {21, "21 знак"}, {22, "22 знака"},
        {101, "101 знак"}, {111, "111 знаков"}, {112, "112 знаков"}, {-1, "-1 знак"}, {-13, "-13 знаков"}};
    for (const auto &[count, text] : cases)
        QTest::newRow(text) << count << QString::fromUtf8(text);
}

void TestExport::numberAgreement()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(Plural::Count(count, QStringLiteral("знак"), QStringLiteral("знака"), QStringLiteral("знаков")), text);
}

void TestExport::nearestCharacters_data()
{
    QTest::addColumn<QByteArray>("mark");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("after"); // a name after it that needs another nearest
    QTest::addColumn<QString>("warning");
    QTest::newRow("866") << QByteArray("LDID/101") << QStringLiteral("Полка \"Люкс\" - угловая.../Шкаф \"1\"")
                         << QStringLiteral("Цена EUR")
                         << QStringLiteral(
                                "В кодировке таблицы Convert.DBF (IBM866) нет некоторых знаков названий, они "
                                "записаны ближайшими (« → \", » → \", — → -, … → ..., € → EUR):"
                                "\n  панель «Полка «Люкс» — угловая…» короба «Шкаф «1»», строка заказа 2"
                                "\n  панель «Цена €», строка заказа 3");
    // windows-1251 holds every one of these signs, so names are written as they are and the
    // warning is empty.
    QTest::newRow("1251 holds them") << QByteArray("LDID/201") << QStringLiteral("Полка «Люкс» — угловая…/Шкаф «1»")
                                     << QStringLiteral("Цена €") << QString();
}

// Names a table in code page 866 cannot hold are written with the nearest
// characters it can, and one warning lists the panels so written.
void TestExport::nearestCharacters()
{
    QFETCH(QByteArray, mark);
    QFETCH(QString, written);
    QFETCH(QString, after);
    QFETCH(QString, warning);
    const char *codec = mark == "LDID/101" ? "IBM866" : "windows-1251";
    MakeTables(mark.constData(), codec);
    AddPanel(QStringLiteral("P"), QString(), 600, 400);
    AddPanel(QStringLiteral("Полка «Люкс» — угловая…"), QStringLiteral("Шкаф «1»"), 600, 400);
    AddPanel(QStringLiteral("Цена €"), QString(), 600, 400);
    const OptimizerExport::Result result = OptimizerExport::Export(m_order, Folders(), false);
    QVERIFY2(result.status, qPrintable(result.status.Message()));
    // Substitution does not stop a record from being written; all three go out.
    QCOMPARE(result.written, 3);
    QCOMPARE(result.warning, warning);
    const QList<QVariantList> rows = DbfTables::Read(Path(QStringLiteral("Convert.dbf")), codec);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].first().toString(), QStringLiteral("P"));
    QCOMPARE(rows[1].first().toString(), written);
    QCOMPARE(rows[2].first().toString(), after);
}

// What the optimizer gets other than the order says is named in the one
// warning: a material or a banding its tables do not know (written as code
// 0; a side without banding needs none), a name cut to the table's field.
void TestExport::unknownCodesAndCutNamesWarned()
{
    MakeTables("LDID/201");
    // Convert.dbf is rebuilt with a 10-character name field. "Бок ящика/Ящики" is 15 characters
    // and is cut to the 10 of "Бок ящика/".
    QVERIFY(DbfTables::Make(Path(QStringLiteral("Convert")), "LDID/201", DbfTables::ConvertFields(10), {}));
    TMyMater unknownMater{QStringLiteral("МДФ"), QStringLiteral("Белый"), 0};
    TMyTorec unknownEdge{QStringLiteral("ABS"), QStringLiteral("Белый"), 2, 5};
    // An edge with an empty type that no table knows. Sides given it are written as code 0 and,
    // going by the expected warning, are not reported.
    TMyTorec none{QStringLiteral("Нет"), QString(), 0, 0};
    AddPanel(QStringLiteral("P"), QString(), 600, 400);
    AddPanel(QStringLiteral("Бок ящика"), QStringLiteral("Ящики"), 600, 400);
    TMyPanel &front = AddPanel(QStringLiteral("Фасад"), QString(), 600, 400);
    front.Mater = &unknownMater;
    front.Torec2 = &unknownEdge;
    front.Torec3 = &none;
    // Q has no banding on edge 1 and is still absent from the warning.
    AddPanel(QStringLiteral("Q"), QString(), 600, 400).Torec1 = &none;
    const OptimizerExport::Result result = OptimizerExport::Export(m_order, Folders(), false);
    QVERIFY2(result.status, qPrintable(result.status.Message()));
    // Unknown codes and cut names are warnings only; all four cut panels are written.
    QCOMPARE(result.written, 4);
    QCOMPARE(result.warning,
             QStringLiteral("Нет в таблицах 2D-Zarpel (Types.dbf, Borders.dbf), записаны с кодом 0:"
                            "\n  панель «Фасад», строка заказа 3: материал «МДФ Белый», торцовка «ABS Белый»"
                            "\nНазвания длиннее поля таблицы Convert.DBF (10 знаков) записаны сокращенными:"
                            "\n  панель «Бок ящика» короба «Ящики», строка заказа 2: «Бок ящика/»"));
    const QList<QVariantList> rows = DbfTables::Read(Path(QStringLiteral("Convert.dbf")));
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[1].first().toString(), QStringLiteral("Бок ящика/"));
    // Unreduced 600 × 400. The codes go in the order of edges 3, 2, 1 and 4: none gives 0, the
    // unknown ABS gives 0, then 11 and 14. The unknown material gives 0.
    QCOMPARE(rows[2], (QVariantList{QStringLiteral("Фасад"), 600, 400, 2, 1, 0, 0, 11, 14, 0}));
}

void TestExport::sizeBelowOneRefused_data()
{
    QTest::addColumn<bool>("reduce");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("refusal");
    const QString heading = QStringLiteral("Размер для 2D-Zarpel (размер панели за вычетом припусков торцовки) меньше "
                                           "1 мм:\n  панель «Узкая» короба «К», строка заказа 2: ");
    // Allowances 2 and 3 shorten the length by 5, 1 and 4 the width by 5.
    QTest::newRow("allowances longer than the piece") << true << 5 << 400 << heading + QStringLiteral("0 × 395");
    // 6 − 5 leaves exactly 1 mm on each side, which is allowed.
    QTest::newRow("one millimetre left") << true << 6 << 6 << QString();
    // Without reduction, a 5 mm length is written as it is.
    QTest::newRow("not reduced") << false << 5 << 400 << QString();
    // −2147483648 − 5 is shown as −2147483653, so the reduced width is computed without wrapping
    // round to a positive int.
    QTest::newRow("least width, no wrap")
        << true << 600 << std::numeric_limits<int>::min() << heading + QStringLiteral("595 × -2147483653");
}

// A size to cut below 1 mm refuses the whole export; the table stays as it was.
void TestExport::sizeBelowOneRefused()
{
    QFETCH(bool, reduce);
    QFETCH(int, length);
    QFETCH(int, width);
    QFETCH(QString, refusal);
    MakeTables("LDID/201");
    const QByteArray before = FileBytes(QStringLiteral("Convert.dbf"));
    AddPanel(QStringLiteral("P"), QString(), 600, 400);
    AddPanel(QStringLiteral("Узкая"), QStringLiteral("К"), length, width);
    const OptimizerExport::Result result = OptimizerExport::Export(m_order, Folders(), reduce);
    // The message is empty exactly when the export succeeds.
    QCOMPARE(result.status.Message(), refusal);
    QCOMPARE(result.refused, !refusal.isEmpty());
    if (!refusal.isEmpty())
        QCOMPARE(FileBytes(QStringLiteral("Convert.dbf")), before);
    else
        QCOMPARE(DbfTables::Read(Path(QStringLiteral("Convert.dbf"))).size(), 2);
}

// The optimizer writes "Convert.DBF"; copies may hold other letter cases.
void TestExport::fileNamesIgnoreLetterCase()
{
    MakeTables("LDID/201");
    // Each table gets a different mix of letter case, so no single fixed spelling can find all
    // three.
    QVERIFY(QFile::rename(Path(QStringLiteral("Types.dbf")), Path(QStringLiteral("TYPES.DBF"))));
    QVERIFY(QFile::rename(Path(QStringLiteral("Borders.dbf")), Path(QStringLiteral("borders.Dbf"))));
    QVERIFY(QFile::rename(Path(QStringLiteral("Convert.dbf")), Path(QStringLiteral("convert.DBF"))));
    QFile cpg(Path(QStringLiteral("TYPES.CPG")));
    QVERIFY(cpg.open(QIODevice::WriteOnly));
    cpg.write("CP1251");
    cpg.close();
    // Connect must find the tables despite the case of their names.
    QVERIFY(OptimizerExport::Connect(Folders()).IsOk());
    AddPanel(QStringLiteral("P"), QString(), 600, 400);
    QVERIFY(OptimizerExport::Export(m_order, Folders(), false).status.IsOk());
    const QList<QVariantList> rows = DbfTables::Read(Path(QStringLiteral("convert.DBF")));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].last().toInt(), 77);
    // The sorted list (upper case first) shows the export wrote into "convert.DBF" and made no new
    // "Convert.dbf" beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files, QDir::Name),
             (QStringList{QStringLiteral("TYPES.CPG"), QStringLiteral("TYPES.DBF"), QStringLiteral("borders.Dbf"),
                          QStringLiteral("convert.DBF")}));
}

void TestExport::connect_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("connected");
    QTest::newRow("both tables") << QString() << true;
    // Connect checks only Convert and Borders, so a missing Types.dbf still connects.
    QTest::newRow("no Types.dbf: not checked here") << QStringLiteral("no types") << true;
    QTest::newRow("no Convert.DBF") << QStringLiteral("no convert") << false;
    QTest::newRow("nine fields") << QStringLiteral("nine fields") << false;
    QTest::newRow("a date among the ten") << QStringLiteral("date field") << false;
    QTest::newRow("no Borders.dbf") << QStringLiteral("no borders") << false;
    QTest::newRow("Borders without PRIPUSK") << QStringLiteral("no allowance") << false;
    QTest::newRow("not a table") << QStringLiteral("garbage") << false;
}

void TestExport::connect()
{
    QFETCH(QString, change);
    QFETCH(bool, connected);
    MakeTables("LDID/201");
    QList<FieldDef> fields = DbfTables::ConvertFields();
    if (change == u"no types")
        QFile::remove(Path(QStringLiteral("Types.dbf")));
    if (change == u"no convert")
        QFile::remove(Path(QStringLiteral("Convert.dbf")));
    if (change == u"nine fields")
        fields.removeLast();
    if (change == u"date field")
        fields[3] = {"DAY", 'D', 8};
    if (change == u"nine fields" || change == u"date field")
        QVERIFY(DbfTables::Make(Path(QStringLiteral("Convert")), "LDID/201", fields, {}));
    if (change == u"no borders")
        QFile::remove(Path(QStringLiteral("Borders.dbf")));
    if (change == u"no allowance")
        QVERIFY(
            DbfTables::Make(Path(QStringLiteral("Borders")), "LDID/201", {{"NAME", 'C', 50}, {"CODE", 'N', 6}}, {}));
    if (change == u"garbage") {
        QFile file(Path(QStringLiteral("Convert.dbf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Opening WriteOnly truncates the file, which then holds only this text.
        file.write("not a table");
    }
    const Status status = OptimizerExport::Connect(Folders());
    QCOMPARE(status.IsOk(), connected);
    // A message comes with every failure, and none with success.
    QCOMPARE(status.Message().isEmpty(), connected);
    if (change == u"nine fields")
        QCOMPARE(status.Message(), QStringLiteral("в таблице «Convert.dbf» 9 полей, нужно не меньше 10"));
}

void TestExport::command_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("code");
    QTest::newRow("written") << QString() << 0;
    QTest::newRow("reduced") << QStringLiteral("reduce") << 0;
    // The exit code is 2 for unreadable input and 1 for a refused size.
    QTest::newRow("tables unreadable") << QStringLiteral("no borders") << 2;
    QTest::newRow("order unreadable") << QStringLiteral("no order") << 2;
    QTest::newRow("Types.dbf unreadable") << QStringLiteral("no types") << 2;
    QTest::newRow("allowances past the piece") << QStringLiteral("too small") << 1;
}

// "Ralvex3 export" writes what the menu command writes; a failure changes nothing.
void TestExport::command()
{
    QFETCH(QString, change);
    QFETCH(int, code);
    MakeTables("LDID/201");
    // Types.dbf and Borders.dbf are rebuilt with the names used by the test order: ЛДСП Бук with
    // code 5, and edges 3 and 4 with allowances 1 and 2.
    QVERIFY(DbfTables::Make(Path(QStringLiteral("Types")), "LDID/201", DbfTables::TypesFields(),
                            {{QStringLiteral("ЛДСП Бук"), 5}}));
    QVERIFY(DbfTables::Make(Path(QStringLiteral("Borders")), "LDID/201", DbfTables::BordersFields(),
                            {{QStringLiteral("ПВХ Белый"), 3, 1}, {QStringLiteral("ПВХ Бук"), 4, 2}}));
    const QByteArray before = FileBytes(QStringLiteral("Convert.dbf"));
    if (change == u"no borders")
        QFile::remove(Path(QStringLiteral("Borders.dbf")));
    if (change == u"no types")
        QFile::remove(Path(QStringLiteral("Types.dbf")));
    if (change == u"too small")
        QVERIFY(DbfTables::Make(Path(QStringLiteral("Borders")), "LDID/201", DbfTables::BordersFields(),
                                {{QStringLiteral("ПВХ Белый"), 3, 1}, {QStringLiteral("ПВХ Бук"), 4, 600}}));
    QStringList args{QStringLiteral("export"),
                     change == u"no order" ? Path(QStringLiteral("none.zk3"))
                                           : QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3"),
                     QStringLiteral("--convert"),
                     m_dir->path(),
                     QStringLiteral("--sheets"),
                     m_dir->path(),
                     QStringLiteral("--data"),
                     QStringLiteral(RALVEX_TEST_DATA "/dirs/good")};
    if (change == u"reduce" || change == u"too small")
        args << QStringLiteral("--reduce");
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    QCOMPARE(CommandLine::Run(args, outStream, errStream), code);
    // The stream buffers its output, and flushing puts it into err before err is checked.
    errStream.flush();
    if (code != 0) {
        QVERIFY(!err.isEmpty());
        if (change == u"too small")
            QVERIFY2(err.startsWith(
                         QStringLiteral("Размер для 2D-Zarpel (размер панели за вычетом припусков торцовки) меньше 1 "
                                        "мм:\n  панель «Бок» короба «Тумба 1», строка заказа 1: 718 × -41")),
                     qPrintable(err));
        // Whatever the failure, Convert.dbf keeps the bytes it had before the command ran.
        QCOMPARE(FileBytes(QStringLiteral("Convert.dbf")), before);
        return;
    }
    const QList<QVariantList> rows = DbfTables::Read(Path(QStringLiteral("Convert.dbf")));
    QVERIFY(!rows.isEmpty());
    // The first panel: "Бок" of box "Тумба 1", 720 x 560, ЛДСП Бук, edge 1 ПВХ Бук, the others ПВХ Белый.
    const bool reduced = change == u"reduce";
    // Reduced, 720 loses 1 + 1 = 2 to give 718 and 560 loses 2 + 1 = 3 to give 557. The codes of
    // edges 3, 2, 1 and 4 are 3, 3, 4 and 3, then material 5.
    QCOMPARE(rows[0], (QVariantList{QStringLiteral("Бок/Тумба 1"), reduced ? 718 : 720, reduced ? 557 : 560, 2, 1, 3, 3,
                                    4, 3, 5}));
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestExport)
#include "tst_export.moc"
