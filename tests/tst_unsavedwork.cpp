/*
 * Drives the main window through its menu actions to check that an order with unsaved changes is
 * never dropped without a question, and that a failed, refused or cancelled save keeps both the
 * window and the order. Each test starts from a fresh WindowFixture built in init and destroyed in
 * cleanup. Fixture orders are copied into the window's home folder by Copy before they are opened.
 * Dialog answers are queued with MessageBox::QueueAnswer and FileDialog::QueueAnswer before the
 * action that asks. The shown texts are then read back with MessageBox::ShownTexts, so the queued
 * answers must follow the order in which the window asks.
 */
#include "GuiHelpers.h"
#include "WindowFixture.h"
#include "gui/order/FileCommands.h"
#include "gui/shell/MainMenu.h"
#include "core/model/OrderEdit.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QStandardPaths>
#include <QWindow>

// The window never drops an order with unsaved changes without asking, and
// stays open when the save the user asked for did not complete.
class TestUnsavedWork : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void closing_data();
    void closing();
    void replacingTheOrder_data();
    void replacingTheOrder();
    void titleMarksUnsavedChanges();
    void relativeNameIsKeptAbsolute();
    void saveOverAnotherKindAsks_data();
    void saveOverAnotherKindAsks();
    void orderSavedByAnotherWindow_data();
    void orderSavedByAnotherWindow();

private:
    // Full path of a file in the order fixtures folder; only builds the string and does not check
    // that the file exists.
    QString Fixture(const QString &name) const { return QStringLiteral(RALVEX_TEST_DATA "/order/") + name; }
    QString Copy(const QString &fixture, const QString &name) const;
    // Adds a loose panel through the panels tab, as the user types it.
    void AddPanel(const QString &name);
    void Open(const QString &path);
    // The panels' names of an order file, as another window would open it.
    QStringList PanelNames(const QString &path) const;
    QString ShownTitle() const { return m_main->windowHandle()->title(); }

    // Owns the window under test; resetting it in cleanup destroys the window before the next test
    // row.
    std::unique_ptr<WindowFixture> m_window;
    // Non-owning pointer into m_window, valid only between init and cleanup.
    TMain *m_main = nullptr;
};

void TestUnsavedWork::initTestCase()
{
    // Points QStandardPaths at test locations, so settings such as the reopen list do not touch
    // the user's real ones.
    QStandardPaths::setTestModeEnabled(true);
}

void TestUnsavedWork::init()
{
    m_window = std::make_unique<WindowFixture>(QStringLiteral(RALVEX_TEST_DATA "/dirs/good"));
    // The link map of the first-generation fixture, for the ".zak" import.
    QFile::remove(m_window->Path(QStringLiteral("Data/FromRalvex.txt")));
    // The old copy is removed first because QFile::copy does not overwrite an existing file.
    QVERIFY(
        QFile::copy(Fixture(QStringLiteral("FromRalvex.txt")), m_window->Path(QStringLiteral("Data/FromRalvex.txt"))));
    QVERIFY(m_window->Start());
    // Taken after Start succeeds; if the QVERIFY above fails, the test returns with m_main still
    // null.
    m_main = m_window->main.get();
}

void TestUnsavedWork::cleanup()
{
    m_window.reset();
    m_main = nullptr;
}

QString TestUnsavedWork::Copy(const QString &fixture, const QString &name) const
{
    const QString path = m_window->Path(name);
    // Same reason as in init: QFile::copy fails when the target already exists, so a file left by
    // an earlier row is removed first.
    QFile::remove(path);
    // qFatal aborts the whole run rather than one row, since every later check would depend on
    // this file.
    if (!QFile::copy(Fixture(fixture), path))
        qFatal("cannot copy %s", qPrintable(fixture));
    // The copy is made owner-writable whatever the fixture's permissions, so the window can save
    // over it and tests can truncate it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

void TestUnsavedWork::AddPanel(const QString &name)
{
    auto *schemes = m_window->Find<QComboBox>("Schems");
    // The scheme is chosen by its visible text; if no item matches, findText gives -1 and the
    // combo box is cleared.
    schemes->setCurrentIndex(schemes->findText(QStringLiteral("Кухня")));
    auto *field = m_window->Find<QLineEdit>("PName");
    field->setFocus();
    // Select all and then Backspace empties the field, so the typed name replaces any earlier text
    // instead of adding to it.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    TypeText(field, name);
    for (const char *spin : {"Dlina", "Shir"}) {
        auto *size = m_window->Find<QSpinBox>(spin);
        size->setFocus();
        size->selectAll();
        // The typed digits replace the selection, so each size becomes exactly 500.
        QTest::keyClicks(size, QStringLiteral("500"));
    }
    // Return in the name field commits the panel once the name and both sizes are filled in.
    QTest::keyClick(field, Qt::Key_Return);
}

void TestUnsavedWork::Open(const QString &path)
{
    // Queued before triggering, because the action opens the file dialog at once and takes this
    // path as its answer.
    FileDialog::QueueAnswer(path);
    m_main->Menu()->Action(QStringLiteral("N2"))->trigger();
}

void TestUnsavedWork::closing_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    // The path the save dialog gives; null when no dialog is expected, empty for Cancel.
    QTest::addColumn<QString>("saveAs");
    QTest::addColumn<bool>("closes");
    const QString none;
    QTest::newRow("opened order, unchanged: no question") << false << 0 << none << true;
    QTest::newRow("Отмена") << true << int(QMessageBox::Cancel) << none << false;
    QTest::newRow("Нет") << true << int(QMessageBox::No) << none << true;
    QTest::newRow("Да, file dialog cancelled") << true << int(QMessageBox::Yes) << QStringLiteral("") << false;
    QTest::newRow("Да, save fails") << true << int(QMessageBox::Yes) << QStringLiteral("нет такой папки/Кухня.zk3")
                                    << false;
    QTest::newRow("Да, a name of the first program's orders")
        << true << int(QMessageBox::Yes) << QStringLiteral("Кухня.zak") << false;
    QTest::newRow("Да, saved") << true << int(QMessageBox::Yes) << QStringLiteral("Кухня.zk3") << true;
}

void TestUnsavedWork::closing()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, closes);
    if (changed)
        AddPanel(QStringLiteral("Полка"));
    else
        Open(Copy(QStringLiteral("order.zk3"), QStringLiteral("Кухня.zk3")));
    // A fresh untitled order plus the added panel holds 1 panel; the copied order.zk3 fixture
    // holds 3.
    const int panels = changed ? 1 : 3;
    QCOMPARE(m_main->Order().Count(), panels);
    MessageBox::ClearShown();
    // Zero means no question is expected, so no button is queued.
    if (answer)
        MessageBox::QueueAnswer(QMessageBox::StandardButton(answer));
    // An empty saveAs stays as it is, keeping the null/empty distinction; any other name is
    // resolved inside the window's home folder.
    const QString target = saveAs.isEmpty() ? saveAs : m_window->Path(saveAs);
    if (!saveAs.isNull())
        FileDialog::QueueAnswer(target);

    // The close command, which must ask only when the order was changed (the question checked
    // below).
    m_main->Menu()->Action(QStringLiteral("N6"))->trigger();

    QCOMPARE(m_main->isVisible(), !closes);
    QStringList asked;
    if (changed)
        asked.append(QStringLiteral("Сохранить заказ перед выходом?"));
    QCOMPARE(MessageBox::ShownTexts().mid(0, 1), asked);
    // A failed or refused save says why; the order is still there to be saved elsewhere.
    const bool refused = saveAs.contains(u'/') || saveAs.endsWith(QStringLiteral(".zak"));
    QCOMPARE(MessageBox::ShownTexts().size(), refused ? 2 : asked.size());
    // The panels survive every outcome, including a close, so a refused save never loses the
    // user's work.
    QCOMPARE(m_main->Order().Count(), panels);
    if (!target.isEmpty())
        QCOMPARE(QFile::exists(target), closes);
}

void TestUnsavedWork::replacingTheOrder_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    // Each command gets three rows: Cancel and a save whose dialog is cancelled must both keep the
    // order, and No must replace it.
    for (const QString &command : {QStringLiteral("Новый"), QStringLiteral("Открыть"), QStringLiteral("Переоткрыть"),
                                   QStringLiteral("Открыть .zak")}) {
        QTest::addRow("%s, Отмена", qPrintable(command)) << command << int(QMessageBox::Cancel) << false;
        QTest::addRow("%s, Да, file dialog cancelled", qPrintable(command))
            << command << int(QMessageBox::Yes) << false;
        QTest::addRow("%s, Нет", qPrintable(command)) << command << int(QMessageBox::No) << true;
    }
}

void TestUnsavedWork::replacingTheOrder()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    const QString order = Copy(QStringLiteral("order.zk3"), QStringLiteral("Кухня.zk3"));
    const QString zak = Copy(QStringLiteral("good.zak"), QStringLiteral("Старый.zak"));
    Open(order);
    QCOMPARE(m_main->Order().Count(), 3);
    MessageBox::ClearShown();
    // An untitled order with a panel of its own.
    m_main->Menu()->Action(QStringLiteral("N16"))->trigger();
    QVERIFY(MessageBox::ShownTexts().isEmpty());
    AddPanel(QStringLiteral("Полка"));
    QCOMPARE(m_main->Order().Count(), 1);

    MessageBox::QueueAnswer(QMessageBox::StandardButton(answer));
    if (answer == QMessageBox::Yes)
        FileDialog::QueueAnswer(QString()); // the save dialog cancelled
    if (command == u"Новый") {
        m_main->Menu()->Action(QStringLiteral("N16"))->trigger();
    } else if (command == u"Переоткрыть") {
        // The first entry of the reopen menu is the order opened above, since it is the only file
        // this test has opened.
        m_main->Menu()->Menu(QStringLiteral("N39"))->actions().first()->trigger();
    } else {
        const QString path = command == u"Открыть" ? order : zak;
        // Only after No does the open dialog come up, so a path is queued only then; after Cancel
        // or a cancelled save, the flow stops before that dialog.
        if (answer == QMessageBox::No)
            Open(path);
        else
            m_main->Menu()->Action(QStringLiteral("N2"))->trigger();
    }

    QCOMPARE(MessageBox::ShownTexts(), QStringList{QStringLiteral("Сохранить изменения в заказе?")});
    // New leaves an empty order; reopening order.zk3 or opening good.zak gives 3 panels; a kept
    // order still holds its single added panel.
    const int expected = command == u"Новый" ? 0 : 3;
    QCOMPARE(m_main->Order().Count(), replaced ? expected : 1);
    QCOMPARE(m_main->Document().IsSaved(), replaced);
}

void TestUnsavedWork::titleMarksUnsavedChanges()
{
    const QString order = Copy(QStringLiteral("order.zk3"), QStringLiteral("Кухня.zk3"));
    // The title quotes the full path of the open file; an asterisk is appended while there are
    // unsaved changes.
    const QString title = QStringLiteral("Ральвекс 3 - \"%1\"").arg(order);
    Open(order);
    QCOMPARE(ShownTitle(), title);
    AddPanel(QStringLiteral("Полка 2"));
    QCOMPARE(m_main->Order().Count(), 4);
    QCOMPARE(ShownTitle(), title + u'*');
    m_main->Menu()->Action(QStringLiteral("Undo"))->trigger();
    // Undoing back to the saved state removes the asterisk again, so the mark follows the undo
    // position rather than a simple changed flag.
    QCOMPARE(ShownTitle(), title);
    m_main->Menu()->Action(QStringLiteral("Redo"))->trigger();
    QCOMPARE(ShownTitle(), title + u'*');
    m_main->Menu()->Action(QStringLiteral("N3"))->trigger();
    // Saving clears the mark.
    QCOMPARE(ShownTitle(), title);
}

// "Ralvex3 orders/a.zk3" started in one folder: the title and the reopen
// list name the file from anywhere.
void TestUnsavedWork::relativeNameIsKeptAbsolute()
{
    QVERIFY(QDir(m_window->home.path()).mkpath(QStringLiteral("orders")));
    const QString order = Copy(QStringLiteral("order.zk3"), QStringLiteral("orders/a.zk3"));
    const QString before = QDir::currentPath();
    // The working directory is changed only around the open call and restored before any check, so
    // the comparisons prove the name was made absolute when the file was opened.
    QVERIFY(QDir::setCurrent(m_window->home.path()));
    m_main->Files()->OpenChosen(QStringLiteral("orders/../orders/a.zk3"));
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(m_main->Order().Count(), 3);
    // The ".." in the relative name is gone: the result equals the plain absolute path returned by
    // Copy.
    QCOMPARE(m_main->OrderFileName(), order);
    QCOMPARE(ShownTitle(), QStringLiteral("Ральвекс 3 - \"%1\"").arg(order));
    QCOMPARE(m_main->RecentFiles(), QStringList{order});
}

void TestUnsavedWork::saveOverAnotherKindAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Да") << int(QMessageBox::Yes);
    QTest::newRow("Нет") << int(QMessageBox::No);
}

// The order's name now leads to another file (put in its place, or the
// name came back altered): "Сохранить" asks before it replaces that file.
void TestUnsavedWork::saveOverAnotherKindAsks()
{
    QFETCH(int, answer);
    const QString order = Copy(QStringLiteral("order.zk3"), QStringLiteral("Кухня.zk3"));
    Open(order);
    AddPanel(QStringLiteral("Полка 2"));
    const QByteArray notes = QStringLiteral("Заметки мастера\r\n").toUtf8();
    {
        QFile other(order);
        // Overwrites the opened order with plain text after it was loaded, so the name now leads
        // to a file that is not the order.
        QVERIFY(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(other.write(notes), notes.size());
    }
    MessageBox::ClearShown();
    MessageBox::QueueAnswer(QMessageBox::StandardButton(answer));
    m_main->Menu()->Action(QStringLiteral("N3"))->trigger();

    QCOMPARE(MessageBox::ShownTexts(), QStringList{FileCommands::ReplaceOtherFile.arg(order)});
    QFile written(order);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // Yes replaces the notes with the order; No leaves the file's bytes exactly as written above.
    QCOMPARE(bytes == notes, answer == QMessageBox::No);
    // Declining the replace leaves the document unsaved, so the changes are still marked.
    QCOMPARE(m_main->Document().IsSaved(), answer == QMessageBox::Yes);
}

QStringList TestUnsavedWork::PanelNames(const QString &path) const
{
    // A separate document reads the file the way a second window would; it needs the directories
    // loaded from the fixture's Data folder first.
    OrderDocument reader;
    (void)reader.LoadDirectories(m_window->Path(QStringLiteral("Data")));
    QStringList names;
    // A file that fails to open gives an empty list rather than failing the test here.
    if (reader.Open(path).IsOk()) {
        for (int i = 0; i < reader.Order().Count(); ++i)
            names.append(reader.Order().Item(i).Name);
    }
    return names;
}

void TestUnsavedWork::orderSavedByAnotherWindow_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveAs"); // the save dialog's answer; empty when none comes
    QTest::newRow("Перезаписать") << int(QMessageBox::Yes) << QString();
    QTest::newRow("Сохранить как…") << int(QMessageBox::No) << QStringLiteral("Кухня 2.zk3");
    QTest::newRow("Отмена") << int(QMessageBox::Cancel) << QString();
}

// Two windows open one order, each adds a panel and saves: the second is
// asked before it writes over the first one's panel.
void TestUnsavedWork::orderSavedByAnotherWindow()
{
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    const QString order = Copy(QStringLiteral("order.zk3"), QStringLiteral("Кухня.zk3"));
    Open(order);
    OrderDocument other;
    (void)other.LoadDirectories(m_window->Path(QStringLiteral("Data")));
    QVERIFY(other.Open(order).IsOk());
    // The other window's edit is a copy of the first panel under a new name, appended and saved
    // straight into the same file.
    TMyPanel panel = other.Order().Item(0);
    panel.Name = QStringLiteral("Полка другого окна");
    OrderEdit edit;
    edit.Append(panel);
    other.Apply(edit);
    QVERIFY(other.Save(order));
    AddPanel(QStringLiteral("Полка окна"));
    MessageBox::ClearShown();
    MessageBox::QueueAnswer(QMessageBox::StandardButton(answer));
    // Only the No row ("Сохранить как…") goes on to a save dialog, so only that row queues a file
    // name.
    if (!saveAs.isEmpty())
        FileDialog::QueueAnswer(m_window->Path(saveAs));

    m_main->Menu()->Action(QStringLiteral("N3"))->trigger();

    // The path in the question uses native separators, so the text matches on each platform.
    QCOMPARE(MessageBox::ShownTexts(),
             QStringList{QStringLiteral("Заказ «%1» изменен на диске после открытия. Перезаписать?")
                             .arg(QDir::toNativeSeparators(order))});
    QCOMPARE(m_main->Document().IsSaved(), answer != QMessageBox::Cancel);
    const QString theirs = QStringLiteral("Полка другого окна");
    // Yes overwrites the other window's panel; No saves elsewhere and Cancel writes nothing, so
    // the original file keeps it.
    QCOMPARE(PanelNames(order).contains(theirs), answer != QMessageBox::Yes);
    QCOMPARE(PanelNames(order).contains(QStringLiteral("Полка окна")), answer == QMessageBox::Yes);
    // After Save as, the window's order follows the new file; otherwise it stays on the original.
    QCOMPARE(m_main->OrderFileName(), saveAs.isEmpty() ? order : m_window->Path(saveAs));
    if (!saveAs.isEmpty())
        QCOMPARE(PanelNames(m_window->Path(saveAs)).last(), QStringLiteral("Полка окна"));
    // What this window wrote itself is no change on disk: the next save asks nothing.
    MessageBox::ClearShown();
    AddPanel(QStringLiteral("Полка 3"));
    m_main->Menu()->Action(QStringLiteral("N3"))->trigger();
    // Once this window has written the file itself, the next save asks nothing; after Cancel, the
    // disk change is still unanswered and the question comes again.
    QCOMPARE(MessageBox::ShownTexts().size(), answer == QMessageBox::Cancel ? 1 : 0);
}

QTEST_MAIN(TestUnsavedWork)
#include "tst_unsavedwork.moc"
