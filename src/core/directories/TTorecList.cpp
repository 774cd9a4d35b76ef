#include "TTorecList.h"

#include "model/NumberText.h"
#include "model/RecordLine.h"
#include "model/TextFile.h"

namespace {
constexpr QChar kSeparator = u'`';
}

Status TTorecList::Load(const QString &path)
{
    QStringList lines;
    const Status opened = TextFile::ReadLines(path, &lines);
    if (!opened)
        return opened;
    Clear();
    return ParseLines(lines, [this](const QString &line) {
        TMyTorec &torec = AppendNew();
        RecordLine record(line, kSeparator);
        torec.NTorec = record.Text(1);
        torec.NShem = record.Text(2);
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
    auto copy = std::make_unique<TMyTorec>(torec);
    for (int i = 0; i < Count(); ++i) {
        if (Item(i).NTorec == torec.NTorec && Item(i).NShem == torec.NShem) {
            RemoveAt(i);
            break;
        }
    }
    Append(std::move(copy));
}

TMyTorec *TTorecList::FindEdge(const QString &key)
{
    for (const auto &t : m_items) {
        if (t->Key() == key)
            return t.get();
    }
    return nullptr;
}

const TMyTorec *TTorecList::FindEdge(const QString &key) const
{
    return const_cast<TTorecList *>(this)->FindEdge(key);
}
