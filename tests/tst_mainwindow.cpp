/*
 * Tests of the main window as a user meets it, covering its start, menus, dialogs, stored
 * settings, help and the cost command line. Qt Test creates a new WindowFixture in init for each
 * case and drops it in cleanup. Most cases call MakeWindow first. They then trigger menu actions
 * by object name, answer the dialog that opens through a WhenShown callback, and check widgets,
 * the texts MessageBox collected, or the settings file read back through a separate Settings.
 * Cases that change the settings file or the data files do it before MakeWindow, so the start
 * reads their files.
 */
#include "GuiHelpers.h"
#include "WindowFixture.h"
#include "gui/shell/Application.h"
#include "gui/shell/HelpWindow.h"
#include "gui/shell/MainMenu.h"
#include "gui/widgets/MessageBox.h"
#include "core/document/OrderDocument.h"
#include "core/settings/Settings.h"
#include "core/settings/StoredCuttingSettings.h"
#include "gui/shell/TMain.h"
#include "gui/shell/TPathToSpr.h"
#include "gui/widgets/WindowState.h"
#include "core/base/TextFile.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLocale>
#include <QTranslator>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSpinBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>

#include <memory>

// Each private slot is one Qt Test case, and init and cleanup run around every case, so no window
// or fixture outlives its case. A slot with a _data companion runs once per row, reading the row's
// columns with QFETCH.
class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void startsUntitledWithEmptyTotals();
    void menuCaptionsAndShortcuts_data();
    void menuCaptionsAndShortcuts();
    void commandsNotYetBuiltAreDisabled();
    void menuItemsAreTheWindowsMembers();
    void missingLinkMapDisablesDirectories();
    void unreadableDirectoryNamesFileAndLine();
    void folderChange_data();
    void folderChange();
    void folderChangeCancelKeepsText();
    void closingEmptyOrderAsksNothingAndStoresState();
    void refusedSettingsAreReportedAndLeftAlone();
    void settingsThatCannotBeSavedAreReported();
    void restoresStoredState();
    void reopensWhereItWasClosed();
    void messageBoxStandsOverTheWindow();
    void storedPlaceIsCheckedBeforeUse_data();
    void storedPlaceIsCheckedBeforeUse();
    void firstStartShowsEveryControl();
    void settingsDialogShowsEveryTabCaption();
    void everyInputHasAnAccessibleName();
    void settingsNumbersUseTheDecimalComma();
    void cuttingPageIsStoredAndReadBack();
    void freshStartComposesNoDescription();
    void toolkitTextsAreRussian();
    void helpOpensAtTopic();
    void helpNamesEveryMenuCommand();
    void costCommandPrintsWhatTheWindowShows();

private:
    void MakeWindow();
    // Opens the reference folder dialog from its menu item, types text (unless null) and closes it with button.
    void RunFolderDialog(const QString &text, const QString &button);

    // A new fixture is made in init for every case, and cases freely remove or overwrite files
    // under its Path before starting the window.
    std::unique_ptr<WindowFixture> m_window;
    // The window is owned by the fixture's main pointer, not by this class; this pointer is null
    // until MakeWindow and is cleared again in cleanup.
    TMain *m_main = nullptr;
    // Points into the fixture, so it is valid only while m_window lives.
    Settings *m_settings = nullptr;
};

void TestMainWindow::initTestCase()
{
    // Qt's test mode sends QStandardPaths lookups to test locations, so the run does not read or
    // write the user's own standard folders.
    QStandardPaths::setTestModeEnabled(true);
}

void TestMainWindow::init()
{
    // RALVEX_SAMPLE_DATA is a folder path supplied as a macro when the test is built.
    m_window = std::make_unique<WindowFixture>(QStringLiteral(RALVEX_SAMPLE_DATA));
    m_settings = &m_window->settings;
}

void TestMainWindow::cleanup()
{
    // Destroying the fixture also destroys the window it owns, which is why m_main is cleared
    // next.
    m_window.reset();
    m_main = nullptr;
}

// Kept apart from init so a case can first change the files the start reads. QVERIFY here returns
// from this helper only, so the start must succeed before the case uses m_main.
void TestMainWindow::MakeWindow()
{
    QVERIFY(m_window->Start());
    m_main = m_window->main.get();
}

void TestMainWindow::RunFolderDialog(const QString &text, const QString &button)
{
    // The callback runs later, when the dialog appears during the trigger below, so text and
    // button are captured by value. A null text leaves the field as it is. An empty but non-null
    // text clears it, because only isNull skips the clear-and-type step.
    const WhenShown answer([=](QWidget *came) {
        auto *dialog = qobject_cast<QDialog *>(came);
        QVERIFY(dialog);
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("DE1"));
        if (!text.isNull()) {
            field->clear();
            TypeText(field, text);
        }
        QTest::mouseClick(dialog->findChild<QPushButton *>(button), Qt::LeftButton);
    });
    // The guard above must already exist here, because triggering N33 is what opens the dialog it
    // answers.
    m_main->Menu()->Action(QStringLiteral("N33"))->trigger();
}

void TestMainWindow::startsUntitledWithEmptyTotals()
{
    MakeWindow();
    // The title is the program name followed by the file name in quotes. A new order shows the
    // word for untitled in that place.
    QCOMPARE(m_main->windowHandle()->title(), QStringLiteral("Ральвекс 3 - \"Безымянный\""));
    // With an empty order the price label LPrice reads "0", and the markup label LNac carries its
    // caption followed by 0.
    QCOMPARE(m_main->findChild<QLabel *>(QStringLiteral("LPrice"))->text(), QStringLiteral("0"));
    QCOMPARE(m_main->findChild<QLabel *>(QStringLiteral("LNac"))->text(), QStringLiteral("Наценка: 0"));
    auto *pages = m_main->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    QCOMPARE(pages->tabText(0), QStringLiteral("Панели"));
    QCOMPARE(pages->tabText(1), QStringLiteral("Короба"));
    // The menu N9 is enabled only when the sample directories load, as
    // missingLinkMapDisablesDirectories shows from the other side.
    QVERIFY(m_main->Menu()->Menu(QStringLiteral("N9"))->isEnabled());
    QVERIFY(MessageBox::ShownTexts().isEmpty());
    QVERIFY(m_main->Directories().Maters.Count() > 0);
    QVERIFY(!m_main->Directories().Colours.isEmpty());

    // The title follows the document's file name at once, with no restart, and shows the whole
    // path inside the quotes.
    m_main->Document().SetFileName(QStringLiteral("C:\\Заказы\\Кухня.zk3"));
    QCOMPARE(m_main->windowHandle()->title(), QStringLiteral("Ральвекс 3 - \"C:\\Заказы\\Кухня.zk3\""));
}

void TestMainWindow::menuCaptionsAndShortcuts_data()
{
    // One row per menu: the menu's object name, then its items in order. A separator is written
    // "-", and an item with a shortcut is its caption, a tab, and the shortcut text.
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("Файл") << QStringLiteral("N1")
                          << QStringList{QStringLiteral("Новый"),
                                         QStringLiteral("Открыть"),
                                         QStringLiteral("Переоткрыть"),
                                         QStringLiteral("Сохранить\tCtrl+S"),
                                         QStringLiteral("Сохранить как..."),
                                         QStringLiteral("Импорт"),
                                         QStringLiteral("Экспорт"),
                                         QStringLiteral("-"),
                                         QStringLiteral("Выход\tCtrl+X")};
    // The wide gap in the Add item is part of the caption text itself. That item has no shortcut,
    // so the loop writes it without a tab.
    QTest::newRow("Редактирование") << QStringLiteral("N7")
                                    << QStringList{QStringLiteral("Отменить\tCtrl+Z"),
                                                   QStringLiteral("Повторить\tCtrl+Y"),
                                                   QStringLiteral("-"),
                                                   QStringLiteral("Добавить          ENTER"),
                                                   QStringLiteral("Удалить"),
                                                   QStringLiteral("Изменить"),
                                                   QStringLiteral("-"),
                                                   QStringLiteral("Настройки"),
                                                   QStringLiteral("Установка описаний"),
                                                   QStringLiteral("Связь с \"Ральвекс 1\""),
                                                   QStringLiteral("Связь с \"2D-Zarpel\""),
                                                   QStringLiteral("Путь к справочникам")};
    QTest::newRow("Справочники") << QStringLiteral("N9")
                                 << QStringList{QStringLiteral("Подстановки"),
                                                QStringLiteral("Правила"),
                                                QStringLiteral("Цветовые схемы"),
                                                QStringLiteral("-"),
                                                QStringLiteral("Наценки по материалам"),
                                                QStringLiteral("Наценки по коробам"),
                                                QStringLiteral("Фурнитура"),
                                                QStringLiteral("Материалы"),
                                                QStringLiteral("Торцовки"),
                                                QStringLiteral("Пропил"),
                                                QStringLiteral("Листы"),
                                                QStringLiteral("Остатки"),
                                                QStringLiteral("-"),
                                                QStringLiteral("Типы торцовок"),
                                                QStringLiteral("Типы материалов"),
                                                QStringLiteral("Цвета")};
    QTest::newRow("Вывод") << QStringLiteral("N18")
                           << QStringList{QStringLiteral("Просмотр"), QStringLiteral("Статистика"),
                                          QStringLiteral("Короба"),   QStringLiteral("Наценки"),
                                          QStringLiteral("Этикетки"), QStringLiteral("Карты раскроя")};
    QTest::newRow("?") << QStringLiteral("N29")
                       << QStringList{QStringLiteral("Справка"), QStringLiteral("О программе")};
}

void TestMainWindow::menuCaptionsAndShortcuts()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    MakeWindow();
    // The captions as read: the letter of Alt is underlined, not written.
    const auto caption = [](const QAction *action) { return QString(action->text()).remove(u'&'); };
    QStringList shown;
    // Each action becomes one string. For example, Save with Ctrl+S becomes its caption, a tab and
    // "Ctrl+S", while Open, having no shortcut, is its caption alone.
    for (const QAction *action : m_main->Menu()->Menu(menu)->actions()) {
        if (action->isSeparator())
            shown.append(QStringLiteral("-"));
        else if (action->shortcut().isEmpty())
            shown.append(caption(action));
        else
            shown.append(caption(action) + u'\t' + action->shortcut().toString());
    }
    QCOMPARE(shown, items);
    // The menu bar's order is checked in every row, not only in the row for one menu.
    const QStringList bar{QStringLiteral("Файл"), QStringLiteral("Редактирование"), QStringLiteral("Справочники"),
                          QStringLiteral("Вывод"), QStringLiteral("?")};
    QStringList barShown;
    for (const QAction *action : m_main->menuBar()->actions())
        barShown.append(caption(action));
    QCOMPARE(barShown, bar);
    // The submenu N30 starts with the 2D-Zarpel export and ends with the CSV export. NImport holds
    // exactly the one action NCsvImport.
    QCOMPARE(caption(m_main->Menu()->Menu(QStringLiteral("N30"))->actions().first()),
             QStringLiteral("В \"2D-Zarpel\""));
    QCOMPARE(caption(m_main->Menu()->Menu(QStringLiteral("N30"))->actions().last()), QStringLiteral("В CSV…"));
    QCOMPARE(m_main->Menu()->Menu(QStringLiteral("NImport"))->actions(),
             QList<QAction *>{m_main->Menu()->Action(QStringLiteral("NCsvImport"))});
    QCOMPARE(caption(m_main->Menu()->Action(QStringLiteral("NCsvImport"))), QStringLiteral("Из CSV…"));
}

void TestMainWindow::commandsNotYetBuiltAreDisabled()
{
    MakeWindow();
    // N2DZarpel1 is the only item here that must be disabled at start. Every name in the second
    // list must be enabled, and each failure names its item.
    for (const char *name : {"N2DZarpel1"})
        QVERIFY2(!m_main->Menu()->Action(QString::fromLatin1(name))->isEnabled(), name);
    for (const char *name : {"N16", "N2",  "N3",  "N4",  "N6",  "N22", "N23", "N25",  "N27", "N35",       "N33",
                             "N20", "N19", "N36", "N38", "N32", "N8",  "N31", "N110", "N10", "NCsvImport"})
        QVERIFY2(m_main->Menu()->Action(QString::fromLatin1(name))->isEnabled(), name);
}

// Each item the window wires is the one tests and screen readers find by
// its object name, enabled as the window starts; no item of the menu is
// left out of the table.
void TestMainWindow::menuItemsAreTheWindowsMembers()
{
    MakeWindow();
    // Each row pairs a MainMenu member, the object name tests look it up by, and whether it is
    // enabled at start. Undo and Redo start disabled.
    const struct
    {
        QAction *MainMenu::*member;
        const char *name;
        bool enabled;
    } items[] = {
        {&MainMenu::actionOrderNew, "N16", true},
        {&MainMenu::actionOrderOpen, "N2", true},
        {&MainMenu::actionOrderSave, "N3", true},
        {&MainMenu::actionOrderSaveAs, "N4", true},
        {&MainMenu::actionCsvImport, "NCsvImport", true},
        {&MainMenu::actionOptimizerExport, "N2DZarpel1", false},
        {&MainMenu::actionCsvExport, "NCsv", true},
        {&MainMenu::actionQuit, "N6", true},
        {&MainMenu::actionUndo, "Undo", false},
        {&MainMenu::actionRedo, "Redo", false},
        {&MainMenu::actionAddToOrder, "N22", true},
        {&MainMenu::actionDeleteFromOrder, "N23", true},
        {&MainMenu::actionChangePanel, "N25", true},
        {&MainMenu::actionSettings, "N27", true},
        {&MainMenu::actionDescriptions, "N35", true},
        {&MainMenu::actionFirstGenerationLinks, "N110", true},
        {&MainMenu::actionOptimizerLink, "N31", true},
        {&MainMenu::actionReferenceFolder, "N33", true},
        {&MainMenu::actionRuleDefaults, "N34", true},
        {&MainMenu::actionRules, "N10", true},
        {&MainMenu::actionColorSchemes, "N17", true},
        {&MainMenu::actionAreaMarkUps, "N37", true},
        {&MainMenu::actionBoxMarkUps, "N40", true},
        {&MainMenu::actionFittings, "N41", true},
        {&MainMenu::actionMaterials, "N11", true},
        {&MainMenu::actionEdgings, "N15", true},
        {&MainMenu::actionGroove, "N21", true},
        {&MainMenu::actionSheets, "NSheets", true},
        {&MainMenu::actionOffcuts, "NOffcuts", true},
        {&MainMenu::actionEdgeTypes, "N12", true},
        {&MainMenu::actionMaterialTypes, "N14", true},
        {&MainMenu::actionColours, "N13", true},
        {&MainMenu::actionPartsList, "N20", true},
        {&MainMenu::actionStatistics, "N19", true},
        {&MainMenu::actionBoxesReport, "N36", true},
        {&MainMenu::actionMarkupsReport, "N38", true},
        {&MainMenu::actionLabels, "NLabels", true},
        {&MainMenu::actionCuttingDiagrams, "NCutting", true},
        {&MainMenu::actionHelp, "N32", true},
        {&MainMenu::actionAbout, "N8", true},
    };
    QSet<QAction *> listed;
    for (const auto &item : items) {
        QAction *found = m_main->findChild<QAction *>(QString::fromLatin1(item.name));
        // The action found by name on the window must be the very object the member points to, so
        // a renamed object or a rewired member fails here.
        QVERIFY2(found && found == m_main->Menu()->*item.member, item.name);
        QVERIFY2(found->isEnabled() == item.enabled, item.name);
        listed.insert(found);
    }
    // N39 is the reopen submenu. It must start disabled, and its entries are kept out of the
    // completeness check below.
    const QMenu *reopen = m_main->Menu()->menuOrderReopen;
    QCOMPARE(m_main->findChild<QMenu *>(QStringLiteral("N39")), reopen);
    QVERIFY(!reopen->isEnabled());
    QCOMPARE(m_main->findChild<QMenu *>(QStringLiteral("N9")), m_main->Menu()->menuDirectories);
    // findChildren searches recursively, so submenus are covered too. Any plain action in any
    // menu, other than the reopen list's, must appear in the table above.
    for (const QMenu *menu : m_main->menuBar()->findChildren<QMenu *>()) {
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator() && !action->menu() && menu != reopen)
                QVERIFY2(listed.contains(action), qPrintable(action->objectName()));
        }
    }
}

void TestMainWindow::missingLinkMapDisablesDirectories()
{
    // The data folder without FromRalvex.txt, which the message below must name.
    QVERIFY(QFile::remove(m_window->Path(QStringLiteral("Data/FromRalvex.txt"))));
    MakeWindow();
    // Exactly one message is shown. It opens with the fixed request for the directories' path on a
    // line of its own, followed by details.
    QCOMPARE(MessageBox::ShownTexts().size(), 1);
    QVERIFY(MessageBox::ShownTexts().first().startsWith(
        QStringLiteral("Справочники не найдены, укажите путь к справочникам!") + u'\n'));
    QVERIFY(MessageBox::ShownTexts().first().contains(QStringLiteral("FromRalvex.txt")));
    // The directories menu is disabled and the lists stay empty, yet the folder command N33 stays
    // enabled, so the user can point to another folder.
    QVERIFY(!m_main->Menu()->Menu(QStringLiteral("N9"))->isEnabled());
    QCOMPARE(m_main->Directories().Maters.Count(), 0);
    QCOMPARE(m_main->Directories().Shems.Count(), 0);
    // The rest of the program stays usable.
    QVERIFY(m_main->Menu()->Action(QStringLiteral("N33"))->isEnabled());
}

// The warning names the file and the line, and shows a control character
// read from the file by its code, not raw.
void TestMainWindow::unreadableDirectoryNamesFileAndLine()
{
    QFile mater(m_window->Path(QStringLiteral("Data/Mater.txt")));
    QVERIFY(mater.open(QIODevice::WriteOnly));
    mater.write("\xcb\xc4\xd1\xcf-16`\xc1\xe5\xeb\xfb\xe9`980\r\n\xcb\xc4\xd1\xcf-16`\xc1\xf3\xea`1\x01\x1b[2J\r\n");
    mater.close();
    MakeWindow();
    QCOMPARE(MessageBox::ShownTexts().size(), 1);
    const QString shown = MessageBox::ShownTexts().first();
    QVERIFY(shown.startsWith(QStringLiteral("Справочники не найдены, укажите путь к справочникам!") + u'\n'));
    // The path is expected in the platform's native separators, as the user would type it.
    QVERIFY2(shown.contains(QDir::toNativeSeparators(m_window->Path(QStringLiteral("Data/Mater.txt")))),
             qPrintable(shown));
    // The message must give the line number, show the byte 0x01 as the four characters \x01, and
    // hold no character below 0x20 except the newline. That also keeps the \x1b sequence from
    // reaching the message raw.
    QVERIFY2(shown.contains(QStringLiteral("строка 2")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("\\x01")), qPrintable(shown));
    for (const QChar c : shown)
        QVERIFY2(c == u'\n' || c.unicode() >= 0x20, qPrintable(shown));
}

void TestMainWindow::folderChange_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("loads");
    // "ABS" is a marker, replaced in the case by the fixture's absolute Data path. The relative
    // "Data" is the text the window starts with, and the last row is a folder that does not exist.
    QTest::newRow("absolute folder") << QStringLiteral("ABS") << true;
    QTest::newRow("relative folder") << QStringLiteral("Data") << true;
    QTest::newRow("folder without directories") << QStringLiteral("Нет такой папки") << false;
}

void TestMainWindow::folderChange()
{
    QFETCH(QString, folder);
    QFETCH(bool, loads);
    MakeWindow();
    const QString text = folder == u"ABS" ? m_window->Path(QStringLiteral("Data")) : folder;
    RunFolderDialog(text, QStringLiteral("OKBtn"));

    // The dialog keeps the text as typed even when loading from it fails.
    QCOMPARE(m_main->PathDialog()->FolderText(), text);
    QCOMPARE(m_main->Menu()->Menu(QStringLiteral("N9"))->isEnabled(), loads);
    // A warning is shown exactly when the folder does not load, and both directory lists are
    // filled exactly when it does.
    QCOMPARE(MessageBox::ShownTexts().isEmpty(), loads);
    QCOMPARE(m_main->Directories().Maters.Count() > 0, loads);
    QCOMPARE(m_main->Directories().MarkUps.Count() > 0, loads);

    // A second Settings over the same file reads what is on disk. This proves the folder text is
    // written at once while the window is still open, not only on close.
    Settings stored(m_settings->Path());
    QVERIFY(stored.Load());
    QCOMPARE(stored.Value(SettingKeys::ReferenceFolderText), text);
}

void TestMainWindow::folderChangeCancelKeepsText()
{
    MakeWindow();
    // Cancel keeps "Data", the text the fixture starts with, and the directories already loaded
    // stay in use.
    RunFolderDialog(QStringLiteral("Другая"), QStringLiteral("CancelBtn"));
    QCOMPARE(m_main->PathDialog()->FolderText(), QStringLiteral("Data"));
    QVERIFY(m_main->Menu()->Menu(QStringLiteral("N9"))->isEnabled());
}

void TestMainWindow::closingEmptyOrderAsksNothingAndStoresState()
{
    MakeWindow();
    // The second tab is made current so the stored page is TabSheet2, not the first page.
    m_main->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
    // N6 closes the window. With an empty order no question is asked, so no message is collected.
    m_main->Menu()->Action(QStringLiteral("N6"))->trigger();
    QVERIFY(!m_main->isVisible());
    QVERIFY(MessageBox::ShownTexts().isEmpty());

    Settings stored(m_settings->Path());
    QVERIFY(stored.Load());
    QCOMPARE(stored.Value(SettingKeys::ActivePage), QStringLiteral("TabSheet2"));
    // Without a settings file the number of decimals is 2, and that default is written on close.
    // The stored main window place is four comma-separated numbers.
    QCOMPARE(stored.IntValue(SettingKeys::Decimals), 2);
    QVERIFY(stored.IntValue(SettingKeys::RightPanelWidth) >= 100);
    QCOMPARE(stored.Value(SettingKeys::ReferenceFolderText), QStringLiteral("Data"));
    QCOMPARE(stored.Value(SettingKeys::MainNormPos).split(u',').size(), 4);
}

void TestMainWindow::refusedSettingsAreReportedAndLeftAlone()
{
    // These bytes are written straight into the settings file. The start is expected to refuse the
    // file, keep defaults, and leave the file alone.
    const QByteArray utf8("[Main]\r\nPanel8_Tag=4\r\n[SprPath]\r\nDE1_Text=\xd0\xa1\xd0\xbf\xd1\x80\r\n");
    QFile file(m_settings->Path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(utf8);
    file.close();
    MakeWindow();
    QCOMPARE(MessageBox::ShownTexts().size(), 1);
    // The one message starts with the settings path, a colon and a newline, and ends with the
    // fixed notice that defaults are in use and the file will not be overwritten.
    QVERIFY(MessageBox::ShownTexts().first().startsWith(m_settings->Path() + QStringLiteral(":\n")));
    QVERIFY(MessageBox::ShownTexts().first().endsWith(
        QStringLiteral("Программа работает с настройками по умолчанию и этот файл не перезаписывает: изменения "
                       "настроек до следующего запуска не сохранятся.")));
    // The file sets Panel8_Tag to 4, yet the decimals stay at the default 2. In
    // restoresStoredState the same key set to 3 in an accepted file gives 3.
    QCOMPARE(m_main->Decimals(), 2);

    m_main->Menu()->Action(QStringLiteral("N6"))->trigger();
    QVERIFY(!m_main->isVisible());
    // After quitting, the file is compared byte for byte with what was written, so closing did not
    // rewrite it.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), utf8);
}

void TestMainWindow::settingsThatCannotBeSavedAreReported()
{
    MakeWindow();
    // A folder where the file should go: the save fails, and says so.
    QVERIFY(QDir().mkpath(m_settings->Path()));
    m_main->Menu()->Action(QStringLiteral("N6"))->trigger();
    QCOMPARE(MessageBox::ShownTexts().size(), 1);
    QVERIFY(MessageBox::ShownTexts().first().contains(QStringLiteral("Ralvex3.ini")));
    QVERIFY(!m_main->isVisible());
}

void TestMainWindow::restoresStoredState()
{
    // NormPos gives the left, top, right and bottom edges: 810 − 10 = 800 wide and 620 − 20 = 600
    // high. Panel8_Tag=3 sets 3 decimals, Panel1_Width=300 sets Panel1 300 pixels wide, and
    // TabSheet2 makes index 1 current.
    QVERIFY(
        TextFile::WriteLines(m_settings->Path(), {QStringLiteral("[Main]"), QStringLiteral("NormPos=10,20,810,620"),
                                                  QStringLiteral("Panel8_Tag=3"), QStringLiteral("Panel1_Width=300"),
                                                  QStringLiteral("PageControl1_ActivePage=TabSheet2"),
                                                  QStringLiteral("[SprPath]"), QStringLiteral("DE1_Text=Data")}));
    MakeWindow();
    QCOMPARE(m_main->Decimals(), 3);
    QCOMPARE(m_main->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->currentIndex(), 1);
    QCOMPARE(m_main->findChild<QWidget *>(QStringLiteral("Panel1"))->width(), 300);
    QCOMPARE(m_main->size(), QSize(800, 600));
}

// The frame stands where it stood when the window was closed, start after
// start: the stored corner is the frame's, not the inside's.
void TestMainWindow::reopensWhereItWasClosed()
{
    // For 100,120,900,720 the frame's corner is expected at (100,120) and the window at 900 − 100
    // = 800 by 720 − 120 = 600.
    QVERIFY(TextFile::WriteLines(m_settings->Path(),
                                 {QStringLiteral("[Main]"), QStringLiteral("NormPos=100,120,900,720")}));
    // Two rounds. The second start reads what the first close wrote, so a stored corner that
    // shifted by the frame's border on each save would fail in round two.
    for (int start = 0; start < 2; ++start) {
        MakeWindow();
        QCOMPARE(m_main->frameGeometry().topLeft(), QPoint(100, 120));
        QCOMPARE(m_main->size(), QSize(800, 600));
        m_main->Menu()->Action(QStringLiteral("N6"))->trigger();
        // The closed window is destroyed so MakeWindow can start a new one, and the settings are
        // then reread from the file that close wrote.
        m_window->main.reset();
        QVERIFY(m_settings->Load());
        QCOMPARE(m_settings->Value(SettingKeys::MainNormPos), QStringLiteral("100,120,900,720"));
    }
}

// A box asked for while a dialog is not yet up ("Связь с "Ральвекс 1"" checks
// its folder first) stands over the main window, not at the screen's corner.
void TestMainWindow::messageBoxStandsOverTheWindow()
{
    MakeWindow();
    // This dialog is parented to the main window but never shown, and the warning is asked for
    // with it as parent.
    QDialog notYetShown(m_main);
    QPoint centre;
    // Test mode is turned off so a real box appears and the callback can measure it. It is turned
    // on again right after, before any check can return early.
    MessageBox::SetTestMode(false);
    // This callback fires only for a QMessageBox. It records the box's frame centre and accepts
    // the box, so the Warning call returns.
    const WhenShown answer(QMessageBox::staticMetaObject, [&centre](QWidget *box) {
        centre = box->frameGeometry().center();
        qobject_cast<QDialog *>(box)->accept();
    });
    MessageBox::Warning(&notYetShown, QStringLiteral("Папка с \"Ральвекс 1\" не найдена"));
    MessageBox::SetTestMode(true);
    // The two centres may differ by at most 10 pixels in Manhattan length, x and y offsets added.
    // The failure message prints both offsets.
    const QPoint off = centre - m_main->frameGeometry().center();
    QVERIFY2(off.manhattanLength() <= 10, qPrintable(QStringLiteral("%1, %2").arg(off.x()).arg(off.y())));
}

// A stored place is used only when it is four numbers a screen could hold
// that make a window of some size on a screen; edges near the limits of a
// whole number must not wrap into a plausible window.
void TestMainWindow::storedPlaceIsCheckedBeforeUse_data()
{
    // Each row gives the stored NormPos text and whether Restore must accept it. Only the first
    // row's 10,20,810,620 becomes 800 by 600 at (10,20), while 10,20,40,60 would give just 30 by
    // 40.
    QTest::addColumn<QString>("normPos");
    QTest::addColumn<bool>("placed");
    QTest::newRow("stored place") << QStringLiteral("10,20,810,620") << true;
    QTest::newRow("off every screen") << QStringLiteral("5000,5000,5800,5600") << false;
    QTest::newRow("too small") << QStringLiteral("10,20,40,60") << false;
    QTest::newRow("three numbers") << QStringLiteral("10,20,810") << false;
    QTest::newRow("no number") << QStringLiteral("a,20,810,620") << false;
    // 600 − (−2147483648) = 2147484248, which exceeds the int maximum 2147483647. That width
    // cannot be held without wrapping, so the row must be refused.
    QTest::newRow("left edge at the limit") << QStringLiteral("-2147483648,0,600,600") << false;
    QTest::newRow("edges at both limits") << QStringLiteral("-2147483648,-2147483648,2147483647,2147483647") << false;
    // Here the width 2147483647 − 0 fits in an int, but it is still refused.
    QTest::newRow("right edge at the limit") << QStringLiteral("0,0,2147483647,600") << false;
}

void TestMainWindow::storedPlaceIsCheckedBeforeUse()
{
    QFETCH(QString, normPos);
    QFETCH(bool, placed);
    // This Settings is only set in memory and never loaded from or saved to the file.
    Settings settings(m_settings->Path());
    settings.SetValue(SettingKeys::MainNormPos, normPos);
    QWidget window;
    const QRect before(100, 100, 300, 200);
    // The widget starts at `before`. A refused place must make Restore return false and leave this
    // geometry untouched.
    window.setGeometry(before);
    QCOMPARE(WindowState::Restore(&window, settings, WindowState::MainWindowKeys()), placed);
    QCOMPARE(window.geometry(), placed ? QRect(10, 20, 800, 600) : before);
}

// Without a window-state file the window opens with every control of both
// tabs in sight, the box buffer and its buttons included, on a 1280 x 800
// screen.
void TestMainWindow::firstStartShowsEveryControl()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The case needs a primary screen with a 1280 by 800 available area and fails on any other. It
    // also requires that no settings file exists yet.
    QCOMPARE(screen->availableGeometry().size(), QSize(1280, 800));
    QVERIFY(!QFile::exists(m_settings->Path()));
    MakeWindow();
    QVERIFY(screen->availableGeometry().contains(m_main->frameGeometry()));
    auto *pages = m_main->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    // Each tab page must be a QScrollArea. With neither scroll bar visible, every control of the
    // page must lie inside the viewport.
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        // Events are processed so the newly shown page gets its layout before it is measured.
        QCoreApplication::processEvents();
        auto *scroll = qobject_cast<QScrollArea *>(pages->widget(i));
        QVERIFY(scroll);
        QVERIFY(!scroll->verticalScrollBar()->isVisible());
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        QWidget *page = scroll->widget();
        const QRect viewport = scroll->viewport()->rect();
        for (QWidget *control : page->findChildren<QWidget *>()) {
            // Separate top-level windows and controls hidden within the page are skipped.
            // isVisibleTo judges visibility against the page, not the screen.
            if (control->isWindow() || !control->isVisibleTo(page))
                continue;
            // The control's rectangle is mapped into viewport coordinates, so nested layouts
            // compare on one footing.
            const QRect placed(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size());
            QVERIFY2(viewport.contains(placed), qPrintable(control->objectName() + u' '
                                                           + QString::fromLatin1(control->metaObject()->className())));
        }
    }
    QVERIFY(m_main->findChild<QWidget *>(QStringLiteral("BufferUnfold"))->isVisible());

    // Number fields as wide as their numbers, sizes alike on both tabs; the
    // panel count takes seven digits, as the sizes, the count of boxes six.
    const auto width = [this](const char *name) { return m_window->Find<QWidget>(name)->width(); };
    for (const char *size : {"Shir", "krbVis", "krbShir", "krbGlub", "Kol"})
        QCOMPARE(width(size), width("Dlina"));
    QVERIFY(width("krbKol") < width("Kol"));
    auto *length = m_window->Find<QAbstractSpinBox>("Dlina");
    // The spin box's inner line edit must be wider than the text "1000000" in the field's own
    // font, so seven digits fit.
    QVERIFY(length->findChild<QLineEdit *>()->width()
            > length->fontMetrics().horizontalAdvance(QStringLiteral("1000000")));
}

// Even at its smallest the settings dialog shows every tab caption whole.
void TestMainWindow::settingsDialogShowsEveryTabCaption()
{
    MakeWindow();
    const WhenShown answer([](QWidget *came) {
        auto *dialog = qobject_cast<QDialog *>(came);
        QVERIFY(dialog);
        // A 1 by 1 size is asked for, and the dialog stays at no less than its minimum size. The
        // checks therefore see it at its smallest.
        dialog->resize(1, 1);
        QCoreApplication::processEvents();
        QTabBar *bar = dialog->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->tabBar();
        // Six tabs. Each tab's rectangle must lie within the bar and be wider than its caption's
        // text.
        QCOMPARE(bar->count(), 6);
        for (int i = 0; i < bar->count(); ++i) {
            QVERIFY(bar->rect().contains(bar->tabRect(i)));
            QVERIFY(bar->tabRect(i).width() > bar->fontMetrics().horizontalAdvance(bar->tabText(i)));
        }
        // The tab bar's child widgets are its scroll buttons, so none being visible means every
        // tab fits without scrolling.
        for (const QWidget *button : bar->findChildren<QWidget *>())
            QVERIFY2(!button->isVisible(), "the tab bar scrolls");
        dialog->reject();
    });
    m_main->Menu()->Action(QStringLiteral("N27"))->trigger();
}

namespace {

// The inputs under root, each with its class and name, that a screen reader
// could not name: a drop-down by its label (on this platform the name of a
// drop-down is its current item, whatever its accessible name), anything
// else by the name its accessible interface gives.
QStringList Unnamed(const QWidget *root)
{
    QStringList unnamed;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        // A line edit whose parent is a spin box or drop-down is that control's own editor. It is
        // judged through its parent and not counted on its own.
        const bool editor =
            qobject_cast<QAbstractSpinBox *>(w->parentWidget()) || qobject_cast<QComboBox *>(w->parentWidget());
        const bool input = qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)
                           || qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractItemView *>(w)
                           || (qobject_cast<QLineEdit *>(w) && !editor);
        // A hidden header is no control: a screen reader meets it as the view's columns.
        const bool hiddenHeader = qobject_cast<QHeaderView *>(w) && w->isHidden();
        // Non-inputs, hidden headers, and widgets in a different top-level window than root are
        // skipped. That keeps out a list that opens in a window of its own.
        if (!input || hiddenHeader || w->window() != root->window())
            continue;
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        // A drop-down counts as named only when its accessible interface has a Label relation. Any
        // other input needs a name that is not blank after trimming.
        const bool named = qobject_cast<QComboBox *>(w) ? !a->relations(QAccessible::Label).isEmpty()
                                                        : !a->text(QAccessible::Name).trimmed().isEmpty();
        if (!named)
            unnamed.append(QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName());
    }
    return unnamed;
}

// The caption of the label that names a field, as the user reads it: an
// underlined letter is no part of it.
QString Caption(const QWidget *field)
{
    // The first label in the field's window whose buddy is the field gives the caption. The result
    // is an empty string when no label names the field.
    for (const QLabel *label : field->window()->findChildren<QLabel *>()) {
        if (label->buddy() == field)
            return QString(label->text()).remove(u'&');
    }
    return QString();
}

} // namespace

void TestMainWindow::everyInputHasAnAccessibleName()
{
    MakeWindow();
    // Both tabs of the main window are checked first, and then each of the four dialogs opened
    // from its menu item.
    for (const char *page : {"PanelsTab", "BoxesTab"})
        QCOMPARE(Unnamed(m_window->Find<QWidget>(page)), QStringList());
    // The description settings, the colours, the rules editor and the settings.
    for (const char *item : {"N35", "N13", "N10", "N27"}) {
        // The list starts non-empty, so if a dialog never appears the check below still fails and
        // names the menu item.
        QStringList unnamedInDialog{QStringLiteral("not opened")};
        const WhenShown answer([&unnamedInDialog](QWidget *came) {
            auto *dialog = qobject_cast<QDialog *>(came);
            QVERIFY(dialog);
            unnamedInDialog = Unnamed(dialog);
            dialog->reject();
        });
        m_main->Menu()->Action(QString::fromLatin1(item))->trigger();
        QVERIFY2(unnamedInDialog.isEmpty(), qPrintable(QString::fromLatin1(item) + u' ' + unnamedInDialog.join(u',')));
    }
}

// The settings show and take fractions with the decimal comma of the
// program's files, also on a system whose language writes a point.
void TestMainWindow::settingsNumbersUseTheDecimalComma()
{
    // The system locale is kept, and the default is set to C, which writes a decimal point. The
    // case checks that the dialog still uses the comma.
    const QLocale system;
    QLocale::setDefault(QLocale::c());
    MakeWindow();
    QString shown;
    QString typed;
    const WhenShown answer([&](QWidget *came) {
        auto *dialog = qobject_cast<QDialog *>(came);
        QVERIFY(dialog);
        auto *width = dialog->findChild<QDoubleSpinBox *>(QStringLiteral("LabelWidth"));
        shown = width->text();
        width->setFocus();
        width->selectAll();
        // The value is typed with a point, while the field is expected to show "65,5 мм" with the
        // comma. Button1 then accepts the dialog.
        QTest::keyClicks(width, QStringLiteral("65.5"));
        typed = width->text();
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    });
    m_main->Menu()->Action(QStringLiteral("N27"))->trigger();
    // The locale is restored before any comparison, because a failing QCOMPARE returns at once and
    // would otherwise leave the C locale for later cases.
    QLocale::setDefault(system);
    QCOMPARE(shown, QStringLiteral("70,0 мм"));
    QCOMPARE(typed, QStringLiteral("65,5 мм"));
    // The accepted value reaches the document's settings in force as the number 65.5, and is
    // written to the settings as the text "65,5".
    QCOMPARE(m_main->Document().InForce().output.sheet.width, 65.5);
    QCOMPARE(m_settings->Value(SettingKeys::LabelWidth), QStringLiteral("65,5"));
}

// The page "Раскрой" shows the defaults, keeps what is typed in
// "Ralvex3.ini" (fractions with the decimal comma) and shows it again.
void TestMainWindow::cuttingPageIsStoredAndReadBack()
{
    const QLocale system;
    QLocale::setDefault(QLocale::c());
    MakeWindow();
    QStringList shown;
    QString kerfCaption;
    bool offcutsShown = false;
    // The helper opens the settings dialog through N27. It records the seven fields' texts, the
    // kerf caption and the offcuts box's state, then clicks that box if asked, types each name and
    // text pair, and accepts with Button1.
    const auto answer = [&](const QList<std::pair<const char *, QString>> &typed, bool clickOffcuts) {
        // typed and clickOffcuts are copied into the callback, while the result variables are
        // shared by reference with the outer case.
        const WhenShown answer([&, typed, clickOffcuts](QWidget *came) {
            auto *dialog = qobject_cast<QDialog *>(came);
            QVERIFY(dialog);
            shown.clear();
            for (const char *name : {"SheetLength", "SheetWidth", "Kerf", "Trim", "Stages", "OffcutLength", "Seconds"})
                shown.append(dialog->findChild<QAbstractSpinBox *>(QString::fromLatin1(name))->text());
            kerfCaption = Caption(dialog->findChild<QAbstractSpinBox *>(QStringLiteral("Kerf")));
            auto *offcuts = dialog->findChild<QCheckBox *>(QStringLiteral("UseOffcuts"));
            QCOMPARE(offcuts->text().remove(u'&'), QStringLiteral("Использовать остатки"));
            offcutsShown = offcuts->isChecked();
            if (clickOffcuts)
                QTest::mouseClick(offcuts, Qt::LeftButton);
            for (const auto &[name, text] : typed) {
                auto *field = dialog->findChild<QAbstractSpinBox *>(QString::fromLatin1(name));
                field->setFocus();
                field->selectAll();
                QTest::keyClicks(field, text);
            }
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
        });
        m_main->Menu()->Action(QStringLiteral("N27"))->trigger();
    };
    // The first round shows the defaults 2800, 2070, 4, 10, 3, 300 and "2,0 с" with offcuts
    // ticked, then clears the tick and types new values. Seconds is typed with a point.
    answer({{"SheetLength", QStringLiteral("3050")},
            {"Kerf", QStringLiteral("3")},
            {"Trim", QStringLiteral("15")},
            {"Stages", QStringLiteral("2")},
            {"Seconds", QStringLiteral("1.5")}},
           true);
    QLocale::setDefault(system);
    QVERIFY(offcutsShown);
    QCOMPARE(shown, (QStringList{QStringLiteral("2800 мм"), QStringLiteral("2070 мм"), QStringLiteral("4 мм"),
                                 QStringLiteral("10 мм"), QStringLiteral("3"), QStringLiteral("300 мм"),
                                 QStringLiteral("2,0 с")}));
    // The saw's kerf, apart from the groove price "Пропил" of the menu.
    QCOMPARE(kerfCaption, QStringLiteral("Ширина реза пилы"));
    Settings stored(m_settings->Path());
    QVERIFY(stored.Load());
    // The seconds are stored as "1,5" with the comma. StoredCuttingSettings reads them back as
    // 1.5, and SheetWidth, never typed, keeps 2070.
    QCOMPARE(stored.Value(SettingKeys::CuttingSeconds), QStringLiteral("1,5"));
    const CuttingSettings cutting = StoredCuttingSettings(stored);
    QCOMPARE(cutting.sheetLength, 3050);
    QCOMPARE(cutting.sheetWidth, 2070);
    QCOMPARE(cutting.kerf, 3);
    QCOMPARE(cutting.trim, 15);
    QCOMPARE(cutting.stages, 2);
    QCOMPARE(cutting.seconds, 1.5);
    // The cleared box is stored as the text "False" and read back as not using offcuts.
    QCOMPARE(stored.Value(SettingKeys::CuttingUseOffcuts), QStringLiteral("False"));
    QVERIFY(!cutting.useOffcuts);
    // The second round types nothing and only reads. The fields show the stored 3050, 3, 15, 2 and
    // "1,5 с", and offcuts stay unticked.
    answer({}, false);
    QVERIFY(!offcutsShown);
    QCOMPARE(shown, (QStringList{QStringLiteral("3050 мм"), QStringLiteral("2070 мм"), QStringLiteral("3 мм"),
                                 QStringLiteral("15 мм"), QStringLiteral("2"), QStringLiteral("300 мм"),
                                 QStringLiteral("1,5 с")}));
}

// Automatic descriptions follow what changes; filling the tabs at start-up
// and the window's first activation change nothing the user did.
void TestMainWindow::freshStartComposesNoDescription()
{
    // The panel description is composed from length and width joined by "x", and the box
    // description from rule and count joined by "/". Both are automatic.
    m_settings->SetList(SettingKeys::PanelOutput, {QStringLiteral("Длина"), QStringLiteral("Ширина")});
    m_settings->SetValue(SettingKeys::PanelSeparator, QStringLiteral("x"));
    m_settings->SetValue(SettingKeys::PanelAutomatic, QStringLiteral("True"));
    m_settings->SetList(SettingKeys::BoxOutput, {QStringLiteral("Правило"), QStringLiteral("Количество")});
    m_settings->SetValue(SettingKeys::BoxSeparator, QStringLiteral("/"));
    m_settings->SetValue(SettingKeys::BoxAutomatic, QStringLiteral("True"));
    // Saved before the start so the window reads these settings as it starts.
    QVERIFY(m_settings->Save());
    MakeWindow();
    // The window is activated and waited for, so its first activation has really happened before
    // the descriptions are checked empty.
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main));
    auto *panelDescription = m_window->Find<QLineEdit>("PDescr");
    auto *boxDescription = m_window->Find<QLineEdit>("krbDescr");
    QCOMPARE(panelDescription->text(), QString());
    QCOMPARE(boxDescription->text(), QString());

    auto *length = m_window->Find<QSpinBox>("Dlina");
    length->setFocus();
    length->selectAll();
    // Typing 600 into the length Dlina makes the description "600x0": the length, the separator
    // "x", then the width, which is still 0 in a fresh start.
    QTest::keyClicks(length, QStringLiteral("600"));
    QCOMPARE(panelDescription->text(), QStringLiteral("600x0"));
    auto *count = m_window->Find<QSpinBox>("krbKol");
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("2"));
    // Typing 2 into the box count gives the current rule's text, then "/", then 2.
    QCOMPARE(boxDescription->text(), m_window->Find<QComboBox>("Rulez")->currentText() + QStringLiteral("/2"));
}

void TestMainWindow::toolkitTextsAreRussian()
{
    // The Russian translations are installed on the application, and the toolkit's own texts are
    // read: three standard buttons and the first item of a line edit's context menu.
    Application::LoadRussianTranslations(*qApp);
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    const QStringList texts{buttons.button(QDialogButtonBox::Save)->text(),
                            buttons.button(QDialogButtonBox::Cancel)->text(),
                            buttons.button(QDialogButtonBox::Close)->text()};
    QLineEdit field;
    // Qt hands ownership of the standard context menu to the caller, so it is held in a
    // unique_ptr.
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    const QString firstItem = menu->actions().value(0)->text();
    // The translators that are children of the application are removed and deleted before
    // comparing. A failing comparison returns at once and would otherwise leave later cases
    // translated.
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QCOMPARE(texts, (QStringList{QStringLiteral("Сохранить"), QStringLiteral("Отмена"), QStringLiteral("Закрыть")}));
    // The first item of the context menu is Undo, with its mnemonic marker and its Ctrl+Z shortcut
    // after a tab.
    QCOMPARE(firstItem, QStringLiteral("&Отменить действие\tCtrl+Z"));
}

void TestMainWindow::helpOpensAtTopic()
{
    MakeWindow();
    m_main->Menu()->Action(QStringLiteral("N32"))->trigger();
    // N32 opens a HelpWindow that is a child of the main window. Its browser's URL must point into
    // Ralvex3.html at the fragment TMain::HelpTopic, with no message shown.
    auto *help = m_main->findChild<HelpWindow *>();
    QVERIFY(help->isVisible());
    const QUrl source = help->findChild<QTextBrowser *>(QStringLiteral("HelpBrowser"))->source();
    QCOMPARE(source.fragment(), TMain::HelpTopic);
    QVERIFY(source.path().endsWith(QStringLiteral("Ralvex3.html")));
    QVERIFY(MessageBox::ShownTexts().isEmpty());
}

namespace {

// A caption as the help page writes it: without its mnemonic, its keys,
// its dots and its quotes, in small letters.
QString Plain(QString text)
{
    text.remove(u'&');
    // Only the text before a tab, where a shortcut follows, and before a double space is kept. So
    // "Добавить          ENTER" becomes "Добавить", and Save with its tab and Ctrl+S becomes just
    // "Сохранить".
    text = text.section(u'\t', 0, 0).section(QStringLiteral("  "), 0, 0);
    for (const QString &mark :
         {QStringLiteral("..."), QStringLiteral("…"), QStringLiteral("\""), QStringLiteral("«"), QStringLiteral("»")})
        text.remove(mark);
    // Whitespace is collapsed and letters lowered. For example, Связь с "Ральвекс 1" becomes связь
    // с ральвекс 1, and "Сохранить как..." becomes "сохранить как".
    return text.simplified().toLower();
}

} // namespace

// Every command of the menus is named on the help page, under its menu.
void TestMainWindow::helpNamesEveryMenuCommand()
{
    MakeWindow();
    // RALVEX_HELP_DIR is a folder given as a macro when the test is built. HTML tags are stripped
    // before any caption is looked up.
    QFile file(QStringLiteral(RALVEX_HELP_DIR "/Ralvex3.html"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString page = QString::fromUtf8(file.readAll());
    page.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    page = Plain(page);
    // The reopen list holds the user's files, not commands.
    const QMenu *reopen = m_main->Menu()->Menu(QStringLiteral("N39"));
    QStringList missing;
    // The reopen submenu's own caption is still checked, because captions starts with the item's
    // text. Only the entries inside that submenu are skipped, and submenus are followed one level
    // deep.
    for (QAction *top : m_main->findChild<QMenuBar *>()->actions()) {
        if (!top->menu())
            continue;
        const QList<QAction *> items = top->menu()->actions();
        for (QAction *item : items) {
            if (item->isSeparator())
                continue;
            QStringList captions{item->text()};
            if (item->menu() && item->menu() != reopen) {
                for (QAction *sub : item->menu()->actions())
                    captions.append(sub->text());
            }
            for (const QString &caption : captions) {
                // A caption counts as named when its plain form appears anywhere in the plain
                // page. A miss is listed as its menu, an arrow and the command.
                if (!page.contains(Plain(caption)))
                    missing.append(Plain(top->text()) + QStringLiteral(" → ") + Plain(caption));
            }
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

void TestMainWindow::costCommandPrintsWhatTheWindowShows()
{
    MakeWindow();
    // The five panels below take materials 0 to 4 and edgings 0 to 5 from the loaded directories,
    // so the sample data must hold at least that many.
    const ReferenceDirectories &d = m_main->Directories();
    const TPanelList &order = m_main->Order();
    OrderEdit edit;
    // The panels are 333 to 337 wide and 717, 730, 743, 756 and 769 long, with counts 1 to 5 and
    // Slot 0, 1, 2, 0, 1. The first three belong to the box "Тумба", counted 2.
    for (int i = 0; i < 5; ++i) {
        TMyPanel p;
        p.Name = QStringLiteral("П%1").arg(i);
        p.KName = i < 3 ? QStringLiteral("Тумба") : QString();
        p.KType = i < 3 ? QStringLiteral("Тумба напольная") : QString();
        p.KKol = i < 3 ? 2 : 0;
        p.Width = 333 + i;
        p.Length = 717 + 13 * i;
        p.Kol = 1 + i;
        p.Slot = i % 3;
        p.Mater = &d.Maters.Item(i);
        p.Torec1 = p.Torec4 = &d.Torecs.Item(i + 1);
        p.Torec2 = p.Torec3 = &d.Torecs.Item(0);
        p.Shem = d.Shems.Item(0).Name;
        edit.Append(p);
    }
    // The panels go in as one edit, after which the window's price and markup labels must show
    // something other than their empty-order texts.
    m_main->Document().Apply(edit);
    const QString price = m_main->findChild<QLabel *>(QStringLiteral("LPrice"))->text();
    const QString markup = m_main->findChild<QLabel *>(QStringLiteral("LNac"))->text();
    QVERIFY(price != u"0");
    QVERIFY(markup != QStringLiteral("Наценка: 0"));

    const QString path = m_window->Path(QStringLiteral("Заказ.zk3"));
    // order is the window's own panel list, read after the edit. It is saved under the fixture's
    // path for the separate process to read.
    QVERIFY(order.Save(path));
    QProcess process;
    // The program is run with the cost command on the saved file, the fixture's Data folder and
    // the window's decimals. Up to 30 seconds are allowed for it to finish with exit code 0.
    process.start(QStringLiteral(RALVEX_EXECUTABLE),
                  {QStringLiteral("cost"), path, QStringLiteral("--data"), m_window->Path(QStringLiteral("Data")),
                   QStringLiteral("--decimals"), QString::number(m_main->Decimals())});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    // Standard output must be exactly two lines: "Стоимость: " followed by the window's price
    // label, then the window's markup label text.
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()),
             QStringLiteral("Стоимость: ") + price + u'\n' + markup + u'\n');
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
