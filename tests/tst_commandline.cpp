#include "app/CommandLine.h"
#include "directories/ReferenceDirectories.h"
#include "model/TPanelList.h"
#include "model/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void checkDataOnSamples();
    void checkDataNamesMissingFile_data();
    void checkDataNamesMissingFile();
    void badArguments_data();
    void badArguments();
    void executableRunsCommands();
    void windowRefusesWhatIsNotAnOrder_data();
    void windowRefusesWhatIsNotAnOrder();
    void cost_data();
    void cost();
    void costTooLargeToCompute();
    void importZak();
    void importZakWithReasonsWritesNothing();
    void importZakNeverOverwritesItsSource();
    void unfold_data();
    void unfold();
    void unfoldHoldsLinesToTheTab();

private:
    struct Result
    {
        int code;
        QString out;
        QString err;
    };
    static Result Run(const QStringList &args);
    // A copy of the test directories with the link map of the first-generation orders.
    static void MakeZakFolder(const QString &folder);
};

TestCommandLine::Result TestCommandLine::Run(const QStringList &args)
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int code = CommandLine::Run(args, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {code, out, err};
}

void TestCommandLine::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestCommandLine::checkDataOnSamples()
{
    const Result r = Run({QStringLiteral("check-data"), QStringLiteral("--data"), QStringLiteral(RALVEX_SAMPLE_DATA)});
    QCOMPARE(r.code, 0);
    QVERIFY(r.err.isEmpty());
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    QStringList files;
    for (const QString &line : lines.mid(1))
        files.append(line.section(u':', 0, 0));
    QCOMPARE(files, (QStringList{QStringLiteral("FromRalvex.txt"), QStringLiteral("Paz.txt"),
                                 QStringLiteral("Rules.txt"), QStringLiteral("Mater.txt"), QStringLiteral("Torec.txt"),
                                 QStringLiteral("Shems.txt"), QStringLiteral("RSets.txt"),
                                 QStringLiteral("MarkUps.txt"), QStringLiteral("Furn.txt"),
                                 QStringLiteral("Colors.txt"), QStringLiteral("TMater.txt"),
                                 QStringLiteral("TTorec.txt")}));
    QVERIFY(!r.out.contains(QStringLiteral("записей: 0")));
}

void TestCommandLine::checkDataNamesMissingFile_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<int>("linesRead");
    QTest::newRow("materials") << QStringLiteral("Mater.txt") << 3;
    QTest::newRow("link map first") << QStringLiteral("FromRalvex.txt") << 0;
    QTest::newRow("colours") << QStringLiteral("Colors.txt") << 9;
}

void TestCommandLine::checkDataNamesMissingFile()
{
    QFETCH(QString, missing);
    QFETCH(int, linesRead);
    QTemporaryDir dir;
    QDir samples(QStringLiteral(RALVEX_SAMPLE_DATA));
    for (const QString &name : samples.entryList(QDir::Files)) {
        if (name != missing)
            QVERIFY(QFile::copy(samples.filePath(name), dir.filePath(name)));
    }
    const Result r = Run({QStringLiteral("check-data"), QStringLiteral("--data"), dir.path()});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.startsWith(missing + u':'));
    QCOMPARE(r.out.count(u'\n'), 1 + linesRead);
}

void TestCommandLine::badArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0;
    QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")} << 2;
    QTest::newRow("data without folder") << QStringList{QStringLiteral("check-data"), QStringLiteral("--data")} << 2;
    QTest::newRow("stray argument") << QStringList{QStringLiteral("check-data"), QStringLiteral("x")} << 2;
}

void TestCommandLine::badArguments()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    const Result r = Run(args);
    QCOMPARE(r.code, code);
    QVERIFY((code == 0 ? r.out : r.err).contains(QStringLiteral("check-data")));
}

void TestCommandLine::executableRunsCommands()
{
    QProcess process;
    process.start(QStringLiteral(RALVEX_EXECUTABLE),
                  {QStringLiteral("check-data"), QStringLiteral("--data"), QStringLiteral(RALVEX_SAMPLE_DATA)});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(QString::fromUtf8(process.readAllStandardOutput()).contains(QStringLiteral("Mater.txt: записей:")));

    // Reports need fonts but no screen.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
    process.start(QStringLiteral(RALVEX_EXECUTABLE),
                  {QStringLiteral("report"), QStringLiteral("parts"), QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3"),
                   QStringLiteral("--pdf"), pdf, QStringLiteral("--data"), QStringLiteral(RALVEX_TEST_DATA "/dirs/good"),
                   QStringLiteral("--decimals"), QStringLiteral("2")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    QFile written(pdf);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.read(5) == "%PDF-");

    process.start(QStringLiteral(RALVEX_EXECUTABLE), {QStringLiteral("--help")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(QString::fromUtf8(process.readAllStandardOutput()).contains(QStringLiteral("check-data")));
}

void TestCommandLine::windowRefusesWhatIsNotAnOrder_data()
{
    const QString order = QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3");
    QTest::addColumn<QStringList>("args");
    QTest::newRow("unknown word") << QStringList{QStringLiteral("frobnicate"), QStringLiteral("x")};
    QTest::newRow("missing file") << QStringList{QStringLiteral(RALVEX_TEST_DATA "/order/нет такого.zk3")};
    QTest::newRow("folder") << QStringList{QStringLiteral(RALVEX_TEST_DATA "/order")};
    QTest::newRow("file and an option") << QStringList{order, QStringLiteral("--pdf")};
    QTest::newRow("two files") << QStringList{order, order};
}

// Instead of opening the window: the usage on standard error, code 2.
void TestCommandLine::windowRefusesWhatIsNotAnOrder()
{
    QFETCH(QStringList, args);
    QProcess process;
    process.start(QStringLiteral(RALVEX_EXECUTABLE), args);
    const bool ended = process.waitForFinished(15000);
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }
    QVERIFY2(ended, "the window opened");
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(process.readAllStandardOutput().isEmpty());
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("Запуск: Ralvex3 [ЗАКАЗ]")), qPrintable(err));
    QVERIFY2(err.contains(args.size() > 1 && QFileInfo(args.first()).isFile() ? args.last() : args.first()), qPrintable(err));
}

void TestCommandLine::cost_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    const QString priced = QStringLiteral("Стоимость: 1485,86\nНаценка: 450\n");
    QTest::newRow("order file") << QStringLiteral("order.zk3") << QStringList() << 0 << priced << QString();
    QTest::newRow("three decimals") << QStringLiteral("order.zk3")
                                    << QStringList{QStringLiteral("--decimals"), QStringLiteral("3")} << 0
                                    << QStringLiteral("Стоимость: 1485,864\nНаценка: 450\n") << QString();
    QTest::newRow("first generation") << QStringLiteral("good.zak") << QStringList() << 0
                                      << QStringLiteral("Стоимость: 1528,05\nНаценка: 0\n") << QString();
    QTest::newRow("refused") << QStringLiteral("missing.zk3") << QStringList() << 1 << QString()
                             << QStringLiteral("Открытие невозможно по следующим причинам:\n  1. Не найден материал;"
                                               "\n  2. Не найдена схема - Нет такой;\n  3. Не найдена торцовка;\n");
    QTest::newRow("unreadable number") << QStringLiteral("badnumber.zk3") << QStringList() << 2 << QString()
                                       << QStringLiteral("badnumber.zk3: строка 3: «2,5» не является целым числом\n");
    QTest::newRow("no such file") << QStringLiteral("none.zk3") << QStringList() << 2 << QString()
                                  << QStringLiteral("none.zk3: файл «none.zk3» не найден\n");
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
    MakeZakFolder(dir.path());
    QDir::setCurrent(QStringLiteral(RALVEX_TEST_DATA "/order"));
    QStringList args{QStringLiteral("cost"), order, QStringLiteral("--data"), dir.path()};
    args += options.isEmpty() ? QStringList{QStringLiteral("--decimals"), QStringLiteral("2")} : options;
    const Result r = Run(args);
    QCOMPARE(r.code, code);
    QCOMPARE(r.out, out);
    if (!err.isEmpty())
        QCOMPARE(r.err, err);
}

void TestCommandLine::costTooLargeToCompute()
{
    QTemporaryDir dir;
    MakeZakFolder(dir.path());
    QStringList materials;
    const QString path = dir.filePath(QStringLiteral("Mater.txt"));
    QVERIFY(TextFile::ReadLines(path, &materials));
    materials.first() = QStringLiteral("ЛДСП`Бук`1e308");
    QVERIFY(TextFile::WriteLines(path, materials));
    QStringList lines;
    QVERIFY(TextFile::ReadLines(QStringLiteral(RALVEX_TEST_DATA "/order/order.zk3"), &lines));
    lines[lines.indexOf(QStringLiteral("Kol=2"))] = QStringLiteral("Kol=100");
    const QString order = dir.filePath(QStringLiteral("order.zk3"));
    QVERIFY(TextFile::WriteLines(order, lines));
    const Result r = Run({QStringLiteral("cost"), order,
                          QStringLiteral("--data"), dir.path(), QStringLiteral("--decimals"), QStringLiteral("2")});
    QCOMPARE(r.code, 1);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.contains(QStringLiteral(": Стоимость не вычисляется: слишком большое число в панели «Бок» короба «Тумба 1»")),
             qPrintable(r.err));
}

void TestCommandLine::importZak()
{
    QTemporaryDir dir;
    MakeZakFolder(dir.path());
    const QString target = dir.filePath(QStringLiteral("Кухня.zk3"));
    const Result r = Run({QStringLiteral("import-zak"), QStringLiteral(RALVEX_TEST_DATA "/order/good.zak"),
                          QStringLiteral("--out"), target, QStringLiteral("--data"), dir.path()});
    QCOMPARE(r.code, 0);
    QVERIFY(QFile::exists(target));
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
    const Result r = Run({QStringLiteral("import-zak"), QStringLiteral(RALVEX_TEST_DATA "/order/reasons.zak"),
                          QStringLiteral("--out"), target, QStringLiteral("--data"), dir.path()});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.startsWith(QStringLiteral("Открытие невозможно по следующим причинам:")));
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
    const Result r = Run({QStringLiteral("import-zak"), source, QStringLiteral("--out"), source,
                          QStringLiteral("--data"), dir.path()});
    QCOMPARE(r.code, 2);
    QFile after(source);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), bytes);
}

void TestCommandLine::unfold_data()
{
    QTest::addColumn<QString>("boxFile");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("panels");
    QTest::addColumn<QString>("err");
    QTest::newRow("every box built") << QStringLiteral("kitchen.box") << 0 << 16 << QString();
    QTest::newRow("second of three fails") << QStringLiteral("onefails.box") << 1 << 3
                                           << QStringLiteral("Добавление короба невозможно по следующим причинам:\n"
                                                             "  1. Длина панели должна быть больше 0;\n");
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
    QDir::setCurrent(QStringLiteral(RALVEX_TEST_DATA "/boxes"));
    const Result r = Run({QStringLiteral("unfold"), boxFile, QStringLiteral("--out"), order, QStringLiteral("--data"),
                          QStringLiteral(RALVEX_SAMPLE_DATA), QStringLiteral("--box-prefix"), QStringLiteral("к")});
    QCOMPARE(r.code, code);
    if (!err.isEmpty())
        QCOMPARE(r.err, err);
    QCOMPARE(QFile::exists(order), panels >= 0);
    if (panels < 0)
        return;
    const Result cost = Run({QStringLiteral("cost"), order, QStringLiteral("--data"), QStringLiteral(RALVEX_SAMPLE_DATA),
                             QStringLiteral("--decimals"), QStringLiteral("2")});
    QCOMPARE(cost.code, 0);
    QVERIFY(cost.out.startsWith(QStringLiteral("Стоимость: ")));
    QVERIFY(r.out.contains(QStringLiteral("панелей в заказе: %1").arg(panels)));
}

// A line loads as the boxes tab would load it: an unknown scheme or rule
// leaves the choice empty, counts are held to 1 to 100000.
void TestCommandLine::unfoldHoldsLinesToTheTab()
{
    QTemporaryDir dir;
    const QString order = dir.filePath(QStringLiteral("Кухня.zk3"));
    QDir::setCurrent(QStringLiteral(RALVEX_TEST_DATA "/boxes"));
    const Result r = Run({QStringLiteral("unfold"), QStringLiteral("heldtotab.box"), QStringLiteral("--out"), order,
                          QStringLiteral("--data"), QStringLiteral(RALVEX_SAMPLE_DATA), QStringLiteral("--box-prefix"),
                          QStringLiteral("к")});
    QCOMPARE(r.code, 1);
    QCOMPARE(r.err, QStringLiteral("Добавление короба невозможно по следующим причинам:\n"
                                   "  1. Не найден материал - ЛДСП-16 ;\n"
                                   "  2. Не найдена торцовка - ПВХ-0,4 ;\n"
                                   "  3. Не найдена цветовая схема;\n"
                                   "Добавление короба невозможно по следующим причинам:\n"
                                   "  1. Правило не найдено;\n"));
    ReferenceDirectories directories;
    QVERIFY(directories.LoadAll(QStringLiteral(RALVEX_SAMPLE_DATA)).IsOk());
    TPanelList read;
    QVERIFY(read.Load(order, directories.Maters, directories.Torecs));
    QCOMPARE(read.Count(), 3);
    const int kol[] = {2, 2, 200000};
    const int boxes[] = {1, 1, 100000};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(read.Item(i).Kol, kol[i]);
        QCOMPARE(read.Item(i).KKol, boxes[i]);
    }
}

void TestCommandLine::MakeZakFolder(const QString &folder)
{
    QDir good(QStringLiteral(RALVEX_TEST_DATA "/dirs/good"));
    for (const QString &name : good.entryList(QDir::Files)) {
        if (name != u"FromRalvex.txt")
            QVERIFY(QFile::copy(good.filePath(name), QDir(folder).filePath(name)));
    }
    QVERIFY(QFile::copy(QStringLiteral(RALVEX_TEST_DATA "/order/FromRalvex.txt"),
                        QDir(folder).filePath(QStringLiteral("FromRalvex.txt"))));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
