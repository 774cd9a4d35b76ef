/*
 * Table-driven checks of the text helpers. They split and edit delimited fields, read
 * colon-separated lines and key=value pairs, cut a name before a bracketed description, take a
 * file title from a path, pick the next free numbered name, and list why a text can't be stored.
 * Each _data slot fills rows that its paired slot fetches and checks with one call, so every edge
 * case lives in the tables.
 */
#include "core/base/StoredText.h"
#include "core/base/TextFields.h"

#include <QTest>

class TestTextFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fieldCount_data();
    void fieldCount();
    void getField_data();
    void getField();
    void setField_data();
    void setField();
    void colonField_data();
    void colonField();
    void keyValue_data();
    void keyValue();
    void nameBeforeBracket_data();
    void nameBeforeBracket();
    void fileTitle_data();
    void fileTitle();
    void nextName_data();
    void nextName();
    void storedTextReasons_data();
    void storedTextReasons();
};

void TestTextFields::fieldCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("one field") << QStringLiteral("abc") << 1;
    // An empty text has no fields, but a lone separator splits into two empty ones.
    QTest::newRow("separator alone") << QStringLiteral("|") << 2;
    QTest::newRow("three") << QStringLiteral("a|b|c") << 3;
}

void TestTextFields::fieldCount()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QCOMPARE(FieldCount(text, u'|'), count);
}

void TestTextFields::getField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("field");
    QTest::newRow("first") << QStringLiteral("a|b|c") << 1 << QStringLiteral("a");
    QTest::newRow("last") << QStringLiteral("a|b|c") << 3 << QStringLiteral("c");
    // Positions count from 1. Zero and any position past the last give an empty string instead of
    // failing.
    QTest::newRow("beyond") << QStringLiteral("a|b|c") << 4 << QString();
    // An empty field between two separators keeps its place, so the field after it is still number
    // 3.
    QTest::newRow("empty middle") << QStringLiteral("a||b") << 2 << QString();
    QTest::newRow("after empty") << QStringLiteral("a||b") << 3 << QStringLiteral("b");
    QTest::newRow("zero") << QStringLiteral("a|b") << 0 << QString();
    QTest::newRow("three of two") << QStringLiteral("a|b") << 3 << QString();
    QTest::newRow("empty text") << QString() << 1 << QString();
    QTest::newRow("cyrillic") << QStringLiteral("ЛДСП|Бук|12,5") << 2 << QStringLiteral("Бук");
}

void TestTextFields::getField()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, field);
    QCOMPARE(GetField(text, n, u'|'), field);
}

void TestTextFields::setField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("result");
    QTest::newRow("middle") << QStringLiteral("a|b|c") << 2 << QStringLiteral("a|X|c");
    QTest::newRow("first") << QStringLiteral("a|b|c") << 1 << QStringLiteral("X|b|c");
    // A position one past the end appends a field. A position further out still appends just one,
    // with no empty fields padding the gap, so position 5 on a|b gives a|b|X.
    QTest::newRow("one past") << QStringLiteral("a|b|c") << 4 << QStringLiteral("a|b|c|X");
    QTest::newRow("far past") << QStringLiteral("a|b") << 5 << QStringLiteral("a|b|X");
    // On empty text any position yields the new value alone.
    QTest::newRow("empty text") << QString() << 3 << QStringLiteral("X");
}

void TestTextFields::setField()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, result);
    QCOMPARE(SetField(text, n, u'|', QStringLiteral("X")), result);
}

void TestTextFields::colonField_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("field");
    const QString line = QStringLiteral("Полка/1: 600: 300: 2");
    // Fields split at colons and the blank after each colon is dropped, so field 2 of this line is
    // 600, not a blank followed by 600.
    QTest::newRow("first") << line << 1 << QStringLiteral("Полка/1");
    QTest::newRow("second") << line << 2 << QStringLiteral("600");
    QTest::newRow("last") << line << 4 << QStringLiteral("2");
    QTest::newRow("beyond") << line << 5 << QString();
    // One-character lines and fields are read whole, with nothing cut from either end.
    QTest::newRow("one character") << QStringLiteral("T") << 1 << QStringLiteral("T");
    QTest::newRow("one character field") << QStringLiteral("a: T: b") << 2 << QStringLiteral("T");
}

void TestTextFields::colonField()
{
    QFETCH(QString, line);
    QFETCH(int, n);
    QFETCH(QString, field);
    QCOMPARE(ColonField(line, n), field);
}

void TestTextFields::keyValue_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("value");
    // Only the first equals sign splits key from value, and later ones stay in the value. A line
    // without one has an empty value.
    QTest::newRow("second equals kept") << QStringLiteral("Description=a=b") << QStringLiteral("a=b");
    QTest::newRow("empty value") << QStringLiteral("Width=") << QString();
    QTest::newRow("no equals") << QStringLiteral("Width") << QString();
}

void TestTextFields::keyValue()
{
    QFETCH(QString, line);
    QFETCH(QString, value);
    QCOMPARE(KeyValue(line), value);
}

void TestTextFields::nameBeforeBracket_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    // A bracketed description after a blank is cut off along with that blank. Text with no bracket
    // is returned as it is.
    QTest::newRow("with description") << QStringLiteral("п1 [дверь]") << QStringLiteral("п1");
    QTest::newRow("plain") << QStringLiteral("п1") << QStringLiteral("п1");
    // A bracket at the start, or straight after a character, gives an empty name. This holds even
    // when a proper blank-and-bracket description follows later.
    QTest::newRow("bracket first") << QStringLiteral("[x]") << QString();
    QTest::newRow("bracket second") << QStringLiteral("a[x]") << QString();
    QTest::newRow("bracket in name") << QStringLiteral("a[1] [x]") << QString();
}

void TestTextFields::nameBeforeBracket()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QCOMPARE(NameBeforeBracket(text), name);
}

void TestTextFields::fileTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // Both backslash and slash paths lose their folder and their extension.
    QTest::newRow("windows path") << QStringLiteral("C:\\Заказы\\Кухня.zk3") << QStringLiteral("Кухня");
    QTest::newRow("two dots") << QStringLiteral("C:\\a\\my.order.zk3") << QStringLiteral("myer.zk3");
    QTest::newRow("unix path") << QStringLiteral("/home/u/Шкаф.zk3") << QStringLiteral("Шкаф");
    QTest::newRow("no extension") << QStringLiteral("/home/u/Шкаф") << QStringLiteral("Шкаф");
    QTest::newRow("empty") << QString() << QString();
}

void TestTextFields::fileTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(FileTitle(path), title);
}

void TestTextFields::nextName_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("next");
    // The next name is the prefix followed by one more than the largest number after it: here 3,
    // so п4. п2а and шкаф have no pure number after the prefix and are skipped.
    QTest::newRow("gap and junk") << QStringLiteral(
        "п") << QStringList{QStringLiteral("п1"), QStringLiteral("п3"), QStringLiteral("шкаф"), QStringLiteral("п2а")}
                                  << QStringLiteral("п4");
    QTest::newRow("none") << QStringLiteral("п") << QStringList{QStringLiteral("шкаф")} << QStringLiteral("п1");
    // A name equal to the prefix leaves nothing to read and counts as no number, so numbering
    // starts at 1.
    QTest::newRow("empty rest ignored") << QStringLiteral("п") << QStringList{QStringLiteral("п")}
                                        << QStringLiteral("п1");
    // With an empty prefix the whole name must be a number, so 7 counts and к2 does not.
    QTest::newRow("empty prefix") << QString() << QStringList{QStringLiteral("7"), QStringLiteral("к2")}
                                  << QStringLiteral("8");
    // Prefix matching is case-sensitive and the rest must be digits with no blank, so both of
    // these lists start numbering at 1.
    QTest::newRow("case counts") << QStringLiteral("п") << QStringList{QStringLiteral("П5")} << QStringLiteral("п1");
    QTest::newRow("blank not a number") << QStringLiteral("п") << QStringList{QStringLiteral("п 5")}
                                        << QStringLiteral("п1");
    // The number is raised as digit text, not as a machine integer. So the largest signed 64-bit
    // value still gets one added without overflow, and numbers longer than 64 bits compare by
    // value.
    QTest::newRow("largest 64-bit number") << QStringLiteral("к") << QStringList{QStringLiteral("к9223372036854775807")}
                                           << QStringLiteral("к9223372036854775808");
    QTest::newRow("more digits than 64 bits")
        << QStringLiteral("к")
        << QStringList{QStringLiteral("к99999999999999999999999999"), QStringLiteral("к123456789012345678901234567")}
        << QStringLiteral("к123456789012345678901234568");
    // A leading plus sign and leading zeros are accepted and dropped. +0999 is 999, and the carry
    // gives 1000.
    QTest::newRow("all nines carry") << QStringLiteral("к") << QStringList{QStringLiteral("к+0999")}
                                     << QStringLiteral("к1000");
    // 007 counts as 7 and -50 does not raise the largest, so the next is 8.
    QTest::newRow("leading zeros and signs")
        << QStringLiteral("п") << QStringList{QStringLiteral("п007"), QStringLiteral("п-50")} << QStringLiteral("п8");
}

void TestTextFields::nextName()
{
    QFETCH(QString, prefix);
    QFETCH(QStringList, names);
    QFETCH(QString, next);
    QCOMPARE(NextName(prefix, names), next);
}

void TestTextFields::storedTextReasons_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separators");
    QTest::addColumn<bool>("orderFile");
    QTest::addColumn<QStringList>("reasons");
    // Each expected reason starts with the label passed to Reasons in storedTextReasons, followed
    // by the phrase for one rule.
    const QString no = QStringLiteral("Название короба не должно содержать ");
    // Parentheses, the number sign, the dash and the percent sign are all storable, so the list is
    // empty.
    QTest::newRow("plain") << QStringLiteral("Шкаф 1 (угловой) №2 – 50%") << StoredText::BoxName << true
                           << QStringList();
    QTest::newRow("colon") << QStringLiteral("Шкаф:1") << StoredText::BoxName << true
                           << QStringList{no + QStringLiteral("символ \":\"")};
    // Reasons come in the order of the checks, not of the text. The colon is reported before the
    // bar, although the bar comes first.
    QTest::newRow("bar and colon") << QStringLiteral("a|b:c") << StoredText::BoxName << true
                                   << QStringList{no + QStringLiteral("символ \":\""),
                                                  no + QStringLiteral("символ \"|\"")};
    // With the order-file flag set, a text holding both < and > is refused. With the flag cleared,
    // as in the next row, a pair of angle brackets passes.
    QTest::newRow("angle brackets") << QStringLiteral("a<b>c") << QString() << true
                                    << QStringList{no + QStringLiteral("одновременно символы \"<\" и \">\"")};
    QTest::newRow("one bracket") << QStringLiteral("a<b, c>") << QString() << false << QStringList();
    // A lone < passes even for an order file, but < directly followed by / is refused.
    QTest::newRow("less alone") << QStringLiteral("a < b") << QString() << true << QStringList();
    QTest::newRow("closing pair") << QStringLiteral("a</b") << QString() << true
                                  << QStringList{no + QStringLiteral("символы \"</\"")};
    // With StoredText::Backtick as the separators, the backtick is refused.
    QTest::newRow("backtick") << QStringLiteral("Дуб `Сонома`") << StoredText::Backtick << false
                              << QStringList{no + QStringLiteral("символ \"`\"")};
    // With no separators and the flag cleared, a line break is still refused, as are characters
    // outside the code page. The reason quotes the character itself, even one beyond the Basic
    // Multilingual Plane.
    QTest::newRow("line break") << QStringLiteral("a\nb") << QString() << false
                                << QStringList{no + QStringLiteral("перевод строки")};
    QTest::newRow("outside the code page")
        << QStringLiteral("½ дверцы") << QString() << false << QStringList{no + QStringLiteral("символ \"½\"")};
    QTest::newRow("emoji") << QStringLiteral("a\U0001F600") << QString() << false
                           << QStringList{no + QStringLiteral("символ \"\U0001F600\"")};
}

void TestTextFields::storedTextReasons()
{
    QFETCH(QString, text);
    QFETCH(QString, separators);
    QFETCH(bool, orderFile);
    QFETCH(QStringList, reasons);
    // An empty list means the text can be stored.
    QCOMPARE(StoredText::Reasons(QStringLiteral("Название короба"), text, separators, orderFile), reasons);
}

// No application object is made, since these helpers need none.
QTEST_APPLESS_MAIN(TestTextFields)
#include "tst_textfields.moc"
