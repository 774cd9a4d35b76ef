/*
 * Qt tests of label sheets. Each case builds a LabelSheet, or an order from Order, and passes it
 * to LabelSheet::Problem, OutputSettings, the TSett dialog or Reports::Prepare, then checks the
 * refusal text or the laid-out page. Order gives every case the same long names and five-digit
 * sizes, with the cut pieces banded on one side by m_edge. initTestCase switches standard paths
 * and message boxes into test mode before any case runs, and the cases then read message texts
 * back through ShownTexts.
 */
#include "GuiHelpers.h"
#include "ReportPages.h"
#include "gui/widgets/MessageBox.h"
#include "core/settings/OutputSettings.h"
#include "core/settings/Settings.h"
#include "gui/shell/TSett.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/directories/TMaterList.h"
#include "core/directories/TTorecList.h"
#include "core/model/TPanelList.h"
#include "gui/reports/BandReport.h"
#include "core/reports/LabelSheet.h"
#include "gui/reports/Reports.h"

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The label sheet: what a label holds and where, the sheets that cannot be
// printed, and the settings that refuse them.
class TestLabels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sheetProblems_data();
    void sheetProblems();
    void storedSheetIsKeptAndRefusesTheLabels();
    void settingsRefuseASheetThatCannotHoldTheLabel();
    void smallestLabelHoldsItsContentInsideItsInset();
    void labelsHaveNoLimit();

private:
    TPanelList Order(int pieces, int kolBefore = 0);

    // Material behind every piece Order builds; its long type and colour names are what the
    // smallest-label case expects to be cut short on their lines.
    TMyMater m_mater{QStringLiteral("ЛДСП шлифованная влагостойкая"), QStringLiteral("Дуб сонома светлый"), 100};
    TMyTorec m_edge{QStringLiteral("ПВХ-0,4"), QStringLiteral("Бук"), 0, 10}; // banded, nothing off the cut size
    // Edge for the unbanded sides: Order sets all four sides to it, then gives only side 1 of the
    // cut line m_edge.
    TMyTorec m_none{QStringLiteral("Нет"), QString(), 0, 0};
    // Directories handed to every Reports::Prepare call; nothing in this class fills them.
    ReferenceDirectories m_directories;
};

void TestLabels::initTestCase()
{
    // In test mode QStandardPaths returns test-specific locations, so nothing a case saves reaches
    // the user's real folders.
    QStandardPaths::setTestModeEnabled(true);
    MessageBox::SetTestMode(true);
}

// A line of pieces that go to cutting, after a line of kolBefore pieces
// that do not: their numbers come first.
TPanelList TestLabels::Order(int pieces, int kolBefore)
{
    TPanelList order;
    TMyPanel p;
    p.Name = QStringLiteral("Боковая стенка левая с отверстиями под полкодержатели");
    p.KName = QStringLiteral("Шкаф-купе трехдверный в прихожую с зеркалами");
    // Five-digit sizes are the widest the smallest-label case expects to print whole as "99999 ×
    // 99999".
    p.Length = 99999;
    p.Width = 99999;
    // The smallest-label case expects the text "Паз по ширине" on the label for this value.
    p.Slot = 2;
    p.Mater = &m_mater;
    p.Torec1 = p.Torec2 = p.Torec3 = p.Torec4 = &m_none;
    p.Cutting = false;
    p.Kol = kolBefore;
    // The uncut line is added only when kolBefore is positive, so Order(n) yields a single line.
    // Its pieces still number first, which is why Order(5, 1234566) gives labels № 1234567 to №
    // 1234571.
    if (kolBefore > 0)
        order.Add(p);
    p.Cutting = true;
    p.Kol = pieces;
    p.Torec1 = &m_edge;
    order.Add(p);
    return order;
}

void TestLabels::sheetProblems_data()
{
    // Each row gives a sheet geometry, the Field that Problem must report and its exact message,
    // or None with an empty text for a sheet that fits; sheetProblems fixes the top offset at 0.5
    // mm.
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("left");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("problem");
    using F = LabelSheet::Field;
    QTest::newRow("the default sheet") << 3 << 8 << 70.0 << 37.0 << 0.0 << int(F::None) << QString();
    // 48 × 33.8 mm are the limits quoted by the refusals below, so this row sits exactly on both
    // and must pass.
    QTest::newRow("the smallest label") << 4 << 8 << 48.0 << 33.8 << 0.0 << int(F::None) << QString();
    // 47.9 mm is one tenth below the 48 mm named in the message; the width is printed with a
    // decimal comma.
    QTest::newRow("too narrow for the cut size")
        << 4 << 8 << 47.9 << 37.0 << 0.0 << int(F::Width)
        << QStringLiteral("Этикетка шириной 47,9 мм слишком узкая: размер для раскроя помещается на ней целиком при "
                          "ширине не меньше 48 мм.");
    QTest::newRow("too low for the barcode")
        << 3 << 8 << 70.0 << 30.0 << 0.0 << int(F::Height)
        << QStringLiteral("Этикетка высотой 30 мм слишком низкая: надписи и штрихкод высотой 8 мм помещаются на "
                          "ней при высоте не меньше 33,8 мм.");
    // Each label is wide enough, but 5 + 3 × 70 = 215 mm exceeds the 210 mm of A4, so the field is
    // still Width.
    QTest::newRow("wider than the page")
        << 3 << 8 << 70.0 << 37.0 << 5.0 << int(F::Width)
        << QStringLiteral("Этикетки не помещаются на лист A4 по ширине: 5 мм отступа и 3 × 70 мм — это 215 мм, а "
                          "ширина листа 210 мм.");
    // The height sum includes the top offset: 0.5 + 9 × 37 = 333.5 mm, over the 297 mm page.
    QTest::newRow("taller than the page")
        << 3 << 9 << 70.0 << 37.0 << 0.0 << int(F::Height)
        << QStringLiteral("Этикетки не помещаются на лист A4 по высоте: 0,5 мм отступа и 9 × 37 мм — это 333,5 мм, а "
                          "высота листа 297 мм.");
    // Zero columns is reported against Columns; the sizes in this row are the default ones that
    // pass.
    QTest::newRow("no label in a row") << 0 << 8 << 70.0 << 37.0 << 0.0 << int(F::Columns)
                                       << QStringLiteral("В ряду должна быть хотя бы одна этикетка.");
}

void TestLabels::sheetProblems()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, left);
    QFETCH(int, field);
    QFETCH(QString, problem);
    // The fifth argument is the left offset and the sixth the top one, which the page-height
    // message counts as 0.5 mm.
    const LabelSheet sheet{columns, rows, width, height, left, 0.5};
    // Starts at Top, a value no row expects, so a Problem that leaves the field unset fails the
    // comparison.
    LabelSheet::Field which = LabelSheet::Field::Top;
    QCOMPARE(sheet.Problem(&which), problem);
    QCOMPARE(int(which), field);
}

// A stored sheet too small for the label stays what the user set; the
// labels say why they are not printed instead of coming out on another sheet.
void TestLabels::storedSheetIsKeptAndRefusesTheLabels()
{
    QTemporaryDir home;
    Settings settings(home.filePath(QStringLiteral("Ralvex3.ini")));
    // The width is stored as text; Load must parse it to 40.0 and keep it, although it is below
    // the 48 mm minimum.
    settings.SetValue(SettingKeys::LabelWidth, QStringLiteral("40"));
    settings.SetValue(SettingKeys::LabelColumns, 5);
    const OutputSettings output = OutputSettings::Load(settings);
    QCOMPARE(output.sheet.width, 40.0);
    QCOMPARE(output.sheet.columns, 5);
    Reports::Options options;
    options.sheet = output.sheet;
    const TPanelList order = Order(3);
    // Prepare gets the refused sheet unchanged, and the test expects a warning that wraps the
    // sheet's own Problem text.
    const Reports::Prepared prepared = Reports::Prepare(Reports::Kind::Labels, order, m_directories, options);
    QCOMPARE(prepared.warning, Reports::SheetRefused(output.sheet.Problem()));
    QVERIFY(prepared.warning.contains(QStringLiteral("Этикетка шириной 40 мм слишком узкая")));
}

// "OK" with a label too narrow keeps the dialog open at the width, says
// why, and stores nothing; a width that holds the label is taken.
void TestLabels::settingsRefuseASheetThatCannotHoldTheLabel()
{
    QTemporaryDir home;
    Settings settings(home.filePath(QStringLiteral("Ralvex3.ini")));
    TSett dialog(settings);
    // Empties the message log, so the comparison below sees only the message from this dialog.
    MessageBox::ClearShown();
    bool stayedOpen = false;
    bool focusedOnWidth = false;
    // Runs when the dialog shows. The first OK, with 40, must leave the dialog visible with focus
    // on the width box; the second OK, with 52, is expected to close it.
    const WhenShown answer([&](QWidget *) {
        auto *width = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("LabelWidth"));
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("Button1"));
        width->setFocus();
        width->selectAll();
        QTest::keyClicks(width, QStringLiteral("40"));
        QTest::mouseClick(ok, Qt::LeftButton);
        // Read right after the click: the refusal must not have closed the dialog.
        stayedOpen = dialog.isVisible();
        focusedOnWidth = dialog.focusWidget() == width && width->isVisible();
        width->selectAll();
        QTest::keyClicks(width, QStringLiteral("52"));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    TSett::Values values;
    // Edit is expected to return true from the second OK, with values filled from it.
    QVERIFY(dialog.Edit(&values));
    QVERIFY(stayedOpen);
    QVERIFY(focusedOnWidth);
    QCOMPARE(MessageBox::ShownTexts(),
             QStringList{QStringLiteral("Этикетка шириной 40 мм слишком узкая: размер для раскроя помещается на ней "
                                        "целиком при ширине не меньше 48 мм.")});
    QCOMPARE(values.output.sheet.width, 52.0);
    // Reloading from the same settings shows that the accepted 52, not the refused 40, reached the
    // store.
    QCOMPARE(OutputSettings::Load(settings).sheet.width, 52.0);
}

// On the smallest label the settings allow, with sizes of five digits, a
// piece number of seven and names too long for their lines: every stroke
// and letter keeps 3 mm inside the label, the sizes and the piece number
// are whole in their own size, and the barcode is 8 mm high.
void TestLabels::smallestLabelHoldsItsContentInsideItsInset()
{
    // Narrowest and Lowest are the limits themselves, with left 2 mm and top 4 mm, so Problem must
    // accept this sheet.
    const LabelSheet sheet{4, 8, LabelSheet::Narrowest, LabelSheet::Lowest, 2.0, 4.0};
    QVERIFY(sheet.Problem().isEmpty());
    // One uncut line holds 1234566 pieces, so the five cut pieces are numbered 1234567 to 1234571,
    // seven digits each.
    const TPanelList order = Order(5, 1234566);
    Reports::Options options;
    options.orderFileName = QStringLiteral("/заказы/Заказ Ивановых на кухню и прихожую 2026.zk3");
    options.cutSize = true;
    // The Cutting filter keeps the uncut line off the labels, which is why they fit on one page,
    // yet its count still shifts the numbers.
    options.filter = ReportRows::PanelFilter::Cutting;
    options.sheet = sheet;
    const Reports::Prepared prepared = Reports::Prepare(Reports::Kind::Labels, order, m_directories, options);
    QVERIFY2(prepared.warning.isEmpty(), qPrintable(prepared.warning));
    QString refusal;
    const QList<BandReport::Page> pages = PdfPages(prepared.layout, &refusal);
    QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
    // Five labels on a 4 × 8 sheet must fit on a single page.
    QCOMPARE(pages.size(), 1);

    // Finds the label cell holding a rectangle's centre and returns that cell shrunk by the 3 mm
    // inset, then widened by 0.01 mm for rounding. For example, with left 2 and a 48 mm width, a
    // centre at x 60 lies in column int(58 / 48) = 1: the cell spans 50 to 98 and the inset 53 to
    // 95.
    const auto insetOf = [&](const QRectF &mm) {
        const int column = int((mm.center().x() - sheet.left) / sheet.width);
        const int row = int((mm.center().y() - sheet.top) / sheet.height);
        return QRectF(sheet.left + column * sheet.width, sheet.top + row * sheet.height, sheet.width, sheet.height)
            .adjusted(3.0, 3.0, -3.0, -3.0)
            .adjusted(-0.01, -0.01, 0.01, 0.01);
    };
    double barcodeHeight = 0.0;
    for (const BandReport::Painted &painted : BandReport::PaintedRects(pages.first())) {
        QVERIFY2(insetOf(painted.mm).contains(painted.mm), qPrintable(painted.what));
        // Rectangles named "штрих" are taken as the barcode; the height kept is that of the last
        // one.
        if (painted.what == QStringLiteral("штрих"))
            barcodeHeight = painted.mm.height();
    }
    QVERIFY(barcodeHeight >= 8.0 - 0.01);

    // A text counts as whole when it was laid with the item's full text and its original point
    // size, so it was neither cut nor shrunk.
    QStringList whole;
    for (const BandReport::PlacedBand &placed : pages.first()) {
        for (const BandReport::LaidItem &laid : placed.items) {
            if (laid.item->kind == BandReport::Item::Kind::Text && laid.text == laid.item->text
                && laid.points == laid.item->points)
                whole.append(laid.text);
        }
    }
    // The sizes alone and with their prefix, the first and last piece numbers, and the slot line
    // must each appear whole.
    const QStringList expected{QStringLiteral("99999 × 99999"), QStringLiteral("Раскрой: 99999 × 99999"),
                               QStringLiteral("№ 1234567"), QStringLiteral("№ 1234571"),
                               QStringLiteral("Паз по ширине")};
    for (const QString &text : expected)
        QVERIFY2(whole.contains(text), qPrintable(text + QStringLiteral(" not whole in:\n") + whole.join(u'\n')));
}

// An order of 25,000 pieces gets its 25,000 labels, a row of the sheet at a
// time, rather than a refusal.
void TestLabels::labelsHaveNoLimit()
{
    const TPanelList order = Order(25000);
    // With default options the test expects three labels per detail row: (25000 + 2) / 3 = 8334
    // rows, the last holding one label.
    const Reports::Prepared prepared = Reports::Prepare(Reports::Kind::Labels, order, m_directories, {});
    QVERIFY2(prepared.warning.isEmpty(), qPrintable(prepared.warning));
    QCOMPARE(prepared.layout.detailCount, qsizetype((25000 + 2) / 3));
    // Index 8333 is that last row, which must still hold items.
    QCOMPARE(prepared.layout.detail(8333).items.isEmpty(), false);
}

QTEST_MAIN(TestLabels)
#include "tst_labels.moc"
