/*
 * Drives the cut-list import in two ways: through CommandLine::Run with "import-csv", "export-csv"
 * and "cost" on files in temporary folders, and directly through CsvImport::Import and
 * CsvImport::Read on bytes in memory. initTestCase must run first, because it loads the sample
 * catalogue into m_dirs. The direct calls and the Mater and Edge lookups resolve names against
 * m_dirs, while every command-line run loads the same folder through --data. Run captures a
 * command's exit code and both output streams as strings, and Import writes a list as UTF-8 beside
 * the order and imports it. Describe flattens a panel into one line, so expected panels compare as
 * plain text.
 */
#include "cli/CommandLine.h"
#include "core/base/TextFile.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/interchange/CsvImport.h"
#include "core/model/TPanelList.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

// Cut lists brought into an order: "import-csv" and the columns of
// "export-csv" that make the trip back whole.
class TestCsvImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void roundTrip();
    void foreignList_data();
    void foreignList();
    void refusedWithItsLine_data();
    void refusedWithItsLine();
    void barInABoxNameImports();
    void intoAnOrder();
    void manyRefusalsCounted();
    void columnsTheUserMatched_data();
    void columnsTheUserMatched();

private:
    // What one command-line run left behind: its exit code and all it wrote to standard output and
    // standard error.
    struct Result
    {
        // The cases expect 0 on success, 1 when rows are refused and 2 when --out names the same
        // file as --order; Import gives −1 when it cannot write the list.
        int code;
        QString out;
        QString err;
    };
    // Runs one command in the same process, with its two streams written into strings.
    static Result Run(const QStringList &args);
    // import-csv of `text`, saved as "список.csv" in the folder, into "заказ.zk3" there.
    Result Import(const QTemporaryDir &dir, const QString &text) const;
    // The sample catalogue's entries by their key.
    const TMyMater *Mater(const QString &key) const { return m_dirs.Maters.FindMaterial(key); }
    // Keys take the form "type|colour", for example "ПВХ-2|Бук"; roundTrip verifies that every key
    // it uses was found.
    const TMyTorec *Edge(const QString &key) const { return m_dirs.Torecs.FindEdge(key); }
    // What a panel line holds, in one text to compare.
    static QString Describe(const TMyPanel &p);
    // Returns the whole file as bytes, or an empty array when the file cannot be opened.
    static QByteArray ReadAll(const QString &path);

    // Loaded once in initTestCase from m_data; the in-memory imports and the Load calls resolve
    // materials and edge bandings against it.
    ReferenceDirectories m_dirs;
    // The sample-data folder given at build time; every command-line run passes it as --data, so
    // the tool sees the same catalogue as m_dirs.
    const QString m_data = QStringLiteral(RALVEX_SAMPLE_DATA);
};

void TestCsvImport::initTestCase()
{
    // Test mode points QStandardPaths at test-only locations, so the runs below do not read or
    // write the user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    // Every later lookup and import needs this catalogue, so a failed load fails here rather than
    // in each case.
    QVERIFY(m_dirs.LoadAll(m_data).IsOk());
}

TestCsvImport::Result TestCsvImport::Run(const QStringList &args)
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int code = CommandLine::Run(args, outStream, errStream);
    // Flushing moves text still buffered in the streams into out and err before they are returned.
    outStream.flush();
    errStream.flush();
    return {code, out, err};
}

QString TestCsvImport::Describe(const TMyPanel &p)
{
    QString text = p.Name;
    // The box part appears only for a boxed panel: box name, rule, box count and box description;
    // a box read without rule or count columns shows as «» ×1 «».
    if (!p.KName.isEmpty())
        text += QStringLiteral(" [%1 «%2» ×%3 «%4»]").arg(p.KName, p.KType).arg(p.KKol).arg(p.KDescription);
    // A missing material or edge banding prints "-", so a failed lookup shows in the compared text
    // instead of being dereferenced.
    const auto key = [](const TMyTorec *t) { return t ? t->Key() : QStringLiteral("-"); };
    // Length comes before width, then count, material key, the four edge keys and the groove, with
    // " не в раскрой" added when the panel is left out of cutting.
    return text
           + QStringLiteral(" %1×%2×%3 %4 %5 %6 %7 %8 паз %9")
                 .arg(p.Length)
                 .arg(p.Width)
                 .arg(p.Kol)
                 .arg(p.Mater ? p.Mater->Key() : QStringLiteral("-"), key(p.Torec1), key(p.Torec2), key(p.Torec3),
                      key(p.Torec4))
                 .arg(p.Slot)
           + (p.Cutting ? QString() : QStringLiteral(" не в раскрой"));
}

QByteArray TestCsvImport::ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Boxes with their rules, counts and descriptions, loose panels, every
// edge banding's kind and every groove: the list written again is the same
// file, and the order costs the same.
void TestCsvImport::roundTrip()
{
    TPanelList order;
    // Each row gets length 720 + slot and width 560 − slot, so the rows differ, and it is left out
    // of cutting exactly when slot is 2, so both values of Cutting make the trip.
    const auto add = [&](const QString &name, const QString &box, const QString &rule, int boxes, int slot,
                         const QString &mater, const QStringList &edges) {
        TMyPanel p;
        p.Name = name;
        p.KName = box;
        p.KType = rule;
        p.KKol = boxes;
        // The box description holds a semicolon and double quotes, which survive only if the
        // export quotes them and the import reads the quoting back.
        p.KDescription = box.isEmpty() ? QString() : QStringLiteral("Кухня; 600 \"угол\"");
        p.Description = QStringLiteral("к ") + name;
        p.Length = 720 + slot;
        p.Width = 560 - slot;
        p.Kol = 2;
        p.Slot = slot;
        p.Mater = Mater(mater);
        p.Torec1 = Edge(edges.at(0));
        p.Torec2 = Edge(edges.at(1));
        p.Torec3 = Edge(edges.at(2));
        p.Torec4 = Edge(edges.at(3));
        p.Shem = QStringLiteral("Бук");
        p.Cutting = slot != 2;
        // QVERIFY returns from the lambda only, but the failure is still recorded and the case
        // fails.
        QVERIFY(p.Mater && p.Torec1 && p.Torec2 && p.Torec3 && p.Torec4);
        order.Add(p);
    };
    // Four kinds of banding, one per side, with the third side left unbanded.
    const QStringList mixed{QStringLiteral("ПВХ-2|Бук"), QStringLiteral("ПВХ-0,4|Бук"), QStringLiteral("Нет|"),
                            QStringLiteral("АБС-1|Белый")};
    const QStringList none{QStringLiteral("Нет|"), QStringLiteral("Нет|"), QStringLiteral("Нет|"),
                           QStringLiteral("Нет|")};
    // Both Тумба 1 rows give the same rule and box count, as the import requires of every row of
    // one box.
    add(QStringLiteral("Бок"), QStringLiteral("Тумба 1"), QStringLiteral("Тумба напольная"), 3, 1,
        QStringLiteral("ЛДСП-16|Бук"), mixed);
    add(QStringLiteral("Дно"), QStringLiteral("Тумба 1"), QStringLiteral("Тумба напольная"), 3, 2,
        QStringLiteral("ЛДСП-16|Белый"), none);
    add(QStringLiteral("Бок"), QStringLiteral("Пенал 1"), QStringLiteral("Пенал"), 1, 0, QStringLiteral("МДФ-19|Венге"),
        mixed);
    // A loose panel whose name holds the semicolon separator.
    add(QStringLiteral("Полка; верхняя"), QString(), QString(), 0, 2, QStringLiteral("ДВП|Белый"), none);
    add(QStringLiteral("Фасад"), QString(), QString(), 0, 1, QStringLiteral("МДФ-19|Белый"), mixed);

    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("заказ.zk3"));
    QVERIFY(order.Save(first).IsOk());
    const QString csv = dir.filePath(QStringLiteral("список.csv"));
    const QString again = dir.filePath(QStringLiteral("снова.zk3"));
    const QString csvAgain = dir.filePath(QStringLiteral("снова.csv"));
    // The order goes out to CSV, back into a new order and out again; equal bytes in the two lists
    // mean every exported column came back unchanged.
    QCOMPARE(
        Run({QStringLiteral("export-csv"), first, QStringLiteral("--out"), csv, QStringLiteral("--data"), m_data}).code,
        0);
    const Result imported =
        Run({QStringLiteral("import-csv"), csv, QStringLiteral("--out"), again, QStringLiteral("--data"), m_data});
    // On failure, the command's standard error is printed with the case.
    QVERIFY2(imported.code == 0, qPrintable(imported.err));
    QCOMPARE(
        Run({QStringLiteral("export-csv"), again, QStringLiteral("--out"), csvAgain, QStringLiteral("--data"), m_data})
            .code,
        0);
    QCOMPARE(ReadAll(csvAgain), ReadAll(csv));

    // The cost report of the re-imported order must match the original's exactly, at two decimals.
    const Result cost = Run({QStringLiteral("cost"), first, QStringLiteral("--data"), m_data,
                             QStringLiteral("--decimals"), QStringLiteral("2")});
    const Result costAgain = Run({QStringLiteral("cost"), again, QStringLiteral("--data"), m_data,
                                  QStringLiteral("--decimals"), QStringLiteral("2")});
    QCOMPARE(cost.code, 0);
    QVERIFY2(cost.out.startsWith(QStringLiteral("Стоимость: ")), qPrintable(cost.out));
    QCOMPARE(costAgain.out, cost.out);
}

void TestCsvImport::foreignList_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("panels");
    // Nameless rows are named by the given prefix and a number, and sides with no banding column
    // get "Нет|".
    const QString plain =
        QStringLiteral("Панель 1 600×400×2 ЛДСП-16|Бук Нет| Нет| Нет| Нет| паз 0\n"
                       "Панель 2 300×200×1 ДВП|Белый ПВХ-2|Бук Нет| Нет| АБС-1|Белый паз 1 не в раскрой");
    // Comma separators, decimal points, lower-case material, colour and banding names, columns in
    // their own order, a groove given as "по длине" and "нет" for cutting must all give the panels
    // above.
    QTest::newRow("comma, decimal point, columns reordered")
        << QStringLiteral(
               "Количество,Цвет,Материал,\"Ширина, мм\",\"Длина, мм\",Торцовка 1,Торцовка 4,Паз,В раскрой\r\n"
               "2,бук,лдсп-16,400.0,600,,,,\r\n"
               "1,Белый,ДВП,200,300.0,пвх-2 БУК,абс-1 белый,по длине,нет\r\n")
               .toUtf8()
        << plain;
    QByteArray cp1251;
    // The same list in code page 1251, with semicolons, a decimal comma and "Нет"/"Да", must read
    // the same.
    QVERIFY(TextFile::Encode(QStringLiteral("Длина, мм;Ширина, мм;Количество;Материал;Цвет;Торцовка 1;Торцовка 4;"
                                            "Паз;В раскрой\r\n"
                                            "600;400;2;ЛДСП-16;Бук;;;Нет;Да\r\n"
                                            "300,0;200;1;ДВП;белый;ПВХ-2 Бук;АБС-1 Белый;По длине;Нет\r\n"),
                             &cp1251));
    QTest::newRow("code page 1251") << cp1251 << plain;
    // A UTF-8 byte-order mark and tab separators are read; with a box column but no rule or count
    // columns, a box gets an empty rule and a count of 1, and the only nameless row is named
    // "Панель 1" although it is the second row.
    QTest::newRow("tab, byte-order mark, boxes without their columns")
        << QByteArray("\xEF\xBB\xBF")
               + QStringLiteral("Название\tКороб\tДлина, мм\tШирина, мм\tКоличество\tМатериал\tЦвет\r\n"
                                "Бок\tК1\t720\t560\t2\tЛДСП-16\tБук\r\n"
                                "\tК1\t500\t560\t1\tЛДСП-16\tБук\r\n"
                                "Полка\t\t500\t300\t3\tЛДСП-16\tБук\r\n")
                     .toUtf8()
        << QStringLiteral("Бок [К1 «» ×1 «»] 720×560×2 ЛДСП-16|Бук Нет| Нет| Нет| Нет| паз 0\n"
                          "Панель 1 [К1 «» ×1 «»] 500×560×1 ЛДСП-16|Бук Нет| Нет| Нет| Нет| паз 0\n"
                          "Полка 500×300×3 ЛДСП-16|Бук Нет| Нет| Нет| Нет| паз 0");
}

void TestCsvImport::foreignList()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, panels);
    TPanelList order;
    // Import fills order and returns the reasons for refused rows; an empty list means every row
    // was taken.
    const CsvImport::Result result = CsvImport::Import(bytes, m_dirs, QStringLiteral("Панель "), &order);
    QVERIFY2(result.reasons.isEmpty(), qPrintable(result.reasons.join(u'\n')));
    QStringList described;
    for (int i = 0; i < order.Count(); ++i)
        described.append(Describe(order.Item(i)));
    QCOMPARE(described.join(u'\n'), panels);
}

void TestCsvImport::refusedWithItsLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    const QString header = QStringLiteral("Название;Длина, мм;Ширина, мм;Количество;Материал;Цвет\r\n"
                                          "Бок;720;560;2;ЛДСП-16;Бук\r\n");
    QTest::newRow("missing material") << header + QStringLiteral("Дно;500;560;1;ЛДСП 18;Графит\r\n")
                                      << QStringLiteral("строка 3: нет материала «ЛДСП 18 Графит»");
    // Counts must be whole numbers from 1 to 2000000, and sizes whole numbers from 1 to 1000000.
    QTest::newRow("count below 1") << header + QStringLiteral("Дно;500;560;0;ЛДСП-16;Бук\r\n")
                                   << QStringLiteral("строка 3: «Количество»: «0» не целое число от 1 до 2000000");
    QTest::newRow("size over the panels tab's")
        << header + QStringLiteral("Дно;500;1000001;1;ЛДСП-16;Бук\r\n")
        << QStringLiteral("строка 3: «Ширина, мм»: «1000001» не целое число от 1 до "
                          "1000000");
    // With no material column, each row is refused and the reason names the expected header.
    QTest::newRow("no material column") << QStringLiteral("Длина, мм;Ширина, мм;Количество\r\n720;560;2\r\n")
                                        << QStringLiteral("строка 2: не указан материал («Материал»)");
    QTest::newRow("unknown edge banding")
        << QStringLiteral("Длина, мм;Ширина, мм;Количество;Материал;Цвет;Торцовка 2\r\n"
                          "720;560;2;ЛДСП-16;Бук;ПВХ-9 Бук\r\n")
        << QStringLiteral("строка 2: нет торцовки «ПВХ-9 Бук» («Торцовка 2»)");
    // Every row of a box must repeat the rule and box count of the row where the box first
    // appears, and the refusal names that row.
    QTest::newRow("a box's rows of two counts")
        << QStringLiteral("Название;Короб;Коробов;Длина, мм;Ширина, мм;Количество;Материал;Цвет\r\n"
                          "Бок;Тумба;2;720;560;4;ЛДСП-16;Бук\r\nДно;Тумба;3;560;500;3;ЛДСП-16;Бук\r\n")
        << QStringLiteral("строка 3: короб «Тумба»: «Тип короба» или «Коробов» не те, что в его строке 2");
    QTest::newRow("a box's first row refused alone")
        << QStringLiteral("Название;Короб;Коробов;Длина, мм;Ширина, мм;Количество;Материал;Цвет\r\n"
                          "Бок;Тумба;два;720;560;4;ЛДСП-16;Бук\r\nДно;Тумба;2;560;500;2;ЛДСП-16;Бук\r\n")
        << QStringLiteral("строка 2: «Коробов»: «два» не целое число от 1 до 2000000");
    // Only "Да" and "Нет" are taken for cutting; "0" is refused.
    QTest::newRow("to cutting neither yes nor no")
        << QStringLiteral("Длина, мм;Ширина, мм;Количество;Материал;Цвет;В раскрой\r\n720;560;2;ЛДСП-16;Бук;0\r\n")
        << QStringLiteral("строка 2: «В раскрой»: «0» не «Да» и не «Нет»");
    // Texts an order file cannot carry: it would open as other boxes and panels.
    const QString boxes = QStringLiteral("Название;Короб;Длина, мм;Ширина, мм;Количество;Материал;Цвет\r\n");
    QTest::newRow("box name with a colon")
        << boxes + QStringLiteral("Бок;Тумба:2;720;560;2;ЛДСП-16;Бук\r\n")
        << QStringLiteral("строка 2: Название короба не должно содержать символ \":\"");
    // A line break inside a quoted field still reports the line the row starts on.
    QTest::newRow("name with a line break")
        << boxes + QStringLiteral("\"Бок\r\nлевый\";;720;560;2;ЛДСП-16;Бук\r\n")
        << QStringLiteral("строка 2: Название панели не должно содержать перевод строки");
    QTest::newRow("name with a zero character")
        << boxes + QStringLiteral("Бок") + QChar(0) + QStringLiteral(";;720;560;2;ЛДСП-16;Бук\r\n")
        << QStringLiteral("строка 2: Название панели не должно содержать "
                          "символ с кодом 0");
    // A box name holding a character outside the code page is refused, and the reason quotes that
    // character.
    QTest::newRow("box name outside the code page")
        << boxes + QStringLiteral("Бок;Müller;720;560;2;ЛДСП-16;Бук\r\n")
        << QStringLiteral("строка 2: Название короба не должно содержать символ \"ü\"");
}

// "|" parts the fields of a box file, not of an order: a box so named imports.
void TestCsvImport::barInABoxNameImports()
{
    QTemporaryDir dir;
    const Result r = Import(dir, QStringLiteral("Название;Короб;Описание короба;Длина, мм;Ширина, мм;Количество;"
                                                "Материал;Цвет\r\nБок;Тумба|1;низ|лев;720;560;2;ЛДСП-16;Бук\r\n"));
    QCOMPARE(r.code, 0);
    TPanelList order;
    QVERIFY(order.Load(dir.filePath(QStringLiteral("заказ.zk3")), m_dirs.Maters, m_dirs.Torecs));
    // The saved order, loaded back, keeps the bar inside the box name.
    QCOMPARE(order.Item(0).KName, QStringLiteral("Тумба|1"));
}

// Nothing is written, and every refused row is named with its line.
void TestCsvImport::refusedWithItsLine()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const Result r = Import(dir, text);
    QCOMPARE(r.code, 1);
    // Standard error holds exactly one line, the list's path followed by the reason, so no other
    // row of the list was reported.
    QCOMPARE(r.err, dir.filePath(QStringLiteral("список.csv")) + QStringLiteral(": ") + reason + u'\n');
    // A refused list writes no order at all, not even its good rows.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("заказ.zk3"))));
}

TestCsvImport::Result TestCsvImport::Import(const QTemporaryDir &dir, const QString &text) const
{
    const QString csv = dir.filePath(QStringLiteral("список.csv"));
    QFile file(csv);
    // A failed open or a short write returns −1 with a message, so the caller's comparison with 0
    // or 1 fails before any import runs.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) != text.toUtf8().size())
        return {-1, {}, QStringLiteral("не записан ") + csv};
    file.close();
    return Run({QStringLiteral("import-csv"), csv, QStringLiteral("--out"), dir.filePath(QStringLiteral("заказ.zk3")),
                QStringLiteral("--data"), m_data});
}

// --order: the order's lines stay first; a box it has already is refused
// rather than joined, and the order is never written over.
void TestCsvImport::intoAnOrder()
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("список.csv"));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("Название;Короб;Длина, мм;Ширина, мм;Количество;Материал;Цвет\r\n"
                              "Бок;Тумба 1;720;560;2;ЛДСП-16;Бук\r\n")
                   .toUtf8());
    file.close();
    const QString first = dir.filePath(QStringLiteral("первый.zk3"));
    const QString second = dir.filePath(QStringLiteral("второй.zk3"));
    const QString third = dir.filePath(QStringLiteral("третий.zk3"));
    const QString data[] = {QStringLiteral("--data"), m_data};
    // The first import creates an order that holds box Тумба 1.
    QCOMPARE(Run({QStringLiteral("import-csv"), csv, QStringLiteral("--out"), first, data[0], data[1]}).code, 0);
    // Importing the same list into that order clashes on the box, giving exit code 1 and no second
    // file.
    const Result clash = Run({QStringLiteral("import-csv"), csv, QStringLiteral("--out"), second,
                              QStringLiteral("--order"), first, data[0], data[1]});
    QCOMPARE(clash.code, 1);
    QCOMPARE(clash.err, csv + QStringLiteral(": строка 2: короб «Тумба 1» уже есть в заказе\n"));
    QVERIFY(!QFile::exists(second));
    const QByteArray before = ReadAll(first);
    // When --out names the order file itself, the exit code is 2 and the file keeps its bytes.
    QCOMPARE(Run({QStringLiteral("import-csv"), csv, QStringLiteral("--out"), first, QStringLiteral("--order"), first,
                  data[0], data[1]})
                 .code,
             2);
    QCOMPARE(ReadAll(first), before);

    // Opening with WriteOnly truncates the file, so the list now holds a single loose panel.
    file.setFileName(csv);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("Название;Длина, мм;Ширина, мм;Количество;Материал;Цвет\r\n"
                              "Полка;500;300;1;ЛДСП-16;Белый\r\n")
                   .toUtf8());
    file.close();
    QCOMPARE(Run({QStringLiteral("import-csv"), csv, QStringLiteral("--out"), third, QStringLiteral("--order"), first,
                  data[0], data[1]})
                 .code,
             0);
    TPanelList order;
    QVERIFY(order.Load(third, m_dirs.Maters, m_dirs.Torecs).IsOk());
    // The order's own panel comes first, with the imported one after it.
    QCOMPARE(order.Count(), 2);
    QCOMPARE(order.Item(0).Name + u'/' + order.Item(0).KName, QStringLiteral("Бок/Тумба 1"));
    QCOMPARE(order.Item(1).Name + u'/' + order.Item(1).KName, QStringLiteral("Полка/"));
}

// A list saved wrongly fails on every row: the first hundred are named.
void TestCsvImport::manyRefusalsCounted()
{
    QString text = QStringLiteral("Длина, мм;Ширина, мм;Количество;Материал;Цвет\r\n");
    // 150 rows, each with a count of 0, so every one is refused.
    for (int i = 0; i < 150; ++i)
        text += QStringLiteral("600;400;0;ЛДСП-16;Бук\r\n");
    TPanelList order;
    const CsvImport::Result result = CsvImport::Import(text.toUtf8(), m_dirs, QStringLiteral("п"), &order);
    // A hundred reasons plus one summary line counting the other 50.
    QCOMPARE(result.reasons.size(), 101);
    QCOMPARE(result.reasons.first(), QStringLiteral("строка 2: «Количество»: «0» не целое число от 1 до 2000000"));
    QCOMPARE(result.reasons.at(99).left(11), QStringLiteral("строка 101:"));
    QCOMPARE(result.reasons.last(), QStringLiteral("и еще ошибок: 50"));
    // With any row refused, nothing is added to the order.
    QCOMPARE(order.Count(), 0);
}

void TestCsvImport::columnsTheUserMatched_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<CsvImport::Columns>("columns");
    QTest::addColumn<QString>("panels");
    QTest::addColumn<QStringList>("missing");
    // Headers the importer does not know; the second row has no name and a decimal point in its
    // length.
    const QString english = QStringLiteral("Name,Qty,Length,Width,Material,Colour\r\n"
                                           "Side,2,720,560,ЛДСП-16,Бук\r\n"
                                           ",1,500.0,300,ДВП,Белый\r\n");
    const QString russian = QStringLiteral("Название;Длина, мм;Ширина, мм;Количество;Материал;Цвет\r\n"
                                           "Бок;720;560;2;ЛДСП-16;Бук\r\n");
    // Columns maps each header the importer expects to the zero-based column the user chose.
    const CsvImport::Columns all{{QStringLiteral("Название"), 0},  {QStringLiteral("Количество"), 1},
                                 {QStringLiteral("Длина, мм"), 2}, {QStringLiteral("Ширина, мм"), 3},
                                 {QStringLiteral("Материал"), 4},  {QStringLiteral("Цвет"), 5}};
    QTest::newRow("English headers, every column matched")
        << english << all
        << QStringLiteral("Side 720×560×2 ЛДСП-16|Бук Нет| Нет| Нет| Нет| паз 0\n"
                          "Панель 1 500×300×1 ДВП|Белый Нет| Нет| Нет| Нет| паз 0")
        << QStringList();
    CsvImport::Columns noCount = all;
    // Index 6 points past the header's six columns, so the count column is missing and no panels
    // come out.
    noCount.insert(QStringLiteral("Количество"), 6);
    QTest::newRow("a column past the header's")
        << english << noCount << QString() << QStringList{QStringLiteral("Количество")};
    // With nothing matched in the English list, only length, width and count are reported missing,
    // in that order.
    QTest::newRow("nothing matched") << english << CsvImport::Columns() << QString()
                                     << QStringList{QStringLiteral("Длина, мм"), QStringLiteral("Ширина, мм"),
                                                    QStringLiteral("Количество")};
    // −1 drops the name column even though the header names it, so the panel gets a generated
    // name.
    QTest::newRow("a column its header names left out")
        << russian << CsvImport::Columns{{QStringLiteral("Название"), -1}}
        << QStringLiteral("Панель 1 720×560×2 ЛДСП-16|Бук Нет| Нет| Нет| Нет| паз 0") << QStringList();
    // The user's choice wins over the header: length and width are read from each other's columns,
    // giving 560 × 720.
    QTest::newRow("the user's word over the header")
        << russian << CsvImport::Columns{{QStringLiteral("Длина, мм"), 2}, {QStringLiteral("Ширина, мм"), 1}}
        << QStringLiteral("Бок 560×720×2 ЛДСП-16|Бук Нет| Нет| Нет| Нет| паз 0") << QStringList();
}

// The window's answer to a list whose header names its columns otherwise.
void TestCsvImport::columnsTheUserMatched()
{
    QFETCH(QString, text);
    QFETCH(CsvImport::Columns, columns);
    QFETCH(QString, panels);
    QFETCH(QStringList, missing);
    TPanelList order;
    // Read takes the order by reference and returns the panels, the header cells, the columns
    // still missing, the faults and the refused rows.
    const CsvImport::Reading reading =
        CsvImport::Read(text.toUtf8(), m_dirs, QStringLiteral("Панель "), order, columns);
    QCOMPARE(reading.missing, missing);
    // The header is the list's first line, split at semicolons when the text has any and at commas
    // otherwise.
    QCOMPARE(reading.header, text.section(QStringLiteral("\r\n"), 0, 0).split(text.contains(u';') ? u';' : u','));
    // Faults appear exactly when some required column is missing.
    QCOMPARE(reading.faults.isEmpty(), missing.isEmpty());
    QVERIFY2(reading.refused.isEmpty(), qPrintable(reading.refused.join(u'\n')));
    QStringList described;
    for (const TMyPanel &panel : reading.panels)
        described.append(Describe(panel));
    QCOMPARE(described.join(u'\n'), panels);
}

// QTEST_GUILESS_MAIN runs the slots under a core application without a GUI.
QTEST_GUILESS_MAIN(TestCsvImport)
#include "tst_csvimport.moc"
