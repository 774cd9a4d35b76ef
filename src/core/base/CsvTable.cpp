/*
 * Reads a delimited text table in stages that share the decoded text and a cursor. ReadFile loads
 * the bytes under size and line-length limits. Open picks UTF-8 or the fallback decoding, chooses
 * the separator and maps lowercased header names to column indices. Next then walks the remaining
 * records through Record and NextRecord, skipping blank ones, so Open must run before Next and
 * running it again restarts on the new text. Field, ReadWhole and ReadYesNo turn a row's fields
 * into values, and NotWhole and NotYesNo word the matching errors.
 */
#include "CsvTable.h"

#include "LineReader.h"
#include "NumberText.h"
#include "SystemError.h"
#include "TextEncoding.h"
#include "TextFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string_view>

namespace {

// One record of the text from *at on; false at the end of the text.
bool NextRecord(QStringView text, QChar separator, qsizetype *at, QStringList *fields, bool *unclosed)
{
    fields->clear();
    if (*at >= text.size())
        return false;
    QString field;
    bool quoted = false;
    // A quote anywhere outside quotes opens a quoted stretch, inside which separators and line
    // breaks are kept and a doubled quote stands for one: a;"b;""c""" yields a and b;"c". The
    // record ends at a line break outside quotes or at the end of the text, and an empty line
    // yields one empty field.
    while (*at < text.size()) {
        const QChar c = text[(*at)++];
        if (quoted) {
            if (c != u'"') {
                field += c;
            } else if (*at < text.size() && text[*at] == u'"') {
                field += c;
                ++*at;
            } else {
                quoted = false;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == separator) {
            fields->append(field);
            field.clear();
        } else if (c == u'\r' || c == u'\n') {
            // A CR LF pair ends the record once; a lone CR or LF also ends it.
            if (c == u'\r' && *at < text.size() && text[*at] == u'\n')
                ++*at;
            break;
        } else {
            field += c;
        }
    }
    *unclosed = quoted;
    // The last field is appended even when empty, so a record has one more field than it has
    // separators outside quotes.
    fields->append(field);
    return true;
}

bool Blank(const QStringList &fields)
{
    return std::all_of(fields.begin(), fields.end(), [](const QString &f) { return f.trimmed().isEmpty(); });
}

QHash<QString, qsizetype> Index(const QStringList &header)
{
    QHash<QString, qsizetype> index;
    for (qsizetype i = 0; i < header.size(); ++i) {
        // Names are trimmed and lowercased; when a name repeats, the first column keeps it.
        const QString name = header.at(i).trimmed().toLower();
        if (!index.contains(name))
            index.insert(name, i);
    }
    return index;
}

QStringList Missing(const QHash<QString, qsizetype> &index, const QStringList &required)
{
    QStringList missing;
    for (const QString &name : required) {
        // A required name is lowercased but not trimmed before the lookup.
        if (!index.contains(name.toLower()))
            missing.append(u'«' + name + u'»');
    }
    return missing;
}

// What parts the fields of the header: the program's own semicolon, or the
// tab or comma other spreadsheets write; the one that finds the most of the
// required columns, then the one that splits the header into the most fields.
QChar Separator(QStringView text, const QStringList &required, int *fields)
{
    QChar best = u';';
    // Starting one above the count of required names makes the first candidate win the first
    // comparison, and the strict comparisons keep the earlier candidate on a tie, so the semicolon
    // wins when nothing tells them apart. Example: a header Name,Qty with both required leaves
    // both missing under the semicolon and the tab (one field each), then none under the comma,
    // which wins.
    qsizetype fewestMissing = required.size() + 1;
    *fields = 0;
    for (const QChar separator : {QChar(u';'), QChar(u'\t'), QChar(u',')}) {
        qsizetype at = 0;
        bool unclosed = false;
        QStringList header;
        // Blank records before the header are skipped, as Open does.
        while (NextRecord(text, separator, &at, &header, &unclosed) && Blank(header)) {
        }
        const qsizetype missing = Missing(Index(header), required).size();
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
    // One field means no candidate split the header, whichever separator was kept.
    if (fields <= 1)
        return QStringLiteral("поля не разделены ни точкой с запятой, ни табуляцией, ни запятой");
    if (separator == u';')
        return QStringLiteral("поля разделены точкой с запятой");
    return separator == u',' ? QStringLiteral("поля разделены запятой") : QStringLiteral("поля разделены табуляцией");
}

bool ValidUtf8(std::string_view bytes)
{
    return TextEncoding::IsUtf8(bytes) || std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0; });
}

std::string_view LineAt(std::string_view text, size_t start)
{
    // A start at or past the end gives an empty line; lines split on LF only, so a CR stays at the
    // end of its line.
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
    // Lines holding only blanks, tabs, CRs, semicolons or commas are skipped to reach the header
    // line.
    while (start < text.size() && LineAt(text, start).find_first_not_of(" \t\r;,") == std::string_view::npos)
        start += LineAt(text, start).size() + 1;
    // Without a byte-order mark, a header line that is not UTF-8 means the whole file is taken in
    // the fallback encoding, so no line is reported.
    if (!marked && !TextEncoding::IsUtf8(LineAt(text, start)))
        return 0;
    int number = 1;
    // Line numbers start at 1 from the first line of the text, blank lines included.
    for (start = 0; start < text.size(); start += LineAt(text, start).size() + 1, ++number) {
        if (!ValidUtf8(LineAt(text, start)))
            return number;
    }
    return 0;
}

} // namespace

Status CsvTable::ReadFile(const QString &path, QByteArray *bytes)
{
    QFile file(path);
    const Status opened = TextFile::OpenForReading(&file);
    if (!opened)
        return opened;
    // The bytes are appended to whatever *bytes already holds, and lineStart carries over between
    // blocks, so a line is measured whole across block boundaries.
    constexpr qint64 kMaxBytes = qint64(256) * 1024 * 1024;
    constexpr qint64 kBlock = 256 * 1024;
    const QString name = QFileInfo(path).fileName();
    qsizetype lineStart = 0;
    int line = 1;
    while (true) {
        // errno is cleared so a failed read reports its own cause, or EIO when the read set none.
        errno = 0;
        const QByteArray block = file.read(kBlock);
        if (file.error() != QFileDevice::NoError)
            return Status::Error(QStringLiteral("не удалось прочитать файл «%1»: %2")
                                     .arg(name, SystemError::ReadReason(errno ? errno : EIO)));
        // An empty block is the end of the file.
        if (block.isEmpty())
            return Status::Ok();
        const qsizetype from = bytes->size();
        bytes->append(block);
        // The loop runs one past the last byte so that an unfinished last line is measured too;
        // the next block starts again at that same position.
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
        // Checked after each block, so the refusal comes at most one block past the limit.
        if (bytes->size() > kMaxBytes)
            return Status::Error(QStringLiteral("файл «%1» больше 256 МБ: это не список деталей").arg(name));
    }
}

Status CsvTable::Open(const QByteArray &bytes, const QStringList &required, const QHash<QString, int> &columns)
{
    QByteArray data = bytes;
    // The byte-order mark is removed before any check but remembered, since it makes
    // FirstLineNotUtf8 hold the whole file to UTF-8.
    const bool marked = data.startsWith("\xEF\xBB\xBF");
    if (marked)
        data.remove(0, 3);
    const std::string_view view(data.constData(), static_cast<size_t>(data.size()));
    if (TextEncoding::IsUtf16(view))
        return Status::Error(
            QStringLiteral("файл сохранен в кодировке UTF-16; сохраните его в UTF-8 или Windows-1251"));
    // A file that is not UTF-8 as a whole is refused when its header says UTF-8, with the first
    // offending line; otherwise it is decoded by TextFile::Decode.
    const bool utf8 = TextEncoding::IsUtf8(view);
    if (!utf8) {
        if (const int line = FirstLineNotUtf8(view, marked))
            return Status::Error(QStringLiteral("не в кодировке UTF-8, как остальной список (в Windows-1251?); "
                                                "сохраните список в одной кодировке"),
                                 line);
    }
    m_text = utf8 ? QString::fromUtf8(data) : TextFile::Decode(data);
    int fields = 0;
    m_separator = Separator(m_text, required, &fields);
    // The cursor, the record count and the header are reset, so Open can run again on the same
    // object.
    m_at = 0;
    m_number = 0;
    m_header.clear();
    QStringList header;
    bool found = false;
    // Blank records before the header are counted in m_number, so the header's number and the
    // rows' numbers include them.
    while (!found && Record(&header))
        found = !Blank(header);
    if (!found)
        return Status::Error(QStringLiteral("в файле нет строки заголовков"));
    m_index = Index(header);
    for (const QString &field : std::as_const(header))
        m_header.append(field.trimmed());
    // A user mapping with an index inside the header replaces the header's own match for that
    // name; one outside it removes the name even when the header has it.
    for (auto column = columns.begin(); column != columns.end(); ++column) {
        if (column.value() >= 0 && column.value() < header.size())
            m_index.insert(column.key().toLower(), column.value());
        else
            m_index.remove(column.key().toLower());
    }
    // Missing columns are reported with the header's record number.
    const QStringList missing = Missing(m_index, required);
    if (!missing.isEmpty())
        return Status::Error(QStringLiteral("нет столбца %1 (%2)")
                                 .arg(missing.join(QStringLiteral(", ")), SeparatorName(m_separator, fields)),
                             m_number);
    return Status::Ok();
}

bool CsvTable::Next(QStringList *row, Status *error)
{
    while (Record(row)) {
        // An unclosed quote ran to the end of the text, so this record is the last, and the table
        // ends with an error even if its fields are blank.
        if (m_unclosed) {
            *error = Status::Error(QStringLiteral("кавычка поля не закрыта до конца файла"), m_number);
            return false;
        }
        if (!Blank(*row))
            return true;
    }
    return false;
}

QString CsvTable::Field(const QStringList &row, const QString &name) const
{
    // A missing column gives index -1 and a short row gives an index past its end; value() returns
    // an empty string for both.
    return row.value(m_index.value(name.toLower(), -1)).trimmed();
}

bool CsvTable::ReadWhole(QString text, int low, int high, int *value)
{
    // Spaces, no-break spaces and narrow no-break spaces are removed as thousands separators: "1
    // 234" becomes "1234".
    text.remove(u' ').remove(QChar(0x00A0)).remove(QChar(0x202F));
    double number = 0.0;
    // The range is checked on the double before the cast, so the cast cannot overflow; "12.5"
    // fails as not whole, and infinities and NaN fail as not finite.
    if (!NumberText::ToDouble(text, &number) || !std::isfinite(number) || number != std::floor(number) || number < low
        || number > high)
        return false;
    *value = static_cast<int>(number);
    return true;
}

bool CsvTable::ReadYesNo(const QString &text, bool *yes)
{
    // The text is not trimmed here, and an empty field counts as yes.
    if (text.isEmpty() || text.compare(QStringLiteral("Да"), Qt::CaseInsensitive) == 0) {
        *yes = true;
        return true;
    }
    if (text.compare(QStringLiteral("Нет"), Qt::CaseInsensitive) == 0) {
        *yes = false;
        return true;
    }
    return false;
}

QString CsvTable::NotYesNo(const QString &column, const QString &text)
{
    return QStringLiteral("«%1»: «%2» не «Да» и не «Нет»").arg(column, TextFile::Visible(text));
}

QString CsvTable::NotWhole(const QString &column, const QString &text, int low, int high)
{
    return QStringLiteral("«%1»: «%2» не целое число от %3 до %4")
        .arg(column, TextFile::Visible(text))
        .arg(low)
        .arg(high);
}

bool CsvTable::Record(QStringList *fields)
{
    if (!NextRecord(m_text, m_separator, &m_at, fields, &m_unclosed))
        return false;
    // Every record counts, blank ones included, so m_number follows records rather than physical
    // lines when quoted fields hold line breaks.
    ++m_number;
    return true;
}
