/*
 * Tests the window's export to the 2D-Zarpel optimizer, from the menu through to the written
 * table. Each test gets a fresh WindowFixture whose "Sheets" folder holds three DBF tables. The
 * test may store the folder and program settings, then starts the main window and drives it
 * through menu actions, queued message-box answers and the folder dialog. Results are checked in
 * the rows read back from Convert.DBF, the message texts shown, the saved settings file, the
 * status note and a marker file written by a started program.
 */
#include "DbfTables.h"
#include "GuiHelpers.h"
#include "WindowFixture.h"
#include "gui/shell/MainMenu.h"
#include "gui/widgets/StatusNote.h"
#include "gui/interchange/OptimizerCommands.h"
#include "core/interchange/OptimizerExport.h"
#include "gui/interchange/TToZarpel.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

// The export command in the window: its questions, the folder dialog that
// enables it, and starting the optimizer.
class TestOptimizer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void folderDialogEnablesExport();
    void folderDialogCancelRestoresTexts();
    void exportAsksAndWrites_data();
    void exportAsksAndWrites();
    void failedExportSaysWhy();
    void exportMessagesNameThePanel_data();
    void exportMessagesNameThePanel();
    void startingTheOptimizer_data();
    void startingTheOptimizer();

private:
    // One folder serves as both the convert folder and the sheets folder in every test that stores
    // settings.
    QString Tables() const { return m_window->Path(QStringLiteral("Sheets")); }
    void MakeTables();
    void StoreFolders(const QString &program = QString());
    void Start();
    void AddPanel(const QString &name = QStringLiteral("Полка"), int width = 400);
    // Opens the folder dialog from its menu item, types texts and closes it with button.
    void RunFolderDialog(const QStringList &texts, const char *button);
    // The export menu item; its enabled state is how the tests see whether the stored folders were
    // accepted.
    QAction *ExportAction() const { return m_main->Menu()->Action(QStringLiteral("N2DZarpel1")); }

    std::unique_ptr<WindowFixture> m_window;
    // Points into the fixture's main window, which belongs to m_window; Start sets it and cleanup
    // clears it together with the fixture.
    TMain *m_main = nullptr;
};

void TestOptimizer::initTestCase()
{
    // Test mode points QStandardPaths at test-only locations, so no run reads or writes the user's
    // own settings.
    QStandardPaths::setTestModeEnabled(true);
}

void TestOptimizer::init()
{
    // A new fixture for each test function, so tables, settings and files left by one test never
    // reach the next.
    m_window = std::make_unique<WindowFixture>(QStringLiteral(RALVEX_SAMPLE_DATA));
    // Start is left to each test, so that tests needing stored folders can write them with
    // StoreFolders before the window starts.
    MakeTables();
}

void TestOptimizer::cleanup()
{
    m_window.reset();
    m_main = nullptr;
}

void TestOptimizer::MakeTables()
{
    QVERIFY(QDir().mkpath(Tables()));
    const QString folder = Tables() + u'/';
    // Types gives the material "ЛДСП-16 Бук" the number 21, which comes back as the last field of
    // an exported row.
    QVERIFY(DbfTables::Make(folder + QStringLiteral("Types"), "LDID/201", DbfTables::TypesFields(),
                            {{QStringLiteral("ЛДСП-16 Бук"), 21}}));
    // Borders holds the edge "ПВХ-2 Бук" (5, 2) and the "Нет" row for sides without an edge. 5 and
    // 1 show up in exported rows, and 2 is the reduction per edged side seen in
    // exportAsksAndWrites_data.
    QVERIFY(DbfTables::Make(folder + QStringLiteral("Borders"), "LDID/201", DbfTables::BordersFields(),
                            {{QStringLiteral("ПВХ-2 Бук"), 5, 2}, {QStringLiteral("Нет"), 1, 0}}));
    // Convert starts with no records; the export fills it.
    QVERIFY(DbfTables::Make(folder + QStringLiteral("Convert"), "LDID/201", DbfTables::ConvertFields(), {}));
    // The export writes, and the tests read, "Convert.DBF", so the table made as "Convert.dbf"
    // takes that name; on a case-sensitive file system the two names are different files.
    QVERIFY(QFile::rename(folder + QStringLiteral("Convert.dbf"), folder + QStringLiteral("Convert.DBF")));
}

void TestOptimizer::StoreFolders(const QString &program)
{
    m_window->settings.SetValue(SettingKeys::ZarpelConvertFolder, Tables());
    m_window->settings.SetValue(SettingKeys::ZarpelSheetsFolder, Tables());
    m_window->settings.SetValue(SettingKeys::ZarpelProgram, program);
    // Saved to disk, so the window finds these values when Start runs afterwards.
    QVERIFY(m_window->settings.Save());
}

void TestOptimizer::Start()
{
    QVERIFY(m_window->Start());
    m_main = m_window->main.get();
}

// A panel of "ЛДСП-16 Бук", 600 x 400, edged with "ПВХ-2 Бук" along its length.
void TestOptimizer::AddPanel(const QString &name, int width)
{
    const ReferenceDirectories &d = m_main->Directories();
    TMyPanel panel;
    panel.Name = name;
    panel.Length = 600;
    panel.Width = width;
    panel.Kol = 3;
    panel.Shem = QStringLiteral("Бук");
    panel.Mater = d.Maters.FindMaterial(QStringLiteral("ЛДСП-16|Бук"));
    // Torec1 and Torec4 carry the edge and Torec2 and Torec3 take the "Нет" row, so reductions act
    // on the width while the length 600 stays.
    panel.Torec1 = panel.Torec4 = d.Torecs.FindEdge(QStringLiteral("ПВХ-2|Бук"));
    panel.Torec2 = panel.Torec3 = d.Torecs.FindEdge(QStringLiteral("Нет|"));
    // If any lookup fails, the test stops here instead of exporting a panel with a null material
    // or edge.
    QVERIFY(panel.Mater && panel.Torec1 && panel.Torec2);
    OrderEdit edit;
    edit.Append(panel);
    m_main->Document().Apply(edit);
}

void TestOptimizer::RunFolderDialog(const QStringList &texts, const char *button)
{
    // The handler is created before the menu item fires, so it is waiting when the dialog is
    // shown; it lives until this function returns.
    const WhenShown answer([=](QWidget *came) {
        auto *dialog = qobject_cast<TToZarpel *>(came);
        QVERIFY(dialog);
        const char *names[] = {"DirectoryEdit1", "DirectoryEdit2", "FilenameEdit1"};
        // The texts fill the edits in the order of names, so a list of two leaves FilenameEdit1 as
        // it was. Each edit is cleared first, so the typed text replaces what the dialog loaded
        // instead of extending it.
        for (int i = 0; i < texts.size(); ++i) {
            auto *edit = dialog->findChild<QLineEdit *>(QLatin1String(names[i]));
            edit->clear();
            TypeText(edit, texts[i]);
        }
        // In the tests below, Button1 accepts the dialog and Button2 cancels it.
        QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    });
    // "N31" is the menu item that opens the folder dialog whose answer was set up above.
    m_main->Menu()->Action(QStringLiteral("N31"))->trigger();
}

void TestOptimizer::folderDialogEnablesExport()
{
    Start();
    // With no folders stored yet, the export is disabled from the start.
    QVERIFY(!ExportAction()->isEnabled());
    auto *dialog = m_main->Optimizer()->Dialog();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Связь с \"2D-Zarpel\""));
    // Each of the three edits must be the buddy of some label, so the label's mnemonic moves focus
    // to it.
    for (const char *name : {"DirectoryEdit1", "DirectoryEdit2", "FilenameEdit1"}) {
        const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
        QVERIFY2(std::any_of(labels.begin(), labels.end(),
                             [&](QLabel *l) { return l->buddy() && l->buddy()->objectName() == QLatin1String(name); }),
                 name);
    }
    RunFolderDialog({Tables(), Tables(), QStringLiteral("/opt/zarpel/Zarpel.exe")}, "Button1");
    QVERIFY(ExportAction()->isEnabled());
    // Reads the settings file anew from disk, proving that accepting the dialog saved the values
    // and did not only keep them in memory.
    Settings stored(m_window->Path(QStringLiteral("Ralvex3.ini")));
    QVERIFY(stored.Load());
    QCOMPARE(stored.Value(SettingKeys::ZarpelConvertFolder), Tables());
    QCOMPARE(stored.Value(SettingKeys::ZarpelProgram), QStringLiteral("/opt/zarpel/Zarpel.exe"));

    // A folder without "Borders.dbf" disables it again, silently.
    RunFolderDialog({Tables(), m_window->home.path(), QString()}, "Button1");
    QVERIFY(!ExportAction()->isEnabled());
    QVERIFY(MessageBox::ShownTexts().isEmpty());
}

void TestOptimizer::folderDialogCancelRestoresTexts()
{
    StoreFolders(QStringLiteral("/opt/zarpel/Zarpel.exe"));
    Start();
    QVERIFY(ExportAction()->isEnabled());
    // Every edit gets "/nowhere" and the dialog is then cancelled with Button2.
    RunFolderDialog({QStringLiteral("/nowhere"), QStringLiteral("/nowhere"), QStringLiteral("/nowhere")}, "Button2");
    // After the cancel the dialog holds the stored values again, and the export stays enabled.
    const TToZarpel::Texts texts = m_main->Optimizer()->Dialog()->Values();
    QCOMPARE(texts.convertFolder, Tables());
    QCOMPARE(texts.sheetsFolder, Tables());
    QCOMPARE(texts.program, QStringLiteral("/opt/zarpel/Zarpel.exe"));
    QVERIFY(ExportAction()->isEnabled());
}

void TestOptimizer::exportAsksAndWrites_data()
{
    QTest::addColumn<bool>("reduce");
    QTest::addColumn<int>("width");
    // With "Да" the width 400 loses 2 for each of the two edged sides, 400 − 2 − 2 = 396; with
    // "Нет" it is written as 400.
    QTest::newRow("Да") << true << 396;
    QTest::newRow("Нет") << false << 400;
}

void TestOptimizer::exportAsksAndWrites()
{
    QFETCH(bool, reduce);
    QFETCH(int, width);
    StoreFolders();
    Start();
    AddPanel();
    // Answers are taken in order: the first goes to the question about reducing, and the second
    // declines starting the optimizer, so no program runs.
    MessageBox::QueueAnswer(reduce ? QMessageBox::Yes : QMessageBox::No);
    MessageBox::QueueAnswer(QMessageBox::No);
    ExportAction()->trigger();
    QCOMPARE(MessageBox::ShownTexts(),
             (QStringList{QStringLiteral("Занижать размеры детали под торцовки?\nЗанижения будут взяты из 2D-Zarpel."),
                          QStringLiteral("Экспортирование закончено, запустить \"2D-Zarpel\"?")}));
    const QList<QVariantList> rows = DbfTables::Read(Tables() + QStringLiteral("/Convert.DBF"));
    QCOMPARE(rows.size(), 1);
    // One row for the one panel: name, length, the row's width, count 3, then the edge numbers (1
    // for "Нет", 5 for "ПВХ-2 Бук") and the material's 21.
    QCOMPARE(rows[0], (QVariantList{QStringLiteral("Полка"), 600, width, 3, 1, 1, 1, 5, 5, 21}));
    // No override cursor is left on the application once the export returns.
    QVERIFY(QApplication::overrideCursor() == nullptr);
    // The status bar says where the table went.
    QCOMPARE(m_window->Find<StatusNote>("OutputNote")->Note().section(QStringLiteral(" — "), 1),
             QStringLiteral("Экспорт в 2D-Zarpel: таблица Convert.DBF в папке %1, панелей: 1")
                 .arg(QDir::toNativeSeparators(Tables())));
}

void TestOptimizer::failedExportSaysWhy()
{
    StoreFolders();
    Start();
    AddPanel();
    // Types.dbf is removed after the window has started, so the export itself is what meets the
    // missing table.
    QVERIFY(QFile::remove(Tables() + QStringLiteral("/Types.dbf")));
    // Only one answer is queued, because after the failure no question about starting the
    // optimizer is expected.
    MessageBox::QueueAnswer(QMessageBox::Yes);
    ExportAction()->trigger();
    const QStringList shown = MessageBox::ShownTexts();
    // First the reduction question, then the error that must name Types.dbf.
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown[1].contains(QStringLiteral("Types.dbf")), qPrintable(shown[1]));
    // The failed export leaves Convert.DBF without records.
    QVERIFY(DbfTables::Read(Tables() + QStringLiteral("/Convert.DBF")).isEmpty());
}

void TestOptimizer::exportMessagesNameThePanel_data()
{
    QTest::addColumn<QByteArray>("mark");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("records");
    // A table marked LDID/101 in IBM866 has no « or », so the name is written with " instead; this
    // is only a warning, and the record is still written.
    QTest::newRow("names written nearest in 866")
        << QByteArray("LDID/101") << QStringLiteral("Полка «угловая»") << 400
        << QStringLiteral("В кодировке таблицы Convert.DBF (IBM866) нет некоторых знаков названий, они записаны "
                          "ближайшими (« → \", » → \"):\n  панель «Полка «угловая»», строка заказа 1")
        << 1;
    // Width 4 minus 2 for each edged side leaves 0, below 1 mm, so the export is refused, the
    // table stays without records and the message shows 600 × 0.
    QTest::newRow("nothing left to saw")
        << QByteArray("LDID/201") << QStringLiteral("Планка") << 4
        << QStringLiteral("Экспорт не выполнен, таблица Convert.DBF осталась прежней:\nРазмер для 2D-Zarpel (размер "
                          "панели за вычетом припусков торцовки) меньше 1 мм:")
               + QStringLiteral("\n  панель «Планка», строка заказа 1: 600 × 0")
        << 0;
}

// A warning leaves the table written and still offers the optimizer; a
// refusal writes nothing and offers nothing.
void TestOptimizer::exportMessagesNameThePanel()
{
    QFETCH(QByteArray, mark);
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(QString, message);
    QFETCH(int, records);
    // Rows marked other than LDID/201 remake Convert in IBM866 with their own mark.
    if (mark != "LDID/201") {
        QVERIFY(DbfTables::Make(Tables() + QStringLiteral("/Convert"), mark.constData(), DbfTables::ConvertFields(), {},
                                "IBM866"));
        // The old Convert.DBF must go first, because QFile::rename does not overwrite an existing
        // file and the rename below would fail.
        QVERIFY(QFile::remove(Tables() + QStringLiteral("/Convert.DBF")));
        QVERIFY(QFile::rename(Tables() + QStringLiteral("/Convert.dbf"), Tables() + QStringLiteral("/Convert.DBF")));
    }
    StoreFolders();
    Start();
    AddPanel(name, width);
    MessageBox::QueueAnswer(QMessageBox::Yes);
    MessageBox::QueueAnswer(QMessageBox::No);
    ExportAction()->trigger();
    QStringList expected{QStringLiteral("Занижать размеры детали под торцовки?\nЗанижения будут взяты из 2D-Zarpel."),
                         message};
    // Only a written table leads to the question about starting the optimizer.
    if (records > 0)
        expected << QStringLiteral("Экспортирование закончено, запустить \"2D-Zarpel\"?");
    QCOMPARE(MessageBox::ShownTexts(), expected);
    // Records are read back in the coding of the table's mark: windows-1251 for LDID/201 and
    // IBM866 otherwise.
    QCOMPARE(DbfTables::Read(Tables() + QStringLiteral("/Convert.DBF"), mark == "LDID/201" ? "windows-1251" : "IBM866")
                 .size(),
             records);
}

void TestOptimizer::startingTheOptimizer_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("found");
    QTest::newRow("not set") << QString() << false;
    QTest::newRow("missing") << QStringLiteral("/nowhere/Zarpel.exe") << false;
    // The path exists but is a folder, not a program, so it counts as not found.
    QTest::newRow("a folder") << QStringLiteral("/tmp") << false;
    QTest::newRow("there; quotes and blanks in its path") << QStringLiteral("2D-Zarpel 'x' \"y\";/Zarpel") << true;
}

// The program is run directly: a path with blanks, quotes or ";" is just a path.
void TestOptimizer::startingTheOptimizer()
{
    QFETCH(QString, program);
    QFETCH(bool, found);
    const QString marker = m_window->Path(QStringLiteral("started"));
    // For the found row, a shell script is written at that path inside the fixture; when run, it
    // writes its working folder into the marker file.
    if (found) {
        program = m_window->Path(program);
        QVERIFY(QDir().mkpath(QFileInfo(program).absolutePath()));
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QByteArray("#!/bin/sh\npwd > '") + QFile::encodeName(marker) + "'\n");
        script.close();
        // Without the owner's execute bit the script could not be started.
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
    }
    StoreFolders(program);
    Start();
    // No declines the reduction and Yes accepts starting the optimizer; no panel is added, yet the
    // export still reaches the launch question.
    MessageBox::QueueAnswer(QMessageBox::No);
    MessageBox::QueueAnswer(QMessageBox::Yes);
    ExportAction()->trigger();
    const QStringList shown = MessageBox::ShownTexts();
    if (!found) {
        // For every row that is not found, the last message is the one that says so.
        QCOMPARE(shown.last(), QStringLiteral("Файл запуска 2D-Zarpel не найден!"));
        return;
    }
    QCOMPARE(shown.size(), 2);
    // Returns the marker's trimmed text, or an empty array while the file is not there yet.
    const auto startedIn = [&] {
        QFile started(marker);
        return started.open(QIODevice::ReadOnly) ? started.readAll().trimmed() : QByteArray();
    };
    // The program may start after trigger returns, so the comparison is retried until the marker
    // appears; it must hold the program's own folder, the working folder it was started in.
    QTRY_COMPARE(startedIn(), QFile::encodeName(QFileInfo(program).absolutePath()));
}

QTEST_MAIN(TestOptimizer)
#include "tst_optimizer.moc"
