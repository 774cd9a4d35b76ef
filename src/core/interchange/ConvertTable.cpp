/*
 * Rewrites an existing dBase table of records in that table's own layout. ReadLayout locates the
 * table in the folder and requires at least FieldsUsed fields, the first FieldsUsed of character
 * or numeric type. It keeps every field, the language driver, the code page and the version byte.
 * BuildTable makes a new table with those fields in an in-memory folder. Through a FieldFormatter
 * it writes each record's name to field 0 and its numbers to the fields after it, noting rows
 * written with nearest characters or cut short. Write then replaces the old file by a durable
 * save; Check runs only the reading step.
 */
#include "ConvertTable.h"

#include "DbfFile.h"
#include "DbfHooks.h"
#include "NearestCharacters.h"
#include "core/base/CodePageConverter.h"
#include "core/base/DurableSave.h"
#include "core/base/Plural.h"
#include "core/base/ReasonMessage.h"
#include "core/model/TMyPanel.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace ConvertTable {

namespace {

struct Field
{
    // One byte more than the longest name the library reads, for the terminating zero.
    char name[XBASE_FLDNAME_LEN_READ + 1] = {};
    char type = 'C';
    int width = 0;
    int decimals = 0;
};

// What a new table takes over from the old one.
struct Layout
{
    QString path;
    QList<Field> fields;
    int languageDriver = 0;
    QByteArray codePage;
    char version = 0x03; // the first byte: dBase III or IV (0x03), either with a memo file (0x83, 0x8B)
};

QString Fields(qint64 count)
{
    return Plural::Count(count, QStringLiteral("поле"), QStringLiteral("поля"), QStringLiteral("полей"));
}

QString Characters(qint64 count)
{
    return Plural::Count(count, QStringLiteral("знак"), QStringLiteral("знака"), QStringLiteral("знаков"));
}

bool IsNumeric(char type)
{
    return type == 'N' || type == 'F';
}

Status ReadLayout(const QString &folder, Layout *layout)
{
    // When the table is not found, Locate's own status, with its reason, is passed on.
    if (const Status found = DbfFile::Locate(folder, FileName, &layout->path); !found)
        return found;
    DbfFile table;
    const Status opened = table.Open(layout->path);
    if (!opened)
        return opened;
    if (table.FieldCount() < FieldsUsed)
        return Status::Error(QStringLiteral("в таблице «%1» %2, нужно не меньше %3")
                                 .arg(table.FileName(), Fields(table.FieldCount()), QString::number(FieldsUsed)));
    for (int i = 0; i < table.FieldCount(); ++i) {
        Field field;
        DBFGetFieldInfo(table.Handle(), i, field.name, &field.width, &field.decimals);
        field.type = DBFGetNativeFieldType(table.Handle(), i);
        // Fields past FieldsUsed may be of any type: they are copied into the new table, but no
        // record value is written to them.
        if (i < FieldsUsed && field.type != 'C' && !IsNumeric(field.type))
            return Status::Error(QStringLiteral("поле %1 таблицы «%2» имеет тип %3, в него нельзя записать деталь")
                                     .arg(QLatin1String(field.name), table.FileName(), QChar::fromLatin1(field.type)));
        layout->fields.append(field);
    }
    layout->languageDriver = table.LanguageDriver();
    layout->codePage = table.CodePage();
    // The records are laid out alike in these; a table of another kind (or
    // one whose first byte cannot be read again) is written as dBase III,
    // the only one the library writes.
    QFile file(layout->path);
    char version = 0;
    if (file.open(QIODevice::ReadOnly) && file.getChar(&version)
        && (version == 0x03 || version == char(0x83) || version == char(0x8B)))
        layout->version = version;
    return Status::Ok();
}

// Turns the record values into the bytes of their fields.
class FieldFormatter
{
public:
    explicit FieldFormatter(const Layout &layout)
        : m_layout(layout)
        , m_converter(layout.codePage)
    {
    }

    Status Text(const Field &field, const QString &text, QByteArray *bytes)
    {
        if (IsNumeric(field.type)) {
            bool ok = false;
            // Only a whole number fits, after trimming: " 12 " gives 12, while "12.5" is refused.
            const qlonglong value = text.trimmed().toLongLong(&ok);
            if (!ok)
                return Status::Error(
                    QStringLiteral("«%1» не число, а поле %2 числовое").arg(text, QLatin1String(field.name)));
            return Number(field, value, bytes);
        }
        // A text the code page cannot hold is retried with nearest characters, and m_replaced
        // gathers what was replaced. The record is refused, naming the unwritable characters, only
        // when even that fails.
        if (!m_converter.Encode(text, bytes)) {
            QString nearest = text;
            if (!NearestCharacters::Replace(m_layout.codePage, &nearest, &m_replaced)) {
                return Status::Error(
                    QStringLiteral("«%1» содержит знаки, которых нет в кодировке таблицы (%2): %3")
                        .arg(text, QLatin1String(m_layout.codePage),
                             NearestCharacters::Unwritable(m_layout.codePage, text).join(QStringLiteral(", "))));
            }
            m_converter.Encode(nearest, bytes);
            m_changed = true;
        }
        // Text too long for its field is cut, not refused; the cut bytes are decoded back so the
        // caller can show what was written.
        if (bytes->size() > field.width) {
            Cut(field.width, bytes);
            m_cut = true;
            m_cutText = m_converter.Decode(*bytes);
        }
        return Status::Ok();
    }

    // Whether a text since the last call was written with nearest characters.
    bool TakeChanged() { return std::exchange(m_changed, false); }
    // The text as written when one since the last call was cut to its field.
    bool TakeCut(QString *written)
    {
        *written = m_cutText;
        return std::exchange(m_cut, false);
    }
    const QStringList &Replaced() const { return m_replaced; }

    Status Number(const Field &field, qlonglong value, QByteArray *bytes)
    {
        *bytes = QByteArray::number(value);
        // Example: value 5 in an N field of width 8 with 2 decimals gives "5.00", padded to "
        // 5.00"; with width 3 the record is refused.
        if (IsNumeric(field.type) && field.decimals > 0)
            *bytes += '.' + QByteArray(field.decimals, '0');
        // Cut short, a size or a code would be another one.
        if (bytes->size() > field.width)
            return Status::Error(QStringLiteral("число %1 не помещается в поле %2 (%3)")
                                     .arg(QString::number(value), QLatin1String(field.name), Characters(field.width)));
        // A character field that takes a number gets its digits with no decimals and no padding.
        if (!IsNumeric(field.type))
            return Status::Ok();
        // dBase numbers stand at the right of their field.
        bytes->prepend(QByteArray(field.width - bytes->size(), ' '));
        return Status::Ok();
    }

private:
    // Cuts the text to the field's width, never inside a UTF-8 character.
    void Cut(int width, QByteArray *bytes) const
    {
        if (bytes->size() <= width)
            return;
        qsizetype end = width;
        if (m_layout.codePage == "UTF-8") {
            // UTF-8 continuation bytes have the form 10xxxxxx, so stepping back to a lead byte
            // drops a character split by the cut. Example: width 5 over "abcd" plus a two-byte
            // character at 4 and 5: byte 5 is a continuation, so 4 bytes are kept.
            while (end > 0 && (uchar(bytes->at(end)) & 0xC0) == 0x80)
                --end;
        }
        bytes->truncate(end);
    }

    const Layout &m_layout;
    CodePageConverter m_converter;
    QStringList m_replaced;
    bool m_changed = false;
    bool m_cut = false;
    QString m_cutText;
};

struct DbfCloser
{
    // The handle must be closed before the table's bytes are taken from the memory folder.
    void operator()(DBFInfo *handle) const { DBFClose(handle); }
};

Status WriteRecord(DBFHandle handle, int row, const ConvertRecord &record, const Layout &layout,
                   FieldFormatter *formatter)
{
    QByteArray bytes;
    for (int f = 0; f < FieldsUsed; ++f) {
        const Field &field = layout.fields.at(f);
        // Field 0 takes the name; field f takes record.numbers[f - 1].
        const Status status = f == 0 ? formatter->Text(field, record.name, &bytes)
                                     : formatter->Number(field, record.numbers[size_t(f - 1)], &bytes);
        if (!status)
            return Status::Error(RecordName(record, row) + QStringLiteral(": ") + status.Message());
        if (!DBFWriteAttributeDirectly(handle, row, f, bytes.data()))
            return Status::Error(RecordName(record, row) + QStringLiteral(": не записана"));
    }
    return Status::Ok();
}

// The whole new table, built in memory with the old one's fields and mark.
Status BuildTable(const Layout &layout, const QList<ConvertRecord> &records, QByteArray *table, NearestNames *nearest)
{
    static const char *const kName = "Convert.dbf";
    DbfHooks::MemoryFolder memory;
    SAHooks hooks = memory.Hooks();
    // The mark is passed only for a driver above zero; otherwise no mark is given to the library.
    const QByteArray mark = QByteArray("LDID/") + QByteArray::number(layout.languageDriver);
    {
        // The handle lives only in this block, so the table is closed before memory.Take reads it.
        std::unique_ptr<DBFInfo, DbfCloser> handle(
            DBFCreateLL(kName, layout.languageDriver > 0 ? mark.constData() : nullptr, &hooks));
        if (!handle)
            return Status::Error(QStringLiteral("таблица не создана: %1").arg(memory.Error()));
        for (const Field &field : layout.fields) {
            if (DBFAddNativeFieldType(handle.get(), field.name, field.type, field.width, field.decimals) < 0)
                return Status::Error(QStringLiteral("поле %1 не создано").arg(QLatin1String(field.name)));
        }
        const QDate today = QDate::currentDate();
        // The year is counted from 1900, as a dBase header stores it.
        DBFSetLastModifiedDate(handle.get(), today.year() - 1900, today.month(), today.day());
        FieldFormatter formatter(layout);
        for (int row = 0; row < records.size(); ++row) {
            const Status written = WriteRecord(handle.get(), row, records.at(row), layout, &formatter);
            if (!written)
                return written;
            // The Take calls reset their flags for each row, so a row is noted only for its own
            // record.
            if (formatter.TakeChanged() && nearest)
                nearest->records.append(row);
            QString cut;
            if (formatter.TakeCut(&cut) && nearest) {
                nearest->cut.append(row);
                nearest->cutTexts.append(cut);
            }
        }
        if (nearest) {
            nearest->codePage = layout.codePage;
            nearest->replaced = formatter.Replaced();
            // The reported width is that of field 0, the only field written as text.
            nearest->width = layout.fields.at(0).width;
        }
    }
    *table = memory.Take(kName);
    // A table with a memo file says so, though its new records use none.
    if (!table->isEmpty())
        (*table)[0] = layout.version;
    return Status::Ok();
}

Status Replace(const QString &path, const QByteArray &table)
{
    return DurableSave::Write(path, table);
}

} // namespace

Status Check(const QString &folder)
{
    Layout layout;
    return ReadLayout(folder, &layout);
}

QString RecordName(const ConvertRecord &record, int row)
{
    // Without a panel, a record is named by its one-based row: row 0 becomes "деталь 1".
    if (!record.panel)
        return QStringLiteral("деталь %1").arg(row + 1);
    return ReasonMessage::PanelInOrder(record.panel->Name, record.panel->KName, record.line);
}

Status Write(const QString &folder, const QList<ConvertRecord> &records, NearestNames *nearest)
{
    Layout layout;
    Status status = ReadLayout(folder, &layout);
    QByteArray table;
    // Reset first, so that a failure in reading the layout leaves no report from an earlier call.
    if (nearest)
        *nearest = {};
    // Each step runs only when the one before it succeeded. The first error is returned, and the
    // old file is replaced only when the new table was built whole.
    if (status)
        status = BuildTable(layout, records, &table, nearest);
    if (status)
        status = Replace(layout.path, table);
    return status;
}

} // namespace ConvertTable
