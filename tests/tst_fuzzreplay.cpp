#include "FuzzTargets.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Every input that ever crashed or hung a reader under fuzzing, run again
// through the same entry point. Under ./test --sanitize a memory fault or
// undefined behaviour in any of them fails this test.
class TestFuzzReplay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replay_data();
    void replay();
};

void TestFuzzReplay::replay_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("path");
    const auto &targets = FuzzTargets::All();
    for (int t = 0; t < int(targets.size()); ++t) {
        const QDir folder(QStringLiteral(RALVEX_TEST_DATA "/fuzz/") + QLatin1String(targets[t].name));
        for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
            const QString row = QLatin1String(targets[t].name) + u'/' + name;
            QTest::newRow(qPrintable(row)) << t << folder.filePath(name);
        }
    }
}

void TestFuzzReplay::replay()
{
    QFETCH(int, target);
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray input = file.readAll();
    QVERIFY(!input.isEmpty());
    // A crash ends the test; a hang runs into the test's time limit.
    FuzzTargets::All()[size_t(target)].run(input);
}

QTEST_GUILESS_MAIN(TestFuzzReplay)
#include "tst_fuzzreplay.moc"
