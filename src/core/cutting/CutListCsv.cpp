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
// the separator, line breaks and doubled quotes.
class Records
{
public:
    Records(QStringView text, QChar separator)
        : m_text(text)
        , m_separator(separator)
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
            } else if (c == m_separator) {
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
    QChar m_separator;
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
    // The user's numbers stay as they are: one per piece, or the copies of
    // one number ("1" for three pieces gives 1/1, 1/2, 1/3).
    qint64 first = 0;
    qint64 count = 0;
    const QString numbers = columns.Field(row, kNumbers);
    if (ReadNumbers(numbers, &first, &count) && count == line.count)
        line.firstNumber = first;
    else
        line.label = numbers;
    if (line.count > 0)
        list->Group(columns.Field(row, kType), columns.Field(row, kColour), Qt::CaseInsensitive).lines.append(line);
    return {};
}

// The piece numbers two rows both give, which the saw's labels would mix up.
class SharedNumbers
{
public:
    explicit SharedNumbers(const CutList &list)
    {
        for (const CutGroup &group : list.groups) {
            for (const CutLine &line : group.lines)
                Add(line);
        }
        Copies();
        Sweep();
    }

    // Empty, or one warning naming them.
    QString Warning() const
    {
        if (m_shared.isEmpty())
            return {};
        constexpr qsizetype kNamed = 10;
        QString text = QStringLiteral("одни и те же номера деталей в разных строках: ")
                       + m_shared.mid(0, kNamed).join(QStringLiteral(", "));
        if (m_shared.size() > kNamed)
            text += QStringLiteral(" и еще %1").arg(m_shared.size() - kNamed);
        return text;
    }

private:
    struct Range
    {
        qint64 from;
        qint64 to;
        int row;
    };

    void Add(const CutLine &line)
    {
        if (line.firstNumber > 0 || (line.label.isEmpty() && line.count == 1)) {
            const qint64 from = line.firstNumber > 0 ? line.firstNumber : line.row;
            m_ranges.push_back(Range{from, from + line.count - 1, line.row});
        } else if (line.count == 1) {
            if (m_single.contains(line.label))
                Shared(line.label, m_single.value(line.label), line.row);
            else
                m_single.insert(line.label, line.row);
            m_singles.push_back(&line);
        } else {
            const QString stem = line.label.isEmpty() ? QString::number(line.row) : line.label;
            if (m_stems.contains(stem))
                Shared(line.Numbers(), m_stems.value(stem).first, line.row);
            else
                m_stems.insert(stem, {line.row, line.count});
        }
    }

    // "4/2" given as one piece's number is the second copy of a line numbered "4".
    void Copies()
    {
        for (const CutLine *line : m_singles) {
            const qsizetype slash = line->label.lastIndexOf(u'/');
            const auto stem = m_stems.constFind(line->label.left(slash));
            bool ok = false;
            const int copy = line->label.mid(slash + 1).toInt(&ok);
            if (slash > 0 && ok && stem != m_stems.cend() && copy >= 1 && copy <= stem->second)
                Shared(line->label, stem->first, line->row);
        }
    }

    // Numbers one per piece overlap when a range begins before another ends.
    void Sweep()
    {
        std::stable_sort(m_ranges.begin(), m_ranges.end(),
                         [](const Range &a, const Range &b) { return a.from < b.from; });
        const Range *reach = nullptr;
        for (const Range &range : m_ranges) {
            if (reach && range.from <= reach->to) {
                const qint64 to = std::min(range.to, reach->to);
                Shared(range.from == to ? QString::number(to)
                                        : QString::number(range.from) + u'\x2013' + QString::number(to),
                       reach->row, range.row);
            }
            if (!reach || range.to > reach->to)
                reach = &range;
        }
    }

    void Shared(const QString &numbers, int a, int b)
    {
        m_shared.append(QStringLiteral("«%1» (строки %2 и %3)").arg(numbers).arg(std::min(a, b)).arg(std::max(a, b)));
    }

    std::vector<Range> m_ranges;
    QHash<QString, int> m_single; // a piece's own name, to its row
    std::vector<const CutLine *> m_singles;
    QHash<QString, std::pair<int, int>> m_stems; // "4" of 4/1, 4/2…, to its row and copies
    QStringList m_shared;
};

// What parts the fields of the header: the program's own semicolon, or the
// tab or comma other spreadsheets write; the one that finds the most of the
// required columns, then the one that splits the header into the most fields.
QChar Separator(QStringView text, int *fields)
{
    QChar best = u';';
    qsizetype fewestMissing = 4;
    *fields = 0;
    for (const QChar separator : {QChar(u';'), QChar(u'\t'), QChar(u',')}) {
        Records records(text, separator);
        QStringList header;
        while (records.Next(&header) && header.join(QString()).trimmed().isEmpty()) {
        }
        const qsizetype missing = Columns(header).Missing().size();
        if (missing < fewestMissing || (missing == fewestMissing && header.size() > *fields)) {
            best = separator;
            fewestMissing = missing;
            *fields = static_cast<int>(header.size());
        }
    }
    return best;
}

QString SeparatorName(QChar separator, int fields)
{
    if (fields <= 1)
        return QStringLiteral("поля не разделены ни точкой с запятой, ни табуляцией, ни запятой");
    if (separator == u';')
        return QStringLiteral("поля разделены точкой с запятой");
    return separator == u',' ? QStringLiteral("поля разделены запятой") : QStringLiteral("поля разделены табуляцией");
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
    int fields = 0;
    const QChar separator = Separator(text, &fields);
    Records records(text, separator);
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
        return Status::Error(QStringLiteral("нет столбца %1 (%2)")
                                 .arg(missing.join(QStringLiteral(", ")), SeparatorName(separator, fields)),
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
    const QString shared = SharedNumbers(read).Warning();
    if (!shared.isEmpty())
        read.warnings.append(shared);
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
