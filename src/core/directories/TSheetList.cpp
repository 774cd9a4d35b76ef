/*
 * Reads and writes the sheet stock, one "type`colour`length`width`texture`count" record a line.
 * ReadSheet checks a line before Load adds it. SheetsFor picks a material's sheets, exact colours
 * before colourless ones. IndexOf maps a pointer from that result back to its line.
 */
#include "TSheetList.h"

#include "core/base/RecordLine.h"
#include "core/base/TextFile.h"

#include <QFileInfo>

namespace {

constexpr QChar kSeparator = u'`';

// The texture is read into an int so that values other than 0 and 1 can be refused, and the count
// may be absent.
QString ReadSheet(const QString &line, TMySheet *sheet)
{
    RecordLine record(line, kSeparator);
    sheet->NMater = record.Text(1);
    sheet->NShem = record.Text(2);
    int texture = 0;
    // Parse failures come first, and then the checks on type, sizes, texture and count in that
    // order, each reporting only its own problem.
    if (!record.Int(3, &sheet->Length) || !record.Int(4, &sheet->Width) || !record.Int(5, &texture)
        || !record.OptionalInt(6, &sheet->Count))
        return record.Error();
    if (sheet->NMater.isEmpty())
        return QStringLiteral("не указан тип материала");
    if (sheet->Length < TMySheet::SizeMin || sheet->Width < TMySheet::SizeMin)
        return QStringLiteral("размер листа %1 × %2 должен быть больше нуля").arg(sheet->Length).arg(sheet->Width);
    if (sheet->Length > TMySheet::SizeMax || sheet->Width > TMySheet::SizeMax)
        return QStringLiteral("размер листа %1 × %2 больше %3 мм")
            .arg(sheet->Length)
            .arg(sheet->Width)
            .arg(TMySheet::SizeMax);
    if (texture != 0 && texture != 1)
        return QStringLiteral("поле 5 (текстура): %1, а должно быть 1 или 0").arg(texture);
    if (sheet->Count < 0)
        return QStringLiteral("поле 6 (листов на складе): %1 меньше нуля").arg(sheet->Count);
    if (sheet->Count > TMySheet::CountMax)
        return QStringLiteral("поле 6 (листов на складе): %1 больше %2").arg(sheet->Count).arg(TMySheet::CountMax);
    // Texture is set only after every check has passed.
    sheet->Texture = texture == 1;
    return {};
}

} // namespace

Status TSheetList::Load(const QString &path)
{
    return ReadRecordFile(
        path, [this] { Clear(); },
        [this](const QString &line) {
            TMySheet sheet;
            const QString error = ReadSheet(line, &sheet);
            if (error.isEmpty())
                Add(sheet);
            return error;
        });
}

Status TSheetList::LoadIfPresent(const QString &path)
{
    // A missing file gives an empty stock and success, replacing any sheets loaded before.
    if (QFileInfo::exists(path))
        return Load(path);
    Clear();
    return Status::Ok();
}

QStringList TSheetList::Lines() const
{
    QStringList lines;
    for (const auto &s : m_items) {
        // Texture is written back as '1' or '0', the only values ReadSheet accepts.
        lines.append(s->NMater + kSeparator + s->NShem + kSeparator + QString::number(s->Length) + kSeparator
                     + QString::number(s->Width) + kSeparator + (s->Texture ? u'1' : u'0') + kSeparator
                     + QString::number(s->Count));
    }
    return lines;
}

Status TSheetList::Save(const QString &path) const
{
    return TextFile::WriteLines(path, Lines());
}

void TSheetList::Add(const TMySheet &sheet)
{
    Append(std::make_unique<TMySheet>(sheet));
}

QList<TMySheet> TSheetList::Values() const
{
    QList<TMySheet> values;
    for (const auto &s : m_items)
        values.append(*s);
    return values;
}

// Matches by address, so only pointers into this list, such as those from SheetsFor, are found;
// any other pointer gives -1.
int TSheetList::IndexOf(const TMySheet *sheet) const
{
    for (int i = 0; i < Count(); ++i) {
        if (&Item(i) == sheet)
            return i;
    }
    return -1;
}

QList<const TMySheet *> TSheetList::SheetsFor(const QString &type, const QString &colour) const
{
    QList<const TMySheet *> exact;
    QList<const TMySheet *> anyColour;
    // Type is compared ignoring case. A sheet with an empty colour serves every colour of its
    // type, and one with another colour is skipped.
    for (const auto &s : m_items) {
        if (s->NMater.compare(type, Qt::CaseInsensitive) != 0)
            continue;
        if (s->NShem.isEmpty())
            anyColour.append(s.get());
        else if (s->NShem.compare(colour, Qt::CaseInsensitive) == 0)
            exact.append(s.get());
    }
    // Exact colour matches come first, then colourless sheets, each in file order. For example,
    // for white, the list gives white sheets and then colourless ones.
    return exact + anyColour;
}
