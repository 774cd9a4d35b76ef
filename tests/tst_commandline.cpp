#include "app/CommandLine.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkDataOnSamples();
    void checkDataNamesMissingFile_data();
    void checkDataNamesMissingFile();
    void badArguments_data();
    void badArguments();
    void executableRunsCommands();

private:
    struct Result
    {
        int code;
        QString out;
        QString err;
    };
    static Result Run(const QStringList &args);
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

    process.start(QStringLiteral(RALVEX_EXECUTABLE), {QStringLiteral("--help")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(QString::fromUtf8(process.readAllStandardOutput()).contains(QStringLiteral("check-data")));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
