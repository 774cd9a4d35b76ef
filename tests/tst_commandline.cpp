/*
 * Tests the program's command-line front end in two ways: in the same process through
 * CommandLine::Run with streams that write into strings (Run), and as the built executable under
 * QProcess (RunProgram and a few hand-driven processes). MakeWorkshop and MakeZakFolder fill a
 * temporary folder with copies of the test and sample data, and MakeWorkshop also swaps
 * placeholder words in an argument list for paths into that folder. Snapshot records the bytes of
 * every file under a folder, so a test can compare the folder before and after a run and show that
 * a refused command changed nothing. Each data-driven slot pairs a _data function that adds rows
 * with a body that fetches them. Some bodies change the process's current directory, so that
 * relative names in their rows resolve inside the test data.
 */
#include "cli/CommandLine.h"
#include "cli/CommandTable.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/model/TPanelList.h"
#include "core/base/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// Qt Test case: QTEST_GUILESS_MAIN runs every private slot in turn, and a slot named X_data
// supplies the rows that slot X is run once for.
class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every other slot, once.
    void initTestCase();
    void checkDataOnSamples();
    void checkDataNamesMissingFile_data();
    void checkDataNamesMissingFile();
    void checkDataTakesOwnNameList();
    void badArguments_data();
    void badArguments();
    void optionsCheckedAlike_data();
    void optionsCheckedAlike();
    void optionsRefusedByEveryCommand();
    void executableRunsCommands();
    void windowRefusesWhatIsNotAnOrder_data();
    void windowRefusesWhatIsNotAnOrder();
    void cost_data();
    void cost();
    void unreadableSettingsNamedOnce();
    void oneExitCodeForEveryCommand_data();
    void oneExitCodeForEveryCommand();
    void costTooLargeToCompute_data();
    void costTooLargeToCompute();
    void cutSizeBelowOneRefused_data();
    void cutSizeBelowOneRefused();
    void importZak();
    void importZakWithReasonsWritesNothing();
    void importZakNeverOverwritesItsSource();
    void unfold_data();
    void unfold();
    void unfoldHoldsLinesToTheTab();
    void outputReplacesOnlyItsOwnKind_data();
    void outputReplacesOnlyItsOwnKind();
    void specialOutputsAreWrittenInto_data();
    void specialOutputsAreWrittenInto();
    void referenceFilesAreNeverOutputs_data();
    void referenceFilesAreNeverOutputs();
    void outputCheckedAgainWhenReplaced_data();
    void outputCheckedAgainWhenReplaced();

private:
    // What one run leaves behind, the same for an in-process run and a run of the executable.
    struct Result
    {
        // Exit code of the command; RunProgram stores -1 here when the process did not exit
        // normally, for example when it crashed or was killed after its time limit.
        int code;
        // Standard output, decoded as UTF-8 when it comes from the executable.
        QString out;
        QString err;
    };
    // Runs a command inside this process, so the program's settings are looked up through
    // QStandardPaths, which initTestCase has put in test mode.
    static Result Run(const QStringList &args);
    // The program itself, run in folder with its own settings folder.
    static Result RunProgram(const QStringList &args, const QString &folder, QByteArray *out = nullptr);
    // A folder with an order, a box file, a first-generation order and two
    // reference folders; the words ORDER, BOX, FAILS, ZAK, DATA and SAMPLE
    // in args stand for them.
    static QStringList MakeWorkshop(const QString &folder, const QStringList &args);
    // Every file under folder with its bytes.
    static QMap<QString, QByteArray> Snapshot(const QString &folder);
    // A copy of the test directories with the link map of the first-generation orders.
    static void MakeZakFolder(const QString &folder);
};

TestCommandLine::Result TestCommandLine::Run(const QStringList &args)
{
    // Both texts are filled through QTextStream, which buffers, so they are read only after the
    // flushes below.
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    // CommandLine::Run writes its result to the first stream and its reasons to the second, and
    // returns the exit code.
    const int code = CommandLine::Run(args, outStream, errStream);
    // Without these flushes the tail of either text could still sit in the stream's buffer when
    // the strings are copied into the result.
    outStream.flush();
    errStream.flush();
    return {code, out, err};
}

TestCommandLine::Result TestCommandLine::RunProgram(const QStringList &args, const QString &folder, QByteArray *out)
{
    // Each call starts a fresh process, so no state is carried from one run to the next.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program reads its settings from folder/config and not from the user's own settings;
    // tests write Ralvex3.ini there to give it settings.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(folder).filePath(QStringLiteral("config")));
    process.setProcessEnvironment(environment);
    // Relative names in args, such as out.pdf or plan.csv, resolve inside folder, where Snapshot
    // can see what the command writes.
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(RALVEX_EXECUTABLE), args);
    // A run is allowed 60 seconds; after that it is killed, and the second wait below collects the
    // killed process before its output is read.
    if (!process.waitForFinished(60000))
        process.kill();
    process.waitForFinished();
    // Standard output is read once, since reading empties the buffer; the raw bytes go to the
    // caller for results that are not text.
    const QByteArray stdoutBytes = process.readAllStandardOutput();
    if (out)
        *out = stdoutBytes;
    // A crash or a kill counts as -1, so a test expecting 0, 1 or 2 fails instead of reading a
    // meaningless exit code.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(stdoutBytes),
            QString::fromUtf8(process.readAllStandardError())};
}

// Builds the workshop in folder and returns args with each placeholder word replaced by an
// absolute path into it; words that are not keys, such as OUT or IN.box, come back unchanged for
// the test to replace.
QStringList TestCommandLine::MakeWorkshop(const QString &folder, const QStringList &args)
{
    const QDir dir(folder);
    const QString data = QStringLiteral(RALVEX_TEST_DATA);
    // Copy failures are not checked here; a missing copy shows up later as a command that cannot
    // open its file.
    QFile::copy(data + QStringLiteral("/order/order.zk3"), dir.filePath(QStringLiteral("order.zk3")));
    QFile::copy(data + QStringLiteral("/boxes/kitchen.box"), dir.filePath(QStringLiteral("kitchen.box")));
    QFile::copy(data + QStringLiteral("/order/good.zak"), dir.filePath(QStringLiteral("good.zak")));
    // A box that cannot be built: its height is 0.
    (void)TextFile::WriteLines(dir.filePath(QStringLiteral("fails.box")),
                               {QStringLiteral("*|б|Бук|Шкаф навесной|0|600|300|1|0|Бок, 2|")});
    // DATA holds the reference folder used with first-generation orders; SAMPLE holds the sample
    // reference files copied flat.
    dir.mkpath(QStringLiteral("data"));
    MakeZakFolder(dir.filePath(QStringLiteral("data")));
    dir.mkpath(QStringLiteral("sample"));
    const QDir sample(QStringLiteral(RALVEX_SAMPLE_DATA));
    for (const QString &name : sample.entryList(QDir::Files))
        QFile::copy(sample.filePath(name), dir.filePath(QStringLiteral("sample/") + name));
    // Placeholder words and the names they stand for inside folder.
    const QMap<QString, QString> words{
        {QStringLiteral("ORDER"), QStringLiteral("order.zk3")}, {QStringLiteral("BOX"), QStringLiteral("kitchen.box")},
        {QStringLiteral("FAILS"), QStringLiteral("fails.box")}, {QStringLiteral("ZAK"), QStringLiteral("good.zak")},
        {QStringLiteral("DATA"), QStringLiteral("data")},       {QStringLiteral("SAMPLE"), QStringLiteral("sample")}};
    QStringList filled;
    for (const QString &arg : args) {
        QString word = arg;
        // A word matches a key exactly or as the key followed by a slash, for example
        // DATA/Mater.txt: mid(4) leaves /Mater.txt, which is appended to data, giving
        // folder/data/Mater.txt.
        for (auto it = words.begin(); it != words.end(); ++it) {
            if (word == it.key() || word.startsWith(it.key() + u'/'))
                word = dir.filePath(it.value() + word.mid(it.key().size()));
        }
        filled.append(word);
    }
    return filled;
}

// Keys are the full paths the iterator gives, so two snapshots of the same folder compare path by
// path.
QMap<QString, QByteArray> TestCommandLine::Snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    // Hidden files are included; only files are recorded, so a folder that is added or removed
    // while still empty leaves the map unchanged.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // A file that cannot be opened is recorded with fixed placeholder bytes, so it still
        // appears as a key and its presence can be compared.
        files.insert(file.fileName(), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable"));
    }
    return files;
}

void TestCommandLine::initTestCase()
{
    // In-process runs then look up the settings in Qt's test locations and not in the user's own
    // settings.
    QStandardPaths::setTestModeEnabled(true);
}

void TestCommandLine::checkDataOnSamples()
{
    // The sample reference folder must load completely, with nothing on standard error.
    const Result r = Run({QStringLiteral("check-data"), QStringLiteral("--data"), QStringLiteral(RALVEX_SAMPLE_DATA)});
    QCOMPARE(r.code, 0);
    QVERIFY(r.err.isEmpty());
    // The first line is a header and is skipped by mid(1); each later line begins with a file name
    // followed by a colon, and section keeps only that name.
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    QStringList files;
    for (const QString &line : lines.mid(1))
        files.append(line.section(u':', 0, 0));
    // Compared as a list, so the order in which the reference files are read is checked as well;
    // checkDataNamesMissingFile relies on this order.
    QCOMPARE(files,
             (QStringList{QStringLiteral("FromRalvex.txt"), QStringLiteral("Paz.txt"), QStringLiteral("Rules.txt"),
                          QStringLiteral("Mater.txt"), QStringLiteral("Torec.txt"), QStringLiteral("Shems.txt"),
                          QStringLiteral("RSets.txt"), QStringLiteral("MarkUps.txt"), QStringLiteral("Furn.txt"),
                          QStringLiteral("Sheets.txt"), QStringLiteral("Colors.txt"), QStringLiteral("TMater.txt"),
                          QStringLiteral("TTorec.txt")}));
    // No file may load with zero records.
    QVERIFY(!r.out.contains(QStringLiteral("записей: 0")));
}

void TestCommandLine::checkDataNamesMissingFile_data()
{
    // The file left out of the copy, and how many file lines are printed before the run stops on
    // it.
    QTest::addColumn<QString>("missing");
    QTest::addColumn<int>("linesRead");
    // Mater.txt is read fourth, after FromRalvex.txt, Paz.txt and Rules.txt, so three lines come
    // before the failure.
    QTest::newRow("materials") << QStringLiteral("Mater.txt") << 3;
    // The link map is read first, so nothing is printed before it fails.
    QTest::newRow("link map first") << QStringLiteral("FromRalvex.txt") << 0;
}

void TestCommandLine::checkDataNamesMissingFile()
{
    QFETCH(QString, missing);
    QFETCH(int, linesRead);
    // Every sample file except the missing one is copied into a fresh folder.
    QTemporaryDir dir;
    QDir samples(QStringLiteral(RALVEX_SAMPLE_DATA));
    for (const QString &name : samples.entryList(QDir::Files)) {
        if (name != missing)
            QVERIFY(QFile::copy(samples.filePath(name), dir.filePath(name)));
    }
    const Result r = Run({QStringLiteral("check-data"), QStringLiteral("--data"), dir.path()});
    // Exit code 2 marks a reference folder that cannot be read.
    QCOMPARE(r.code, 2);
    // The error names the missing file first, followed by a colon.
    QVERIFY(r.err.startsWith(missing + u':'));
    // One header line plus one line per file read: with Mater.txt missing that gives 1 + 3 = 4
    // newlines.
    QCOMPARE(r.out.count(u'\n'), 1 + linesRead);
}

// A name list the folder lacks is the program's own, as in the window: said, and no error.
void TestCommandLine::checkDataTakesOwnNameList()
{
    // Only Colors.txt is left out; every other sample file is copied.
    QTemporaryDir dir;
    QDir samples(QStringLiteral(RALVEX_SAMPLE_DATA));
    for (const QString &name : samples.entryList(QDir::Files)) {
        if (name != QStringLiteral("Colors.txt"))
            QVERIFY(QFile::copy(samples.filePath(name), dir.filePath(name)));
    }
    // The program itself: its own "Data" lies beside it.
    const Result r = RunProgram({QStringLiteral("check-data"), QStringLiteral("--data"), dir.path()}, dir.path());
    QCOMPARE(r.code, 0);
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    // The Colors.txt line of the report; value(0) gives an empty string when there is no such
    // line, so the checks below fail instead of crashing.
    const QString colours = r.out.split(u'\n').filter(QStringLiteral("Colors.txt")).value(0);
    QVERIFY2(colours.contains(QStringLiteral("в папке справочников нет, взят из ")), qPrintable(colours));
    // The list taken from elsewhere must still have records.
    QVERIFY(!colours.contains(QStringLiteral("записей: 0")));
    // A file present in the given folder must not be reported as taken from anywhere else.
    QVERIFY(!r.out.split(u'\n').filter(QStringLiteral("TMater.txt")).value(0).contains(QStringLiteral("взят из")));
}

void TestCommandLine::badArguments_data()
{
    // An empty reason goes with exit code 0.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("reason");
    // Help succeeds and prints the usage on standard output.
    QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0 << QString();
    QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")} << 2
                                     << QStringLiteral("Неизвестная команда: frobnicate");
    QTest::newRow("data without folder") << QStringList{QStringLiteral("check-data"), QStringLiteral("--data")} << 2
                                         << QStringLiteral("После --data нужна папка справочников.");
    QTest::newRow("stray argument") << QStringList{QStringLiteral("check-data"), QStringLiteral("x")} << 2
                                    << QStringLiteral("Непонятный параметр: x");
    // The reason lists the options the named command does accept.
    QTest::newRow("option of another command")
        << QStringList{QStringLiteral("cost"), QStringLiteral("o.zk3"), QStringLiteral("--reduce")} << 2
        << QStringLiteral("Параметр --reduce не относится к команде cost (ее параметры: --data, --decimals).");
}

// A wrong command line gets its one-line reason and where to read more,
// not the whole usage, which would push the reason off the screen.
void TestCommandLine::badArguments()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, reason);
    const Result r = Run(args);
    // Bad command lines end with 2, help with 0.
    QCOMPARE(r.code, code);
    // On success the usage is expected on standard output; on failure standard error must hold
    // exactly the reason and the pointer line, with no usage after it.
    if (code == 0)
        QVERIFY(r.out.contains(QStringLiteral("check-data")));
    else
        QCOMPARE(r.err, reason + QStringLiteral("\nПодробнее: Ralvex3 --help\n"));
}

void TestCommandLine::optionsCheckedAlike_data()
{
    // The command, its words after the command name, and the expected complaint; an empty
    // complaint means the line is accepted.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("problem");
    // Splits on single spaces, so every option and every value becomes its own list element.
    const auto words = [](const char *text) { return QString::fromUtf8(text).split(u' '); };
    // For report, the option lists depend on the report's kind, here statistics.
    QTest::newRow("cut sizes in the statistics")
        << QStringLiteral("report") << words("statistics o.zk3 --pdf o.pdf --cut-size")
        << QStringLiteral("Параметр --cut-size не относится к отчету statistics (его параметры: --data, --decimals, "
                          "--pdf, --no-prices).");
    // The kind is found even when an option comes before it.
    QTest::newRow("cut sizes in the boxes") << QStringLiteral("report") << words("--cut-size boxes o.zk3 --pdf o.pdf")
                                            << QStringLiteral("Параметр --cut-size не относится к отчету boxes (его "
                                                              "параметры: --data, --decimals, --pdf, --no-prices).");
    QTest::newRow("cut sizes in the markups")
        << QStringLiteral("report") << words("markups o.zk3 --cut-size")
        << QStringLiteral("Параметр --cut-size не относится к отчету markups (его "
                          "параметры: --data, --decimals, --pdf).");
    // Options before both the kind and the order file are still checked against the kind, labels.
    QTest::newRow("decimals on labels") << QStringLiteral("report") << words("--pdf o.pdf --decimals 3 labels o.zk3")
                                        << QStringLiteral("Параметр --decimals не относится к отчету labels (его "
                                                          "параметры: --data, --pdf, --panels, --cut-size).");
    QTest::newRow("cut sizes for the cost") << QStringLiteral("cost") << words("o.zk3 --cut-size")
                                            << QStringLiteral("Параметр --cut-size не относится к команде cost (ее "
                                                              "параметры: --data, --decimals).");
    QTest::newRow("reduce for the CSV") << QStringLiteral("export-csv") << words("o.zk3 --out o.csv --reduce")
                                        << QStringLiteral("Параметр --reduce не относится к команде export-csv (ее "
                                                          "параметры: --data, --out, --cut-size).");
    QTest::newRow("output of check-data") << QStringLiteral("check-data") << words("--out x")
                                          << QStringLiteral("Параметр --out не относится к команде check-data (ее "
                                                            "параметры: --data).");
    // An option known to no command gets a different message from an option of another command.
    QTest::newRow("unknown") << QStringLiteral("unfold") << words("k.box --out o.zk3 --prefix к")
                             << QStringLiteral("Неизвестный параметр: --prefix");
    // Repeating an option is refused even though both values would be accepted alone.
    QTest::newRow("twice") << QStringLiteral("cost") << words("o.zk3 --data a --data b")
                           << QStringLiteral("Параметр --data указан дважды.");
    // A value is never taken for an option, nor for the report's kind.
    QTest::newRow("every option of the cards")
        << QStringLiteral("report")
        << words("--panels cutting parts o.zk3 --pdf - --data d --decimals 3 --no-prices --cut-size") << QString();
    // The value of --box-prefix starts with two dashes and is still taken as a value.
    QTest::newRow("every option of unfold")
        << QStringLiteral("unfold") << words("k.box --out o.zk3 --order e.zk3 --data d --box-prefix --к") << QString();
    QTest::newRow("every option of export")
        << QStringLiteral("export") << words("o.zk3 --convert c --sheets s --reduce --data d") << QString();
    // CommandTable raises nothing for the kind "cards" with --cut-size, leaving that kind to the
    // report itself.
    QTest::newRow("kind left to the report")
        << QStringLiteral("report") << words("cards o.zk3 --cut-size") << QString();
}

// One table says which command and which report takes which option.
void TestCommandLine::optionsCheckedAlike()
{
    QFETCH(QString, command);
    QFETCH(QStringList, args);
    QFETCH(QString, problem);
    // Problem returns an empty string when the line is accepted, and otherwise the one-line
    // reason.
    QCOMPARE(CommandTable::Problem(command, args), problem);
}

// Through the commands themselves: refused before any file is read.
void TestCommandLine::optionsRefusedByEveryCommand()
{
    // The named order does not exist, so a complaint about the option and not about the file shows
    // the option is checked first.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("o.pdf"));
    // Run as the executable so that a PDF that the report might start could appear in dir.
    const Result statistics =
        RunProgram({QStringLiteral("report"), QStringLiteral("statistics"), QStringLiteral("нет такого.zk3"),
                    QStringLiteral("--pdf"), pdf, QStringLiteral("--cut-size")},
                   dir.path());
    QCOMPARE(statistics.code, 2);
    QVERIFY2(statistics.err.contains(QStringLiteral("Параметр --cut-size не относится к отчету statistics")),
             qPrintable(statistics.err));
    // No PDF is started for a refused line.
    QVERIFY(!QFile::exists(pdf));
    // The same rule in-process for cost, whose reason must come first on standard error.
    const Result cost = Run({QStringLiteral("cost"), QStringLiteral("нет такого.zk3"), QStringLiteral("--reduce")});
    QCOMPARE(cost.code, 2);
    QVERIFY2(cost.err.startsWith(QStringLiteral("Параметр --reduce не относится к команде cost")),
             qPrintable(cost.err));
}

void TestCommandLine::executableRunsCommands()
{
    // The executable without any XDG override: it runs with the environment the tests run in.
    QProcess process;
    process.start(QStringLiteral(RALVEX_EXECUTABLE),
                  {QStringLiteral("check-data"), QStringLiteral("--data"), QStringLiteral(RALVEX_SAMPLE_DATA)});
    // Each run is allowed 30 seconds.
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    // The report line for Mater.txt shows the reference folder loaded.
    QVERIFY(QString::fromUtf8(process.readAllStandardOutput()).contains(QStringLiteral("Mater.txt: записей:")));

    // Reports need fonts but no screen.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
    // The same QProcess is started again once the first run has finished.
    process.start(QStringLiteral(RALVEX_EXECUTABLE),
                  {QStringLiteral("report"), QStringLiteral("parts"),
                   QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3"), QStringLiteral("--pdf"), pdf,
                   QStringLiteral("--data"), QStringLiteral(RALVEX_TEST_DATA "/dirs/good"),
                   QStringLiteral("--decimals"), QStringLiteral("2")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    QFile written(pdf);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The written file must begin with the PDF signature.
    QVERIFY(written.read(5) == "%PDF-");

    // Help from the executable also succeeds and lists the commands.
    process.start(QStringLiteral(RALVEX_EXECUTABLE), {QStringLiteral("--help")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(QString::fromUtf8(process.readAllStandardOutput()).contains(QStringLiteral("check-data")));
}

void TestCommandLine::windowRefusesWhatIsNotAnOrder_data()
{
    // Rows that must not open the window; display says whether the display variables stay in the
    // environment.
    const QString order = QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("display");
    QTest::newRow("unknown word") << QStringList{QStringLiteral("frobnicate"), QStringLiteral("x")} << true;
    QTest::newRow("missing file") << QStringList{QStringLiteral(RALVEX_TEST_DATA "/order/нет такого.zk3")} << true;
    // A folder is not an order file.
    QTest::newRow("folder") << QStringList{QStringLiteral(RALVEX_TEST_DATA "/order")} << true;
    // An order followed by an option is not a plain order to open.
    QTest::newRow("file and an option") << QStringList{order, QStringLiteral("--pdf")} << true;
    QTest::newRow("two files") << QStringList{order, order} << true;
    // Without a display the toolkit would end the program before the usage.
    QTest::newRow("mistyped command, no display") << QStringList{QStringLiteral("chek-data")} << false;
    QTest::newRow("missing file, no display") << QStringList{QStringLiteral("нет такого.zk3")} << false;
    QTest::newRow("toolkit option and a missing file, no display")
        << QStringList{QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("нет такого.zk3")} << false;
}

// Instead of opening the window: the reason on standard error, code 2.
void TestCommandLine::windowRefusesWhatIsNotAnOrder()
{
    QFETCH(QStringList, args);
    QFETCH(bool, display);
    QProcess process;
    // Without a display the variables below are removed from a copy of the environment, so the
    // toolkit cannot find a display or pick a platform.
    if (!display) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        process.setProcessEnvironment(environment);
    }
    process.start(QStringLiteral(RALVEX_EXECUTABLE), args);
    // A process still running after 15 seconds is taken to have opened its window; it is killed
    // and the check below fails with that message.
    const bool ended = process.waitForFinished(15000);
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }
    QVERIFY2(ended, "the window opened");
    const QString err = QString::fromUtf8(process.readAllStandardError());
    // A crash, such as the toolkit ending the program, shows up here with whatever it wrote on
    // standard error.
    QVERIFY2(process.exitStatus() == QProcess::NormalExit, qPrintable(err));
    QCOMPARE(process.exitCode(), 2);
    // A refusal writes nothing on standard output.
    QVERIFY(process.readAllStandardOutput().isEmpty());
    QVERIFY2(err.contains(QStringLiteral("\nПодробнее: Ralvex3 --help\n")), qPrintable(err));
    // The full usage must not be printed, only the reason and the pointer to --help.
    QVERIFY2(!err.contains(QStringLiteral("Запуск: Ralvex3 [ЗАКАЗ]")), qPrintable(err));
    // When there are several arguments and the first is an existing file, the reason must name the
    // last one, such as --pdf or the second order; otherwise it names the first, or else the last.
    // For -style fusion нет такого.zk3 the first word is not a file, so either -style or the
    // missing order's name will do.
    QVERIFY2(err.contains(args.size() > 1 && QFileInfo(args.first()).isFile() ? args.last() : args.first())
                 || err.contains(args.last()),
             qPrintable(err));
}

void TestCommandLine::cost_data()
{
    // The order file, extra options, expected exit code, expected standard output and expected
    // standard error.
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // The expected output for order.zk3 with two decimals; decimals are printed with a comma.
    const QString priced = QStringLiteral("Стоимость: 1672,21\nНаценка: 450\n");
    // Rows with no options get --decimals 2 added by cost.
    QTest::newRow("order file") << QStringLiteral("order.zk3") << QStringList() << 0 << priced << QString();
    QTest::newRow("three decimals") << QStringLiteral("order.zk3")
                                    << QStringList{QStringLiteral("--decimals"), QStringLiteral("3")} << 0
                                    << QStringLiteral("Стоимость: 1672,209\nНаценка: 450\n") << QString();
    // A first-generation order is priced from the same reference folder; importZak expects these
    // same figures from the converted order.
    QTest::newRow("first generation") << QStringLiteral("good.zak") << QStringList() << 0
                                      << QStringLiteral("Стоимость: 1528,05\nНаценка: 0\n") << QString();
    // An order that opens with reasons ends with 1 and lists every reason, numbered.
    QTest::newRow("refused") << QStringLiteral("missing.zk3") << QStringList() << 1 << QString()
                             << QStringLiteral(
                                    "Открытие невозможно по следующим причинам:"
                                    "\n  1. Не найден материал «ЛДСП Вишня»;\n  2. Не найдена схема - Нет такой;"
                                    "\n  3. Не найдена торцовка «ПВХ Вишня»;"
                                    "\n  4. Не найдена торцовка: панель «П2», строка заказа 2;\n");
    // An order that cannot be read ends with 2, and the reason names the file and the line.
    QTest::newRow("unreadable number") << QStringLiteral("badnumber.zk3") << QStringList() << 2 << QString()
                                       << QStringLiteral("badnumber.zk3: строка 3: «2,5» не является целым числом\n");
    QTest::newRow("no such file") << QStringLiteral("none.zk3") << QStringList() << 2 << QString()
                                  << QStringLiteral("none.zk3: файл «none.zk3» не найден\n");
    // For this row only the code and the empty output are checked, because an empty expected error
    // skips the comparison.
    QTest::newRow("bad decimals") << QStringLiteral("order.zk3")
                                  << QStringList{QStringLiteral("--decimals"), QStringLiteral("11")} << 2 << QString()
                                  << QString();
}

void TestCommandLine::cost()
{
    QFETCH(QString, order);
    QFETCH(QStringList, options);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QTemporaryDir dir;
    // The reference folder with the first-generation link map, so good.zak can be priced.
    MakeZakFolder(dir.path());
    // Relative order names in the rows resolve in the test data's order folder, and appear in the
    // messages just as given; this changes the current directory for the rest of the run too.
    QDir::setCurrent(QStringLiteral(RALVEX_TEST_DATA "/order"));
    QStringList args{QStringLiteral("cost"), order, QStringLiteral("--data"), dir.path()};
    // A row's own options replace the default --decimals 2, so "three decimals" passes 3 and "bad
    // decimals" passes 11.
    args += options.isEmpty() ? QStringList{QStringLiteral("--decimals"), QStringLiteral("2")} : options;
    const Result r = Run(args);
    QCOMPARE(r.code, code);
    QCOMPARE(r.out, out);
    // An empty expected error means standard error is not compared.
    if (!err.isEmpty())
        QCOMPARE(r.err, err);
}

// A run reads the settings once, and names a file it cannot read once:
// the layout of an order reads the reference folder for the order and the
// stock both.
void TestCommandLine::unreadableSettingsNamedOnce()
{
    QTemporaryDir dir;
    // First builds kitchen.zk3 from the box file with the sample reference folder, so there is an
    // order for layout to open.
    const QStringList unfold =
        MakeWorkshop(dir.path(), {QStringLiteral("unfold"), QStringLiteral("BOX"), QStringLiteral("--out"),
                                  QStringLiteral("kitchen.zk3"), QStringLiteral("--data"), QStringLiteral("SAMPLE")});
    QCOMPARE(RunProgram(unfold, dir.path()).code, 0);
    // The settings folder RunProgram points the program to through XDG_CONFIG_HOME.
    const QDir config(QDir(dir.path()).filePath(QStringLiteral("config")));
    QVERIFY(config.mkpath(QStringLiteral(".")));
    QFile ini(config.filePath(QStringLiteral("Ralvex3.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // Settings with CRLF line ends and one key; the checks below expect the run to name this file
    // once.
    ini.write(QStringLiteral("[Sett]\r\nConstName=Деталь\r\n").toUtf8());
    ini.close();
    // Without --data the reference folder comes from the settings, and the run falls back to the
    // default folder.
    const Result r = RunProgram(
        {QStringLiteral("layout"), QStringLiteral("kitchen.zk3"), QStringLiteral("--out"), QStringLiteral("plan.csv")},
        dir.path());
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // The settings file is named in exactly one message, although the folder is read for both the
    // order and the stock.
    QCOMPARE(r.err.count(ini.fileName() + QStringLiteral(": ")), 1);
    // The fallback to the default reference folder is reported once as well.
    QCOMPARE(r.err.count(QStringLiteral("Справочники берутся из папки по умолчанию: ")), 1);
}

void TestCommandLine::oneExitCodeForEveryCommand_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    // ORDER stands for the order each command opens.
    const QList<QPair<const char *, QStringList>> commands{
        {"cost", {QStringLiteral("cost"), QStringLiteral("ORDER")}},
        {"export-csv",
         {QStringLiteral("export-csv"), QStringLiteral("ORDER"), QStringLiteral("--out"), QStringLiteral("out.csv")}},
        {"export",
         {QStringLiteral("export"), QStringLiteral("ORDER"), QStringLiteral("--convert"), QStringLiteral("dbf"),
          QStringLiteral("--sheets"), QStringLiteral("dbf")}},
        {"report parts",
         {QStringLiteral("report"), QStringLiteral("parts"), QStringLiteral("ORDER"), QStringLiteral("--pdf"),
          QStringLiteral("out.pdf")}},
        {"report labels",
         {QStringLiteral("report"), QStringLiteral("labels"), QStringLiteral("ORDER"), QStringLiteral("--pdf"),
          QStringLiteral("out.pdf")}},
        {"layout",
         {QStringLiteral("layout"), QStringLiteral("ORDER"), QStringLiteral("--out"), QStringLiteral("plan.csv")}},
        {"layout with diagrams",
         {QStringLiteral("layout"), QStringLiteral("ORDER"), QStringLiteral("--out"), QStringLiteral("plan.csv"),
          QStringLiteral("--pdf"), QStringLiteral("out.pdf")}},
        {"layout of two",
         {QStringLiteral("layout"), QStringLiteral("order.zk3"), QStringLiteral("ORDER"), QStringLiteral("--out"),
          QStringLiteral("plan.csv")}},
        {"import-csv to an order",
         {QStringLiteral("import-csv"), QStringLiteral("list.csv"), QStringLiteral("--order"), QStringLiteral("ORDER"),
          QStringLiteral("--out"), QStringLiteral("new.zk3")}},
        {"unfold to an order",
         {QStringLiteral("unfold"), QStringLiteral("kitchen.box"), QStringLiteral("--order"), QStringLiteral("ORDER"),
          QStringLiteral("--out"), QStringLiteral("new.zk3")}},
    };
    // A refused order, one that cannot be read, and none.
    const QList<QPair<const char *, int>> orders{{"refused.zk3", 1}, {"unreadable.zk3", 2}, {"none.zk3", 2}};
    // The rows are the product of commands and orders: 10 × 3 = 30, each named after the command
    // and the order.
    for (const auto &[name, args] : commands) {
        for (const auto &[order, code] : orders) {
            QStringList filled = args;
            // Only the first ORDER is replaced; in "layout of two" that is the second order, after
            // the good order.zk3.
            filled.replace(filled.indexOf(QStringLiteral("ORDER")), QString::fromUtf8(order));
            // data is relative and resolves in the working directory RunProgram sets.
            QTest::addRow("%s, %s", name, order)
                << filled + QStringList{QStringLiteral("--data"), QStringLiteral("data")} << code;
        }
    }
}

// Every command that opens an order ends alike on the same order: 1 when it
// is refused, 2 when it cannot be read; and writes nothing.
void TestCommandLine::oneExitCodeForEveryCommand()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QTemporaryDir dir;
    // All rows share this layout, so a difference in outcome comes from the command alone.
    const QDir folder(dir.path());
    const QString orders = QStringLiteral(RALVEX_TEST_DATA "/order/");
    // missing.zk3 opens with reasons and is used as the refused order; badnumber.zk3 cannot be
    // read; none.zk3 is never created.
    QVERIFY(QFile::copy(orders + QStringLiteral("missing.zk3"), folder.filePath(QStringLiteral("refused.zk3"))));
    QVERIFY(QFile::copy(orders + QStringLiteral("badnumber.zk3"), folder.filePath(QStringLiteral("unreadable.zk3"))));
    // The good order used as the first of two orders by layout.
    QVERIFY(QFile::copy(orders + QStringLiteral("order.zk3"), folder.filePath(QStringLiteral("order.zk3"))));
    QVERIFY(QFile::copy(QStringLiteral(RALVEX_TEST_DATA "/boxes/kitchen.box"),
                        folder.filePath(QStringLiteral("kitchen.box"))));
    // A cut list with one row for import-csv.
    QVERIFY(TextFile::WriteLines(folder.filePath(QStringLiteral("list.csv")),
                                 {QStringLiteral("Длина;Ширина;Количество"), QStringLiteral("600;300;1")}));
    QVERIFY(folder.mkpath(QStringLiteral("data")) && folder.mkpath(QStringLiteral("dbf")));
    MakeZakFolder(folder.filePath(QStringLiteral("data")));
    // The tables export reads through --convert dbf and --sheets dbf.
    for (const char *table : {"Convert.DBF", "Types.dbf", "Borders.dbf"})
        QVERIFY(QFile::copy(QStringLiteral(RALVEX_TEST_DATA "/dbf/") + QLatin1String(table),
                            folder.filePath(QStringLiteral("dbf/")) + QLatin1String(table)));
    // Taken after every input is in place, so any file the command writes or changes shows up as a
    // difference.
    const QMap<QString, QByteArray> before = Snapshot(dir.path());
    const Result r = RunProgram(args, dir.path());
    // The message carries the code and the error text when the code differs.
    QVERIFY2(r.code == code, qPrintable(QString::number(r.code) + u' ' + r.err));
    // A refusal or an unreadable order always gives a reason.
    QVERIFY(!r.err.isEmpty());
    // No file is written, changed or removed, whichever command it is.
    QCOMPARE(Snapshot(dir.path()), before);
}

void TestCommandLine::costTooLargeToCompute_data()
{
    // The price set on the first material line.
    QTest::addColumn<QString>("price");
    QTest::newRow("past a double") << QStringLiteral("1e308");
    // 40 square metres of it: 4 * 10^15, whose kopecks a double cannot hold.
    QTest::newRow("past 10^15") << QStringLiteral("1e14");
}

void TestCommandLine::costTooLargeToCompute()
{
    QFETCH(QString, price);
    QTemporaryDir dir;
    // A private copy of the reference folder, so its material list can be changed.
    MakeZakFolder(dir.path());
    QStringList materials;
    const QString path = dir.filePath(QStringLiteral("Mater.txt"));
    QVERIFY(TextFile::ReadLines(path, &materials));
    // The first material line becomes an LDSP material named "Бук" with the row's price, fields
    // separated by backquotes.
    materials.first() = QStringLiteral("ЛДСП`Бук`") + price;
    QVERIFY(TextFile::WriteLines(path, materials));
    QStringList lines;
    QVERIFY(TextFile::ReadLines(QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3"), &lines));
    // Raising the order's count from 2 to 100 multiplies the priced area, which the row comment
    // counts as 40 square metres.
    lines[lines.indexOf(QStringLiteral("Kol=2"))] = QStringLiteral("Kol=100");
    const QString order = dir.filePath(QStringLiteral("order.zk3"));
    QVERIFY(TextFile::WriteLines(order, lines));
    const Result r = Run({QStringLiteral("cost"), order, QStringLiteral("--data"), dir.path(),
                          QStringLiteral("--decimals"), QStringLiteral("2")});
    // The cost is refused with 1, and no figure is printed at all.
    QCOMPARE(r.code, 1);
    QVERIFY(r.out.isEmpty());
    // The reason names the panel and the box where the number grew too large.
    QVERIFY2(r.err.contains(
                 QStringLiteral(": Стоимость не вычисляется: слишком большое число в панели «Бок» короба «Тумба 1»")),
             qPrintable(r.err));
}

void TestCommandLine::cutSizeBelowOneRefused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    // Relative names, so the files would land in the run's working directory, which the body
    // checks.
    const QString pdf = QStringLiteral("out.pdf");
    const QString cut = QStringLiteral("--cut-size");
    // Row that asks for cut sizes on the cards and is refused because the shelf's cut size is
    // below 1 mm.
    QTest::newRow("cards") << QStringList{QStringLiteral("report"),
                                          QStringLiteral("parts"),
                                          QStringLiteral("ORDER"),
                                          QStringLiteral("--pdf"),
                                          pdf,
                                          cut}
                           << 1;
    QTest::newRow("labels") << QStringList{QStringLiteral("report"),
                                           QStringLiteral("labels"),
                                           QStringLiteral("ORDER"),
                                           QStringLiteral("--pdf"),
                                           pdf,
                                           cut}
                            << 1;
    // The cut list with --cut-size is refused for the same shelf.
    QTest::newRow("CSV") << QStringList{QStringLiteral("export-csv"), QStringLiteral("ORDER"), QStringLiteral("--out"),
                                        QStringLiteral("out.csv"), cut}
                         << 1;
    // The shelf does not go to cutting, and without cut sizes nothing shows one.
    QTest::newRow("cards of the panels to cut") << QStringList{QStringLiteral("report"),
                                                               QStringLiteral("parts"),
                                                               QStringLiteral("ORDER"),
                                                               QStringLiteral("--pdf"),
                                                               pdf,
                                                               cut,
                                                               QStringLiteral("--panels"),
                                                               QStringLiteral("cutting")}
                                                << 0;
    // Without --cut-size the same order passes.
    QTest::newRow("cards without cut sizes") << QStringList{QStringLiteral("report"), QStringLiteral("parts"),
                                                            QStringLiteral("ORDER"), QStringLiteral("--pdf"), pdf}
                                             << 0;
    QTest::newRow("CSV without cut sizes") << QStringList{QStringLiteral("export-csv"), QStringLiteral("ORDER"),
                                                          QStringLiteral("--out"), QStringLiteral("out.csv")}
                                           << 0;
}

// A shelf 3 mm wide with bandings of 2 mm on both length sides.
void TestCommandLine::cutSizeBelowOneRefused()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QTemporaryDir dir;
    QStringList lines;
    QVERIFY(TextFile::ReadLines(QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3"), &lines));
    // Narrows the shelf from 300 to 3 mm: with 2 mm of banding on each long side its cut width is
    // 3 - 2 - 2 = -1, the value in the message below.
    lines[lines.indexOf(QStringLiteral("Width=300"))] = QStringLiteral("Width=3");
    QVERIFY(TextFile::WriteLines(dir.filePath(QStringLiteral("order.zk3")), lines));
    // ORDER is replaced by the changed copy in dir.
    args.replace(args.indexOf(QStringLiteral("ORDER")), dir.filePath(QStringLiteral("order.zk3")));
    args << QStringLiteral("--data") << QStringLiteral(RALVEX_TEST_DATA "/dirs/good");
    // Run in dir, so a report or list written by a relative name would appear there.
    const Result r = RunProgram(args, dir.path());
    QCOMPARE(r.code, code);
    if (code == 0)
        return;
    // The toolkit of a report may say something of its own first.
    QVERIFY2(
        r.err.endsWith(QStringLiteral("Размер для раскроя (размер панели за вычетом толщины торцовки) меньше 1 мм:\n"
                                      "  панель «Полка», строка заказа 3: 496 × -1\n")),
        qPrintable(r.err));
    // Nothing is written beside the order: entryList counts files only, so the settings folder
    // does not count.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("order.zk3")});
}

void TestCommandLine::importZak()
{
    QTemporaryDir dir;
    MakeZakFolder(dir.path());
    // A Cyrillic target name.
    const QString target = dir.filePath(QStringLiteral("Кухня.zk3"));
    const Result r = Run({QStringLiteral("import-zak"), QStringLiteral(RALVEX_TEST_DATA "/order/good.zak"),
                          QStringLiteral("--out"), target, QStringLiteral("--data"), dir.path()});
    QCOMPARE(r.code, 0);
    QVERIFY(QFile::exists(target));
    // The converted order prices the same as the first-generation original does in cost_data.
    const Result cost = Run({QStringLiteral("cost"), target, QStringLiteral("--data"), dir.path(),
                             QStringLiteral("--decimals"), QStringLiteral("2")});
    QCOMPARE(cost.code, 0);
    QCOMPARE(cost.out, QStringLiteral("Стоимость: 1528,05\nНаценка: 0\n"));
}

void TestCommandLine::importZakWithReasonsWritesNothing()
{
    QTemporaryDir dir;
    MakeZakFolder(dir.path());
    const QString target = dir.filePath(QStringLiteral("out.zk3"));
    // reasons.zak opens with reasons, so the import is refused with 1.
    const Result r = Run({QStringLiteral("import-zak"), QStringLiteral(RALVEX_TEST_DATA "/order/reasons.zak"),
                          QStringLiteral("--out"), target, QStringLiteral("--data"), dir.path()});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.startsWith(QStringLiteral("Открытие невозможно по следующим причинам:")));
    // A refused import leaves no output file.
    QVERIFY(!QFile::exists(target));
}

void TestCommandLine::importZakNeverOverwritesItsSource()
{
    QTemporaryDir dir;
    MakeZakFolder(dir.path());
    const QString source = dir.filePath(QStringLiteral("old.zak"));
    QVERIFY(QFile::copy(QStringLiteral(RALVEX_TEST_DATA "/order/good.zak"), source));
    QFile before(source);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    // The output is the source itself, which is refused with 2.
    const Result r = Run(
        {QStringLiteral("import-zak"), source, QStringLiteral("--out"), source, QStringLiteral("--data"), dir.path()});
    QCOMPARE(r.code, 2);
    QFile after(source);
    QVERIFY(after.open(QIODevice::ReadOnly));
    // The source keeps its bytes.
    QCOMPARE(after.readAll(), bytes);
}

void TestCommandLine::unfold_data()
{
    // The box file, expected code, expected panel count in the written order, and expected error;
    // a panel count of -1 means no order file.
    QTest::addColumn<QString>("boxFile");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("panels");
    QTest::addColumn<QString>("err");
    // All boxes of the kitchen build, giving 16 panels.
    QTest::newRow("every box built") << QStringLiteral("kitchen.box") << 0 << 16 << QString();
    // One box fails with 1, yet the order is written with the panels of the boxes that were built.
    QTest::newRow("second of three fails") << QStringLiteral("onefails.box") << 1 << 3
                                           << QStringLiteral("onefails.box, строка 2, короб «к2» (правило «Шкаф "
                                                             "навесной»): Добавление короба невозможно по следующим "
                                                             "причинам:\n  1. Длина панели должна быть больше 0;\n");
    // A field that is not a number makes the whole file unreadable: code 2, and no order.
    QTest::newRow("field not a number") << QStringLiteral("badfield.box") << 2 << -1
                                        << QStringLiteral("badfield.box: строка 2: поле 6 (ширина): «шестьсот» не "
                                                          "является целым числом\n");
}

void TestCommandLine::unfold()
{
    QFETCH(QString, boxFile);
    QFETCH(int, code);
    QFETCH(int, panels);
    QFETCH(QString, err);
    QTemporaryDir dir;
    const QString order = dir.filePath(QStringLiteral("Кухня.zk3"));
    // Box files in the rows are relative to the test data's boxes folder, and the messages quote
    // them that way.
    QDir::setCurrent(QStringLiteral(RALVEX_TEST_DATA "/boxes"));
    // Boxes are named with the prefix к and their number, as the messages show (к1, к2).
    const Result r = Run({QStringLiteral("unfold"), boxFile, QStringLiteral("--out"), order, QStringLiteral("--data"),
                          QStringLiteral(RALVEX_SAMPLE_DATA), QStringLiteral("--box-prefix"), QStringLiteral("к")});
    QCOMPARE(r.code, code);
    if (!err.isEmpty())
        QCOMPARE(r.err, err);
    // An order file exists exactly when a panel count is expected.
    QCOMPARE(QFile::exists(order), panels >= 0);
    if (panels < 0)
        return;
    // The written order must open and price with the same reference folder.
    const Result cost = Run({QStringLiteral("cost"), order, QStringLiteral("--data"),
                             QStringLiteral(RALVEX_SAMPLE_DATA), QStringLiteral("--decimals"), QStringLiteral("2")});
    QCOMPARE(cost.code, 0);
    QVERIFY(cost.out.startsWith(QStringLiteral("Стоимость: ")));
    // The summary on standard output gives the panel count of the order.
    QVERIFY(r.out.contains(QStringLiteral("панелей в заказе: %1").arg(panels)));
}

// A line loads as the boxes tab would load it: an unknown scheme or rule
// leaves the choice empty, counts are held to 1 to 100000.
void TestCommandLine::unfoldHoldsLinesToTheTab()
{
    QTemporaryDir dir;
    const QString order = dir.filePath(QStringLiteral("Кухня.zk3"));
    QDir::setCurrent(QStringLiteral(RALVEX_TEST_DATA "/boxes"));
    // Two lines are refused with their reasons; the run still writes the order of the loadable
    // lines.
    const Result r = Run({QStringLiteral("unfold"), QStringLiteral("heldtotab.box"), QStringLiteral("--out"), order,
                          QStringLiteral("--data"), QStringLiteral(RALVEX_SAMPLE_DATA), QStringLiteral("--box-prefix"),
                          QStringLiteral("к")});
    // Exit code 1: some boxes were not built.
    QCOMPARE(r.code, 1);
    QCOMPARE(r.err, QStringLiteral("heldtotab.box, строка 1, короб «к1» (правило «Ящик»): "
                                   "Добавление короба невозможно по следующим причинам:\n"
                                   "  1. Не найден материал - ЛДСП-16 ;\n"
                                   "  2. Не найдена торцовка - ПВХ-0,4 ;\n"
                                   "  3. Не найдена цветовая схема;\n"
                                   "heldtotab.box, строка 2, короб «к1» (правило «Комод»): "
                                   "Добавление короба невозможно по следующим причинам:\n"
                                   "  1. Правило не найдено;\n"));
    // Reads the written order back with the sample material and banding lists, to look at its
    // counts.
    ReferenceDirectories directories;
    QVERIFY(directories.LoadAll(QStringLiteral(RALVEX_SAMPLE_DATA)).IsOk());
    TPanelList read;
    QVERIFY(read.Load(order, directories.Maters, directories.Torecs));
    // Three items are written.
    QCOMPARE(read.Count(), 3);
    // The first two lines have 2 panels for 1 box; the third has its box count held to 100000 and
    // 200000 panels, twice that.
    const int kol[] = {2, 2, 200000};
    const int boxes[] = {1, 1, 100000};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(read.Item(i).Kol, kol[i]);
        QCOMPARE(read.Item(i).KKol, boxes[i]);
    }
}

void TestCommandLine::outputReplacesOnlyItsOwnKind_data()
{
    // Arguments with placeholders; existing says what OUT is made into before the run.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("existing"); // what OUT is before the command
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QByteArray>("written"); // how OUT begins after, empty when nothing may change

    // The reason given whenever the output is a file the command reads.
    const QString own =
        QStringLiteral("файл, который команда читает: результат в него не записывается; укажите другое имя");
    const QString pdf = QStringLiteral("--pdf");
    const QString out = QStringLiteral("--out");
    // Each argument list ends with its output option, so a row appends only the target.
    const QStringList report{QStringLiteral("report"), QStringLiteral("parts"), QStringLiteral("ORDER"),
                             QStringLiteral("--data"), QStringLiteral("DATA"),  pdf};
    const QStringList csv{QStringLiteral("export-csv"), QStringLiteral("ORDER"), QStringLiteral("--data"),
                          QStringLiteral("DATA"), out};
    const QStringList unfold{QStringLiteral("unfold"),
                             QStringLiteral("BOX"),
                             QStringLiteral("--data"),
                             QStringLiteral("SAMPLE"),
                             QStringLiteral("--box-prefix"),
                             QStringLiteral("к"),
                             out};
    const QStringList zak{QStringLiteral("import-zak"), QStringLiteral("ZAK"), QStringLiteral("--data"),
                          QStringLiteral("DATA"), out};
    const QString none;

    // The output is the same order the report reads.
    QTest::newRow("report over its order")
        << report + QStringList{QStringLiteral("ORDER")} << none << 2 << own << QByteArray();
    // A symbolic or hard link to the order counts as the order itself.
    QTest::newRow("report through a symbolic link to its order")
        << report + QStringList{QStringLiteral("OUT")} << QStringLiteral("symlink") << 2 << own << QByteArray();
    QTest::newRow("report through a hard link to its order")
        << report + QStringList{QStringLiteral("OUT")} << QStringLiteral("hardlink") << 2 << own << QByteArray();
    QTest::newRow("unfold over its box file")
        << unfold + QStringList{QStringLiteral("BOX")} << none << 2 << own << QByteArray();
    // unfold reads the order it copies through --order, so that order cannot also be its output.
    QTest::newRow("unfold over the order it copies")
        << unfold + QStringList{QStringLiteral("ORDER"), QStringLiteral("--order"), QStringLiteral("ORDER")} << none
        << 2 << own << QByteArray();
    QTest::newRow("import over its own file")
        << zak + QStringList{QStringLiteral("ZAK")} << none << 2 << own << QByteArray();
    QTest::newRow("cut list through a hard link to its order")
        << csv + QStringList{QStringLiteral("OUT")} << QStringLiteral("hardlink") << 2 << own << QByteArray();

    // The reference folder's files are read by every command.
    QTest::newRow("import over a directory file")
        << zak + QStringList{QStringLiteral("DATA/Mater.txt")} << none << 2 << own << QByteArray();
    QTest::newRow("cut list over a directory file")
        << csv + QStringList{QStringLiteral("DATA/Mater.txt")} << none << 2 << own << QByteArray();
    QTest::newRow("report over a directory file")
        << report + QStringList{QStringLiteral("DATA/Shems.txt")} << none << 2 << own << QByteArray();
    QTest::newRow("unfold over the rules")
        << unfold + QStringList{QStringLiteral("SAMPLE/Rules.txt")} << none << 2 << own << QByteArray();
    // A name ending in .zak is refused for a written order.
    QTest::newRow("import to a name of the first program's orders")
        << zak + QStringList{QStringLiteral("new.zak")} << none << 2
        << QStringLiteral("«new.zak» - имя заказа первой программы (*.zak)") << QByteArray();
    // An existing PDF is not replaced by an order.
    QTest::newRow("unfold over a report") << unfold + QStringList{QStringLiteral("OUT")} << QStringLiteral("pdf") << 2
                                          << QStringLiteral("- не файл заказа") << QByteArray();
    // An existing folder is refused as an output.
    QTest::newRow("cut list over a folder") << csv + QStringList{QStringLiteral("OUT")} << QStringLiteral("folder") << 2
                                            << QStringLiteral("- папка; укажите другое имя") << QByteArray();

    // Replacing a file of the command's own kind succeeds; written is the beginning the new file
    // must have.
    QTest::newRow("report over a report")
        << report + QStringList{QStringLiteral("OUT")} << QStringLiteral("pdf") << 0 << none << QByteArray("%PDF-");
    // A cut list begins with a UTF-8 byte order mark.
    QTest::newRow("cut list over a cut list")
        << csv + QStringList{QStringLiteral("OUT")} << QStringLiteral("csv") << 0 << none << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("unfold over an order")
        << unfold + QStringList{QStringLiteral("OUT")} << QStringLiteral("order") << 0 << none << QByteArray("<");
    // An empty existing file may be replaced by anything.
    QTest::newRow("import over an empty file")
        << zak + QStringList{QStringLiteral("OUT")} << QStringLiteral("empty") << 0 << none << QByteArray("<:");

    // When no box is built the command ends with 1 and the existing order under OUT stays as it
    // was.
    QTest::newRow("unfold that builds no box")
        << QStringList{QStringLiteral("unfold"),
                       QStringLiteral("FAILS"),
                       QStringLiteral("--data"),
                       QStringLiteral("SAMPLE"),
                       out,
                       QStringLiteral("OUT")}
        << QStringLiteral("order") << 1 << QStringLiteral("ни один короб не построен, заказ не записан")
        << QByteArray();
}

// Writes only where the result belongs: never over a file the command reads,
// over an existing file only of the kind it writes (or an empty one); a
// refusal or a result with nothing in it leaves every file as it was.
void TestCommandLine::outputReplacesOnlyItsOwnKind()
{
    QFETCH(QStringList, args);
    QFETCH(QString, existing);
    QFETCH(int, code);
    QFETCH(QString, err);
    QFETCH(QByteArray, written);
    QTemporaryDir dir;
    // MakeWorkshop replaces every placeholder except OUT, which is replaced once the target
    // exists.
    const QStringList filled = MakeWorkshop(dir.path(), args);
    const QString target = dir.filePath(QStringLiteral("out"));
    const QString order = dir.filePath(QStringLiteral("order.zk3"));
    // Makes out into what the row asks for: a link to order.zk3, a folder, a copy of the order, or
    // a file with chosen bytes.
    if (existing == u"symlink")
        QVERIFY(QFile::link(order, target));
    else if (existing == u"hardlink")
        QCOMPARE(::link(QFile::encodeName(order).constData(), QFile::encodeName(target).constData()), 0);
    else if (existing == u"folder")
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));
    else if (existing == u"order")
        QVERIFY(QFile::copy(order, target));
    else if (!existing.isEmpty()) {
        // An "empty" row writes zero bytes, leaving an empty file.
        const QByteArray bytes =
            existing == u"pdf" ? QByteArray("%PDF-1.4\n%%EOF\n")
            : existing == u"csv" ? QByteArray("\xEF\xBB\xBF") + QStringLiteral("Номера деталей;Название\r\n").toUtf8()
                                 : QByteArray();
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    QStringList programArgs = filled;
    // The anchored pattern replaces only a word that is exactly OUT.
    programArgs.replaceInStrings(QRegularExpression(QStringLiteral("^OUT$")), target);
    // Taken after out is prepared, so out counts as an existing file in the comparison.
    const QMap<QString, QByteArray> before = Snapshot(dir.path());

    const Result r = RunProgram(programArgs, dir.path());
    QVERIFY2(r.code == code, qPrintable(r.err));
    if (!err.isEmpty())
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
    QMap<QString, QByteArray> after = Snapshot(dir.path());
    // When the command may write, out must begin with the expected bytes, and its value is then
    // set back to the old one so that only unexpected changes remain.
    if (!written.isEmpty()) {
        QVERIFY2(after.value(target).startsWith(written), after.value(target).left(20).constData());
        after.insert(target, before.value(target));
    }
    // Equal keys mean no file was created or removed.
    QCOMPARE(after.keys(), before.keys());
    // Each file is compared on its own, so the failure names the file that changed.
    for (auto it = before.begin(); it != before.end(); ++it)
        QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
}

void TestCommandLine::specialOutputsAreWrittenInto_data()
{
    // special says what OUT becomes: a pipe, a device node or "-"; begins is how the received
    // bytes must start.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("special");
    QTest::addColumn<QByteArray>("begins");
    const QStringList report{QStringLiteral("report"), QStringLiteral("statistics"), QStringLiteral("ORDER"),
                             QStringLiteral("--data"), QStringLiteral("DATA"),       QStringLiteral("--pdf"),
                             QStringLiteral("OUT")};
    const QStringList csv{QStringLiteral("export-csv"), QStringLiteral("ORDER"), QStringLiteral("--data"),
                          QStringLiteral("DATA"),       QStringLiteral("--out"), QStringLiteral("OUT")};
    // The beginning of a cut list: the byte order mark and the first column header.
    const QByteArray header = QByteArray("\xEF\xBB\xBF") + QStringLiteral("Номера деталей;").toUtf8();
    QTest::newRow("report into a pipe") << report << QStringLiteral("fifo") << QByteArray("%PDF-");
    QTest::newRow("cut list into a pipe") << csv << QStringLiteral("fifo") << header;
    // Nothing can be read back from a device, so an empty beginning checks only the file type and
    // the exit code.
    QTest::newRow("cut list into a device") << csv << QStringLiteral("device") << QByteArray();
    // "-" sends the result to standard output.
    QTest::newRow("report to standard output") << report << QStringLiteral("-") << QByteArray("%PDF-");
    QTest::newRow("cut list to standard output") << csv << QStringLiteral("-") << header;
    QTest::newRow("plan to standard output")
        << QStringList{QStringLiteral("layout"), QStringLiteral("ORDER"), QStringLiteral("--data"),
                       QStringLiteral("DATA"),   QStringLiteral("--out"), QStringLiteral("OUT")}
        << QStringLiteral("-") << QByteArray("\xEF\xBB\xBF") + QStringLiteral("Лист;").toUtf8();
    QTest::newRow("unfolded order to standard output")
        << QStringList{QStringLiteral("unfold"), QStringLiteral("BOX"),   QStringLiteral("--data"),
                       QStringLiteral("SAMPLE"), QStringLiteral("--out"), QStringLiteral("OUT")}
        << QStringLiteral("-") << QByteArray("<");
    QTest::newRow("imported order to standard output")
        << QStringList{QStringLiteral("import-zak"), QStringLiteral("ZAK"),   QStringLiteral("--data"),
                       QStringLiteral("DATA"),       QStringLiteral("--out"), QStringLiteral("OUT")}
        << QStringLiteral("-") << QByteArray("<");
}

// A pipe or a device stays what it is and gets the result; "-" is standard
// output, which then holds the result alone.
void TestCommandLine::specialOutputsAreWrittenInto()
{
    QFETCH(QStringList, args);
    QFETCH(QString, special);
    QFETCH(QByteArray, begins);
    QTemporaryDir dir;
    QStringList filled = MakeWorkshop(dir.path(), args);
    // "-" stays as it is; every other special output is the file out in dir.
    const QString target = special == u"-" ? special : dir.filePath(QStringLiteral("out"));
    const QByteArray native = QFile::encodeName(target);
    int reader = -1;
    if (special == u"fifo") {
        // The read end is opened without blocking before the program runs, so the program's open
        // for writing has a reader and does not wait.
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        reader = ::open(native.constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
    } else if (special == u"device" && ::mknod(native.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        QSKIP("no device node can be made here");
    }
    filled.replaceInStrings(QRegularExpression(QStringLiteral("^OUT$")), target);

    // Started by hand, not through RunProgram, because the pipe must be drained while the program
    // writes, or a full pipe would stop it.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(RALVEX_EXECUTABLE), filled);
    QByteArray received;
    char block[4096];
    // Every 20 ms the pipe is drained until the process has ended.
    while (!process.waitForFinished(20) && process.state() != QProcess::NotRunning) {
        for (ssize_t n; reader >= 0 && (n = ::read(reader, block, sizeof block)) > 0;)
            received.append(block, n);
    }
    // Whatever was written just before the process ended is read here.
    for (ssize_t n; reader >= 0 && (n = ::read(reader, block, sizeof block)) > 0;)
        received.append(block, n);
    if (reader >= 0)
        ::close(reader);
    // Standard output is read before the check, since the checks below use it for "-".
    const QByteArray out = process.readAllStandardOutput();
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             process.readAllStandardError().constData());
    // With "-" no file named "-" may appear, and standard output holds exactly the result, ending
    // as a PDF or a CRLF-ended text ends.
    if (special == u"-") {
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("-"))));
        received = out;
        QVERIFY(received.endsWith(begins == "%PDF-" ? QByteArray("%%EOF\n") : QByteArray("\r\n")));
    } else {
        // The pipe or the device must still be that kind of file, not replaced by a regular file.
        struct stat info;
        QCOMPARE(::stat(native.constData(), &info), 0);
        QVERIFY(special == u"fifo" ? S_ISFIFO(info.st_mode) : S_ISCHR(info.st_mode));
    }
    // The result contains no progress line with that word.
    QVERIFY(!received.contains(QStringLiteral("строк: ").toUtf8()));
    QVERIFY2(received.startsWith(begins), received.left(20).constData());
}

void TestCommandLine::referenceFilesAreNeverOutputs_data()
{
    QTest::addColumn<QStringList>("args");
    // When empty, no file is emptied; data/Sheets.txt has been removed by the body in every row.
    QTest::addColumn<QString>("emptied"); // a file of the workshop made empty first
    const auto words = [](const char *text) { return QString::fromUtf8(text).split(u' '); };
    // The target is the sheet list of the folder in use, present but empty.
    QTest::newRow("plan over an empty sheet directory")
        << words("layout ORDER --data DATA --out DATA/Sheets.txt") << QStringLiteral("data/Sheets.txt");
    QTest::newRow("cut list over an empty furniture list")
        << words("export-csv ORDER --data DATA --out DATA/Furn.txt") << QStringLiteral("data/Furn.txt");
    QTest::newRow("report over empty markups")
        << words("report parts ORDER --data DATA --pdf DATA/MarkUps.txt") << QStringLiteral("data/MarkUps.txt");
    // CONFIG/ is replaced by the body with the settings folder, so the target is the settings
    // file.
    QTest::newRow("order over the settings")
        << words("import-zak ZAK --data DATA --out CONFIG/Ralvex3.ini") << QStringLiteral("config/Ralvex3.ini");
    // The sheet list is missing, and its name is still not an output.
    QTest::newRow("cut list where the sheet directory would be")
        << words("export-csv ORDER --data DATA --out DATA/Sheets.txt") << QString();
    // Without --data the folder in use is the one the settings name, sample.
    QTest::newRow("the folder the settings name")
        << words("export-csv ORDER --out SAMPLE/Furn.txt") << QStringLiteral("sample/Furn.txt");
}

// Every file of the reference folder in use, and the settings, is read by
// every command and never written by one, empty or not there at all: the
// folder must still load on every workstation.
void TestCommandLine::referenceFilesAreNeverOutputs()
{
    QFETCH(QStringList, args);
    QFETCH(QString, emptied);
    QTemporaryDir dir;
    QStringList filled = MakeWorkshop(dir.path(), args);
    // CONFIG/ at the start of a word becomes the settings folder RunProgram points the program to.
    filled.replaceInStrings(QRegularExpression(QStringLiteral("^CONFIG/")), dir.filePath(QStringLiteral("config/")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("config")));
    // Removed in every row, so the row that empties it recreates it as an empty file and the other
    // rows run without it.
    QFile::remove(dir.filePath(QStringLiteral("data/Sheets.txt")));
    // Without --data the settings name the folder.
    QVERIFY(TextFile::WriteLines(
        dir.filePath(QStringLiteral("config/Ralvex3.ini")),
        {QStringLiteral("[SprPath]"), QStringLiteral("DE1_Text=") + dir.filePath(QStringLiteral("sample"))}));
    // Opening with Truncate creates the file or empties it; the file closes at the end of the
    // block.
    if (!emptied.isEmpty()) {
        QFile file(dir.filePath(emptied));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    // Taken after all changes, so the run must leave the folder just as prepared.
    const QMap<QString, QByteArray> before = Snapshot(dir.path());
    const Result r = RunProgram(filled, dir.path());
    // Every row is refused with 2, and output and error are shown on failure.
    QVERIFY2(r.code == 2, qPrintable(r.out + r.err));
    QVERIFY2(r.err.contains(QStringLiteral("файл, который команда читает")), qPrintable(r.err));
    // No file is touched, including the emptied or missing one.
    QCOMPARE(Snapshot(dir.path()), before);
}

void TestCommandLine::outputCheckedAgainWhenReplaced_data()
{
    QTest::addColumn<QStringList>("args"); // IN: a pipe the input comes through; OUT: the output
    QTest::addColumn<QString>("input"); // what comes through the pipe
    QTest::addColumn<QString>("linkedTo"); // what OUT is made a link to while the command waits
    const auto words = [](const char *text) { return QString::fromUtf8(text).split(u' '); };
    // Each row gives the file that comes through the pipe, and a file the command reads which OUT
    // will be linked to.
    const QString data = QStringLiteral(RALVEX_TEST_DATA);
    QTest::newRow("unfold over the rules")
        << words("unfold IN.box --data SAMPLE --box-prefix к --out OUT") << data + QStringLiteral("/boxes/kitchen.box")
        << QStringLiteral("SAMPLE/Rules.txt");
    QTest::newRow("cut list over a directory file")
        << words("export-csv IN.zk3 --data DATA --out OUT") << data + QStringLiteral("/order/order.zk3")
        << QStringLiteral("DATA/Mater.txt");
    QTest::newRow("plan over the groove price")
        << words("layout IN.csv --data DATA --kerf 0 --trim 0 --out OUT") << data + QStringLiteral("/cutting/list.csv")
        << QStringLiteral("DATA/Paz.txt");
    QTest::newRow("report over a directory file")
        << words("report statistics IN.zk3 --data DATA --pdf OUT") << data + QStringLiteral("/order/order.zk3")
        << QStringLiteral("DATA/Shems.txt");
    QTest::newRow("import over the link map")
        << words("import-zak IN.zak --data DATA --out OUT") << data + QStringLiteral("/order/good.zak")
        << QStringLiteral("DATA/FromRalvex.txt");
}

// The output is checked when the command starts and again at the moment its
// file replaces the old one: here the command waits for its input on a pipe
// while the output's name is made a link to a file it reads.
void TestCommandLine::outputCheckedAgainWhenReplaced()
{
    QFETCH(QStringList, args);
    QFETCH(QString, input);
    QFETCH(QString, linkedTo);
    QTemporaryDir dir;
    // linkedTo is appended so that MakeWorkshop resolves its placeholder, then taken off again as
    // target.
    QStringList filled = MakeWorkshop(dir.path(), args + QStringList{linkedTo});
    const QString target = filled.takeLast();
    const QString out = dir.filePath(QStringLiteral("out"));
    // IN.x becomes a name in dir, the pipe made below; OUT becomes dir/out, which does not exist
    // yet.
    for (QString &word : filled) {
        if (word.startsWith(QLatin1String("IN.")))
            word = dir.filePath(word);
        else if (word == u"OUT")
            word = out;
    }
    // The one argument naming the pipe.
    const QString pipe = *std::find_if(filled.begin(), filled.end(), [&](const QString &w) {
        return w.startsWith(dir.filePath(QStringLiteral("IN.")));
    });
    const QByteArray native = QFile::encodeName(pipe);
    // The program will block on reading this pipe until the test writes its input.
    QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    QFile source(input);
    QVERIFY(source.open(QIODevice::ReadOnly));
    // The input is read whole before the run, to be written at once.
    const QByteArray bytes = source.readAll();
    QFile linked(target);
    QVERIFY(linked.open(QIODevice::ReadOnly));
    // The linked file's bytes, to show afterwards that it was not written over.
    const QByteArray targetBytes = linked.readAll();
    linked.close();

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(RALVEX_EXECUTABLE), filled);
    // The command has checked its output once it opens its input.
    int writer = -1;
    // Opening the write end without blocking fails until the program has opened the read end; up
    // to 3000 tries with 10 ms waits, about 30 seconds, unless the program ends first.
    for (int i = 0; i < 3000 && writer < 0 && process.state() != QProcess::NotRunning; ++i) {
        writer = ::open(native.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer < 0)
            process.waitForFinished(10);
    }
    // If the program never opened its input, its error text is shown.
    QVERIFY2(writer >= 0, process.readAllStandardError().constData());
    // While the program waits on its input, the output's name becomes a symbolic link to a file it
    // reads.
    QVERIFY(QFile::link(target, out));
    ::fcntl(writer, F_SETFL, 0);
    // The whole input must be taken in one write.
    QCOMPARE(::write(writer, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(writer);
    QVERIFY(process.waitForFinished(60000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    // The second check refuses the output with 2 and says the name now points to a file the
    // command reads.
    QVERIFY2(process.exitCode() == 2, qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("под этим именем теперь файл, который команда читает")), qPrintable(err));
    QVERIFY(linked.open(QIODevice::ReadOnly));
    // The file behind the link keeps its bytes.
    QCOMPARE(linked.readAll(), targetBytes);
}

// A failed QVERIFY here records the failure and returns only from this helper; the calling test
// goes on.
void TestCommandLine::MakeZakFolder(const QString &folder)
{
    QDir good(QStringLiteral(RALVEX_TEST_DATA "/dirs/good"));
    // Every file of the good reference folder but its link map is copied.
    for (const QString &name : good.entryList(QDir::Files)) {
        if (name != u"FromRalvex.txt")
            QVERIFY(QFile::copy(good.filePath(name), QDir(folder).filePath(name)));
    }
    // The link map from the order folder takes the place of the one left out.
    QVERIFY(QFile::copy(QStringLiteral(RALVEX_TEST_DATA "/order/FromRalvex.txt"),
                        QDir(folder).filePath(QStringLiteral("FromRalvex.txt"))));
}

// Runs the case with a core application and no GUI; the windowed program is reached only through
// its executable.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
