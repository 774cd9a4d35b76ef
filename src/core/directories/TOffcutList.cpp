/*
 * Reads and writes the offcut stock, one "type`colour`length`width`count`order`date" record a
 * line. ReadOffcut and ReadSizes check a line fully before Load adds it. Lines passes the name
 * fields through Field so that a saved name cannot split its record. LinesFor returns list indexes
 * of one material for callers that pick offcuts.
 */
#include "TOffcutList.h"

#include "core/base/RecordLine.h"
#include "core/base/TextFile.h"

#include <QFileInfo>

namespace {

constexpr QChar kSeparator = u'`';

// A name written into a field must not end the field or the line.
QString Field(QString text)
{
    // For example, an order named "A`B" is saved as "A B" and so reads back as one field.
    for (QChar &c : text) {
        if (c == kSeparator || c == u'\r' || c == u'\n')
            c = u' ';
    }
    return text;
}

QString ReadSizes(RecordLine &record, TMyOffcut *offcut)
{
    // Length, width and count are all required, and a failure stops at the first bad field.
    if (!record.Int(3, &offcut->Length) || !record.Int(4, &offcut->Width) || !record.Int(5, &offcut->Count))
        return record.Error();
    if (offcut->Length < TMyOffcut::SizeMin || offcut->Width < TMyOffcut::SizeMin)
        return QStringLiteral("размер остатка %1 × %2 должен быть больше нуля").arg(offcut->Length).arg(offcut->Width);
    if (offcut->Length > TMyOffcut::SizeMax || offcut->Width > TMyOffcut::SizeMax)
        return QStringLiteral("размер остатка %1 × %2 больше %3 мм")
            .arg(offcut->Length)
            .arg(offcut->Width)
            .arg(TMyOffcut::SizeMax);
    // Count must lie from 1 to CountMax; zero offcuts in stock is refused.
    if (offcut->Count < 1 || offcut->Count > TMyOffcut::CountMax)
        return QStringLiteral("поле 5 (остатков): %1, а должно быть от 1 до %2")
            .arg(offcut->Count)
            .arg(TMyOffcut::CountMax);
    return {};
}

QString ReadOffcut(const QString &line, TMyOffcut *offcut)
{
    RecordLine record(line, kSeparator);
    // The text fields are read before any check, because the size errors below do not depend on
    // them.
    offcut->NMater = record.Text(1);
    offcut->NShem = record.Text(2);
    offcut->Order = record.Text(6);
    const QString date = record.Text(7);
    // A type is required; an empty colour is accepted.
    if (offcut->NMater.isEmpty())
        return QStringLiteral("не указан тип материала");
    if (const QString error = ReadSizes(record, offcut); !error.isEmpty())
        return error;
    // An empty date field gives a null date and is accepted. When saved, QDate's toString writes
    // it back as an empty field.
    offcut->Date = QDate::fromString(date, TOffcutList::DateFormat);
    if (!date.isEmpty() && !offcut->Date.isValid())
        return QStringLiteral("поле 7 (дата): «%1», а должно быть ДД.ММ.ГГГГ").arg(date);
    return {};
}

} // namespace

Status TOffcutList::Load(const QString &path)
{
    return ReadRecordFile(
        path, [this] { Clear(); },
        [this](const QString &line) {
            TMyOffcut offcut;
            const QString error = ReadOffcut(line, &offcut);
            // Only a fully checked offcut enters the list, and the error text refuses the line.
            if (error.isEmpty())
                Add(offcut);
            return error;
        });
}

Status TOffcutList::LoadIfPresent(const QString &path)
{
    // A missing file gives an empty stock and success, replacing whatever was loaded before.
    if (QFileInfo::exists(path))
        return Load(path);
    Clear();
    return Status::Ok();
}

QStringList TOffcutList::Lines() const
{
    QStringList lines;
    for (const auto &o : m_items) {
        lines.append(Field(o->NMater) + kSeparator + Field(o->NShem) + kSeparator + QString::number(o->Length)
                     + kSeparator + QString::number(o->Width) + kSeparator + QString::number(o->Count) + kSeparator
                     + Field(o->Order) + kSeparator + o->Date.toString(DateFormat));
    }
    return lines;
}

Status TOffcutList::Save(const QString &path) const
{
    return TextFile::WriteLines(path, Lines());
}

void TOffcutList::Add(const TMyOffcut &offcut)
{
    Append(std::make_unique<TMyOffcut>(offcut));
}

QList<TMyOffcut> TOffcutList::Values() const
{
    QList<TMyOffcut> values;
    for (const auto &o : m_items)
        values.append(*o);
    return values;
}

QList<int> TOffcutList::LinesFor(const QString &type, const QString &colour) const
{
    QList<int> lines;
    // Returns indexes into the list, not offcuts, in file order. Type and colour are both compared
    // ignoring case.
    for (int i = 0; i < Count(); ++i) {
        const TMyOffcut &o = Item(i);
        if (o.NMater.compare(type, Qt::CaseInsensitive) == 0 && o.NShem.compare(colour, Qt::CaseInsensitive) == 0)
            lines.append(i);
    }
    return lines;
}
