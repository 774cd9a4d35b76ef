#include "TMaterList.h"

#include "model/NumberText.h"
#include "model/RecordLine.h"
#include "model/TextFile.h"

namespace {
constexpr QChar kSeparator = u'`';
}

Status TMaterList::Load(const QString &path)
{
    QStringList lines;
    const Status opened = TextFile::ReadLines(path, &lines);
    if (!opened)
        return opened;
    Clear();
    return ParseLines(lines, [this](const QString &line) {
        TMyMater &mater = AppendNew();
        RecordLine record(line, kSeparator);
        mater.NMater = record.Text(1);
        mater.NShem = record.Text(2);
        return record.Double(3, &mater.Price) ? QString() : record.Error();
    });
}

Status TMaterList::Save(const QString &path) const
{
    QStringList lines;
    for (const auto &m : m_items)
        lines.append(m->NMater + kSeparator + m->NShem + kSeparator + NumberText::FromDouble(m->Price));
    return TextFile::WriteLines(path, lines);
}

void TMaterList::Put(const TMyMater &mater)
{
    auto copy = std::make_unique<TMyMater>(mater);
    for (int i = 0; i < Count(); ++i) {
        if (Item(i).NMater == mater.NMater && Item(i).NShem == mater.NShem) {
            RemoveAt(i);
            break;
        }
    }
    Append(std::move(copy));
}

TMyMater *TMaterList::FindMaterial(const QString &key)
{
    for (const auto &m : m_items) {
        if (m->Key() == key)
            return m.get();
    }
    return nullptr;
}

const TMyMater *TMaterList::FindMaterial(const QString &key) const
{
    return const_cast<TMaterList *>(this)->FindMaterial(key);
}
