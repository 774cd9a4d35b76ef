/*
 * Drives the main window with key events and checks what they change: the order's panel count, the
 * fields on the two tabs, the box buffer's lines, which tree rows are expanded, which popup or
 * dialog showed, and where the focus went. Each test starts from a fresh WindowFixture on the
 * sample data, built in init and destroyed in cleanup, with the record of message boxes cleared.
 * Dialogs and popup menus are answered through WhenShown objects made before the key or menu
 * trigger that opens them, and the results are checked once that call returns. AddPanel, ShowPage
 * and FocusRow put the window into a known state before a key is sent.
 */
#include "GuiHelpers.h"
#include "WindowFixture.h"
#include "gui/shell/MainMenu.h"
#include "gui/order/OrderTree.h"
#include "gui/rules/BoxBuffer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QPushButton>

#include <functional>
#include <memory>

// The main window driven by the keyboard alone: what Enter does where the
// focus is, the keys that do to a row what a double-click does, and the
// context-menu keys.
class TestKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void enterWhereTheFocusIs_data();
    void enterWhereTheFocusIs();
    void treeRowLoadsByKey_data();
    void treeRowLoadsByKey();
    void boxRowOpensAndClosesByKey();
    void compositionCountByKey_data();
    void compositionCountByKey();
    void bufferLineLoadsByKey_data();
    void bufferLineLoadsByKey();
    void contextMenuKeys_data();
    void contextMenuKeys();
    void menusHaveLetters();
    void dialogLettersTurnTabsAndFocusFields();
    void ctrlTabTurnsTheTabsFromAnyControl_data();
    void ctrlTabTurnsTheTabsFromAnyControl();
    void undoKeysInAFieldActOnTheField_data();
    void undoKeysInAFieldActOnTheField();
    void enterNeverCancels_data();
    void enterNeverCancels();
    void edgeBoxesInReadingOrder_data();
    void edgeBoxesInReadingOrder();

private:
    // Looks a child up by object name through the fixture; callers pass names the window is
    // expected to have and mostly use the pointer without a null check.
    template <typename T>
    T *Find(const char *name) const
    {
        return m_window->Find<T>(name);
    }
    // Adds a panel through the tab, as a user types it: name, length and
    // width, then Enter in the name field.
    void AddPanel(const QString &name);
    // Switches the main tab widget: in these tests page 0 holds the panel fields (PName, Dlina,
    // Shir) and page 1 the box fields, the composition list and the buffer.
    void ShowPage(int page);
    // Focus comes first so that both the current-row change and the key sent afterwards reach the
    // view.
    void FocusRow(QAbstractItemView *view, const QModelIndex &row);
    // Runs a menu item and hands its dialog to look, then closes the dialog.
    void InDialog(const char *item, const std::function<void(QDialog *)> &look);
    // Answers the next modal dialog or popup menu with the keys given.
    [[nodiscard]] static std::unique_ptr<WhenShown> AnswerWithKeys(const QList<int> &keys);

    // Owns the window for a single test; reset in cleanup so the next test starts from a new one.
    std::unique_ptr<WindowFixture> m_window;
    // Borrowed from m_window after Start; it dangles once m_window is reset.
    TMain *m_main = nullptr;
};

void TestKeyboard::initTestCase()
{
    // Test mode points QStandardPaths at test locations, so whatever the window stores does not
    // land among the user's own files.
    QStandardPaths::setTestModeEnabled(true);
}

void TestKeyboard::init()
{
    // The sample data gives the composition list the rows that compositionCountByKey and
    // contextMenuKeys act on.
    m_window = std::make_unique<WindowFixture>(QStringLiteral(RALVEX_SAMPLE_DATA));
    QVERIFY(m_window->Start());
    m_main = m_window->main.get();
    // Forgets earlier message boxes, so ShownTexts holds only the ones this test brings up.
    MessageBox::ClearShown();
}

void TestKeyboard::cleanup()
{
    m_window.reset();
}

void TestKeyboard::AddPanel(const QString &name)
{
    ShowPage(0);
    auto *field = Find<QLineEdit>("PName");
    field->setFocus();
    // Select all, then Backspace, clears the field by key rather than with setText.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    TypeText(field, name);
    // Fixed sizes of 600 by 400, so treeRowLoadsByKey can recognise a loaded panel by its length
    // of 600.
    Find<QSpinBox>("Dlina")->setValue(600);
    Find<QSpinBox>("Shir")->setValue(400);
    // This Enter in the name field is the add action that enterWhereTheFocusIs checks from other
    // controls.
    QTest::keyClick(field, Qt::Key_Return);
    // Any message box counts as a refused panel, and its text becomes the failure message.
    QVERIFY2(MessageBox::ShownTexts().isEmpty(), qPrintable(MessageBox::ShownTexts().join(u'\n')));
}

void TestKeyboard::ShowPage(int page)
{
    Find<QTabWidget>("PageControl1")->setCurrentIndex(page);
}

void TestKeyboard::FocusRow(QAbstractItemView *view, const QModelIndex &row)
{
    view->setFocus();
    view->setCurrentIndex(row);
}

std::unique_ptr<WhenShown> TestKeyboard::AnswerWithKeys(const QList<int> &keys)
{
    // Keys go to the dialog's focus widget, or to the dialog itself when nothing has focus. The
    // list is captured by value because the answer runs after this function has returned.
    return std::make_unique<WhenShown>([keys](QWidget *target) {
        for (const int key : keys)
            QTest::keyClick(target->focusWidget() ? target->focusWidget() : target, Qt::Key(key));
    });
}

// Enter adds where the focus is in a field of the tab, as staff type; on a
// button it presses that button.
void TestKeyboard::enterWhereTheFocusIs_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("panels"); // in the order after Enter
    QTest::addColumn<int>("bufferLines"); // after Enter
    QTest::addColumn<QStringList>("asked");
    // Two panels after Enter: п1 from AddPanel and п2, typed into PName just before.
    QTest::newRow("name field adds") << 0 << QStringLiteral("PName") << 2 << 0 << QStringList();
    QTest::newRow("check box adds") << 0 << QStringLiteral("CheckBox1") << 2 << 0 << QStringList();
    // Enter on the delete button asks first; the queued Yes confirms, and the order is left with
    // no panels.
    QTest::newRow("Удалить deletes") << 0 << QStringLiteral("SpeedButton7") << 0 << 0
                                     << QStringList{QStringLiteral("Удалить панель п1?")};
    // On page 1, Enter on BufferPut puts one line into the buffer and leaves п1 as the only panel.
    QTest::newRow("Поместить в буфер puts") << 1 << QStringLiteral("BufferPut") << 1 << 1 << QStringList();
}

void TestKeyboard::enterWhereTheFocusIs()
{
    QFETCH(int, page);
    QFETCH(QString, focus);
    QFETCH(int, panels);
    QFETCH(int, bufferLines);
    QFETCH(QStringList, asked);
    AddPanel(QStringLiteral("п1"));
    // Selecting the first tree row, п1, gives the delete button a panel to ask about.
    m_main->Tree()->setCurrentIndex(m_main->Tree()->model()->index(0, 0));
    Find<QLineEdit>("PName")->setText(QStringLiteral("п2"));
    ShowPage(page);
    auto *control = m_main->findChild<QWidget *>(focus);
    QVERIFY(control);
    control->setFocus();
    // A Yes is queued only when a question is expected; ShownTexts must then match it exactly, and
    // stay empty otherwise.
    if (!asked.isEmpty())
        MessageBox::QueueAnswer(QMessageBox::Yes);
    QTest::keyClick(control, Qt::Key_Return);
    QCOMPARE(m_main->Order().Count(), panels);
    QCOMPARE(Find<BoxBuffer>("BufferPanel")->Lines().size(), bufferLines);
    QCOMPARE(MessageBox::ShownTexts(), asked);
}

void TestKeyboard::treeRowLoadsByKey_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    // The keypad Enter really arrives with KeypadModifier, so the test adds that modifier when it
    // sends this key.
    QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter);
    QTest::newRow("F2") << int(Qt::Key_F2);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// The key loads the panel into the tab, as a double-click does, and adds
// nothing.
void TestKeyboard::treeRowLoadsByKey()
{
    QFETCH(int, key);
    AddPanel(QStringLiteral("Полка"));
    AddPanel(QStringLiteral("Стенка"));
    // Length set to 1, so reading 600 afterwards can only come from loading the row's panel.
    Find<QSpinBox>("Dlina")->setValue(1);
    ShowPage(1);
    // Row 0 is Полка, the first panel added, which is why PName must read Полка afterwards.
    FocusRow(m_main->Tree(), m_main->Tree()->model()->index(0, 0));
    QTest::keyClick(m_main->Tree(), Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    // Still two panels, so the key loaded and did not add; the view must also be back on page 0.
    QCOMPARE(m_main->Order().Count(), 2);
    QCOMPARE(Find<QLineEdit>("PName")->text(), QStringLiteral("Полка"));
    QCOMPARE(Find<QSpinBox>("Dlina")->value(), 600);
    QCOMPARE(Find<QTabWidget>("PageControl1")->currentIndex(), 0);
    QVERIFY(MessageBox::ShownTexts().isEmpty());
}

// A box row has nothing to load: Enter opens and closes it, as a
// double-click does.
void TestKeyboard::boxRowOpensAndClosesByKey()
{
    ShowPage(1);
    // Enter on the count field builds a box from these three sizes, and its panels go into the
    // order.
    Find<QSpinBox>("krbVis")->setValue(720);
    Find<QSpinBox>("krbShir")->setValue(600);
    Find<QSpinBox>("krbGlub")->setValue(560);
    QTest::keyClick(Find<QSpinBox>("krbKol"), Qt::Key_Return);
    QVERIFY2(MessageBox::ShownTexts().isEmpty(), qPrintable(MessageBox::ShownTexts().join(u'\n')));
    const int panels = m_main->Order().Count();
    QVERIFY(panels > 0);
    OrderTree *tree = m_main->Tree();
    const QModelIndex box = tree->model()->index(0, 0);
    // Collapsed first, so the first Enter is known to expand the row and the second to collapse
    // it.
    tree->collapseAll();
    FocusRow(tree, box);
    QTest::keyClick(tree, Qt::Key_Return);
    QVERIFY(tree->isExpanded(box));
    QTest::keyClick(tree, Qt::Key_Return);
    QVERIFY(!tree->isExpanded(box));
    // Opening and closing the row leaves the panel count unchanged.
    QCOMPARE(m_main->Order().Count(), panels);
}

void TestKeyboard::compositionCountByKey_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("F2") << int(Qt::Key_F2);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// The key opens the count of the line; the count typed and Enter in the
// dialog change the line, and no box is built.
void TestKeyboard::compositionCountByKey()
{
    QFETCH(int, key);
    ShowPage(1);
    auto *composition = Find<QListWidget>("ListKP");
    QVERIFY(composition->count() > 1);
    // The name is the text before the first ", "; after the count of 7 the line must read the name
    // followed by ", 7".
    const QString name = composition->item(1)->text().section(QStringLiteral(", "), 0, 0);
    FocusRow(composition, composition->model()->index(1, 0));
    // Armed before the key, because the dialog opens while the key is being handled.
    const auto answer = AnswerWithKeys({Qt::Key_7, Qt::Key_Return});
    QTest::keyClick(composition, Qt::Key(key));
    QCOMPARE(composition->item(1)->text(), name + QStringLiteral(", 7"));
    // No box is built from the sample data, so the order stays empty.
    QCOMPARE(m_main->Order().Count(), 0);
    QVERIFY(MessageBox::ShownTexts().isEmpty());
}

void TestKeyboard::bufferLineLoadsByKey_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestKeyboard::bufferLineLoadsByKey()
{
    QFETCH(int, key);
    ShowPage(1);
    auto *name = Find<QLineEdit>("krbEdit");
    name->setText(QStringLiteral("Мойка"));
    Find<QSpinBox>("krbVis")->setValue(820);
    // Clicking BufferPut stores a line holding Мойка and a height of 820.
    QTest::mouseClick(Find<QWidget>("BufferPut"), Qt::LeftButton);
    // The fields change afterwards, so finding Мойка and 820 again later proves that the line was
    // loaded.
    name->setText(QStringLiteral("другой"));
    Find<QSpinBox>("krbVis")->setValue(1);
    auto *lines = Find<QListWidget>("Buffer");
    FocusRow(lines, lines->model()->index(0, 0));
    QTest::keyClick(lines, Qt::Key(key));
    QCOMPARE(name->text(), QStringLiteral("Мойка"));
    QCOMPARE(Find<QSpinBox>("krbVis")->value(), 820);
    QCOMPARE(m_main->Order().Count(), 0);
}

void TestKeyboard::contextMenuKeys_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("menu");
    QTest::newRow("tree, menu key") << QStringLiteral("TreeView1") << int(Qt::Key_Menu) << int(Qt::NoModifier)
                                    << QStringLiteral("TreeMenu");
    QTest::newRow("tree, Shift+F10") << QStringLiteral("TreeView1") << int(Qt::Key_F10) << int(Qt::ShiftModifier)
                                     << QStringLiteral("TreeMenu");
    QTest::newRow("buffer, Shift+F10") << QStringLiteral("Buffer") << int(Qt::Key_F10) << int(Qt::ShiftModifier)
                                       << QStringLiteral("BufferMenu");
    QTest::newRow("composition, menu key")
        << QStringLiteral("ListKP") << int(Qt::Key_Menu) << int(Qt::NoModifier) << QStringLiteral("CompositionMenu");
}

// The key opens the rows' menu at the current row; its first item does
// what a double-click does.
void TestKeyboard::contextMenuKeys()
{
    QFETCH(QString, view);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, menu);
    // One panel in the order and one buffer line, so each view has a row 0 to open a menu on.
    AddPanel(QStringLiteral("Полка"));
    ShowPage(1);
    QTest::mouseClick(Find<QWidget>("BufferPut"), Qt::LeftButton);
    auto *rows = m_main->findChild<QAbstractItemView *>(view);
    QVERIFY(rows);
    // The page is chosen so that the view with the rows is shown: page 0 for the tree, page 1 for
    // the others.
    ShowPage(rows == m_main->Tree() ? 0 : 1);
    FocusRow(rows, rows->model()->index(0, 0));
    // PName is set to х, so loading Полка from the tree shows up as a change.
    Find<QLineEdit>("PName")->setText(QStringLiteral("х"));
    // Kept to build the expected line: its name part followed by ", 7".
    const QString composition = Find<QListWidget>("ListKP")->item(0)->text();

    QString shown;
    // Declared outside the menu answer so it outlives it and can still answer a dialog that opens
    // after the menu closes.
    std::unique_ptr<WhenShown> count;
    // Answers the first popup menu shown: records its name, arms the count answer, then Down and
    // Return pick the item whose result is checked below.
    const WhenShown answer(QMenu::staticMetaObject, [&shown, &count](QWidget *popup) {
        shown = popup->objectName();
        // The count, if its dialog opens, is typed there.
        count = std::make_unique<WhenShown>(
            [](QWidget *dialog) {
                QTest::keyClick(dialog->focusWidget(), Qt::Key_7);
                QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
            },
            WhenShown::Expect::MaybeNone);
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    QTest::keyClick(rows, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(shown, menu);
    // Each menu is checked by its own result: the tree loads Полка into PName, the composition
    // line gets a count of 7, and the buffer loads the line's first |-separated field into
    // krbEdit.
    if (menu == u"TreeMenu")
        QCOMPARE(Find<QLineEdit>("PName")->text(), QStringLiteral("Полка"));
    if (menu == u"CompositionMenu")
        QCOMPARE(Find<QListWidget>("ListKP")->item(0)->text(), composition.section(u',', 0, 0) + QStringLiteral(", 7"));
    if (menu == u"BufferMenu")
        QCOMPARE(Find<QLineEdit>("krbEdit")->text(), Find<BoxBuffer>("BufferPanel")->Line(0).section(u'|', 0, 0));
    // Still the single panel from AddPanel: no menu item added one.
    QCOMPARE(m_main->Order().Count(), 1);
}

namespace {

// The letter a caption gives to Alt, upper case, or a null character.
QChar Letter(const QString &caption)
{
    // Example: "&Файл" gives Ф. A caption with no & or ending in & gives the null character, which
    // the distinctness checks treat as a failure.
    const qsizetype at = caption.indexOf(u'&');
    return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toUpper() : QChar();
}

// Alt and the letter of the caption, as the keyboard sends it.
void PressLetter(QWidget *target, const QString &caption)
{
    const QChar letter = Letter(caption);
    // The key code is the upper-case letter's code point and the text is the lower-case letter,
    // with Alt held.
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key(letter.unicode()), QString(letter.toLower()), Qt::AltModifier);
}

} // namespace

void TestKeyboard::InDialog(const char *item, const std::function<void(QDialog *)> &look)
{
    // Armed before the trigger, since the dialog is shown during it. Reject closes the dialog
    // whatever look did, so the trigger returns.
    const WhenShown answer([&look](QWidget *came) {
        auto *dialog = qobject_cast<QDialog *>(came);
        QVERIFY(dialog);
        // Keys go to the window that has the focus, as on a desktop.
        QApplication::setActiveWindow(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        look(dialog);
        dialog->reject();
    });
    m_main->Menu()->Action(QString::fromLatin1(item))->trigger();
}

// Each menu and each item has its own letter among its neighbours ("?" has
// no letter to give); Alt and a letter open the menu as a desktop program's.
void TestKeyboard::menusHaveLetters()
{
    const auto lettersOf = [](const QList<QAction *> &actions) {
        QString letters;
        for (const QAction *action : actions) {
            if (!action->isSeparator() && action->text() != u"?")
                letters.append(Letter(action->text()));
        }
        return letters;
    };
    const auto distinct = [](const QString &letters) {
        // Distinct when no item lacks a letter and the set is as large as the string: "ФПВ" gives
        // 3 against 3 and passes, "ФПФ" gives 2 against 3 and fails.
        return !letters.contains(QChar()) && QSet<QChar>(letters.begin(), letters.end()).size() == letters.size();
    };
    QMenuBar *bar = m_main->menuBar();
    QVERIFY2(distinct(lettersOf(bar->actions())), qPrintable(lettersOf(bar->actions())));
    for (QMenu *menu : bar->findChildren<QMenu *>()) {
        if (menu->objectName() != u"N39") // the reopen list: file names
            QVERIFY2(distinct(lettersOf(menu->actions())),
                     qPrintable(menu->objectName() + u' ' + lettersOf(menu->actions())));
    }
    QCOMPARE(bar->actions().first()->text(), QStringLiteral("&Файл"));

    QString opened;
    const WhenShown answer(QMenu::staticMetaObject, [&opened](QWidget *popup) {
        opened = popup->objectName();
        popup->close();
    });
    // Alt and the second top-level menu's letter must open the menu named N7; QTRY_COMPARE waits
    // in case the popup shows only after the key returns.
    m_main->activateWindow();
    PressLetter(m_main, bar->actions().at(1)->text());
    QTRY_COMPARE(opened, QStringLiteral("N7"));
}

// In the settings, Alt and a tab's letter turn to that tab, and a field's
// letter puts the cursor in that field.
void TestKeyboard::dialogLettersTurnTabsAndFocusFields()
{
    QString shownTab;
    QString focused;
    QString letters;
    InDialog("N27", [&](QDialog *dialog) {
        auto *pages = dialog->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        // Starting from tab 0, reaching TabSheet6 shows that the letter turned the tab.
        pages->setCurrentIndex(0);
        PressLetter(dialog, pages->tabText(5));
        shownTab = pages->currentWidget()->objectName();
        for (int i = 0; i < pages->count(); ++i)
            letters.append(Letter(pages->tabText(i)));
        // Only labels with a buddy can send focus by their letter, so only theirs are collected;
        // they go into one string with the tab letters and must not clash with them.
        for (const QLabel *label : pages->widget(5)->findChildren<QLabel *>()) {
            if (!label->buddy())
                continue;
            letters.append(Letter(label->text()));
            if (label->buddy()->objectName() == u"Kerf")
                PressLetter(dialog, label->text());
        }
        focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    });
    QCOMPARE(shownTab, QStringLiteral("TabSheet6"));
    QCOMPARE(focused, QStringLiteral("Kerf"));
    QVERIFY2(!letters.contains(QChar()) && QSet<QChar>(letters.begin(), letters.end()).size() == letters.size(),
             qPrintable(letters));
}

void TestKeyboard::ctrlTabTurnsTheTabsFromAnyControl_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("order tree") << QStringLiteral("TreeView1");
    QTest::newRow("name field") << QStringLiteral("PName");
    QTest::newRow("length") << QStringLiteral("Dlina");
    QTest::newRow("edge choice") << QStringLiteral("Tor1");
}

void TestKeyboard::ctrlTabTurnsTheTabsFromAnyControl()
{
    QFETCH(QString, focus);
    AddPanel(QStringLiteral("п1"));
    ShowPage(0);
    auto *control = m_main->findChild<QWidget *>(focus);
    QVERIFY(control);
    control->setFocus();
    auto *pages = Find<QTabWidget>("PageControl1");
    // The second key goes to whatever has the focus after the first turn. The count stays at 1
    // because neither key adds a panel, even from the name field.
    QTest::keyClick(control, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(m_main->Order().Count(), 1);
}

void TestKeyboard::undoKeysInAFieldActOnTheField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("redo");
    QTest::addColumn<int>("modifiers"); // of redo
    QTest::newRow("name, Ctrl+Y") << QStringLiteral("PName") << QStringLiteral("дверь") << int(Qt::Key_Y)
                                  << int(Qt::ControlModifier);
    QTest::newRow("name, Ctrl+Shift+Z") << QStringLiteral("PName") << QStringLiteral("дверь") << int(Qt::Key_Z)
                                        << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("description, Ctrl+Y") << QStringLiteral("PDescr") << QStringLiteral("дверь") << int(Qt::Key_Y)
                                         << int(Qt::ControlModifier);
    QTest::newRow("length, Ctrl+Y") << QStringLiteral("Dlina") << QStringLiteral("75") << int(Qt::Key_Y)
                                    << int(Qt::ControlModifier);
    QTest::newRow("count, Ctrl+Shift+Z") << QStringLiteral("Kol") << QStringLiteral("3") << int(Qt::Key_Z)
                                         << int(Qt::ControlModifier | Qt::ShiftModifier);
}

// In a field Ctrl+Z and Ctrl+Y take back and bring back what was typed
// there; the order keeps its panel. Outside the fields they act on the
// order.
void TestKeyboard::undoKeysInAFieldActOnTheField()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, redo);
    QFETCH(int, modifiers);
    AddPanel(QStringLiteral("п1"));
    auto *control = m_main->findChild<QWidget *>(field);
    QVERIFY(control);
    // A spin box keeps its text in a child QLineEdit, so the text is read from there.
    auto *edit =
        qobject_cast<QLineEdit *>(control) ? qobject_cast<QLineEdit *>(control) : control->findChild<QLineEdit *>();
    QVERIFY(edit);
    control->setFocus();
    // Select all, so the typing replaces the whole text and makes one change for Ctrl+Z to take
    // back.
    edit->selectAll();
    const QString before = edit->text();
    TypeText(control, typed);
    const QString after = edit->text();
    QVERIFY(after != before);
    QTest::keyClick(control, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), before);
    QCOMPARE(m_main->Order().Count(), 1);
    QTest::keyClick(control, Qt::Key(redo), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(edit->text(), after);
    QCOMPARE(m_main->Order().Count(), 1);

    // With the focus on the tree, the same keys undo and redo the panel itself: the count goes
    // from 1 to 0 and back to 1.
    m_main->Tree()->setFocus();
    QTest::keyClick(m_main->Tree(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_main->Order().Count(), 0);
    QTest::keyClick(m_main->Tree(), Qt::Key(redo), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_main->Order().Count(), 1);
}

void TestKeyboard::enterNeverCancels_data()
{
    QTest::addColumn<QString>("item");
    for (const char *item : {"N27", "N35", "N33", "N31", "N8", "N10", "N17", "N34", "N37", "N40", "N41", "N11", "N15",
                             "N21", "NSheets", "N12", "N14", "N13"})
        QTest::newRow(item) << QString::fromLatin1(item);
}

// Enter where a dialog opens with the focus never cancels it: "OK" is the
// default button, and the focus does not start on "Отмена".
void TestKeyboard::enterNeverCancels()
{
    QFETCH(QString, item);
    QString defaultButton;
    QString focus;
    // -1 marks a dialog still open after Enter; only a Rejected result fails the test.
    int result = -1;
    const WhenShown answer([&](QWidget *came) {
        auto *dialog = qobject_cast<QDialog *>(came);
        QVERIFY(dialog);
        QApplication::setActiveWindow(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        for (const QPushButton *button : dialog->findChildren<QPushButton *>()) {
            // Every default button's text is appended, so two defaults would read "OKOK" and fail
            // the compare.
            if (button->isDefault())
                defaultButton += button->text();
        }
        QWidget *focused = QApplication::focusWidget();
        focus = focused ? QString::fromLatin1(focused->metaObject()->className()) + u' ' + focused->objectName()
                        : QString();
        QTest::keyClick(focused ? focused : dialog, Qt::Key_Return);
        // Read before any reject below, so the result is the one Enter gave.
        result = dialog->isVisible() ? -1 : dialog->result();
        if (dialog->isVisible())
            dialog->reject();
    });
    m_main->Menu()->Action(item)->trigger();
    QCOMPARE(defaultButton, QStringLiteral("OK"));
    QVERIFY2(result != QDialog::Rejected, qPrintable(focus));
}

void TestKeyboard::edgeBoxesInReadingOrder_data()
{
    QTest::addColumn<QString>("item"); // the menu item of the dialog, none for the panels tab
    QTest::addColumn<QStringList>("order");
    QTest::newRow("panels tab") << QString()
                                << QStringList{QStringLiteral("Tor1"), QStringLiteral("Tor3"), QStringLiteral("Tor2"),
                                               QStringLiteral("Tor4")};
    // The page's scroll area takes no stop of its own on the way to the first field.
    QTest::newRow("panels tab, from its tab")
        << QString() << QStringList{QStringLiteral("qt_tabwidget_tabbar"), QStringLiteral("Schems")};
    QTest::newRow("rules editor") << QStringLiteral("N10")
                                  << QStringList{QStringLiteral("Torec1"), QStringLiteral("Torec3"),
                                                 QStringLiteral("Torec2"), QStringLiteral("Torec4")};
    QTest::newRow("settings, cutting page")
        << QStringLiteral("N27")
        << QStringList{QStringLiteral("SheetLength"), QStringLiteral("SheetWidth"),   QStringLiteral("SheetTexture"),
                       QStringLiteral("Kerf"),        QStringLiteral("Trim"),         QStringLiteral("Stages"),
                       QStringLiteral("Seconds"),     QStringLiteral("OffcutLength"), QStringLiteral("OffcutWidth"),
                       QStringLiteral("UseOffcuts"),  QStringLiteral("SawCutSizes")};
}

// Tab goes through the edge choices as they stand on the screen: the top
// one, the left, the right, the bottom; and through a page's fields from the
// top down.
void TestKeyboard::edgeBoxesInReadingOrder()
{
    QFETCH(QString, item);
    QFETCH(QStringList, order);
    QStringList visited;
    const auto walk = [&](QWidget *window) {
        auto *first = window->findChild<QWidget *>(order.first());
        // The tab that holds the first widget is made current, so that widget can take the focus.
        if (auto *pages = window->findChild<QTabWidget *>()) {
            for (int i = 0; i < pages->count(); ++i) {
                if (pages->widget(i)->isAncestorOf(first))
                    pages->setCurrentIndex(i);
            }
        }
        // Focus goes to the first name, then one Tab per further name; visited records where the
        // focus lands each time, and the whole list must equal order.
        first->setFocus();
        visited.append(QApplication::focusWidget()->objectName());
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget()->objectName());
        }
    };
    // An empty item walks the main window itself; otherwise the walk runs inside the dialog that
    // the menu item opens.
    if (item.isEmpty())
        walk(m_main);
    else
        InDialog(item.toLatin1().constData(), walk);
    QCOMPARE(visited, order);
}

// QTEST_MAIN rather than the GUI-less form, since these tests need widgets and a QApplication.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
