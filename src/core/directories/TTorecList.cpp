/*
 * Loads and saves the edge-banding directory as type`colour`thickness`price lines, puts an entry
 * by type and colour, and finds one by its "type|colour" key.
 */
#include "TTorecList.h"

#include "core/base/NumberText.h"
#include "core/base/RecordLine.h"
#include "core/base/TextFile.h"

namespace {
constexpr QChar kSeparator = u'`';
}

Status TTorecList::Load(const QString &path)
{
    return ReadRecordFile(
        path, [this] { Clear(); },
        [this](const QString &line) {
            TMyTorec &torec = AppendNew();
            RecordLine record(line, kSeparator);
            torec.NTorec = record.Text(1);
            torec.NShem = record.Text(2);
            // The thickness is read before the price and && stops at the first bad field, so
            // record.Error() can describe that field.
            const bool ok = record.Int(3, &torec.Width) && record.Double(4, &torec.Price);
            return ok ? QString() : record.Error();
        });
}

Status TTorecList::Save(const QString &path) const
{
    QStringList lines;
    for (const auto &t : m_items) {
        lines.append(t->NTorec + kSeparator + t->NShem + kSeparator + QString::number(t->Width) + kSeparator
                     + NumberText::FromDouble(t->Price));
    }
    return TextFile::WriteLines(path, lines);
}

void TTorecList::Put(const TMyTorec &torec)
{
    // An entry is the same only when both type and colour are equal with letter case.
    ReplaceAtEnd(torec, [&](const TMyTorec &t) { return t.NTorec == torec.NTorec && t.NShem == torec.NShem; });
}

TMyTorec *TTorecList::FindEdge(const QString &key)
{
    // The first entry in list order with that key is returned; HasKey compares without building
    // each entry's key.
    return FindFirst([&](const TMyTorec &t) { return t.HasKey(key); });
}

const TMyTorec *TTorecList::FindEdge(const QString &key) const
{
    return FindFirst([&](const TMyTorec &t) { return t.HasKey(key); });
}
