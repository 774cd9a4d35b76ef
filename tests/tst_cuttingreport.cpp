#include "GuiHelpers.h"
#include "ReportPages.h"
#include "core/app/CommandLine.h"
#include "gui/widgets/TitleWidth.h"
#include "gui/app/MainMenu.h"
#include "gui/widgets/MessageBox.h"
#include "core/app/Settings.h"
#include "gui/app/TMain.h"
#include "core/cutting/CuttingOptimizer.h"
#include "core/cutting/OrderCutList.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/directories/TSheetList.h"
#include "core/app/OrderOpening.h"
#include "core/model/TPanelList.h"
#include "gui/reports/CuttingDiagrams.h"
#include "core/app/FileFolders.h"
#include "gui/reports/ReportPreview.h"
#include "gui/reports/ReportPreviewDialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

// The cutting diagrams: their pages as the PDF lays them out, and the
// window's run of the layout with its progress, "Отмена" and the pieces that
// fit no sheet.
class TestCuttingReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pagesKeepTheirTextsApart_data();
    void pagesKeepTheirTextsApart();
    void previewShowsThePagesAcross();
    void windowRunCancelled();
    void windowNamesAPieceTooLarge();
    void windowTakesTheSheetOfTheSettings();
};

namespace {

// The kitchen of the box-file fixture, unfolded with the sample catalogue.
// The order refers into the directories, which must outlive it.
CuttingRequest Kitchen(QTemporaryDir &dir, ReferenceDirectories *directories, TPanelList *order)
{
    const QString path = dir.filePath(QStringLiteral("kitchen.zk3"));
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    if (CommandLine::Run({QStringLiteral("unfold"), QStringLiteral(RALVEX_TEST_DATA "/boxes/kitchen.box"),
                          QStringLiteral("--out"), path, QStringLiteral("--data"), QStringLiteral(RALVEX_SAMPLE_DATA)},
                         outStream, errStream)
        != 0)
        qFatal("kitchen not unfolded: %s", qPrintable(err));
    (void)directories->LoadAll(QStringLiteral(RALVEX_SAMPLE_DATA));
    if (!OrderOpening::Open(path, *directories, order).IsOk())
        qFatal("kitchen not opened");
    QStringList problems;
    return CuttingRequest::Make(OrderCutList::From(*order, false, &problems), TSheetList(), CuttingSettings{});
}

// Pieces with long Russian names on a long material name, strips narrower
// than a number and pieces many times as many, on fibreboard that may turn.
CuttingRequest LongNames()
{
    CutGroup group;
    group.type = QStringLiteral("ЛДСП шлифованная влагостойкая повышенной прочности");
    group.colour = QStringLiteral("Дуб сонома светлый с текстурой под старину");
    const struct
    {
        const char *name;
        int length, width, count;
    } lines[] = {{"Боковая стенка шкафа-пенала для встраиваемой техники левая", 2100, 560, 4},
                 {"Полка регулируемая с кромкой по переднему краю", 564, 300, 12},
                 {"Планка", 1200, 20, 6},
                 {"Ребро", 15, 15, 3},
                 {"Цоколь декоративный для кухонного гарнитура угловой секции", 1800, 100, 5},
                 {"Задняя стенка ящика выдвижного с доводчиком", 450, 120, 10}};
    int row = 0;
    qint64 number = 1;
    for (const auto &l : lines) {
        CutLine line;
        line.name = QString::fromUtf8(l.name);
        line.length = l.length;
        line.width = l.width;
        line.count = l.count;
        line.row = ++row;
        line.firstNumber = number;
        number += l.count;
        group.lines.append(line);
    }
    CuttingRequest request;
    request.jobs.append(CuttingJob{group, {SheetStock{2800, 2070, 0, false}}});
    return request;
}

QStringList NumbersOnSheet(const MaterialPlan &material, const PlanSheet &sheet)
{
    QStringList numbers;
    for (const PlacedPiece &p : sheet.pieces)
        numbers.append(material.job.group.lines.at(p.line).Number(p.copy));
    return numbers;
}

} // namespace

void TestCuttingReport::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    MessageBox::SetTestMode(true);
    ReportPreview::SetTestMode(true);
}

void TestCuttingReport::pagesKeepTheirTextsApart_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a kitchen") << QStringLiteral("kitchen");
    QTest::newRow("long names and small pieces") << QStringLiteral("long");
}

// No text over another or over a stroke, all on the paper; every piece's
// number whole on its sheet's page, in the piece or in the note under it.
void TestCuttingReport::pagesKeepTheirTextsApart()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    ReferenceDirectories directories;
    TPanelList order;
    const CuttingRequest request = kind == u"kitchen" ? Kitchen(dir, &directories, &order) : LongNames();
    auto plan = std::make_shared<const CuttingPlan>(CuttingOptimizer::Solve(request));
    QVERIFY(plan->Problems().isEmpty());
    Reports::Options options;
    options.orderFileName = dir.filePath(QStringLiteral("Кухня Ивановых с длинным названием заказа.zk3"));
    options.footer = true;
    const Reports::Prepared prepared = CuttingDiagrams::Prepare(plan, CuttingRows::PricesOf(order), options);
    QVERIFY(prepared.warning.isEmpty());
    QString refusal;
    const QList<BandReport::Page> pages = PdfPages(prepared.layout, &refusal);
    QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
    QCOMPARE(pages.size(), 1 + plan->SheetCount());
    const QRectF paper(0, 0, 297, 210);
    qsizetype page = 1;
    for (const MaterialPlan &material : plan->materials) {
        for (const PlanSheet &sheet : material.sheets) {
            const QList<BandReport::Painted> painted = BandReport::PaintedRects(pages.at(page++));
            QStringList texts;
            for (qsizetype i = 0; i < painted.size(); ++i) {
                const BandReport::Painted &a = painted.at(i);
                QVERIFY2(paper.contains(a.mm), qPrintable(a.what));
                if (!a.text)
                    continue;
                texts.append(a.what);
                for (qsizetype j = 0; j < painted.size(); ++j) {
                    const QRectF both = a.mm & painted.at(j).mm;
                    QVERIFY2(i == j || both.width() < 0.01 || both.height() < 0.01,
                             qPrintable(a.what + QStringLiteral(" over ") + painted.at(j).what));
                }
            }
            const QString note = texts.filter(QStringLiteral("Номера не уместились")).join(u' ');
            for (const QString &number : NumbersOnSheet(material, sheet)) {
                const QRegularExpression inNote(QStringLiteral("[ :,]%1 \\(X").arg(QRegularExpression::escape(number)));
                QVERIFY2(texts.contains(number) || note.contains(inNote), qPrintable(number));
            }
            QVERIFY2(texts.filter(QStringLiteral("Лист ")).size() == 1, qPrintable(texts.join(u'|')));
        }
    }
    if (kind == u"long") {
        // The 15 mm ribs hold no number at this scale: the note names them.
        const QList<BandReport::Painted> painted = BandReport::PaintedRects(pages.at(1));
        QVERIFY(std::any_of(painted.begin(), painted.end(), [](const BandReport::Painted &p) {
            return p.what.contains(QStringLiteral("Номера не уместились"));
        }));
    }
}

// The printer of the preview takes the report's page across, as the PDF does.
void TestCuttingReport::previewShowsThePagesAcross()
{
    QTemporaryDir dir;
    ReferenceDirectories directories;
    TPanelList order;
    auto plan = std::make_shared<const CuttingPlan>(CuttingOptimizer::Solve(Kitchen(dir, &directories, &order)));
    const Reports::Prepared prepared = CuttingDiagrams::Prepare(plan, {}, Reports::Options());
    Settings settings(dir.filePath(QStringLiteral("Ralvex3.ini")));
    FileFolders folders(settings, dir.path());
    ReportPreviewDialog preview(prepared.layout, folders, QString());
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto *pages = preview.findChild<QPrintPreviewWidget *>(QStringLiteral("Pages"));
    QVERIFY(pages);
    QTRY_COMPARE(pages->pageCount(), 1 + plan->SheetCount());
    QCOMPARE(pages->orientation(), QPageLayout::Landscape);
}

namespace {

// A copy of the test folder, with a sheet directory of its own when given.
QString Folder(QTemporaryDir &home, const QString &sheets)
{
    const QString folder = home.filePath(QStringLiteral("Data"));
    QDir().mkpath(folder);
    const QDir good(QStringLiteral(RALVEX_TEST_DATA "/dirs/good"));
    for (const QString &file : good.entryList(QDir::Files))
        QFile::copy(good.filePath(file), QDir(folder).filePath(file));
    if (!sheets.isEmpty())
        QFile::copy(sheets, QDir(folder).filePath(TSheetList::FileName));
    return folder;
}

// The order fixture's first panel a thousand times over, 200 pieces each,
// of sizes that keep the search at work for a while.
QString BigOrder(QTemporaryDir &home)
{
    QFile source(QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3"));
    if (!source.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = source.readAll();
    QStringEncoder cp1251("windows-1251");
    const QByteArray name = cp1251.encode(QStringLiteral("Бок>"));
    const QByteArray block = all.left(all.indexOf('<', all.indexOf(name, all.indexOf(name) + 1)));
    QByteArray order;
    quint32 seed = 7;
    for (int i = 0; i < 1000; ++i) {
        seed = seed * 1103515245u + 12345u;
        QByteArray b = block;
        const QByteArray numbered = cp1251.encode(QStringLiteral("Бок%1>").arg(i));
        b.replace(name, numbered);
        const QByteArray length = "Length=" + QByteArray::number(200 + (seed >> 16) % 1500);
        const QByteArray width = "Width=" + QByteArray::number(100 + (seed >> 8) % 700);
        b.replace("Length=720", length);
        b.replace("Width=560", width);
        b.replace("Kol=2", "Kol=200");
        order += b;
    }
    const QString path = home.filePath(QStringLiteral("big.zk3"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(order) != order.size())
        return {};
    return path;
}

} // namespace

// "Отмена" in the progress window stops the worker: the command returns
// with nothing shown, no warning, no preview. (Cancelled 40 ms into this
// order's layout, the command returned 1 ms after the click.)
void TestCuttingReport::windowRunCancelled()
{
    QTemporaryDir home;
    Settings settings(home.filePath(QStringLiteral("Ralvex3.ini")));
    settings.SetValue(SettingKeys::ReferenceFolderText, Folder(home, {}));
    const auto window = TMain::Start(settings, home.path(), home.path());
    TMain &main = *window;
    QVERIFY(main.DirectoriesLoaded());
    const QString order = BigOrder(home);
    QVERIFY(!order.isEmpty());
    QVERIFY(main.Document().Reopen(order).IsOk());
    MessageBox::ClearShown();
    bool clicked = false;
    const WhenShown answer([&clicked](QWidget *came) {
        auto *progress = qobject_cast<QProgressDialog *>(came);
        QVERIFY(progress);
        QCOMPARE(progress->objectName(), QStringLiteral("CuttingProgress"));
        // The title "Карты раскроя" whole on the title bar, beside its buttons.
        QVERIFY2(progress->width() >= TitleWidth::Needed(progress), qPrintable(QString::number(progress->width())));
        auto *cancel = progress->findChild<QPushButton *>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Отмена"));
        QTest::mouseClick(cancel, Qt::LeftButton);
        clicked = true;
    });
    const int shown = int(ReportPreview::Shown().size());
    main.Menu()->Action(QStringLiteral("NCutting"))->trigger();
    QVERIFY(clicked);
    QCOMPARE(ReportPreview::Shown().size(), shown);
    QCOMPARE(MessageBox::ShownTexts(), QStringList());
    main.Document().New();
}

// A piece larger than its material's sheet is named; the other material is
// laid out and its diagrams shown.
void TestCuttingReport::windowNamesAPieceTooLarge()
{
    QTemporaryDir home;
    Settings settings(home.filePath(QStringLiteral("Ralvex3.ini")));
    settings.SetValue(SettingKeys::ReferenceFolderText,
                      Folder(home, QStringLiteral(RALVEX_TEST_DATA "/cutting/Sheets-small.txt")));
    const auto window = TMain::Start(settings, home.path(), home.path());
    TMain &main = *window;
    QVERIFY(main.DirectoriesLoaded());
    QVERIFY(main.Document().Reopen(QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3")).IsOk());
    MessageBox::ClearShown();
    const int shown = int(ReportPreview::Shown().size());
    main.Menu()->Action(QStringLiteral("NCutting"))->trigger();
    const QStringList messages = MessageBox::ShownTexts();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(QStringLiteral(
                 "«ЛДСП Бук»: детали 1–2 «Бок/Тумба 1» 720 × 560 мм не помещаются на лист 600 × 600 мм")),
             qPrintable(messages.first()));
    QCOMPARE(ReportPreview::Shown().size(), shown + 1);
    const BandReport::Layout layout = ReportPreview::Shown().last();
    QCOMPARE(layout.name, QStringLiteral("Карты раскроя"));
    // The header, the beech not laid out, the white chipboard, the total; one sheet.
    QCOMPARE(layout.detailCount, 1 + 3 + 1);
    main.Document().New();
}

// With no sheet directory the run cuts from the default sheet the page
// "Раскрой" keeps: here one too small for the order's sides.
void TestCuttingReport::windowTakesTheSheetOfTheSettings()
{
    QTemporaryDir home;
    Settings settings(home.filePath(QStringLiteral("Ralvex3.ini")));
    settings.SetValue(SettingKeys::ReferenceFolderText, Folder(home, {}));
    settings.SetValue(SettingKeys::CuttingSheetLength, QStringLiteral("600"));
    settings.SetValue(SettingKeys::CuttingSheetWidth, QStringLiteral("600"));
    const auto window = TMain::Start(settings, home.path(), home.path());
    TMain &main = *window;
    QVERIFY(main.DirectoriesLoaded());
    QVERIFY(main.Document().Reopen(QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3")).IsOk());
    MessageBox::ClearShown();
    main.Menu()->Action(QStringLiteral("NCutting"))->trigger();
    const QStringList messages = MessageBox::ShownTexts();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(QStringLiteral("720 × 560 мм не помещаются на лист 600 × 600 мм")),
             qPrintable(messages.first()));
    main.Document().New();
}

QTEST_MAIN(TestCuttingReport)
#include "tst_cuttingreport.moc"
