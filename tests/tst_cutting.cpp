/*
 * Tests the cutting layout from end to end: the guillotine optimizer and its validator on small
 * hand-worked cases, the sheet and offcut directories, cut lists read from CSV, the plan,
 * cut-table, DXF and summary outputs, the layout command with its refusals, and the recording of
 * used stock with its undo. Small helpers build cut groups from compact "LxW*N" text and wrap them
 * into single-job requests. Command runs the command line inside this process, except when a
 * painted output needs the real executable. Every test works in its own temporary folder, and most
 * compare against figures worked by hand in the comments. The stock-recording tests share
 * StockPlan and StockFolder, which write the directory files in code page 1251 and check them byte
 * for byte after each recording or undo.
 */
#include "cli/CommandLine.h"
#include "core/cutting/BeamSearch.h"
#include "core/cutting/CutListCsv.h"
#include "core/cutting/CutSequence.h"
#include "core/cutting/PlanDxf.h"
#include "core/cutting/CutsCsv.h"
#include "core/cutting/CuttingOptimizer.h"
#include "core/cutting/GuillotineSolver.h"
#include "core/cutting/OrderCutList.h"
#include "core/cutting/PlanCsv.h"
#include "core/cutting/PlanValidation.h"
#include "core/cutting/StockRecording.h"
#include "core/directories/FolderLock.h"
#include "core/directories/TOffcutList.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/directories/TSheetList.h"
#include "core/interchange/CsvExport.h"
#include "core/base/DurableSave.h"
#include "core/base/TextFile.h"
#include "core/document/OrderOpening.h"
#include "core/model/TPanelList.h"
#include "core/reports/CuttingRows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <chrono>
#include <limits>
#include <thread>
#include <sys/resource.h>

// The cutting layouts: what a plan must satisfy, the sheet directory, the
// cut list read back from CSV, the figures of a plan, and the layout command.
namespace {

// The folder of cutting fixtures that tests below read or copy: Sheets.txt with its -small and
// -bad variants, list.csv and badlist.csv.
const QString kData = QStringLiteral(RALVEX_TEST_DATA "/cutting");

// "600x400*2 300x150" lines, one group.
CutGroup Group(const QString &type, const char *pieces)
{
    // Each space-separated item becomes one line named "Деталь"; the count after '*' defaults to
    // 1, and the row number follows the item's position from 1, so "600x400 300x150*2" gives rows
    // 1 and 2 with counts 1 and 2.
    CutGroup group{type, QString(), {}};
    for (const QString &text : QString::fromUtf8(pieces).split(u' ')) {
        const QStringList sizeCount = text.split(u'*');
        const QStringList size = sizeCount.at(0).split(u'x');
        CutLine line;
        line.name = QStringLiteral("Деталь");
        line.length = size.at(0).toInt();
        line.width = size.at(1).toInt();
        line.count = sizeCount.value(1, QStringLiteral("1")).toInt();
        line.row = static_cast<int>(group.lines.size()) + 1;
        group.lines.append(line);
    }
    return group;
}

// Three stages by default, which allows a strip's stacks to be cut apart; passing 2 forbids that.
CuttingSettings Settings(int kerf, int trim, int stages = 3)
{
    CuttingSettings settings;
    settings.kerf = kerf;
    settings.trim = trim;
    settings.stages = stages;
    return settings;
}

// One job of one group on the given sheet stock; tests that need several materials build their
// request by hand.
CuttingRequest Request(const CutGroup &group, const QList<SheetStock> &sheets, const CuttingSettings &settings)
{
    CuttingRequest request;
    request.settings = settings;
    request.jobs.append(CuttingJob{group, sheets});
    return request;
}

// The outcome of one command run: its exit code and what it wrote to standard output and standard
// error.
struct Run
{
    int code;
    QString out;
    QString err;
};

// The diagrams need the report engine's fonts: the program itself paints them.
Run Program(const QStringList &args)
{
    // A fresh empty config folder for each run, so the settings stored on this machine cannot
    // change the layout; it is removed when this function returns, after the child has finished.
    QProcess process;
    QTemporaryDir config; // the settings of the defaults
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(RALVEX_EXECUTABLE), args);
    process.waitForFinished(60000);
    // A run that did not exit normally reports code −1 instead of an exit code.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

Run Command(const QStringList &args)
{
    // Only PDF, SVG and label output paint with fonts, so only those runs go to a separate
    // process; every other run calls CommandLine::Run here, with string streams for its output.
    for (const char *painted : {"--pdf", "--svg", "--labels"}) {
        if (args.contains(QLatin1String(painted)))
            return Program(args);
    }
    Run run{0, {}, {}};
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.code = CommandLine::Run(args, out, err);
    return run;
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty, so a test that must tell the two apart also
    // checks QFile::exists.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written; any earlier content is replaced.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// The cutting tests share no members, only the free helpers of this file.
class TestCutting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void layoutKeepsTheRules_data();
    void layoutKeepsTheRules();
    void tooLargePieceLeavesItsMaterialOut();
    void figuresOfASmallOrder();
    void summaryOfASmallOrder();
    void pricesOfAnOrder();
    void samePlanTwice();
    void progressGoesOn();
    void cancelledBeforeItBegins();
    void searchHoldsBoundedSteps();
    void validationFindsFaults_data();
    void validationFindsFaults();
    void sheetDirectory();
    void sheetDirectoryRefusesBadLines_data();
    void sheetDirectoryRefusesBadLines();
    void sheetsOfAMaterial_data();
    void sheetsOfAMaterial();
    void offcutsUsedFirst_data();
    void offcutsUsedFirst();
    void aLargeStockOfOffcutsIsUsedFirst();
    void oneOffcutLineIsOneStock();
    void offcutSheetsNamedInTheDiagrams();
    void cutListFromExportCsv_data();
    void cutListFromExportCsv();
    void cutListReading_data();
    void cutListReading();
    void planCsv();
    void cutTableOfASmallOrder();
    void cutTableKeepsTheFigures_data();
    void cutTableKeepsTheFigures();
    void dxfReadByAnotherReader();
    void drawingsAndLabelsOfTheCommand();
    void layoutCommand_data();
    void layoutCommand();
    void severalOrdersOnOneSetOfSheets();
    void layoutCommandTakesOffcuts_data();
    void layoutCommandTakesOffcuts();
    void piecesHaveALimit_data();
    void piecesHaveALimit();
    void layoutTakesTheStoredSettings_data();
    void layoutTakesTheStoredSettings();
    void layoutWritesBothOrNeither_data();
    void layoutWritesBothOrNeither();
    void manyDrawingsReplacedTogether_data();
    void manyDrawingsReplacedTogether();
    void layoutSaysStoredSettingsUnread_data();
    void layoutSaysStoredSettingsUnread();
    void recordingAndItsUndo_data();
    void recordingAndItsUndo();
    void twoRecordingsBothKept();
    void lastSheetsLeaveTheDirectory();
    void recordingWaitsForTheFolder();
    void recordingRefused_data();
    void recordingRefused();
    void recordingFailsHalfway_data();
    void recordingFailsHalfway();
    void recordingFindsLinesThatMoved();
    void recordingTakesAnyOrdersName();
    void offcutsNameTheOrdersOnTheirSheet();
    void layoutRecordsTheCut();
};

void TestCutting::initTestCase()
{
    // Test mode keeps QStandardPaths away from the user's real folders for every test below.
    QStandardPaths::setTestModeEnabled(true);
}

void TestCutting::layoutKeepsTheRules_data()
{
    QTest::addColumn<CuttingSettings>("settings");
    QTest::addColumn<QList<SheetStock>>("sheets");
    QTest::addColumn<QByteArray>("pieces");
    QTest::addColumn<int>("sheetCount");
    QTest::addColumn<QString>("problem");

    // SheetStock fields as used here: length, width, count in stock (0 for as many as needed), and
    // whether texture forbids turning.
    const QList<SheetStock> half{SheetStock{1000, 500, 0, true}};
    QTest::newRow("side by side without a kerf") << Settings(0, 0) << half << QByteArray("500x500*2") << 1 << QString();
    // 500 + 4 + 500 = 1004 > 1000, so with a 4 mm kerf the second piece needs a sheet of its own.
    QTest::newRow("the kerf parts them") << Settings(4, 0) << half << QByteArray("500x500*2") << 2 << QString();
    // 1020 − 2 × 10 = 1000 and 520 − 2 × 10 = 500, so the trimmed sheet is exactly the piece.
    QTest::newRow("the trim leaves exactly the piece")
        << Settings(4, 10) << QList<SheetStock>{{1020, 520, 0, true}} << QByteArray("1000x500") << 1 << QString();
    // 1001 is more than the 1000 mm the trims leave, so nothing is laid and the plan reports the
    // piece.
    QTest::newRow("one millimetre more than the trim leaves")
        << Settings(4, 10) << QList<SheetStock>{{1020, 520, 0, true}} << QByteArray("1001x500") << 0
        << QStringLiteral("деталь 1 «Деталь» 1001 × 500 мм не помещается на лист 1020 × 520 мм");
    // The 600 × 1000 piece would fit the 1000 × 600 sheet only if turned, and texture forbids
    // that.
    QTest::newRow("texture keeps the length along")
        << Settings(0, 0) << QList<SheetStock>{{1000, 600, 0, true}} << QByteArray("600x1000") << 0
        << QStringLiteral("повернуть ее не позволяет текстура");
    QTest::newRow("texture keeps two pieces along")
        << Settings(0, 0) << QList<SheetStock>{{1000, 600, 0, true}} << QByteArray("600x1000*2") << 0
        << QStringLiteral(
               "детали 1/1–1/2 «Деталь» 600 × 1000 мм не помещаются на лист 1000 × 600 мм за вычетом обрезки "
               "кромок по 0 мм, а повернуть их не позволяет текстура");
    // The same piece on an untextured sheet is laid turned, which the loop in layoutKeepsTheRules
    // expects.
    QTest::newRow("without texture the piece turns")
        << Settings(0, 0) << QList<SheetStock>{{1000, 600, 0, false}} << QByteArray("600x1000") << 1 << QString();
    // A piece the full width of the sheet beside a stack of two half as wide:
    // the third stage cuts the stack apart, two stages need another sheet.
    const QList<SheetStock> square{SheetStock{100, 100, 0, true}};
    QTest::newRow("three stages stack") << Settings(0, 0, 3) << square << QByteArray("60x100 40x50*2") << 1
                                        << QString();
    QTest::newRow("two stages do not") << Settings(0, 0, 2) << square << QByteArray("60x100 40x50*2") << 2 << QString();
    QTest::newRow("no stock count is as many as needed")
        << Settings(0, 0) << half << QByteArray("1000x500*3") << 3 << QString();
    // With a stock count of 1 on the 2000 × 500 sheet, that sheet takes two pieces and the third
    // goes on one of the unlimited 1000 × 500 sheets.
    QTest::newRow("one large sheet in stock, then small ones")
        << Settings(0, 0) << QList<SheetStock>{{2000, 500, 1, true}, {1000, 500, 0, true}} << QByteArray("1000x500*3")
        << 2 << QString();
    // Three pieces that each fill a sheet, but only two such sheets in stock: there is no plan at
    // all, and the message names the stock.
    QTest::newRow("too few sheets in stock")
        << Settings(0, 0) << QList<SheetStock>{{1000, 500, 2, true}} << QByteArray("1000x500*3") << 0
        << QStringLiteral("детали не разместились на листах со склада (2 шт.: 1000 × 500 мм)");
}

void TestCutting::layoutKeepsTheRules()
{
    QFETCH(CuttingSettings, settings);
    QFETCH(QList<SheetStock>, sheets);
    QFETCH(QByteArray, pieces);
    QFETCH(int, sheetCount);
    QFETCH(QString, problem);
    const CuttingRequest request = Request(Group(QStringLiteral("ЛДСП"), pieces.constData()), sheets, settings);
    // Solve lays out every job of the request; each row here has a single material.
    const CuttingPlan plan = CuttingOptimizer::Solve(request);
    QCOMPARE(plan.materials.size(), 1);
    // The validator must find nothing wrong in any plan, including one that has problems and no
    // sheets.
    QCOMPARE(PlanValidation::Check(plan, settings), QStringList());
    QCOMPARE(plan.SheetCount(), sheetCount);
    if (problem.isEmpty()) {
        QCOMPARE(plan.Problems(), QStringList());
    } else {
        QCOMPARE(plan.Problems().size(), 1);
        // Problem messages are long, so only the distinctive part given in the data is checked.
        QVERIFY2(plan.Problems().first().contains(problem), qPrintable(plan.Problems().first()));
    }
    // No piece is turned except the 600 × 1000 piece, which is laid as 1000 × 600 and only on an
    // untextured sheet; sheet.stock indexes the job's list of stock.
    for (const PlanSheet &sheet : plan.materials.first().sheets) {
        for (const PlacedPiece &piece : sheet.pieces)
            QCOMPARE(piece.turned, !sheets.at(sheet.stock).texture && piece.length == 1000 && piece.width == 600);
    }
}

void TestCutting::tooLargePieceLeavesItsMaterialOut()
{
    CuttingRequest request;
    request.settings = Settings(4, 10);
    CutGroup white = Group(QStringLiteral("ЛДСП"), "600x400*2 2790x600*3");
    white.colour = QStringLiteral("Белый");
    // With firstNumber 7, the three pieces of the second line are numbered 7–9 in the message.
    white.lines[1].firstNumber = 7;
    white.lines[1].name = QStringLiteral("Бок/Пенал 1");
    // 2790 is more than the 2780 mm that two 10 mm trims leave of 2800, and texture forbids
    // turning, so the long pieces fit no sheet.
    request.jobs.append(CuttingJob{white, {SheetStock{2800, 2070, 0, true}}});
    request.jobs.append(CuttingJob{Group(QStringLiteral("ДВП"), "600x400*2"), {SheetStock{2745, 1700, 0, false}}});
    const QStringList expected{
        QStringLiteral("«ЛДСП Белый»: детали 7–9 «Бок/Пенал 1» 2790 × 600 мм не помещаются на лист "
                       "2800 × 2070 мм за вычетом обрезки кромок по 10 мм")};
    // Check reports the same problem as Solve without laying anything out.
    QCOMPARE(CuttingOptimizer::Check(request), expected);
    const CuttingPlan plan = CuttingOptimizer::Solve(request);
    QCOMPARE(plan.Problems(), expected);
    // The whole material is left out, its small pieces too, while the fibreboard job is still laid
    // on one sheet.
    QVERIFY(plan.materials.at(0).sheets.isEmpty());
    QCOMPARE(plan.materials.at(1).sheets.size(), 1);
}

// One sheet of 1000 × 800, trim 10, kerf 4: a piece of 600 × 400 makes a strip
// 400 wide; two of 300 × 150 stack up beside it.
void TestCutting::figuresOfASmallOrder()
{
    const CuttingSettings settings = Settings(4, 10);
    const CuttingRequest request =
        Request(Group(QStringLiteral("ЛДСП"), "600x400 300x150*2"), {SheetStock{1000, 800, 0, true}}, settings);
    const CuttingPlan plan = CuttingOptimizer::Solve(request);
    QCOMPARE(PlanValidation::Check(plan, settings), QStringList());
    const MaterialPlan &m = plan.materials.first();
    QCOMPARE(m.sheets.size(), 1);
    const PlanSheet &sheet = m.sheets.first();
    QCOMPARE(sheet.pieces.size(), 3);
    // The large piece sits at the trim, 10 mm in from both edges.
    QCOMPARE(sheet.pieces.at(0).x, 10);
    QCOMPARE(sheet.pieces.at(0).y, 10);
    QCOMPARE(sheet.pieces.at(1).x, 614); // 10 + 600 + the kerf
    QCOMPARE(sheet.pieces.at(1).y, 10);
    QCOMPARE(sheet.pieces.at(2).x, 614);
    QCOMPARE(sheet.pieces.at(2).y, 164); // 10 + 150 + the kerf
    // (600 × 400 + 2 × 300 × 150) / (1000 × 800)
    QCOMPARE(m.PieceArea(), 330000);
    // 330000 / 800000 = 0.4125, given as a percentage.
    QCOMPARE(m.Yield(), 41.25);
    // Four edge trims (2 × 1000 + 2 × 780), the rip above the strip (980), the
    // crosscuts after each stack (400 each), under each small piece (300 each).
    QCOMPARE(m.Cuts(), 9);
    QCOMPARE(m.CutLength(), 5940);
    int rips = 0;
    for (const PlanCut &cut : sheet.cuts) {
        // Stage 1 cuts are the rips across the trimmed sheet; there is one, at 10 + 400 = 410,
        // above the large piece.
        if (cut.stage == 1) {
            QCOMPARE(cut.number, ++rips);
            QCOMPARE(cut.y, 410);
        }
    }
    QCOMPARE(rips, 1);
    // Above the strip 980 × 376 is left; the end of the strip (72 wide) and the
    // top of the small stack (92) are too narrow to keep.
    QCOMPARE(m.Offcuts().size(), 1);
    QCOMPARE(m.Offcuts().first().x, 10);
    // The offcut starts past the rip's kerf, at 410 + 4 = 414, and reaches the far trim line: 790
    // − 414 = 376.
    QCOMPARE(m.Offcuts().first().y, 414);
    QCOMPARE(m.Offcuts().first().length, 980);
    QCOMPARE(m.Offcuts().first().width, 376);
}

// The small order above, a sheet filled by one piece, and a piece no sheet
// holds; the summary's figures worked by hand.
void TestCutting::summaryOfASmallOrder()
{
    CuttingRequest request;
    request.settings = Settings(4, 10);
    CutGroup beech = Group(QStringLiteral("ЛДСП"), "600x400 300x150*2");
    beech.colour = QStringLiteral("Бук");
    CutGroup white = Group(QStringLiteral("ДВП"), "980x780");
    white.colour = QStringLiteral("Белый");
    CutGroup oak = Group(QStringLiteral("МДФ"), "1200x300");
    oak.colour = QStringLiteral("Дуб");
    const SheetStock sheet{1000, 800, 0, true};
    request.jobs << CuttingJob{beech, {sheet}} << CuttingJob{white, {sheet}} << CuttingJob{oak, {sheet}};
    const CuttingPlan plan = CuttingOptimizer::Solve(request);
    CuttingRows::Prices prices;
    prices.insert(QStringLiteral("ЛДСП Бук"), {1250.5, 200.0});
    prices.insert(QStringLiteral("ДВП Белый"), {310.0, 237.0});
    prices.insert(QStringLiteral("МДФ Дуб"), {900.0, 324.0});
    // true asks for the money columns, and 2 is the number of decimals shown in them.
    const QList<CuttingRows::SummaryRow> rows = CuttingRows::Summary(plan, prices, true, 2);
    // Four rows: beech, fibreboard, oak and the total. For the fibreboard, 980 × 780 = 764400 of
    // 800000 mm² is 95.55 %, shown to one decimal as 95,6; 0.8 m² at 310 costs 248,00; and its
    // 3560 mm of trims show in metres as 3,56.
    QCOMPARE(rows.size(), 4);
    const auto texts = [](const CuttingRows::SummaryRow &r) {
        return QStringList{r.material, r.sheets, r.yield, r.cuts, r.cutLength, r.offcuts, r.sheetCost, r.areaCost};
    };
    // 330,000 of 800,000 mm² is 41.25 %; 9 cuts of 5,940 mm; one offcut;
    // 0.8 m² of sheet at 1,250.50. Money with the two decimals of the
    // settings, every figure of the column alike.
    QCOMPARE(texts(rows.at(0)), (QStringList{QStringLiteral("ЛДСП Бук"), QStringLiteral("1"), QStringLiteral("41,3"),
                                             QStringLiteral("9"), QStringLiteral("5,94"), QStringLiteral("980 × 376"),
                                             QStringLiteral("1000,40"), QStringLiteral("200,00")}));
    // The trimmed sheet is the piece: the four edge trims alone, 2 × 1000 + 2 × 780.
    QCOMPARE(texts(rows.at(1)), (QStringList{QStringLiteral("ДВП Белый"), QStringLiteral("1"), QStringLiteral("95,6"),
                                             QStringLiteral("4"), QStringLiteral("3,56"), QStringLiteral("нет"),
                                             QStringLiteral("248,00"), QStringLiteral("237,00")}));
    // The oak piece is 1200 long, more than the 980 left after trims, so its row shows no sheets
    // and carries its problem in the offcut column.
    QCOMPARE(rows.at(2).material, QStringLiteral("МДФ Дуб"));
    QVERIFY2(rows.at(2).offcuts.startsWith(
                 QStringLiteral("Не раскроен: «МДФ Дуб»: деталь 1 «Деталь» 1200 × 300 мм не помещается")),
             qPrintable(rows.at(2).offcuts));
    QCOMPARE(rows.at(2).sheets, QString());
    // (330,000 + 764,400) of 1,600,000 mm²; the oak, left out, shows no cost by area
    // in its row, so the total is 200 + 237 without its 324.
    QCOMPARE(texts(rows.at(3)),
             (QStringList{QStringLiteral("Итого"), QStringLiteral("2"), QStringLiteral("68,4"), QStringLiteral("13"),
                          QStringLiteral("9,50"), QString(), QStringLiteral("1248,40"), QStringLiteral("437,00")}));
    QVERIFY(rows.at(3).total);
    // Without prices (a cut list), no money at all.
    for (const CuttingRows::SummaryRow &row : CuttingRows::Summary(plan, {}, false, 2))
        QVERIFY(row.sheetCost.isEmpty() && row.areaCost.isEmpty());
}

// The price of a square metre and the cost by area of each material's panels
// that go to cutting, as the order's cost counts them.
void TestCutting::pricesOfAnOrder()
{
    ReferenceDirectories directories;
    QVERIFY(directories.LoadAll(QStringLiteral(RALVEX_TEST_DATA "/dirs/good")).IsOk());
    TPanelList order;
    QVERIFY(OrderOpening::Open(QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3"), directories, &order).IsOk());
    const CuttingRows::Prices prices = CuttingRows::PricesOf(order);
    QCOMPARE(prices.size(), 2); // the fibreboard shelves do not go to cutting
    // 720 × 560 × 2 at 1,250.50 a square metre; 568 × 540 at 980.
    QCOMPARE(prices.value(QStringLiteral("ЛДСП Бук")).perSquareMetre, 1250.5);
    // 0.8064 m² is 720 × 560 × 2 mm²; the expected value is computed as a double in the same way.
    QCOMPARE(prices.value(QStringLiteral("ЛДСП Бук")).areaCost, 0.8064 * 1250.5);
    QCOMPARE(prices.value(QStringLiteral("ЛДСП Белый")).areaCost, 0.30672 * 980);
}

// 150 pieces of many sizes, for the search to work on.
CuttingRequest ManySizes()
{
    // A fixed seed for the linear congruential step, so the 150 pieces are the same on every run;
    // seed >> 16 drops the low bits, which repeat quickly in such a generator.
    QStringList pieces;
    quint32 seed = 12345;
    auto next = [&seed](int low, int high) {
        seed = seed * 1103515245u + 12345u;
        return low + static_cast<int>((seed >> 16) % static_cast<quint32>(high - low + 1));
    };
    // 75 sizes with two pieces each, lengths 100–1500 and widths 50–900.
    for (int i = 0; i < 75; ++i)
        pieces.append(QStringLiteral("%1x%2*2").arg(next(100, 1500)).arg(next(50, 900)));
    CuttingSettings settings = Settings(4, 10);
    // A 0.3 s time limit for the optimizer; the untextured sheet lets pieces turn.
    settings.seconds = 0.3;
    const QByteArray text = pieces.join(u' ').toUtf8();
    return Request(Group(QStringLiteral("ЛДСП"), text.constData()), {SheetStock{2800, 2070, 0, false}}, settings);
}

// The search of ManySizes() in its own terms, under a budget of work alone
// (the clock an hour away), and its layout written out.
QString SearchManySizes(int *widest)
{
    const CuttingJob job = ManySizes().jobs.first();
    GuillotineProblem problem;
    problem.kerf = 4;
    // The solver works on trimmed sheets and on pieces each grown by one kerf, so n pieces fit
    // when n × (l + 4) ≤ L − 20 + 4; for example, two 1000 mm pieces need 2008 of the 2784 mm
    // here.
    problem.sheets.push_back(GuillotineSheet{2800 - 20 + 4, 2070 - 20 + 4, 0, true, 2800LL * 2070});
    for (const CutLine &line : job.group.lines)
        problem.items.push_back(GuillotineItem{line.length + 4, line.width + 4, line.count});
    // 3,000,000 units of work with a deadline an hour away, so the work count alone ends the
    // search and the layout cannot depend on how fast the machine is.
    SearchBudget budget(3'000'000, SearchBudget::Clock::now() + std::chrono::hours(1));
    GuillotineSolution solution;
    GuillotineSolver::Report report;
    // A failed search gives an empty string, which samePlanTwice rejects.
    if (!GuillotineSolver::Solve(problem, &budget, &solution, &report))
        return {};
    *widest = report.widest;
    // Serializes the layout: '|' starts a sheet, "w:" a strip of width w, "l(" a stack of length
    // l, then each piece's item index followed by 'r' if it is turned or '-' if not.
    QString text;
    for (const GuillotineSolution::Sheet &sheet : solution.sheets) {
        text += u'|';
        for (int s = sheet.first; s < sheet.first + sheet.count; ++s) {
            const GuillotineSolution::Strip &strip = solution.strips[size_t(s)];
            text += QStringLiteral(" %1:").arg(strip.width);
            for (int t = strip.first; t < strip.first + strip.count; ++t) {
                const GuillotineSolution::Stack &stack = solution.stacks[size_t(t)];
                text += QStringLiteral(" %1(").arg(stack.length);
                for (int p = stack.first; p < stack.first + stack.count; ++p)
                    text += QStringLiteral("%1%2 ")
                                .arg(solution.pieces[size_t(p)].item)
                                .arg(solution.pieces[size_t(p)].turned ? u'r' : u'-');
                text += u')';
            }
        }
    }
    return text;
}

// The same work gives the same layout; the clock plays no part in it.
void TestCutting::samePlanTwice()
{
    int widest = 0;
    const QString first = SearchManySizes(&widest);
    QVERIFY(!first.isEmpty());
    QVERIFY(widest > 1);
    int again = 0;
    // Both runs must give the same text and the same widest figure in the report.
    QCOMPARE(SearchManySizes(&again), first);
    QCOMPARE(again, widest);
}

// The progress goes on while the search works, never back, to the end.
void TestCutting::progressGoesOn()
{
    const CuttingRequest request = ManySizes();
    QList<int> progress;
    // The callback receives progress in thousandths, and it is collected so it can be checked
    // after Solve returns.
    const CuttingPlan plan = CuttingOptimizer::Solve(request, [&progress](int permille) { progress.append(permille); });
    QCOMPARE(PlanValidation::Check(plan, request.settings), QStringList());
    QVERIFY(progress.size() > 1);
    // Non-decreasing: equal values in a row are allowed.
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));
    // The last report is the full 1000.
    QCOMPARE(progress.last(), 1000);
}

void TestCutting::cancelledBeforeItBegins()
{
    // The flag is already set when Solve is called, so Solve must stop before laying any sheet.
    const std::atomic_bool cancel{true};
    const CuttingPlan plan = CuttingOptimizer::Solve(
        Request(Group(QStringLiteral("ЛДСП"), "600x400*20"), {SheetStock{2800, 2070, 0, true}}, Settings(4, 10)), {},
        &cancel);
    QVERIFY(plan.cancelled);
    QCOMPARE(plan.SheetCount(), 0);
}

// However long the search may run, a run holds a bounded number of steps of
// its layouts, not the pieces times the width: the steps that no layout of
// the beam leads back to are dropped, and a run that would still need more
// room stops.
void TestCutting::searchHoldsBoundedSteps()
{
    constexpr int kPieces = 20000;
    constexpr int kWidth = 8;
    GuillotineProblem problem;
    // The sheet is 2800 × 2070 less two 10 mm trims plus one kerf, and the item is 600 × 400 plus
    // the kerf, in the solver's own terms as in SearchManySizes.
    problem.sheets.push_back(GuillotineSheet{2784, 2054, 0, false, 2800LL * 2070});
    problem.items.push_back(GuillotineItem{604, 404, kPieces});
    const std::vector<int> items{kPieces};
    const std::vector<int> stock{-1};
    struct Outcome
    {
        bool found;
        size_t held;
        bool outOfRoom;
        long long cost;
        int sheets;
    };
    auto run = [&](size_t room) {
        BeamSearch beam(problem);
        beam.SetTrailRoom(room);
        // A bound near the maximum, so no layout is ruled out; the bound's cost after each run is
        // what the outcomes compare.
        BeamSearch::Bound bound{std::numeric_limits<long long>::max() - 1, std::numeric_limits<long long>::max()};
        // The work budget is so large and the deadline so far away that only the trail room can
        // stop a run short.
        SearchBudget budget(100'000'000, SearchBudget::Clock::now() + std::chrono::hours(1));
        GuillotineSolution solution;
        const bool found =
            beam.Run(items, stock, kWidth, 4, BeamSearch::Goal::LightLastSheet, &bound, &budget, &solution);
        return Outcome{found, beam.MostTrailsHeld(), beam.RanOutOfRoom(), bound.cost,
                       static_cast<int>(solution.sheets.size())};
    };
    // The largest room the search allows, which gives the reference result.
    const Outcome roomy = run(BeamSearch::kMaxTrails);
    QVERIFY(roomy.found);
    QVERIFY(!roomy.outOfRoom);
    // Three steps of room per piece still finds the same cost and sheet count, and never holds
    // more than that room.
    const Outcome bounded = run(3 * kPieces);
    QVERIFY(bounded.found);
    QVERIFY(!bounded.outOfRoom);
    QVERIFY2(bounded.held <= 3 * kPieces, qPrintable(QString::number(bounded.held)));
    QCOMPARE(bounded.cost, roomy.cost);
    QCOMPARE(bounded.sheets, roomy.sheets);
    // Every layout of the beam holds a step for each piece placed: half the
    // room cannot hold them at the end, and the run gives up instead.
    const Outcome cramped = run(kPieces + kPieces / 2);
    QVERIFY(!cramped.found);
    QVERIFY(cramped.outOfRoom);
    QVERIFY(cramped.held <= kPieces + kPieces / 2);
}

void TestCutting::validationFindsFaults_data()
{
    QTest::addColumn<int>("stages");
    QTest::addColumn<bool>("texture");
    QTest::addColumn<QList<PlacedPiece>>("pieces");
    QTest::addColumn<QString>("fault");

    // Two pieces 100 × 50 and one 100 × 100 on a sheet of 300 × 200, kerf 4.
    const PlacedPiece a{0, 0, 0, 0, 100, 50, false};
    // b sits above a at 50 + 4 = 54, one kerf apart.
    const PlacedPiece b{0, 1, 0, 54, 100, 50, false};
    // c stands beside the stack at 100 + 4 = 104.
    const PlacedPiece c{1, 0, 104, 0, 100, 100, false};
    auto at = [](PlacedPiece p, int x, int y) {
        p.x = x;
        p.y = y;
        return p;
    };
    QTest::newRow("valid") << 3 << true << QList<PlacedPiece>{a, b, c} << QString();
    // a is placed twice and b never, so b's count is 0.
    QTest::newRow("placed twice") << 3 << true << QList<PlacedPiece>{a, a, c}
                                  << QStringLiteral("деталь 1/2 уложена 0 раз");
    // b moved to (50, 20) overlaps a.
    QTest::newRow("over another") << 3 << true << QList<PlacedPiece>{a, at(b, 50, 20), c}
                                  << QStringLiteral("детали 1/1 и 1/2 лежат одна на другой");
    // c at x 250 ends at 350, past the edge of the 300 mm sheet.
    QTest::newRow("off the sheet") << 3 << true << QList<PlacedPiece>{a, b, at(c, 250, 0)}
                                   << QStringLiteral("деталь 2 выходит за лист");
    // b at y 50 touches a and leaves no room for the 4 mm kerf between them.
    QTest::newRow("no room for the saw") << 3 << true << QList<PlacedPiece>{a, at(b, 0, 50), c}
                                         << QStringLiteral("не разрезается сквозными резами в 3 стадии");
    // Parting the a–b stack beside c needs a third stage, so two stages fail on an otherwise valid
    // layout.
    QTest::newRow("a stack needs the third stage")
        << 2 << true << QList<PlacedPiece>{a, b, c} << QStringLiteral("не разрезается сквозными резами в 2 стадии");
    PlacedPiece turned = c;
    turned.turned = true;
    // c is square, so the turned flag with unchanged sizes is reported as not laid in its own
    // size.
    QTest::newRow("turned square is no piece")
        << 3 << false << QList<PlacedPiece>{a, b, turned} << QStringLiteral("деталь 2 лежит не своим размером");
    // b turned is 50 long and 100 wide; placed at x 250, it fits inside the 300 × 200 sheet.
    PlacedPiece across = b;
    across.turned = true;
    across.length = 50;
    across.width = 100;
    QTest::newRow("turned on a textured sheet")
        << 3 << true << QList<PlacedPiece>{a, at(across, 250, 0), c}
        << QStringLiteral("деталь 1/2 повернута, а текстура листа не позволяет");
    QTest::newRow("turned where it may") << 3 << false << QList<PlacedPiece>{a, at(across, 250, 0), c} << QString();
    // Four pieces round a fifth: no cut runs through the sheet.
    QTest::newRow("pinwheel") << 3 << false
                              << QList<PlacedPiece>{{0, 0, 0, 0, 200, 100, false},
                                                    {0, 1, 200, 0, 100, 200, true},
                                                    {0, 2, 100, 200, 200, 100, false},
                                                    {0, 3, 0, 100, 100, 200, true},
                                                    {1, 0, 100, 100, 100, 100, false}}
                              << QStringLiteral("не разрезается");
}

void TestCutting::validationFindsFaults()
{
    QFETCH(int, stages);
    QFETCH(bool, texture);
    QFETCH(QList<PlacedPiece>, pieces);
    QFETCH(QString, fault);
    // The pinwheel row needs its own group, a 300 × 300 sheet and no kerf, and is recognised by
    // its data tag.
    const bool pinwheel = QByteArray(QTest::currentDataTag()) == "pinwheel";
    MaterialPlan plan;
    plan.job.group = pinwheel ? Group(QStringLiteral("ЛДСП"), "200x100*4 100x100")
                              : Group(QStringLiteral("ЛДСП"), "100x50*2 100x100");
    plan.job.sheets = {SheetStock{300, pinwheel ? 300 : 200, 0, texture}};
    PlanSheet sheet;
    sheet.length = 300;
    sheet.width = plan.job.sheets.first().width;
    sheet.pieces = pieces;
    plan.sheets = {sheet};
    // The pinwheel's pieces touch, so it uses kerf 0; the other rows use kerf 4 and the row's
    // number of stages.
    const QStringList faults = PlanValidation::Check(plan, Settings(pinwheel ? 0 : 4, 0, stages));
    if (fault.isEmpty()) {
        QCOMPARE(faults, QStringList());
        return;
    }
    // The faults are joined, so the row's text may match any one of them.
    QVERIFY2(!faults.isEmpty() && faults.join(u'\n').contains(fault), qPrintable(faults.join(u'\n')));
}

void TestCutting::sheetDirectory()
{
    TSheetList sheets;
    QVERIFY(sheets.Load(kData + QStringLiteral("/Sheets.txt")));
    QCOMPARE(sheets.Count(), 4);
    // The fourth line: fibreboard, 2745 × 1700, no texture, count 0 for as many as needed.
    const TMySheet &dvp = sheets.Item(3);
    QCOMPARE(dvp.NMater, QStringLiteral("ДВП"));
    QCOMPARE(dvp.Length, 2745);
    QCOMPARE(dvp.Width, 1700);
    QCOMPARE(dvp.Texture, false);
    QCOMPARE(dvp.Count, 0);
    // A colour of its own comes before the sheets for every colour and adds
    // to them; the names are matched ignoring letter case.
    const QList<const TMySheet *> white = sheets.SheetsFor(QStringLiteral("лдсп-16"), QStringLiteral("белый"));
    QCOMPARE(white.size(), 3);
    QCOMPARE(white.at(0)->Count, 5);
    QCOMPARE(white.at(1)->Length, 2750);
    QCOMPARE(white.at(2)->NShem, QString());
    const QList<const TMySheet *> beech = sheets.SheetsFor(QStringLiteral("ЛДСП-16"), QStringLiteral("Бук"));
    QCOMPARE(beech.size(), 1);
    QCOMPARE(beech.at(0)->NShem, QString());
    // No line of the directory names МДФ, so there are no sheets for it at all.
    QVERIFY(sheets.SheetsFor(QStringLiteral("МДФ"), QStringLiteral("Белый")).isEmpty());
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("Sheets.txt"));
    QVERIFY(sheets.Save(copy));
    // Saving what was loaded gives back the same bytes, including encoding and line ends.
    QCOMPARE(FileBytes(copy), FileBytes(kData + QStringLiteral("/Sheets.txt")));
}

void TestCutting::sheetDirectoryRefusesBadLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("error");
    // Fields are separated by '`': type, colour, length, width, texture and count in stock; the
    // error counts fields from 1, so field 4 is the width.
    QTest::newRow("no width") << QStringLiteral("ЛДСП``2800``1`0") << QStringLiteral("строка 2: поле 4 пусто");
    QTest::newRow("a fraction of a millimetre")
        << QStringLiteral("ЛДСП``2800,0`2070`1`0")
        << QStringLiteral("строка 2: поле 3: «2800,0» не является целым числом");
    QTest::newRow("zero length") << QStringLiteral("ЛДСП``0`2070`1`0")
                                 << QStringLiteral("строка 2: размер листа 0 × 2070 должен быть больше нуля");
    QTest::newRow("texture 2") << QStringLiteral("ЛДСП``2800`2070`2`0")
                               << QStringLiteral("строка 2: поле 5 (текстура): 2, а должно быть 1 или 0");
    QTest::newRow("negative count") << QStringLiteral("ЛДСП``2800`2070`1`-3")
                                    << QStringLiteral("строка 2: поле 6 (листов на складе): -3 меньше нуля");
    // The colour may be empty, but the type may not.
    QTest::newRow("no type") << QStringLiteral("`Белый`2800`2070`1`0")
                             << QStringLiteral("строка 2: не указан тип материала");
    // The editor's limits: no saw takes a sheet of 2,147 km.
    QTest::newRow("a length past the editor's limit")
        << QStringLiteral("ЛДСП``2147483647`2070`1`0")
        << QStringLiteral("строка 2: размер листа 2147483647 × 2070 больше 100000 мм");
    QTest::newRow("a stock past the editor's limit")
        << QStringLiteral("ЛДСП``2800`2070`1`100001")
        << QStringLiteral("строка 2: поле 6 (листов на складе): 100001 больше 100000");
}

void TestCutting::sheetDirectoryRefusesBadLines()
{
    QFETCH(QString, line);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Sheets.txt"));
    QStringEncoder encoder("windows-1251");
    QVERIFY(WriteBytes(path, encoder.encode(QStringLiteral("ДВП``2745`1700`0`0\r\n") + line + QStringLiteral("\r\n"))));
    TSheetList sheets;
    const Status status = sheets.Load(path);
    // Status converts to false on failure, and its text starts with the line and the field.
    QVERIFY(!status);
    QVERIFY2(status.Text().startsWith(error), qPrintable(status.Text()));
}

void TestCutting::sheetsOfAMaterial_data()
{
    QTest::addColumn<QStringList>("directory"); // lines of "Sheets.txt"
    QTest::addColumn<QStringList>("materials"); // type|colour|pieces
    QTest::addColumn<QString>("plan"); // per material: sheets × size, or its problem
    QTest::addColumn<QString>("warning");

    // The two own 1200 × 800 sheets take one 1000 × 700 piece each; the other four fit on one
    // trimmed 2780 × 2050 sheet, two along (1000 + 4 + 1000 = 2004) and two across (700 + 4 + 700
    // = 1404).
    QTest::newRow("a colour's own sheets add to its type's")
        << QStringList{QStringLiteral("ЛДСП-16`Белый`1200`800`1`2"), QStringLiteral("ЛДСП-16``2800`2070`1`0")}
        << QStringList{QStringLiteral("ЛДСП-16|Белый|1000x700*6")}
        << QStringLiteral("ЛДСП-16 Белый: 1200×800 ×2; ЛДСП-16 Белый: 2800×2070 ×1") << QString();
    // A type-wide line with a stock of 1 is shared by all colours: white takes its only sheet, and
    // beech finds none left.
    QTest::newRow("a stock for every colour is one stock")
        << QStringList{QStringLiteral("ЛДСП-16``1000`800`1`1")}
        << QStringList{QStringLiteral("ЛДСП-16|Белый|600x400"), QStringLiteral("ЛДСП-16|Бук|600x400")}
        << QStringLiteral("ЛДСП-16 Белый: 1000×800 ×1; «ЛДСП-16 Бук»: детали не разместились на листах со склада")
        << QString();
    // Matching ignores letter case, and the plan names the material as the list spells it.
    QTest::newRow("names in another letter case")
        << QStringList{QStringLiteral("ДВП``2745`1700`0`0")} << QStringList{QStringLiteral("двп|белый|600x400")}
        << QStringLiteral("двп белый: 2745×1700 ×1") << QString();
    // Materials with no directory line fall back to 2800 × 2070, and a single warning names all of
    // them.
    QTest::newRow("the default sheet named once")
        << QStringList{QStringLiteral("ДВП``2745`1700`0`0")}
        << QStringList{QStringLiteral("МДФ|Белый|600x400"), QStringLiteral("ДВП|Белый|600x400"),
                       QStringLiteral("ЛДСП|Бук|600x400")}
        << QStringLiteral("МДФ Белый: 2800×2070 ×1; ДВП Белый: 2745×1700 ×1; ЛДСП Бук: 2800×2070 ×1")
        << QStringLiteral("лист по умолчанию для «МДФ Белый», «ЛДСП Бук»: 2800 × 2070 мм");
}

void TestCutting::sheetsOfAMaterial()
{
    QFETCH(QStringList, directory);
    QFETCH(QStringList, materials);
    QFETCH(QString, plan);
    QFETCH(QString, warning);
    TSheetList sheets;
    for (const QString &line : directory) {
        const QStringList f = line.split(u'`');
        // Builds each directory entry from the same six fields as the file, with texture on when
        // the field is "1".
        sheets.Add({f.at(0), f.at(1), f.at(2).toInt(), f.at(3).toInt(), f.at(4) == u"1", f.at(5).toInt()});
    }
    CutList list;
    for (const QString &material : materials) {
        const QStringList f = material.split(u'|');
        // Group(type, colour) returns the group for that type and colour, and the test fills it
        // with the lines parsed by the helper.
        list.Group(f.at(0), f.at(1)).lines = Group(f.at(0), f.at(2).toUtf8().constData()).lines;
    }
    const CuttingRequest request = CuttingRequest::Make(list, sheets, Settings(4, 10));
    const CuttingPlan laid = CuttingOptimizer::Solve(request);
    // Only the start is compared, because the warning may go on after the names and the size.
    const QString said = laid.DefaultSheetWarning();
    QVERIFY2(warning.isEmpty() ? said.isEmpty() : said.startsWith(warning), qPrintable(said));
    QCOMPARE(PlanValidation::Check(laid, request.settings), QStringList());
    QStringList read;
    for (const MaterialPlan &m : laid.materials) {
        if (!m.problems.isEmpty()) {
            // A material's problems are cut at " (" so that the stock detail in parentheses is not
            // compared.
            read.append(m.problems.join(u'\n').section(QStringLiteral(" ("), 0, 0));
            continue;
        }
        // Counts sheets per size; the map sorts sizes as strings, so 1200×800 comes before
        // 2800×2070 whatever order they were laid in.
        QMap<QString, int> sizes;
        for (const PlanSheet &sheet : m.sheets)
            ++sizes[QStringLiteral("%1×%2").arg(sheet.length).arg(sheet.width)];
        for (auto it = sizes.cbegin(); it != sizes.cend(); ++it)
            read.append(QStringLiteral("%1: %2 ×%3").arg(m.job.group.Name(), it.key()).arg(it.value()));
    }
    QCOMPARE(read.join(QStringLiteral("; ")), plan);
}

void TestCutting::offcutsUsedFirst_data()
{
    QTest::addColumn<QStringList>("offcuts"); // lines of "Offcuts.txt"
    QTest::addColumn<QString>("pieces"); // type|colour|pieces
    QTest::addColumn<bool>("use");
    QTest::addColumn<QString>("plan"); // the sheets by size or offcut, with their counts

    // Offcut line fields: type, colour, length, width, count, the order it came from, and the date
    // it was kept.
    const QString kitchen = QStringLiteral("ЛДСП`Белый`1000`600`1`Кухня`01.12.2026");
    const QString white = QStringLiteral("ЛДСП|Белый|");
    // Two 400 × 250 pieces fit on the untrimmed 1000 × 600 offcut, so no new sheet is used.
    QTest::newRow("an offcut before a new sheet") << QStringList{kitchen} << white + QStringLiteral("400x250*2") << true
                                                  << QStringLiteral("Остаток 1000 × 600 из «Кухня» ×1");
    QTest::newRow("offcuts not used") << QStringList{kitchen} << white + QStringLiteral("400x250*2") << false
                                      << QStringLiteral("2800×2070 ×1");
    // An offcut with no order is named without "из"; its edges are not trimmed, so a piece of its
    // full size fits.
    QTest::newRow("no trim on an offcut: a piece its whole size")
        << QStringList{QStringLiteral("ЛДСП`Белый`1000`500`1``")} << white + QStringLiteral("1000x500") << true
        << QStringLiteral("Остаток 1000 × 500 ×1");
    QTest::newRow("type and colour in any letter case, not another colour")
        << QStringList{QStringLiteral("ЛДСП`Бук`1000`600`1`Шкаф`"), QStringLiteral("лдсп`белый`1000`600`1`Кухня`")}
        << white + QStringLiteral("500x300") << true << QStringLiteral("Остаток 1000 × 600 из «Кухня» ×1");
    // The 1000 × 1000 piece fits only on the 1200 offcut, and the 500 × 500 piece then goes on the
    // 600 offcut, so no new sheet is used.
    QTest::newRow("fewest new sheets: two offcuts rather than a sheet")
        << QStringList{QStringLiteral("ЛДСП`Белый`600`600`1`Шкаф`"), QStringLiteral("ЛДСП`Белый`1200`1200`1`Кухня`")}
        << white + QStringLiteral("1000x1000 500x500") << true
        << QStringLiteral("Остаток 1200 × 1200 из «Кухня» ×1; Остаток 600 × 600 из «Шкаф» ×1");
    QTest::newRow("of two offcuts that serve, the larger")
        << QStringList{QStringLiteral("ЛДСП`Белый`600`600`1`Шкаф`"), QStringLiteral("ЛДСП`Белый`800`800`1`Кухня`")}
        << white + QStringLiteral("500x500") << true << QStringLiteral("Остаток 800 × 800 из «Кухня» ×1");
    // Each 1000 × 600 offcut holds one 900 × 500 piece, since two would need 1804 along or 1004
    // across; both offcuts take one piece, and the other two pieces share one new sheet.
    QTest::newRow("a new sheet as well: every offcut still used")
        << QStringList{QStringLiteral("ЛДСП`Белый`1000`600`2`Кухня`")} << white + QStringLiteral("900x500*4") << true
        << QStringLiteral("2800×2070 ×1; Остаток 1000 × 600 из «Кухня» ×2");
    // Two 2000 × 1000 pieces fit across a trimmed sheet (1000 + 4 + 1000 = 2004 ≤ 2050), so three
    // take two sheets; the 700 × 500 piece goes on the offcut instead of the half-empty second
    // sheet.
    QTest::newRow("an offcut takes a piece of a sheet that is not the lightest")
        << QStringList{QStringLiteral("ЛДСП`Белый`1000`600`1`Кухня`")} << white + QStringLiteral("2000x1000*3 700x500")
        << true << QStringLiteral("2800×2070 ×2; Остаток 1000 × 600 из «Кухня» ×1");
}

// The offcuts of "Offcuts.txt" laid out before the sheets of "Sheets.txt",
// their edges left as they are; the plan passes the saw's check.
void TestCutting::offcutsUsedFirst()
{
    QFETCH(QStringList, offcuts);
    QFETCH(QString, pieces);
    QFETCH(bool, use);
    QFETCH(QString, plan);
    QTemporaryDir dir;
    const QString path = dir.filePath(TOffcutList::FileName);
    QVERIFY(TextFile::WriteLines(path, offcuts));
    TOffcutList stock;
    QVERIFY(stock.Load(path));
    TSheetList sheets;
    // A single type-wide sheet line for ЛДСП, with texture on and unlimited stock.
    sheets.Add({QStringLiteral("ЛДСП"), QString(), 2800, 2070, true, 0});
    const QStringList f = pieces.split(u'|');
    CutList list;
    list.Group(f.at(0), f.at(1)).lines = Group(f.at(0), f.at(2).toUtf8().constData()).lines;
    CuttingSettings settings = Settings(4, 10);
    // With useOffcuts off, the expected plan uses only the new sheet.
    settings.useOffcuts = use;
    const CuttingRequest request = CuttingRequest::Make(list, sheets, stock, settings);
    const CuttingPlan laid = CuttingOptimizer::Solve(request);
    QCOMPARE(PlanValidation::Check(laid, settings), QStringList());
    const MaterialPlan &m = laid.materials.first();
    QCOMPARE(m.problems, QStringList());
    QMap<QString, int> used;
    for (const PlanSheet &sheet : m.sheets) {
        const SheetStock &from = m.job.sheets.at(sheet.stock);
        // An offcut is counted by its caption and a new sheet by its size; in the map's string
        // order, sizes come before captions.
        ++used[from.IsOffcut() ? from.OffcutText() : QStringLiteral("%1×%2").arg(sheet.length).arg(sheet.width)];
        // An offcut stock comes from an offcut line and no sheet line, and a new sheet the other
        // way round.
        QCOMPARE(from.IsOffcut(), from.offcutLine >= 0 && from.sheetLine < 0);
        if (from.IsOffcut()) {
            // Each offcut line names its own line and order for a recording.
            QCOMPARE(from.from, stock.Item(from.offcutLine).Order);
            // Stage 0 cuts are the edge trims, and an offcut never gets them.
            for (const PlanCut &cut : sheet.cuts)
                QVERIFY(cut.stage != 0);
        }
    }
    QStringList read;
    for (auto it = used.cbegin(); it != used.cend(); ++it)
        read.append(QStringLiteral("%1 ×%2").arg(it.key()).arg(it.value()));
    QCOMPARE(read.join(QStringLiteral("; ")), plan);
}

// Three hundred offcut lines of as many sizes, room for every piece: in a
// second the search cannot afford a beam over that many kinds of sheet, so
// the first layout has to take the offcuts itself. It once took the largest
// sheet, a new one, and laid the 1,382 pieces on 85 new sheets and 2 offcuts.
void TestCutting::aLargeStockOfOffcutsIsUsedFirst()
{
    TOffcutList stock;
    // Three hundred offcut lines, each 3 mm shorter and 2 mm narrower than the one before, five of
    // each: 1500 offcuts in all.
    for (int i = 0; i < 300; ++i)
        stock.Add({QStringLiteral("МДФ"), QString(), 2390 - 3 * i, 1295 - 2 * i, 5, QStringLiteral("Заказ"), {}});
    QByteArray pieces;
    unsigned next = 2;
    const auto draw = [&next](int from, int to) {
        next = next * 1103515245u + 12345u;
        return from + static_cast<int>((next >> 8) % static_cast<unsigned>(to - from + 1));
    };
    // 400 lines of 1 to 6 pieces each, drawn from a fixed seed, so the test is the same on every
    // run.
    for (int i = 0; i < 400; ++i)
        pieces += QByteArray::number(draw(200, 1500)) + 'x' + QByteArray::number(draw(100, 700)) + '*'
                  + QByteArray::number(draw(1, 6)) + ' ';
    // Drops the trailing space.
    pieces.chop(1);
    CutList list;
    list.Group(QStringLiteral("МДФ"), QString()).lines = Group(QStringLiteral("МДФ"), pieces.constData()).lines;
    CuttingSettings settings = Settings(4, 10);
    // One second for the search.
    settings.seconds = 1;
    TSheetList sheets;
    sheets.Add({QStringLiteral("МДФ"), QString(), 2800, 2070, false, 0});
    const CuttingRequest request = CuttingRequest::Make(list, sheets, stock, settings);
    const CuttingPlan laid = CuttingOptimizer::Solve(request);
    QCOMPARE(PlanValidation::Check(laid, settings), QStringList());
    const MaterialPlan &m = laid.materials.first();
    int newSheets = 0;
    for (const PlanSheet &sheet : m.sheets)
        newSheets += m.job.sheets.at(sheet.stock).IsOffcut() ? 0 : 1;
    // Every sheet laid must be an offcut, and more than a hundred of them shows the pieces really
    // were spread over the stock.
    QCOMPARE(newSheets, 0);
    QVERIFY(m.sheets.size() > 100);
}

// Two materials an order names in different letter case both find the
// offcut line; there is still only the one offcut to cut.
void TestCutting::oneOffcutLineIsOneStock()
{
    TOffcutList stock;
    stock.Add({QStringLiteral("ЛДСП"), QStringLiteral("Белый"), 1000, 600, 1, QStringLiteral("Кухня"), QDate()});
    CutList list;
    // CaseSensitive keeps the two spellings as two groups, as the size check below confirms.
    for (const QString &type : {QStringLiteral("ЛДСП"), QStringLiteral("лдсп")})
        list.Group(type, QStringLiteral("Белый"), Qt::CaseSensitive).lines = Group(type, "500x300").lines;
    QCOMPARE(list.groups.size(), 2);
    // An empty sheet directory leaves the default sheet for whatever the offcut cannot hold.
    const CuttingRequest request = CuttingRequest::Make(list, TSheetList(), stock, Settings(4, 10));
    const CuttingPlan laid = CuttingOptimizer::Solve(request);
    QCOMPARE(PlanValidation::Check(laid, request.settings), QStringList());
    QStringList sheets;
    for (const MaterialPlan &m : laid.materials) {
        for (const PlanSheet &sheet : m.sheets)
            sheets.append(m.job.sheets.at(sheet.stock).IsOffcut() ? QStringLiteral("остаток") : QStringLiteral("лист"));
    }
    // The first group takes the single offcut, and the second, finding it used, gets a new sheet.
    QCOMPARE(sheets, (QStringList{QStringLiteral("остаток"), QStringLiteral("лист")}));
}

// The sheet's page and the summary name the offcuts a layout takes: here
// two of one line, then a new sheet for the piece neither holds. Only the
// new sheet costs money; the fibreboard, laid wholly on its offcut, none.
void TestCutting::offcutSheetsNamedInTheDiagrams()
{
    SheetStock offcut{600, 400, 2, true, 0};
    offcut.offcutLine = 0;
    offcut.from = QStringLiteral("Кухня");
    CuttingRequest request = Request(Group(QStringLiteral("ЛДСП"), "500x300*2 900x700"),
                                     {offcut, SheetStock{1000, 800, 0, true}}, Settings(4, 10));
    SheetStock fibreOffcut{600, 400, 1, true, 1};
    fibreOffcut.offcutLine = 1;
    request.jobs.append(
        CuttingJob{Group(QStringLiteral("ДВП"), "500x300"), {fibreOffcut, SheetStock{1000, 800, 0, true}}});
    const CuttingPlan plan = CuttingOptimizer::Solve(request);
    QCOMPARE(PlanValidation::Check(plan, request.settings), QStringList());
    const MaterialPlan &m = plan.materials.first();
    QStringList sizes;
    // The captions are sorted because the order of sheets in the plan is not what is checked.
    for (int s = 0; s < m.sheets.size(); ++s)
        sizes.append(CuttingRows::CaptionOf(m, s).size);
    sizes.sort();
    QCOMPARE(sizes, (QStringList{QStringLiteral("1000 × 800 мм"), QStringLiteral("Остаток 600 × 400 из «Кухня»"),
                                 QStringLiteral("Остаток 600 × 400 из «Кухня»")}));
    // The summary's material text names the offcuts used, with their count.
    QCOMPARE(CuttingRows::Summary(plan, {}, false, 2).first().material,
             QStringLiteral("ЛДСП: Остаток 600 × 400 из «Кухня» (2 шт.)"));
    CuttingRows::Prices prices;
    prices.insert(QStringLiteral("ЛДСП"), {1000.0, 500.0});
    prices.insert(QStringLiteral("ДВП"), {2000.0, 300.0});
    QStringList costs;
    // Sheet cost is 0.8 m² at 1000 for the one new sheet and nothing for the offcuts; area cost is
    // taken from the prices as given, 500 and 300, which total 800.
    for (const CuttingRows::SummaryRow &row : CuttingRows::Summary(plan, prices, true, 2))
        costs.append(row.sheetCost + u'/' + row.areaCost);
    QCOMPARE(costs, (QStringList{QStringLiteral("800,00/500,00"), QStringLiteral("0,00/300,00"),
                                 QStringLiteral("800,00/800,00")}));
}

void TestCutting::cutListFromExportCsv_data()
{
    QTest::addColumn<bool>("cutSize");
    QTest::newRow("finished sizes") << false;
    QTest::newRow("cut sizes") << true;
}

// The CSV "В CSV…" writes reads back as the cut list the order itself gives,
// and lays out the same.
void TestCutting::cutListFromExportCsv()
{
    QFETCH(bool, cutSize);
    ReferenceDirectories directories;
    QVERIFY(directories.LoadAll(QStringLiteral(RALVEX_TEST_DATA "/dirs/good")).IsOk());
    TPanelList order;
    QVERIFY(OrderOpening::Open(QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3"), directories, &order).IsOk());
    QStringList problems;
    // The cut list made straight from the order, with finished or cut sizes; it must have no
    // problems.
    const CutList fromOrder = OrderCutList::From(order, cutSize, &problems);
    QCOMPARE(problems, QStringList());
    CutList fromCsv;
    // The export's bytes are parsed back without going through a file.
    QVERIFY(CutListCsv::Parse(CsvExport::Bytes(order, cutSize), &fromCsv));
    QCOMPARE(fromCsv.groups.size(), fromOrder.groups.size());
    for (qsizetype g = 0; g < fromOrder.groups.size(); ++g) {
        const CutGroup &a = fromOrder.groups.at(g);
        const CutGroup &b = fromCsv.groups.at(g);
        QCOMPARE(b.Name(), a.Name());
        QCOMPARE(b.lines.size(), a.lines.size());
        for (qsizetype l = 0; l < a.lines.size(); ++l) {
            QCOMPARE(b.lines.at(l).name, a.lines.at(l).name);
            QCOMPARE(b.lines.at(l).length, a.lines.at(l).length);
            QCOMPARE(b.lines.at(l).width, a.lines.at(l).width);
            QCOMPARE(b.lines.at(l).count, a.lines.at(l).count);
            // Number(0) is the first piece's number, so the numbering survives the round trip too.
            QCOMPARE(b.lines.at(l).Number(0), a.lines.at(l).Number(0));
        }
    }
    // Default settings and no sheet directory, so both plans use the same default sheet; equal CSV
    // bytes mean equal layouts.
    const CuttingSettings settings;
    const TSheetList noSheets;
    QCOMPARE(PlanCsv::Bytes(CuttingOptimizer::Solve(CuttingRequest::Make(fromCsv, noSheets, settings))),
             PlanCsv::Bytes(CuttingOptimizer::Solve(CuttingRequest::Make(fromOrder, noSheets, settings))));
}

void TestCutting::cutListReading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("lines"); // group: name length×width count number; ...

    const QByteArray header = "Номера деталей;Название;Длина, мм;Ширина, мм;Количество;Материал;Цвет\r\n";
    // A range of 3–4 for two pieces numbers them 3 and 4.
    QTest::newRow("plain") << header + "3–4;Бок;720;560;2;ЛДСП;Бук\r\n"
                           << QString() << QStringLiteral("ЛДСП Бук: Бок 720×560 2 3…4");
    // Quotes are doubled inside a quoted field, which may hold ';' and a line break; 600,0 and
    // 300.0 are whole millimetres with either decimal sign.
    QTest::newRow("quoted name with a semicolon and a line break")
        << header + "1;\"Полка \"\"А\"\";\r\nверх\";600,0;300.0;1;ЛДСП;Бук\r\n"
        << QString() << QStringLiteral("ЛДСП Бук: Полка \"А\";\r\nверх 600×300 1 1");
    // With no numbers column, a line is numbered by its file row, 2, plus a copy index per piece;
    // with no material column, the group is named "без материала".
    QTest::newRow("no numbers: row and copy") << QByteArray("Длина, мм;Ширина, мм;Количество\r\n600;300;2\r\n")
                                              << QString() << QStringLiteral("без материала:  600×300 2 2/1…2/2");
    // A range of five given for two pieces is kept as written, with a copy index after it.
    QTest::newRow("numbers that do not match the count")
        << header + "1–5;Бок;720;560;2;;\r\n"
        << QString() << QStringLiteral("без материала: Бок 720×560 2 1–5/1…1–5/2");
    // When cut-size columns are present, the cut sizes are what gets laid out.
    QTest::newRow("cut sizes first") << QByteArray(
        "Длина, мм;Ширина, мм;Длина раскроя, мм;Ширина раскроя, мм;Количество\r\n600;300;597;299;1\r\n")
                                     << QString() << QStringLiteral("без материала:  597×299 1 2");
    // The "Нет" row is skipped, and the kept row keeps its file row, 3, as its number.
    QTest::newRow("not to cutting") << QByteArray("Длина, мм;Ширина, мм;Количество;В раскрой\r\n600;300;1;Нет\r\n"
                                                  "500;300;1;Да\r\n")
                                    << QString() << QStringLiteral("без материала:  500×300 1 3");
    QTest::newRow("neither yes nor no") << QByteArray("Длина, мм;Ширина, мм;Количество;В раскрой\r\n600;300;1;0\r\n")
                                        << QStringLiteral("строка 2: «В раскрой»: «0» не «Да» и не «Нет»") << QString();
    // The same header and row in code page 1251 read the same as in UTF-8.
    QTest::newRow("code page 1251") << QByteArray(
        QStringEncoder("windows-1251").encode(QString::fromUtf8(header + "1;Бок;720;560;1;ЛДСП;Бук\r\n")))
                                    << QString() << QStringLiteral("ЛДСП Бук: Бок 720×560 1 1");
    // A file that mixes UTF-8 with a row in code page 1251 is refused at that row.
    QTest::newRow("UTF-8 with a row in code page 1251")
        << header + "1;Бок;720;560;1;ЛДСП;Бук\r\n"
               + QByteArray(QStringEncoder("windows-1251").encode(QStringLiteral("2;Дно;560;300;1;ЛДСП;Бук\r\n")))
               + "3;Полка;560;300;1;ЛДСП;Бук\r\n"
        << QStringLiteral("строка 3: не в кодировке UTF-8, как остальной список") << QString();
    // No line can be read without a count column, and the error names the header row.
    QTest::newRow("no count column") << QByteArray("Длина, мм;Ширина, мм\r\n600;300\r\n")
                                     << QStringLiteral("строка 1: нет столбца «Количество»") << QString();
    // Other spreadsheets part the fields with commas or tabs.
    QTest::newRow("commas, a decimal point")
        << QByteArray("\"Номера деталей\",\"Название\",\"Длина, мм\",\"Ширина, мм\",Количество,Материал,Цвет\r\n"
                      "1,\"Бок, левый\",720.0,560,1,ЛДСП,Бук\r\n")
        << QString() << QStringLiteral("ЛДСП Бук: Бок, левый 720×560 1 1");
    QTest::newRow("tabs") << QByteArray("Длина, мм\tШирина, мм\tКоличество\r\n600\t300\t1\r\n") << QString()
                          << QStringLiteral("без материала:  600×300 1 2");
    // Unquoted headers that contain commas themselves split in the wrong places, so their columns
    // are not found.
    QTest::newRow("commas, the header unquoted")
        << QByteArray("Длина, мм,Ширина, мм,Количество\r\n600,300,1\r\n")
        << QStringLiteral("строка 1: нет столбца «Длина, мм», «Ширина, мм» (поля разделены запятой)") << QString();
    // When no separator is found, the error names all three missing columns and the separators
    // that were tried.
    QTest::newRow("no separator") << QByteArray("Длина Ширина Количество\r\n")
                                  << QStringLiteral(
                                         "строка 1: нет столбца «Длина, мм», «Ширина, мм», «Количество» "
                                         "(поля не разделены ни точкой с запятой, ни табуляцией, ни запятой)")
                                  << QString();
    // A material is one whatever letter case its rows write it in.
    QTest::newRow("letter case of a material")
        << header + "1;Бок;720;560;1;двп;Белый\r\n2;Дно;500;300;1;ДВП;белый\r\n"
        << QString() << QStringLiteral("двп Белый: Бок 720×560 1 1; двп Белый: Дно 500×300 1 2");
    // The user's numbers are kept, never replaced by the rows'.
    QTest::newRow("one number for three pieces")
        << header + "1;Бок;720;560;3;ЛДСП;Бук\r\n4;Дно;500;300;1;ЛДСП;Бук\r\n"
        << QString() << QStringLiteral("ЛДСП Бук: Бок 720×560 3 1/1…1/3; ЛДСП Бук: Дно 500×300 1 4");
    // A range as long as the count numbers the pieces 1, 2 and 3, without copy indexes.
    QTest::newRow("a range for three pieces") << header + "1–3;Бок;720;560;3;ЛДСП;Бук\r\n"
                                              << QString() << QStringLiteral("ЛДСП Бук: Бок 720×560 3 1…3");
    // Numbers shared between rows are all kept and listed in one warning: "5" lies inside the
    // range 4–6, and "1" with its copies overlaps across two rows.
    QTest::newRow("numbers two rows share")
        << header
               + "1;Бок;720;560;3;ЛДСП;Бук\r\n1;Дно;500;300;2;ЛДСП;Бук\r\n4–6;Полка;400;300;3;ЛДСП;Бук\r\n"
                 "5;Крышка;400;300;1;ЛДСП;Бук\r\nА-1/2;Ребро;400;50;1;ЛДСП;Бук\r\nА-1;Ребро;400;50;2;ЛДСП;Бук\r\n"
        << QString()
        << QStringLiteral(
               "ЛДСП Бук: Бок 720×560 3 1/1…1/3; ЛДСП Бук: Дно 500×300 2 1/1…1/2; "
               "ЛДСП Бук: Полка 400×300 3 4…6; ЛДСП Бук: Крышка 400×300 1 5; ЛДСП Бук: Ребро 400×50 1 А-1/2; "
               "ЛДСП Бук: Ребро 400×50 2 А-1/1…А-1/2; ! одни и те же номера деталей в разных строках: "
               "«1/1–1/2» (строки 2 и 3), «А-1/2» (строки 6 и 7), «5» (строки 4 и 5)");
    // Digits with a letter between them are rejected as a whole, and the error gives the allowed
    // range.
    QTest::newRow("a length that is no number")
        << header + "1;Бок;720;560;1;ЛДСП;Бук\r\n2;Дно;7x0;560;1;ЛДСП;Бук\r\n"
        << QStringLiteral("строка 3: «Длина, мм»: «7x0» не целое число от 1 до 1000000") << QString();
    QTest::newRow("a fraction of a millimetre")
        << header + "1;Бок;720,5;560;1;ЛДСП;Бук\r\n"
        << QStringLiteral("строка 2: «Длина, мм»: «720,5» не целое число") << QString();
    // An opening quote with no closing quote refuses the row it starts on.
    QTest::newRow("a quote left open") << header + "1;\"Бок;720;560;1;ЛДСП;Бук\r\n"
                                       << QStringLiteral("строка 2: кавычка поля не закрыта") << QString();
    // A byte-order mark followed by an empty line counts as having no header.
    QTest::newRow("empty") << QByteArray("\xEF\xBB\xBF\r\n") << QStringLiteral("в файле нет строки заголовков")
                           << QString();
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFE\x31\x00;\x00") << QStringLiteral("файл сохранен в кодировке UTF-16")
                            << QString();
    // A 1.1 MB line is past the 1 MB line limit, and the error names both the file and the row.
    QTest::newRow("a line longer than 1 MB")
        << header + QByteArray(1100 * 1024, 'x') + "\r\n"
        << QStringLiteral("строка 2: файл «list.csv» не читается дальше этой строки") << QString();
}

void TestCutting::cutListReading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(QString, lines);
    QTemporaryDir dir;
    // The file name list.csv appears in one of the expected errors.
    QFile file(dir.filePath(QStringLiteral("list.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    CutList list;
    // Read takes a path, so every row's bytes go through a real file.
    const Status status = CutListCsv::Read(file.fileName(), &list);
    if (!error.isEmpty()) {
        QVERIFY(!status);
        QVERIFY2(status.Text().startsWith(error), qPrintable(status.Text()));
        return;
    }
    QVERIFY2(status, qPrintable(status.Text()));
    QStringList read;
    for (const CutGroup &group : list.groups) {
        for (const CutLine &line : group.lines) {
            // Each line is printed as "group: name L×W count first…last", or with just the first
            // number for a single piece.
            read.append(
                QStringLiteral("%1: %2 %3×%4 %5 %6")
                    .arg(group.Name(), line.name)
                    .arg(line.length)
                    .arg(line.width)
                    .arg(line.count)
                    .arg(line.count > 1 ? line.Number(0) + u'…' + line.Number(line.count - 1) : line.Number(0)));
        }
    }
    // Any warnings are added at the end after "! ".
    if (!list.warnings.isEmpty())
        read.append(QStringLiteral("! ") + list.warnings.join(u'\n'));
    QCOMPARE(read.join(QStringLiteral("; ")), lines);
}

void TestCutting::planCsv()
{
    CutGroup group = Group(QStringLiteral("ЛДСП"), "600x400 300x150*2");
    group.colour = QStringLiteral("Бук");
    // A semicolon in the name forces quoting in the plan CSV as well.
    group.lines[0].name = QStringLiteral("Бок; левый");
    // The second line starts at number 8, so its two pieces are 8 and 9.
    group.lines[1].firstNumber = 8;
    const CuttingPlan plan = CuttingOptimizer::Solve(Request(group, {SheetStock{1000, 800, 0, true}}, Settings(4, 10)));
    // Rows come in placement order: piece 1 at the trim, then the stack at x 614 with y 10 and
    // 164; 0 means not turned, and the offcut column is empty.
    const QByteArray expected = "\xEF\xBB\xBF"
                                "Лист;Материал;Длина листа;Ширина листа;Деталь;Название;X;Y;Длина;Ширина;Повёрнута;"
                                "Остаток\r\n"
                                "1;ЛДСП Бук;1000;800;1;\"Бок; левый\";10;10;600;400;0;\r\n"
                                "1;ЛДСП Бук;1000;800;8;Деталь;614;10;300;150;0;\r\n"
                                "1;ЛДСП Бук;1000;800;9;Деталь;614;164;300;150;0;\r\n";
    QCOMPARE(PlanCsv::Bytes(plan), expected);
}

// The small order above cut as the operator cuts it, worked by hand: the four
// edge trims, the rip above the strip, the strip's two crosscuts, then the
// small stack's two cuts; each with what the fence is set to and what comes off.
void TestCutting::cutTableOfASmallOrder()
{
    CutGroup group = Group(QStringLiteral("ЛДСП"), "600x400 300x150*2");
    group.lines[1].firstNumber = 8;
    const CuttingPlan plan = CuttingOptimizer::Solve(Request(group, {SheetStock{1000, 800, 0, true}}, Settings(4, 10)));
    // The trims are 6 mm in so that the 4 mm blade leaves the kept edge at 10, with the far trims
    // at 790 and 990; the rip at 410 leaves the offcut, cut 6 at 610 frees piece 1, and cut 7 at
    // 914 cuts off the 72 mm end of the strip as waste.
    const QByteArray expected = "\xEF\xBB\xBF"
                                "Лист;Рез;Ступень;Направление;X1;Y1;X2;Y2;Длина;Результат\r\n"
                                "1;1;0;вдоль;0;6;1000;6;1000;отход\r\n"
                                "1;2;0;вдоль;0;790;1000;790;1000;отход\r\n"
                                "1;3;0;поперек;6;10;6;790;780;отход\r\n"
                                "1;4;0;поперек;990;10;990;790;780;отход\r\n"
                                "1;5;1;вдоль;10;410;990;410;980;остаток 980 × 376\r\n"
                                "1;6;2;поперек;610;10;610;410;400;деталь 1\r\n"
                                "1;7;2;поперек;914;10;914;410;400;отход\r\n"
                                "1;8;3;вдоль;614;160;914;160;300;деталь 8\r\n"
                                "1;9;3;вдоль;614;314;914;314;300;деталь 9, отход\r\n";
    QCOMPARE(CutsCsv::Bytes(plan), expected);
    const PlanSheet &sheet = plan.materials.first().sheets.first();
    // CutSequence puts the sheet's cuts in the order the operator makes them and gives each one
    // its fence setting.
    const CutSequence sequence(sheet, plan.kerf);
    QList<int> fences;
    for (const CutSequence::Cut &cut : sequence.Cuts())
        fences << cut.fence;
    // Trims of 6 (10 less the kerf), the trimmed sheet 780 × 980, the strip 400
    // wide, the large piece 600 long, the small stack 300, each small piece 150.
    QCOMPARE(fences, (QList<int>{6, 780, 6, 980, 400, 600, 300, 150, 150}));
    // The pieces come off in the order 0, 1, 2.
    QCOMPARE(sequence.PieceOrder(), (QList<int>{0, 1, 2}));
}

// Any plan: per sheet as many rows as the summary's cuts, of the same length
// in all, and every piece comes off by exactly one cut.
void TestCutting::cutTableKeepsTheFigures_data()
{
    QTest::addColumn<QString>("pieces");
    QTest::addColumn<int>("trim");
    QTest::addColumn<int>("stages");
    QTest::addColumn<bool>("rotate");
    // Texture is set to the opposite of rotate, so only the turning rows may turn pieces.
    QTest::newRow("mixed, 3 stages") << QStringLiteral("720x560*6 560x300*9 1500x80*7 400x396*11 2000x600*3") << 10 << 3
                                     << false;
    QTest::newRow("mixed, 2 stages, turning")
        << QStringLiteral("720x560*6 560x300*9 1500x80*7 400x396*11 2000x600*3") << 10 << 2 << true;
    QTest::newRow("no trim") << QStringLiteral("1000x800 500x400*3") << 0 << 3 << false;
    // The blade takes the trim and runs the rest of its width past the edge.
    QTest::newRow("trim below the kerf") << QStringLiteral("720x560*6 560x300*9 2000x600*3") << 1 << 3 << false;
    // With trim 3 and kerf 4, the blade also runs 1 mm past the edge.
    QTest::newRow("trim a little below the kerf") << QStringLiteral("1000x800 500x400*3") << 3 << 2 << true;
}

void TestCutting::cutTableKeepsTheFigures()
{
    QFETCH(QString, pieces);
    QFETCH(int, trim);
    QFETCH(int, stages);
    QFETCH(bool, rotate);
    const CuttingPlan plan =
        CuttingOptimizer::Solve(Request(Group(QStringLiteral("ЛДСП"), pieces.toUtf8().constData()),
                                        {SheetStock{2800, 2070, 0, !rotate}}, Settings(4, trim, stages)));
    const MaterialPlan &m = plan.materials.first();
    QVERIFY(!m.sheets.isEmpty());
    int cuts = 0;
    qint64 length = 0;
    for (const PlanSheet &sheet : m.sheets) {
        const CutSequence sequence(sheet, plan.kerf);
        QCOMPARE(sequence.Cuts().size(), sheet.cuts.size());
        // With no trim there are no trim cuts, so cuts 1 and 3 are not trims then.
        if (trim > 0) {
            // The far edges' trims are set to the trimmed sheet's width and length.
            QCOMPARE(sequence.Cuts().at(1).fence, sheet.width - 2 * trim);
            QCOMPARE(sequence.Cuts().at(3).fence, sheet.length - 2 * trim);
            // The drawing's extent takes in the near trims' lines.
            const QList<QByteArray> dxf = PlanDxf::Bytes(m, int(&sheet - m.sheets.constData())).split('\n');
            // Lines are split on LF and keep their CR; the $EXTMIN name is followed by the group
            // code and value for X, then the group code and value for Y.
            const qsizetype at = dxf.indexOf("$EXTMIN\r");
            QVERIFY(at > 0);
            // trim − kerf is negative when the blade runs past the edge, for example 1 − 4 = −3,
            // and the extent must reach that far; otherwise it starts at 0.
            QCOMPARE(dxf.at(at + 2).trimmed().toDouble(), double(std::min(0, trim - plan.kerf)));
            QCOMPARE(dxf.at(at + 4).trimmed().toDouble(), double(std::min(0, trim - plan.kerf)));
        }
        QList<int> freed;
        for (const CutSequence::Cut &cut : sequence.Cuts()) {
            ++cuts;
            length += cut.cut.length;
            freed += cut.pieces;
        }
        std::sort(freed.begin(), freed.end());
        QList<int> all;
        for (int i = 0; i < sheet.pieces.size(); ++i)
            all << i;
        // Every piece index appears exactly once among the pieces freed by the cuts.
        QCOMPARE(freed, all);
    }
    QCOMPARE(cuts, m.Cuts());
    QCOMPARE(length, m.CutLength());
    // The table's rows are those cuts.
    QCOMPARE(CutsCsv::Bytes(plan).count("\r\n"), cuts + 1);
}

// Each sheet's DXF read back by an independent reader: units, layers, and
// every piece a closed polyline of the rectangle PLAN.csv gives it.
void TestCutting::dxfReadByAnotherReader()
{
    QTemporaryDir dir;
    const QString plan = dir.filePath(QStringLiteral("plan.csv"));
    const QString folder = dir.filePath(QStringLiteral("dxf"));
    // A 1200 × 800 sheet forces the order onto at least two sheets, so the reader sees more than
    // one drawing.
    const Run run =
        Command({QStringLiteral("layout"), QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3"),
                 QStringLiteral("--data"), QStringLiteral(RALVEX_TEST_DATA "/dirs/good"), QStringLiteral("--sheet"),
                 QStringLiteral("1200x800"), QStringLiteral("--out"), plan, QStringLiteral("--dxf"), folder});
    QVERIFY2(run.code == 0, qPrintable(run.err));
    // The script groups the plan's rows by sheet, takes X, Y, length and width from columns 7–10,
    // and checks each sheet's NNN.dxf: units code 4 (millimetres), the six layers, and one closed
    // four-vertex polyline on PARTS per piece with the same rectangle.
    const char *script = R"(
import csv, sys, ezdxf
plan, folder = sys.argv[1], sys.argv[2]
with open(plan, encoding='utf-8-sig', newline='') as f:
    rows = list(csv.reader(f, delimiter=';'))[1:]
sheets = {}
for r in rows:
    sheets.setdefault(int(r[0]), []).append(tuple(int(v) for v in r[6:10]))
for number, pieces in sheets.items():
    doc = ezdxf.readfile('%s/%03d.dxf' % (folder, number))
    assert doc.header['$INSUNITS'] == 4, 'units'
    names = {layer.dxf.name for layer in doc.layers}
    assert {'SHEET', 'TRIM', 'PARTS', 'OFFCUTS', 'CUTS', 'TEXT'} <= names, names
    found = []
    for e in doc.modelspace().query('POLYLINE[layer=="PARTS"]'):
        assert e.is_closed, 'open polyline'
        xs = [v.dxf.location.x for v in e.vertices]
        ys = [v.dxf.location.y for v in e.vertices]
        assert len(xs) == 4, 'not a rectangle'
        found.append((round(min(xs)), round(min(ys)), round(max(xs) - min(xs)), round(max(ys) - min(ys))))
    assert sorted(found) == sorted(pieces), (number, found, pieces)
print(len(sheets))
)";
    // The reader is Debian's package, for the system's own interpreter.
    QProcess python;
    // If the interpreter or ezdxf is missing, the test fails, either by the wait or by the exit
    // code.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), plan, folder});
    QVERIFY(python.waitForFinished(60000));
    const QString said = QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError());
    QVERIFY2(python.exitCode() == 0, qPrintable(said));
    // The script prints how many sheets it checked, and exactly that many DXF files must exist, so
    // none are extra.
    const int sheets = said.trimmed().toInt();
    QVERIFY(sheets >= 2);
    QCOMPARE(QDir(folder).entryList({QStringLiteral("*.dxf")}, QDir::Files).size(), sheets);
}

// The files of the sheets and the labels beside the plan: one drawing a
// sheet named by its number, the labels a PDF; a folder's file of another
// kind is never replaced, and nothing is written then.
void TestCutting::drawingsAndLabelsOfTheCommand()
{
    QTemporaryDir dir;
    const QString plan = dir.filePath(QStringLiteral("plan.csv"));
    const QString svg = dir.filePath(QStringLiteral("svg"));
    const QString labels = dir.filePath(QStringLiteral("labels.pdf"));
    const QStringList args{QStringLiteral("layout"),   QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3"),
                           QStringLiteral("--data"),   QStringLiteral(RALVEX_TEST_DATA "/dirs/good"),
                           QStringLiteral("--out"),    plan,
                           QStringLiteral("--svg"),    svg,
                           QStringLiteral("--labels"), labels};
    // --svg and --labels make Command run the real program.
    const Run run = Command(args);
    QVERIFY2(run.code == 0, qPrintable(run.err));
    // Two sheets, each drawing named by its three-digit sheet number.
    QCOMPARE(QDir(svg).entryList({QStringLiteral("*.svg")}, QDir::Files),
             (QStringList{QStringLiteral("001.svg"), QStringLiteral("002.svg")}));
    QVERIFY(FileBytes(QDir(svg).filePath(QStringLiteral("002.svg"))).contains("<svg"));
    QVERIFY(FileBytes(labels).startsWith("%PDF"));
    // No Qt font warning may appear in the error output of the painting run.
    QVERIFY2(!run.err.contains(QStringLiteral("QFont")), qPrintable(run.err));
    // A file of another kind where a drawing would go: refused, nothing written.
    QVERIFY(WriteBytes(QDir(svg).filePath(QStringLiteral("002.svg")), "Длина, мм;Ширина, мм\r\n"));
    // The plan and the labels are removed so the refused rerun can be seen to write neither of
    // them.
    QVERIFY(QFile::remove(plan) && QFile::remove(labels));
    const Run refused = Command(args);
    // Exit code 2, and the error names the drawing file that is not a drawing.
    QCOMPARE(refused.code, 2);
    QVERIFY2(refused.err.contains(QStringLiteral("002.svg")), qPrintable(refused.err));
    QVERIFY(!QFile::exists(plan) && !QFile::exists(labels));
}

void TestCutting::layoutCommand_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("before"); // what the output file holds first
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    // Arguments written as "$name" are replaced by layoutCommand with paths in its temporary
    // folder, and --out with the plan path is always appended.
    const QString order = QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3");
    const QString data = QStringLiteral(RALVEX_TEST_DATA "/dirs/good");
    // A plan written before the offcut column is a plan all the same.
    const QByteArray oldPlan = "\xEF\xBB\xBF" + PlanCsv::Columns().toUtf8() + "\r\n1;x;1;1;1;x;0;0;1;1;0\r\n";
    QTest::newRow("an order") << QStringList{order, QStringLiteral("--data"), data} << QByteArray() << 0
                              << QStringLiteral("ЛДСП Бук: листов 1");
    // A file that already holds a plan, even one in the older column layout, may be overwritten.
    QTest::newRow("an old plan is replaced")
        << QStringList{order, QStringLiteral("--data"), data} << oldPlan << 0 << QStringLiteral("листов 2, деталей 3");
    // A CSV cut list with zero kerf and trim lays out on two sheets.
    QTest::newRow("a CSV cut list") << QStringList{kData + QStringLiteral("/list.csv"),
                                                   QStringLiteral("--data"),
                                                   data,
                                                   QStringLiteral("--kerf"),
                                                   QStringLiteral("0"),
                                                   QStringLiteral("--trim"),
                                                   QStringLiteral("0")}
                                    << QByteArray() << 0 << QStringLiteral("без материала: листов 2");
    // $small is a copy of the reference folder whose sheet directory is too small for the 720 ×
    // 560 sides; a layout that cannot place a piece exits with code 1.
    QTest::newRow("the sheet of the directory")
        << QStringList{order, QStringLiteral("--data"), QStringLiteral("$small")} << QByteArray() << 1
        << QStringLiteral("«ЛДСП Бук»: детали 1–2 «Бок/Тумба 1» 720 × 560 мм не помещаются на лист 600 × 600 мм");
    QTest::newRow("a piece larger than --sheet")
        << QStringList{order, QStringLiteral("--data"), data, QStringLiteral("--sheet"), QStringLiteral("700x2070")}
        << QByteArray() << 1 << QStringLiteral("детали 1–2 «Бок/Тумба 1» 720 × 560 мм не помещаются");
    // --rotate yes lets the 720 × 560 sides turn, so 560 runs along the 680 mm left of 700 after
    // trims.
    QTest::newRow("turned, it fits") << QStringList{order,
                                                    QStringLiteral("--data"),
                                                    data,
                                                    QStringLiteral("--sheet"),
                                                    QStringLiteral("700x2070"),
                                                    QStringLiteral("--rotate"),
                                                    QStringLiteral("yes")}
                                     << QByteArray() << 0 << QStringLiteral("листов 2");
    // Usage errors give exit code 2.
    QTest::newRow("four stages") << QStringList{order, QStringLiteral("--stages"), QStringLiteral("4")} << QByteArray()
                                 << 2 << QStringLiteral("--stages: 2 или 3.");
    QTest::newRow("a bad sheet size") << QStringList{order, QStringLiteral("--sheet"), QStringLiteral("2800")}
                                      << QByteArray() << 2 << QStringLiteral("--sheet:");
    // "$pdf": the diagrams beside the plan; they are written only with it.
    QTest::newRow("the diagrams too") << QStringList{order, QStringLiteral("--data"), data, QStringLiteral("--pdf"),
                                                     QStringLiteral("$pdf")}
                                      << QByteArray() << 0 << QStringLiteral("diagrams.pdf");
    // $cuts is a separate file for the cut table.
    QTest::newRow("the cut table too") << QStringList{order, QStringLiteral("--data"), data, QStringLiteral("--cuts"),
                                                      QStringLiteral("$cuts")}
                                       << QByteArray() << 0 << QStringLiteral("cuts.csv");
    // A cut table aimed at the plan's own path is refused before anything is written.
    QTest::newRow("the cut table over the plan")
        << QStringList{order, QStringLiteral("--data"), data, QStringLiteral("--cuts"), QStringLiteral("$plan")}
        << QByteArray() << 2 << QStringLiteral("plan.csv» - один и тот же файл; результаты пишутся в разные файлы");
    // $old holds a plan, not a cut table, so a cut table may not replace it.
    QTest::newRow("the cut table over a plan")
        << QStringList{order, QStringLiteral("--data"), data, QStringLiteral("--cuts"), QStringLiteral("$old")}
        << QByteArray() << 2 << QStringLiteral("не таблица резов");
    // When a piece fits nowhere, neither the plan nor the diagrams are written.
    QTest::newRow("a piece too large: neither file")
        << QStringList{order,
                       QStringLiteral("--data"),
                       data,
                       QStringLiteral("--sheet"),
                       QStringLiteral("700x2070"),
                       QStringLiteral("--pdf"),
                       QStringLiteral("$pdf")}
        << QByteArray() << 1 << QStringLiteral("детали 1–2 «Бок/Тумба 1» 720 × 560 мм не помещаются");
    // An output aimed at an input is refused, and the error names the input.
    QTest::newRow("the diagrams over the order")
        << QStringList{order, QStringLiteral("--data"), data, QStringLiteral("--pdf"), order} << QByteArray() << 2
        << QStringLiteral("order.zk3");
    QTest::newRow("the diagrams over the plan")
        << QStringList{order, QStringLiteral("--data"), data, QStringLiteral("--pdf"), QStringLiteral("$plan")}
        << QByteArray() << 2 << QStringLiteral("--pdf и --out");
    // $link is a symbolic link to the plan's path, so the two outputs would be the same file.
    QTest::newRow("the diagrams through a link to where the plan goes")
        << QStringList{order, QStringLiteral("--data"), data, QStringLiteral("--pdf"), QStringLiteral("$link")}
        << QByteArray() << 2 << QStringLiteral("один и тот же файл");
    QTest::newRow("the diagrams over a plan")
        << QStringList{order, QStringLiteral("--data"), data, QStringLiteral("--pdf"), QStringLiteral("$old")}
        << QByteArray() << 2 << QStringLiteral("существующий файл другого рода");
    // Unlike the plan, the diagrams cannot go to standard output.
    QTest::newRow("the diagrams to standard output")
        << QStringList{order, QStringLiteral("--data"), data, QStringLiteral("--pdf"), QStringLiteral("-")}
        << QByteArray() << 2 << QStringLiteral("--pdf: карты раскроя пишутся только в файл.");
    QTest::newRow("diagrams of a CSV cut list") << QStringList{kData + QStringLiteral("/list.csv"),
                                                               QStringLiteral("--data"),
                                                               data,
                                                               QStringLiteral("--kerf"),
                                                               QStringLiteral("0"),
                                                               QStringLiteral("--trim"),
                                                               QStringLiteral("0"),
                                                               QStringLiteral("--pdf"),
                                                               QStringLiteral("$pdf")}
                                                << QByteArray() << 0 << QStringLiteral("без материала: листов");
    // Missing inputs and inputs of the wrong kind are usage errors, code 2.
    QTest::newRow("no such order") << QStringList{QStringLiteral("nothing.zk3")} << QByteArray() << 2
                                   << QStringLiteral("не найден");
    QTest::newRow("not an order") << QStringList{kData + QStringLiteral("/Sheets.txt")} << QByteArray() << 2
                                  << QStringLiteral("нужен заказ (*.zk3, *.zak) или список деталей (*.csv)");
    QTest::newRow("a bad cut list") << QStringList{kData + QStringLiteral("/badlist.csv")} << QByteArray() << 2
                                    << QStringLiteral("badlist.csv: строка 3: «Количество»: «два»");
    QTest::newRow("no such reference folder")
        << QStringList{kData + QStringLiteral("/list.csv"), QStringLiteral("--data"), QStringLiteral("nowhere")}
        << QByteArray() << 2 << QStringLiteral("nowhere: папка справочников не найдена");
    // $bad is the reference copy with a broken sheet directory, and its error names the file, line
    // and field.
    QTest::newRow("a bad sheet directory") << QStringList{order, QStringLiteral("--data"), QStringLiteral("$bad")}
                                           << QByteArray() << 2 << QStringLiteral("Sheets.txt: строка 1: поле 4");
    // Every input is checked before any layout, so the second input's failure refuses the whole
    // run.
    QTest::newRow("a second order that is not there")
        << QStringList{order, QStringLiteral("nothing.zk3"), QStringLiteral("--data"), data} << QByteArray() << 2
        << QStringLiteral("nothing.zk3: файл «nothing.zk3» не найден");
    QTest::newRow("a second cut list that cannot be read")
        << QStringList{order,
                       kData + QStringLiteral("/badlist.csv"),
                       QStringLiteral("--data"),
                       data,
                       QStringLiteral("--pdf"),
                       QStringLiteral("$pdf")}
        << QByteArray() << 2 << QStringLiteral("badlist.csv: строка 3: «Количество»: «два»");
    // "$empty": an empty file, which an output may replace unless it is read.
    QTest::newRow("the cut table over the second input")
        << QStringList{order, QStringLiteral("$empty"), QStringLiteral("--data"),
                       data,  QStringLiteral("--cuts"), QStringLiteral("$empty")}
        << QByteArray() << 2 << QStringLiteral("empty.csv» - файл, который команда читает");
    // 101 copies of the order, one more than a run accepts.
    QStringList hundredAndOne;
    for (int i = 0; i < 101; ++i)
        hundredAndOne.append(order);
    QTest::newRow("more than a hundred orders") << hundredAndOne << QByteArray() << 2
                                                << QStringLiteral("Заказов и списков деталей 101, а за один раскрой — "
                                                                  "не больше 100.");
    // A plan path that already holds something other than a plan is refused and left as it was.
    QTest::newRow("another kind of file")
        << QStringList{order, QStringLiteral("--data"), data} << QByteArray("Длина, мм;Ширина, мм;Количество\r\n") << 2
        << QStringLiteral("не план раскроя, а существующий файл другого рода не перезаписывается");
}

void TestCutting::layoutCommand()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, before);
    QFETCH(int, code);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // "$small" and "$bad": the test folder with a sheet directory of its own.
    for (QString &arg : args) {
        // Only the two sheet-directory placeholders get a folder of their own; the others are
        // replaced below.
        if (arg != u"$small" && arg != u"$bad")
            continue;
        const QString folder = dir.filePath(arg.mid(1));
        QVERIFY(QDir().mkpath(folder));
        const QDir good(QStringLiteral(RALVEX_TEST_DATA "/dirs/good"));
        for (const QString &file : good.entryList(QDir::Files))
            QVERIFY(QFile::copy(good.filePath(file), QDir(folder).filePath(file)));
        // The chosen directory replaces the copied Sheets.txt under the directory's file name.
        QVERIFY(QFile::copy(
            kData + (arg == u"$small" ? QStringLiteral("/Sheets-small.txt") : QStringLiteral("/Sheets-bad.txt")),
            QDir(folder).filePath(TSheetList::FileName)));
        arg = folder;
    }
    const QString plan = dir.filePath(QStringLiteral("plan.csv"));
    const QString pdf = dir.filePath(QStringLiteral("diagrams.pdf"));
    const QString oldPlan = dir.filePath(QStringLiteral("old.csv"));
    // old.csv holds a bare plan header, and every row checks below that it is never touched.
    const QByteArray oldPlanBytes = "\xEF\xBB\xBF" + PlanCsv::Header().toUtf8() + "\r\n";
    QVERIFY(WriteBytes(oldPlan, oldPlanBytes));
    const QString cuts = dir.filePath(QStringLiteral("cuts.csv"));
    // The anchored patterns replace whole arguments only, never a path that merely contains
    // "$plan".
    args.replaceInStrings(QRegularExpression(QStringLiteral("^\\$cuts$")), cuts);
    args.replaceInStrings(QRegularExpression(QStringLiteral("^\\$pdf$")), pdf);
    args.replaceInStrings(QRegularExpression(QStringLiteral("^\\$plan$")), plan);
    args.replaceInStrings(QRegularExpression(QStringLiteral("^\\$old$")), oldPlan);
    const QString empty = dir.filePath(QStringLiteral("empty.csv"));
    // $empty is a zero-byte file, used both as an input and as an output target.
    QVERIFY(WriteBytes(empty, {}));
    args.replaceInStrings(QRegularExpression(QStringLiteral("^\\$empty$")), empty);
    // "$link": a link to the plan, which is not there yet.
    const QString link = dir.filePath(QStringLiteral("link.pdf"));
    // The link is made before the plan exists, so it points at nothing until the plan is written.
    QVERIFY(QFile::link(plan, link));
    args.replaceInStrings(QRegularExpression(QStringLiteral("^\\$link$")), link);
    if (!before.isEmpty())
        QVERIFY(WriteBytes(plan, before));
    const Run run = Command(QStringList{QStringLiteral("layout")} + args + QStringList{QStringLiteral("--out"), plan});
    // Success messages go to standard output, and errors go to standard error.
    QVERIFY2((code == 0 ? run.out : run.err).contains(message), qPrintable(run.out + run.err));
    QCOMPARE(run.code, code);
    QCOMPARE(FileBytes(oldPlan), oldPlanBytes);
    if (code != 0) {
        // A refused run leaves the plan as it was: missing or empty when before is empty,
        // otherwise its old bytes.
        QCOMPARE(FileBytes(plan), before);
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(!QFile::exists(cuts));
        return;
    }
    // Each extra output exists exactly when it was asked for.
    QCOMPARE(FileBytes(pdf).startsWith("%PDF"), args.contains(pdf));
    const QByteArray cutsHeader = QByteArray("\xEF\xBB\xBF") + CutsCsv::Header().toUtf8() + "\r\n";
    QCOMPARE(FileBytes(cuts).startsWith(cutsHeader), args.contains(cuts));
    const QByteArray written = FileBytes(plan);
    const QByteArray header = QByteArray("\xEF\xBB\xBF") + PlanCsv::Header().toUtf8() + "\r\n";
    QVERIFY(written.startsWith(header));
    // The plan was rewritten and is no longer the earlier file.
    QVERIFY(written != before);
}

// Orders laid out together share sheets: each piece keeps its own order's
// name, and its number leads with the order's so that no two are alike.
void TestCutting::severalOrdersOnOneSetOfSheets()
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.csv"));
    const QString b = dir.filePath(QStringLiteral("b.csv"));
    // One 1000 × 1000 piece per list, so two lists fit side by side on one 2000 × 1000 sheet with
    // no kerf or trim.
    QVERIFY(WriteBytes(a, "Длина, мм;Ширина, мм;Количество\r\n1000;1000;1\r\n"));
    QVERIFY(QFile::copy(a, b));
    const QString plan = dir.filePath(QStringLiteral("plan.csv"));
    const QStringList sheet{
        QStringLiteral("--sheet"), QStringLiteral("2000x1000"), QStringLiteral("--kerf"), QStringLiteral("0"),
        QStringLiteral("--trim"),  QStringLiteral("0"),         QStringLiteral("--out"),  plan};
    const QByteArray header = "\xEF\xBB\xBF" + PlanCsv::Header().toUtf8();
    Run run = Command(QStringList{QStringLiteral("layout"), a} + sheet);
    QVERIFY2(run.code == 0, qPrintable(run.err));
    // With one input, the piece takes its file row, 2, as its number, and the plan has no order
    // column.
    QCOMPARE(FileBytes(plan), header + "\r\n1;без материала;2000;1000;2;;0;0;1000;1000;0;\r\n");
    run = Command(QStringList{QStringLiteral("layout"), a, b} + sheet);
    QVERIFY2(run.code == 0, qPrintable(run.err));
    // With two inputs, the numbers gain the input's index (1-2 and 2-2) and an order column names
    // each input file; both pieces share sheet 1, at x 0 and x 1000.
    QCOMPARE(FileBytes(plan), header
                                  + ";Заказ\r\n1;без материала;2000;1000;1-2;;0;0;1000;1000;0;;a.csv\r\n"
                                    "1;без материала;2000;1000;2-2;;1000;0;1000;1000;0;;b.csv\r\n");

    // Two orders: no more sheets than apart, each piece named once, by its order.
    const QString order = QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3");
    const QStringList data{QStringLiteral("--data"), QStringLiteral(RALVEX_TEST_DATA "/dirs/good"),
                           QStringLiteral("--out"), plan};
    run = Command(QStringList{QStringLiteral("layout"), order} + data);
    QVERIFY2(run.code == 0, qPrintable(run.err));
    // The number of plan rows for a single order: the count of CR LF less the header.
    const qsizetype apart = FileBytes(plan).count("\r\n") - 1;
    const QStringList rows = QString::fromUtf8(FileBytes(plan)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The last row's sheet number is the number of sheets when the order is laid out alone.
    const int sheetsApart = rows.last().section(u';', 0, 0).toInt();
    run = Command(QStringList{QStringLiteral("layout"), order, order} + data);
    QVERIFY2(run.code == 0, qPrintable(run.err));
    const QStringList together =
        QString::fromUtf8(FileBytes(plan)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(1);
    QCOMPARE(together.size(), 2 * apart);
    QSet<QString> numbers;
    int sheets = 0;
    for (const QString &row : together) {
        const QStringList fields = row.split(u';');
        QCOMPARE(fields.size(), 13);
        // The order column holds the order file's base name.
        QCOMPARE(fields.last(), QStringLiteral("order"));
        // Numbers start with the input's index, 1 or 2, so the two copies of each piece are
        // numbered differently.
        QVERIFY2(fields.at(4).startsWith(u'1') || fields.at(4).startsWith(u'2'), qPrintable(row));
        numbers.insert(fields.at(4));
        sheets = qMax(sheets, fields.first().toInt());
    }
    QCOMPARE(numbers.size(), together.size());
    // Laid out together, the orders may share sheets but never need more than they do apart.
    QVERIFY(sheets <= 2 * sheetsApart);

    // The limit of one layout is on all the pieces together.
    const QString c = dir.filePath(QStringLiteral("c.csv"));
    const QString d = dir.filePath(QStringLiteral("d.csv"));
    QVERIFY(QFile::remove(plan));
    // c holds 1,000,000 + 500,000 pieces; d's first row makes 2,500,000, past the 2,000,000 limit
    // at d's row 2, so the error names that row and its numbers.
    QVERIFY(WriteBytes(c, "Длина, мм;Ширина, мм;Количество\r\n100;100;1000000\r\n100;100;500000\r\n"));
    QVERIFY(QFile::copy(c, d));
    run = Command({QStringLiteral("layout"), c, d, QStringLiteral("--out"), plan});
    QCOMPARE(run.code, 1);
    QVERIFY2(
        run.err.contains(QStringLiteral("деталей 3000000, а за один раскрой — не больше 2 000 000; предел пройден на "
                                        "строке 2 заказа «d.csv» (детали 2-2/1–2/1000000)")),
        qPrintable(run.err));
    // A refused run writes no plan.
    QVERIFY(!QFile::exists(plan));
}

void TestCutting::layoutCommandTakesOffcuts_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("offcutRows"); // rows of PLAN.csv on the offcut
    QTest::addColumn<QString>("byDefault"); // the materials cut from the default sheet
    // Only white is warned about: the white offcut is too small for any of its pieces, so white
    // still cuts the default sheet.
    const QString white = QStringLiteral("лист по умолчанию для «ЛДСП Белый»: 2800 × 2070 мм");
    // With no option, the stored settings apply, and by default offcuts are taken, as with "yes".
    QTest::newRow("by the settings") << QStringList() << 0
                                     << QStringLiteral("ЛДСП Бук: листов 1 (из них остатков 1), выход") << 2 << white;
    QTest::newRow("yes") << QStringList{QStringLiteral("--offcuts"), QStringLiteral("yes")} << 0
                         << QStringLiteral("ЛДСП Бук: листов 1 (из них остатков 1), выход") << 2 << white;
    // Without offcuts, both materials fall back to the default sheet and no beech row names an
    // offcut.
    QTest::newRow("no") << QStringList{QStringLiteral("--offcuts"), QStringLiteral("no")} << 0
                        << QStringLiteral("ЛДСП Бук: листов 1, выход") << 0
                        << QStringLiteral("лист по умолчанию для «ЛДСП Бук», «ЛДСП Белый»: 2800 × 2070 мм");
    // Any other value is a usage error.
    QTest::newRow("neither") << QStringList{QStringLiteral("--offcuts"), QStringLiteral("maybe")} << 2
                             << QStringLiteral("--offcuts: yes или no.") << 0 << QString();
}

// The order's two beech sides go on the beech offcut of the reference
// folder, named on their rows of the plan, unless told not to. The folder
// names no sheets: the default sheet is said only of a material that cuts it.
void TestCutting::layoutCommandTakesOffcuts()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(int, offcutRows);
    QFETCH(QString, byDefault);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Data"));
    QVERIFY(QDir().mkpath(folder));
    const QDir good(QStringLiteral(RALVEX_TEST_DATA "/dirs/good"));
    for (const QString &file : good.entryList(QDir::Files))
        QVERIFY(QFile::copy(good.filePath(file), QDir(folder).filePath(file)));
    // The beech offcut is written in lower case; it gets no trim, and 720 + 4 + 720 = 1444 ≤ 1500
    // lets both sides sit next to each other.
    QVERIFY(TextFile::WriteLines(
        QDir(folder).filePath(TOffcutList::FileName),
        {QStringLiteral("лдсп`бук`1500`600`1`Кухня`01.12.2026"), QStringLiteral("ЛДСП`Белый`300`300`1``")}));
    const QString plan = dir.filePath(QStringLiteral("plan.csv"));
    const Run run = Command(QStringList{QStringLiteral("layout"), QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3"),
                                        QStringLiteral("--data"), folder, QStringLiteral("--out"), plan}
                            + args);
    QVERIFY2((code == 0 ? run.out : run.err).contains(message), qPrintable(run.out + run.err));
    QCOMPARE(run.code, code);
    if (code != 0)
        return;
    // Exactly one line of standard error warns about the default sheet.
    const QStringList warned = run.err.split(u'\n').filter(QStringLiteral("лист по умолчанию"));
    QCOMPARE(warned.size(), 1);
    QVERIFY2(warned.first().startsWith(byDefault), qPrintable(run.err));
    const QStringList rows = QString::fromUtf8(FileBytes(plan)).split(QStringLiteral("\r\n"));
    QVERIFY(rows.first().endsWith(QStringLiteral(";Повёрнута;Остаток")));
    int onOffcut = 0;
    for (const QString &row : rows.mid(1)) {
        if (!row.endsWith(QStringLiteral(";Остаток 1500 × 600 из «Кухня»")))
            continue;
        ++onOffcut;
        // The sizes stay numbers; no trim on the offcut's sawn edges.
        QCOMPARE(row.split(u';').mid(2, 2), (QStringList{QStringLiteral("1500"), QStringLiteral("600")}));
        // The two sides lie at x 0 and x 724, y 0, each 720 × 560 and not turned.
        QVERIFY(row.contains(QStringLiteral(";0;0;720;560;0;")) || row.contains(QStringLiteral(";724;0;720;560;0;")));
    }
    // Two plan rows are on the offcut when offcuts are taken, and none otherwise.
    QCOMPARE(onOffcut, offcutRows);
}

void TestCutting::piecesHaveALimit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // Ten rows of a million pieces: 221 bytes that once took all the memory.
    QByteArray rows = "Длина, мм;Ширина, мм;Количество\r\n";
    for (int i = 0; i < 10; ++i)
        rows += "600;300;1000000\r\n";
    // At 1,000,000 per row, the running total passes 2,000,000 on the third data row, which is
    // file row 4, and the error names its numbers.
    QTest::newRow("ten rows of a million")
        << QStringLiteral("list.csv") << rows << 1
        << QStringLiteral("деталей 10000000, а за один раскрой — не больше 2 000 000; "
                          "предел пройден на строке 4 (детали 4/1–4/1000000");
    const QByteArray order = FileBytes(QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3"));
    // The order is refused, as every command refuses it.
    QTest::newRow("an order's line of two billion")
        << QStringLiteral("order.zk3") << QByteArray(order).replace("Kol=2\r\n", "Kol=2000000000\r\n") << 1
        << QStringLiteral("Количество 2000000000 больше 2 000 000");
    // Two lines of 1,500,000 each make 3,000,000 in all, past the limit at the order's second
    // line.
    QTest::newRow("an order's lines together")
        << QStringLiteral("order.zk3")
        << QByteArray(order).replace("Kol=2\r\n", "Kol=1500000\r\n").replace("\nKol=1\r\n", "\nKol=1500000\r\n") << 1
        << QStringLiteral("деталей 3000000, а за один раскрой — не больше 2 000 000; предел пройден на строке 2");
}

// Whatever the counts say, a layout refuses rather than run out of memory.
void TestCutting::piecesHaveALimit()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString input = dir.filePath(name);
    QVERIFY(WriteBytes(input, bytes));
    const QString plan = dir.filePath(QStringLiteral("plan.csv"));
    const Run run = Command({QStringLiteral("layout"), input, QStringLiteral("--data"),
                             QStringLiteral(RALVEX_TEST_DATA "/dirs/good"), QStringLiteral("--out"), plan});
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QCOMPARE(run.code, code);
    // No refusal writes a plan.
    QVERIFY(!QFile::exists(plan));
}

void TestCutting::layoutTakesTheStoredSettings_data()
{
    QTest::addColumn<QStringList>("stored"); // lines of the section [Cutting]
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("sheets");
    // Four pieces of 1020 × 1020 take one sheet of 2800 × 2070 with a kerf of
    // 4 and a trim of 10 (2 × 1020 + 4 = 2044 across the 2050 left); a wider
    // kerf or trim, or a narrower sheet, and they take two.
    QTest::newRow("nothing stored") << QStringList{} << QStringList{} << 1;
    // 1020 + 11 + 1020 = 2051 > 2050.
    QTest::newRow("a kerf") << QStringList{QStringLiteral("Kerf=11")} << QStringList{} << 2;
    // 2070 − 40 = 2030 < 2044.
    QTest::newRow("a trim") << QStringList{QStringLiteral("Trim=20")} << QStringList{} << 2;
    // 2000 − 20 = 1980 < 2044.
    QTest::newRow("a sheet") << QStringList{QStringLiteral("SheetWidth=2000")} << QStringList{} << 2;
    QTest::newRow("--kerf stands instead")
        << QStringList{QStringLiteral("Kerf=11")} << QStringList{QStringLiteral("--kerf"), QStringLiteral("4")} << 1;
    QTest::newRow("--sheet stands instead") << QStringList{QStringLiteral("SheetWidth=2000")}
                                            << QStringList{QStringLiteral("--sheet"), QStringLiteral("2800x2070")} << 1;
    QTest::newRow("a kerf past its limit is the default")
        << QStringList{QStringLiteral("Kerf=500")} << QStringList{} << 1;
}

void TestCutting::layoutTakesTheStoredSettings()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, options);
    QFETCH(int, sheets);
    QTemporaryDir dir;
    const QDir home(dir.path());
    QVERIFY(home.mkpath(QStringLiteral("config")) && home.mkpath(QStringLiteral("data")));
    // The settings file is plain Latin-1 with only the [Cutting] section; the empty data folder
    // has no sheet directory, so the stored or default sheet size is the one used.
    QVERIFY(WriteBytes(
        home.filePath(QStringLiteral("config/Ralvex3.ini")),
        (QStringLiteral("[Cutting]\r\n") + stored.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1()));
    const QString list = home.filePath(QStringLiteral("list.csv"));
    QVERIFY(WriteBytes(list, QStringLiteral("\uFEFFДлина, мм;Ширина, мм;Количество\r\n1020;1020;4\r\n").toUtf8()));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // XDG_CONFIG_HOME points the program at this settings file instead of the user's.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(RALVEX_EXECUTABLE),
                  QStringList{QStringLiteral("layout"), list, QStringLiteral("--data"),
                              home.filePath(QStringLiteral("data")), QStringLiteral("--out"),
                              home.filePath(QStringLiteral("plan.csv"))}
                      + options);
    QVERIFY(process.waitForFinished(60000));
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    // The summary on standard output gives the number of sheets.
    QVERIFY2(out.contains(QStringLiteral("листов %1, деталей 4").arg(sheets)), qPrintable(out));
}

void TestCutting::layoutWritesBothOrNeither_data()
{
    QTest::addColumn<QByteArray>("before"); // the diagrams' file before, empty for none
    QTest::newRow("old diagrams") << QByteArray("%PDF-1.4\n% old diagrams\n%%EOF\n");
    QTest::newRow("no diagrams before") << QByteArray();
}

// The plan cannot be saved (its folder is not there) after the diagrams were
// written: the diagrams are put back as they were.
void TestCutting::layoutWritesBothOrNeither()
{
    QFETCH(QByteArray, before);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("diagrams.pdf"));
    if (!before.isEmpty())
        QVERIFY(WriteBytes(pdf, before));
    // The plan's folder does not exist, so saving the plan fails after the diagrams have been
    // written.
    const Run run =
        Program({QStringLiteral("layout"), QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3"),
                 QStringLiteral("--data"), QStringLiteral(RALVEX_TEST_DATA "/dirs/good"), QStringLiteral("--pdf"), pdf,
                 QStringLiteral("--out"), dir.filePath(QStringLiteral("нет такой папки/plan.csv"))});
    QCOMPARE(run.code, 2);
    QVERIFY2(run.err.contains(QStringLiteral("plan.csv» не записан")), qPrintable(run.err));
    // Old diagrams come back byte for byte, and new ones are removed when there were none before.
    QCOMPARE(QFile::exists(pdf), !before.isEmpty());
    QCOMPARE(FileBytes(pdf), before);
    // No temporary or hidden file is left in the folder either.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), before.isEmpty() ? 0 : 1);
}

namespace {

QByteArray OldDrawing(int n)
{
    // A minimal DXF with an empty entities section and a 999 comment naming n, so each old file's
    // bytes differ and can be recognised after the run.
    return "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n999\r\nold " + QByteArray::number(n)
           + "\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

} // namespace

void TestCutting::manyDrawingsReplacedTogether_data()
{
    QTest::addColumn<bool>("planSaved");
    QTest::newRow("the plan saved") << true;
    QTest::newRow("the plan not saved") << false;
}

// Three hundred drawings over those of an earlier run, in a process that may
// hold only a hundred files open: every old drawing is kept until the plan
// is saved (then all are new, and nothing else is left in the folder), or
// all come back as they were when it is not, said in one line for the
// folder, while the cut table (a file of its own) has its own line. The
// note of the names made beside them goes either way.
void TestCutting::manyDrawingsReplacedTogether()
{
    QFETCH(bool, planSaved);
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("list.csv"));
    // 300 pieces of 1000 × 700, one per 1200 × 800 sheet (1000 + 20 ≤ 1200 and 700 + 20 ≤ 800,
    // with no room for a second), which gives 300 drawings over the 300 old ones.
    QVERIFY(WriteBytes(list, QStringLiteral("\uFEFFДлина, мм;Ширина, мм;Количество\r\n1000;700;300\r\n").toUtf8()));
    const QDir folder(dir.filePath(QStringLiteral("dxf")));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    QStringList names;
    for (int n = 1; n <= 300; ++n) {
        // Names from 001.dxf to 300.dxf, the same three-digit form the program uses.
        names.append(QStringLiteral("%1.dxf").arg(n, 3, 10, QLatin1Char('0')));
        QVERIFY(WriteBytes(folder.filePath(names.last()), OldDrawing(n)));
    }
    // Without the plan's folder the save fails, and everything must be put back.
    const QString plan =
        planSaved ? dir.filePath(QStringLiteral("plan.csv")) : dir.filePath(QStringLiteral("нет такой папки/plan.csv"));
    const QString cuts = dir.filePath(QStringLiteral("cuts.csv"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // XDG_DATA_HOME inside the temporary folder, so the note of names made lands where the test
    // can check it.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    process.setProcessEnvironment(environment);
    // Runs in the child before the program starts and limits it to 100 open files.
    process.setChildProcessModifier([] {
        const rlimit few{100, 100};
        ::setrlimit(RLIMIT_NOFILE, &few);
    });
    process.start(QStringLiteral(RALVEX_EXECUTABLE),
                  {QStringLiteral("layout"), list, QStringLiteral("--sheet"), QStringLiteral("1200x800"),
                   QStringLiteral("--out"), plan, QStringLiteral("--dxf"), folder.path(), QStringLiteral("--cuts"),
                   cuts});
    QVERIFY(process.waitForFinished(60000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(process.exitCode() == (planSaved ? 0 : 2), qPrintable(err));
    if (!planSaved) {
        const QStringList lines = err.split(u'\n', Qt::SkipEmptyParts);
        // Exactly two lines mention a restore or a removal: the new cut table removed, and one
        // line for all 300 drawings.
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("возвращен|удален"))),
                 QStringList({cuts + QStringLiteral(": удален, прежнего файла не было"),
                              folder.path() + QStringLiteral(": прежние файлы возвращены (300 файлов)")}));
        QVERIFY(!QFile::exists(cuts));
    }
    // Either way, the folder holds exactly the 300 names and no temporary files.
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), names);
    for (int n = 1; n <= 300; ++n) {
        const QByteArray bytes = FileBytes(folder.filePath(names.at(n - 1)));
        // New drawings carry the PARTS layer, and restored ones have their old bytes.
        QVERIFY2(planSaved ? bytes.contains("PARTS") : bytes == OldDrawing(n), qPrintable(err));
    }
    // The note of the names made beside the drawings goes with them.
    const QDir notes(dir.filePath(QStringLiteral("data/Ralvex3/Saving")));
    QVERIFY(notes.exists());
    // The Saving folder exists but holds no note after the run.
    QCOMPARE(notes.entryList(QDir::Files), QStringList());
}

void TestCutting::layoutSaysStoredSettingsUnread_data()
{
    QTest::addColumn<bool>("data");
    QTest::newRow("with --data") << true;
    QTest::newRow("the stored folder") << false;
}

// A settings file saved in UTF-8 cannot be read: the layout says so and
// which values it lays out with, rather than pass the defaults off as the
// user's.
void TestCutting::layoutSaysStoredSettingsUnread()
{
    QFETCH(bool, data);
    QTemporaryDir dir;
    const QDir home(dir.path());
    QVERIFY(home.mkpath(QStringLiteral("config")) && home.mkpath(QStringLiteral("data")));
    // Cyrillic text in a UTF-8 file makes it unreadable to the program, so the stored Kerf=6 is
    // not used.
    QVERIFY(WriteBytes(home.filePath(QStringLiteral("config/Ralvex3.ini")),
                       QStringLiteral("[Cutting]\r\nKerf=6\r\n[Sett]\r\nConstName=Деталь\r\n").toUtf8()));
    const QString list = home.filePath(QStringLiteral("list.csv"));
    QVERIFY(WriteBytes(list, QStringLiteral("\uFEFFДлина, мм;Ширина, мм;Количество\r\n1020;1020;4\r\n").toUtf8()));
    QStringList args{QStringLiteral("layout"), list,
                     QStringLiteral("--out"),  home.filePath(QStringLiteral("plan.csv")),
                     QStringLiteral("--trim"), QStringLiteral("12")};
    if (data)
        args << QStringLiteral("--data") << home.filePath(QStringLiteral("data"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(RALVEX_EXECUTABLE), args);
    QVERIFY(process.waitForFinished(60000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(process.exitCode() == 0, qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("Ralvex3.ini: ")), qPrintable(err));
    // Trim 12 comes from the option, while the kerf of 4 and the 2800 × 2070 sheet are the
    // defaults, not the stored 6.
    QVERIFY2(err.contains(QStringLiteral("Сохраненные настройки раскроя не прочитаны, раскрой по значениям: лист по "
                                         "умолчанию 2800 × 2070 мм (детали не поворачиваются), пропил 4 мм, обрезка "
                                         "кромки 12 мм")),
             qPrintable(err));
    // The message ends with the offcut setting the layout uses.
    QVERIFY2(err.contains(QStringLiteral(", остатки берутся\n")), qPrintable(err));
}

namespace {

QByteArray Cp1251(const QString &text)
{
    // The directory files are kept in code page 1251, so expected bytes are encoded the same way.
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

// The sheet directory: a white ЛДСП line with 5 in stock and a type-wide МДФ line with an
// unlimited count.
const QString kStockSheets = QStringLiteral("ЛДСП 16`Белый`2800`2070`1`5\r\nМДФ 19``2800`2070`1`0\r\n");
// Offcuts: two 1200 × 600 from one order, and the 2780 × 842 kitchen offcut that StockPlan can
// use.
const QString kStockOffcuts = QStringLiteral("ЛДСП 16`Белый`1200`600`2`Прихожая`01.12.2026\r\n"
                                             "ЛДСП 16`Белый`2780`842`1`Кухня`02.12.2026\r\n");

// A plan of "ЛДСП 16 Белый" as a layout makes it from the stock above:
// new sheets of the sheet directory's first line, each leaving a keepable
// offcut and one too narrow to keep, and the kitchen's offcut when asked.
CuttingPlan StockPlan(int newSheets, bool offcut)
{
    MaterialPlan m;
    m.job.group = CutGroup{QStringLiteral("ЛДСП 16"), QStringLiteral("Белый"), {}};
    SheetStock sheet{2800, 2070, 5, true, 0};
    sheet.sheetLine = 0;
    sheet.lineColour = QStringLiteral("Белый");
    SheetStock kept{2780, 842, 1, true, -1};
    kept.offcutLine = 1;
    kept.from = QStringLiteral("Кухня");
    m.job.sheets = {sheet, kept};
    for (int i = 0; i < newSheets; ++i) {
        // Each new sheet lists two leftover rectangles: the 1000 × 500 that recording keeps and
        // the 250 × 900 it drops.
        PlanSheet s{0, 2800, 2070, {}, {}, {PlanRect{10, 10, 1000, 500}, PlanRect{1020, 10, 250, 900}}};
        m.sheets.append(s);
    }
    if (offcut)
        m.sheets.append(PlanSheet{1, 2780, 842, {}, {}, {PlanRect{0, 0, 600, 400}}});
    CuttingPlan plan;
    plan.materials.append(m);
    return plan;
}

// A temporary reference folder holding a sheet directory and, unless offcuts is null, an offcuts
// file, both in code page 1251.
struct StockFolder
{
    QTemporaryDir dir;
    QString Sheets() const { return dir.filePath(TSheetList::FileName); }
    QString Offcuts() const { return dir.filePath(TOffcutList::FileName); }
    bool Write(const QString &sheets, const QString &offcuts) const
    {
        // A null offcuts string leaves the file absent, while an empty one writes a file of zero
        // bytes.
        return WriteBytes(Sheets(), Cp1251(sheets)) && (offcuts.isNull() || WriteBytes(Offcuts(), Cp1251(offcuts)));
    }
};

// A fixed recording date, so the dated offcut lines written can be compared as bytes.
const QDate kToday(2026, 12, 14);

} // namespace

void TestCutting::recordingAndItsUndo_data()
{
    QTest::addColumn<QString>("offcutsBefore"); // null: no file
    QTest::addColumn<bool>("usesOffcut");
    QTest::addColumn<QString>("offcutsAfter");
    // The kitchen offcut is used up and goes; the two new sheets' 1000 × 500 offcuts merge into
    // one line of 2, and the used offcut's 600 × 400 follows, all under the order name.
    QTest::newRow("an offcut used, alike ones on one line")
        << kStockOffcuts << true
        << QStringLiteral("ЛДСП 16`Белый`1200`600`2`Прихожая`01.12.2026\r\n"
                          "ЛДСП 16`Белый`1000`500`2`Шкаф`14.12.2026\r\n"
                          "ЛДСП 16`Белый`600`400`1`Шкаф`14.12.2026\r\n");
    // With no offcuts file before, only the new sheets' offcuts are written.
    QTest::newRow("a folder without offcuts")
        << QString() << false << QStringLiteral("ЛДСП 16`Белый`1000`500`2`Шкаф`14.12.2026\r\n");
}

// The offcuts used leave, the offcuts left come in, the limited count goes
// down; the undo gives back both files byte for byte, or no file where
// there was none.
void TestCutting::recordingAndItsUndo()
{
    QFETCH(QString, offcutsBefore);
    QFETCH(bool, usesOffcut);
    QFETCH(QString, offcutsAfter);
    StockFolder folder;
    QVERIFY(folder.Write(kStockSheets, offcutsBefore));
    const QByteArray sheetsBytes = FileBytes(folder.Sheets());
    StockRecording::Undo undo;
    // Records two new sheets, and in the first row the kitchen offcut, under the order name Шкаф;
    // undo is filled for a later Revert.
    const Status recorded = StockRecording::Record(StockPlan(2, usesOffcut), folder.dir.path(), QStringLiteral("Шкаф"),
                                                   kToday, CuttingSettings{}, &undo);
    QVERIFY2(recorded, qPrintable(recorded.Text()));
    // The white line's stock goes from 5 to 3, and the МДФ line is left alone.
    QCOMPARE(FileBytes(folder.Sheets()),
             Cp1251(QStringLiteral("ЛДСП 16`Белый`2800`2070`1`3\r\nМДФ 19``2800`2070`1`0\r\n")));
    QCOMPARE(FileBytes(folder.Offcuts()), Cp1251(offcutsAfter));
    const Status undone = StockRecording::Revert(undo);
    QVERIFY2(undone, qPrintable(undone.Text()));
    QCOMPARE(FileBytes(folder.Sheets()), sheetsBytes);
    // Undo removes an offcuts file that did not exist before.
    QCOMPARE(QFile::exists(folder.Offcuts()), !offcutsBefore.isNull());
    QCOMPARE(FileBytes(folder.Offcuts()), Cp1251(offcutsBefore));
    // Only the original files remain, with no backups or temporary files.
    QCOMPARE(QDir(folder.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), offcutsBefore.isNull() ? 1 : 2);
}

// A limited line cut down to nothing would read as "as many as needed".
void TestCutting::lastSheetsLeaveTheDirectory()
{
    StockFolder folder;
    QVERIFY(folder.Write(QStringLiteral("ЛДСП 16`Белый`2800`2070`1`2\r\nМДФ 19``2800`2070`1`0\r\n"), QString()));
    StockRecording::Undo undo;
    const Status recorded = StockRecording::Record(StockPlan(2, false), folder.dir.path(), QStringLiteral("Шкаф"),
                                                   kToday, CuttingSettings{}, &undo);
    QVERIFY2(recorded, qPrintable(recorded.Text()));
    // A stock of 2 less 2 sheets leaves nothing, so the white line is removed.
    QCOMPARE(FileBytes(folder.Sheets()), Cp1251(QStringLiteral("МДФ 19``2800`2070`1`0\r\n")));
}

// Two workstations lay out from the same stock and record one after the
// other: the second reads the files again, so both recordings stay. The
// first one's undo is refused then, since it would drop the second.
void TestCutting::twoRecordingsBothKept()
{
    StockFolder folder;
    QVERIFY(folder.Write(kStockSheets, kStockOffcuts));
    StockRecording::Undo first, second;
    QVERIFY(StockRecording::Record(StockPlan(2, false), folder.dir.path(), QStringLiteral("Шкаф"), kToday,
                                   CuttingSettings{}, &first));
    const QByteArray sheetsAfterFirst = FileBytes(folder.Sheets());
    const QByteArray offcutsAfterFirst = FileBytes(folder.Offcuts());
    // The second recording reads the files as the first left them: white stock goes from 3 to 1,
    // and its offcut lines are added after the first recording's.
    QVERIFY(StockRecording::Record(StockPlan(2, true), folder.dir.path(), QStringLiteral("Тумба"), kToday,
                                   CuttingSettings{}, &second));
    QCOMPARE(FileBytes(folder.Sheets()),
             Cp1251(QStringLiteral("ЛДСП 16`Белый`2800`2070`1`1\r\nМДФ 19``2800`2070`1`0\r\n")));
    QCOMPARE(FileBytes(folder.Offcuts()), Cp1251(QStringLiteral("ЛДСП 16`Белый`1200`600`2`Прихожая`01.12.2026\r\n"
                                                                "ЛДСП 16`Белый`1000`500`2`Шкаф`14.12.2026\r\n"
                                                                "ЛДСП 16`Белый`1000`500`2`Тумба`14.12.2026\r\n"
                                                                "ЛДСП 16`Белый`600`400`1`Тумба`14.12.2026\r\n")));
    const QByteArray sheetsAfterBoth = FileBytes(folder.Sheets());
    const QByteArray offcutsAfterBoth = FileBytes(folder.Offcuts());
    // Refused with the not-undone prefix and a note that the file changed after the recording;
    // neither file is touched.
    const Status refused = StockRecording::Revert(first);
    QVERIFY(!refused);
    QVERIFY2(refused.Text().startsWith(StockRecording::NotUndone) && refused.Text().contains(u"изменен после учета"),
             qPrintable(refused.Text()));
    QCOMPARE(FileBytes(folder.Sheets()), sheetsAfterBoth);
    QCOMPARE(FileBytes(folder.Offcuts()), offcutsAfterBoth);
    // The latest recording can be undone, which restores the state left by the first.
    QVERIFY(StockRecording::Revert(second));
    QCOMPARE(FileBytes(folder.Sheets()), sheetsAfterFirst);
    QCOMPARE(FileBytes(folder.Offcuts()), offcutsAfterFirst);
}

// A folder another workstation holds for a moment is waited for; one held
// longer refuses the recording, and nothing is written.
void TestCutting::recordingWaitsForTheFolder()
{
    StockFolder folder;
    QVERIFY(folder.Write(kStockSheets, kStockOffcuts));
    FolderLock other(folder.dir.path());
    // Another holder takes the folder's lock first.
    QVERIFY(other.TryLock());
    StockRecording::Undo undo;
    bool refused = false;
    // The refused flag is set and neither file is touched.
    const Status busy = StockRecording::Record(StockPlan(1, false), folder.dir.path(), QStringLiteral("Шкаф"), kToday,
                                               CuttingSettings{}, &undo, &refused);
    QVERIFY(!busy);
    QVERIFY(refused);
    QVERIFY2(busy.Text().startsWith(StockRecording::NotRecorded) && busy.Text().contains(u"сейчас редактиру"),
             qPrintable(busy.Text()));
    QCOMPARE(FileBytes(folder.Sheets()), Cp1251(kStockSheets));
    QCOMPARE(FileBytes(folder.Offcuts()), Cp1251(kStockOffcuts));

    // The lock is released after a quarter of the wait the recording allows, so the second try
    // waits and then succeeds.
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(StockRecording::LockWaitMs / 4));
        other.Unlock();
    });
    const Status recorded = StockRecording::Record(StockPlan(1, false), folder.dir.path(), QStringLiteral("Шкаф"),
                                                   kToday, CuttingSettings{}, &undo);
    release.join();
    QVERIFY2(recorded, qPrintable(recorded.Text()));
    // One new sheet taken: the stock of 5 becomes 4.
    QVERIFY(FileBytes(folder.Sheets()).startsWith(Cp1251(QStringLiteral("ЛДСП 16`Белый`2800`2070`1`4\r\n"))));
}

void TestCutting::recordingRefused_data()
{
    QTest::addColumn<QString>("sheets");
    QTest::addColumn<QString>("offcuts");
    QTest::addColumn<QString>("message");
    // The kitchen offcut's line is gone from the file.
    QTest::newRow("the offcut used meanwhile")
        << kStockSheets << QStringLiteral("ЛДСП 16`Белый`1200`600`2`Прихожая`01.12.2026\r\n")
        << QStringLiteral("Раскрой не учтен: остаток 2780 × 842 из «Кухня» («ЛДСП 16 Белый») уже израсходован: "
                          "раскройте заказ заново.");
    // An offcut of the same size from another order does not stand in for the kitchen's.
    QTest::newRow("an alike offcut of another order")
        << kStockSheets
        << QStringLiteral("ЛДСП 16`Белый`1200`600`2`Прихожая`01.12.2026\r\n"
                          "ЛДСП 16`Белый`2780`842`1`Спальня`02.12.2026\r\n")
        << QStringLiteral("остаток 2780 × 842 из «Кухня» («ЛДСП 16 Белый») уже израсходован");
    // The plan takes two white sheets, but the directory now has only one.
    QTest::newRow("too few sheets left")
        << QStringLiteral("ЛДСП 16`Белый`2800`2070`1`1\r\n") << kStockOffcuts
        << QStringLiteral("Раскрой не учтен: листов 2800 × 2070 «ЛДСП 16 Белый» на складе 1, а раскрой берет 2");
    // The white line now names another size, so the sheet the plan took no longer exists.
    QTest::newRow("the sheet gone from the directory")
        << QStringLiteral("ЛДСП 16`Белый`2500`1250`1`9\r\n") << kStockOffcuts
        << QStringLiteral("листа 2800 × 2070 «ЛДСП 16 Белый» больше нет в справочнике листов");
}

// The stock the plan took is no longer there: the recording names what is
// missing, and neither file changes.
void TestCutting::recordingRefused()
{
    QFETCH(QString, sheets);
    QFETCH(QString, offcuts);
    QFETCH(QString, message);
    StockFolder folder;
    QVERIFY(folder.Write(sheets, offcuts));
    StockRecording::Undo undo;
    bool refused = false;
    // Each plan uses two new sheets and the kitchen offcut.
    const Status recorded = StockRecording::Record(StockPlan(2, true), folder.dir.path(), QStringLiteral("Шкаф"),
                                                   kToday, CuttingSettings{}, &undo, &refused);
    QVERIFY(!recorded);
    QVERIFY(refused);
    QVERIFY2(recorded.Text().contains(message), qPrintable(recorded.Text()));
    QCOMPARE(FileBytes(folder.Sheets()), Cp1251(sheets));
    QCOMPARE(FileBytes(folder.Offcuts()), Cp1251(offcuts));
}

namespace {

// Refuses the saves of "Sheets.txt", and with `putBack` those of
// "Offcuts.txt" after its first, as a disk gone away would.
class FailingSaves : public DurableSave::ReplaceWatch
{
public:
    // Installs itself as the save watch and keeps the previous one, which the destructor puts
    // back; the test scopes it to a single Record call.
    explicit FailingSaves(bool putBack)
        : m_putBack(putBack)
        , m_before(DurableSave::SetReplaceWatch(this))
    {
    }
    ~FailingSaves() override { DurableSave::SetReplaceWatch(m_before); }
    // A non-empty return fails that replacement with this text: always for Sheets.txt, and for
    // Offcuts.txt only from its second save and only with m_putBack, so the recording's own write
    // succeeds and the put-back fails.
    QString BeforeReplace(const QString &path, const QString &) override
    {
        const QString name = QFileInfo(path).fileName();
        const bool fails =
            name == TSheetList::FileName || (name == TOffcutList::FileName && m_offcuts++ > 0 && m_putBack);
        return fails ? QStringLiteral("ошибка ввода-вывода") : QString();
    }
    // The other hooks do nothing and allow every replacement.
    void Replaced(const QString &) override {}
    QString MayReplace(const QString &, const QString &) override { return {}; }
    void ReplacedKeeping(const QString &, const QString &) override {}
    void Noted(const QString &) override {}

private:
    bool m_putBack = false;
    // Counts saves of Offcuts.txt; the post-increment lets the first save through.
    int m_offcuts = 0;
    DurableSave::ReplaceWatch *m_before = nullptr;
};

} // namespace

void TestCutting::recordingFailsHalfway_data()
{
    QTest::addColumn<bool>("putBackFails");
    QTest::addColumn<QString>("message");
    // The offcuts are written first and put back when the sheets fail, so nothing is recorded.
    QTest::newRow("the sheets fail: the offcuts put back")
        << false << StockRecording::NotRecorded + QStringLiteral("Sheets.txt: ");
    // When the put-back fails too, the message says the cut is partly recorded.
    QTest::newRow("the offcuts cannot be put back either")
        << true << StockRecording::PartlyRecorded + QStringLiteral("Sheets.txt: ");
}

// The stock changes whole or not at all; when the offcuts written cannot be
// put back after the sheets failed, the user is told that the cut is partly
// recorded and which file to look at, not that nothing was.
void TestCutting::recordingFailsHalfway()
{
    QFETCH(bool, putBackFails);
    QFETCH(QString, message);
    StockFolder folder;
    QVERIFY(folder.Write(kStockSheets, kStockOffcuts));
    StockRecording::Undo undo;
    Status recorded;
    {
        // The watch applies only inside this block, so the test's later reads and writes are not
        // affected.
        const FailingSaves saves(putBackFails);
        recorded = StockRecording::Record(StockPlan(2, true), folder.dir.path(), QStringLiteral("Шкаф"), kToday,
                                          CuttingSettings{}, &undo);
    }
    QVERIFY(!recorded);
    QVERIFY2(recorded.Text().startsWith(message), qPrintable(recorded.Text()));
    QCOMPARE(recorded.Text().contains(QStringLiteral("прежний файл «Offcuts.txt» не восстановлен")), putBackFails);
    QCOMPARE(FileBytes(folder.Sheets()), Cp1251(kStockSheets));
    // The offcuts file keeps its recorded bytes only when the put-back failed.
    QCOMPARE(FileBytes(folder.Offcuts()) == Cp1251(kStockOffcuts), !putBackFails);
}

// Another recording took a line out of the sheet directory after the
// layout read it: the sheets come off the lines they were cut from, a
// colour's own line and the line for any colour of the type told apart
// though their sheets are alike.
void TestCutting::recordingFindsLinesThatMoved()
{
    MaterialPlan m;
    m.job.group = CutGroup{QStringLiteral("ЛДСП 16"), QStringLiteral("Белый"), {}};
    SheetStock own{2800, 2070, 2, true, 0};
    own.sheetLine = 1;
    own.lineColour = QStringLiteral("Белый");
    SheetStock any{2800, 2070, 10, true, 1};
    any.sheetLine = 2;
    m.job.sheets = {own, any};
    m.sheets = {PlanSheet{0, 2800, 2070, {}, {}, {}}, PlanSheet{0, 2800, 2070, {}, {}, {}},
                PlanSheet{1, 2800, 2070, {}, {}, {}}};
    CuttingPlan plan;
    plan.materials.append(m);
    StockFolder folder;
    // As the layout read it, the first line was "ДСП``2800`2070`1`1".
    QVERIFY(folder.Write(QStringLiteral("ЛДСП 16`Белый`2800`2070`1`2\r\nЛДСП 16``2800`2070`1`10\r\n"), QString()));
    StockRecording::Undo undo;
    const Status recorded =
        StockRecording::Record(plan, folder.dir.path(), QStringLiteral("Шкаф"), kToday, CuttingSettings{}, &undo);
    QVERIFY2(recorded, qPrintable(recorded.Text()));
    // Both of the own line's sheets are used, so that line goes, and the type-wide line drops from
    // 10 to 9.
    QCOMPARE(FileBytes(folder.Sheets()), Cp1251(QStringLiteral("ЛДСП 16``2800`2070`1`9\r\n")));
}

// An order named in a script code page 1251 has not still records its cut,
// the name as near as the file carries it; a material so named stops the
// recording with the line that cannot be written, and nothing changes.
void TestCutting::recordingTakesAnyOrdersName()
{
    StockFolder folder;
    QVERIFY(folder.Write(kStockSheets, QString()));
    StockRecording::Undo undo;
    const Status recorded = StockRecording::Record(StockPlan(1, false), folder.dir.path(), QStringLiteral("Müller ә"),
                                                   kToday, CuttingSettings{}, &undo);
    QVERIFY2(recorded, qPrintable(recorded.Text()));
    // Characters outside code page 1251 are written as '?', so the order name still records.
    QCOMPARE(FileBytes(folder.Offcuts()), Cp1251(QStringLiteral("ЛДСП 16`Белый`1000`500`1`M?ller ?`14.12.2026\r\n")));

    StockFolder other;
    QVERIFY(other.Write(kStockSheets, QString()));
    CuttingPlan plan = StockPlan(1, false);
    // A material name holding such a character cannot be written to the offcuts file.
    plan.materials.first().job.group.type = QStringLiteral("ЛДСП 16 ә");
    plan.materials.first().job.sheets.first().sheetLine = -1;
    const Status refused =
        StockRecording::Record(plan, other.dir.path(), QStringLiteral("Шкаф"), kToday, CuttingSettings{}, &undo);
    QVERIFY(!refused);
    QVERIFY2(refused.Text().startsWith(StockRecording::NotRecorded
                                       + QStringLiteral("файл «Offcuts.txt» не записан, строка «ЛДСП 16 ә`"))
                 && refused.Text().endsWith(TextFile::NotInCodePage),
             qPrintable(refused.Text()));
    QCOMPARE(FileBytes(other.Sheets()), Cp1251(kStockSheets));
    // The refusal leaves the sheet directory as it was and creates no offcuts file.
    QVERIFY(!QFile::exists(other.Offcuts()));
}

// Of several orders laid out together, an offcut names those whose pieces
// were on its sheet, each once, not every order of the run.
void TestCutting::offcutsNameTheOrdersOnTheirSheet()
{
    CuttingPlan plan = StockPlan(2, false);
    MaterialPlan &m = plan.materials.first();
    // A cut list's pieces carry its file name.
    const QStringList orders{QStringLiteral("Кухня"), QStringLiteral("Шкаф.csv"), QStringLiteral("Кухня")};
    for (int i = 0; i < orders.size(); ++i) {
        CutLine line;
        line.length = 500;
        line.width = 400;
        line.count = 1;
        line.input = i + 1;
        line.order = orders.at(i);
        m.job.group.lines.append(line);
    }
    m.sheets[0].pieces = {PlacedPiece{0, 0, 10, 600, 500, 400, false}, PlacedPiece{2, 0, 520, 600, 500, 400, false}};
    m.sheets[1].pieces = {PlacedPiece{1, 0, 10, 600, 500, 400, false}, PlacedPiece{0, 0, 520, 600, 500, 400, false}};
    StockFolder folder;
    QVERIFY(folder.Write(kStockSheets, QString()));
    StockRecording::Undo undo;
    const Status recorded = StockRecording::Record(plan, folder.dir.path(), QStringLiteral("Кухня, Шкаф, Кухня"),
                                                   kToday, CuttingSettings{}, &undo);
    QVERIFY2(recorded, qPrintable(recorded.Text()));
    // Different order names keep the two 1000 × 500 offcuts on separate lines instead of one line
    // of 2.
    QCOMPARE(FileBytes(folder.Offcuts()),
             Cp1251(QStringLiteral("ЛДСП 16`Белый`1000`500`1`Кухня`14.12.2026\r\n"
                                   "ЛДСП 16`Белый`1000`500`1`Кухня, Шкаф`14.12.2026\r\n")));
}

// "--record": the plan written, then the stock recorded under the order's
// name; a folder held elsewhere refuses it with exit code 1 and the run
// leaves the plan it wrote as it was before.
void TestCutting::layoutRecordsTheCut()
{
    StockFolder folder;
    QVERIFY(folder.Write(QStringLiteral("ЛДСП 16`Белый`2800`2070`1`5\r\n"), QString()));
    const QString list = folder.dir.filePath(QStringLiteral("Кухня.csv"));
    // Two 2000 × 1500 pieces, one per 2800 × 2070 sheet since two would need 4004 along or 3004
    // across, so recording takes the white stock from 5 to 3.
    QVERIFY(WriteBytes(list, QStringLiteral("Длина, мм;Ширина, мм;Количество;Материал;Цвет\r\n"
                                            "2000;1500;2;ЛДСП 16;Белый\r\n")
                                 .toUtf8()));
    const QString plan = folder.dir.filePath(QStringLiteral("plan.csv"));
    const QStringList args{
        QStringLiteral("layout"),  list, QStringLiteral("--out"), plan, QStringLiteral("--data"), folder.dir.path(),
        QStringLiteral("--record")};
    const Run run = Command(args);
    QVERIFY2(run.code == 0, qPrintable(run.err));
    QVERIFY2(run.out.contains(QStringLiteral("Раскрой учтен: %1, %2").arg(folder.Sheets(), folder.Offcuts())),
             qPrintable(run.out));
    QCOMPARE(FileBytes(folder.Sheets()), Cp1251(QStringLiteral("ЛДСП 16`Белый`2800`2070`1`3\r\n")));
    TOffcutList offcuts;
    QVERIFY(offcuts.Load(folder.Offcuts()));
    QVERIFY(offcuts.Count() > 0);
    for (const TMyOffcut &offcut : offcuts.Values()) {
        QCOMPARE(offcut.NMater, QStringLiteral("ЛДСП 16"));
        // The order name is the cut list's base name, and the date is the day of the run.
        QCOMPARE(offcut.Order, QStringLiteral("Кухня"));
        QCOMPARE(offcut.Date, QDate::currentDate());
    }

    const QByteArray planBytes = FileBytes(plan);
    const QByteArray sheetsBytes = FileBytes(folder.Sheets());
    const QByteArray offcutsBytes = FileBytes(folder.Offcuts());
    // Another holder takes the lock before the second run; the plan and both stock files must end
    // with their current bytes.
    FolderLock other(folder.dir.path());
    QVERIFY(other.TryLock());
    const Run busy = Command(args);
    QCOMPARE(busy.code, 1);
    QVERIFY2(busy.err.contains(StockRecording::NotRecorded), qPrintable(busy.err));
    QCOMPARE(FileBytes(plan), planBytes);
    QCOMPARE(FileBytes(folder.Sheets()), sheetsBytes);
    QCOMPARE(FileBytes(folder.Offcuts()), offcutsBytes);
    other.Unlock();

    // A plan on standard output could not be taken back from a refused recording.
    QStringList piped = args;
    // --out - would send the plan to standard output.
    piped.replace(piped.indexOf(plan), QStringLiteral("-"));
    const Run toOutput = Command(piped);
    // Refused as a usage error before anything is written or recorded.
    QCOMPARE(toOutput.code, 2);
    QVERIFY2(toOutput.err.contains(QStringLiteral("--out: с --record план пишется только в файл.")),
             qPrintable(toOutput.err));
    QCOMPARE(toOutput.out, QString());
    QCOMPARE(FileBytes(folder.Sheets()), sheetsBytes);

    // Without a sheet directory the default sheets are cut: only the file of
    // offcuts is named, and no sheet directory is made.
    QVERIFY(QFile::remove(folder.Sheets()));
    // With the sheet directory removed, the default sheets are cut and not counted off any stock.
    const Run defaults = Command(args);
    QVERIFY2(defaults.code == 0, qPrintable(defaults.err));
    QVERIFY2(defaults.out.contains(QStringLiteral("Раскрой учтен: %1\n").arg(folder.Offcuts())),
             qPrintable(defaults.out));
    QVERIFY(!QFile::exists(folder.Sheets()));
}

QTEST_GUILESS_MAIN(TestCutting)
#include "tst_cutting.moc"
