#include "GuiHelpers.h"
#include "ReportPages.h"
#include "cli/CommandLine.h"
#include "gui/widgets/TitleWidth.h"
#include "gui/shell/MainMenu.h"
#include "gui/widgets/FileDialog.h"
#include "gui/widgets/MessageBox.h"
#include "core/settings/Settings.h"
#include "gui/shell/TMain.h"
#include "core/cutting/CutSequence.h"
#include "core/cutting/CuttingOptimizer.h"
#include "core/reports/Barcode.h"
#include "core/reports/CutLabelSource.h"
#include "core/cutting/OrderCutList.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/base/TextFile.h"
#include "core/directories/TOffcutList.h"
#include "core/directories/TSheetList.h"
#include "core/document/OrderOpening.h"
#include "core/model/TPanelList.h"
#include "gui/reports/WindowLayoutRun.h"
#include "gui/reports/CuttingDiagrams.h"
#include "core/directories/TOffcutList.h"
#include "core/settings/FileFolders.h"
#include "gui/reports/ReportPreview.h"
#include "gui/reports/ReportPreviewDialog.h"

#include <functional>
#include <memory>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QToolButton>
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
    void labelsInCuttingOrder();
    void labelsOfOrdersCutTogether();
    void svgInThePlansMillimetres();
    void windowRunCancelled();
    void windowNamesAPieceTooLarge();
    void windowTakesTheSheetOfTheSettings();
    void windowTakesTheOffcutsWhenSet_data();
    void windowTakesTheOffcutsWhenSet();
    void windowRefusesTooManyPieces();
    void windowSaysTheClockStopped();
    void previewSavesTheSheetsAndLabels();
    void previewAddsSavedOrders();
    void ordersAddedReplaceThePreview();
    void previewRecordsTheCutOnce();
    void windowLaysOutFromTheStockRecorded();
    void recordingAnOrderAgainIsAsked();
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

// A line of the group, its pieces numbered on from the group's last.
void AddNumbered(CutGroup *group, const QString &name, int length, int width, int count)
{
    CutLine line;
    line.name = name;
    line.length = length;
    line.width = width;
    line.count = count;
    line.row = static_cast<int>(group->lines.size()) + 1;
    line.firstNumber = group->lines.isEmpty() ? 1 : group->lines.last().firstNumber + group->lines.last().count;
    group->lines.append(line);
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
    for (const auto &l : lines)
        AddNumbered(&group, QString::fromUtf8(l.name), l.length, l.width, l.count);
    CuttingRequest request;
    request.jobs.append(CuttingJob{group, {SheetStock{2800, 2070, 0, false}}});
    return request;
}

// The pieces of long names on an offcut in stock first, left over from an
// order whose name fills more than the heading of a sheet.
CuttingRequest OffcutOfALongName()
{
    CuttingRequest request = LongNames();
    SheetStock offcut{2780, 1500, 1};
    offcut.offcutLine = 0;
    offcut.from = QStringLiteral("Кухня угловая с островом для семьи Константинопольских-Преображенских, второй этаж");
    request.jobs.first().sheets.prepend(offcut);
    return request;
}

CutGroup WhiteChipboard()
{
    CutGroup group;
    group.type = QStringLiteral("ЛДСП");
    group.colour = QStringLiteral("Белый");
    return group;
}

// Strips of chipboard, 40 to 100 mm wide, cut on a small sheet standing
// upright (longer across than along), where nothing turns.
CuttingRequest NarrowStrips()
{
    CutGroup group = WhiteChipboard();
    const struct
    {
        int length, width, count;
    } lines[] = {{780, 80, 6}, {560, 40, 8}, {700, 100, 4}, {300, 45, 6}, {120, 60, 5}};
    int row = 0;
    for (const auto &l : lines) {
        CutLine line;
        line.name = QStringLiteral("Планка");
        line.length = l.length;
        line.width = l.width;
        line.count = l.count;
        line.row = ++row;
        line.banded[0] = true;
        group.lines.append(line);
    }
    CuttingRequest request;
    request.jobs.append(CuttingJob{group, {SheetStock{800, 1200, 0, true}}});
    return request;
}

// Hundreds of small pieces beside a few large ones: at the drawing's scale
// most hold neither number nor size, more than the note under it can list.
CuttingRequest HundredsOfSmallPieces()
{
    CutGroup group = WhiteChipboard();
    const struct
    {
        int length, width, count;
    } lines[] = {{1500, 700, 1}, {300, 300, 4}, {120, 60, 450}};
    for (const auto &l : lines)
        AddNumbered(&group, QStringLiteral("Планка"), l.length, l.width, l.count);
    CuttingRequest request;
    request.jobs.append(CuttingJob{group, {SheetStock{2800, 2070, 0, false}}});
    return request;
}

// So many materials that the summary of the sheets goes on over a page.
CuttingRequest ManyMaterials()
{
    CuttingRequest request;
    for (int m = 1; m <= 45; ++m) {
        CutGroup group;
        group.type = QStringLiteral("ЛДСП");
        group.colour = QStringLiteral("Цвет %1").arg(m);
        CutLine line;
        line.name = QStringLiteral("Полка");
        line.length = 500;
        line.width = 300;
        line.count = 1;
        line.row = m;
        group.lines.append(line);
        request.jobs.append(CuttingJob{group, {SheetStock{2800, 2070, 0, false}}});
    }
    return request;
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
    QTest::newRow("narrow strips on a small upright sheet") << QStringLiteral("strips");
    QTest::newRow("an offcut left over from an order of a long name") << QStringLiteral("offcut");
    QTest::newRow("hundreds of small pieces") << QStringLiteral("tiny");
    QTest::newRow("a summary longer than a page") << QStringLiteral("materials");
}

// No text over another or over a stroke, all on the paper; every piece's
// number and size whole on its sheet's page: in the piece (across, in one
// line, or turned) or in the note under the drawing. Sheets cut alike are
// drawn once, and every sheet of the plan is on a page.
void TestCuttingReport::pagesKeepTheirTextsApart()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    ReferenceDirectories directories;
    TPanelList order;
    const CuttingRequest request = kind == u"kitchen"     ? Kitchen(dir, &directories, &order)
                                   : kind == u"long"      ? LongNames()
                                   : kind == u"offcut"    ? OffcutOfALongName()
                                   : kind == u"tiny"      ? HundredsOfSmallPieces()
                                   : kind == u"materials" ? ManyMaterials()
                                                          : NarrowStrips();
    auto plan = std::make_shared<const CuttingPlan>(CuttingOptimizer::Solve(request));
    QVERIFY(plan->Problems().isEmpty());
    Reports::Options options;
    options.orderFileName = dir.filePath(QStringLiteral(
        "Кухня угловая с островом и пеналами для семьи Константинопольских-Преображенских, второй этаж.zk3"));
    options.footer = true;
    const Reports::Prepared prepared = CuttingDiagrams::Prepare(plan, CuttingRows::PricesOf(order), options);
    QVERIFY(prepared.warning.isEmpty());
    QString refusal;
    const QList<BandReport::Page> pages = PdfPages(prepared.layout, &refusal);
    QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
    // The sheets by their number in the plan.
    QList<std::pair<const MaterialPlan *, const PlanSheet *>> sheets;
    for (const MaterialPlan &material : plan->materials) {
        for (const PlanSheet &sheet : material.sheets)
            sheets.append({&material, &sheet});
    }
    const QRectF paper(0, 0, 297, 210);
    const QRegularExpression header(QStringLiteral("^Лист.* \\(в плане (\\d+)(?:\u2013(\\d+))?\\)(:?)"));
    QList<bool> drawn(sheets.size(), false);
    bool noted = false;
    bool offcutShortened = false;
    bool shortened = false;
    int summaryPages = 0;
    for (const BandReport::Page &page : pages) {
        const QList<BandReport::Painted> painted = BandReport::PaintedRects(page);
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
        const QStringList offcuts = texts.filter(QRegularExpression(QStringLiteral("^Остаток 2780 × 1500 из «.*…$")));
        offcutShortened =
            offcutShortened || (offcuts.size() == 1 && texts.filter(QStringLiteral("Выход ")).size() == 1);
        const QStringList captions = texts.filter(header);
        if (captions.isEmpty()) {
            // The summary: its rows under its header on every page.
            QVERIFY(texts.contains(QStringLiteral("Материал")) && texts.contains(QStringLiteral("Листов")));
            summaryPages += 1;
            continue;
        }
        QCOMPARE(captions.size(), 1);
        const QRegularExpressionMatch match = header.match(captions.first());
        if (!match.captured(3).isEmpty())
            continue; // a cut table's page
        const int first = match.captured(1).toInt();
        const int last = match.captured(2).isEmpty() ? first : match.captured(2).toInt();
        for (int n = first; n <= last; ++n) {
            QVERIFY(!drawn.at(n - 1));
            drawn[n - 1] = true;
        }
        const QString note = texts.filter(QStringLiteral("Размеры не уместились")).join(u' ');
        noted = noted || !note.isEmpty();
        // A note too long for its room ends by counting the pieces it leaves to the cut table.
        const QRegularExpressionMatch more =
            QRegularExpression(QStringLiteral("и еще (\\d+) детал.* «Что отходит» таблицы резов\\)$")).match(note);
        qsizetype unnamed = 0;
        const auto [material, sheet] = sheets.at(first - 1);
        // The order's name gives way to the material's, which the saw is set up by.
        if (kind == u"kitchen")
            QVERIFY2(!texts
                          .filter(QRegularExpression(
                              QStringLiteral("— %1$").arg(QRegularExpression::escape(material->job.group.Name()))))
                          .isEmpty(),
                     qPrintable(texts.first()));
        for (const PlacedPiece &p : sheet->pieces) {
            const CutLine &line = material->job.group.lines.at(p.line);
            const QString number = line.Number(p.copy);
            const QString size = CuttingRows::SizeText(line.length, line.width);
            const QString mark = p.turned ? QStringLiteral("*") : QString();
            const bool inPiece = (texts.contains(number) && texts.contains(size + mark))
                                 || texts.contains(number + QStringLiteral("  ") + size + mark);
            const QRegularExpression inNote(
                QStringLiteral("[ :,]%1(: | \\(X \\d+, Y \\d+\\) )%2")
                    .arg(QRegularExpression::escape(number), QRegularExpression::escape(size)));
            if (more.hasMatch() && !inPiece && !note.contains(inNote))
                ++unnamed;
            else
                QVERIFY2(inPiece || note.contains(inNote), qPrintable(number + u' ' + size));
        }
        QCOMPARE(unnamed, more.hasMatch() ? more.captured(1).toLongLong() : 0);
        shortened = shortened || more.hasMatch();
    }
    QVERIFY(!drawn.contains(false));
    // The offcut's order shortened in its sheet's heading, the yield whole after it.
    if (kind == u"offcut")
        QVERIFY(offcutShortened);
    // The 15 mm ribs hold not even their number at this scale: the note names them.
    if (kind == u"long")
        QVERIFY(noted);
    QCOMPARE(shortened, kind == u"tiny");
    if (kind == u"materials")
        QCOMPARE(summaryPages, 2);
}

// One label per piece in the order the pieces come off the saw: read back
// from the painted pages, each label's number and the bars of its barcode
// are those of the next piece the cut sequence frees, and it names its sheet.
void TestCuttingReport::labelsInCuttingOrder()
{
    auto plan = std::make_shared<const CuttingPlan>(CuttingOptimizer::Solve(NarrowStrips()));
    QVERIFY(plan->SheetCount() >= 1);
    QStringList expected;
    QList<int> sheetOf;
    int number = 0;
    for (const MaterialPlan &material : plan->materials) {
        for (const PlanSheet &sheet : material.sheets) {
            ++number;
            for (int i : CutSequence(sheet, plan->kerf).PieceOrder()) {
                const PlacedPiece &p = sheet.pieces.at(i);
                expected << material.job.group.lines.at(p.line).Number(p.copy);
                sheetOf << number;
            }
        }
    }
    // Not the order of the list: the sequence is what the test is about.
    QStringList listed = expected;
    std::sort(listed.begin(), listed.end());
    QVERIFY(listed != expected);
    Reports::Options options;
    options.orderFileName = QStringLiteral("Планки.zk3");
    const Reports::Prepared prepared = CuttingDiagrams::Labels(plan, options);
    QVERIFY2(prepared.warning.isEmpty(), qPrintable(prepared.warning));
    QCOMPARE(prepared.layout.name, QStringLiteral("Этикетки по раскрою"));
    const LabelSheet &labels = options.sheet;
    const QList<BandReport::Page> pages = PdfPages(prepared.layout);
    QStringList read;
    for (const BandReport::Page &page : pages) {
        const QList<BandReport::Painted> painted = BandReport::PaintedRects(page);
        for (int row = 0; row < labels.rows; ++row) {
            for (int column = 0; column < labels.columns; ++column) {
                const QRectF cell(labels.left + column * labels.width, labels.top + row * labels.height, labels.width,
                                  labels.height);
                QString code;
                QString sheet;
                QList<QRectF> bars;
                for (const BandReport::Painted &p : painted) {
                    if (!cell.contains(p.mm.center()))
                        continue;
                    if (p.text && p.what.startsWith(QStringLiteral("№ ")))
                        code = p.what.mid(2);
                    else if (p.text && p.what.startsWith(QStringLiteral("Лист ")))
                        sheet = p.what;
                    else if (p.what == u"штрих")
                        bars.append(p.mm);
                }
                if (code.isEmpty())
                    continue;
                const qsizetype n = read.size();
                read << code;
                QCOMPARE(sheet, QStringLiteral("Лист %1").arg(sheetOf.value(n)));
                // The bars in modules of the symbol, against the code's own.
                std::sort(bars.begin(), bars.end(),
                          [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
                const Barcode symbol = Barcode::Code128(code);
                QCOMPARE(bars.size(), symbol.bars.size());
                const double module = (bars.last().right() - bars.first().left()) / symbol.modules;
                for (qsizetype b = 0; b < bars.size(); ++b) {
                    QCOMPARE(qRound((bars.at(b).left() - bars.first().left()) / module), symbol.bars.at(b).start);
                    QCOMPARE(qRound(bars.at(b).width() / module), symbol.bars.at(b).width);
                }
            }
        }
    }
    QCOMPARE(read, expected);
}

// A sheet's SVG: one unit a millimetre of the sheet, its corner at the origin,
// the picture as wide in millimetres as its units.
void TestCuttingReport::svgInThePlansMillimetres()
{
    const CuttingPlan plan = CuttingOptimizer::Solve(NarrowStrips());
    const PlanSheet &sheet = plan.materials.first().sheets.first();
    const QString svg = QString::fromUtf8(CuttingDiagrams::SheetSvg(plan, 0, 0, QStringLiteral("Планки.zk3")));
    const QRegularExpressionMatch size =
        QRegularExpression(
            QStringLiteral("<svg width=\"([\\d.]+)mm\" height=\"([\\d.]+)mm\"\\s+viewBox=\"([-\\d. ]+)\""))
            .match(svg);
    QVERIFY2(size.hasMatch(), qPrintable(svg.left(400)));
    const QStringList box = size.captured(3).split(u' ');
    QCOMPARE(box.size(), 4);
    const double x = box.at(0).toDouble(), y = box.at(1).toDouble(), w = box.at(2).toDouble(), h = box.at(3).toDouble();
    QVERIFY(x < 0 && y < 0 && x + w > sheet.length && y + h > sheet.width);
    QVERIFY(qAbs(size.captured(1).toDouble() - w) < 0.5);
    QVERIFY(qAbs(size.captured(2).toDouble() - h) < 0.5);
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
    // Said in the same message, as the layout command says it.
    QVERIFY2(messages.first().contains(QStringLiteral("лист по умолчанию для «ЛДСП Бук», «ЛДСП Белый»: 600 × 600 мм")),
             qPrintable(messages.first()));
    main.Document().New();
}

void TestCuttingReport::windowTakesTheOffcutsWhenSet_data()
{
    QTest::addColumn<QString>("use"); // "UseOffcuts" of the page "Раскрой"
    QTest::addColumn<bool>("laid");
    QTest::newRow("by default") << QString() << true;
    QTest::newRow("turned off") << QStringLiteral("False") << false;
}

// The beech sides are too large for the beech sheet of the folder but fit
// its beech offcut, which the window takes unless the page says not to.
void TestCuttingReport::windowTakesTheOffcutsWhenSet()
{
    QFETCH(QString, use);
    QFETCH(bool, laid);
    QTemporaryDir home;
    Settings settings(home.filePath(QStringLiteral("Ralvex3.ini")));
    const QString folder = Folder(home, QStringLiteral(RALVEX_TEST_DATA "/cutting/Sheets-small.txt"));
    QVERIFY(TextFile::WriteLines(QDir(folder).filePath(TOffcutList::FileName),
                                 {QStringLiteral("ЛДСП`Бук`1500`600`1`Кухня`01.12.2026")}));
    settings.SetValue(SettingKeys::ReferenceFolderText, folder);
    if (!use.isEmpty())
        settings.SetValue(SettingKeys::CuttingUseOffcuts, use);
    const auto window = TMain::Start(settings, home.path(), home.path());
    TMain &main = *window;
    QVERIFY(main.DirectoriesLoaded());
    QCOMPARE(main.Directories().Offcuts.Count(), 1);
    QVERIFY(main.Document().Reopen(QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3")).IsOk());
    MessageBox::ClearShown();
    const int shown = int(ReportPreview::Shown().size());
    main.Menu()->Action(QStringLiteral("NCutting"))->trigger();
    const QString messages = MessageBox::ShownTexts().join(u'\n');
    QCOMPARE(messages.contains(QStringLiteral("«ЛДСП Бук»: детали 1–2 «Бок/Тумба 1» 720 × 560 мм не помещаются")),
             !laid);
    QCOMPARE(ReportPreview::Shown().size(), shown + 1);
    main.Document().New();
}

// An order of more pieces than a layout takes is refused with a message,
// never by running out of memory.
void TestCuttingReport::windowRefusesTooManyPieces()
{
    QTemporaryDir home;
    Settings settings(home.filePath(QStringLiteral("Ralvex3.ini")));
    settings.SetValue(SettingKeys::ReferenceFolderText, Folder(home, {}));
    const auto window = TMain::Start(settings, home.path(), home.path());
    TMain &main = *window;
    QVERIFY(main.DirectoriesLoaded());
    QFile source(QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QString order = home.filePath(QStringLiteral("many.zk3"));
    QFile many(order);
    QVERIFY(many.open(QIODevice::WriteOnly));
    many.write(source.readAll().replace("Kol=2\r\n", "Kol=1500000\r\n").replace("\nKol=1\r\n", "\nKol=1500000\r\n"));
    many.close();
    QVERIFY(main.Document().Reopen(order).IsOk());
    MessageBox::ClearShown();
    const int shown = int(ReportPreview::Shown().size());
    main.Menu()->Action(QStringLiteral("NCutting"))->trigger();
    const QStringList messages = MessageBox::ShownTexts();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(QStringLiteral("деталей 3000000, а за один раскрой — не больше 2 000 000")),
             qPrintable(messages.first()));
    QCOMPARE(ReportPreview::Shown().size(), shown);
    main.Document().New();
}

// A time limit far below what the pieces need: the plan is shown, and the
// user told, as the layout command tells, that the clock stopped it.
void TestCuttingReport::windowSaysTheClockStopped()
{
    QTemporaryDir home;
    Settings settings(home.filePath(QStringLiteral("Ralvex3.ini")));
    settings.SetValue(SettingKeys::ReferenceFolderText, Folder(home, {}));
    settings.SetValue(SettingKeys::CuttingSeconds, QStringLiteral("0,001"));
    const auto window = TMain::Start(settings, home.path(), home.path());
    TMain &main = *window;
    QVERIFY(main.DirectoriesLoaded());
    QFile source(QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QString order = home.filePath(QStringLiteral("many.zk3"));
    QFile many(order);
    QVERIFY(many.open(QIODevice::WriteOnly));
    many.write(source.readAll().replace("\nKol=1\r\n", "\nKol=20000\r\n"));
    many.close();
    QVERIFY(main.Document().Reopen(order).IsOk());
    MessageBox::ClearShown();
    const int shown = int(ReportPreview::Shown().size());
    main.Menu()->Action(QStringLiteral("NCutting"))->trigger();
    const QStringList messages = MessageBox::ShownTexts();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(QStringLiteral("Поиск остановлен по времени")), qPrintable(messages.first()));
    QCOMPARE(ReportPreview::Shown().size(), shown + 1);
    main.Document().New();
}

namespace {

// The pieces a DXF drawing holds: each one closed polyline on "PARTS".
int DxfPieces(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = file.readAll().split('\n');
    int pieces = 0;
    for (qsizetype i = 0; i + 2 < lines.size(); ++i)
        pieces += lines.at(i).trimmed() == "POLYLINE" && lines.at(i + 2).trimmed() == "PARTS";
    return pieces;
}

void Click(QWidget *preview, const char *name)
{
    auto *button = preview->findChild<QToolButton *>(QString::fromLatin1(name) + QStringLiteral("Button"));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// The preview's own buttons, all within a laptop's screen: the drawings go
// into a folder named as the file chosen, one file a sheet, every piece of
// the order on one of them; the labels open in a preview of their own and
// are saved where chosen.
void TestCuttingReport::previewSavesTheSheetsAndLabels()
{
    QTemporaryDir home;
    Settings settings(home.filePath(QStringLiteral("Ralvex3.ini")));
    settings.SetValue(SettingKeys::ReferenceFolderText, Folder(home, {}));
    const auto window = TMain::Start(settings, home.path(), home.path());
    TMain &main = *window;
    QVERIFY(main.DirectoriesLoaded());
    QVERIFY(main.Document().Reopen(QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3")).IsOk());
    QStringList problems;
    const qint64 pieces = OrderCutList::From(main.Document().Order(), false, &problems).PieceCount();
    QVERIFY(pieces > 1);
    MessageBox::ClearShown();
    FileDialog::SetTestMode(true);
    ReportPreview::SetTestMode(false);
    FileDialog::QueueAnswer(home.filePath(QStringLiteral("листы.dxf")));
    FileDialog::QueueAnswer(home.filePath(QStringLiteral("листы.svg")));
    FileDialog::QueueAnswer(home.filePath(QStringLiteral("этикетки.pdf")));
    bool labelsShown = false;
    int narrowest = 0;
    const WhenShown preview(ReportPreviewDialog::staticMetaObject, [&](QWidget *diagrams) {
        narrowest = diagrams->minimumSizeHint().width();
        Click(diagrams, "SaveDxf");
        Click(diagrams, "SaveSvg");
        const WhenShown labels(ReportPreviewDialog::staticMetaObject, [&](QWidget *shown) {
            labelsShown = true;
            Click(shown, "SavePdf");
            shown->close();
        });
        Click(diagrams, "CutLabels");
        diagrams->close();
    });
    main.Menu()->Action(QStringLiteral("NCutting"))->trigger();
    ReportPreview::SetTestMode(true);
    FileDialog::SetTestMode(false);
    QVERIFY(labelsShown);
    // Every command within reach on a laptop's screen 1,280 pixels wide.
    QVERIFY2(narrowest > 0 && narrowest <= 1280, qPrintable(QString::number(narrowest)));
    // Only the layout's word on the default sheet; no save failed.
    const QStringList messages = MessageBox::ShownTexts();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(QStringLiteral("лист по умолчанию")), qPrintable(messages.first()));

    const QStringList dxf =
        QDir(home.filePath(QStringLiteral("листы"))).entryList({QStringLiteral("*.dxf")}, QDir::Files);
    QVERIFY(!dxf.isEmpty());
    QStringList numbered;
    qint64 drawn = 0;
    for (int n = 1; n <= dxf.size(); ++n) {
        numbered.append(QStringLiteral("%1.dxf").arg(n, 3, 10, QLatin1Char('0')));
        const int onSheet = DxfPieces(QDir(home.filePath(QStringLiteral("листы"))).filePath(numbered.last()));
        QVERIFY(onSheet > 0);
        drawn += onSheet;
    }
    QCOMPARE(dxf, numbered);
    QCOMPARE(drawn, pieces);
    QStringList svg = numbered;
    svg.replaceInStrings(QStringLiteral(".dxf"), QStringLiteral(".svg"));
    QCOMPARE(QDir(home.filePath(QStringLiteral("листы"))).entryList({QStringLiteral("*.svg")}, QDir::Files), svg);
    QFile labelsFile(home.filePath(QStringLiteral("этикетки.pdf")));
    QVERIFY(labelsFile.open(QIODevice::ReadOnly));
    QVERIFY(labelsFile.read(5) == "%PDF-");
    main.Document().New();
}

namespace {

// Every text of a report's title and bands.
QString LayoutText(const BandReport::Layout &layout)
{
    QStringList texts;
    for (const BandReport::Item &item : layout.title.items)
        texts << item.text;
    for (qsizetype i = 0; i < layout.detailCount; ++i) {
        for (const BandReport::Item &item : layout.detail(i).items)
            texts << item.text;
    }
    return texts.join(u'\n');
}

} // namespace

// Orders cut together: each label names its piece's own order, not the
// run's, and its number leads with the order's.
void TestCuttingReport::labelsOfOrdersCutTogether()
{
    CutList list;
    const CuttingRequest strips = NarrowStrips();
    CutList one;
    one.groups.append(strips.jobs.first().group);
    list.Add(one, 1, QStringLiteral("Кухня"));
    list.Add(one, 2, QStringLiteral("Шкаф"));
    const CuttingRequest request = CuttingRequest::Make(list, TSheetList(), CuttingSettings{});
    auto plan = std::make_shared<const CuttingPlan>(CuttingOptimizer::Solve(request));
    const CutLabelSource labels(plan, QStringLiteral("Кухня, Шкаф"));
    QCOMPARE(labels.Count(), 2 * one.PieceCount());
    QSet<QString> orders;
    for (qint64 n = 0; n < labels.Count(); ++n) {
        const ReportRows::Label label = labels.At(n);
        const QString expected =
            label.code.startsWith(QStringLiteral("1-")) ? QStringLiteral("Кухня") : QStringLiteral("Шкаф");
        QVERIFY2(label.code.startsWith(QStringLiteral("1-")) || label.code.startsWith(QStringLiteral("2-")),
                 qPrintable(label.code));
        QCOMPARE(label.orderName, expected);
        orders.insert(label.orderName);
    }
    QCOMPARE(orders.size(), 2);
}

namespace {

// A window on a copy of the test folder with the order fixture open, and a
// copy of that order saved beside it as "второй.zk3".
struct TwoOrders
{
    TwoOrders()
    {
        settings.SetValue(SettingKeys::ReferenceFolderText, Folder(home, {}));
        window = TMain::Start(settings, home.path(), home.path());
        if (!window->DirectoriesLoaded()
            || !window->Document().Reopen(QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3")).IsOk()
            || !QFile::copy(QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3"), second))
            qFatal("orders not opened");
    }
    ~TwoOrders() { window->Document().New(); }

    QTemporaryDir home;
    Settings settings{home.filePath(QStringLiteral("Ralvex3.ini"))};
    const QString second = home.filePath(QStringLiteral("второй.zk3"));
    std::unique_ptr<TMain> window;
};

} // namespace

// "Добавить заказы…" lays the open order out again with the saved orders
// chosen, their pieces numbered and named by order; one that cannot be
// opened is named, and nothing is laid out. The open order stays as it was.
void TestCuttingReport::previewAddsSavedOrders()
{
    TwoOrders orders;
    TMain &main = *orders.window;
    const QTemporaryDir &home = orders.home;
    const QString &second = orders.second;
    const QString missing = home.filePath(QStringLiteral("нет такого.zk3"));
    FileDialog::SetTestMode(true);
    FileDialog::QueueAnswer(second);
    FileDialog::QueueAnswer(second + u'\n' + missing);
    // The open order and one chosen twice are not cut twice.
    const QString open = QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3");
    FileDialog::QueueAnswer(open + u'\n' + second + u'\n' + second);
    ReportPreview::SetTestMode(false);
    QList<BandReport::Layout> added;
    QStringList refusal;
    QStringList twice;
    const WhenShown preview(ReportPreviewDialog::staticMetaObject, [&](QWidget *diagrams) {
        // The layouts with the orders added are kept, not shown.
        ReportPreview::SetTestMode(true);
        MessageBox::ClearShown();
        Click(diagrams, "AddOrders");
        added = ReportPreview::Shown();
        refusal = MessageBox::ShownTexts();
        MessageBox::ClearShown();
        Click(diagrams, "AddOrders");
        refusal += MessageBox::ShownTexts();
        added += ReportPreview::Shown().mid(added.size());
        MessageBox::ClearShown();
        Click(diagrams, "AddOrders");
        twice = MessageBox::ShownTexts();
        added += ReportPreview::Shown().mid(added.size());
        diagrams->close();
    });
    main.Menu()->Action(QStringLiteral("NCutting"))->trigger();
    FileDialog::SetTestMode(false);
    QCOMPARE(added.size(), 2);
    QVERIFY2(LayoutText(added.last()).contains(QStringLiteral("Карты раскроя: order, второй\n")),
             qPrintable(LayoutText(added.last()).left(200)));
    const QString already = twice.filter(QStringLiteral("Уже в раскрое")).join(u'\n');
    QVERIFY2(already.contains(QDir::toNativeSeparators(open)) && already.count(QStringLiteral("второй.zk3")) == 1,
             qPrintable(twice.join(u'\n')));
    const QString text = LayoutText(added.first());
    QVERIFY2(text.contains(QStringLiteral("Карты раскроя: order, второй")), qPrintable(text));
    for (const QString &shown : {QStringLiteral("1-1"), QStringLiteral("2-1"), QStringLiteral("1-… заказ «order»"),
                                 QStringLiteral("2-… заказ «второй»")})
        QVERIFY2(text.contains(shown), qPrintable(shown));
    // The word on the default sheet, then the file that is not there.
    QCOMPARE(refusal.size(), 2);
    QVERIFY2(refusal.last().contains(QDir::toNativeSeparators(missing)), qPrintable(refusal.last()));
    QVERIFY(main.Document().IsSaved());
    QCOMPARE(main.Document().FileName(), QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3"));
    main.Document().New();
}

// The layout with orders added takes the first preview's place, and the
// drawings saved from it name every order laid out in each sheet's caption,
// as the preview's headings and the command's do.
void TestCuttingReport::ordersAddedReplaceThePreview()
{
    TwoOrders orders;
    TMain &main = *orders.window;
    const QTemporaryDir &home = orders.home;
    const QString &second = orders.second;
    FileDialog::SetTestMode(true);
    FileDialog::QueueAnswer(second);
    FileDialog::QueueAnswer(home.filePath(QStringLiteral("листы.svg")));
    ReportPreview::SetTestMode(false);
    bool saved = false;
    bool replaced = false;
    const WhenShown preview(ReportPreviewDialog::staticMetaObject, [&](QWidget *diagrams) {
        const WhenShown joined(ReportPreviewDialog::staticMetaObject, [&](QWidget *both) {
            Click(both, "SaveSvg");
            saved = true;
            both->close();
        });
        Click(diagrams, "AddOrders");
        replaced = !diagrams->isVisible();
        diagrams->close();
    });
    main.Menu()->Action(QStringLiteral("NCutting"))->trigger();
    ReportPreview::SetTestMode(true);
    FileDialog::SetTestMode(false);
    QVERIFY(saved);
    // Left open, the first preview would offer the open order's plan for recording again.
    QVERIFY(replaced);
    const QDir folder(home.filePath(QStringLiteral("листы")));
    const QStringList svg = folder.entryList({QStringLiteral("*.svg")}, QDir::Files);
    QVERIFY(!svg.isEmpty());
    for (const QString &name : svg) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The caption "order, второй — ЛДСП Бук", its Cyrillic in text runs of its own;
        // the legend names the orders one by one.
        QVERIFY2(text.contains(QStringLiteral(">order, <")), qPrintable(name));
    }
    main.Document().New();
}

namespace {

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A window on a copy of the test folder with a sheet directory of that
// text, the order fixture open in it.
struct StockWindow
{
    explicit StockWindow(const QString &sheets)
        : stock(QStringEncoder("windows-1251").encode(sheets))
    {
        settings.SetValue(SettingKeys::ReferenceFolderText, folder);
        QFile file(Sheets());
        if (!file.open(QIODevice::WriteOnly) || file.write(stock) != stock.size())
            qFatal("sheet directory not written");
        file.close();
        main = TMain::Start(settings, home.path(), home.path());
        if (!main->DirectoriesLoaded()
            || !main->Document().Reopen(QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3")).IsOk())
            qFatal("order not opened");
        MessageBox::ClearShown();
    }
    ~StockWindow() { main->Document().New(); }
    QString Sheets() const { return QDir(folder).filePath(TSheetList::FileName); }
    QString Offcuts() const { return QDir(folder).filePath(TOffcutList::FileName); }
    // Lays out the order and answers its preview.
    void LayOut(const std::function<void(QWidget *)> &answer)
    {
        ReportPreview::SetTestMode(false);
        const WhenShown preview(ReportPreviewDialog::staticMetaObject, answer);
        main->Menu()->Action(QStringLiteral("NCutting"))->trigger();
        ReportPreview::SetTestMode(true);
    }

    QTemporaryDir home;
    Settings settings{home.filePath(QStringLiteral("Ralvex3.ini"))};
    const QString folder = Folder(home, {});
    const QByteArray stock;
    std::unique_ptr<TMain> main;
};

} // namespace

// "Учесть раскрой" records the plan shown once and says so; "Отменить учет"
// puts both files of the stock back as they were, and the plan may be
// recorded again.
void TestCuttingReport::previewRecordsTheCutOnce()
{
    StockWindow window(
        QStringLiteral("ЛДСП`Бук`2800`2070`1`20\r\nЛДСП`Белый`2800`2070`1`20\r\nДВП`Белый`2800`2070`0`0\r\n"));
    bool shown = false;
    window.LayOut([&](QWidget *diagrams) {
        shown = true;
        auto *record = diagrams->findChild<QAction *>(QStringLiteral("RecordCut"));
        auto *undo = diagrams->findChild<QAction *>(QStringLiteral("UndoRecord"));
        QVERIFY(record && undo);
        QVERIFY(record->isEnabled());
        QVERIFY(!undo->isEnabled());
        Click(diagrams, "RecordCut");
        QCOMPARE(record->text(), WindowLayoutRun::RecordedCaption);
        QVERIFY(!record->isEnabled());
        QVERIFY(undo->isEnabled());
        QVERIFY(FileBytes(window.Sheets()) != window.stock);
        QVERIFY(QFile::exists(window.Offcuts()));
        Click(diagrams, "UndoRecord");
        QCOMPARE(FileBytes(window.Sheets()), window.stock);
        QVERIFY(!QFile::exists(window.Offcuts()));
        QCOMPARE(record->text(), WindowLayoutRun::RecordCaption);
        QVERIFY(record->isEnabled());
        QVERIFY(!undo->isEnabled());
        diagrams->close();
    });
    QVERIFY(shown);
    QCOMPARE(MessageBox::ShownTexts(), QStringList());
}

// After a recording the next layout takes the sheets left, not those the
// folder held when the window loaded it: two of three sheets of beech cut,
// the order's two sides no longer find their sheets.
void TestCuttingReport::windowLaysOutFromTheStockRecorded()
{
    StockWindow window(
        QStringLiteral("ЛДСП`Бук`800`600`1`3\r\nЛДСП`Белый`2800`2070`1`0\r\nДВП`Белый`2800`2070`0`0\r\n"));
    window.LayOut([](QWidget *diagrams) {
        Click(diagrams, "RecordCut");
        diagrams->close();
    });
    QCOMPARE(MessageBox::ShownTexts(), QStringList());
    window.LayOut([](QWidget *diagrams) { diagrams->close(); });
    const QStringList messages = MessageBox::ShownTexts();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(QStringLiteral("«ЛДСП Бук»: детали не разместились на листах со склада (1 шт.")),
             qPrintable(messages.first()));
}

// A plan that holds an order whose cut this window recorded (laid out again,
// or with other orders added) counts its stock twice: the window asks, and
// "Нет" leaves both files as they were.
void TestCuttingReport::recordingAnOrderAgainIsAsked()
{
    StockWindow window(
        QStringLiteral("ЛДСП`Бук`2800`2070`1`20\r\nЛДСП`Белый`2800`2070`1`20\r\nДВП`Белый`2800`2070`0`0\r\n"));
    window.LayOut([](QWidget *diagrams) {
        Click(diagrams, "RecordCut");
        diagrams->close();
    });
    QCOMPARE(MessageBox::ShownTexts(), QStringList());
    const QByteArray sheets = FileBytes(window.Sheets());
    const QByteArray offcuts = FileBytes(window.Offcuts());
    MessageBox::QueueAnswer(QMessageBox::No);
    window.LayOut([](QWidget *diagrams) {
        Click(diagrams, "RecordCut");
        QCOMPARE(diagrams->findChild<QAction *>(QStringLiteral("RecordCut"))->text(), WindowLayoutRun::RecordCaption);
        diagrams->close();
    });
    const QStringList asked = MessageBox::ShownTexts();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.first().contains(QStringLiteral("Раскрой заказа «order» уже учтен")), qPrintable(asked.first()));
    QCOMPARE(FileBytes(window.Sheets()), sheets);
    QCOMPARE(FileBytes(window.Offcuts()), offcuts);
    MessageBox::ClearShown();
    MessageBox::QueueAnswer(QMessageBox::Yes);
    window.LayOut([](QWidget *diagrams) {
        Click(diagrams, "RecordCut");
        QCOMPARE(diagrams->findChild<QAction *>(QStringLiteral("RecordCut"))->text(), WindowLayoutRun::RecordedCaption);
        diagrams->close();
    });
    QCOMPARE(MessageBox::ShownTexts().size(), 1);
    // Cut from the offcuts the first recording left.
    QVERIFY(FileBytes(window.Offcuts()) != offcuts);
}

QTEST_MAIN(TestCuttingReport)
#include "tst_cuttingreport.moc"
