/*
 * Drives the boxes tab of the main window through its real widgets, the way a user does, on a copy
 * of the sample reference folder. init makes a fresh WindowFixture for each test, stores the
 * default-name prefix "к" and the separator "x", starts the window and brings its second tab
 * forward; cleanup puts the unfold delay back and drops the window. MessageBox and FileDialog run
 * in test mode, so each text shown is recorded for the checks and answers come from what a test
 * queues. Only unfoldingWarningsTakeTheMouseAndEnter turns message boxes back to real ones and
 * answers them through the window system with UserAnswers.
 */
#include "GuiHelpers.h"
#include "WindowFixture.h"
#include "gui/widgets/FileDialog.h"
#include "gui/shell/MainMenu.h"
#include "gui/widgets/MessageBox.h"
#include "gui/order/OrderTree.h"
#include "core/settings/Settings.h"
#include "core/settings/StoredDescriptions.h"
#include "gui/shell/TMain.h"
#include "core/base/TextFile.h"
#include "gui/rules/BoxBuffer.h"
#include "gui/rules/BoxCommands.h"
#include "gui/rules/BoxesTab.h"
#include "core/rules/BoxDescriptions.h"
#include "gui/rules/UnfoldProgress.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

// The boxes tab and the box buffer, driven through the real widgets on the
// sample reference folder.
class TestBoxesTab : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void ruleListsItsComposition();
    void noteFollowsTheRule();
    void countZeroInDialogLeavesPanelOut();
    void failedAddStillAdvancesName();
    void textsTheFilesCannotCarryAreRefused();
    void emptiedCountIsOneBox();
    void bufferPutUsesDefaultNames();
    void bufferUnfoldGoesOnAfterAFailure();
    void unfoldingWarningsTakeTheMouseAndEnter_data();
    void unfoldingWarningsTakeTheMouseAndEnter();
    void bufferFileRoundTrip();
    void unsavedBufferIsNotDroppedUnasked();
    void badLineOfABoxFileIsNamed();
    void automaticBoxDescription();

private:
    // Looks a control up by object name anywhere in the main window; the fixture stops the whole
    // run when it is missing.
    template <typename T>
    T *Find(const char *name) const
    {
        return m_window->Find<T>(name);
    }
    void ChooseRule(const QString &rule);
    // Clicks the named control with the left button at its centre.
    void Press(const char *name) { QTest::mouseClick(Find<QWidget>(name), Qt::LeftButton); }
    // Texts of the order tree's top rows, one for each box.
    QStringList BoxNodes() const;

    // Made anew in init for each test, so no test sees another's order, buffer or settings.
    std::unique_ptr<WindowFixture> m_window;
    TMain *m_main = nullptr;
    // Points into the fixture, so it is valid only between init and cleanup.
    Settings *m_settings = nullptr;
};

void TestBoxesTab::initTestCase()
{
    // Keeps Qt's standard locations in test folders, away from the user's own.
    QStandardPaths::setTestModeEnabled(true);
}

void TestBoxesTab::init()
{
    m_window = std::make_unique<WindowFixture>(QStringLiteral(RALVEX_SAMPLE_DATA));
    m_settings = &m_window->settings;
    // Saved to the file before Start, because Start loads the settings from their file.
    m_settings->SetValue(SettingKeys::SettConstKorobName, QStringLiteral("к"));
    m_settings->SetValue(SettingKeys::BoxSeparator, QStringLiteral("x"));
    QVERIFY(m_settings->Save());
    QVERIFY(m_window->Start());
    m_main = m_window->main.get();
    // Brings the second page of the main tab control forward so that its controls are visible and
    // take clicks and keys.
    m_main->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
}

void TestBoxesTab::cleanup()
{
    // Set through a static call, the delay outlives the test that changed it, so it is put back
    // before the next test.
    UnfoldProgress::SetDelay(UnfoldProgress::kDelayMs);
    // Destroying the fixture clears the document first, so closing the window asks nothing.
    m_window.reset();
}

namespace {

// Answers the program's real message boxes as a user does: through the
// window system, which gives nothing to a window that another modal window
// blocks. Each box stays up longer than the moment after which a progress
// window appears, then the first is answered with a mouse click on OK and
// the next with Enter. A box still up long after its answer counts as
// stuck and is closed, so that the test goes on.
class UserAnswers : public QObject
{
public:
    UserAnswers()
    {
        connect(&m_timer, &QTimer::timeout, this, &UserAnswers::Poll);
        // Polls every 50 ms: answering at tick 16 comes about 800 ms after the box is first found,
        // and the stuck limit at tick 46 about 2300 ms after.
        m_timer.start(50);
    }

    // Boxes answered by a click or by Enter.
    int answered = 0;
    // Boxes the answer did not close, closed at the limit instead.
    int stuck = 0;
    int arrowPointer = 0; // boxes over which the pointer was an arrow, not the hourglass

private:
    // The first visible message box among the top-level windows, or null when there is none.
    static QMessageBox *ShownBox()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible())
                return box;
        }
        return nullptr;
    }

    void Poll()
    {
        QMessageBox *box = ShownBox();
        if (!box)
            return;
        // The tick count is kept on the box as a property, so each box is timed from when it was
        // first found and a new box starts again at 1.
        const int ticks = box->property("ticks").toInt() + 1;
        box->setProperty("ticks", ticks);
        if (ticks == 16)
            Answer(box);
        else if (ticks == 46) {
            ++stuck;
            // done closes the box directly, past the window system, so a blocked box cannot hold
            // up the test.
            box->done(QMessageBox::Ok);
        }
    }

    void Answer(QMessageBox *box)
    {
        // Counted when the application's override cursor at answer time has the arrow shape.
        if (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::ArrowCursor)
            ++arrowPointer;
        QWindow *window = box->windowHandle();
        // Even turns click OK and odd turns press Enter, so the first box gets the mouse and the
        // second the key.
        if (answered++ % 2 == 0) {
            QAbstractButton *ok = box->button(QMessageBox::Ok);
            // The button's centre is mapped into the box's coordinates, which are those of the
            // box's own window, so the click travels that window's event path.
            QTest::mouseClick(window, Qt::LeftButton, {}, ok->mapTo(box, ok->rect().center()));
        } else {
            QTest::keyClick(window, Qt::Key_Return);
        }
    }

    QTimer m_timer;
};

} // namespace

// Moves the selection with Up and Down from the current entry, as a user would, rather than
// setting the index.
void TestBoxesTab::ChooseRule(const QString &rule)
{
    auto *rules = Find<QComboBox>("Rulez");
    rules->setFocus();
    const int index = rules->findText(rule);
    // A rule missing from the list fails the test before any key is pressed.
    QVERIFY(index >= 0);
    while (rules->currentIndex() != index)
        QTest::keyClick(rules, rules->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
}

QStringList TestBoxesTab::BoxNodes() const
{
    // Top rows only: each is a box, and its panels are its children.
    const QAbstractItemModel *rows = m_main->Tree()->model();
    QStringList texts;
    for (int i = 0; i < rows->rowCount(); ++i)
        texts.append(rows->index(i, 0).data().toString());
    return texts;
}

void TestBoxesTab::ruleListsItsComposition()
{
    // The sample's first rule is "Пенал".
    QCOMPARE(Find<QComboBox>("Rulez")->itemText(0), QStringLiteral("Пенал"));
    ChooseRule(QStringLiteral("Ящик"));
    QStringList lines;
    auto *composition = Find<QListWidget>("ListKP");
    for (int i = 0; i < composition->count(); ++i)
        lines.append(composition->item(i)->text());
    QCOMPARE(lines, (QStringList{QStringLiteral("Бок ящика, 2"), QStringLiteral("Стенка ящика, 2"),
                                 QStringLiteral("Дно ящика, 1"), QStringLiteral("Лицо ящика, 1")}));
    // Without automatic substitution the note changes, the sizes do not.
    QCOMPARE(Find<QLabel>("Label22")->text(), QStringLiteral("Под направляющие 450 мм"));
    // Choosing a rule leaves the sizes at 0; SpeedButton1 then fills in the rule's defaults.
    QCOMPARE(Find<QSpinBox>("krbVis")->value(), 0);
    Press("SpeedButton1");
    QCOMPARE(Find<QSpinBox>("krbVis")->value(), 150);
    QCOMPARE(Find<QSpinBox>("krbShir")->value(), 400);
    QCOMPARE(Find<QSpinBox>("krbGlub")->value(), 450);
}

// The note under "Правило" is always that of the rule shown: a rule without
// defaults shows none, and a buffer line shows its own rule's.
void TestBoxesTab::noteFollowsTheRule()
{
    // The fixture's copy of the data is changed, not the sample itself, and the window then reads
    // the folder again.
    const QString defaults = m_window->Path(QStringLiteral("Data/RSets.txt"));
    QStringList lines;
    QVERIFY(TextFile::ReadLines(defaults, &lines));
    // Dropping every "Пенал|" line leaves that rule without defaults.
    lines.removeIf([](const QString &line) { return line.startsWith(QStringLiteral("Пенал|")); });
    QVERIFY(TextFile::WriteLines(defaults, lines));
    QVERIFY(m_main->ReloadDirectories());
    auto *note = Find<QLabel>("Label22");
    ChooseRule(QStringLiteral("Ящик"));
    QCOMPARE(note->text(), QStringLiteral("Под направляющие 450 мм"));
    // Puts the "Ящик" box into the buffer, so that Enter on its row later brings that rule back.
    Press("BufferPut");
    ChooseRule(QStringLiteral("Пенал"));
    QCOMPARE(note->text(), QString());
    auto *buffer = Find<QListWidget>("Buffer");
    buffer->setFocus();
    buffer->setCurrentRow(0);
    // Enter on the buffer row loads its line into the tab, rule and note with it.
    QTest::keyClick(buffer, Qt::Key_Return);
    QCOMPARE(Find<QComboBox>("Rulez")->currentText(), QStringLiteral("Ящик"));
    QCOMPARE(note->text(), QStringLiteral("Под направляющие 450 мм"));
}

void TestBoxesTab::countZeroInDialogLeavesPanelOut()
{
    ChooseRule(QStringLiteral("Тумба напольная"));
    Press("SpeedButton1");
    auto *composition = Find<QListWidget>("ListKP");
    // The shelf line of the rule's composition, in the form "name, count".
    QListWidgetItem *shelf = composition->findItems(QStringLiteral("Полка, 1"), Qt::MatchExactly).value(0);
    QVERIFY(shelf);
    composition->setCurrentItem(shelf);
    // The callback gets the dialog that the double-click opens, checks that it is for the shelf,
    // and enters 0 as the count.
    const WhenShown answer([](QWidget *came) {
        auto *dialog = qobject_cast<QDialog *>(came);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Изменение панелей"));
        QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("Edit1"))->text(), QStringLiteral("Полка"));
        auto *count = dialog->findChild<QSpinBox *>(QStringLiteral("SpinEdit1"));
        count->selectAll();
        QTest::keyClicks(count, QStringLiteral("0"));
        QTest::keyClick(count, Qt::Key_Return);
    });
    const QPoint at = composition->visualItemRect(shelf).center();
    // A click selects the row first, then the double-click opens the dialog.
    QTest::mouseClick(composition->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(composition->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(shelf->text(), QStringLiteral("Полка, 0"));

    Find<QSpinBox>("krbKol")->setFocus();
    // Enter in the box count adds the box to the order.
    QTest::keyClick(Find<QSpinBox>("krbKol"), Qt::Key_Return);
    // No message is shown: a count of 0 is no failure.
    QVERIFY(MessageBox::ShownTexts().isEmpty());
    QCOMPARE(BoxNodes(), QStringList{QStringLiteral("к1")});
    const QAbstractItemModel *rows = m_main->Tree()->model();
    const QModelIndex box = rows->index(0, 0);
    QStringList panels;
    for (int i = 0; i < rows->rowCount(box); ++i)
        panels.append(OrderTree::PanelName(rows->index(i, 0, box)));
    // The shelf is absent from the box's panels.
    QCOMPARE(panels, (QStringList{QStringLiteral("Бок"), QStringLiteral("Дно"), QStringLiteral("Планка"),
                                  QStringLiteral("Задняя стенка"), QStringLiteral("Фасад")}));
    // After the add the name moves on to the next default, к2.
    QCOMPARE(Find<QLineEdit>("krbEdit")->text(), QStringLiteral("к2"));
    // The price and markup labels are filled after the add.
    QVERIFY(Find<QLabel>("LPrice")->text() != u"0");
    QVERIFY(Find<QLabel>("LNac")->text().contains(QStringLiteral("Наценка: ")));
}

void TestBoxesTab::failedAddStillAdvancesName()
{
    ChooseRule(QStringLiteral("Шкаф навесной"));
    auto *name = Find<QLineEdit>("krbEdit");
    name->selectAll();
    TypeText(name, QStringLiteral("Верх"));
    // No defaults were taken, so the sizes stay 0 and the add fails with one message.
    Press("SpeedButton5"); // sizes of 0
    QCOMPARE(MessageBox::ShownTexts().size(), 1);
    QVERIFY(MessageBox::ShownTexts().first().startsWith(QStringLiteral("Добавление короба невозможно")));
    QCOMPARE(m_main->Order().Count(), 0);
    // Even so, the name field now holds the default к1 rather than the typed "Верх".
    QCOMPARE(name->text(), QStringLiteral("к1"));
}

void TestBoxesTab::textsTheFilesCannotCarryAreRefused()
{
    ChooseRule(QStringLiteral("Ящик"));
    Press("SpeedButton1");
    auto *name = Find<QLineEdit>("krbEdit");
    name->selectAll();
    TypeText(name, QStringLiteral("Шкаф:1"));
    auto *description = Find<QLineEdit>("krbDescr");
    TypeText(description, QStringLiteral("a|b"));
    // Both reasons come together, numbered, under each action's heading.
    const QString reasons = QStringLiteral("\r  1. Название короба не должно содержать символ \":\";"
                                           "\r  2. Описание короба не должно содержать символ \"|\";");
    Press("BufferPut");
    QCOMPARE(MessageBox::ShownTexts(),
             QStringList{QStringLiteral("Помещение короба в буфер невозможно по следующим причинам:") + reasons});
    // Nothing goes into the buffer.
    QVERIFY(m_main->Boxes()->Buffer()->Lines().isEmpty());
    Press("SpeedButton5");
    // Adding to the order is refused on the same reasons under its own heading.
    QCOMPARE(MessageBox::ShownTexts().last(),
             QStringLiteral("Добавление короба невозможно по следующим причинам:") + reasons);
    QCOMPARE(m_main->Order().Count(), 0);
}

void TestBoxesTab::emptiedCountIsOneBox()
{
    // The defaults button follows the rule choice in the tab order.
    QWidget *next = Find<QComboBox>("Rulez")->nextInFocusChain();
    // Skips widgets that take no focus, as Tab does.
    while (next && next->focusPolicy() == Qt::NoFocus)
        next = next->nextInFocusChain();
    QCOMPARE(next, Find<QWidget>("SpeedButton1"));

    ChooseRule(QStringLiteral("Ящик"));
    Press("SpeedButton1");
    auto *count = Find<QSpinBox>("krbKol");
    count->setFocus();
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("3"));
    count->selectAll();
    // Selecting and erasing leaves the spin box empty, not at 0.
    QTest::keyClick(count, Qt::Key_Backspace);
    QVERIFY(count->text().isEmpty());
    QTest::keyClick(count, Qt::Key_Return);
    QVERIFY(MessageBox::ShownTexts().isEmpty());
    // An empty count is taken as one box: the four panels of "Ящик" come in, the side at 2 × 1.
    QCOMPARE(m_main->Order().Count(), 4);
    QCOMPARE(m_main->Order().Item(0).KKol, 1);
    QCOMPARE(m_main->Order().Item(0).Kol, 2);
}

void TestBoxesTab::bufferPutUsesDefaultNames()
{
    ChooseRule(QStringLiteral("Ящик"));
    Press("SpeedButton1");
    Press("BufferPut"); // "к1" is a default name
    auto *name = Find<QLineEdit>("krbEdit");
    name->selectAll();
    TypeText(name, QStringLiteral("Ящик верхний"));
    Press("BufferPut");
    // The same name again brings a question; No keeps the buffer at two lines.
    MessageBox::QueueAnswer(QMessageBox::No);
    Press("BufferPut");
    // Yes puts the box in under a default name.
    MessageBox::QueueAnswer(QMessageBox::Yes);
    Press("BufferPut");
    const QStringList lines = m_main->Boxes()->Buffer()->Lines();
    QCOMPARE(lines.size(), 3);
    // A default name is stored as "*", and the empty second field is the description.
    QCOMPARE(lines.at(0),
             QStringLiteral("*||Белая|Ящик|150|400|450|1|0|Бок ящика, 2|Стенка ящика, 2|Дно ящика, 1|Лицо ящика, 1|"));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("Ящик верхний|")));
    QVERIFY(lines.at(2).startsWith(QStringLiteral("*|")));
    QCOMPARE(MessageBox::ShownTexts(),
             QStringList(2, QStringLiteral("Короб с таким названием уже есть в буфере, нажмите Yes для добавления "
                                           "короба с именем по умолчанию, NO - для отмены.")));
}

void TestBoxesTab::bufferUnfoldGoesOnAfterAFailure()
{
    // The second line's width is 0, so its box fails; the third line carries its own name,
    // "Кухня".
    m_main->Boxes()->Buffer()->SetLines(
        {QStringLiteral("*|первый|Белая|Ящик|150|400|450|1|0|Бок ящика, 2|Дно ящика, 1|"),
         QStringLiteral("*|второй|Белая|Ящик|150|0|450|1|0|Бок ящика, 2|Стенка ящика, 2|"),
         QStringLiteral("Кухня|третий|Бук|Тумба напольная|820|600|560|2|1|Бок, 2|Полка, 0|")});
    Press("BufferUnfold");
    // One message for the failed line, and unfolding went on past it.
    QCOMPARE(MessageBox::ShownTexts().size(), 1);
    // Tree rows show the name and then the description in brackets; the first "*" line took к1.
    QCOMPARE(BoxNodes(), (QStringList{QStringLiteral("к1 [первый]"), QStringLiteral("Кухня [третий]")}));
    QCOMPARE(m_main->Order().Count(), 3);
    // The third box's side is 2 per box × 2 boxes = 4; its shelf at 0 is left out, so the order
    // has 2 + 1 = 3 panels.
    QCOMPARE(m_main->Order().Item(2).Kol, 4);
    // The tab holds the last line; the name is not advanced.
    QCOMPARE(Find<QLineEdit>("krbEdit")->text(), QStringLiteral("Кухня"));
    // Unfolding leaves the buffer's lines in place.
    QCOMPARE(m_main->Boxes()->Buffer()->Lines().size(), 3);
}

void TestBoxesTab::unfoldingWarningsTakeTheMouseAndEnter_data()
{
    QTest::addColumn<int>("delay");
    // A delay of 0 puts the progress window up at once, while kDelayMs has the first warning come
    // before it appears.
    QTest::newRow("progress up from the start") << 0;
    QTest::newRow("progress not yet up") << UnfoldProgress::kDelayMs;
}

void TestBoxesTab::unfoldingWarningsTakeTheMouseAndEnter()
{
    QFETCH(int, delay);
    UnfoldProgress::SetDelay(delay);
    const QString good = QStringLiteral("*|хороший|Белая|Ящик|150|400|450|1|0|Бок ящика, 2|Дно ящика, 1|");
    const QString failing = QStringLiteral("*|плохой|Белая|Ящик|150|0|450|1|0|Бок ящика, 2|Стенка ящика, 2|");
    // Lines two and four fail, giving two warnings, and the three good lines give three boxes.
    m_main->Boxes()->Buffer()->SetLines({good, failing, good, failing, good});
    // Real message boxes are shown for this press only; the click returns once the unfolding and
    // its warnings are over.
    MessageBox::SetTestMode(false);
    UserAnswers user;
    Press("BufferUnfold");
    MessageBox::SetTestMode(true);
    QCOMPARE(user.answered, 2);
    QCOMPARE(user.stuck, 0);
    // Both warnings were answered with the arrow pointer set.
    QCOMPARE(user.arrowPointer, 2);
    QCOMPARE(BoxNodes().size(), 3);
    // No modal window and no progress window stay up after the unfolding.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<QProgressDialog *>(window) || !window->isVisible(), "a progress window is left");
}

void TestBoxesTab::bufferFileRoundTrip()
{
    const QStringList lines{QStringLiteral("*|а|Белая|Ящик|150|400|450|1|0|Бок ящика, 2|"),
                            QStringLiteral("Шкаф|б|Бук|Пенал|2100|450|560|1|2|")};
    m_main->Boxes()->Buffer()->SetLines(lines);
    // The name is given without an extension, and saving adds ".box".
    FileDialog::QueueAnswer(m_window->Path(QStringLiteral("буфер")));
    Press("BufferSave");
    const QString path = m_window->Path(QStringLiteral("буфер.box"));
    QVERIFY(QFile::exists(path));
    Press("BufferClear");
    QVERIFY(m_main->Boxes()->Buffer()->Lines().isEmpty());
    FileDialog::QueueAnswer(path);
    Press("BufferOpen");
    // Opening the saved file gives back the very same lines.
    QCOMPARE(m_main->Boxes()->Buffer()->Lines(), lines);
}

// Boxes put into the buffer and in no box file are the user's work: clearing
// the buffer, opening a file into it and closing the window ask first.
void TestBoxesTab::unsavedBufferIsNotDroppedUnasked()
{
    const QString saved = QStringLiteral("Шкаф|б|Бук|Пенал|2100|450|560|1|2|");
    const QString path = m_window->Path(QStringLiteral("шкаф.box"));
    // The file to open holds one box.
    QVERIFY(TextFile::WriteLines(path, {saved}));
    BoxBuffer *buffer = m_main->Boxes()->Buffer();
    const QString put = QStringLiteral("*|а|Белая|Ящик|150|400|450|1|0|Бок ящика, 2|");
    // A line appended to the buffer counts as unsaved.
    buffer->Append(put);
    MessageBox::ClearShown();
    Press("BufferClear"); // answered No
    QCOMPARE(buffer->Lines(), QStringList{put});
    FileDialog::QueueAnswer(path);
    Press("BufferOpen"); // answered No
    QCOMPARE(buffer->Lines(), QStringList{put});
    // Closing the window asks too; with Cancel it stays open.
    QVERIFY(!m_main->close()); // answered Cancel
    // The three questions, in order, each begin with the same unsaved-buffer text.
    QCOMPARE(MessageBox::ShownTexts(),
             (QStringList{BoxCommands::UnsavedBuffer + QStringLiteral("Очистить буфер?"),
                          BoxCommands::UnsavedBuffer + QStringLiteral("Заменить их коробами файла «шкаф.box»?"),
                          BoxCommands::UnsavedBuffer + QStringLiteral("Сохранить буфер?")}));
    MessageBox::QueueAnswer(QMessageBox::Yes);
    FileDialog::QueueAnswer(path);
    // Yes lets the file's box replace the buffer.
    Press("BufferOpen");
    QCOMPARE(buffer->Lines(), QStringList{saved});
    // What a file holds goes without a question.
    MessageBox::ClearShown();
    Press("BufferClear");
    QVERIFY(buffer->Lines().isEmpty());
    QVERIFY(MessageBox::ShownTexts().isEmpty());

    // A box deleted from what a file gave is a change the file does not hold.
    QVERIFY(TextFile::WriteLines(path, {saved, put}));
    FileDialog::QueueAnswer(path);
    Press("BufferOpen");
    Find<QListWidget>("Buffer")->setCurrentRow(0);
    // The queued Yes answers the question that deleting asks; ClearShown follows, so that question
    // is not among the texts checked.
    MessageBox::QueueAnswer(QMessageBox::Yes);
    Press("BufferDelete");
    QCOMPARE(buffer->Lines(), QStringList{put});
    MessageBox::ClearShown();
    Press("BufferClear"); // answered No
    QCOMPARE(buffer->Lines(), QStringList{put});
    // Only the clearing question is recorded.
    QCOMPARE(MessageBox::ShownTexts(), QStringList{BoxCommands::UnsavedBuffer + QStringLiteral("Очистить буфер?")});
}

void TestBoxesTab::badLineOfABoxFileIsNamed()
{
    const QString path = m_window->Path(QStringLiteral("плохой.box"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Written as raw bytes with CRLF line ends, and the second line's height holds a tab.
    file.write(QByteArray("Shkaf|a|||720|600|560|1|0|\r\nShkaf2|b|||7\t20|600|560|1|0|\r\n"));
    file.close();
    FileDialog::QueueAnswer(path);
    Press("BufferOpen");
    // Drops any text shown while opening, so only LoadLine's message is checked.
    MessageBox::ClearShown();
    // LoadLine takes a row counted from 0: row 1 is the file's second line, named "Строка 2" in
    // the message.
    QVERIFY(!m_main->BoxActions()->LoadLine(1));
    QCOMPARE(MessageBox::ShownTexts().size(), 1);
    const QString shown = MessageBox::ShownTexts().first();
    QVERIFY2(shown.startsWith(QStringLiteral("Строка 2 буфера (файл «плохой.box», строка 2) не загружена: ")),
             qPrintable(shown));
    // The tab in "7\t20" is shown as \x09.
    QVERIFY2(shown.contains(QStringLiteral("«7\\x0920»")), qPrintable(shown));
    // A line the user overwrote is no longer the file's.
    m_main->Boxes()->Buffer()->SetLine(1, QStringLiteral("Shkaf2|b|||x|600|560|1|0|"));
    MessageBox::ClearShown();
    QVERIFY(!m_main->BoxActions()->LoadLine(1));
    // The message now names the buffer row only, with no file.
    QVERIFY(MessageBox::ShownTexts().value(0).startsWith(QStringLiteral("Строка 2 буфера не загружена: ")));
}

void TestBoxesTab::automaticBoxDescription()
{
    // The box items on offer start as DescriptionSettings::BoxItems.
    DescriptionSettings descriptions = StoredDescriptions::Load(*m_settings);
    QCOMPARE(descriptions.boxes.available, DescriptionSettings::BoxItems);
    const WhenShown answer([](QWidget *came) {
        auto *dialog = qobject_cast<QDialog *>(came);
        QVERIFY(dialog);
        // The dialog's second page holds the box description lists.
        dialog->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        auto *available = dialog->findChild<QListWidget *>(QStringLiteral("KSrc"));
        for (const QString &item : {QStringLiteral("Высота"), QStringLiteral("Ширина"), QStringLiteral("Глубина")}) {
            // Each item is selected in KSrc and moved over with KAdd, in the order height, width,
            // depth.
            available->setCurrentItem(available->findItems(item, Qt::MatchExactly).first());
            QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("KAdd")), Qt::LeftButton);
        }
        QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("KCheck")), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("CancelBtn")), Qt::LeftButton);
    });
    // Triggers the menu action N35, whose dialog the callback above fills in.
    m_main->Menu()->Action(QStringLiteral("N35"))->trigger();
    ChooseRule(QStringLiteral("Тумба напольная"));
    Press("SpeedButton1");
    // The automatic description joins height 820, width 600 and depth 560 with the separator "x"
    // stored in init.
    QCOMPARE(Find<QLineEdit>("krbDescr")->text(), QStringLiteral("820x600x560"));
    // A second Settings read from the same file shows that the choices were written out, not only
    // held in memory.
    Settings stored(m_settings->Path());
    QVERIFY(stored.Load());
    // Reading up to as many entries as BoxItems has gives back the three chosen ones.
    QCOMPARE(stored.List(SettingKeys::BoxOutput, int(DescriptionSettings::BoxItems.size())),
             (QStringList{QStringLiteral("Высота"), QStringLiteral("Ширина"), QStringLiteral("Глубина")}));
    QVERIFY(stored.BoolValue(SettingKeys::BoxAutomatic));
}

QTEST_MAIN(TestBoxesTab)
#include "tst_boxestab.moc"
