#include "rules/TKorob.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sampleRoundTripByteForByte();
    void readerKeyRules();
    void readerErrorsKeepEntriesRead_data();
    void readerErrorsKeepEntriesRead();
    void emptyFile();
    void editing();
    void sortedRuleNames();

private:
    static QString Fixture(const QString &name) { return QStringLiteral(RALVEX_TEST_DATA "/rules/") + name; }
    static QByteArray Bytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

void TestRules::sampleRoundTripByteForByte()
{
    const QString sample = QStringLiteral(RALVEX_SAMPLE_DATA "/Rules.txt");
    TKorob rules;
    QVERIFY(rules.Load(sample));
    QVERIFY(rules.Count() > 10);
    QTemporaryDir dir;
    QVERIFY(rules.Save(dir.filePath(QStringLiteral("Rules.txt"))));
    QCOMPARE(Bytes(dir.filePath(QStringLiteral("Rules.txt"))), Bytes(sample));
}

void TestRules::readerKeyRules()
{
    TKorob rules;
    QVERIFY(rules.Load(Fixture(QStringLiteral("keys.txt"))));
    QCOMPARE(rules.Count(), 3);
    const TKorobPanel &shelf = rules.Item(0);
    QCOMPARE(shelf.RuleName, QStringLiteral("Шкаф"));
    QCOMPARE(shelf.PanelName, QStringLiteral("Полка:верхняя"));
    QCOMPARE(shelf.Width, 32);
    QCOMPARE(shelf.Depth, 20);
    QVERIFY(!shelf.wStat); // "True" is not "true"
    QVERIFY(shelf.hStat);
    QVERIFY(shelf.Cutting); // any letter case
    const TKorobPanel &side = rules.Item(1);
    QCOMPARE(side.Direction, 2);
    QCOMPARE(side.Mater, QStringLiteral("ЛДСП"));
    QVERIFY(!side.Cutting); // no Cutting line
    QCOMPARE(rules.Item(2).Slot, 2);
    QCOMPARE(rules.FindPanel(QStringLiteral("Бок"), QStringLiteral("шкаф")), &rules.Item(1));
    QCOMPARE(rules.FindPanel(QStringLiteral("Бок"), QStringLiteral("Шкаф")), nullptr);
}

void TestRules::readerErrorsKeepEntriesRead_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("entries");
    QTest::newRow("bad number") << QStringLiteral("badnumber.txt") << 5 << 2;
    QTest::newRow("empty line before the first entry") << QStringLiteral("keyfirst.txt") << 1 << 0;
}

void TestRules::readerErrorsKeepEntriesRead()
{
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(int, entries);
    TKorob rules;
    const Status status = rules.Load(Fixture(file));
    QVERIFY(!status);
    QCOMPARE(status.Line(), line);
    QCOMPARE(rules.Count(), entries);
}

void TestRules::emptyFile()
{
    TKorob rules;
    QVERIFY(rules.Load(QStringLiteral(RALVEX_SAMPLE_DATA "/Rules.txt")));
    QVERIFY(!rules.Load(Fixture(QStringLiteral("none.txt"))));
    QVERIFY(rules.Count() > 0);
    QVERIFY(rules.Load(Fixture(QStringLiteral("empty.txt"))));
    QCOMPARE(rules.Count(), 0);
    QTemporaryDir dir;
    QVERIFY(rules.Save(dir.filePath(QStringLiteral("Rules.txt"))));
    QCOMPARE(Bytes(dir.filePath(QStringLiteral("Rules.txt"))), QByteArray());
}

void TestRules::editing()
{
    TKorob rules;
    QVERIFY(rules.Load(Fixture(QStringLiteral("keys.txt"))));
    TKorobPanel shelf = rules.Item(0);
    shelf.Kol = 4;
    rules.PutPanel(shelf);
    QCOMPARE(rules.Count(), 3);
    QCOMPARE(rules.Item(2).PanelName, QStringLiteral("Полка:верхняя"));
    QCOMPARE(rules.Item(2).Kol, 4);
    rules.DeletePanel(QString(), QStringLiteral("Шкаф"));
    QCOMPARE(rules.Count(), 1);
    QCOMPARE(rules.Item(0).RuleName, QStringLiteral("шкаф"));
}

void TestRules::sortedRuleNames()
{
    TKorob rules;
    QVERIFY(rules.Load(QStringLiteral(RALVEX_SAMPLE_DATA "/Rules.txt")));
    QCOMPARE(rules.SortedRuleNames(), (QStringList{QStringLiteral("Пенал"), QStringLiteral("Тумба напольная"),
                                                   QStringLiteral("Шкаф навесной"), QStringLiteral("Ящик")}));
    QCOMPARE(rules.RuleNames().first(), QStringLiteral("Тумба напольная"));
    QVERIFY(rules.Load(Fixture(QStringLiteral("keys.txt"))));
    QCOMPARE(rules.SortedRuleNames().size(), 2); // Шкаф and шкаф differ
}

QTEST_APPLESS_MAIN(TestRules)
#include "tst_rules.moc"
