/*
 * Reads and writes the materials directory, one "type`colour`price" record a line. Put and
 * FindMaterial identify a material by its type and colour. FindMaterial compares against the
 * "type|colour" key that orders store, through HasKey.
 */
#include "TMaterList.h"

#include "core/base/NumberText.h"
#include "core/base/RecordLine.h"
#include "core/base/TextFile.h"

namespace {
constexpr QChar kSeparator = u'`';
}

Status TMaterList::Load(const QString &path)
{
    return ReadRecordFile(
        path, [this] { Clear(); },
        [this](const QString &line) {
            // The entry is appended before its fields are read, and the price is the only field
            // checked.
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
    // Type and colour must match exactly. The price plays no part in the match.
    ReplaceAtEnd(mater, [&](const TMyMater &m) { return m.NMater == mater.NMater && m.NShem == mater.NShem; });
}

TMyMater *TMaterList::FindMaterial(const QString &key)
{
    // The match is exact and case-sensitive: "A|B" finds type "A" with colour "B" only.
    return FindFirst([&](const TMyMater &m) { return m.HasKey(key); });
}

const TMyMater *TMaterList::FindMaterial(const QString &key) const
{
    return FindFirst([&](const TMyMater &m) { return m.HasKey(key); });
}
