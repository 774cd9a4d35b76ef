/*
 * Exercises the panel form, the order tree and the file and settings commands of the main window
 * through the widgets a user would touch: fields get focus and key clicks, buttons get mouse
 * clicks, and menu actions are triggered by object name. Answers to file and message dialogs are
 * queued beforehand with FileDialog::QueueAnswer and MessageBox::QueueAnswer, or given by a
 * WhenShown callback, and MessageBox::ShownTexts is read for the messages the window produced.
 * QtTest runs init and cleanup around every test function, so each one gets a new WindowFixture
 * started over the data in dirs/good. Many tests load order.zk3, a box with two panels plus one
 * loose panel, and the expected counts and rows follow from it.
 */
#include "GuiHelpers.h"
#include "WindowFixture.h"
#include "gui/widgets/NumberField.h"
#include "gui/order/FileCommands.h"
#include "gui/widgets/FileDialog.h"
#include "gui/shell/MainMenu.h"
#include "gui/widgets/MessageBox.h"
#include "gui/order/OrderTree.h"
#include "gui/order/PanelCommands.h"
#include "core/settings/RecentFiles.h"
#include "core/settings/Settings.h"
#include "gui/shell/TMain.h"
#include "core/model/CutSize.h"
#include "core/model/PanelEditing.h"
#include "core/base/ReasonMessage.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QFileInfo>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <memory>

// The panels tab, the order tree and the file commands, driven through the
// real widgets of the main window.
class TestPanelsTab : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void addsPanelAndNextName();
    void refusalListsEveryReason();
    void textsTheOrderFileCannotCarryAreRefused();
    void emptiedFieldsCountAsEmpty();
    void keyOverTheLimitIsSaid();
    void largeCountSurvivesAChange();
    void wheelOverAnUnfocusedFieldChangesNothing();
    void emptyNameAndBoxPanelNames();
    void changeKeepsBoxPanelInItsBox();
    void deletingLastPanelOfBoxRemovesItsNode();
    void treeShowsBoxesFirst();
    void refusedOrderLeavesWindowEmpty();
    void saveAsAddsExtension_data();
    void saveAsAddsExtension();
    void saveAsAsksBeforeReplacingTheFileWithExtension();
    void reopenListOrderAndLimit();
    void reopenListIsWrittenAtOnceAndShared();
    void reopenFailure();
    void unreadableFileLeavesOrder();
    void firstGenerationOrderIsNeverWrittenOver();
    void settingsChangeDecimalsAtOnce();
    void csvExportFollowsTheCutSizeSetting();
    void closingQuestion_data();
    void closingQuestion();

private:
    template <typename T>
    T *Find(const char *name) const
    {
        return m_window->Find<T>(name);
    }
    void Describe(const QString &scheme, const QString &name, int length, int width);
    void SetSpin(const char *name, int value);
    void Choose(const char *name, const QString &item);
    // A real left mouse click on the widget found by that object name, so the button's usual click
    // handling runs.
    void Press(const char *button) { QTest::mouseClick(Find<QWidget>(button), Qt::LeftButton); }
    void OpenOrder(const QString &path);
    // Builds a path inside the order fixtures of the test data; the file may not exist, as
    // missing.zk3 shows.
    QString Fixture(const QString &name) const { return QStringLiteral(RALVEX_TEST_DATA "/order/") + name; }
    QStringList TopLevelTexts() const;

    // Owned here and reset in cleanup, so no window outlives its test function.
    std::unique_ptr<WindowFixture> m_window;
    TMain *m_main = nullptr;
    // Points at the fixture's settings, which tests change and save before restarting the window,
    // or reread from disk to check what was stored.
    Settings *m_settings = nullptr;
};

void TestPanelsTab::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestPanelsTab::init()
{
    m_window = std::make_unique<WindowFixture>(QStringLiteral(RALVEX_TEST_DATA "/dirs/good"));
    m_settings = &m_window->settings;
    QVERIFY(m_window->Start());
    m_main = m_window->main.get();
}

void TestPanelsTab::cleanup()
{
    m_window.reset();
}

void TestPanelsTab::SetSpin(const char *name, int value)
{
    // Selecting all and typing replaces the value through key events, so each digit passes the
    // field's own checks, as keyOverTheLimitIsSaid relies on.
    auto *spin = Find<QSpinBox>(name);
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(value));
}

void TestPanelsTab::Choose(const char *name, const QString &item)
{
    auto *combo = Find<QComboBox>(name);
    combo->setFocus();
    const int index = combo->findText(item);
    // Checked before the loop, since with a missing item the arrow keys could never reach index -1
    // and the loop would not end.
    QVERIFY2(index >= 0, qPrintable(item));
    // Walk to the item with the arrow keys, as a user would.
    while (combo->currentIndex() != index)
        QTest::keyClick(combo, combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
}

void TestPanelsTab::Describe(const QString &scheme, const QString &name, int length, int width)
{
    // Only the scheme, name and size are set; material, slot, description, box and count stay as
    // they were, so a test sets them itself when they matter.
    Choose("Schems", scheme);
    auto *field = Find<QLineEdit>("PName");
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    TypeText(field, name);
    SetSpin("Dlina", length);
    SetSpin("Shir", width);
}

void TestPanelsTab::OpenOrder(const QString &path)
{
    // The path is queued before N2 is triggered, so the file dialog returns it without asking.
    FileDialog::QueueAnswer(path);
    m_main->Menu()->Action(QStringLiteral("N2"))->trigger();
}

QStringList TestPanelsTab::TopLevelTexts() const
{
    // Reads only top-level rows, so a box appears as a single entry and its panels are left out.
    const QAbstractItemModel *rows = m_main->Tree()->model();
    QStringList texts;
    for (int i = 0; i < rows->rowCount(); ++i)
        texts.append(rows->index(i, 0).data().toString());
    return texts;
}

void TestPanelsTab::addsPanelAndNextName()
{
    Describe(QStringLiteral("Кухня"), QStringLiteral("п1"), 600, 400);
    Choose("Paz", QStringLiteral("По длине"));
    Choose("Mat", QStringLiteral("ЛДСП"));
    // Enter in the name field adds the panel and puts nothing into the field.
    QTest::keyClick(Find<QLineEdit>("PName"), Qt::Key_Return);
    // An empty list means the add was not refused and no other message came up.
    QVERIFY(MessageBox::ShownTexts().isEmpty());
    QCOMPARE(m_main->Order().Count(), 1);
    const TMyPanel &added = m_main->Order().Item(0);
    QCOMPARE(added.Name, QStringLiteral("п1"));
    QCOMPARE(added.Length, 600);
    // Slot 1 follows from the "По длине" choice made above.
    QCOMPARE(added.Slot, 1);
    QCOMPARE(added.Mater->NShem, QStringLiteral("Бук"));
    QCOMPARE(TopLevelTexts(), QStringList{QStringLiteral("п1")});
    QCOMPARE(Find<QLineEdit>("PName")->text(), QStringLiteral("1")); // no prefix: plain numbers
    // The price label leaves "0" once the order holds a priced panel.
    QVERIFY(Find<QLabel>("LPrice")->text() != u"0");
}

void TestPanelsTab::refusalListsEveryReason()
{
    // The first add succeeds, so the second one with the same name also breaks the uniqueness
    // rule.
    Describe(QStringLiteral("Кухня"), QStringLiteral("П1"), 600, 400);
    Press("SpeedButton5");
    // The "Пустая" scheme, the repeated name and a size of zero produce all five reasons, listed
    // in the order shown.
    Describe(QStringLiteral("Пустая"), QStringLiteral("П1"), 0, 0);
    Press("SpeedButton5");
    const QString expected = ReasonMessage::Compose(
        QStringLiteral("Добавление невозможно по следующим причинам:"),
        {QStringLiteral("Название панели должно быть уникальным"), QStringLiteral("Не найден материал - ДВП "),
         QStringLiteral("Не найдена торцовка - ПВХ "), QStringLiteral("Ширина должна быть больше 0"),
         QStringLiteral("Длина должна быть больше 0")});
    QCOMPARE(MessageBox::ShownTexts(), QStringList{expected});
    // Checks the layout that Compose gives an item: a carriage return, two spaces, the number, and
    // a semicolon at the end.
    QVERIFY(expected.contains(QStringLiteral("\r  5. Ширина должна быть больше 0;")));
    // Only the first panel was added; the refused one left the order as it was.
    QCOMPARE(m_main->Order().Count(), 1);
    // A refused Add still puts the next default name into the field.
    QCOMPARE(Find<QLineEdit>("PName")->text(), QStringLiteral("1"));
}

void TestPanelsTab::textsTheOrderFileCannotCarryAreRefused()
{
    // A name holding both "<" and ">" and a description holding "</" are refused, both reasons in
    // one message.
    Describe(QStringLiteral("Кухня"), QStringLiteral("Бок <1>"), 600, 400);
    TypeText(Find<QLineEdit>("PDescr"), QStringLiteral("а</б"));
    Press("SpeedButton5");
    const QString expected = ReasonMessage::Compose(
        QStringLiteral("Добавление невозможно по следующим причинам:"),
        {QStringLiteral("Название панели не должно содержать одновременно символы \"<\" и \">\""),
         QStringLiteral("Описание панели не должно содержать символы \"</\"")});
    QCOMPARE(MessageBox::ShownTexts(), QStringList{expected});
    // Nothing is added while any reason stands.
    QCOMPARE(m_main->Order().Count(), 0);
}

void TestPanelsTab::emptiedFieldsCountAsEmpty()
{
    // The description is set to be built from length and count joined by "x", and saving then
    // restarting makes the new window read these settings.
    m_settings->SetList(SettingKeys::PanelOutput, {QStringLiteral("Длина"), QStringLiteral("Количество")});
    m_settings->SetValue(SettingKeys::PanelSeparator, QStringLiteral("x"));
    m_settings->SetValue(SettingKeys::PanelAutomatic, QStringLiteral("True"));
    QVERIFY(m_settings->Save());
    // The old window is destroyed before Start builds a new one over the same fixture.
    m_window->main.reset();
    QVERIFY(m_window->Start());
    m_main = m_window->main.get();
    Describe(QStringLiteral("Кухня"), QStringLiteral("п1"), 600, 400);
    SetSpin("Kol", 5);
    // With length 600 and count 5 the built description is "600x5".
    QCOMPARE(Find<QLineEdit>("PDescr")->text(), QStringLiteral("600x5"));
    for (const char *name : {"Dlina", "Kol"}) {
        auto *field = Find<QSpinBox>(name);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QVERIFY(field->text().isEmpty());
    }
    // The description follows the emptied fields: length 0, quantity 1.
    QCOMPARE(Find<QLineEdit>("PDescr")->text(), QStringLiteral("0x1"));
    // Return in the count field submits the form just like the add button.
    QTest::keyClick(Find<QSpinBox>("Kol"), Qt::Key_Return);
    QCOMPARE(MessageBox::ShownTexts(),
             QStringList{ReasonMessage::Compose(QStringLiteral("Добавление невозможно по следующим причинам:"),
                                                {QStringLiteral("Длина должна быть больше 0")})});
    // An emptied count is taken as 1 and raises no reason, so length is the only one named.
    QCOMPARE(m_main->Order().Count(), 0);
    SetSpin("Dlina", 700);
    auto *kol = Find<QSpinBox>("Kol");
    kol->setFocus();
    kol->selectAll();
    // The count is emptied again, now with a valid length, to show that an empty count is accepted
    // and stored as 1.
    QTest::keyClick(kol, Qt::Key_Backspace);
    Press("SpeedButton5");
    QCOMPARE(m_main->Order().Count(), 1);
    QCOMPARE(m_main->Order().Item(0).Kol, 1);
    QCOMPARE(m_main->Order().Item(0).Length, 700);
}

// A digit that would pass the field's limit is refused in words, not just dropped.
void TestPanelsTab::keyOverTheLimitIsSaid()
{
    SetSpin("Kol", 3000000);
    auto *kol = Find<NumberField>("Kol");
    // Typing 3000000 digit by digit: the last 0 would make 3000000, above the 2000000 limit, so it
    // is refused, 300000 stays, and the reason is kept as the field's refusal text.
    QCOMPARE(kol->text(), QStringLiteral("300000"));
    QCOMPARE(kol->Refusal(), QStringLiteral("Число от 1 до 2000000"));
}

// A panel loaded into the form and changed keeps a count an import gave it.
void TestPanelsTab::largeCountSurvivesAChange()
{
    Describe(QStringLiteral("Кухня"), QStringLiteral("п1"), 800, 400);
    // A count of 150000 is accepted by the field, since it stays within the limit.
    SetSpin("Kol", 150000);
    Press("SpeedButton5");
    QCOMPARE(m_main->Order().Count(), 1);
    const QAbstractItemModel *rows = m_main->Tree()->model();
    const QModelIndex row = rows->index(0, 0);
    m_main->Tree()->setCurrentIndex(row);
    // Emitting doubleClicked loads the selected panel into the form, as in an interactive double
    // click.
    Q_EMIT m_main->Tree()->doubleClicked(row);
    TypeText(Find<QLineEdit>("PDescr"), QStringLiteral("с фаской"));
    // SpeedButton8 applies the form to the loaded panel; the count must come back unchanged and
    // without a message.
    Press("SpeedButton8");
    QVERIFY(MessageBox::ShownTexts().isEmpty());
    QCOMPARE(m_main->Order().Item(0).Kol, 150000);
}

void TestPanelsTab::wheelOverAnUnfocusedFieldChangesNothing()
{
    SetSpin("Dlina", 600);
    auto *name = Find<QLineEdit>("PName");
    // The focus goes to the name field, so neither the length field nor the edge combo has it when
    // the wheel events arrive.
    name->setFocus();
    auto *edge = Find<QComboBox>("Tor1");
    const int edgeIndex = edge->currentIndex();
    for (QWidget *field : {static_cast<QWidget *>(Find<QSpinBox>("Dlina")), static_cast<QWidget *>(edge)}) {
        const QPoint centre = field->rect().center();
        // A delta of -120 is one notch of a standard mouse wheel, turned down.
        QWheelEvent wheel(centre, field->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(field, &wheel);
        // The wheel must not move the focus to the field it turns over.
        QVERIFY(!field->hasFocus());
    }
    QCOMPARE(Find<QSpinBox>("Dlina")->value(), 600);
    QCOMPARE(edge->currentIndex(), edgeIndex);
    // With the focus, the wheel works as usual.
    auto *length = Find<QSpinBox>("Dlina");
    length->setFocus();
    // One notch up on a focused field raises the length by one step, from 600 to 601.
    QWheelEvent wheel(length->rect().center(), length->mapToGlobal(length->rect().center()), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(length, &wheel);
    QCOMPARE(length->value(), 601);
}

void TestPanelsTab::emptyNameAndBoxPanelNames()
{
    OpenOrder(Fixture(QStringLiteral("order.zk3")));
    // An empty name is refused with its own reason, so exactly one message is expected.
    Describe(QStringLiteral("Кухня"), QString(), 100, 100);
    Press("SpeedButton5");
    QCOMPARE(MessageBox::ShownTexts().size(), 1);
    QVERIFY(MessageBox::ShownTexts().first().contains(QStringLiteral("Название панели не должно быть пустым")));

    // "Полка" is a loose panel's name; a box may have a panel of that name too.
    Describe(QStringLiteral("Кухня"), QStringLiteral("Полка"), 100, 100);
    Choose("krbList", QStringLiteral("Тумба 1"));
    Press("SpeedButton5");
    // The fixture's three panels plus the new one make four, and the new panel is appended as item
    // 3.
    QCOMPARE(m_main->Order().Count(), 4);
    const TMyPanel &joined = m_main->Order().Item(3);
    QCOMPARE(joined.KName, QStringLiteral("Тумба 1"));
    QCOMPARE(joined.KType, QStringLiteral("Тумба"));
    QCOMPARE(joined.KKol, 1);
    // After the add the box has three panels: its two own ones and the new "Полка".
    QCOMPARE(m_main->Tree()->model()->rowCount(m_main->Tree()->BoxNode(QStringLiteral("Тумба 1"))), 3);

    // Clearing the recorded texts makes the next comparison see only the refusal that follows.
    MessageBox::ClearShown();
    // "Бок" already exists in that box, so the rule of uniqueness within a box refuses it.
    Describe(QStringLiteral("Кухня"), QStringLiteral("Бок"), 100, 100);
    Choose("krbList", QStringLiteral("Тумба 1"));
    Press("SpeedButton5");
    QCOMPARE(MessageBox::ShownTexts(),
             QStringList{
                 ReasonMessage::Compose(QStringLiteral("Добавление невозможно по следующим причинам:"),
                                        {QStringLiteral("Название панели в пределах короба должно быть уникальным")})});
}

void TestPanelsTab::changeKeepsBoxPanelInItsBox()
{
    OpenOrder(Fixture(QStringLiteral("order.zk3")));
    const QAbstractItemModel *rows = m_main->Tree()->model();
    // A persistent index to the box's first panel shows whether the change moves the row.
    const QPersistentModelIndex side = rows->index(0, 0, rows->index(0, 0));
    m_main->Tree()->setCurrentIndex(side);
    Q_EMIT m_main->Tree()->doubleClicked(side);
    QCOMPARE(Find<QLineEdit>("PName")->text(), QStringLiteral("Бок"));
    QCOMPARE(Find<QSpinBox>("Dlina")->value(), 720);
    // The length goes from 720, loaded from the file, to 700.
    SetSpin("Dlina", 700);
    Press("SpeedButton8");
    QVERIFY(MessageBox::ShownTexts().isEmpty());
    const TPanelList &order = m_main->Order();
    // The panel count stays at 3; the changed panel is found at index 2 of the order list while
    // keeping its box name and box description.
    QCOMPARE(order.Count(), 3);
    QCOMPARE(order.Item(2).Name, QStringLiteral("Бок"));
    QCOMPARE(order.Item(2).KName, QStringLiteral("Тумба 1"));
    QCOMPARE(order.Item(2).KDescription, QStringLiteral("Кухня 600"));
    QCOMPARE(order.Item(2).Length, 700);
    QCOMPARE(rows->index(0, 0, rows->index(0, 0)), QModelIndex(side)); // the row stays where it was
    QCOMPARE(side.data().toString(), QStringLiteral("Бок [2]"));

    // With tab index 1 current, both ways of applying a change are disabled.
    m_main->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
    QVERIFY(!Find<QWidget>("SpeedButton8")->isEnabled());
    QVERIFY(!m_main->Menu()->Action(QStringLiteral("N25"))->isEnabled());
}

void TestPanelsTab::deletingLastPanelOfBoxRemovesItsNode()
{
    OpenOrder(Fixture(QStringLiteral("order.zk3")));
    QCOMPARE(TopLevelTexts(),
             (QStringList{QStringLiteral("Тумба 1 [Кухня 600]"), QStringLiteral("Полка [дверь [левая]]")}));
    // Both panels of the box are deleted one after the other: after the first delete the other
    // panel becomes row 0, so the same row is selected twice.
    for (int i = 0; i < 2; ++i) {
        const QAbstractItemModel *rows = m_main->Tree()->model();
        m_main->Tree()->setCurrentIndex(rows->index(0, 0, rows->index(0, 0)));
        // One Yes is queued for each delete, because every delete asks.
        MessageBox::QueueAnswer(QMessageBox::Yes);
        m_main->Tree()->setFocus();
        QTest::keyClick(m_main->Tree(), Qt::Key_Delete);
    }
    // The first question names the panel and its box.
    QCOMPARE(MessageBox::ShownTexts().first(), QStringLiteral("Удалить панель Бок, относящуюся к коробу Тумба 1?"));
    QCOMPARE(TopLevelTexts(), QStringList{QStringLiteral("Полка [дверь [левая]]")});
    QCOMPARE(m_main->Order().Count(), 1);
    // With its last panel gone the box also leaves the box list, which keeps a single entry.
    QCOMPARE(Find<QComboBox>("krbList")->count(), 1);
}

void TestPanelsTab::treeShowsBoxesFirst()
{
    TPanelList order;
    QVERIFY(
        order.Load(Fixture(QStringLiteral("order.zk3")), m_main->Directories().Maters, m_main->Directories().Torecs));
    TPanelList looseFirst;
    // The panels are saved in the order 2, 0, 1, so the file's sequence differs from the
    // fixture's; the tree must still list the box first.
    for (int i : {2, 0, 1})
        looseFirst.Add(order.Item(i));
    const QString path = m_window->Path(QStringLiteral("loose.zk3"));
    QVERIFY(looseFirst.Save(path));
    OpenOrder(path);
    QCOMPARE(TopLevelTexts(),
             (QStringList{QStringLiteral("Тумба 1 [Кухня 600]"), QStringLiteral("Полка [дверь [левая]]")}));
    // The window title carries the opened path in quotes.
    QCOMPARE(m_main->windowHandle()->title(), QStringLiteral("Ральвекс 3 - \"%1\"").arg(path));
}

void TestPanelsTab::refusedOrderLeavesWindowEmpty()
{
    OpenOrder(Fixture(QStringLiteral("order.zk3")));
    // A refusal that lists reasons empties the order and resets title and price, unlike the
    // not-found case in unreadableFileLeavesOrder, which keeps the order.
    OpenOrder(Fixture(QStringLiteral("missing.zk3")));
    QCOMPARE(MessageBox::ShownTexts().size(), 1);
    QVERIFY(MessageBox::ShownTexts().first().startsWith(QStringLiteral("Открытие невозможно по следующим причинам:")));
    QCOMPARE(m_main->Order().Count(), 0);
    QCOMPARE(m_main->Tree()->model()->rowCount(), 0);
    QCOMPARE(m_main->windowHandle()->title(), QStringLiteral("Ральвекс 3 - \"Безымянный\""));
    QCOMPARE(Find<QLabel>("LPrice")->text(), QStringLiteral("0"));
}

void TestPanelsTab::saveAsAddsExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << QStringLiteral("Заказ1") << QStringLiteral("Заказ1.zk3");
    // A name already ending in the extension, in any case, is used as typed.
    QTest::newRow("capital extension") << QStringLiteral("Заказ1.ZK3") << QStringLiteral("Заказ1.ZK3");
}

void TestPanelsTab::saveAsAddsExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    OpenOrder(Fixture(QStringLiteral("order.zk3")));
    FileDialog::QueueAnswer(m_window->Path(typed));
    // N4 takes the queued name; the saved file becomes the current order file and goes to the
    // front of the reopen list.
    m_main->Menu()->Action(QStringLiteral("N4"))->trigger();
    const QString path = m_window->Path(written);
    QVERIFY(QFile::exists(path));
    QCOMPARE(m_main->OrderFileName(), path);
    QCOMPARE(m_main->RecentFiles().first(), path);
}

void TestPanelsTab::saveAsAsksBeforeReplacingTheFileWithExtension()
{
    OpenOrder(Fixture(QStringLiteral("order.zk3")));
    const QString existing = m_window->Path(QStringLiteral("Старый.zk3"));
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep");
    file.close();
    // Typed without extension, the name becomes the existing "Старый.zk3" once the extension is
    // added, which is why the question is asked.
    FileDialog::QueueAnswer(m_window->Path(QStringLiteral("Старый")));
    // No refuses the overwrite, so the file keeps "keep" and the order stays tied to the fixture.
    MessageBox::QueueAnswer(QMessageBox::No);
    m_main->Menu()->Action(QStringLiteral("N4"))->trigger();
    QCOMPARE(MessageBox::ShownTexts().size(), 1);
    QVERIFY(MessageBox::ShownTexts().first().contains(QStringLiteral("уже существует")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("keep"));
    QCOMPARE(m_main->OrderFileName(), Fixture(QStringLiteral("order.zk3")));
}

void TestPanelsTab::reopenListOrderAndLimit()
{
    OpenOrder(Fixture(QStringLiteral("order.zk3")));
    QStringList saved;
    for (int i = 1; i <= 11; ++i) {
        // Each new name is prepended, so saved lists the newest first, as the reopen list does.
        saved.prepend(m_window->Path(QStringLiteral("з%1.zk3").arg(i)));
        FileDialog::QueueAnswer(saved.first());
        m_main->Menu()->Action(QStringLiteral("N4"))->trigger();
    }
    // After eleven saves only the ten newest are kept; the oldest falls off.
    const QStringList expected = saved.mid(0, 10);
    QCOMPARE(m_main->RecentFiles(), expected);

    // Opening a listed file again leaves it where it is.
    OpenOrder(saved.at(4));
    QCOMPARE(m_main->RecentFiles(), expected);

    QMenu *reopen = m_main->Menu()->Menu(QStringLiteral("N39"));
    QVERIFY(reopen->isEnabled());
    // Eleven actions: the newest file at 0, a separator at 1 and the nine others from 2 on, which
    // is why action 2 shows expected.at(1).
    QCOMPARE(reopen->actions().size(), 11);
    QVERIFY(reopen->actions().at(1)->isSeparator());
    QCOMPARE(reopen->actions().at(2)->text(), expected.at(1));
    reopen->actions().at(2)->trigger();
    QCOMPARE(m_main->OrderFileName(), expected.at(1));

    // An answer is queued in case closing asks about saving.
    MessageBox::QueueAnswer(QMessageBox::No);
    QVERIFY(m_main->close());
    // A second Settings object reads the file afresh, so the check sees what is on disk, not what
    // the window holds in memory.
    Settings stored(m_settings->Path());
    QVERIFY(stored.Load());
    QCOMPARE(stored.List(SettingKeys::History, RecentFiles::kLimit), expected);
}

// The list is in the file as soon as an order is opened or saved, so a
// crash does not lose it; what another running program added in the
// meantime stays, at the next open and at exit alike.
void TestPanelsTab::reopenListIsWrittenAtOnceAndShared()
{
    const QString first = m_window->Path(QStringLiteral("первый.zk3"));
    const QString second = m_window->Path(QStringLiteral("второй.zk3"));
    for (const QString &copy : {first, second})
        QVERIFY(QFile::copy(Fixture(QStringLiteral("order.zk3")), copy));
    // Reads the file anew on each call; a failed load returns "?" so the comparison fails with a
    // visible value.
    const auto stored = [this] {
        Settings file(m_settings->Path());
        return file.Load() ? file.List(SettingKeys::History, RecentFiles::kLimit) : QStringList{QStringLiteral("?")};
    };
    OpenOrder(first);
    QCOMPARE(stored(), QStringList{first});

    // Another window opens an order of its own and writes the file.
    const QString other = QStringLiteral("/другой/заказ.zk3");
    // A second Settings object on the same path plays another running program that writes the file
    // meanwhile.
    Settings otherWindow(m_settings->Path());
    QVERIFY(otherWindow.Load());
    otherWindow.SetList(SettingKeys::History, {other, first});
    QVERIFY(otherWindow.Save());

    FileDialog::QueueAnswer(second);
    m_main->Menu()->Action(QStringLiteral("N4"))->trigger();
    // The saved file is put before the list read from disk, so the other program's entry is kept:
    // second, other, first.
    QCOMPARE(m_main->RecentFiles(), (QStringList{second, other, first}));
    QCOMPARE(stored(), (QStringList{second, other, first}));

    otherWindow.SetList(SettingKeys::History, {QStringLiteral("/третий.zk3"), second, other, first});
    QVERIFY(otherWindow.Save());
    QVERIFY(m_main->close());
    // At exit the list the other program wrote last is kept rather than replaced by the window's
    // own.
    QCOMPARE(stored(), (QStringList{QStringLiteral("/третий.zk3"), second, other, first}));
}

void TestPanelsTab::reopenFailure()
{
    const QString path = m_window->Path(QStringLiteral("broken.zk3"));
    QVERIFY(QFile::copy(Fixture(QStringLiteral("order.zk3")), path));
    // Opening the good copy puts it first in the reopen list; its content is then replaced with
    // badnumber.zk3 before the reopen entry is used.
    OpenOrder(path);
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::copy(Fixture(QStringLiteral("badnumber.zk3")), path));
    m_main->Menu()->Menu(QStringLiteral("N39"))->actions().first()->trigger();
    // The message names the file and the line it stopped at.
    QCOMPARE(MessageBox::ShownTexts().size(), 1);
    const QString shown = MessageBox::ShownTexts().first();
    // The message shows the path with native separators, then a colon, a new line and the line
    // number where reading stopped.
    QVERIFY2(shown.startsWith(QStringLiteral("Ошибка открытия файла!\n\n") + QDir::toNativeSeparators(path)
                              + QStringLiteral(":\nстрока ")),
             qPrintable(shown));
    QCOMPARE(m_main->Order().Count(), 0);
    // After the failed reopen the window has no order file and no panels.
    QCOMPARE(m_main->OrderFileName(), QString());
}

void TestPanelsTab::unreadableFileLeavesOrder()
{
    OpenOrder(Fixture(QStringLiteral("order.zk3")));
    // A path that does not exist is refused with a "не найден" message and the open order stays:
    // three panels and the fixture's file name.
    OpenOrder(m_window->Path(QStringLiteral("нет такого.zk3")));
    QCOMPARE(MessageBox::ShownTexts().size(), 1);
    QVERIFY(MessageBox::ShownTexts().first().contains(QStringLiteral("не найден")));
    QCOMPARE(m_main->Order().Count(), 3);
    QCOMPARE(m_main->OrderFileName(), Fixture(QStringLiteral("order.zk3")));
}

void TestPanelsTab::firstGenerationOrderIsNeverWrittenOver()
{
    Status linked;
    // The links have to be loaded into the directories before the old .zak order can be read;
    // linked records the load's status.
    QVERIFY(m_main->Document().ChangeDirectories(
        [&](ReferenceDirectories &d) { linked = d.Links.Load(Fixture(QStringLiteral("FromRalvex.txt"))); }));
    QVERIFY(linked);
    const QString zak = m_window->Path(QStringLiteral("Старый.zak"));
    QVERIFY(QFile::copy(Fixture(QStringLiteral("good.zak")), zak));
    OpenOrder(zak);
    QCOMPARE(m_main->Order().Count(), 3);
    QCOMPARE(m_main->OrderFileName(), zak);
    // Opening a .zak file leaves the reopen list empty.
    QVERIFY(m_main->RecentFiles().isEmpty());

    const QString renamed = m_window->Path(QStringLiteral("Новый.zk3"));
    FileDialog::QueueAnswer(renamed);
    // N3 writes the order under the queued new name; the .zak file must stay byte for byte as the
    // fixture.
    m_main->Menu()->Action(QStringLiteral("N3"))->trigger();
    QCOMPARE(m_main->OrderFileName(), renamed);
    QVERIFY(QFile::exists(renamed));
    QFile original(zak);
    QFile fixture(Fixture(QStringLiteral("good.zak")));
    QVERIFY(original.open(QIODevice::ReadOnly) && fixture.open(QIODevice::ReadOnly));
    QCOMPARE(original.readAll(), fixture.readAll());
}

void TestPanelsTab::settingsChangeDecimalsAtOnce()
{
    OpenOrder(Fixture(QStringLiteral("order.zk3")));
    // The price is shown with a comma as the decimal sign and two decimals by default.
    QCOMPARE(Find<QLabel>("LPrice")->text(), QStringLiteral("1672,21"));
    // The callback answers the settings dialog that N27 opens: three decimals, prefix "дет", then
    // Button1.
    const WhenShown answer([](QWidget *came) {
        auto *dialog = qobject_cast<QDialog *>(came);
        QVERIFY(dialog);
        auto *decimals = dialog->findChild<QSpinBox *>(QStringLiteral("SpinEdit1"));
        decimals->selectAll();
        QTest::keyClicks(decimals, QStringLiteral("3"));
        auto *prefix = dialog->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        prefix->clear();
        TypeText(prefix, QStringLiteral("дет"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    });
    m_main->Menu()->Action(QStringLiteral("N27"))->trigger();
    // The same price is shown again at once with three decimals, 1672,209 instead of 1672,21.
    QCOMPARE(Find<QLabel>("LPrice")->text(), QStringLiteral("1672,209"));
    QCOMPARE(m_main->Decimals(), 3);
    // The next default name now carries the prefix: "дет1".
    QCOMPARE(Find<QLineEdit>("PName")->text(), QStringLiteral("дет1"));
    Settings stored(m_settings->Path());
    QVERIFY(stored.Load());
    QCOMPARE(stored.Value(SettingKeys::SettConstName), QStringLiteral("дет"));
}

void TestPanelsTab::csvExportFollowsTheCutSizeSetting()
{
    OpenOrder(Fixture(QStringLiteral("order.zk3")));
    // Cut size is off until the settings dialog turns it on.
    QVERIFY(!m_main->Document().InForce().output.cutSize);
    const WhenShown answer([](QWidget *came) {
        auto *dialog = qobject_cast<QDialog *>(came);
        QVERIFY(dialog);
        auto *cutSize = dialog->findChild<QCheckBox *>(QStringLiteral("CutSize"));
        QCOMPARE(cutSize->text().remove(u'&'), QStringLiteral("Размер для раскроя — за вычетом толщины торцовки"));
        cutSize->setChecked(true);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    });
    m_main->Menu()->Action(QStringLiteral("N27"))->trigger();
    QVERIFY(m_main->Document().InForce().output.cutSize);
    Settings stored(m_settings->Path());
    QVERIFY(stored.Load());
    QVERIFY(stored.BoolValue(SettingKeys::CutSize));

    // The extension is added to the name typed.
    const QString typed = QDir(QFileInfo(m_settings->Path()).path()).filePath(QStringLiteral("раскрой"));
    FileDialog::QueueAnswer(typed);
    QVERIFY(m_main->Menu()->Menu(QStringLiteral("N30"))->isEnabled());
    m_main->Menu()->Action(QStringLiteral("NCsv"))->trigger();
    QFile csv(typed + QStringLiteral(".csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll().mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One header line and then one line per panel of the order.
    QCOMPARE(lines.size(), 1 + m_main->Order().Count());
    QVERIFY(lines.first().contains(QStringLiteral(";Длина раскроя, мм;Ширина раскроя, мм;")));
    // The first data line gives the panel size 720 by 560 and the cut size 716 by 556: 4 mm less
    // in each direction.
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("1–2;Бок;Тумба 1;720;560;716;556;2;")), qPrintable(lines.at(1)));

    // A piece that cannot be sawn is refused before a file is asked for.
    TMyPanel strip = m_main->Order().Item(2);
    strip.Name = QStringLiteral("Планка");
    // A width of 3 minus 2 mm of banding on each of the two sides gives a cut width of -1 mm,
    // below the 1 mm minimum.
    strip.Width = 3; // bandings of 2 mm on both length sides
    OrderEdit edit;
    edit.Append(strip);
    m_main->Document().Apply(edit);
    MessageBox::ClearShown();
    const QString unasked = typed + QStringLiteral("2.csv");
    // With test mode on, StartPaths records the file dialogs that were opened; staying empty shows
    // that none was asked for.
    FileDialog::SetTestMode(true);
    FileDialog::QueueAnswer(unasked);
    m_main->Menu()->Action(QStringLiteral("NCsv"))->trigger();
    QCOMPARE(MessageBox::ShownTexts(),
             QStringList{QStringLiteral("Размер для раскроя (размер панели за вычетом толщины торцовки) меньше 1 мм:\n "
                                        " панель «Планка», строка заказа 4: 496 × -1")});
    QVERIFY(FileDialog::StartPaths().isEmpty());
    QVERIFY(!QFile::exists(unasked));
}

void TestPanelsTab::closingQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    // Cancel keeps the window open and the file untouched; No closes without saving; Yes saves,
    // then closes.
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("no") << int(QMessageBox::No) << true << false;
    QTest::newRow("yes") << int(QMessageBox::Yes) << true << true;
}

void TestPanelsTab::closingQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    const QString path = m_window->Path(QStringLiteral("Кухня.zk3"));
    QVERIFY(QFile::copy(Fixture(QStringLiteral("order.zk3")), path));
    OpenOrder(path);
    // Removing one panel leaves the order with unsaved changes, so closing has to ask.
    auto edit = std::make_unique<OrderEdit>(); // a change to save
    edit->TakeOut(0);
    m_main->Document().Apply(*edit);
    MessageBox::QueueAnswer(QMessageBox::StandardButton(answer));
    m_main->close();
    QCOMPARE(MessageBox::ShownTexts(), QStringList{QStringLiteral("Сохранить заказ перед выходом?")});
    QCOMPARE(m_main->isVisible(), !closes);
    TPanelList reread;
    QVERIFY(reread.Load(path, m_main->Directories().Maters, m_main->Directories().Torecs));
    // The file is read back: 2 panels if Yes saved the edit, otherwise the fixture's 3.
    QCOMPARE(reread.Count(), saved ? 2 : 3);
}

QTEST_MAIN(TestPanelsTab)
#include "tst_panelstab.moc"
