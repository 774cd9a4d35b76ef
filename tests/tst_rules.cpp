/*
 * Tests the box-rule directory: reading and writing its text file, the reader's key rules and
 * error lines, editing entries, the reasons the rule editor refuses a name, and the preview of a
 * rule's panel sizes. Each test loads its own TKorob from the sample Rules.txt or from a fixture
 * in the test data's rules folder, so no state passes between tests. Saved files go to a temporary
 * directory and are compared byte for byte through Bytes.
 */
#include "core/directories/TRulSettList.h"
#include "core/rules/RuleEditing.h"
#include "core/rules/RulePreview.h"
#include "core/directories/TKorob.h"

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
    void editorReasons_data();
    void editorReasons();
    void overwriteKeepsPlace();
    void copyOwnsItsEntries();
    void previewSizesByConstruction();

private:
    static QString Fixture(const QString &name) { return QStringLiteral(RALVEX_TEST_DATA "/rules/") + name; }
    // Reads a whole file; a file that cannot be opened reads as an empty array.
    static QByteArray Bytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Loading and saving the sample must give identical bytes, so the writer keeps the reader's order,
// keys and layout; more than ten entries show the sample was really read.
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
    // FindPanel takes the panel name first and the rule name second, and matches the rule name's
    // case exactly: шкаф finds entry 1, but Шкаф has no Бок.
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

// A missing file fails and leaves the entries already loaded. An empty file loads as no entries,
// replacing them, and saves as zero bytes.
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

// PutPanel with an existing rule and panel pair replaces that entry and moves it to the end, so
// the count stays 3 and the shelf becomes item 2. An empty panel name makes DeletePanel remove
// every entry of the rule, here both entries of Шкаф, which leaves only шкаф.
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

// SortedRuleNames gives each rule once, in sorted order, while RuleNames keeps file order; names
// that differ only in case count as two rules.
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

void TestRules::editorReasons_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("mater");
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QStringList>("reasons");
    const QString colon = QStringLiteral("Название правила не должно содержать символ \":\"");
    const auto brackets = [](const char *what) -> QString {
        return QString::fromUtf8(what) + QStringLiteral(" не должно содержать одновременно символы \"<\" и \">\"");
    };
    QTest::newRow("new panel") << "Шкаф"
                               << "Цоколь"
                               << "ЛДСП" << true << QStringList();
    // Adding refuses a rule and panel pair already present; overwriting does not. The pair matches
    // by exact case and as typed, trailing blank included, as the next rows show.
    QTest::newRow("same pair when adding")
        << "Шкаф"
        << "Полка:верхняя"
        << "" << true << QStringList{QStringLiteral("Название панели должно быть уникальным в пределах правила")};
    QTest::newRow("same pair when overwriting") << "Шкаф"
                                                << "Полка:верхняя"
                                                << "" << false << QStringList();
    QTest::newRow("pair differs in case") << "шкаф"
                                          << "Полка:верхняя"
                                          << "" << true << QStringList();
    QTest::newRow("names as typed, blanks kept") << "Шкаф "
                                                 << "Полка:верхняя"
                                                 << "" << true << QStringList();
    // Here the panel's reason comes before the rule's, but for brackets the rule's comes first;
    // the expected list fixes the exact order.
    QTest::newRow("both names empty") << ""
                                      << ""
                                      << "" << true
                                      << QStringList{QStringLiteral("Панель должна иметь название"),
                                                     QStringLiteral("Правило должно иметь название")};
    // A colon is refused in a rule name but allowed in a panel name, as the fixture's
    // Полка:верхняя shows.
    QTest::newRow("colon in the rule name") << "Шкаф:угловой"
                                            << "Бок"
                                            << "" << true << QStringList{colon};
    QTest::newRow("colon in the panel name") << "Шкаф"
                                             << "Бок:левый"
                                             << "" << true << QStringList();
    // Only < and > together are refused, in the rule, panel and material names alike, even when
    // overwriting; one bracket alone passes, as the last row shows.
    QTest::newRow("both brackets") << "<Шкаф>"
                                   << "Бок <a>"
                                   << "ЛДСП>16<" << false
                                   << QStringList{brackets("Название правила"), brackets("Название панели"),
                                                  brackets("Поле «Тип материала»")};
    QTest::newRow("line break, a character outside the code page")
        << "Шкаф\nверхний"
        << "Бок ☺"
        << "" << true
        << QStringList{QStringLiteral("Название правила не должно содержать перевод строки"),
                       QStringLiteral("Название панели не должно содержать символ \"☺\"")};
    // A box line holds the names between "|", a panel's before ", " and its count.
    QTest::newRow("a bar in either name")
        << "Угол|1"
        << "Бок|левый"
        << "" << true
        << QStringList{QStringLiteral("Название правила не должно содержать символ \"|\""),
                       QStringLiteral("Название панели не должно содержать символ \"|\"")};
    // Only a comma followed by a blank is refused, and only in panel names; a rule name with one
    // passes.
    QTest::newRow("comma and blank in the panel name")
        << "Шкаф"
        << "Полка, верхняя"
        << "" << true
        << QStringList{QStringLiteral("Название панели не должно содержать запятую с пробелом после нее")};
    QTest::newRow("a comma alone") << "Шкаф, угловой"
                                   << "Полка,верхняя"
                                   << "" << true << QStringList();
    QTest::newRow("one bracket") << "Шкаф <"
                                 << "Бок >"
                                 << "" << true << QStringList();
}

// keys.txt holds Шкаф with Полка:верхняя, so the adding rows can hit a duplicate; the reasons are
// compared as a whole list, order included.
void TestRules::editorReasons()
{
    QFETCH(QString, rule);
    QFETCH(QString, panel);
    QFETCH(QString, mater);
    QFETCH(bool, adding);
    QFETCH(QStringList, reasons);
    TKorob rules;
    QVERIFY(rules.Load(Fixture(QStringLiteral("keys.txt"))));
    TKorobPanel candidate;
    candidate.RuleName = rule;
    candidate.PanelName = panel;
    candidate.Mater = mater;
    const auto check = adding ? RuleEditing::Check::Adding : RuleEditing::Check::Overwriting;
    QCOMPARE(RuleEditing::Reasons(rules, candidate, check), reasons);
}

// Overwrite replaces the entry in place, as item 9, keeps the count, and accepts the name of
// another panel of the same rule. FindPanel then returns the earlier Бок, item 6. A second
// overwrite of Полка fails because no such panel remains.
void TestRules::overwriteKeepsPlace()
{
    TKorob rules;
    QVERIFY(rules.Load(QStringLiteral(RALVEX_SAMPLE_DATA "/Rules.txt")));
    const int count = rules.Count();
    TKorobPanel shelf = *rules.FindPanel(QStringLiteral("Полка"), QStringLiteral("Шкаф навесной"));
    shelf.PanelName = QStringLiteral("Бок"); // the name of another panel of the rule is not refused
    shelf.Kol = 3;
    QVERIFY(RuleEditing::Overwrite(&rules, QStringLiteral("Шкаф навесной"), QStringLiteral("Полка"), shelf));
    QCOMPARE(rules.Count(), count);
    QCOMPARE(rules.Item(9).PanelName, QStringLiteral("Бок"));
    QCOMPARE(rules.Item(9).Kol, 3);
    QCOMPARE(rules.FindPanel(QStringLiteral("Бок"), QStringLiteral("Шкаф навесной")), &rules.Item(6));
    QVERIFY(!RuleEditing::Overwrite(&rules, QStringLiteral("Шкаф навесной"), QStringLiteral("Полка"), shelf));
    // Message ends every reason with a carriage return, the last one included.
    QCOMPARE(RuleEditing::Message({QStringLiteral("а"), QStringLiteral("б")}), QStringLiteral("а\rб\r"));
}

// A copy owns its entries: editing and deleting in the copy leaves the original with two entries
// and Kol 10000, and a fresh copy writes the same lines.
void TestRules::copyOwnsItsEntries()
{
    TKorob rules;
    QVERIFY(rules.Load(Fixture(QStringLiteral("allfields.txt"))));
    TKorob copy = rules;
    copy.Item(0).Kol = 7;
    copy.DeletePanel(QString(), copy.Item(1).RuleName);
    QCOMPARE(rules.Count(), 2);
    QCOMPARE(rules.Item(0).Kol, 10000);
    QCOMPARE(rules.Lines(), TKorob(rules).Lines());
}

void TestRules::previewSizesByConstruction()
{
    TKorob rules;
    QVERIFY(rules.Load(QStringLiteral(RALVEX_SAMPLE_DATA "/Rules.txt")));
    TRulSettList defaults;
    QVERIFY(defaults.Load(QStringLiteral(RALVEX_SAMPLE_DATA "/RSets.txt")));
    // The floor cabinet's defaults: 820 high, 600 wide, 560 deep.
    const RulePreview cabinet = RulePreview::Of(rules, QStringLiteral("Тумба напольная"), defaults);
    // fromDefaults says whether the sizes came from the rule's entry in RSets.txt.
    QVERIFY(cabinet.fromDefaults);
    QCOMPARE(cabinet.Lines().first(), QStringLiteral("Бок: 2 шт., 820 × 560"));
    QCOMPARE(cabinet.Lines().at(1), QStringLiteral("Дно: 1 шт., 568 × 560"));

    // Without defaults the standard box; a reduction larger than the box shows.
    TKorobPanel back = rules.Item(4);
    // Item 4 goes under a new rule with no defaults; the standard height of 720 less its 800 gives
    // -80, which is marked invalid yet still listed.
    back.RuleName = QStringLiteral("Новое");
    back.Direction = 2;
    back.LineUp = 0;
    back.hStat = false;
    back.Height = 800;
    rules.PutPanel(back);
    const RulePreview fresh = RulePreview::Of(rules, QStringLiteral("Новое"), defaults);
    QVERIFY(!fresh.fromDefaults);
    QCOMPARE(fresh.height, 720);
    QCOMPARE(fresh.panels.size(), 1);
    QVERIFY(!fresh.panels.first().valid);
    QCOMPARE(fresh.panels.first().length, -80);
    QVERIFY(fresh.Lines().first().endsWith(QStringLiteral("неверный размер")));
}

QTEST_APPLESS_MAIN(TestRules)
#include "tst_rules.moc"
