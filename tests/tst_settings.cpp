#include "core/document/CloseOrderStep.h"
#include "core/settings/ProgramFolders.h"
#include "core/settings/RecentFiles.h"
#include "core/settings/Settings.h"
#include "core/settings/StoredCsvColumns.h"
#include "core/settings/StoredCuttingSettings.h"
#include "core/base/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storedLayout();
    void unknownSectionsSurvive();
    void listCountIsNotTrusted();
    void csvColumnsKeptForTheLastHeaders();
    void anyTextIsKept_data();
    void anyTextIsKept();
    void fallbacks();
    void storedCutting_data();
    void storedCutting();
    void refusedFileIsLeftAlone_data();
    void refusedFileIsLeftAlone();
    void commandsNameTheFolderWhenSettingsAreRefused();
    void referenceFolder_data();
    void referenceFolder();
    void dataHomeCopiesSamplesWhenProgramFolderIsReadOnly();
    void installedProgramFindsItsSharedFiles();
    void closeOrderStep_data();
    void closeOrderStep();
};

void TestSettings::storedLayout()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ralvex3.ini"));
    Settings settings(path);
    QVERIFY(settings.Load());
    settings.SetValue(SettingKeys::Decimals, 3);
    settings.SetValue(SettingKeys::ReferenceFolderText, QStringLiteral("D:\\Справочники"));
    settings.SetList(SettingKeys::History, {QStringLiteral("C:\\Заказы\\Кухня.zk3"), QStringLiteral("/tmp/б.zk3")});
    QVERIFY(settings.Save());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(TextFile::Decode(bytes),
             QStringLiteral("[Main]\r\nPanel8_Tag=3\r\n\r\n[SprPath]\r\nDE1_Text=D:\\Справочники\r\n\r\n"
                            "[Main.History_Items]\r\nCount=2\r\nItem0=C:\\Заказы\\Кухня.zk3\r\nItem1=/tmp/б.zk3\r\n"));
    QVERIFY(bytes.contains("\xd1\xef\xf0\xe0\xe2")); // "Справ" in code page 1251

    Settings reread(path);
    QVERIFY(reread.Load());
    QCOMPARE(reread.IntValue(SettingKeys::Decimals), 3);
    QCOMPARE(reread.List(SettingKeys::History, RecentFiles::kLimit).size(), 2);

    reread.SetList(SettingKeys::History, {});
    QVERIFY(reread.Save());
    Settings emptied(path);
    QVERIFY(emptied.Load());
    QVERIFY(emptied.List(SettingKeys::History, RecentFiles::kLimit).isEmpty());
    QStringList lines;
    QVERIFY(TextFile::ReadLines(path, &lines));
    QVERIFY2(!lines.join(u'\n').contains(QStringLiteral("History")), "an empty list writes no section");
}

void TestSettings::unknownSectionsSurvive()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ralvex3.ini"));
    QVERIFY(TextFile::WriteLines(path, {QStringLiteral("[To 2D-Zarpel]"), QStringLiteral("DirectoryEdit1.Text=C:\\Z"),
                                        QStringLiteral("[main]"), QStringLiteral("PANEL8_TAG=4")}));
    Settings settings(path);
    QVERIFY(settings.Load());
    QCOMPARE(settings.IntValue(SettingKeys::Decimals), 4);
    settings.SetValue(SettingKeys::Decimals, 1);
    QVERIFY(settings.Save());
    QStringList lines;
    QVERIFY(TextFile::ReadLines(path, &lines));
    QVERIFY(lines.contains(QStringLiteral("DirectoryEdit1.Text=C:\\Z")));
    QVERIFY(lines.contains(QStringLiteral("PANEL8_TAG=1")));
}

void TestSettings::listCountIsNotTrusted()
{
    IniFile ini;
    ini.Parse({QStringLiteral("[Main.History_Items]"), QStringLiteral("Count=2000000000"), QStringLiteral("Item1=б"),
               QStringLiteral("Item0=а"), QStringLiteral("Item0=второй"), QStringLiteral("Item12=в")});
    QCOMPARE(ini.List(QStringLiteral("Main.History_Items"), RecentFiles::kLimit),
             (QStringList{QStringLiteral("а"), QStringLiteral("б")}));
    ini.Parse({QStringLiteral("[Main.History_Items]"), QStringLiteral("Count=-5"), QStringLiteral("Item0=а")});
    QVERIFY(ini.List(QStringLiteral("Main.History_Items"), RecentFiles::kLimit).isEmpty());
}

// Each header row keeps its latest answer, and only the last ones are kept,
// whatever the number of lists a user imports.
void TestSettings::csvColumnsKeptForTheLastHeaders()
{
    QTemporaryDir dir;
    Settings settings(dir.filePath(QStringLiteral("Ralvex3.ini")));
    const auto header = [](int i) { return QStringList{QStringLiteral("L"), QStringLiteral("W%1").arg(i)}; };
    const auto columns = [](int width) {
        return CsvImport::Columns{{QStringLiteral("Длина, мм"), 0}, {QStringLiteral("Ширина, мм"), width}};
    };
    for (int i = 0; i <= StoredCsvColumns::kLimit; ++i)
        StoredCsvColumns::Store(header(i), columns(1), settings);
    StoredCsvColumns::Store(header(StoredCsvColumns::kLimit), columns(-1), settings);
    QVERIFY(settings.Save().IsOk());

    Settings again(settings.Path());
    QVERIFY(again.Load().IsOk());
    QCOMPARE(again.List(SettingKeys::CsvColumns, 1000).size(), StoredCsvColumns::kLimit);
    QVERIFY(StoredCsvColumns::Load(again, header(0)).isEmpty());
    QCOMPARE(StoredCsvColumns::Load(again, header(1)), columns(1));
    QCOMPARE(StoredCsvColumns::Load(again, header(StoredCsvColumns::kLimit)), columns(-1));
}

// A name the code page cannot hold is kept whole, and the settings around
// it are saved with it; the mark never takes a plain value for a marked one.
void TestSettings::anyTextIsKept_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("written"); // the item's line in the file
    QTest::newRow("euro sign") << QStringLiteral("/tmp/заказ_€.zk3") << QStringLiteral("Item0=/tmp/заказ_€.zk3");
    QTest::newRow("Polish letter") << QStringLiteral("/tmp/zamówienie_ł%.zk3")
                                   << QStringLiteral("Item0=?utf-8?/tmp/zam%C3%B3wienie_%C5%82%25.zk3");
    QTest::newRow("outside the basic plane")
        << QStringLiteral("/tmp/кухня 🪑.zk3") << QStringLiteral("Item0=?utf-8?/tmp/кухня %F0%9F%AA%91.zk3");
    QTest::newRow("plain value with the mark")
        << QStringLiteral("?utf-8?%41") << QStringLiteral("Item0=?utf-8??utf-8?%2541");
}

void TestSettings::anyTextIsKept()
{
    QFETCH(QString, path);
    QFETCH(QString, written);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Ralvex3.ini"));
    Settings settings(file);
    QVERIFY(settings.Load());
    settings.SetList(SettingKeys::History, {path, QStringLiteral("/tmp/б.zk3")});
    settings.SetValue(SettingKeys::Decimals, 4);
    QVERIFY(settings.Save());

    QStringList lines;
    QVERIFY(TextFile::ReadLines(file, &lines));
    QVERIFY2(lines.contains(written), qPrintable(lines.join(u'\n')));
    Settings reread(file);
    QVERIFY(reread.Load());
    QCOMPARE(reread.List(SettingKeys::History, RecentFiles::kLimit), (QStringList{path, QStringLiteral("/tmp/б.zk3")}));
    QCOMPARE(reread.IntValue(SettingKeys::Decimals), 4);
}

void TestSettings::fallbacks()
{
    QTemporaryDir dir;
    Settings settings(dir.filePath(QStringLiteral("none.ini")));
    QVERIFY(settings.Load());
    QCOMPARE(settings.Value(SettingKeys::ReferenceFolderText), QStringLiteral("Data"));
    QCOMPARE(settings.IntValue(SettingKeys::Decimals), 2);
    QCOMPARE(settings.IntValue(SettingKeys::RightPanelWidth), 505);
    settings.SetValue(SettingKeys::RightPanelWidth, QStringLiteral("широко"));
    QCOMPARE(settings.IntValue(SettingKeys::RightPanelWidth), 505);
}

Q_DECLARE_METATYPE(CuttingSettings)

namespace {
const SettingKey *const kCuttingKeys[] = {&SettingKeys::CuttingSheetLength,  &SettingKeys::CuttingSheetWidth,
                                          &SettingKeys::CuttingSheetTexture, &SettingKeys::CuttingKerf,
                                          &SettingKeys::CuttingTrim,         &SettingKeys::CuttingStages,
                                          &SettingKeys::CuttingOffcutLength, &SettingKeys::CuttingOffcutWidth,
                                          &SettingKeys::CuttingSeconds,      &SettingKeys::CuttingUseOffcuts};
enum CuttingKey {
    SheetLength,
    SheetWidth,
    SheetTexture,
    Kerf,
    Trim,
    Stages,
    OffcutLength,
    OffcutWidth,
    Seconds,
    UseOffcuts
};

template <typename T>
CuttingSettings With(T CuttingSettings::*field, T value)
{
    CuttingSettings settings;
    settings.*field = value;
    return settings;
}
} // namespace

// One value of the page "Раскрой" in "Ralvex3.ini", read at its limits and
// past them (a file edited by hand: the default stands).
void TestSettings::storedCutting_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<CuttingSettings>("expected");
    QTest::newRow("sheet at its largest")
        << int(SheetLength) << QStringLiteral("100000") << With(&CuttingSettings::sheetLength, 100000);
    QTest::newRow("sheet larger") << int(SheetLength) << QStringLiteral("100001") << CuttingSettings{};
    QTest::newRow("sheet width none") << int(SheetWidth) << QStringLiteral("0") << CuttingSettings{};
    QTest::newRow("texture off") << int(SheetTexture) << QStringLiteral("False")
                                 << With(&CuttingSettings::sheetTexture, false);
    QTest::newRow("texture empty") << int(SheetTexture) << QString() << With(&CuttingSettings::sheetTexture, false);
    QTest::newRow("kerf none") << int(Kerf) << QStringLiteral("0") << With(&CuttingSettings::kerf, 0);
    QTest::newRow("kerf widest") << int(Kerf) << QStringLiteral("50") << With(&CuttingSettings::kerf, 50);
    QTest::newRow("kerf wider") << int(Kerf) << QStringLiteral("51") << CuttingSettings{};
    QTest::newRow("trim largest") << int(Trim) << QStringLiteral("500") << With(&CuttingSettings::trim, 500);
    QTest::newRow("trim larger") << int(Trim) << QStringLiteral("501") << CuttingSettings{};
    QTest::newRow("trim below none") << int(Trim) << QStringLiteral("-1") << CuttingSettings{};
    QTest::newRow("two stages") << int(Stages) << QStringLiteral("2") << With(&CuttingSettings::stages, 2);
    QTest::newRow("one stage") << int(Stages) << QStringLiteral("1") << CuttingSettings{};
    QTest::newRow("four stages") << int(Stages) << QStringLiteral("4") << CuttingSettings{};
    QTest::newRow("offcut any") << int(OffcutLength) << QStringLiteral("0") << With(&CuttingSettings::offcutLength, 0);
    QTest::newRow("offcut larger than a sheet") << int(OffcutWidth) << QStringLiteral("100001") << CuttingSettings{};
    QTest::newRow("an hour") << int(Seconds) << QStringLiteral("3600") << With(&CuttingSettings::seconds, 3600.0);
    QTest::newRow("over an hour") << int(Seconds) << QStringLiteral("3600,5") << CuttingSettings{};
    QTest::newRow("no time") << int(Seconds) << QStringLiteral("0") << CuttingSettings{};
    QTest::newRow("a blink") << int(Seconds) << QStringLiteral("0,001") << With(&CuttingSettings::seconds, 0.001);
    QTest::newRow("offcuts not used") << int(UseOffcuts) << QStringLiteral("False")
                                      << With(&CuttingSettings::useOffcuts, false);
}

void TestSettings::storedCutting()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(CuttingSettings, expected);
    QTemporaryDir dir;
    Settings settings(dir.filePath(QStringLiteral("Ralvex3.ini")));
    QVERIFY(settings.Load());
    // With nothing stored, the defaults the page, the usage and the messages name.
    const CuttingSettings initial = StoredCuttingSettings(settings);
    QCOMPARE(initial, CuttingSettings{});
    QCOMPARE(initial.sheetLength, 2800);
    QCOMPARE(initial.sheetWidth, 2070);
    QCOMPARE(initial.kerf, 4);
    QCOMPARE(initial.trim, 10);
    QCOMPARE(initial.stages, 3);
    QCOMPARE(initial.offcutLength, 300);
    QCOMPARE(initial.seconds, 2.0);
    QVERIFY(initial.sheetTexture && initial.useOffcuts);

    settings.SetValue(*kCuttingKeys[key], text);
    CuttingSettings read = StoredCuttingSettings(settings);
    read.cutSizes = false; // follows the output page's setting until the page is confirmed
    QCOMPARE(read, expected);
}

// A file the program cannot read holds the user's settings all the same:
// they must not be replaced by the defaults unread.
void TestSettings::refusedFileIsLeftAlone_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-8") << QByteArray("[SprPath]\r\nDE1_Text=D:\\\xd0\xa1\xd0\xbf\xd1\x80\r\n");
    QTest::newRow("a folder of the name") << QByteArray();
}

void TestSettings::refusedFileIsLeftAlone()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ralvex3.ini"));
    if (bytes.isEmpty()) {
        QVERIFY(QDir().mkpath(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    Settings settings(path);
    QVERIFY(!settings.Load());
    QVERIFY(settings.Refused());
    QCOMPARE(settings.Value(SettingKeys::ReferenceFolderText), QStringLiteral("Data"));
    settings.SetValue(SettingKeys::Decimals, 4);
    QVERIFY(settings.Save());
    if (bytes.isEmpty()) {
        QVERIFY(QFileInfo(path).isDir());
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
    }
}

void TestSettings::commandsNameTheFolderWhenSettingsAreRefused()
{
    QTemporaryDir home;
    const QString config = home.filePath(QStringLiteral("config"));
    QVERIFY(QDir().mkpath(config));
    QFile ini(config + QStringLiteral("/Ralvex3.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[SprPath]\r\nDE1_Text=\xd0\xa1\xd0\xbf\xd1\x80\r\n");
    ini.close();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(RALVEX_EXECUTABLE), {QStringLiteral("check-data")});
    QVERIFY(process.waitForFinished(30000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains(ini.fileName() + QStringLiteral(": ")) && err.contains(QStringLiteral("UTF-8")),
             qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("Справочники берутся из папки по умолчанию: ")), qPrintable(err));
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(ini.readAll().startsWith("[SprPath]\r\nDE1_Text=\xd0\xa1"));
}

void TestSettings::referenceFolder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folder");
    QTest::newRow("default") << QStringLiteral("Data") << QStringLiteral("/opt/ralvex/Data");
    QTest::newRow("drive path") << QStringLiteral("D:\\Spr") << QStringLiteral("D:\\Spr");
    QTest::newRow("absolute") << QStringLiteral("/srv/spr") << QStringLiteral("/srv/spr");
    QTest::newRow("relative with backslash") << QStringLiteral("Spr\\2024") << QStringLiteral("/opt/ralvex/Spr\\2024");
    QTest::newRow("relative subfolder") << QStringLiteral("Data/Old") << QStringLiteral("/opt/ralvex/Data/Old");
}

void TestSettings::referenceFolder()
{
    QFETCH(QString, text);
    QFETCH(QString, folder);
    QCOMPARE(ProgramFolders::ReferenceFolder(text, QStringLiteral("/opt/ralvex/")), folder);
}

void TestSettings::dataHomeCopiesSamplesWhenProgramFolderIsReadOnly()
{
    QTemporaryDir program;
    QTemporaryDir user;
    QVERIFY(QDir(program.path()).mkpath(QStringLiteral("Data")));
    QVERIFY(TextFile::WriteLines(program.filePath(QStringLiteral("Data/Paz.txt")), {QStringLiteral("12,5")}));

    QCOMPARE(ProgramFolders::DataHome(program.path(), true, user.path()), program.path() + u'/');
    QVERIFY(!QFile::exists(user.filePath(QStringLiteral("Data/Paz.txt"))));

    QCOMPARE(ProgramFolders::DataHome(program.path(), false, user.path()), user.path() + u'/');
    QVERIFY(QFile::exists(user.filePath(QStringLiteral("Data/Paz.txt"))));

    // The user's own copy is never overwritten by a later start.
    QVERIFY(TextFile::WriteLines(user.filePath(QStringLiteral("Data/Paz.txt")), {QStringLiteral("40")}));
    ProgramFolders::DataHome(program.path(), false, user.path());
    QStringList lines;
    QVERIFY(TextFile::ReadLines(user.filePath(QStringLiteral("Data/Paz.txt")), &lines));
    QCOMPARE(lines, QStringList{QStringLiteral("40")});
}

void TestSettings::installedProgramFindsItsSharedFiles()
{
    QTemporaryDir prefix;
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    // Nothing shipped anywhere: the program folder, as in a bare build.
    QCOMPARE(ProgramFolders::ShippedFolder(bin), bin + u'/');
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("share/ralvex3/Data")));
    const QString shared = ProgramFolders::ShippedFolder(bin);
    QCOMPARE(shared, prefix.filePath(QStringLiteral("share/ralvex3/")));
    QVERIFY(ProgramFolders::IsInstalled(shared, bin));
    // A build keeps its "Data" beside the program, and that one wins.
    QVERIFY(QDir(bin).mkpath(QStringLiteral("Data")));
    QCOMPARE(ProgramFolders::ShippedFolder(bin), bin + u'/');
    QVERIFY(!ProgramFolders::IsInstalled(bin + u'/', bin));
}

void TestSettings::closeOrderStep_data()
{
    QTest::addColumn<int>("panels");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("saves");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    QTest::newRow("empty order") << 0 << false << false << true << false << false;
    QTest::newRow("declined") << 3 << false << true << false << true << false;
    QTest::newRow("saved and closed") << 3 << true << true << true << true << true;
    QTest::newRow("save cancelled") << 3 << true << false << false << true << false;
}

void TestSettings::closeOrderStep()
{
    QFETCH(int, panels);
    QFETCH(bool, answer);
    QFETCH(bool, saves);
    QFETCH(bool, goesOn);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    bool wasAsked = false;
    bool wasClosed = false;
    CloseOrderStep step;
    step.panelCount = [&] { return panels; };
    step.confirm = [&](const QString &question) {
        wasAsked = question
                   == QStringLiteral(
                       "Перед изменением справочника необходимо закрыть заказ; заказ будет сохранен, продолжить?");
        return answer;
    };
    step.save = [&] { return saves; };
    step.closeOrder = [&] { wasClosed = true; };
    QCOMPARE(step.Run(), goesOn);
    QCOMPARE(wasAsked, asked);
    QCOMPARE(wasClosed, closed);
}

QTEST_APPLESS_MAIN(TestSettings)
#include "tst_settings.moc"
