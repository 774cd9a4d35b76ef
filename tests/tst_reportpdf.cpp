/*
 * Checks the report engine from prepared layout to paper: Reports::Prepare turns an order and its
 * reference directories into a BandReport layout, which is paginated onto image devices, painted,
 * written to PDF or shown in the preview dialog. Results are checked through pdftotext's text,
 * pixels of a painted page, the painted rectangles of each page, progress callbacks and the
 * widgets of the preview. initTestCase must run first, because nearly every test reads m_order and
 * m_d, which it loads once and which stay shared. Tests that need the real dialog switch off
 * ReportPreview's test mode and switch it back on when they finish. windowCommands and the last
 * test each start a whole main window on settings of their own.
 */
#include "GuiHelpers.h"
#include "ReportPages.h"
#include "core/settings/FileFolders.h"
#include "gui/widgets/FileDialog.h"
#include "gui/shell/MainMenu.h"
#include "gui/widgets/MessageBox.h"
#include "core/settings/Settings.h"
#include "gui/shell/TMain.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/directories/TMarkUpList.h"
#include "core/model/TPanelList.h"
#include "gui/reports/BandReport.h"
#include "gui/reports/ReportLayouts.h"
#include "cli/CommandLine.h"
#include "gui/reports/PrintDialog.h"
#include "gui/reports/ReportPreview.h"
#include "gui/reports/ReportPreviewDialog.h"
#include "gui/reports/Reports.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTextStream>
#include <QTimer>

// The reports as they come out on paper: the PDF's text, and the picture
// of a page.
class TestReportPdf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Each _data slot fills a table whose columns the slot of the same name without the suffix
    // reads with QFETCH, one run per row.
    void eachReportHasItsTexts_data();
    void eachReportHasItsTexts();
    void cardsStandTwoAcross();
    void hiddenPricesAreNotInThePdf();
    void selectedCardsTotalTheirOwn();
    void grooveLines();
    void pagesRepeatTheHeaderAndKeepBandsWhole();
    void progressCountsThePages();
    void cancelledPdfWritesNothing_data();
    void cancelledPdfWritesNothing();
    void previewProgressCancels();
    void previewPrintsAndStaysOpen();
    void pageFieldFollowsTheButtons();
    void noTextOverprintsAnother_data();
    void noTextOverprintsAnother();
    void numbersAreSetWhole_data();
    void numbersAreSetWhole();
    void largeFiguresStayWholeAndClearOfRules_data();
    void largeFiguresStayWholeAndClearOfRules();
    void rowEndingAPageIsClosed();
    void refusedNumberWritesNothing();
    void previewOfARefusedReportSaysWhy();
    void cutSizesAndPieceNumbersOnCards();
    void labelPerPiece();
    void footerOnEveryPage();
    void commandWarnings_data();
    void commandWarnings();
    void windowCommands();
    void emptyCardSelectionWarnsInsteadOfPreview();

private:
    // The result is either the extracted text or, when WritePdf does not finish, its error text,
    // so a failing contains() check prints why.
    QString PdfText(Reports::Kind kind, const Reports::Options &options);
    // Only the first page is painted, onto an A4 image at four pixels per millimetre.
    static QImage FirstPage(const BandReport::Layout &layout);
    // A PDF already at the path, as a report writes it: its bytes.
    QByteArray OldPdf(const QString &path);
    // A layout reads its order as it makes the pages: this one's lives with the test.
    BandReport::Layout ManyCards();

    // Members are built in declaration order, so the temporary folder exists before m_settings
    // puts its ini file inside it.
    QTemporaryDir m_dir;
    // The settings file lives in m_dir and is removed together with it.
    Settings m_settings{m_dir.filePath(QStringLiteral("Ralvex3.ini"))};
    // Constructed from m_settings, so it must stay declared after it.
    FileFolders m_folders{m_settings};
    // Reference directories loaded once in initTestCase; m_order's markups point into them, so
    // they must outlive every list that shares that pointer.
    ReferenceDirectories m_d;
    // The fixture order shared by most tests and never modified by them.
    TPanelList m_order;
    // Empty until ManyCards first fills it; then reused by every later test of the run.
    TPanelList m_many;
};

void TestReportPdf::initTestCase()
{
    // Test mode points QStandardPaths at test locations, so nothing is read from or written to the
    // user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    // Loading stops the whole run if the reference data is bad, since the order below needs its
    // materials and edges.
    QVERIFY(m_d.LoadAll(QStringLiteral(RALVEX_TEST_DATA "/dirs/good")).IsOk());
    // The markups pointer is set before the order is read and is shared by ManyCards' list.
    m_order.MarkUps = &m_d.MarkUps;
    // The order file is read against the loaded material and edge lists.
    QVERIFY(m_order.Load(QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3"), m_d.Maters, m_d.Torecs));
}

QString TestReportPdf::PdfText(Reports::Kind kind, const Reports::Options &options)
{
    // Prepare returns a layout plus an optional warning; warnings are not checked here.
    const Reports::Prepared prepared = Reports::Prepare(kind, m_order, m_d, options);
    const QString pdf = m_dir.filePath(QStringLiteral("report.pdf"));
    QString error;
    // Stopped and Refused both return the error text instead of extracted text.
    if (BandReport::WritePdf(prepared.layout, pdf, &error) != BandReport::Outcome::Done)
        return error;
    QProcess pdftotext;
    // With -layout pdftotext keeps the horizontal placement of text, so cards side by side come
    // out on one line; "-" sends the text to standard output.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // If pdftotext is not installed the process never runs, waitForFinished returns false and this
    // message comes back, failing the caller's checks.
    if (!pdftotext.waitForFinished(30000))
        return QStringLiteral("pdftotext did not finish");
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

void TestReportPdf::eachReportHasItsTexts_data()
{
    // The kind goes in as an int and is cast back to Reports::Kind in the test.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("texts");
    // Every text of a row must appear somewhere in the extracted PDF text.
    QTest::newRow("parts") << int(Reports::Kind::Parts)
                           << QStringList{QStringLiteral("Название - Бок"),          QStringLiteral("Короб - Тумба 1"),
                                          QStringLiteral("Матер: ЛДСП Бук, 1008,4"), QStringLiteral("Паз по длине"),
                                          QStringLiteral("Итого: 1672,21"),          QStringLiteral("720, мм")};
    QTest::newRow("statistics") << int(Reports::Kind::Statistics)
                                << QStringList{QStringLiteral("Количество"), QStringLiteral("ЛДСП Бук"),
                                               QStringLiteral("ПВХ Бук"), QStringLiteral("Паз"),
                                               QStringLiteral("Итого: 1672,21")};
    QTest::newRow("boxes") << int(Reports::Kind::Boxes)
                           << QStringList{QStringLiteral("Описание"), QStringLiteral("Тумба 1"),
                                          QStringLiteral("Кухня 600"), QStringLiteral("Наценка")};
    QTest::newRow("markups") << int(Reports::Kind::Markups)
                             << QStringList{QStringLiteral("Наценка"), QStringLiteral("Сборка за 1 ед. - 450"),
                                            QStringLiteral("450")};
}

void TestReportPdf::eachReportHasItsTexts()
{
    QFETCH(int, kind);
    QFETCH(QStringList, texts);
    Reports::Options options;
    options.orderFileName = QStringLiteral("/заказы/Кухня Ивановых.zk3");
    const QString text = PdfText(Reports::Kind(kind), options);
    QVERIFY2(text.contains(QStringLiteral("Кухня Ивановых")), qPrintable(text));
    // On failure the message holds the missing text followed by the whole extracted text.
    for (const QString &expected : texts)
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + text));
}

void TestReportPdf::cardsStandTwoAcross()
{
    // Default options: prices shown, no filter, no cut sizes, no piece numbers.
    const QStringList lines = PdfText(Reports::Kind::Parts, {}).split(u'\n');
    // Two card titles on one extracted line prove the cards stand side by side, which relies on
    // pdftotext's -layout mode.
    const auto both = std::find_if(lines.begin(), lines.end(), [](const QString &line) {
        return line.contains(QStringLiteral("Название - Бок")) && line.contains(QStringLiteral("Название - Дно"));
    });
    QVERIFY2(both != lines.end(), qPrintable(lines.join(u'\n')));
}

void TestReportPdf::hiddenPricesAreNotInThePdf()
{
    Reports::Options options;
    // With prices off, names stay but each price, the word for price and every total must be gone.
    options.prices = false;
    const QString parts = PdfText(Reports::Kind::Parts, options);
    QVERIFY(parts.contains(QStringLiteral("Матер: ЛДСП Бук")));
    QVERIFY(!parts.contains(QStringLiteral("Цена")));
    // This is the material's price from the Parts row of the texts table, which appears beside the
    // material name when prices are shown.
    QVERIFY(!parts.contains(QStringLiteral("1008,4")));
    QVERIFY(!parts.contains(QStringLiteral("Итого")));
    // The statistics report obeys the same option: the quantity column stays, prices and totals
    // go.
    const QString statistics = PdfText(Reports::Kind::Statistics, options);
    QVERIFY(statistics.contains(QStringLiteral("Количество")));
    QVERIFY(!statistics.contains(QStringLiteral("Цена")));
    QVERIFY(!statistics.contains(QStringLiteral("Итого")));
}

// The cards of a selection total their own panels; the order's total
// follows on a line of its own, named so, never in the place of theirs.
void TestReportPdf::selectedCardsTotalTheirOwn()
{
    Reports::Options options;
    // Only panels that do not go to cutting are selected for the cards.
    options.filter = ReportRows::PanelFilter::NotCutting;
    const QString text = PdfText(Reports::Kind::Parts, options);
    // The selection's own total comes from the first row of ReportRows::Cards with the same
    // filter; an empty price would mean the filter kept nothing and the test would prove nothing.
    const QString kept = ReportRows::Cards(m_order, m_d.Paz.Price, 2, true, options.filter).value(0).price;
    QVERIFY(!kept.isEmpty());
    const QStringList lines = text.split(u'\n');
    // Returns the first line whose trimmed text starts with the prefix, or lines.end().
    const auto line = [&](const QString &start) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const QString &l) { return l.trimmed().startsWith(start); });
    };
    // "Итого: " does not match "Итого по заказу: ", since the colon follows the first word
    // directly only in the selection's total.
    const auto own = line(QStringLiteral("Итого: "));
    const auto order = line(QStringLiteral("Итого по заказу: "));
    QVERIFY2(own != lines.end() && order != lines.end(), qPrintable(text));
    QCOMPARE(own->trimmed(), QStringLiteral("Итого: ") + kept);
    QCOMPARE(order->trimmed(), QStringLiteral("Итого по заказу: 1672,21"));
    // Comparing iterators of the same list: the selection's total must come above the order's.
    QVERIFY(own < order);
}

QImage TestReportPdf::FirstPage(const BandReport::Layout &layout)
{
    // 210 × 297 mm at 4 px per mm gives an 840 × 1188 image.
    constexpr double pixelsPerMm = 4.0;
    QImage image(int(210 * pixelsPerMm), int(297 * pixelsPerMm), QImage::Format_RGB32);
    // 4000 dots per metre is 4 dots per millimetre, matching the scale PaintPage is given below.
    image.setDotsPerMeterX(int(pixelsPerMm * 1000));
    image.setDotsPerMeterY(int(pixelsPerMm * 1000));
    image.fill(Qt::white);
    // Pagination is done against this same image before it is painted on.
    const QList<BandReport::Page> pages = BandReport::Paginate(layout, &image);
    QPainter painter(&image);
    // Takes the first page without checking; a layout with no pages would make this undefined, so
    // callers pass real reports.
    BandReport::PaintPage(painter, pages.first(), pixelsPerMm);
    return image;
}

void TestReportPdf::cutSizesAndPieceNumbersOnCards()
{
    // Without options the cards show no cut size, no piece numbers and no page footer.
    const QString before = PdfText(Reports::Kind::Parts, {});
    QVERIFY(!before.contains(QStringLiteral("Раскрой")));
    QVERIFY(!before.contains(QStringLiteral("№")));
    QVERIFY(!before.contains(QStringLiteral("Стр.")));
    Reports::Options options;
    options.cutSize = true;
    options.pieceNumbers = true;
    const QString text = PdfText(Reports::Kind::Parts, options);
    // Бок, 720 × 560, two pieces, 2 mm bandings all round.
    QVERIFY2(text.contains(QStringLiteral("Раскрой: 716 × 556")), qPrintable(text));
    // The first card's two pieces are numbered 1 to 2, so numbering of the next card continues at
    // 3.
    QVERIFY2(text.contains(QStringLiteral("№ 1–2")), qPrintable(text));
    // The text extraction may drop the blank after the sign.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("№ ?3\\b"))), qPrintable(text));
}

void TestReportPdf::labelPerPiece()
{
    Reports::Options options;
    options.orderFileName = QStringLiteral("/заказы/Кухня.zk3");
    options.cutSize = true;
    const Reports::Prepared prepared = Reports::Prepare(Reports::Kind::Labels, m_order, m_d, options);
    // A non-empty order yields a layout and no warning.
    QVERIFY(prepared.warning.isEmpty());
    // One label per piece of every panel, counted with no filter.
    const qint64 labels = ReportRows::LabelSource(m_order, QString(), ReportRows::PanelFilter::All).Count();
    // A band for each row of three, eight rows to a sheet.
    QCOMPARE(prepared.layout.detailCount, qsizetype((labels + 2) / 3));
    QImage device(840, 1188, QImage::Format_RGB32);
    device.setDotsPerMeterX(4000);
    device.setDotsPerMeterY(4000);
    // Twenty-four labels fit a sheet, so (labels + 23) / 24 rounds up: 25 labels need 2 pages.
    QCOMPARE(BandReport::Paginate(prepared.layout, &device).size(), qsizetype((labels + 23) / 24));
    // At least one item of the first label band must be a filled shape.
    int bars = 0;
    for (const BandReport::Item &item : prepared.layout.detail(0).items)
        bars += item.fill ? 1 : 0;
    QVERIFY(bars > 0);
    const QString text = PdfText(Reports::Kind::Labels, options);
    // One "№" per label in the extracted text.
    QCOMPARE(text.count(QStringLiteral("№")), int(labels));
    for (const QString &expected :
         {QStringLiteral("Кухня"), QStringLiteral("Короб: Тумба 1"), QStringLiteral("720 × 560"),
          QStringLiteral("Раскрой: 716 × 556"), QStringLiteral("ЛДСП Бук")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + text));

    // An empty order gives a warning rather than an empty report.
    TPanelList none;
    QCOMPARE(Reports::Prepare(Reports::Kind::Labels, none, m_d, options).warning,
             QStringLiteral("Нет деталей для этикеток!"));
}

void TestReportPdf::footerOnEveryPage()
{
    // 120 rows make the statistics run over at least three pages.
    QList<ReportRows::StatRow> rows;
    for (int i = 0; i < 120; ++i)
        rows.append({QStringLiteral("ЛДСП %1").arg(i), 1.0, 2.0});
    BandReport::Layout layout =
        ReportLayouts::Statistics(rows, QStringLiteral("Кухня"), QStringLiteral("Итого: 1"), true, 2);
    QImage image(840, 1188, QImage::Format_RGB32);
    image.setDotsPerMeterX(4000);
    image.setDotsPerMeterY(4000);
    // The page count without a footer, kept as a baseline.
    const qsizetype without = BandReport::Paginate(layout, &image).size();
    layout.hasFooter = true;
    layout.footerFile = QStringLiteral("Кухня.zk3");
    layout.footerDate = QStringLiteral("13.12.2026");
    const QList<BandReport::Page> pages = BandReport::Paginate(layout, &image);
    QVERIFY(pages.size() >= 3);
    // The footer takes room from every page, so the count can only stay or grow.
    QVERIFY(pages.size() >= without);
    for (int i = 0; i < pages.size(); ++i) {
        // The footer is the last band placed on each page.
        const BandReport::PlacedBand &footer = pages.at(i).last();
        QStringList texts;
        for (const BandReport::Item &item : footer.band->items)
            texts.append(item.text);
        // The footer holds the file name, the date and "Стр. i из n", with n the final page count
        // on every page.
        QCOMPARE(texts, (QStringList{QStringLiteral("Кухня.zk3"), QStringLiteral("13.12.2026"),
                                     QStringLiteral("Стр. %1 из %2").arg(i + 1).arg(pages.size())}));
        // Nothing runs into the footer.
        for (int b = 0; b + 1 < pages.at(i).size(); ++b)
            QVERIFY(pages.at(i).at(b).at.y() + pages.at(i).at(b).height <= footer.at.y() + 1e-9);
    }
}

void TestReportPdf::grooveLines()
{
    // Default options: prices shown, every panel.
    const BandReport::Layout layout = Reports::Prepare(Reports::Kind::Parts, m_order, m_d, {}).layout;
    const QImage page = FirstPage(layout);
    // Card 1 (groove along the length) at the top left, card 2 (none) at the
    // top right, card 3 (along the width) below card 1; the title is 8.2 high.
    // Line heights rounded to whole pixels may move a card's items down by
    // a pixel or two.
    const auto dark = [&](double xMm, double yMm) {
        // Tests the pixel at the spot and the two below it; any with gray under 128 counts as a
        // dark line.
        for (int dy = 0; dy <= 2; ++dy) {
            if (qGray(page.pixel(int(xMm * 4), int(yMm * 4) + dy)) < 128)
                return true;
        }
        return false;
    };
    // Ten millimetres from the paper's top edge plus the title's 8.2 mm is where the cards begin.
    const double top = 10 + 8.2;
    QVERIFY(dark(10 + 40.0, top + 18.0)); // the horizontal line across card 1
    QVERIFY(!dark(10 + 23.8, top + 28.0)); // no vertical line in card 1
    // Card 2 stands 95 mm to the right of card 1; the same spot there must be blank.
    QVERIFY(!dark(10 + 95 + 40.0, top + 18.0)); // card 2 has no groove
    // Card 3's top lies 42.6 mm below card 1's, so the same in-card offsets are reused from there.
    const double third = top + 42.6;
    QVERIFY(dark(10 + 23.8, third + 28.0)); // the vertical line across card 3
    QVERIFY(!dark(10 + 40.0, third + 18.0));
}

void TestReportPdf::pagesRepeatTheHeaderAndKeepBandsWhole()
{
    QList<ReportRows::StatRow> rows;
    for (int i = 0; i < 120; ++i)
        rows.append({QStringLiteral("Материал %1").arg(i), 1.0, 2.0});
    // 120 rows force several pages; the empty total text still leaves a summary band at the end.
    const BandReport::Layout layout = ReportLayouts::Statistics(rows, QStringLiteral("Большой"), QString(), true, 2);
    // Pagination is checked in millimetres against the A4 height, so only the image's 4000 dots
    // per metre matter here, not its pixel size.
    QImage device(10, 10, QImage::Format_RGB32);
    device.setDotsPerMeterX(4000);
    device.setDotsPerMeterY(4000);
    const QList<BandReport::Page> pages = BandReport::Paginate(layout, &device);
    QVERIFY(pages.size() >= 3);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const BandReport::Page &page = pages.at(i);
        // The first page starts with the title band, so its column header is second; every later
        // page repeats the header as its first band.
        QCOMPARE(page.at(i == 0 ? 1 : 0).band, &layout.columnHeader);
        for (const BandReport::PlacedBand &placed : page)
            QVERIFY(placed.at.y() + placed.height <= 297.0 - 10.0 + 1e-9);
    }
    // The summary closes the last page.
    QCOMPARE(pages.last().last().band, &layout.summary);
}

QByteArray TestReportPdf::OldPdf(const QString &path)
{
    // Writes the markups report to the path; an empty result means it failed, and callers check
    // for that before comparing bytes.
    QString error;
    if (BandReport::WritePdf(Reports::Prepare(Reports::Kind::Markups, m_order, m_d, {}).layout, path, &error)
        != BandReport::Outcome::Done)
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Enough cards for several pages: the order's three panels twenty times.
BandReport::Layout TestReportPdf::ManyCards()
{
    // The list is filled only on the first call; later calls reuse it.
    if (m_many.Count() == 0) {
        // Shares the fixture's markups, so the cards price the same way.
        m_many.MarkUps = m_order.MarkUps;
        // i % Count cycles through the fixture's panels: 60 additions give each of the three
        // twenty times.
        for (int i = 0; i < 60; ++i)
            m_many.Add(m_order.Item(i % m_order.Count()));
    }
    // Prepared anew on each call; the layout reads m_many, which lives as long as the test object.
    return Reports::Prepare(Reports::Kind::Parts, m_many, m_d, {}).layout;
}

void TestReportPdf::progressCountsThePages()
{
    const BandReport::Layout layout = ManyCards();
    // Records every (done, total) pair the progress callback receives.
    QList<std::pair<qsizetype, qsizetype>> calls;
    QString error;
    QCOMPARE(BandReport::WritePdf(layout, m_dir.filePath(QStringLiteral("counted.pdf")), &error,
                                  [&](qsizetype done, qsizetype total) {
                                      calls.append({done, total});
                                      // Returning true lets the writing go on.
                                      return true;
                                  }),
             BandReport::Outcome::Done);
    // Sixty cards, twelve to a page, the summary under the last ones.
    QCOMPARE(calls.last(), std::make_pair(qsizetype(5), qsizetype(5)));
    // The first call comes while the pages are still being laid out, so the total is still 0.
    QCOMPARE(calls.first(), std::make_pair(qsizetype(0), qsizetype(0)));
    // A call midway reports three pages of five done.
    QVERIFY(calls.contains(std::make_pair(qsizetype(3), qsizetype(5))));
}

void TestReportPdf::cancelledPdfWritesNothing_data()
{
    QTest::addColumn<int>("stopAt"); // the call of the progress that says stop
    // 0 means the very first callback, made during layout, already returns false.
    QTest::newRow("while laying out") << 0;
    QTest::newRow("on the first page") << 1;
    QTest::newRow("midway") << 4;
    QTest::newRow("at the last word") << 6;
}

void TestReportPdf::cancelledPdfWritesNothing()
{
    QFETCH(int, stopAt);
    const BandReport::Layout layout = ManyCards();
    const QString fresh = m_dir.filePath(QStringLiteral("fresh.pdf"));
    const QString old = m_dir.filePath(QStringLiteral("old.pdf"));
    // The fresh path must not exist beforehand, so its absence afterwards proves a stopped write
    // leaves no file.
    QFile::remove(fresh);
    // A finished report written here first; a stopped write over it must leave these bytes as they
    // are.
    const QByteArray before = OldPdf(old);
    QVERIFY(!before.isEmpty());
    QString error;
    QFile file(old);

    // Each stop point is tried both for a new file and over an existing one.
    for (const QString &path : {fresh, old}) {
        int calls = 0;
        // Preset so the check below proves WritePdf clears the error on Stopped.
        error = QStringLiteral("not cleared");
        // calls++ < stopAt answers true for the first stopAt calls and false on the next: with
        // stopAt 4, calls 0 to 3 go on, the fifth says stop.
        QCOMPARE(BandReport::WritePdf(layout, path, &error, [&](qsizetype, qsizetype) { return calls++ < stopAt; }),
                 BandReport::Outcome::Stopped);
        QVERIFY(error.isEmpty());
        // calls equals stopAt + 1, so WritePdf makes no further callback after being told to stop.
        QCOMPARE(calls, stopAt + 1);
    }
    // Stopping never leaves a partial file at a new path.
    QVERIFY(!QFile::exists(fresh));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Nor does it touch an existing one.
    QCOMPARE(file.readAll(), before);
}

// In the preview, "Отмена" of the progress window stops the pages being
// painted (the preview shows those painted so far, and can be painted
// again) and stops "Сохранить в PDF", which leaves the file as it was.
void TestReportPdf::previewProgressCancels()
{
    ReportPreview::SetTestMode(false);
    FileDialog::SetTestMode(true);
    MessageBox::SetTestMode(true);
    MessageBox::ClearShown();
    const BandReport::Layout layout = ManyCards();
    const QString old = m_dir.filePath(QStringLiteral("kept.pdf"));
    const QByteArray before = OldPdf(old);
    QVERIFY(!before.isEmpty());
    FileDialog::QueueAnswer(old);

    // The user presses "Отмена" when the progress window is past the second
    // page of five; once the preview is up, saves it as PDF, then closes it.
    const auto shownPreview = [] {
        // Finds the open preview among the top-level widgets, or null while none is up.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *preview = qobject_cast<ReportPreviewDialog *>(widget))
                return preview;
        }
        return static_cast<ReportPreviewDialog *>(nullptr);
    };
    int cancels = 0;
    QTimer cancel;
    // An interval of 0 fires whenever the event loop is idle, including the loops the progress
    // window runs.
    cancel.setInterval(0);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        ReportPreviewDialog *preview = shownPreview();
        auto *progress = preview ? preview->findChild<QProgressDialog *>(QStringLiteral("ReportProgress")) : nullptr;
        // Presses Cancel once per progress run, when the run has passed page 2 and was not already
        // cancelled; the painting and the PDF save make two runs.
        if (progress && !progress->wasCanceled() && progress->value() >= 2) {
            // The progress dialog's only push button is taken as Cancel.
            progress->findChild<QPushButton *>()->click();
            ++cancels;
        }
    });
    int previewPages = -1;
    const WhenShown user(ReportPreviewDialog::staticMetaObject, [&](QWidget *came) {
        auto *preview = qobject_cast<ReportPreviewDialog *>(came);
        // The number of pages the preview managed to paint before the cancel.
        previewPages = preview->findChild<QPrintPreviewWidget *>()->pageCount();
        // grab() renders the dialog into a pixmap, so it paints before the save is triggered.
        preview->grab();
        preview->findChild<QAction *>(QStringLiteral("SavePdf"))->trigger();
        // Rejecting closes the dialog, which lets Show return.
        preview->reject();
    });
    cancel.start();
    // Show returns only once the handler has closed the dialog, so everything the handler recorded
    // is ready below.
    ReportPreview::Show(nullptr, layout, m_folders, QString());
    cancel.stop();
    ReportPreview::SetTestMode(true);

    // One cancel for the painting and one for the save.
    QCOMPARE(cancels, 2);
    QVERIFY2(previewPages > 0 && previewPages < 5, qPrintable(QString::number(previewPages)));
    // Cancelling raises no message box.
    QVERIFY(MessageBox::ShownTexts().isEmpty());
    QFile file(old);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

// "Печать" leaves the preview open for another print or a PDF; the zoom is
// written with the decimal comma whatever the system's language; the page
// field has a name for a screen reader.
void TestReportPdf::previewPrintsAndStaysOpen()
{
    ReportPreview::SetTestMode(false);
    PrintDialog::SetTestMode(true);
    MessageBox::SetTestMode(true);
    MessageBox::ClearShown();
    const QLocale system;
    // An English default would write a decimal point; the expected comma shows the preview formats
    // its zoom on its own terms.
    QLocale::setDefault(QLocale(QLocale::English));
    const QString printed = m_dir.filePath(QStringLiteral("printed.pdf"));
    PrintDialog::QueueAnswer(printed);
    const BandReport::Layout layout = ManyCards();
    QString firstZoom;
    QString typedZoom;
    double factor = 0.0;
    QString pageField;
    bool openAfterPrinting = false;
    QString note;
    const WhenShown user(ReportPreviewDialog::staticMetaObject, [&](QWidget *came) {
        auto *preview = qobject_cast<ReportPreviewDialog *>(came);
        auto *zoom = preview->findChild<QComboBox *>(QStringLiteral("Zoom"));
        firstZoom = zoom->itemText(0);
        zoom->lineEdit()->selectAll();
        // Typed with a point; the field must show it back with a comma, and the factor must become
        // 0.375.
        QTest::keyClicks(zoom->lineEdit(), QStringLiteral("37.5"));
        QTest::keyClick(zoom->lineEdit(), Qt::Key_Return);
        typedZoom = zoom->currentText();
        factor = preview->findChild<QPrintPreviewWidget *>()->zoomFactor();
        pageField = preview->findChild<QLineEdit *>(QStringLiteral("PageNumber"))->accessibleName();
        // The print dialog's queued answer sends the print to the printed PDF path.
        QTest::mouseClick(preview->findChild<QToolButton *>(QStringLiteral("PrintButton")), Qt::LeftButton);
        // Read straight after the click: the preview must still be up.
        openAfterPrinting = preview->isVisible();
        note = preview->findChild<QLabel *>(QStringLiteral("PreviewNote"))->text();
        preview->reject();
    });
    ReportPreview::Show(nullptr, layout, m_folders, QString());
    QLocale::setDefault(system);
    ReportPreview::SetTestMode(true);
    PrintDialog::SetTestMode(false);

    QCOMPARE(firstZoom, QStringLiteral("12,5 %"));
    QCOMPARE(typedZoom, QStringLiteral("37,5 %"));
    QCOMPARE(factor, 0.375);
    QCOMPARE(pageField, QStringLiteral("Номер страницы"));
    QVERIFY(openAfterPrinting);
    // The note gives the number of pages sent, five for ManyCards.
    QCOMPARE(note, QStringLiteral("Отчет отправлен на печать: 5 стр."));
    QFile file(printed);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A file starting with "%PDF" shows the print really went out.
    QVERIFY(file.readAll().startsWith("%PDF"));
    QVERIFY(MessageBox::ShownTexts().isEmpty());
}

// The page field and "из N" say which page the buttons went to.
void TestReportPdf::pageFieldFollowsTheButtons()
{
    ReportPreview::SetTestMode(false);
    const BandReport::Layout layout = ManyCards();
    QStringList shown;
    const WhenShown user(ReportPreviewDialog::staticMetaObject, [&](QWidget *came) {
        auto *preview = qobject_cast<ReportPreviewDialog *>(came);
        auto *field = preview->findChild<QLineEdit *>(QStringLiteral("PageNumber"));
        // Last goes to 5, Prior to 4, First to 1, Next to 2, matching the expected list in that
        // order.
        for (const char *button : {"LastPageButton", "PriorPageButton", "FirstPageButton", "NextPageButton"}) {
            QTest::mouseClick(preview->findChild<QToolButton *>(QString::fromLatin1(button)), Qt::LeftButton);
            // Each entry is the page field, a space, and the "из N" label.
            shown.append(field->text() + u' ' + preview->findChild<QLabel *>(QStringLiteral("PageCount"))->text());
        }
        preview->reject();
    });
    ReportPreview::Show(nullptr, layout, m_folders, QString());
    ReportPreview::SetTestMode(true);
    QCOMPARE(shown, (QStringList{QStringLiteral("5 из 5"), QStringLiteral("4 из 5"), QStringLiteral("1 из 5"),
                                 QStringLiteral("2 из 5")}));
}

namespace {

// An order as a large workshop writes it: names of forty characters and
// more, prices of seven digits and beyond, every groove kind, boxes and
// loose panels.
struct LongOrder
{
    TMyMater mater{QStringLiteral("ЛДСП шлифованная влагостойкая шестнадцать мм"),
                   QStringLiteral("Дуб сонома светлый с рисунком под старину"), 1234567.89};
    TMyTorec edge{QStringLiteral("Кромка ПВХ двухмиллиметровая с клеевым слоем"),
                  QStringLiteral("Орех итальянский темный глянцевый вариант"), 2, 987654.32};
    TMyTorec none{QStringLiteral("Нет"), QString(), 0, 0.0};
    TMarkUpList markUps;
    ReferenceDirectories directories;
    TPanelList order;

    LongOrder()
    {
        // A groove price large enough to widen its columns too.
        directories.Paz.Price = 12345.67;
        markUps.Add({QStringLiteral("Сборка и установка на объекте заказчика с подъемом на этаж"), TMarkUpList::BoxKind,
                     TMarkUpList::All, 1234567.0, true});
        markUps.Add({QStringLiteral("Доставка плит до мастерской грузовым транспортом"), TMarkUpList::AreaKind,
                     TMarkUpList::All, 7654321.5, true});
        order.MarkUps = &markUps;
        // Rows of length, width and count, cycled by i % 4: panel 5 gets 600 × 400 with 100000
        // pieces.
        const int sizes[][3] = {{2800, 2070, 1}, {600, 400, 100000}, {1000000, 1000000, 1}, {16, 16, 3}};
        for (int i = 0; i < 8; ++i) {
            TMyPanel p;
            p.Name = QStringLiteral("Боковая стенка левая с отверстиями под полкодержатели %1").arg(i);
            // The first six panels go in pairs into three boxes by i / 2; the last two are loose.
            p.KName = i < 6 ? QStringLiteral("Шкаф-купе трехдверный в прихожую с зеркалами №%1").arg(i / 2) : QString();
            p.KDescription = QStringLiteral("Корпус из светлого дуба, фасады из зеркала с пескоструйным рисунком");
            // Loose panels have a box count of 0.
            p.KKol = i < 6 ? 100000 : 0;
            p.Description = QStringLiteral("Описание длиной больше сорока символов для проверки");
            p.Length = sizes[i % 4][0];
            p.Width = sizes[i % 4][1];
            p.Kol = sizes[i % 4][2];
            p.Slot = i % 3;
            p.Mater = &mater;
            p.Torec1 = &edge;
            p.Torec2 = &edge;
            // Odd panels have no edge on side 3.
            p.Torec3 = i % 2 ? &none : &edge;
            p.Torec4 = &edge;
            // Even panels go to cutting, odd ones do not.
            p.Cutting = i % 2 == 0;
            order.Add(p);
        }
    }
};

} // namespace

void TestReportPdf::noTextOverprintsAnother_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("prices");
    QTest::addColumn<bool>("additions");
    QTest::newRow("parts list") << int(Reports::Kind::Parts) << true << false;
    QTest::newRow("parts list without prices") << int(Reports::Kind::Parts) << false << false;
    QTest::newRow("statistics") << int(Reports::Kind::Statistics) << true << false;
    QTest::newRow("boxes") << int(Reports::Kind::Boxes) << true << false;
    QTest::newRow("markups") << int(Reports::Kind::Markups) << true << false;
    QTest::newRow("parts list, cut sizes, numbers, footer") << int(Reports::Kind::Parts) << true << true;
    QTest::newRow("statistics with footer") << int(Reports::Kind::Statistics) << true << true;
    QTest::newRow("labels") << int(Reports::Kind::Labels) << false << true;
}

void TestReportPdf::noTextOverprintsAnother()
{
    QFETCH(int, kind);
    QFETCH(bool, prices);
    QFETCH(bool, additions);
    LongOrder long_;
    // The sizes table gives counts up to 100000, and labels go one per piece, so the label run
    // uses counts of 1 to 3 instead.
    if (Reports::Kind(kind) == Reports::Kind::Labels) {
        for (int i = 0; i < long_.order.Count(); ++i)
            long_.order.Item(i).Kol = 1 + i % 3;
    }
    Reports::Options options;
    options.prices = prices;
    options.cutSize = options.pieceNumbers = options.footer = additions;
    options.orderFileName =
        QStringLiteral("/home/u/Заказ Ивановых на кухню, прихожую и детскую комнату с антресолями.zk3");
    const Reports::Prepared prepared = Reports::Prepare(Reports::Kind(kind), long_.order, long_.directories, options);
    QVERIFY(prepared.warning.isEmpty());
    const QList<BandReport::Page> pages = PdfPages(prepared.layout);
    const QRectF paper(0, 0, 210, 297);
    int texts = 0;
    for (const BandReport::Page &page : pages) {
        // PaintedRects gives each painted thing's rectangle in millimetres, whether it is text,
        // and a name for messages.
        const QList<BandReport::Painted> painted = BandReport::PaintedRects(page);
        for (qsizetype i = 0; i < painted.size(); ++i) {
            const BandReport::Painted &a = painted.at(i);
            // Everything painted must lie on the A4 sheet.
            QVERIFY2(paper.contains(a.mm), qPrintable(a.what));
            if (!a.text)
                continue;
            ++texts;
            for (qsizetype j = 0; j < painted.size(); ++j) {
                // Two rectangles overlapping by less than 0.01 mm in either direction count as
                // only touching.
                const QRectF both = a.mm & painted.at(j).mm;
                QVERIFY2(i == j || both.width() < 0.01 || both.height() < 0.01,
                         qPrintable(a.what + QStringLiteral(" over ") + painted.at(j).what));
            }
        }
    }
    // More than four texts were checked, so the test did not pass on an empty page.
    QVERIFY(texts > 4);
}

namespace {

// Where each number of a laid text lies: the numbers a line break cuts.
QStringList BrokenNumbers(const BandReport::LaidItem &laid)
{
    // A number is an optional minus, digits, and groups after a comma or point: "19140888828,8" is
    // one match, "99999 × 99999" two.
    static const QRegularExpression number(QStringLiteral("-?\\d+(?:[,.]\\d+)*"));
    QStringList broken;
    // An item without a text layout was not laid, so there is nothing to break.
    if (!laid.layout)
        return broken;
    for (const QRegularExpressionMatch &m : number.globalMatch(laid.text)) {
        // The lines holding the number's first and last characters; different line numbers mean a
        // break falls inside it.
        const QTextLine first = laid.layout->lineForTextPosition(int(m.capturedStart()));
        const QTextLine last = laid.layout->lineForTextPosition(int(m.capturedEnd() - 1));
        if (first.lineNumber() != last.lineNumber())
            broken.append(m.captured());
    }
    return broken;
}

// Lays the band as the layout's only detail and returns its first non-empty text item, or an empty
// item when nothing was laid, as on a refusal.
BandReport::LaidItem LaidFirstText(const BandReport::Band &band, QString *refusal)
{
    BandReport::Layout layout;
    layout.SetDetails({band});
    QImage device(10, 10, QImage::Format_RGB32);
    // 23622 dots per metre is 600 dots per inch.
    device.setDotsPerMeterX(23622);
    device.setDotsPerMeterY(23622);
    const QList<BandReport::Page> pages = BandReport::Paginate(layout, &device, refusal);
    for (const BandReport::PlacedBand &placed : pages.value(0)) {
        for (const BandReport::LaidItem &laid : placed.items) {
            if (laid.item->kind == BandReport::Item::Kind::Text && !laid.text.isEmpty())
                return laid;
        }
    }
    return {};
}

// An order of the prices that break columns: boxes of 11 and 12 digits,
// the "19140888828,8" as the cost of the edge beside a card's
// sketch, and a quantity of eight digits.
struct DearOrder
{
    TMyMater gold{QStringLiteral("ЛДСП"), QStringLiteral("Золото"), 912345678.9};
    TMyMater plain{QStringLiteral("ЛДСП"), QStringLiteral("Белый"), 1.0};
    TMyTorec goldEdge{QStringLiteral("ПВХ"), QStringLiteral("Золото"), 2, 19140888828.8};
    TMyTorec none{QStringLiteral("Нет"), QString(), 0, 0.0};
    TMarkUpList markUps;
    ReferenceDirectories directories;
    TPanelList order;

    DearOrder()
    {
        order.MarkUps = &markUps;
        const auto add = [&](const QString &box, int length, int width, int kol, TMyMater *mater, TMyTorec *side3) {
            TMyPanel p;
            p.Name = QStringLiteral("Бок");
            p.KName = box;
            p.KDescription = QStringLiteral("Шкаф-купе");
            p.Length = length;
            p.Width = width;
            p.Kol = kol;
            // A box count of 1 for panels in a box, 0 for loose ones.
            p.KKol = box.isEmpty() ? 0 : 1;
            p.Mater = mater;
            // Only side 3 carries an edge, the gold one on boxed panels.
            p.Torec1 = p.Torec2 = p.Torec4 = &none;
            p.Torec3 = side3;
            order.Add(p);
        };
        add(QStringLiteral("Шкаф 1"), 1000, 1000, 1, &gold, &goldEdge); // 20053234507,7
        add(QStringLiteral("Шкаф 2"), 1000, 1000, 10, &gold, &goldEdge); // 200532345077
        add(QString(), 2799, 2071, 2130000, &plain, &none); // 12347032,77 m2
    }
};

} // namespace

// The band engine keeps a number on one line: a box too narrow for it makes
// the text smaller, an elided text drops the number whole, and a number
// that cannot be set even at the smallest size refuses the report.
void TestReportPdf::numbersAreSetWhole_data()
{
    QTest::addColumn<int>("fit");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("painted"); // empty: the report is refused
    QTest::addColumn<bool>("smaller");
    const int wrap = int(BandReport::Item::Fit::Wrap);
    const int elide = int(BandReport::Item::Fit::Elide);
    const int shrink = int(BandReport::Item::Fit::Shrink);
    // The number cannot fit 16.9 mm at 9 pt on one line, so the text is set smaller instead of
    // breaking it.
    QTest::newRow("edge beside the sketch")
        << wrap << 16.9 << QStringLiteral("ПВХ Бук, 19140888828,8") << QStringLiteral("ПВХ Бук, 19140888828,8") << true;
    // Here the break can fall between words, so the text wraps at full size.
    QTest::newRow("a name still wraps") << wrap << 16.9 << QStringLiteral("ПВХ Бук с длинным названием, 12")
                                        << QStringLiteral("ПВХ Бук с длинным названием, 12") << false;
    QTest::newRow("cut size on a label") << shrink << 25.0 << QStringLiteral("Раскрой: 99999 × 99999")
                                         << QStringLiteral("Раскрой: 99999 × 99999") << true;
    // Eliding drops the number whole, leaving only the word and the ellipsis.
    QTest::newRow("elided before the number")
        << elide << 15.0 << QStringLiteral("Заказ 12345678901234") << QStringLiteral("Заказ…") << false;
    // Even the smallest size cannot hold this number on one line, so an empty expected text marks
    // a refused report.
    QTest::newRow("too long even at 6 pt")
        << wrap << 16.9 << QStringLiteral("ПВХ, -1234567890123,45") << QString() << false;
}

void TestReportPdf::numbersAreSetWhole()
{
    QFETCH(int, fit);
    QFETCH(double, width);
    QFETCH(QString, text);
    QFETCH(QString, painted);
    QFETCH(bool, smaller);
    BandReport::Band band;
    band.height = 12.0;
    // A box 16.9 mm wide in most rows, 3.6 mm high, right-aligned, starting at 9 pt.
    BandReport::Item item = BandReport::Text(QRectF(0.5, 1.0, width, 3.6), text, Qt::AlignRight | Qt::AlignTop, 9);
    item.fit = BandReport::Item::Fit(fit);
    band.items.append(item);
    QString refusal;
    const BandReport::LaidItem laid = LaidFirstText(band, &refusal);
    if (painted.isEmpty()) {
        // A refusal leaves no laid text, and its message names the number.
        QVERIFY(!laid.layout);
        QVERIFY2(refusal.contains(QStringLiteral("-1234567890123,45")), qPrintable(refusal));
        return;
    }
    QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
    QCOMPARE(laid.text, painted);
    QCOMPARE(BrokenNumbers(laid), QStringList());
    // True exactly when the engine went below the starting 9 pt.
    QCOMPARE(laid.points < 9.0, smaller);
    // Shrinking stops at BandReport::SmallestPoints.
    QVERIFY(laid.points >= BandReport::SmallestPoints);
    // Every laid line ends inside the box's right edge, within 0.01 mm.
    for (const QRectF &line : laid.lines)
        QVERIFY(line.right() <= 0.5 + width + 0.01);
}

// The boxes report with prices of 12 digits, the cards with the edge cost
// "19140888828,8", the statistics with a quantity of 8 digits: on the
// painted pages every number is on one line, and every text keeps clear of
// the column rules.
void TestReportPdf::largeFiguresStayWholeAndClearOfRules_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("figures");
    QTest::newRow("boxes") << int(Reports::Kind::Boxes)
                           << QStringList{QStringLiteral("20053234507,70"), QStringLiteral("200532345077,00")};
    QTest::newRow("parts list") << int(Reports::Kind::Parts)
                                << QStringList{QStringLiteral("ПВХ Золото, 19140888828,80")};
    QTest::newRow("statistics") << int(Reports::Kind::Statistics) << QStringList{QStringLiteral("12347032,77")};
}

void TestReportPdf::largeFiguresStayWholeAndClearOfRules()
{
    QFETCH(int, kind);
    QFETCH(QStringList, figures);
    DearOrder dear;
    const Reports::Prepared prepared = Reports::Prepare(Reports::Kind(kind), dear.order, dear.directories, {});
    QVERIFY(prepared.warning.isEmpty());
    QString refusal;
    // These numbers fit at some size, so nothing is refused.
    const QList<BandReport::Page> pages = PdfPages(prepared.layout, &refusal);
    QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
    QStringList texts;
    for (const BandReport::Page &page : pages) {
        for (const BandReport::PlacedBand &placed : page) {
            for (const BandReport::LaidItem &laid : placed.items) {
                texts.append(laid.text);
                // Every laid text on every page keeps each number on one line.
                QVERIFY2(BrokenNumbers(laid).isEmpty(), qPrintable(laid.text));
            }
        }
        const QList<BandReport::Painted> painted = BandReport::PaintedRects(page);
        for (const BandReport::Painted &text : painted) {
            if (!text.text)
                continue;
            for (const BandReport::Painted &rule : painted) {
                // Only rules named "линия" whose height overlaps the text's height can come near
                // it sideways.
                if (rule.what != QStringLiteral("линия") || rule.mm.bottom() <= text.mm.top()
                    || rule.mm.top() >= text.mm.bottom())
                    continue;
                // The horizontal distance between text and rule, negative when they overlap; it
                // must be at least 0.85 mm.
                const double gap = qMax(rule.mm.left() - text.mm.right(), text.mm.left() - rule.mm.right());
                QVERIFY2(gap >= 0.85, qPrintable(text.what + QStringLiteral(": %1 mm from a rule").arg(gap)));
            }
        }
    }
    // Each figure must appear whole as one laid text.
    for (const QString &figure : figures)
        QVERIFY2(texts.contains(figure), qPrintable(figure + QStringLiteral(" not in:\n") + texts.join(u'\n')));
}

// The boxes report frames a row at its top and sides: the row that ends a
// page gets its bottom line there, or the page's table would stand open.
void TestReportPdf::rowEndingAPageIsClosed()
{
    QList<ReportRows::BoxRow> rows;
    // Eighty rows are enough to carry the table onto a second page.
    for (int i = 0; i < 80; ++i)
        rows.append({QStringLiteral("к%1").arg(i), QStringLiteral("Тумба"), 100.0, 10.0});
    const BandReport::Layout layout =
        ReportLayouts::Boxes(rows, QStringLiteral("Кухня"), QStringLiteral("Итого: 1"), true, 2);
    QImage device(10, 10, QImage::Format_RGB32);
    device.setDotsPerMeterX(4000);
    device.setDotsPerMeterY(4000);
    const QList<BandReport::Page> pages = BandReport::Paginate(layout, &device);
    QVERIFY(pages.size() >= 2);
    const BandReport::Page &first = pages.first();
    // Rows are the placed bands marked owned whose band has a left frame line.
    const auto isRow = [](const BandReport::PlacedBand &b) { return b.owned && b.band->frameLeft; };
    // Searched from the end for the last row of the first page; at least one is expected there.
    const BandReport::PlacedBand &last = *std::find_if(first.rbegin(), first.rend(), isRow);
    const double bottom = last.at.y() + last.height;
    const QList<BandReport::Painted> painted = BandReport::PaintedRects(first);
    QVERIFY(std::any_of(painted.begin(), painted.end(), [&](const BandReport::Painted &p) {
        // A non-text shape centred on the row's bottom and at least as wide as the row is the line
        // that closes it.
        return !p.text && qAbs(p.mm.center().y() - bottom) < 0.01 && p.mm.width() >= last.width;
    }));
}

namespace {

// One detail band with a 15-digit price in a 10 mm box at 10 pt, which the engine refuses rather
// than break.
BandReport::Layout Unsettable()
{
    BandReport::Band band;
    band.height = 6.0;
    band.items.append(BandReport::Text(QRectF(0.5, 1.0, 10.0, 4.0), QStringLiteral("Цена 1234567890123,45"),
                                       Qt::AlignLeft | Qt::AlignTop, 10));
    BandReport::Layout layout;
    layout.name = QStringLiteral("Просмотр коробов");
    layout.SetDetails({band});
    return layout;
}

} // namespace

void TestReportPdf::refusedNumberWritesNothing()
{
    const QString path = m_dir.filePath(QStringLiteral("refused.pdf"));
    // An existing PDF whose bytes the refused write must leave as they are.
    const QByteArray before = OldPdf(path);
    QString message;
    // The refusal names the number in its message and writes nothing.
    QCOMPARE(BandReport::WritePdf(Unsettable(), path, &message), BandReport::Outcome::Refused);
    QVERIFY2(message.contains(QStringLiteral("1234567890123,45")), qPrintable(message));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestReportPdf::previewOfARefusedReportSaysWhy()
{
    ReportPreview::SetTestMode(false);
    MessageBox::SetTestMode(true);
    MessageBox::ClearShown();
    const BandReport::Layout layout = Unsettable();
    // The preview closes itself once it has said why; a stuck one is closed here.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    // Repeats every five seconds until the timer goes out of scope at the end of the test.
    guard.start(5000);
    ReportPreview::Show(nullptr, layout, m_folders, QString());
    ReportPreview::SetTestMode(true);
    // Exactly one message box, naming the number.
    QCOMPARE(MessageBox::ShownTexts().size(), 1);
    QVERIFY2(MessageBox::ShownTexts().first().contains(QStringLiteral("1234567890123,45")),
             qPrintable(MessageBox::ShownTexts().first()));
}

void TestReportPdf::commandWarnings_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("emptyOrder");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("warning");
    // Code 1 for an order with nothing to report, where the whole error output is the warning.
    QTest::newRow("parts") << QStringLiteral("parts") << true << QStringList() << 1
                           << QStringLiteral("Нет панелей для вывода!");
    QTest::newRow("statistics") << QStringLiteral("statistics") << true << QStringList() << 1
                                << QStringLiteral("Нет данных для вывода!");
    QTest::newRow("boxes") << QStringLiteral("boxes") << true << QStringList() << 1
                           << QStringLiteral("Нет коробов для вывода!");
    QTest::newRow("labels") << QStringLiteral("labels") << true << QStringList() << 1
                            << QStringLiteral("Нет деталей для этикеток!");
    QTest::newRow("markups") << QStringLiteral("markups") << true << QStringList() << 1
                             << QStringLiteral("Нет наценок для просмотра!");
    QTest::newRow("no card selected") << QStringLiteral("parts") << false
                                      << QStringList{QStringLiteral("--panels"), QStringLiteral("not-cutting")} << 1
                                      << QStringLiteral("В выборке нет панелей для вывода!");
    // Code 2 for an option the report does not take; the message lists the report's own options,
    // and only the start of the error output is compared.
    QTest::newRow("markups ask no price question")
        << QStringLiteral("markups") << false << QStringList{QStringLiteral("--no-prices")} << 2
        << QStringLiteral(
               "Параметр --no-prices не относится к отчету markups (его параметры: --data, --decimals, --pdf).");
    QTest::newRow("panels only for parts and labels")
        << QStringLiteral("boxes") << false << QStringList{QStringLiteral("--panels"), QStringLiteral("all")} << 2
        << QStringLiteral("Параметр --panels не относится к отчету boxes (его параметры: --data, --decimals, --pdf, "
                          "--no-prices).");
    QTest::newRow("labels have no prices")
        << QStringLiteral("labels") << false << QStringList{QStringLiteral("--no-prices")} << 2
        << QStringLiteral("Параметр --no-prices не относится к отчету labels (его параметры: --data, --pdf, --panels, "
                          "--cut-size).");
}

void TestReportPdf::commandWarnings()
{
    QFETCH(QString, kind);
    QFETCH(bool, emptyOrder);
    QFETCH(QStringList, options);
    QFETCH(int, code);
    QFETCH(QString, warning);
    // Either an empty order, or the two panels of the fixture that go to cutting.
    TPanelList order;
    // Two panels of the fixture, both going to cutting, so a not-cutting selection finds none.
    if (!emptyOrder) {
        order.Add(m_order.Item(0));
        order.Add(m_order.Item(1));
    }
    const QString path = m_dir.filePath(QStringLiteral("warning.zk3"));
    // The command line reads the order from a file.
    QVERIFY(order.Save(path));
    const QString pdf = m_dir.filePath(kind + QStringLiteral(".pdf"));
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    QStringList args = QStringList{kind,
                                   path,
                                   QStringLiteral("--pdf"),
                                   pdf,
                                   QStringLiteral("--data"),
                                   QStringLiteral(RALVEX_TEST_DATA "/dirs/good")}
                       + options;
    if (kind != u"labels") // labels carry no money
        args << QStringLiteral("--decimals") << QStringLiteral("2");
    // The first argument picks the report command; the return value is the exit code.
    QCOMPARE(CommandLine::Run(QStringList{QStringLiteral("report")} + args, outStream, errStream), code);
    errStream.flush();
    if (code == 1)
        QCOMPARE(err, warning + u'\n');
    else
        QVERIFY2(err.startsWith(warning + u'\n'), qPrintable(err));
    // No PDF is written in any of these cases.
    QVERIFY(!QFile::exists(pdf));
}

void TestReportPdf::windowCommands()
{
    MessageBox::SetTestMode(true);
    ReportPreview::SetTestMode(true);
    QTemporaryDir home;
    Settings settings(home.filePath(QStringLiteral("Ralvex3.ini")));
    // The reference folder setting lets the window load its directories on start.
    settings.SetValue(SettingKeys::ReferenceFolderText, QStringLiteral(RALVEX_TEST_DATA "/dirs/good"));
    const auto window = TMain::Start(settings, home.path(), home.path());
    TMain &main = *window;
    QVERIFY(main.DirectoriesLoaded());
    // With no order open the statistics command warns instead of asking about prices.
    main.Menu()->Action(QStringLiteral("N19"))->trigger();
    QCOMPARE(MessageBox::ShownTexts(), QStringList{QStringLiteral("Нет данных для вывода!")});
    QVERIFY(main.Document().Reopen(QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3")).IsOk());
    MessageBox::ClearShown();
    // Answering No to the price question gives a report without a summary.
    MessageBox::QueueAnswer(QMessageBox::No);
    main.Menu()->Action(QStringLiteral("N19"))->trigger();
    QCOMPARE(MessageBox::ShownTexts(), QStringList{QStringLiteral("Выводить стоимости?")});
    QCOMPARE(ReportPreview::Shown().size(), 1);
    const BandReport::Layout shown = ReportPreview::Shown().first();
    QCOMPARE(shown.name, QStringLiteral("Статистика по материалам"));
    QVERIFY(!shown.hasSummary);
    // Six detail rows, as the inline note lists them.
    QCOMPARE(shown.detailCount, 6); // ЛДСП Бук and Белый, ДВП, two edges, and the grooves
    // Clears the document before the window goes out of scope.
    main.Document().New();
}

// Only panels that go to cutting, and the cards asked for those that do not:
// a warning, no empty preview.
void TestReportPdf::emptyCardSelectionWarnsInsteadOfPreview()
{
    MessageBox::SetTestMode(true);
    ReportPreview::SetTestMode(true);
    QTemporaryDir home;
    QFile source(QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QString order = home.filePath(QStringLiteral("всё в раскрой.zk3"));
    QFile copy(order);
    QVERIFY(copy.open(QIODevice::WriteOnly));
    // Every panel is set to go to cutting, so no panel is left outside cutting.
    copy.write(source.readAll().replace("Cutting=False", "Cutting=True"));
    copy.close();
    Settings settings(home.filePath(QStringLiteral("Ralvex3.ini")));
    settings.SetValue(SettingKeys::ReferenceFolderText, QStringLiteral(RALVEX_TEST_DATA "/dirs/good"));
    const auto window = TMain::Start(settings, home.path(), home.path());
    TMain &main = *window;
    QVERIFY(main.DirectoriesLoaded());
    QVERIFY(main.Document().Reopen(order).IsOk());
    // The handler expects the dialog named HowView, clicks RadioGroup1_2 and then OKBtn.
    const WhenShown answer([](QWidget *dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("HowView"));
        QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("RadioGroup1_2")), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("OKBtn")), Qt::LeftButton);
    });
    main.Menu()->Action(QStringLiteral("N20"))->trigger();
    // The command ends with this warning and opens no preview.
    QCOMPARE(MessageBox::ShownTexts(), QStringList{QStringLiteral("В выборке нет панелей для вывода!")});
    QVERIFY(ReportPreview::Shown().isEmpty());
    main.Document().New();
}

QTEST_MAIN(TestReportPdf)
#include "tst_reportpdf.moc"
