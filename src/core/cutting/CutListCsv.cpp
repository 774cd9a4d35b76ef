#include "CutListCsv.h"

#include "core/base/LineReader.h"
#include "core/base/NumberText.h"
#include "core/base/SystemError.h"
#include "core/base/TextEncoding.h"
#include "core/base/TextFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace CutListCsv {

namespace {

// Sizes and counts beyond these are no workshop's and would only overflow.
constexpr int kMaxSize = 1'000'000;
constexpr int kMaxCount = 1'000'000;

const QString kLength = QStringLiteral("Длина, мм");
const QString kWidth = QStringLiteral("Ширина, мм");
const QString kCount = QStringLiteral("Количество");
const QString kNumbers = QStringLiteral("Номера деталей");
const QString kName = QStringLiteral("Название");
const QString kBox = QStringLiteral("Короб");
const QString kType = QStringLiteral("Материал");
const QString kColour = QStringLiteral("Цвет");
const QString kCutLength = QStringLiteral("Длина раскроя, мм");
const QString kCutWidth = QStringLiteral("Ширина раскроя, мм");
const QString kCutting = QStringLiteral("В раскрой");

// The records of the text, each a list of fields. A quoted field may hold
// semicolons, line breaks and doubled quotes.
class Records
{
public:
    explicit Records(QStringView text)
        : m_text(text)
    {
    }

    // False at the end of the text.
    bool Next(QStringList *fields)
    {
        fields->clear();
        if (m_at >= m_text.size())
            return false;
        ++m_number;
        QString field;
        bool quoted = false;
        while (m_at < m_text.size()) {
            const QChar c = m_text[m_at++];
            if (quoted) {
                if (c != u'"') {
                    field += c;
                } else if (m_at < m_text.size() && m_text[m_at] == u'"') {
                    field += c;
                    ++m_at;
                } else {
                    quoted = false;
                }
            } else if (c == u'"') {
                quoted = true;
            } else if (c == u';') {
                fields->append(field);
                field.clear();
            } else if (c == u'\r' || c == u'\n') {
                if (c == u'\r' && m_at < m_text.size() && m_text[m_at] == u'\n')
                    ++m_at;
                break;
            } else {
                field += c;
            }
        }
        m_unclosed = quoted;
        fields->append(field);
        return true;
    }

    int Number() const { return m_number; }
    bool Unclosed() const { return m_unclosed; }

private:
    QStringView m_text;
    qsizetype m_at = 0;
    int m_number = 0;
    bool m_unclosed = false;
};

// A whole number, maybe written with a decimal comma or point and a zero
// fraction, maybe with blanks between its thousands.
bool ReadWhole(QString text, int low, int high, int *value)
{
    text.remove(u' ').remove(QChar(0x00A0)).remove(QChar(0x202F));
    double number = 0.0;
    if (!NumberText::ToDouble(text, &number) || !std::isfinite(number) || number != std::floor(number) || number < low
        || number > high)
        return false;
    *value = static_cast<int>(number);
    return true;
}

// "5–8" (or with a hyphen) or "7": the first number and how many there are.
bool ReadNumbers(const QString &text, qint64 *first, qint64 *count)
{
    QString plain = text.trimmed();
    plain.replace(u'\x2013', u'-');
    const QStringList parts = plain.split(u'-');
    bool ok = false;
    const qint64 from = parts.value(0).trimmed().toLongLong(&ok);
    if (!ok || from <= 0 || parts.size() > 2)
        return false;
    const qint64 to = parts.size() == 2 ? parts.at(1).trimmed().toLongLong(&ok) : from;
    if (!ok || to < from)
        return false;
    *first = from;
    *count = to - from + 1;
    return true;
}

class Columns
{
public:
    explicit Columns(const QStringList &header)
    {
        for (qsizetype i = 0; i < header.size(); ++i) {
            const QString name = header.at(i).trimmed();
            if (!m_index.contains(name.toLower()))
                m_index.insert(name.toLower(), i);
        }
    }

    QStringList Missing() const
    {
        QStringList missing;
        for (const QString &name : {kLength, kWidth, kCount}) {
            if (!Has(name))
                missing.append(u'«' + name + u'»');
        }
        return missing;
    }

    bool Has(const QString &name) const { return m_index.contains(name.toLower()); }
    QString Field(const QStringList &row, const QString &name) const
    {
        return row.value(m_index.value(name.toLower(), -1)).trimmed();
    }

private:
    QHash<QString, qsizetype> m_index;
};

QString NotWhole(const QString &column, const QString &text, int low, int high)
{
    return QStringLiteral("«%1»: «%2» не целое число от %3 до %4")
        .arg(column, TextFile::Visible(text))
        .arg(low)
        .arg(high);
}

// The size of a row: the cut size when the list has it, else the finished one.
bool ReadSize(const Columns &columns, const QStringList &row, const QString &cutColumn, const QString &column,
              int *size, QString *error)
{
    const QString cut = columns.Field(row, cutColumn);
    const QString &used = cut.isEmpty() ? column : cutColumn;
    const QString text = cut.isEmpty() ? columns.Field(row, column) : cut;
    if (ReadWhole(text, 1, kMaxSize, size))
        return true;
    *error = NotWhole(used, text, 1, kMaxSize);
    return false;
}

QString ReadRow(const Columns &columns, const QStringList &row, int number, CutList *list)
{
    if (columns.Field(row, kCutting).compare(QStringLiteral("Нет"), Qt::CaseInsensitive) == 0)
        return {};
    CutLine line;
    line.row = number;
    // Named as the order's pieces are, with their box.
    const QString box = columns.Field(row, kBox);
    line.name = box.isEmpty() ? columns.Field(row, kName) : columns.Field(row, kName) + u'/' + box;
    QString error;
    if (!ReadSize(columns, row, kCutLength, kLength, &line.length, &error)
        || !ReadSize(columns, row, kCutWidth, kWidth, &line.width, &error))
        return error;
    if (!ReadWhole(columns.Field(row, kCount), 0, kMaxCount, &line.count))
        return NotWhole(kCount, columns.Field(row, kCount), 0, kMaxCount);
    qint64 first = 0;
    qint64 count = 0;
    if (ReadNumbers(columns.Field(row, kNumbers), &first, &count) && count == line.count)
        line.firstNumber = first;
    if (line.count > 0)
        list->Group(columns.Field(row, kType), columns.Field(row, kColour)).lines.append(line);
    return {};
}

// The whole list, a block at a time, held to a size no cut list comes near:
// something that is no text file (a device, a damaged file) is refused
// rather than read until memory runs out. Lines are held to the limit of
// every other reader.
Status ReadBounded(QFile *file, QByteArray *bytes)
{
    constexpr qint64 kMaxBytes = qint64(256) * 1024 * 1024;
    constexpr qint64 kBlock = 256 * 1024;
    const QString name = QFileInfo(file->fileName()).fileName();
    qsizetype lineStart = 0;
    int line = 1;
    while (true) {
        errno = 0;
        const QByteArray block = file->read(kBlock);
        if (file->error() != QFileDevice::NoError)
            return Status::Error(QStringLiteral("не удалось прочитать файл «%1»: %2")
                                     .arg(name, SystemError::ReadReason(errno ? errno : EIO)));
        if (block.isEmpty())
            return Status::Ok();
        const qsizetype from = bytes->size();
        bytes->append(block);
        for (qsizetype i = from; i <= bytes->size(); ++i) {
            const bool end = i == bytes->size();
            if (i - lineStart > LineReader::MaxLineLength)
                return Status::Error(
                    QStringLiteral("файл «%1» не читается дальше этой строки: она длиннее 1 МБ").arg(name), line);
            if (!end && bytes->at(i) == '\n') {
                lineStart = i + 1;
                ++line;
            }
        }
        if (bytes->size() > kMaxBytes)
            return Status::Error(QStringLiteral("файл «%1» больше 256 МБ: это не список деталей").arg(name));
    }
}

bool ValidUtf8(std::string_view bytes)
{
    return TextEncoding::IsUtf8(bytes) || std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0; });
}

std::string_view LineAt(std::string_view text, size_t start)
{
    if (start >= text.size())
        return {};
    const size_t end = text.find('\n', start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// A list with a byte-order mark or a header in UTF-8 (its column names are
// Russian) is meant to be UTF-8. A row pasted in from a file in code page
// 1251 would otherwise turn the whole list into nonsense letters.
int FirstLineNotUtf8(std::string_view text, bool marked)
{
    size_t start = 0;
    while (start < text.size() && LineAt(text, start).find_first_not_of(" \t\r;") == std::string_view::npos)
        start += LineAt(text, start).size() + 1;
    if (!marked && !TextEncoding::IsUtf8(LineAt(text, start)))
        return 0;
    int number = 1;
    for (start = 0; start < text.size(); start += LineAt(text, start).size() + 1, ++number) {
        if (!ValidUtf8(LineAt(text, start)))
            return number;
    }
    return 0;
}

} // namespace

Status Parse(const QByteArray &bytes, CutList *list)
{
    QByteArray data = bytes;
    const bool marked = data.startsWith("\xEF\xBB\xBF");
    if (marked)
        data.remove(0, 3);
    const std::string_view view(data.constData(), static_cast<size_t>(data.size()));
    if (TextEncoding::IsUtf16(view))
        return Status::Error(
            QStringLiteral("файл сохранен в кодировке UTF-16; сохраните его в UTF-8 или Windows-1251"));
    const bool utf8 = TextEncoding::IsUtf8(view);
    if (!utf8) {
        if (const int line = FirstLineNotUtf8(view, marked))
            return Status::Error(QStringLiteral("не в кодировке UTF-8, как остальной список (в Windows-1251?); "
                                                "сохраните список в одной кодировке"),
                                 line);
    }
    const QString text = utf8 ? QString::fromUtf8(data) : TextFile::Decode(data);
    Records records(text);
    QStringList row;
    auto blank = [](const QStringList &fields) {
        return std::all_of(fields.begin(), fields.end(), [](const QString &f) { return f.trimmed().isEmpty(); });
    };
    bool header = false;
    while (!header && records.Next(&row))
        header = !blank(row);
    if (!header)
        return Status::Error(QStringLiteral("в файле нет строки заголовков"));
    const Columns columns(row);
    const QStringList missing = columns.Missing();
    if (!missing.isEmpty())
        return Status::Error(QStringLiteral("нет столбца %1").arg(missing.join(QStringLiteral(", "))),
                             records.Number());
    CutList read;
    while (records.Next(&row)) {
        if (records.Unclosed())
            return Status::Error(QStringLiteral("кавычка поля не закрыта до конца файла"), records.Number());
        if (blank(row))
            continue;
        const QString error = ReadRow(columns, row, records.Number(), &read);
        if (!error.isEmpty())
            return Status::Error(error, records.Number());
    }
    *list = std::move(read);
    return Status::Ok();
}

Status Read(const QString &path, CutList *list)
{
    QFile file(path);
    const Status opened = TextFile::OpenForReading(&file);
    if (!opened)
        return opened;
    QByteArray bytes;
    const Status read = ReadBounded(&file, &bytes);
    if (!read)
        return read;
    return Parse(bytes, list);
}

} // namespace CutListCsv
