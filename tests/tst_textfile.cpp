/*
 * Tests the program's text file layer. It covers number text with a decimal comma, line splitting,
 * the block-wise LineReader and its longest-line limit, the Windows-1251 code page, and the
 * refusal of UTF-16 and UTF-8 files by each reader of the program's files. Writing is checked too:
 * text that can't be encoded writes nothing, a failing device is reported, and a failed save
 * leaves the old file. Fixtures come from the RALVEX_TEST_DATA folder, and other inputs are built
 * as bytes and written into a temporary folder.
 */
#include "FailDevice.h"
#include "core/settings/IniFile.h"
#include "core/directories/NameList.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/directories/TRalvexMaterList.h"
#include "core/interchange/ZakImport.h"
#include "core/base/CodePage.h"
#include "core/base/LineReader.h"
#include "core/base/NumberText.h"
#include "core/model/OrderFile.h"
#include "core/document/OrderOpening.h"
#include "core/directories/TMyPaz.h"
#include "core/model/TPanelList.h"
#include "core/base/TextEncoding.h"
#include "core/base/TextFile.h"
#include "core/directories/TKorob.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <QSet>

#include <limits>

class TestTextFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void doubleText_data();
    void doubleText();
    void readDouble_data();
    void readDouble();
    void readInt_data();
    void readInt();
    void splitLines_data();
    void splitLines();
    void lineReaderSplitsAsText_data();
    void lineReaderSplitsAsText();
    void lineReaderStopsAtOverlongLine_data();
    void lineReaderStopsAtOverlongLine();
    void endlessLineIsNotHeld();
    void foreignTextIsRefusedByName_data();
    void foreignTextIsRefusedByName();
    void codePageTableIsTheDecoder();
    void codePageRoundTrip();
    void unrepresentableTextIsRefused();
    void failedWriteIsReported();
    void failedSaveKeepsOldFile();
    void utf8FilesAreRefusedByName();
    void quotedTextShowsControlCharacters_data();
    void quotedTextShowsControlCharacters();

private:
    static QByteArray ReadBytes(const QString &path);
};

namespace {

// Gives zero bytes as "/dev/zero" does, but ends after a limit, so that a
// reader that holds the whole line fails the test instead of the machine.
class ZeroDevice : public QIODevice
{
public:
    // Sixteen mebibytes is far above the longest line a reader accepts, so reaching the end would
    // mean the reader kept reading past its limit.
    static constexpr qint64 Limit = 16 * 1024 * 1024;

    // The device is opened when constructed, so it can be handed straight to a reader.
    ZeroDevice() { open(QIODevice::ReadOnly); }
    // Being sequential, the device has no size to ask for and must be read as a stream.
    bool isSequential() const override { return true; }
    // Counts the bytes given so far, which the test bounds after reading.
    qint64 given = 0;

protected:
    qint64 readData(char *data, qint64 size) override
    {
        // Never gives more than remains below Limit, and once Limit is reached each read returns
        // 0.
        const qint64 n = qMin(size, Limit - given);
        std::memset(data, 0, size_t(n));
        given += n;
        return n;
    }
    // Writes always fail, because the device is read-only.
    qint64 writeData(const char *, qint64) override { return -1; }
};

// Encodes text as UTF-16 in the given byte order, with a byte-order mark only when mark is set.
QByteArray Utf16(const QString &text, QStringConverter::Encoding encoding, bool mark)
{
    QStringEncoder encoder(encoding, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder(text);
}

// Reads a fixture as Windows-1251 text so it can be re-encoded. A file that can't be opened gives
// an empty string.
QString Cp1251File(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QStringDecoder("windows-1251")(file.readAll()) : QString();
}

// Holds the shared tail of the overlong-line reason, which callers prefix with the line number and
// the file name.
const QString kLongLine =
    QStringLiteral("не читается дальше этой строки: она длиннее 1 МБ (файл поврежден или это не файл программы)");

} // namespace

// Gives an empty array when the file can't be opened, so a missing file compares unequal to real
// content.
QByteArray TestTextFile::ReadBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void TestTextFile::doubleText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0");
    QTest::newRow("whole") << 88.0 << QStringLiteral("88");
    QTest::newRow("fraction") << 12.5 << QStringLiteral("12,5");
    QTest::newRow("negative") << -1250.75 << QStringLiteral("-1250,75");
    QTest::newRow("binary fraction") << 0.1 + 0.2 << QStringLiteral("0,3");
    // Text keeps 15 significant digits with a comma. A 16-digit whole number switches to exponent
    // form as 1,23456789012346E+15, while 0.00001 stays fixed and 0.0000015 becomes 1,5E-6.
    QTest::newRow("fifteen digits") << 123456789012345.0 << QStringLiteral("123456789012345");
    QTest::newRow("sixteen integer digits") << 1234567890123456.0 << QStringLiteral("1,23456789012346E+15");
    QTest::newRow("small fixed") << 0.00001 << QStringLiteral("0,00001");
    QTest::newRow("tiny") << 0.0000015 << QStringLiteral("1,5E-6");
    QTest::newRow("round to 15") << 2.0 / 3.0 << QStringLiteral("0,666666666666667");
    QTest::newRow("big exponent") << 1e20 << QStringLiteral("1E+20");
}

void TestTextFile::doubleText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(NumberText::FromDouble(value), text);
    // Each row is also parsed back. QCOMPARE compares doubles fuzzily, so 0.1 + 0.2 and 2/3,
    // printed rounded to 15 digits, still match the value.
    double back = 0;
    QVERIFY(NumberText::ToDouble(text, &back));
    QCOMPARE(back, value);
}

void TestTextFile::readDouble_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("comma") << QStringLiteral("12,5") << true << 12.5;
    // Both comma and point are accepted as the decimal separator, but a second separator, a
    // leading blank or inf is refused.
    QTest::newRow("point") << QStringLiteral("12.5") << true << 12.5;
    QTest::newRow("exponent") << QStringLiteral("1,5E-6") << true << 0.0000015;
    QTest::newRow("sign") << QStringLiteral("-3") << true << -3.0;
    QTest::newRow("empty") << QString() << false << 0.0;
    QTest::newRow("word") << QStringLiteral("abc") << false << 0.0;
    QTest::newRow("two separators") << QStringLiteral("1,2,3") << false << 0.0;
    QTest::newRow("blank") << QStringLiteral(" 12") << false << 0.0;
    QTest::newRow("infinity") << QStringLiteral("inf") << false << 0.0;
}

void TestTextFile::readDouble()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // read is compared only when parsing succeeds.
    double read = -1;
    QCOMPARE(NumberText::ToDouble(text, &read), ok);
    if (ok)
        QCOMPARE(read, value);
}

void TestTextFile::readInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << QStringLiteral("720") << true << 720;
    QTest::newRow("negative") << QStringLiteral("-4") << true << -4;
    QTest::newRow("empty") << QString() << false << 0;
    QTest::newRow("fraction") << QStringLiteral("7,5") << false << 0;
    QTest::newRow("trailing letter") << QStringLiteral("12a") << false << 0;
    // Three billion exceeds int, so it is refused instead of wrapping.
    QTest::newRow("too large") << QStringLiteral("3000000000") << false << 0;
    QTest::newRow("sign only") << QStringLiteral("-") << false << 0;
}

void TestTextFile::readInt()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    int read = -1;
    QCOMPARE(NumberText::ToInt(text, &read), ok);
    if (ok)
        QCOMPARE(read, value);
}

void TestTextFile::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("crlf") << QStringLiteral("a\r\nb\r\n") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("lone cr") << QStringLiteral("a\rb") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("lone lf") << QStringLiteral("a\nb\n") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    // CR LF, a lone CR and a lone LF each end a line. A final line end adds no empty line, but two
    // ends in a row keep the empty line between them.
    QTest::newRow("empty line kept") << QStringLiteral("a\r\n\r\nb")
                                     << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
    // LF followed by CR is not one pair but two ends, so an empty line lies between them.
    QTest::newRow("lf cr is two ends") << QStringLiteral("a\n\rb")
                                       << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
    QTest::newRow("empty") << QString() << QStringList{};
}

void TestTextFile::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(TextFile::SplitLines(text), lines);
}

void TestTextFile::lineReaderSplitsAsText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("blockSize");
    // The samples cover each line end alone and in runs, empty input, a line of high bytes, and
    // lines longer than the small blocks.
    const QByteArray samples[] = {
        "a\r\nb\r\n",
        "a\rb",
        "a\nb\n",
        "a\n\nb",
        "a\r\n\r\nb",
        "a\n\rb",
        "",
        "\r\n",
        "\r\r\n\n",
        "\xc1\xf3\xea\r",
        "0123456789abcdefghij\r\n0123456789abcdefghij0123456789\rx\ny",
        QByteArray(100, 'z') + "\r\n" + QByteArray(40, 'y'),
    };
    // Small blocks put line ends, a CR LF among them, on block boundaries
    // and make lines longer than a block.
    for (const int blockSize : {1, 2, 3, 16, 256 * 1024}) {
        for (const QByteArray &bytes : samples) {
            // Rows are named by block size and the first 20 bytes, percent-encoded so that control
            // bytes stay out of the name.
            QTest::addRow("%d: %s", blockSize, bytes.left(20).toPercentEncoding().constData()) << bytes << blockSize;
        }
    }
}

void TestTextFile::lineReaderSplitsAsText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, blockSize);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    LineReader reader(&buffer, QStringLiteral("test.txt"), blockSize);
    QStringList lines;
    std::string_view line;
    while (reader.Next(&line)) {
        lines.append(CodePage::Decode(line));
        // After each Next, LineNumber must equal the count of lines given so far.
        QCOMPARE(reader.LineNumber(), lines.size());
    }
    QVERIFY(reader.ReadStatus());
    // Reading block by block must split exactly as SplitLines does on the whole decoded input,
    // whatever the block size.
    QCOMPARE(lines, TextFile::SplitLines(QStringDecoder("windows-1251")(bytes)));
}

void TestTextFile::lineReaderStopsAtOverlongLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<int>("linesRead");
    QTest::addColumn<int>("stoppedAt"); // 0: read to the end
    // A line of exactly MaxLineLength bytes is accepted, and one byte more stops the reader at
    // that line.
    const QByteArray longest(LineReader::MaxLineLength, 'x');
    for (const int blockSize : {16, 256 * 1024}) {
        QTest::addRow("longest line, block %d", blockSize)
            << QByteArray("a\r\n" + longest + "\r\nb") << blockSize << 3 << 0;
        QTest::addRow("one byte longer, block %d", blockSize)
            << QByteArray("a\r\n" + longest + "y\r\nb") << blockSize << 1 << 2;
        QTest::addRow("longest last line, block %d", blockSize) << QByteArray("a\n" + longest) << blockSize << 2 << 0;
        QTest::addRow("longer last line, block %d", blockSize)
            << QByteArray("a\n" + longest + 'y') << blockSize << 1 << 2;
    }
}

void TestTextFile::lineReaderStopsAtOverlongLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, blockSize);
    QFETCH(int, linesRead);
    QFETCH(int, stoppedAt);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    LineReader reader(&buffer, QStringLiteral("Paz.txt"), blockSize);
    int lines = 0;
    std::string_view line;
    while (reader.Next(&line))
        ++lines;
    QCOMPARE(lines, linesRead);
    if (stoppedAt == 0) {
        QVERIFY(reader.ReadStatus());
        // After the last Next the view still holds the last line given. That is b, one byte long,
        // or the longest line when it ends the input.
        QCOMPARE(qsizetype(line.size()), qsizetype(linesRead == 3 ? 1 : LineReader::MaxLineLength));
    } else {
        // The reason starts with the line number and then the file name in «» quotes.
        QCOMPARE(reader.ReadStatus().Text(), QStringLiteral("строка %1: файл «Paz.txt» ").arg(stoppedAt) + kLongLine);
    }
}

// A device that never ends a line is refused after the longest line, with
// only that much of it read and held.
void TestTextFile::endlessLineIsNotHeld()
{
    ZeroDevice zeros;
    QStringList lines;
    const Status status = TextFile::ReadEachLine(&zeros, QStringLiteral("/dev/zero"), [&](const QString &line) {
        lines.append(line);
        return QString();
    });
    // Only the last path component names the file, so /dev/zero is shown as zero.
    QCOMPARE(status.Text(), QStringLiteral("строка 1: файл «zero» ") + kLongLine);
    QVERIFY(lines.isEmpty());
    // The device must have given no more than twice the longest line, which shows the reader
    // stopped instead of collecting the rest. The byte count is printed if the check fails.
    QVERIFY2(zeros.given <= 2 * LineReader::MaxLineLength, QByteArray::number(zeros.given).constData());
}

void TestTextFile::foreignTextIsRefusedByName_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes"); // empty: the file is a fixture
    QTest::addColumn<QString>("message");
    const QString data = QStringLiteral(RALVEX_TEST_DATA);
    // The UTF-16 reason is the same for every reader, and only the file name changes.
    const auto utf16 = [](const QString &name) {
        return QStringLiteral("файл «%1» записан в кодировке UTF-16, а программа читает файлы в кодировке "
                              "Windows-1251: сохраните его в Windows-1251")
            .arg(name);
    };
    // One byte past the longest line a reader accepts.
    const QByteArray overlong(LineReader::MaxLineLength + 1, 'x');
    // Encodes text to Windows-1251 bytes for the row that mixes code pages.
    const auto cp1251 = [](const QString &text) {
        QByteArray bytes;
        CodePage::Encode(text, &bytes);
        return bytes;
    };

    // The first two rows read fixtures in place. The rest build UTF-16 bytes from Windows-1251
    // fixtures or literals, in both byte orders and with and without a mark.
    QTest::newRow("rules with a byte-order mark")
        << QStringLiteral("rules") << data + QStringLiteral("/utf16/Rules.txt") << QByteArray()
        << utf16(QStringLiteral("Rules.txt"));
    QTest::newRow("order without a mark") << QStringLiteral("order") << data + QStringLiteral("/utf16/order.zk3")
                                          << QByteArray() << utf16(QStringLiteral("order.zk3"));
    QTest::newRow("name list, high byte first")
        << QStringLiteral("names") << QStringLiteral("Colors.txt")
        << Utf16(Cp1251File(data + QStringLiteral("/cp1251/Colors.txt")), QStringConverter::Utf16BE, true)
        << utf16(QStringLiteral("Colors.txt"));
    QTest::newRow("first-generation order without a mark")
        << QStringLiteral("zak") << QStringLiteral("good.zak")
        << Utf16(Cp1251File(data + QStringLiteral("/order/good.zak")), QStringConverter::Utf16LE, false)
        << utf16(QStringLiteral("good.zak"));
    QTest::newRow("link map") << QStringLiteral("links") << QStringLiteral("FromRalvex.txt")
                              << Utf16(Cp1251File(data + QStringLiteral("/order/FromRalvex.txt")),
                                       QStringConverter::Utf16LE, true)
                              << utf16(QStringLiteral("FromRalvex.txt"));
    QTest::newRow("settings") << QStringLiteral("ini") << QStringLiteral("Ralvex3.ini")
                              << Utf16(QStringLiteral("[Main]\r\nPanel8_Tag=2\r\n"), QStringConverter::Utf16LE, true)
                              << utf16(QStringLiteral("Ralvex3.ini"));

    // A single UTF-8 line among Windows-1251 lines gets its own reason. It names that line and
    // asks for the whole file to be saved in one code page.
    QTest::newRow("first-generation order with a line in UTF-8")
        << QStringLiteral("zak") << QStringLiteral("mix.zak")
        << (cp1251(QStringLiteral("Полка: 600: 300: 1\r\n")) + QStringLiteral("Дверца: 700: 400: 1\r\n").toUtf8())
        << QStringLiteral("строка 2: в файле «mix.zak» эта строка записана в кодировке UTF-8, а остальные — в "
                          "Windows-1251: сохраните файл целиком в Windows-1251");
    QTest::newRow("materials in UTF-8, its first letters alone")
        << QStringLiteral("materials") << QStringLiteral("Mater.txt")
        << QStringLiteral("А`Б`1\r\nДуб`Белый`2\r\n").toUtf8()
        << QStringLiteral("строка 2: файл «Mater.txt» записан в кодировке UTF-8, а программа читает файлы в "
                          "кодировке Windows-1251: сохраните его в Windows-1251");
    QTest::newRow("order in UTF-8, a sign its only text")
        << QStringLiteral("order") << QStringLiteral("sign.zk3") << QStringLiteral("<:№1>\r\n").toUtf8()
        << QStringLiteral("строка 1: файл «sign.zk3» записан в кодировке UTF-8, а программа читает файлы в "
                          "кодировке Windows-1251: сохраните его в Windows-1251");
    // The byte-order mark alone is enough to refuse the file as UTF-8.
    QTest::newRow("materials in UTF-8, only a byte-order mark beyond ASCII")
        << QStringLiteral("materials") << QStringLiteral("Mater.txt") << QByteArray("\xEF\xBB\xBFMDF`W`1\r\n")
        << QStringLiteral("строка 1: файл «Mater.txt» записан в кодировке UTF-8, а программа читает файлы в "
                          "кодировке Windows-1251: сохраните его в Windows-1251");
    // Each reader refuses an overlong line with the shared reason and names the line that is too
    // long.
    QTest::newRow("order with an overlong line")
        << QStringLiteral("order") << QStringLiteral("long.zk3") << QByteArray("<:a>\r\nMater=" + overlong + "\r\n")
        << QStringLiteral("строка 2: файл «long.zk3» ") + kLongLine;
    QTest::newRow("materials with an overlong line")
        << QStringLiteral("materials") << QStringLiteral("Mater.txt") << QByteArray("a`b`1\r\n" + overlong)
        << QStringLiteral("строка 2: файл «Mater.txt» ") + kLongLine;
    QTest::newRow("groove price of one overlong line")
        << QStringLiteral("groove") << QStringLiteral("Paz.txt") << overlong
        << QStringLiteral("строка 1: файл «Paz.txt» ") + kLongLine;
    QTest::newRow("first-generation order with an overlong line")
        << QStringLiteral("zak") << QStringLiteral("long.zak") << overlong
        << QStringLiteral("строка 1: файл «long.zak» ") + kLongLine;
}

// Every reader of the program's files refuses a file in UTF-16 by name, and
// stops at a line longer than any of its files holds.
void TestTextFile::foreignTextIsRefusedByName()
{
    QFETCH(QString, reader);
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QString path = file;
    // Rows with bytes are written under their name into a temporary folder, and rows without bytes
    // take file as a fixture path.
    if (!bytes.isEmpty()) {
        path = dir.filePath(file);
        QFile written(path);
        QVERIFY(written.open(QIODevice::WriteOnly));
        QCOMPARE(written.write(bytes), bytes.size());
    }
    // Readers run against fresh, empty directories, and the order reader gets their Maters and
    // Torecs.
    ReferenceDirectories directories;
    TPanelList order;
    Status status;
    if (reader == u"order") {
        status = OrderFile::Read(path, directories.Maters, directories.Torecs, &order);
    } else if (reader == u"rules") {
        TKorob rules;
        status = rules.Load(path);
        // A refused rules file must leave no rules loaded.
        QCOMPARE(rules.Count(), 0);
    } else if (reader == u"materials") {
        status = directories.Maters.Load(path);
    } else if (reader == u"names") {
        QStringList names;
        status = NameList::Load(path, &names);
    } else if (reader == u"zak") {
        // ZakImport returns a result whose status field carries the reason.
        status = ZakImport::Import(path, directories, &order).status;
    } else if (reader == u"links") {
        status = directories.Links.Load(path);
    } else if (reader == u"ini") {
        IniFile ini;
        status = ini.Load(path);
    } else if (reader == u"groove") {
        status = directories.Paz.Load(path);
    }
    QCOMPARE(status.Text(), message);
    // The order readers must add no panels when they refuse a file.
    QCOMPARE(order.Count(), 0);
}

void TestTextFile::codePageTableIsTheDecoder()
{
    // Reading keys on bytes relies on every byte having a character of its own.
    QByteArray all;
    // Builds all 256 byte values, in order.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString decoded = QStringDecoder("windows-1251")(all);
    QCOMPARE(CodePage::Decode(std::string_view(all.constData(), size_t(all.size()))), decoded);
    // 256 distinct characters means no two bytes decode alike, so each decoded character maps back
    // to exactly one byte.
    QCOMPARE(QSet<QChar>(decoded.begin(), decoded.end()).size(), 256);
    std::string bytes;
    QVERIFY(CodePage::Encode(decoded, &bytes));
    // Encoding the decoded text gives back every byte unchanged.
    QCOMPARE(QByteArray::fromStdString(bytes), all);
    // The emoji has no Windows-1251 byte, so Encode reports failure.
    QVERIFY(!CodePage::Encode(QStringLiteral("Дуб 😀"), &bytes));
}

void TestTextFile::codePageRoundTrip()
{
    const QString fixture = QStringLiteral(RALVEX_TEST_DATA "/cp1251/Colors.txt");
    QStringList lines;
    // The fixture holds letters, symbols and quotes beyond ASCII, and all of them must read back
    // as the expected characters.
    QVERIFY(TextFile::ReadLines(fixture, &lines));
    QCOMPARE(lines.first(), QStringLiteral("Белый"));
    QVERIFY(lines.contains(QStringLiteral("Ёлка № 5 «тест» — €")));

    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("Colors.txt"));
    QVERIFY(TextFile::WriteLines(copy, lines));
    // Writing the lines back must reproduce the fixture byte for byte, line ends included.
    QCOMPARE(ReadBytes(copy), ReadBytes(fixture));
}

void TestTextFile::unrepresentableTextIsRefused()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The refusal comes before any byte is written, so the buffer stays empty instead of holding
    // part of the text.
    QVERIFY(!TextFile::WriteLines(&buffer, {QStringLiteral("Дуб 😀")}));
    QVERIFY(buffer.data().isEmpty());
}

void TestTextFile::failedWriteIsReported()
{
    FailDevice device;
    // The write to FailDevice must give a false status whose message contains the phrase нет
    // места.
    const Status status = TextFile::WriteLines(&device, {QStringLiteral("Бук")});
    QVERIFY(!status);
    QVERIFY(status.Message().contains(QStringLiteral("нет места")));
}

void TestTextFile::failedSaveKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Mater.txt"));
    QVERIFY(TextFile::WriteLines(path, {QStringLiteral("ЛДСП-16`Бук`1250,5")}));
    const QByteArray before = ReadBytes(path);
    // The emoji line can't be encoded, so this save fails, and the file written before must keep
    // its bytes.
    QVERIFY(!TextFile::WriteLines(path, {QStringLiteral("ЛДСП-16`Бук 😀`1")}));
    QCOMPARE(ReadBytes(path), before);
    // Also pins the written format: the line encoded in the code page and ended by CR LF.
    QCOMPARE(before, QByteArray("\xcb\xc4\xd1\xcf-16`\xc1\xf3\xea`1250,5\r\n"));
}

void TestTextFile::utf8FilesAreRefusedByName()
{
    QTemporaryDir dir;
    const QDir good(QStringLiteral(RALVEX_TEST_DATA "/dirs/good"));
    for (const QString &name : good.entryList(QDir::Files))
        QVERIFY(QFile::copy(good.filePath(name), dir.filePath(name)));
    // Only MarkUps.txt is swapped for a UTF-8 copy, so it is the one file the load must report.
    QFile::remove(dir.filePath(QStringLiteral("MarkUps.txt")));
    QVERIFY(
        QFile::copy(QStringLiteral(RALVEX_TEST_DATA "/utf8/MarkUps.txt"), dir.filePath(QStringLiteral("MarkUps.txt"))));
    ReferenceDirectories directories;
    // LoadAll returns the name of the file that failed along with its reason.
    const DirectoryLoadReport report = directories.LoadAll(dir.path());
    QCOMPARE(report.failedFile, QStringLiteral("MarkUps.txt"));
    const QString refusal =
        QStringLiteral("записан в кодировке UTF-8, а программа читает файлы в кодировке Windows-1251: "
                       "сохраните его в Windows-1251");
    QCOMPARE(report.failure.Text(), QStringLiteral("строка 1: файл «MarkUps.txt» ") + refusal);

    TPanelList order;
    const Status read = OrderFile::Read(QStringLiteral(RALVEX_TEST_DATA "/utf8/order.zk3"), directories.Maters,
                                        directories.Torecs, &order);
    QCOMPARE(read.Text(), QStringLiteral("строка 1: файл «order.zk3» ") + refusal);
    QCOMPARE(order.Count(), 0);

    // Code page 1251 text is never taken for UTF-8.
    QVERIFY(!TextEncoding::IsUtf8("\xcb\xc4\xd1\xcf-16`\xc1\xf3\xea`1250,5"));
    // ASCII alone is not taken for UTF-8 either.
    QVERIFY(!TextEncoding::IsUtf8("plain ASCII"));
}

void TestTextFile::quotedTextShowsControlCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // Control characters, NUL and DEL are shown as \x followed by two upper-case hex digits, while
    // letters and quotes stay as they are.
    QTest::newRow("tab and nul") << QStringLiteral("12\t5") + QChar(0) << QStringLiteral("12\\x095\\x00");
    QTest::newRow("carriage return and delete") << QStringLiteral("a\rb\x7f") << QStringLiteral("a\\x0Db\\x7F");
    QTest::newRow("letters kept") << QStringLiteral("Бук «№5»") << QStringLiteral("Бук «№5»");
    // 100 characters are cut to the first 80 and followed by an ellipsis.
    QTest::newRow("long text cut") << QString(100, u'9') << QString(80, u'9') + u'…';
}

void TestTextFile::quotedTextShowsControlCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(TextFile::Visible(text), shown);
}

// No application object is made, since these checks need none.
QTEST_APPLESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
