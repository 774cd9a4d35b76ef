/*
 * Drives the rules editor dialog with mouse and key events on a real main window, which a fixture
 * starts on a copy of the sample reference folder. The tests then check the rules file on disk,
 * the rules the window has loaded and the rule list on the boxes tab. Each test passes a Script
 * that RunEditorIn runs inside the dialog once it is shown, and the dialog is then closed with OK
 * or Cancel. Checks inside a script therefore see the tree and the form, and checks after it see
 * what closing kept or wrote. Headers and RulesBytes read the file back, so a test can compare
 * block headers or exact bytes before and after. init and cleanup make and drop the fixture around
 * every test, so no test sees another's edits.
 */
#include "GuiHelpers.h"
#include "WindowFixture.h"
#include "core/document/CloseOrderStep.h"
#include "gui/shell/MainMenu.h"
#include "gui/widgets/MessageBox.h"
#include "gui/shell/TMain.h"
#include "gui/shell/TPathToSpr.h"
#include "gui/shell/DirectoryCommands.h"
#include "core/model/OrderEdit.h"
#include "core/base/TextFile.h"
#include "core/rules/RuleEditing.h"
#include "gui/rules/RulePreviewWidget.h"
#include "gui/rules/TRules.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

// The rules editor, opened from the menu of the real window on a copy of the
// sample reference folder, driven through its controls.
class TestRulesEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void newRuleGoesToTheEnd();
    // The _data slots supply the rows QTest runs the test of the same name with, one run per row.
    void refusedCandidates_data();
    void refusedCandidates();
    void samePanelNameInAnotherRule();
    void ruleNameIsTakenAsTyped_data();
    void ruleNameIsTakenAsTyped();
    void overwriteKeepsPlaceInFile();
    void overwriteNeedsAPanelNode();
    void deleteRuleNodeRemovesItsPanels();
    void deleteKeyAsksButtonDoesNot();
    void cancelLeavesFileAsItWas();
    void okWithoutChangesKeepsBytes_data();
    void okWithoutChangesKeepsBytes();
    void okWithoutChangesKeepsAnotherWorkstationsRule();
    void loadIntoFormAndKeepValues();
    void previewShowsSelectedRule();
    void previewShowsItsTextsWhole();
    void treeByKeys();
    void orderClosedFirst();
    void fileThatCannotBeWritten();
    void twoWorkstationsKeepBothRules();
    void folderHeldOrGoneIsRefusedUpFront_data();
    void folderHeldOrGoneIsRefusedUpFront();

private:
    using Script = std::function<void(TRules *)>;
    // Opens "Справочники" → "Правила", runs the script in the dialog, then
    // closes it with the named button; false when the editor did not open.
    bool RunEditor(const Script &script, const char *closeWith = "OKBtn");
    // The same in another window.
    static bool RunEditorIn(TMain *window, const Script &script, const char *closeWith = "OKBtn");
    // A second workstation: another window on the same reference folder.
    std::unique_ptr<TMain> SecondWindow(Settings *settings) const;
    // The raw bytes of the rules file, or an empty array when it cannot be opened.
    QByteArray RulesBytes() const;
    // The rules of tests/data/rules/allfields.txt in the folder and in the window.
    bool UseRulesWithEveryField();
    QString RulesPath() const { return m_window->Path(QStringLiteral("Data/Rules.txt")); }
    // The opening header line of each block in the file, in file order.
    QStringList Headers() const;

    // Made anew in init and dropped in cleanup, so each test has its own window and folder copy.
    std::unique_ptr<WindowFixture> m_window;
    // Not owned: it points into m_window and is valid only while the fixture lives.
    TMain *m_main = nullptr;
};

namespace {

// Looks a control up by object name; qFatal ends the whole run rather than one test, so a renamed
// control stops everything at once instead of leading to a null dereference.
template <typename T>
T *Child(TRules *dialog, const char *name)
{
    T *widget = dialog->findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// Its top rows are rules and their children are the rules' panels, as Node walks them.
QTreeWidget *Tree(TRules *dialog)
{
    return Child<QTreeWidget>(dialog, "TreeView1");
}

// The rule rows' texts in tree order, used to compare the rule list before and after an action.
QStringList TopNodes(TRules *dialog)
{
    QStringList texts;
    for (int i = 0; i < Tree(dialog)->topLevelItemCount(); ++i)
        texts.append(Tree(dialog)->topLevelItem(i)->text(0));
    return texts;
}

// Returns the first top row whose text is rule, or with a panel name that row's first child with
// that text. An empty panel returns the rule row itself, and nullptr means no match, which the
// tests use to prove a row is gone.
QTreeWidgetItem *Node(TRules *dialog, const QString &rule, const QString &panel = {})
{
    for (int i = 0; i < Tree(dialog)->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = Tree(dialog)->topLevelItem(i);
        if (top->text(0) != rule)
            continue;
        if (panel.isEmpty())
            return top;
        for (int j = 0; j < top->childCount(); ++j) {
            if (top->child(j)->text(0) == panel)
                return top->child(j);
        }
    }
    return nullptr;
}

// Clicks the centre of the row's rectangle on the viewport, where the tree takes its mouse events;
// with twice a double-click follows, which the tests use to load a panel into the form.
void Click(TRules *dialog, QTreeWidgetItem *node, bool twice = false)
{
    QTreeWidget *tree = Tree(dialog);
    const QPoint at = tree->visualItemRect(node).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

// Presses a control by its object name with a real mouse click, so its handler runs as it does for
// a user.
void Tool(TRules *dialog, const char *name)
{
    QTest::mouseClick(Child<QWidget>(dialog, name), Qt::LeftButton);
}

// Selecting all and deleting first makes the field end with exactly text, not text added to the
// old value; an empty text just clears it.
void Retype(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    TypeText(edit, text);
}

// The rule name goes through the combo box's line edit; these are the two names a candidate panel
// is checked by.
void SetNames(TRules *dialog, const QString &rule, const QString &panel)
{
    Retype(Child<QComboBox>(dialog, "RuleName")->lineEdit(), rule);
    Retype(Child<QLineEdit>(dialog, "PanelName"), panel);
}

// Types the digits over the selected value instead of calling setValue, so the value passes
// through the spin box's own input handling.
void SetNumber(TRules *dialog, const char *name, int value)
{
    auto *spin = Child<QSpinBox>(dialog, name);
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(value));
}

} // namespace

void TestRulesEditor::initTestCase()
{
    // Test mode sends the standard writable locations to test directories, so whatever the window
    // stores there stays apart from the user's own.
    QStandardPaths::setTestModeEnabled(true);
}

// A start that fails fails the test here, before its slot runs.
void TestRulesEditor::init()
{
    m_window = std::make_unique<WindowFixture>(QStringLiteral(RALVEX_SAMPLE_DATA));
    QVERIFY(m_window->Start());
    m_main = m_window->main.get();
}

void TestRulesEditor::cleanup()
{
    // Resetting destroys the fixture and with it the window it owns, before the next init makes
    // another.
    m_window.reset();
}

bool TestRulesEditor::RunEditor(const Script &script, const char *closeWith)
{
    return RunEditorIn(m_main, script, closeWith);
}

bool TestRulesEditor::RunEditorIn(TMain *window, const Script &script, const char *closeWith)
{
    // A folder another workstation holds opens no editor.
    const WhenShown answer(
        [&](QWidget *came) {
            // Any other window that comes up fails here; QVERIFY returns from this lambda only,
            // and with no dialog there is nothing to close.
            auto *dialog = qobject_cast<TRules *>(came);
            QVERIFY(dialog);
            script(dialog);
            // Closed whatever the script did, so a failed check cannot leave the test waiting.
            if (dialog->isVisible())
                QTest::mouseClick(Child<QPushButton>(dialog, closeWith), Qt::LeftButton);
        },
        WhenShown::Expect::MaybeNone);
    // WhenShown has to be set up before this trigger, since the dialog comes up during it;
    // MaybeNone lets the trigger end with no window, which the refused cases rely on.
    window->Menu()->Action(QStringLiteral("N10"))->trigger();
    return answer.Came();
}

std::unique_ptr<TMain> TestRulesEditor::SecondWindow(Settings *settings) const
{
    // Its own settings, but the same home folder as the fixture, so both windows read and write
    // one rules file.
    return TMain::Start(*settings, QStringLiteral(RALVEX_HELP_DIR), m_window->home.path());
}

// Puts the file with every field in place of the rules file and reloads it into the window's
// document, so disk and window hold the same rules; false when the copy or the load fails.
bool TestRulesEditor::UseRulesWithEveryField()
{
    // QFile::copy does not overwrite an existing file, hence the remove first.
    if (!QFile::remove(RulesPath())
        || !QFile::copy(QStringLiteral(RALVEX_TEST_DATA "/rules/allfields.txt"), RulesPath()))
        return false;
    Status loaded;
    // Both the change itself and the load status it carried out must succeed.
    return m_main->Document().ChangeDirectories([&](ReferenceDirectories &d) { loaded = d.Rules.Load(RulesPath()); })
           && loaded.IsOk();
}

QByteArray TestRulesEditor::RulesBytes() const
{
    QFile file(RulesPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList TestRulesEditor::Headers() const
{
    QStringList lines;
    // An unreadable file yields no headers, so the comparisons that follow fail.
    if (!TextFile::ReadLines(RulesPath(), &lines))
        return {};
    QStringList headers;
    for (const QString &line : lines) {
        // A line starting with '<' but not "</" opens a block, as "<Антресоль:Бок>" does; closing
        // tags are left out.
        if (line.startsWith(u'<') && !line.startsWith(QLatin1String("</")))
            headers.append(line);
    }
    return headers;
}

void TestRulesEditor::newRuleGoesToTheEnd()
{
    // Taken before the edit, so the test can show the old headers keep their places and the new
    // one comes after them all.
    const QStringList before = Headers();
    QVERIFY(RunEditor([](TRules *dialog) {
        SetNames(dialog, QStringLiteral("Антресоль"), QStringLiteral("Бок"));
        SetNumber(dialog, "Kol", 2);
        SetNumber(dialog, "Height", 16);
        Child<QCheckBox>(dialog, "hStat")->click();
        // Enter in any field adds the panel; it does not close the dialog.
        QTest::keyClick(Child<QLineEdit>(dialog, "PanelName"), Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QCOMPARE(TopNodes(dialog).last(), QStringLiteral("Антресоль"));
        QTreeWidgetItem *node = Node(dialog, QStringLiteral("Антресоль"));
        QCOMPARE(node->childCount(), 1);
        QCOMPARE(node->child(0)->text(0), QStringLiteral("Бок"));
    }));
    // No message came up, so the candidate passed every check.
    QCOMPARE(MessageBox::ShownTexts(), QStringList());
    const QStringList after = Headers();
    QCOMPARE(after.size(), before.size() + 1);
    // Every old header keeps its text and position.
    QCOMPARE(after.mid(0, before.size()), before);
    QCOMPARE(after.last(), QStringLiteral("<Антресоль:Бок>"));
    // Entries run in file order, one per header, so the new entry sits at the old header count.
    const TKorobPanel &added = m_main->Directories().Rules.Item(before.size());
    QCOMPARE(added.Kol, 2);
    QCOMPARE(added.Height, 16);
    QVERIFY(added.hStat);
    // Cutting, Mater and Torec4 were never touched, so these are the values the form starts with.
    QVERIFY(added.Cutting);
    QCOMPARE(added.Mater, QStringLiteral("ЛДСП-16"));
    QCOMPARE(added.Torec4, QStringLiteral("Нет"));
    // The boxes tab offers the new rule at once.
    QVERIFY(m_window->Find<QComboBox>("Rulez")->findText(QStringLiteral("Антресоль")) >= 0);
}

// Each row holds names that must be refused and the exact text expected; every failed check adds a
// line ending in '\r', so empty names give two lines in one message.
void TestRulesEditor::refusedCandidates_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("message");
    QTest::newRow("panel name taken in the rule")
        << "Ящик"
        << "Дно ящика" << QStringLiteral("Название панели должно быть уникальным в пределах правила") + u'\r';
    QTest::newRow("both names empty") << ""
                                      << ""
                                      << QStringLiteral("Панель должна иметь название") + u'\r'
                                             + QStringLiteral("Правило должно иметь название") + u'\r';
    QTest::newRow("colon in the rule name")
        << "Шкаф:угловой"
        << "Бок" << QStringLiteral("Название правила не должно содержать символ \":\"\r");
    QTest::newRow("both angle brackets")
        << "Шкаф"
        << "<Бок>" << QStringLiteral("Название панели не должно содержать одновременно символы \"<\" и \">\"\r");
}

// When Add is refused, the tree keeps its rows and the file keeps its bytes.
void TestRulesEditor::refusedCandidates()
{
    QFETCH(QString, rule);
    QFETCH(QString, panel);
    QFETCH(QString, message);
    const QByteArray before = RulesBytes();
    QVERIFY(RunEditor([&](TRules *dialog) {
        const QStringList nodes = TopNodes(dialog);
        SetNames(dialog, rule, panel);
        Tool(dialog, "AddBtnButton");
        // Exactly one message, with every failed check in it.
        QCOMPARE(MessageBox::ShownTexts(), QStringList{message});
        QCOMPARE(TopNodes(dialog), nodes);
    }));
    QCOMPARE(RulesBytes(), before);
}

// A panel name only has to be unique within its rule: "Дно ящика", refused under "Ящик", is
// accepted under "Пенал".
void TestRulesEditor::samePanelNameInAnotherRule()
{
    QVERIFY(RunEditor([](TRules *dialog) {
        SetNames(dialog, QStringLiteral("Пенал"), QStringLiteral("Дно ящика"));
        Tool(dialog, "AddBtnButton");
        QTreeWidgetItem *rule = Node(dialog, QStringLiteral("Пенал"));
        // The panel is added as the last child of the existing rule row, with no new rule row.
        QCOMPARE(rule->child(rule->childCount() - 1)->text(0), QStringLiteral("Дно ящика"));
    }));
    QCOMPARE(MessageBox::ShownTexts(), QStringList());
    QCOMPARE(Headers().last(), QStringLiteral("<Пенал:Дно ящика>"));
}

// A rule name is taken as typed, never completed to a rule it begins like.
void TestRulesEditor::ruleNameIsTakenAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("the beginning of a rule's name") << QStringLiteral("Шкаф");
    QTest::newRow("a rule's name in other letter case") << QStringLiteral("пенал");
}

void TestRulesEditor::ruleNameIsTakenAsTyped()
{
    QFETCH(QString, typed);
    QVERIFY(RunEditor([&](TRules *dialog) {
        auto *rule = Child<QComboBox>(dialog, "RuleName");
        // The completer works in the active window, after a key it knows.
        dialog->activateWindow();
        QApplication::setActiveWindow(dialog);
        rule->lineEdit()->setFocus();
        rule->lineEdit()->clear();
        // Key_A only gives the event a key code; the character itself travels as the event's text,
        // so Cyrillic letters arrive as typed.
        for (const QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, rule->lineEdit(), Qt::Key_A, QString(c), Qt::NoModifier);
        // With no completion the box holds only what was typed; "Шкаф" stays "Шкаф" even though
        // "Шкаф навесной" exists.
        QCOMPARE(rule->currentText(), typed);
        Retype(Child<QLineEdit>(dialog, "PanelName"), QStringLiteral("Перегородка"));
        Tool(dialog, "AddBtnButton");
    }));
    // The new header uses the name exactly as typed, letter case included.
    QCOMPARE(Headers().last(), QStringLiteral("<%1:Перегородка>").arg(typed));
}

void TestRulesEditor::overwriteKeepsPlaceInFile()
{
    const QStringList before = Headers();
    // The header's position in the file is also the entry's index in Rules, which lets the test
    // read the entry before and after.
    const int shelf = before.indexOf(QStringLiteral("<Шкаф навесной:Полка>"));
    QVERIFY(shelf > 0);
    // A copy rather than a reference, so the later comparisons see the values as they were loaded.
    const TKorobPanel loaded = m_main->Directories().Rules.Item(shelf);
    QVERIFY(RunEditor([](TRules *dialog) {
        QTreeWidgetItem *node = Node(dialog, QStringLiteral("Шкаф навесной"), QStringLiteral("Полка"));
        // The double-click loads the panel into the form; a single click would only select it.
        Click(dialog, node, true);
        QCOMPARE(Child<QLineEdit>(dialog, "PanelName")->text(), QStringLiteral("Полка"));
        Retype(Child<QLineEdit>(dialog, "PanelName"), QStringLiteral("Полка съемная"));
        SetNumber(dialog, "Kol", 3);
        Tool(dialog, "ChangeBtnButton");
        QCOMPARE(node->text(0), QStringLiteral("Полка съемная"));
        // The renamed row keeps its place as the fourth child of its rule.
        QCOMPARE(node->parent()->indexOfChild(node), 3);
    }));
    QCOMPARE(MessageBox::ShownTexts(), QStringList());
    QStringList expected = before;
    // Only this header changes; every other one keeps its text and its place.
    expected[shelf] = QStringLiteral("<Шкаф навесной:Полка съемная>");
    QCOMPARE(Headers(), expected);
    const TKorobPanel &entry = m_main->Directories().Rules.Item(shelf);
    QCOMPARE(entry.Kol, 3);
    QCOMPARE(entry.Width, loaded.Width); // the other fields as loaded
    QCOMPARE(entry.Depth, loaded.Depth);
    QCOMPARE(entry.Torec1, loaded.Torec1);
}

void TestRulesEditor::overwriteNeedsAPanelNode()
{
    QVERIFY(RunEditor(
        [](TRules *dialog) {
            // Change with nothing selected gives the first refusal, and with only the rule row
            // selected the second.
            SetNames(dialog, QStringLiteral("Ящик"), QStringLiteral("Дно ящика"));
            Tool(dialog, "ChangeBtnButton");
            Click(dialog, Node(dialog, QStringLiteral("Ящик")));
            Tool(dialog, "ChangeBtnButton");
            // Moved to another rule, a node stays where it was and matches no entry.
            Click(dialog, Node(dialog, QStringLiteral("Ящик"), QStringLiteral("Дно ящика")));
            SetNames(dialog, QStringLiteral("Пенал"), QStringLiteral("Дно ящика"));
            // This overwrite is accepted: the entry moves under "Пенал" in the working copy while
            // its row stays under "Ящик".
            Tool(dialog, "ChangeBtnButton");
            QVERIFY(Node(dialog, QStringLiteral("Ящик"), QStringLiteral("Дно ящика")));
            QCOMPARE(dialog->WorkingCopy().FindPanel(QStringLiteral("Дно ящика"), QStringLiteral("Пенал"))->Kol, 1);
            // That row now matches no entry, so this press gives the third refusal.
            Tool(dialog, "ChangeBtnButton");
        },
        "CancelBtn"));
    // Three refusals with the same text; Cancel drops the accepted overwrite.
    QCOMPARE(MessageBox::ShownTexts(), QStringList(3, QStringLiteral("Не выделена панель для замены!")));
}

void TestRulesEditor::deleteRuleNodeRemovesItsPanels()
{
    QVERIFY(RunEditor([](TRules *dialog) {
        // Deleting a rule row removes every panel of that rule.
        Click(dialog, Node(dialog, QStringLiteral("Ящик")));
        Tool(dialog, "DeleteBtnButton");
        QVERIFY(!Node(dialog, QStringLiteral("Ящик")));
        // The last panel of a rule goes, its node stays and takes a new panel.
        Click(dialog, Node(dialog, QStringLiteral("Пенал"), QStringLiteral("Бок")));
        QTreeWidgetItem *rule = Node(dialog, QStringLiteral("Пенал"));
        // Always takes the first child, because the remaining rows move up after each delete.
        while (rule->childCount() > 0) {
            Click(dialog, rule->child(0));
            Tool(dialog, "DeleteBtnButton");
        }
        QVERIFY(Node(dialog, QStringLiteral("Пенал")));
        SetNames(dialog, QStringLiteral("Пенал"), QStringLiteral("Бок"));
        Tool(dialog, "AddBtnButton");
        // Adding to the emptied rule reuses its row rather than creating a second "Пенал" row.
        QCOMPARE(TopNodes(dialog).count(QStringLiteral("Пенал")), 1);
        QCOMPARE(rule->childCount(), 1);
    }));
    QCOMPARE(MessageBox::ShownTexts(), QStringList()); // the button asks nothing
    const QStringList headers = Headers();
    QVERIFY(!headers.isEmpty());
    // No block of the deleted rule is left in the file.
    for (const QString &header : headers)
        QVERIFY2(!header.startsWith(QStringLiteral("<Ящик:")), qPrintable(header));
    QCOMPARE(headers.filter(QStringLiteral("<Пенал:")), QStringList{QStringLiteral("<Пенал:Бок>")});
    // The boxes tab no longer offers the deleted rule.
    QCOMPARE(m_window->Find<QComboBox>("Rulez")->findText(QStringLiteral("Ящик")), -1);
}

void TestRulesEditor::deleteKeyAsksButtonDoesNot()
{
    QVERIFY(RunEditor(
        [](TRules *dialog) {
            QTreeWidgetItem *node = Node(dialog, QStringLiteral("Ящик"), QStringLiteral("Бок ящика"));
            Click(dialog, node);
            // The answer is queued before the key, because the question is asked while the key is
            // handled.
            MessageBox::QueueAnswer(QMessageBox::No);
            QTest::keyClick(Tree(dialog), Qt::Key_Delete);
            QCOMPARE(MessageBox::ShownTexts(), QStringList{QStringLiteral("Удалить?")});
            // Answering No keeps both the row and the entry.
            QVERIFY(Node(dialog, QStringLiteral("Ящик"), QStringLiteral("Бок ящика")));
            MessageBox::QueueAnswer(QMessageBox::Yes);
            QTest::keyClick(Tree(dialog), Qt::Key_Delete);
            QVERIFY(!Node(dialog, QStringLiteral("Ящик"), QStringLiteral("Бок ящика")));
            QVERIFY(!dialog->WorkingCopy().FindPanel(QStringLiteral("Бок ящика"), QStringLiteral("Ящик")));
            // Cleared, so the check after the button sees only what the button itself shows.
            MessageBox::ClearShown();
            Click(dialog, Node(dialog, QStringLiteral("Ящик"), QStringLiteral("Дно ящика")));
            Tool(dialog, "DeleteBtnButton");
            QCOMPARE(MessageBox::ShownTexts(), QStringList());
            QVERIFY(!Node(dialog, QStringLiteral("Ящик"), QStringLiteral("Дно ящика")));
        },
        "CancelBtn"));
}

void TestRulesEditor::cancelLeavesFileAsItWas()
{
    const QByteArray before = RulesBytes();
    const int entries = m_main->Directories().Rules.Count();
    QVERIFY(RunEditor(
        [](TRules *dialog) {
            SetNames(dialog, QStringLiteral("Антресоль"), QStringLiteral("Бок"));
            Tool(dialog, "AddBtnButton");
            Click(dialog, Node(dialog, QStringLiteral("Тумба напольная")));
            Tool(dialog, "DeleteBtnButton");
            Click(dialog, Node(dialog, QStringLiteral("Ящик"), QStringLiteral("Дно ящика")), true);
            SetNumber(dialog, "Kol", 9);
            Tool(dialog, "ChangeBtnButton");
        },
        "CancelBtn"));
    QCOMPARE(RulesBytes(), before);
    QCOMPARE(m_main->Directories().Rules.Count(), entries);
    // The window keeps the loaded count of 1, not the 9 set in the dialog.
    QCOMPARE(m_main->Directories().Rules.FindPanel(QStringLiteral("Дно ящика"), QStringLiteral("Ящик"))->Kol, 1);
    // The choice lists are refilled all the same: the boxes tab shows the first rule.
    QCOMPARE(m_window->Find<QComboBox>("Rulez")->currentText(), QStringLiteral("Пенал"));
}

void TestRulesEditor::okWithoutChangesKeepsBytes_data()
{
    QTest::addColumn<QString>("fixture");
    // An empty fixture uses the sample file as it is; a path replaces the file before the test.
    QTest::newRow("sample folder") << QString();
    QTest::newRow("every field set") << QStringLiteral(RALVEX_TEST_DATA "/rules/allfields.txt");
}

void TestRulesEditor::okWithoutChangesKeepsBytes()
{
    QFETCH(QString, fixture);
    if (!fixture.isEmpty()) {
        QVERIFY(QFile::remove(RulesPath()));
        QVERIFY(QFile::copy(fixture, RulesPath()));
        Status loaded;
        // Reloads the replaced file into the window, so the editor starts from the file on disk.
        QVERIFY(
            m_main->Document().ChangeDirectories([&](ReferenceDirectories &d) { loaded = d.Rules.Load(RulesPath()); }));
        QVERIFY(loaded);
    }
    // Exact bytes, so line ends, encoding and field order all count.
    const QByteArray before = RulesBytes();
    QVERIFY(!before.isEmpty());
    QVERIFY(RunEditor([](TRules *dialog) {
        // Loading a panel into the form and moving about changes nothing.
        QTreeWidgetItem *first = Tree(dialog)->topLevelItem(0)->child(0);
        Click(dialog, first, true);
    }));
    QCOMPARE(MessageBox::ShownTexts(), QStringList());
    QCOMPARE(RulesBytes(), before);
}

// A rule another workstation wrote while this editor stood open unchanged:
// "OK" asks nothing, writes nothing, and the window takes that rule.
void TestRulesEditor::okWithoutChangesKeepsAnotherWorkstationsRule()
{
    QByteArray other = RulesBytes();
    // A block in the file's format: header, key=value lines and closing tag, each line ending in
    // CR LF.
    const QString block = QStringLiteral("<Антресоль:Бок>\r\nMater=ЛДСП-16\r\nKol=2\r\n</Антресоль:Бок>\r\n");
    // Encoded to windows-1251 before being added to the raw bytes read from the file.
    other += QStringEncoder("windows-1251").encode(block);
    QVERIFY(RunEditor([&](TRules *) {
        // Written while the dialog is open, as another workstation would write it.
        QFile file(RulesPath());
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(other) == other.size());
    }));
    QCOMPARE(MessageBox::ShownTexts(), QStringList());
    // OK leaves the other workstation's bytes exactly as written.
    QCOMPARE(RulesBytes(), other);
    // The window now holds the other workstation's rule as well.
    QVERIFY(m_main->Directories().Rules.FindPanel(QStringLiteral("Бок"), QStringLiteral("Антресоль")));
}

void TestRulesEditor::loadIntoFormAndKeepValues()
{
    QVERIFY(UseRulesWithEveryField());
    QVERIFY(RunEditor(
        [](TRules *dialog) {
            // A double-click loads every field of the entry into the form.
            Click(dialog, Node(dialog, QStringLiteral("Антресоль двойная"), QStringLiteral("Бок левый")), true);
            QCOMPARE(Child<QComboBox>(dialog, "RuleName")->currentText(), QStringLiteral("Антресоль двойная"));
            // A negative width loads as it is, with no clamping to zero.
            QCOMPARE(Child<QSpinBox>(dialog, "Width")->value(), -4);
            QCOMPARE(Child<QSpinBox>(dialog, "Height")->value(), 700);
            QCOMPARE(Child<QSpinBox>(dialog, "Depth")->value(), 18);
            QVERIFY(Child<QCheckBox>(dialog, "wStat")->isChecked());
            QVERIFY(Child<QCheckBox>(dialog, "dStat")->isChecked());
            QCOMPARE(Child<QComboBox>(dialog, "Mater")->currentText(), QStringLiteral("ЛДСП-22"));
            QCOMPARE(Child<QComboBox>(dialog, "Slot")->currentText(), QStringLiteral("Поперек"));
            QCOMPARE(Child<QComboBox>(dialog, "LineUp")->currentText(), QStringLiteral("Глубине"));
            QCOMPARE(Child<QComboBox>(dialog, "Direction")->currentText(), QStringLiteral("Фронтальная"));
            QCOMPARE(Child<QComboBox>(dialog, "Torec1")->currentText(), QStringLiteral("АБС-1"));
            QCOMPARE(Child<QComboBox>(dialog, "Torec3")->currentText(), QStringLiteral("ПВХ-0,4"));
            QCOMPARE(Child<QSpinBox>(dialog, "Kol")->value(), 10000);
            QVERIFY(Child<QCheckBox>(dialog, "Cutting")->isChecked());
            // Types that are not in the lists read as empty.
            Click(dialog, Node(dialog, QStringLiteral("Антресоль двойная"), QStringLiteral("Полка: средняя")), true);
            QCOMPARE(Child<QComboBox>(dialog, "Mater")->currentText(), QString());
            QCOMPARE(Child<QComboBox>(dialog, "Torec4")->currentText(), QString());
            // The spin boxes cover the full int range: these are the largest and smallest int
            // values.
            QCOMPARE(Child<QSpinBox>(dialog, "Width")->value(), 2147483647);
            QCOMPARE(Child<QSpinBox>(dialog, "Height")->value(), -2147483648);
            QVERIFY(!Child<QCheckBox>(dialog, "Cutting")->isChecked());
        },
        "CancelBtn"));
    // The next opening keeps the names, numbers, flags and count, and starts
    // the fixed lists and the type lists at their first entries.
    QVERIFY(RunEditor([](TRules *dialog) {
        QCOMPARE(Child<QComboBox>(dialog, "RuleName")->currentText(), QStringLiteral("Антресоль двойная"));
        QCOMPARE(Child<QLineEdit>(dialog, "PanelName")->text(), QStringLiteral("Полка: средняя"));
        QCOMPARE(Child<QSpinBox>(dialog, "Width")->value(), 2147483647);
        QVERIFY(Child<QCheckBox>(dialog, "hStat")->isChecked());
        QVERIFY(!Child<QCheckBox>(dialog, "Cutting")->isChecked());
        // Kol is 1 here, not the 10000 of the panel loaded first.
        QCOMPARE(Child<QSpinBox>(dialog, "Kol")->value(), 1);
        QCOMPARE(Child<QComboBox>(dialog, "Slot")->currentIndex(), 0);
        QCOMPARE(Child<QComboBox>(dialog, "LineUp")->currentIndex(), 0);
        QCOMPARE(Child<QComboBox>(dialog, "Direction")->currentIndex(), 0);
        QCOMPARE(Child<QComboBox>(dialog, "Mater")->currentText(), QStringLiteral("ЛДСП-16"));
        QCOMPARE(Child<QComboBox>(dialog, "Torec4")->currentText(), QStringLiteral("Нет"));
        // A rule name that is gone is not kept.
        Click(dialog, Node(dialog, QStringLiteral("Антресоль двойная")));
        Tool(dialog, "DeleteBtnButton");
    }));
    QVERIFY(RunEditor([](TRules *dialog) {
        // The kept rule name is cleared because that rule no longer exists.
        QCOMPARE(Child<QComboBox>(dialog, "RuleName")->currentText(), QString());
        QCOMPARE(Tree(dialog)->topLevelItemCount(), 0);
    }));
    // OK with no rules writes an empty file.
    QCOMPARE(RulesBytes(), QByteArray());
}

void TestRulesEditor::previewShowsSelectedRule()
{
    QVERIFY(RunEditor(
        [](TRules *dialog) {
            auto *preview = Child<RulePreviewWidget>(dialog, "Preview");
            // A single click on a panel row shows its whole rule, not only that panel.
            Click(dialog, Node(dialog, QStringLiteral("Ящик"), QStringLiteral("Дно ящика")));
            QCOMPARE(preview->Preview().rule, QStringLiteral("Ящик"));
            QCOMPARE(preview->Preview().height, 150);
            // The four panels of "Ящик" in the sample.
            QCOMPARE(preview->Preview().panels.size(), 4);
            // A reduction larger than the box shows at once after the overwrite.
            Click(dialog, Node(dialog, QStringLiteral("Ящик"), QStringLiteral("Дно ящика")), true);
            SetNumber(dialog, "Width", 500);
            Tool(dialog, "ChangeBtnButton");
            // The invalid size shows in the accessible description, which the test reads in place
            // of pixels.
            QVERIFY(preview->accessibleDescription().contains(QStringLiteral("неверный размер")));
            // Painting the invalid state must still give an image.
            const QImage image = preview->grab().toImage();
            QVERIFY(!image.isNull());
        },
        "CancelBtn"));
}

// At the size the editor first opens with, on the screen the tests use, the
// preview of any rule shows its texts whole: a rule without defaults, long
// panel names, sizes of ten digits.
void TestRulesEditor::previewShowsItsTextsWhole()
{
    // The width checks below hold only at this screen size, so any other size fails here first.
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1280, 800));
    QVERIFY(UseRulesWithEveryField());
    QVERIFY(RunEditor(
        [](TRules *dialog) {
            QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(dialog->geometry()));
            auto *preview = Child<RulePreviewWidget>(dialog, "Preview");
            QFont bold = preview->font();
            bold.setBold(true);
            const QFontMetrics plain(preview->font());
            const QFontMetrics strong(bold);
            // The margin and left edge of the panel texts, in pixels, that the checks below
            // assume.
            const int margin = 6;
            const int textLeft = 64;
            for (int i = 0; i < Tree(dialog)->topLevelItemCount(); ++i) {
                Click(dialog, Tree(dialog)->topLevelItem(i));
                const RulePreview &shown = preview->Preview();
                // Builds the sizes line the preview is expected to draw, with the suffix only when
                // the rule has no defaults.
                const QString sizes = QStringLiteral("В × Ш × Г: %1 × %2 × %3%4")
                                          .arg(shown.height)
                                          .arg(shown.width)
                                          .arg(shown.depth)
                                          .arg(shown.fromDefaults ? QString() : QStringLiteral(" (без подстановки)"));
                // The bold rule name must fit in the width less a margin on each side.
                QVERIFY2(strong.horizontalAdvance(shown.rule) + 2 * margin <= preview->width(), qPrintable(shown.rule));
                QVERIFY2(plain.horizontalAdvance(sizes) + 2 * margin <= preview->width(), qPrintable(sizes));
                for (const RulePreview::Panel &panel : shown.panels) {
                    const QString name = QStringLiteral("%1 — %2 шт.").arg(panel.name).arg(panel.count);
                    QString size = QStringLiteral("%1 × %2").arg(panel.length).arg(panel.width);
                    if (!panel.valid)
                        size += QStringLiteral(" — неверный размер");
                    // Panel texts start at textLeft, so only the width to its right, less one
                    // margin, is theirs.
                    const int room = preview->width() - textLeft - margin;
                    QVERIFY2(strong.horizontalAdvance(name) <= room, qPrintable(name));
                    QVERIFY2(plain.horizontalAdvance(size) <= room, qPrintable(size));
                }
            }
            // Lets pending layout run, so the scroll bar's visibility is up to date.
            QCoreApplication::processEvents();
            // No horizontal scroll bar means every line fit across the preview.
            QVERIFY(!Child<QScrollArea>(dialog, "PreviewArea")->horizontalScrollBar()->isVisible());
        },
        "CancelBtn"));
}

// F2 and Space load a panel row into the form as a double-click does, the
// context-menu key opens the rows' menu, and Enter on a focused button
// presses that button rather than adding.
void TestRulesEditor::treeByKeys()
{
    QVERIFY(RunEditor(
        [](TRules *dialog) {
            QTreeWidget *tree = Tree(dialog);
            auto *panelName = Child<QLineEdit>(dialog, "PanelName");
            // The tree needs focus, or the keys sent below would not reach it.
            tree->setFocus();
            tree->setCurrentItem(Node(dialog, QStringLiteral("Ящик"), QStringLiteral("Дно ящика")));
            QTest::keyClick(tree, Qt::Key_F2);
            QCOMPARE(panelName->text(), QStringLiteral("Дно ящика"));
            tree->setCurrentItem(Node(dialog, QStringLiteral("Ящик"), QStringLiteral("Бок ящика")));
            QTest::keyClick(tree, Qt::Key_Space);
            QCOMPARE(panelName->text(), QStringLiteral("Бок ящика"));

            tree->setCurrentItem(Node(dialog, QStringLiteral("Ящик"), QStringLiteral("Стенка ящика")));
            QString menu;
            // Set up before the key so it catches the popup; Down then Return triggers the entry
            // that the check below expects to load the row.
            const WhenShown answer([&menu](QWidget *popup) {
                menu = popup->objectName();
                QTest::keyClick(popup, Qt::Key_Down);
                QTest::keyClick(popup, Qt::Key_Return);
            });
            QTest::keyClick(tree, Qt::Key_Menu);
            QCOMPARE(menu, QStringLiteral("TreeMenu"));
            QCOMPARE(panelName->text(), QStringLiteral("Стенка ящика"));

            // The count before the key, so the test can show that exactly one row is removed.
            const int panels = Node(dialog, QStringLiteral("Ящик"))->childCount();
            auto *remove = Child<QWidget>(dialog, "DeleteBtnButton");
            remove->setFocus();
            // Return on the focused delete button deletes the current row and asks nothing.
            QTest::keyClick(remove, Qt::Key_Return);
            QCOMPARE(Node(dialog, QStringLiteral("Ящик"))->childCount(), panels - 1);
            QVERIFY(!Node(dialog, QStringLiteral("Ящик"), QStringLiteral("Стенка ящика")));
            QVERIFY(MessageBox::ShownTexts().isEmpty());
        },
        "CancelBtn"));
}

void TestRulesEditor::orderClosedFirst()
{
    // An order with one panel makes the editor ask to close it before opening.
    OrderEdit edit;
    edit.Append(TMyPanel());
    m_main->Document().Apply(edit);
    // Answering No keeps the order open and opens no editor.
    MessageBox::QueueAnswer(QMessageBox::No);
    QVERIFY(!RunEditor([](TRules *) {}));
    QCOMPARE(
        MessageBox::ShownTexts().value(0),
        QStringLiteral("Перед изменением справочника необходимо закрыть заказ; заказ будет сохранен, продолжить?"));
    // The order still holds its one panel.
    QCOMPARE(m_main->Order().Count(), 1);
}

void TestRulesEditor::fileThatCannotBeWritten()
{
    QVERIFY(RunEditor([this](TRules *dialog) {
        SetNames(dialog, QStringLiteral("Антресоль"), QStringLiteral("Бок"));
        Tool(dialog, "AddBtnButton");
        // A folder where the file should be: the save fails and the old
        // "file" stays. The user is asked first whether to write over what
        // is now on disk.
        QVERIFY(QFile::remove(RulesPath()));
        QVERIFY(QDir().mkpath(RulesPath()));
        MessageBox::QueueAnswer(QMessageBox::Yes);
    }));
    // Two messages: the question whether to write over what is now on disk, then the failure,
    // which names the file.
    QCOMPARE(MessageBox::ShownTexts().size(), 2);
    QVERIFY(MessageBox::ShownTexts().last().contains(QStringLiteral("Rules.txt")));
    // The folder put in place of the file is still there.
    QVERIFY(QFileInfo(RulesPath()).isDir());
    // The edit stays in force for a second try, and the boxes tab shows the
    // rules in force.
    QVERIFY(m_main->Directories().Rules.FindPanel(QStringLiteral("Бок"), QStringLiteral("Антресоль")));
    QVERIFY(m_window->Find<QComboBox>("Rulez")->findText(QStringLiteral("Антресоль")) >= 0);
}

// Both workstations read the rules at their start; each adds a rule. The
// second editor shows the rules as the first wrote them, so both are kept.
void TestRulesEditor::twoWorkstationsKeepBothRules()
{
    // Settings of its own inside the copied folder, so the second window does not share the first
    // one's.
    Settings secondSettings(m_window->Path(QStringLiteral("второй.ini")));
    const auto second = SecondWindow(&secondSettings);
    // Builds a script that adds panel "Бок" to the given rule.
    const auto add = [](const QString &rule) {
        return [rule](TRules *dialog) {
            SetNames(dialog, rule, QStringLiteral("Бок"));
            Tool(dialog, "AddBtnButton");
        };
    };
    // The first workstation writes its rule before the second editor opens.
    QVERIFY(RunEditor(add(QStringLiteral("Антресоль"))));
    QVERIFY(RunEditorIn(second.get(), add(QStringLiteral("Полка навесная"))));
    QCOMPARE(MessageBox::ShownTexts(), QStringList());
    const QStringList headers = Headers();
    QVERIFY(headers.contains(QStringLiteral("<Антресоль:Бок>")));
    QVERIFY(headers.contains(QStringLiteral("<Полка навесная:Бок>")));
    // The second window has loaded the first workstation's rule as well.
    QVERIFY(second->Directories().Rules.FindPanel(QStringLiteral("Бок"), QStringLiteral("Антресоль")));
}

void TestRulesEditor::folderHeldOrGoneIsRefusedUpFront_data()
{
    QTest::addColumn<bool>("held");
    QTest::newRow("the other workstation's editor is open") << true;
    QTest::newRow("folder that cannot be written") << false;
}

void TestRulesEditor::folderHeldOrGoneIsRefusedUpFront()
{
    QFETCH(bool, held);
    const QByteArray before = RulesBytes();
    Settings secondSettings(m_window->Path(QStringLiteral("второй.ini")));
    const auto second = SecondWindow(&secondSettings);
    // Only the row that is not held points the second window at another folder, one the row's name
    // says cannot be written.
    if (!held)
        second->PathDialog()->SetFolderText(m_window->Path(QStringLiteral("Отключенный диск")));
    // The second workstation's order is not closed for an editor that cannot open.
    TMyPanel panel;
    panel.Name = QStringLiteral("Полка");
    // A material from the second window's own lists, so the panel refers to that window's
    // directories.
    panel.Mater = &second->Directories().Maters.Item(0);
    OrderEdit edit;
    edit.Append(panel);
    second->Document().Apply(edit);
    bool secondOpened = true;
    // The second editor is tried while the first is open, so in the held row the first window
    // holds the folder.
    QVERIFY(RunEditor(
        [&](TRules *) {
            secondOpened = RunEditorIn(second.get(), [](TRules *dialog) {
                SetNames(dialog, QStringLiteral("Полка навесная"), QStringLiteral("Бок"));
                Tool(dialog, "AddBtnButton");
            });
        },
        "CancelBtn"));
    // Refused before any dialog appeared, so the inner script never ran.
    QVERIFY(!secondOpened);
    QCOMPARE(second->Order().Count(), 1);
    // One message, which must begin with the text for this row's case.
    QCOMPARE(MessageBox::ShownTexts().size(), 1);
    const QString expected = held ? QStringLiteral("Справочники в папке \"")
                                  : QStringLiteral("Нет доступа на запись к папке справочников \"");
    QVERIFY2(MessageBox::ShownTexts().first().startsWith(expected), qPrintable(MessageBox::ShownTexts().first()));
    // The file keeps its bytes; the first editor was closed with Cancel.
    QCOMPARE(RulesBytes(), before);
}

// Creates the application object and runs every private slot of the class in order.
QTEST_MAIN(TestRulesEditor)
#include "tst_ruleseditor.moc"
