/*
 * GUI tests of the link dialog opened from menu action N110, on a window that WindowFixture builds
 * from sample data. init writes Mater and Torec lists into an old-format folder, stores that
 * folder's path in settings and starts the window; cleanup destroys the window, so each case
 * starts from fresh files. OpenLinkDialog installs a WhenShown handler before it triggers the
 * menu. The handler runs the case's steps on the dialog, presses the named button if it is
 * enabled, and rejects the dialog if it is still visible. The cases then compare the map file's
 * bytes or lines, the reloaded Links and the message texts.
 */
#include "GuiHelpers.h"
#include "WindowFixture.h"
#include "gui/shell/MainMenu.h"
#include "gui/shell/TPathToSpr.h"
#include "gui/shell/DirectoryCommands.h"
#include "core/directories/FolderLock.h"
#include "gui/interchange/TFromRalvex.h"
#include "core/base/TextFile.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>

// "Связь с "Ральвекс 1"" in the window: rows from the first-generation
// lists, "OK" writing the map of the reference folder and reloading it.
class TestLinkDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void okSavesTheEditedRowAndReloads();
    void cancelLeavesTheMapUntouched();
    void unreadableFolderWarns();
    void folderHeldOrGoneIsRefusedUpFront_data();
    void folderHeldOrGoneIsRefusedUpFront();
    void mapChangedOnDiskIsNotOverwrittenSilently();

private:
    // Map path inside the fixture's data; every check on what OK wrote reads this file.
    QString MapFile() const { return m_window->Path(QStringLiteral("Data/FromRalvex.txt")); }
    // Returns an empty array when the file cannot be opened, so a before-and-after comparison
    // still works on a missing map.
    QByteArray MapBytes() const;
    // When the dialog shows: runs the steps on it, then presses the button.
    // Opens the dialog from its menu item, takes the steps in it and closes it with button.
    void OpenLinkDialog(const std::function<void(TFromRalvex *)> &steps, const char *button);

    std::unique_ptr<WindowFixture> m_window;
    // A plain pointer to m_window->main, set in init and cleared together with the fixture in
    // cleanup.
    TMain *m_main = nullptr;
    // Old-format folder holding Mater and Torec; settings must still hold this path after OK.
    QString m_oldFolder;
};

void TestLinkDialog::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestLinkDialog::init()
{
    m_window = std::make_unique<WindowFixture>(QStringLiteral(RALVEX_SAMPLE_DATA));
    m_oldFolder = m_window->Path(QStringLiteral("Ralvex1"));
    QVERIFY(QDir().mkpath(m_oldFolder));
    // "ДСП бук 16" appears in both Mater and Torec, which is why the dialog is expected to show
    // three rows.
    QVERIFY(TextFile::WriteLines(m_oldFolder + QStringLiteral("/Mater"),
                                 {QStringLiteral("ДСП бук 16:16:1"), QStringLiteral("Новая плита:16:1")})
                .IsOk());
    QVERIFY(TextFile::WriteLines(m_oldFolder + QStringLiteral("/Torec"), {QStringLiteral("ДСП бук 16:2")}).IsOk());
    // Saved before Start, so the started window finds the folder in its settings file.
    m_window->settings.SetValue(SettingKeys::FromRalvexPath, m_oldFolder);
    QVERIFY(m_window->settings.Save());
    QVERIFY(m_window->Start());
    m_main = m_window->main.get();
}

void TestLinkDialog::cleanup()
{
    m_window.reset();
    m_main = nullptr;
}

QByteArray TestLinkDialog::MapBytes() const
{
    QFile file(MapFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestLinkDialog::OpenLinkDialog(const std::function<void(TFromRalvex *)> &steps, const char *button)
{
    // The [=] capture copies steps, because the handler runs later, while the menu action is being
    // handled.
    const WhenShown answer([=](QWidget *came) {
        auto *dialog = qobject_cast<TFromRalvex *>(came);
        QVERIFY(dialog);
        steps(dialog);
        auto *pressed = dialog->findChild<QPushButton *>(QLatin1String(button));
        // A disabled button is left unpressed, so a case can check a refused OK; reject then
        // closes the dialog if it is still open, so the trigger can return.
        if (pressed->isEnabled())
            QTest::mouseClick(pressed, Qt::LeftButton);
        if (dialog->isVisible())
            dialog->reject();
    });
    // The handler above is created first, because this trigger is expected to show the dialog.
    m_main->Menu()->Action(QStringLiteral("N110"))->trigger();
}

void TestLinkDialog::okSavesTheEditedRowAndReloads()
{
    // The links of names this folder lacks stay after the rows.
    QStringList before;
    QVERIFY(TextFile::ReadLines(MapFile(), &before).IsOk());
    QStringList others;
    for (const QString &line : before) {
        // The backtick in each prefix makes the match exact on the name; the lines that match
        // neither name must come back unchanged after the rows.
        if (!line.startsWith(QStringLiteral("ДСП бук 16`")) && !line.startsWith(QStringLiteral("Новая плита`")))
            others.append(line);
    }
    QVERIFY(!others.isEmpty());
    QList<LinkRow> shown;
    OpenLinkDialog(
        [&](TFromRalvex *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Связь с \"Ральвекс 1\""));
            QVERIFY(dialog->findChild<QLabel *>()->buddy() == dialog->findChild<QLineEdit *>(QStringLiteral("Path")));
            QVERIFY2(dialog->findChild<QPushButton *>(QStringLiteral("Button1"))->isEnabled(),
                     qPrintable(MessageBox::ShownTexts().join(u'\n')));
            // Copied before any edit, so shown holds the rows as the dialog loaded them.
            shown = dialog->Rows();
            // The user picks an item for "Новая плита" in its drop-down and presses OK at once.
            auto *grid = dialog->findChild<QTableView *>(QStringLiteral("DBCtrlGrid1"));
            // Row 1, column 1 is the item cell of "Новая плита", which has no link yet.
            const QModelIndex cell = grid->model()->index(1, 1);
            grid->setCurrentIndex(cell);
            auto *combo = grid->findChild<QComboBox *>(QStringLiteral("DBComboBox1"));
            QVERIFY(combo);
            QVERIFY(combo->findText(QStringLiteral("ЛДСП-16 Венге")) >= 0);
            // OK is pressed while the combo editor is still open; the saved line expects this
            // value, so OK must commit the editor's choice.
            combo->setCurrentText(QStringLiteral("ЛДСП-16 Венге"));
        },
        "Button1");

    // Three rows: two names from Mater and one from Torec, the repeated name linked the same way
    // both times.
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[0], (LinkRow{QStringLiteral("ДСП бук 16"), QStringLiteral("ЛДСП-16 Бук"), QStringLiteral("Бук")}));
    QCOMPARE(shown[1], (LinkRow{QStringLiteral("Новая плита"), QString(), QString()}));
    QCOMPARE(shown[2].ralvex, QStringLiteral("ДСП бук 16"));
    QStringList lines;
    QVERIFY(TextFile::ReadLines(MapFile(), &lines).IsOk());
    // Each row becomes "name`item`scheme", with an empty scheme kept as a trailing separator,
    // followed by the other lines.
    QCOMPARE(lines,
             (QStringList{QStringLiteral("ДСП бук 16`ЛДСП-16 Бук`Бук"), QStringLiteral("Новая плита`ЛДСП-16 Венге`"),
                          QStringLiteral("ДСП бук 16`ЛДСП-16 Бук`Бук")}
              + others));
    const TRalvexMaterList &links = m_main->Directories().Links;
    QCOMPARE(links.Count(), 3 + others.size());
    // Link 1 is the edited row, its item split into type and colour and joined by "|".
    QCOMPARE(links.Item(1).Key(), QStringLiteral("ЛДСП-16|Венге"));
    // A fresh Settings read from disk confirms that the folder path stayed stored.
    Settings stored(m_window->Path(QStringLiteral("Ralvex3.ini")));
    QVERIFY(stored.Load());
    QCOMPARE(stored.Value(SettingKeys::FromRalvexPath), m_oldFolder);
}

void TestLinkDialog::cancelLeavesTheMapUntouched()
{
    const QByteArray before = MapBytes();
    const int links = m_main->Directories().Links.Count();
    OpenLinkDialog(
        [](TFromRalvex *dialog) {
            auto *grid = dialog->findChild<QTableView *>(QStringLiteral("DBCtrlGrid1"));
            // The edit goes straight into the model, so Cancel must discard a change the grid
            // already holds.
            grid->model()->setData(grid->model()->index(0, 1), QStringLiteral("ЛДСП-16 Серый"));
        },
        "Button2");
    QCOMPARE(MapBytes(), before);
    QCOMPARE(m_main->Directories().Links.Count(), links);
}

void TestLinkDialog::unreadableFolderWarns()
{
    // Without Torec the whole folder is rejected: the test expects no rows, OK disabled and a
    // single message.
    QVERIFY(QFile::remove(m_oldFolder + QStringLiteral("/Torec")));
    bool okEnabled = true;
    int rows = -1;
    OpenLinkDialog(
        [&](TFromRalvex *dialog) {
            okEnabled = dialog->findChild<QPushButton *>(QStringLiteral("Button1"))->isEnabled();
            rows = int(dialog->Rows().size());
        },
        "Button2");
    QVERIFY(!okEnabled);
    QCOMPARE(rows, 0);
    QCOMPARE(MessageBox::ShownTexts(),
             QStringList{QStringLiteral("Папка с \"Ральвекс 1\" не найдена, выберите требуемую папку!")});
}

void TestLinkDialog::folderHeldOrGoneIsRefusedUpFront_data()
{
    QTest::addColumn<bool>("held");
    QTest::newRow("a directory editor open on another workstation") << true;
    QTest::newRow("folder that cannot be written") << false;
}

void TestLinkDialog::folderHeldOrGoneIsRefusedUpFront()
{
    QFETCH(bool, held);
    const QString folder = m_window->Path(QStringLiteral("Data"));
    const QString gone = m_window->Path(QStringLiteral("Отключенный диск"));
    // Stands for a second workstation: a lock on the same Data folder the window uses.
    FolderLock other(folder);
    QString expected;
    if (held) {
        QVERIFY(other.TryLock());
        // The expected message takes the user from the second line and the computer from the
        // first, as the arg order below shows.
        QVERIFY(TextFile::WriteLines(folder + u'/' + FolderLock::HolderFileName,
                                     {QStringLiteral("ЦЕХ-2"), QStringLiteral("Иванов")}));
        expected = QStringLiteral("Справочники в папке \"%1\" сейчас редактирует пользователь %2 на компьютере %3. "
                                  "Повторите, когда редактор справочника там будет закрыт.")
                       .arg(QDir::toNativeSeparators(folder), QStringLiteral("Иванов"), QStringLiteral("ЦЕХ-2"));
    } else {
        // Points the path dialog at a folder that does not exist, which the expected message calls
        // not writable.
        m_main->PathDialog()->SetFolderText(gone);
        expected = QStringLiteral("Нет доступа на запись к папке справочников \"%1\": справочник нельзя изменить.")
                       .arg(QDir::toNativeSeparators(gone));
    }
    const QByteArray before = MapBytes();
    // MaybeNone lets the handler go unused; Came() must be false, because the refusal is expected
    // before the dialog opens.
    const WhenShown answer([](QWidget *dialog) { dialog->close(); }, WhenShown::Expect::MaybeNone);
    m_main->Menu()->Action(QStringLiteral("N110"))->trigger();
    QVERIFY(!answer.Came());
    QCOMPARE(MessageBox::ShownTexts(), QStringList{expected});
    QCOMPARE(MapBytes(), before);
}

void TestLinkDialog::mapChangedOnDiskIsNotOverwrittenSilently()
{
    QByteArray written;
    OpenLinkDialog(
        [&](TFromRalvex *dialog) {
            // A program that takes no lock writes the map while the dialog is open.
            QVERIFY(TextFile::WriteLines(MapFile(), {QStringLiteral("ДСП бук 16`ЛДСП-16 Венге`Венге")}));
            written = MapBytes();
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
            QVERIFY(dialog->isVisible()); // the question was answered No
        },
        "Button2");
    // The only message expected is that question; the file must still hold the outside write.
    QCOMPARE(MessageBox::ShownTexts().size(), 1);
    QVERIFY(MessageBox::ShownTexts().first().startsWith(QStringLiteral("Файл \"")));
    QCOMPARE(MapBytes(), written);
}

QTEST_MAIN(TestLinkDialog)
#include "tst_linkdialog.moc"
