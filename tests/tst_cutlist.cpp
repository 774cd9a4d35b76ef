/*
 * Tests the cut-list side of an order: piece numbering across lines, labels and cards, the cut
 * size left after edge banding, the refusal of pieces too small to saw, the semicolon CSV export
 * and its command, and the Code 128 barcode on labels. Each test builds its order with Order(),
 * whose panels hold pointers to the material and banding fields of the test object, so such an
 * order is valid only while that object lives. ReadCsv parses the export back so that rows can be
 * compared field by field. initTestCase switches standard paths to test mode before any test runs.
 */
#include "cli/CommandLine.h"
#include "core/directories/TMaterList.h"
#include "core/directories/TTorecList.h"
#include "core/interchange/CsvExport.h"
#include "core/model/CutSize.h"
#include "core/model/TPanelList.h"
#include "core/reports/Barcode.h"
#include "core/model/PieceNumbers.h"
#include "core/reports/ReportRows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <limits>

// Piece numbers, cut sizes, labels and the CSV cut list.
namespace {
// Splits a UTF-8 literal on '|' into the expected fields of one CSV row; an empty field between
// two bars stays an empty string, so "a||b" gives three fields.
QStringList Fields(const char *joined)
{
    return QString::fromUtf8(joined).split(u'|');
}
} // namespace

// The material and banding members below serve as reference data: every panel that Order() or
// cutSize() builds points at them.
class TestCutList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pieceNumbersAndLabels();
    void labelsFollowTheFilterButKeepTheirNumbers();
    void cutSize_data();
    void cutSize();
    void cutSizeBelowOneRefused_data();
    void cutSizeBelowOneRefused();
    void csvReadsBack();
    void csvQuotesWhatNeedsIt_data();
    void csvQuotesWhatNeedsIt();
    void failedWriteKeepsOldFile();
    void barcodeIsCode128();
    void exportCommand_data();
    void exportCommand();

private:
    TPanelList Order() const;
    // A reader of the format as spreadsheets read it: semicolons, quoted
    // fields with doubled quotes, CR LF rows.
    static QList<QStringList> ReadCsv(const QString &text);

    // The only material of every test panel; its type and colour together give the label's
    // material text "ЛДСП Бук", and the CSV writes them as separate columns.
    TMyMater m_beech{QStringLiteral("ЛДСП"), QStringLiteral("Бук"), 100};
    // The third argument is the thickness that cutSize() tables by: m_none and m_thin are both 0
    // mm and take nothing off the cut size, while m_one, m_two and m_three take 1, 2 and 3 mm off
    // the side they band.
    TMyTorec m_none{QStringLiteral("Нет"), QString(), 0, 0};
    TMyTorec m_thin{QStringLiteral("ПВХ-0,4"), QStringLiteral("Бук"), 0, 9.5};
    TMyTorec m_one{QStringLiteral("ПВХ-1"), QStringLiteral("Бук"), 1, 15};
    TMyTorec m_two{QStringLiteral("ПВХ-2"), QStringLiteral("Бук"), 2, 27.5};
    TMyTorec m_three{QStringLiteral("АБС-3"), QStringLiteral("Бук"), 3, 40};
};

void TestCutList::initTestCase()
{
    // Test mode sends QStandardPaths to test-only locations, so nothing written through them
    // reaches the user's real settings or data; it is set before the first test.
    QStandardPaths::setTestModeEnabled(true);
}

// A loose panel of one piece, a loose panel of four, and a box of two with a
// side of two pieces per box.
TPanelList TestCutList::Order() const
{
    TPanelList order;
    // Adds one 600 × 400 panel; an empty box name marks a loose panel and leaves its box type
    // empty as well.
    const auto add = [&](const QString &name, const QString &box, int kol, int kkol) {
        TMyPanel p;
        p.Name = name;
        p.KName = box;
        p.KType = box.isEmpty() ? QString() : QStringLiteral("Тумба");
        p.Length = 600;
        p.Width = 400;
        p.Kol = kol;
        p.KKol = kkol;
        p.Mater = &m_beech;
        // Sides 1 to 3 carry 1, 2 and 3 mm bandings and side 4 none, which gives a cut size of 595
        // × 399 and a label banded on its first three sides only.
        p.Torec1 = &m_one;
        p.Torec2 = &m_two;
        p.Torec3 = &m_three;
        p.Torec4 = &m_none;
        order.Add(p);
    };
    // Numbering runs through the lines in order, one number per piece, so these four lines hold
    // pieces 1, 2–5, 6–9 and 10–11.
    add(QStringLiteral("Полка"), QString(), 1, 0);
    add(QStringLiteral("Дверь"), QString(), 4, 0);
    add(QStringLiteral("Бок"), QStringLiteral("к1"), 4, 2);
    add(QStringLiteral("Дно"), QStringLiteral("к1"), 2, 2);
    return order;
}

void TestCutList::pieceNumbersAndLabels()
{
    const TPanelList order = Order();
    const PieceNumbers pieces(order);
    // 1 + 4 + 4 + 2 = 11: the two box lines count Kol pieces each, not Kol times KKol.
    QCOMPARE(pieces.Total(), 11);
    // A line of one piece shows a single number; a longer run shows its first and last numbers
    // joined by an en dash.
    QCOMPARE(pieces.Range(0), QStringLiteral("1"));
    QCOMPARE(pieces.Range(1), QStringLiteral("2–5"));
    QCOMPARE(pieces.Range(2), QStringLiteral("6–9"));
    QCOMPARE(pieces.Range(3), QStringLiteral("10–11"));

    // The order's name comes from the file's base name, so the folder and the .zk3 suffix are
    // dropped and label 6 reads "Кухня".
    const QList<ReportRows::Label> labels =
        ReportRows::Labels(order, QStringLiteral("/tmp/Кухня.zk3"), ReportRows::PanelFilter::All);
    QCOMPARE(labels.size(), 11);
    // LabelSource is given no path and still counts the same 11 labels, so the count does not
    // depend on the order's name.
    QCOMPARE(ReportRows::LabelSource(order, QString(), ReportRows::PanelFilter::All).Count(), 11);
    // While no filter drops anything, there is one label per piece, numbered 1 to 11 in order with
    // no gaps.
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(labels.at(i).piece, qint64(i + 1));
    QCOMPARE(labels.at(1).panelName, QStringLiteral("Дверь"));
    // Label index 5 is piece 6, the first piece of the boxed side line.
    QCOMPARE(labels.at(5).boxName, QStringLiteral("к1"));
    QCOMPARE(labels.at(5).orderName, QStringLiteral("Кухня"));
    QCOMPARE(labels.at(5).size, QStringLiteral("600 × 400"));
    QCOMPARE(labels.at(5).material, QStringLiteral("ЛДСП Бук"));
    // Expected for label 1, the shelf: sides 1–3 carry real bandings, while side 4 carries the
    // "Нет" entry, which does not count as banded.
    const bool banded[4] = {true, true, true, false};
    for (int side = 0; side < 4; ++side)
        QCOMPARE(labels.at(0).banded[side], banded[side]);

    // The card of a line carries the same numbers as its labels.
    const QList<ReportRows::Card> cards = ReportRows::Cards(order, 0, 2, true, ReportRows::PanelFilter::All);
    // Card index 2 is the third line, the boxed side, so it carries the same range 6–9 as its
    // labels, with the number sign in front.
    QCOMPARE(cards.at(2).pieces, QStringLiteral("№ 6–9"));
}

void TestCutList::labelsFollowTheFilterButKeepTheirNumbers()
{
    TPanelList order = Order();
    // The four doors leave cutting and the boxed sides drop to no pieces, so under the Cutting
    // filter only the shelf and the bottom's two pieces remain as labels.
    order.Item(1).Cutting = false;
    order.Item(2).Kol = 0;
    const QList<ReportRows::Label> labels = ReportRows::Labels(order, QString(), ReportRows::PanelFilter::Cutting);
    QCOMPARE(labels.size(), 3);
    QCOMPARE(labels.at(0).piece, qint64(1));
    // The bottom keeps the numbers 6–7 it has in the whole order: the filtered-out doors still
    // hold 2–5, and the empty side line holds none.
    QCOMPARE(labels.at(1).piece, qint64(6));
    // With no file path, the order name falls back to the fixed text for an unsaved order.
    QCOMPARE(labels.at(0).orderName, QStringLiteral("Несохраненный"));
    const QList<ReportRows::Card> cards = ReportRows::Cards(order, 0, 2, false, ReportRows::PanelFilter::All);
    // The third line now has no pieces and false is passed, and its card shows no range.
    QCOMPARE(cards.at(2).pieces, QString());
}

void TestCutList::cutSize_data()
{
    QTest::addColumn<int>("side1");
    QTest::addColumn<int>("side2");
    QTest::addColumn<int>("side3");
    QTest::addColumn<int>("side4");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("width");
    // Thicknesses 0 (no banding or a thin one), 1, 2 and 3 mm.
    QTest::newRow("none") << 0 << 0 << 0 << 0 << 600 << 400;
    // Sides 2 and 3 (2 + 3 mm) come off the length, 600 − 5 = 595; sides 1 and 4 (1 + 0 mm) come
    // off the width, 400 − 1 = 399.
    QTest::newRow("each side its own") << 1 << 2 << 3 << 0 << 595 << 399;
    // Sides 1 and 4 run along the length, so their 2 + 3 mm shorten only the width: 400 − 5 = 395.
    QTest::newRow("length sides only") << 2 << 0 << 0 << 3 << 600 << 395;
    // Sides 2 and 3 take 3 + 1 mm off the length, 600 − 4 = 596, and leave the width whole.
    QTest::newRow("width sides only") << 0 << 3 << 1 << 0 << 596 << 400;
    QTest::newRow("all thick") << 3 << 3 << 2 << 1 << 595 << 396;
}

void TestCutList::cutSize()
{
    QFETCH(int, side1);
    QFETCH(int, side2);
    QFETCH(int, side3);
    QFETCH(int, side4);
    QFETCH(int, length);
    QFETCH(int, width);
    // Indexed by thickness 0–3; 0 picks the thin banding rather than none, so a banding that has a
    // name but no thickness also leaves the size whole.
    const TMyTorec *byThickness[] = {&m_thin, &m_one, &m_two, &m_three};
    TMyPanel p;
    p.Length = 600;
    p.Width = 400;
    p.Kol = 1;
    p.Mater = &m_beech;
    p.Torec1 = byThickness[side1];
    p.Torec2 = byThickness[side2];
    p.Torec3 = byThickness[side3];
    p.Torec4 = byThickness[side4];
    // CutSize::Of reads all four banding pointers of the panel, and every one of them is set here.
    const CutSize cut = CutSize::Of(p);
    QCOMPARE(cut.length, length);
    QCOMPARE(cut.width, width);
    // The text form must show the same two numbers as the computed size.
    QCOMPARE(ReportRows::CutSizeText(p), QStringLiteral("Раскрой: %1 × %2").arg(length).arg(width));
}

void TestCutList::cutSizeBelowOneRefused_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("refusal");
    // The start of every refusal: it names the panel, its box and its 1-based order line, then
    // gives the cut size that fell below 1 mm.
    const QString heading = QStringLiteral("Размер для раскроя (размер панели за вычетом толщины торцовки) меньше 1 "
                                           "мм:\n  панель «Дно» короба «к1», строка заказа 4: ");
    // Bandings of 1 mm (side 1) and none (side 4) on the length sides.
    QTest::newRow("banding thicker than the panel") << 1 << heading + QStringLiteral("595 × 0");
    // A width of 2 less the 1 mm banding leaves exactly 1 mm, the smallest size accepted, so there
    // is no refusal.
    QTest::newRow("one millimetre left") << 2 << QString();
    // int's minimum less 1 mm cannot be held in an int; the expected text shows that the width is
    // computed and printed in a wider type.
    QTest::newRow("least width, no wrap")
        << std::numeric_limits<int>::min() << heading + QStringLiteral("595 × -2147483649");
}

// A piece that cannot be sawn refuses the outputs that show cut sizes: the
// CSV (nothing written) and, through the same check, the cards and labels.
void TestCutList::cutSizeBelowOneRefused()
{
    QFETCH(int, width);
    QFETCH(QString, refusal);
    TPanelList order = Order();
    // Deleting the bottom and adding it again moves it to the end of the list, where it is still
    // the fourth line, which matches "строка заказа 4".
    TMyPanel narrow = order.Item(3);
    narrow.Width = width;
    order.Delete(3);
    order.Add(narrow);
    // The refusal is the whole message, or an empty string when every piece has at least 1 × 1 mm
    // left.
    QCOMPARE(CutSize::Refusal(order), refusal);
    // The CSV refuses only when it is asked for cut sizes; with finished sizes alone, nothing is
    // cut short.
    QCOMPARE(CsvExport::Refusal(order, true), refusal);
    QVERIFY(CsvExport::Refusal(order, false).isEmpty());
    // Cards and labels of the loose panels alone show no such piece.
    QVERIFY(CutSize::Refusal(order, [](const TMyPanel &p) { return p.KName.isEmpty(); }).isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.csv"));
    // A refused write returns the same message and leaves no file; an accepted write creates the
    // file.
    const Status written = CsvExport::Write(path, order, true);
    QCOMPARE(written.Message(), refusal);
    QCOMPARE(QFile::exists(path), refusal.isEmpty());
}

QList<QStringList> TestCutList::ReadCsv(const QString &text)
{
    // Walks the text once, switching between a quoted state and a bare state; the state decides
    // whether ';' and CR LF end a field or stay in it as text.
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes, a doubled quote stands for one quote character and both characters
            // are consumed; a single quote closes the quoted part.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u';') {
            row.append(field);
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            row.append(field);
            rows.append(row);
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // Text that does not end in CR LF still yields its last row; text that does end in CR LF
    // yields no empty extra row, because the field and the row were cleared.
    if (!field.isEmpty() || !row.isEmpty())
        rows.append(row << field);
    return rows;
}

void TestCutList::csvReadsBack()
{
    TPanelList order = Order();
    // The name holds both the separator and quotes, so the export must quote it and double the
    // inner quotes for the reader to get it back whole.
    order.Item(0).Name = QStringLiteral("Полка; \"верхняя\"");
    // Slot 2 is written as "По ширине" in the Паз column.
    order.Item(0).Slot = 2;
    // The fourth line is still written, with "Нет" in the "В раскрой" column, rather than being
    // dropped.
    order.Item(3).Cutting = false;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("раскрой.csv"));
    QVERIFY(CsvExport::Write(path, order, true).IsOk());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file starts with the UTF-8 byte-order mark and has CR LF after its last row; mid(3)
    // below strips the mark before decoding.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(bytes.endsWith("\r\n"));
    const QList<QStringList> rows = ReadCsv(QString::fromUtf8(bytes.mid(3)));
    // A header plus one row per order line, including the line taken out of cutting.
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows.at(0),
             Fields("Номера деталей|Название|Короб|Длина, мм|Ширина, мм|Длина раскроя, мм|Ширина раскроя, мм|"
                    "Количество|Материал|Цвет|Торцовка 1|Торцовка 2|Торцовка 3|Торцовка 4|Паз|В раскрой|"
                    "Тип короба|Коробов|Описание|Описание короба"));
    // The cut sizes 595 × 399 follow the finished 600 × 400; a loose panel leaves its box column
    // and the last four columns empty.
    QCOMPARE(
        rows.at(1),
        Fields("1|Полка; \"верхняя\"||600|400|595|399|1|ЛДСП|Бук|ПВХ-1 Бук|ПВХ-2 Бук|АБС-3 Бук|Нет|По ширине|Да||||"));
    // The boxed side line carries pieces 6–9, its name and its box.
    QCOMPARE(rows.at(3).mid(0, 3), Fields("6–9|Бок|к1"));
    // The box's rule and count, for a trip back into an order.
    QCOMPARE(rows.at(3).mid(16), Fields("Тумба|2||"));
    // Column 15 is "В раскрой"; the fourth line was taken out of cutting above.
    QCOMPARE(rows.at(4).at(15), QStringLiteral("Нет"));
    for (const QStringList &row : rows)
        QCOMPARE(row.size(), 20);

    // Without cut sizes the two columns are left out.
    QVERIFY(CsvExport::Write(path, order, false).IsOk());
    QVERIFY(file.seek(0));
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QStringList> plain = ReadCsv(QString::fromUtf8(file.readAll().mid(3)));
    // 18 columns: the same header without the two cut-size columns, so every later column moves
    // two places to the left.
    QCOMPARE(plain.at(0).size(), 18);
    // Index 5 is now "Количество", which holds the shelf's single piece.
    QCOMPARE(plain.at(1).at(5), QStringLiteral("1"));
}

void TestCutList::csvQuotesWhatNeedsIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << QStringLiteral("Бок левый") << QStringLiteral("Бок левый");
    QTest::newRow("semicolon") << QStringLiteral("а;б") << QStringLiteral("\"а;б\"");
    // The inner quote is doubled and the whole field is wrapped in quotes, the same rule ReadCsv
    // undoes.
    QTest::newRow("quote") << QStringLiteral("12\" дверь") << QStringLiteral("\"12\"\" дверь\"");
    // The separator is ';', so a decimal comma needs no quoting.
    QTest::newRow("comma stays bare") << QStringLiteral("0,4") << QStringLiteral("0,4");
}

void TestCutList::csvQuotesWhatNeedsIt()
{
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(CsvExport::Field(text), field);
}

void TestCutList::failedWriteKeepsOldFile()
{
    // The name of an existing folder cannot be replaced by the export: the
    // write fails, says which file, and the folder's contents stay.
    QTemporaryDir dir;
    // A folder stands where the CSV should go; keep.txt inside it shows whether the export removed
    // or replaced that folder.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("old.csv")));
    const QString path = dir.filePath(QStringLiteral("old.csv"));
    QFile inside(path + QStringLiteral("/keep.txt"));
    QVERIFY(inside.open(QIODevice::WriteOnly));
    inside.close();
    // Finished sizes only, so the failure comes from the path and not from a cut-size refusal.
    const Status written = CsvExport::Write(path, Order(), false);
    QVERIFY(!written.IsOk());
    QVERIFY(written.Message().contains(QStringLiteral("old.csv")));
    QVERIFY(QFileInfo(path).isDir());
    QVERIFY(QFile::exists(path + QStringLiteral("/keep.txt")));
}

void TestCutList::barcodeIsCode128()
{
    // Start B, "1", the check symbol (104 + 17) mod 103 = 18 and the stop
    // pattern: 46 modules.
    const Barcode one = Barcode::Code128(QStringLiteral("1"));
    QCOMPARE(one.modules, 46);
    // Paints each bar's run of modules as 1s over a string of 0s, giving a text that compares
    // directly with the Code 128 symbol patterns.
    QString pattern(one.modules, u'0');
    for (const Barcode::Bar &bar : one.bars)
        pattern.replace(bar.start, bar.width, QString(bar.width, u'1'));
    // Start B, the digit and the check symbol take 11 modules each, and the stop takes 13: 11 × 3
    // + 13 = 46.
    QCOMPARE(pattern, QStringLiteral("11010010000"
                                     "10011100110"
                                     "11001110010"
                                     "1100011101011"));
    // An empty text yields an empty barcode, not start, check and stop symbols with nothing
    // between them.
    QVERIFY(Barcode::Code128(QString()).IsEmpty());
}

void TestCutList::exportCommand_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("columns");
    // Exit code 0, with 18 columns without --cut-size and 20 columns with it.
    QTest::newRow("finished sizes") << QStringList() << 0 << 18;
    QTest::newRow("cut sizes") << QStringList{QStringLiteral("--cut-size")} << 0 << 20;
    // --out given last with no file after it is a usage error: exit code 2, and no file is
    // written.
    QTest::newRow("no target") << QStringList{QStringLiteral("--out")} << 2 << 0;
}

void TestCutList::exportCommand()
{
    QFETCH(QStringList, extra);
    QFETCH(int, code);
    QFETCH(int, columns);
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("cut.csv"));
    QStringList args{QStringLiteral("export-csv"), QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3"),
                     QStringLiteral("--data"), QStringLiteral(RALVEX_TEST_DATA "/dirs/good")};
    // Only the successful rows name an output file; the failing row ends on a bare --out.
    if (code == 0)
        args << QStringLiteral("--out") << csv;
    args << extra;
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    // Runs the command in this process, writing its messages into the two strings.
    QCOMPARE(CommandLine::Run(args, outStream, errStream), code);
    if (code != 0) {
        QVERIFY(!QFile::exists(csv));
        return;
    }
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Skips the byte-order mark, as csvReadsBack does.
    const QList<QStringList> rows = ReadCsv(QString::fromUtf8(file.readAll().mid(3)));
    QVERIFY(rows.size() > 1);
    QCOMPARE(rows.at(0).size(), columns);
    // The first data row of the test order is a boxed side, and its box column reads "Тумба 1".
    QCOMPARE(rows.at(1).at(1), QStringLiteral("Бок"));
    QCOMPARE(rows.at(1).at(2), QStringLiteral("Тумба 1"));
}

QTEST_GUILESS_MAIN(TestCutList)
#include "tst_cutlist.moc"
