#include "TShemList.h"

#include "model/RecordLine.h"
#include "model/TextFields.h"
#include "model/TextFile.h"

namespace {
constexpr QChar kSeparator = u'`';
constexpr QChar kEntrySeparator = u'~';
}

Status TShemList::Load(const QString &path)
{
    QStringList lines;
    const Status opened = TextFile::ReadLines(path, &lines);
    if (!opened)
        return opened;
    Clear();
    return ParseLines(lines, [this](const QString &line) {
        TMyShem &shem = AppendNew();
        const int fields = FieldCount(line, kSeparator);
        shem.Name = GetField(line, 1, kSeparator);
        if (fields >= 2)
            shem.Entries = line.split(kSeparator).mid(1);
        return QString();
    });
}

Status TShemList::Save(const QString &path) const
{
    QStringList lines;
    for (const auto &s : m_items)
        lines.append((QStringList{s->Name} + s->Entries).join(kSeparator));
    return TextFile::WriteLines(path, lines);
}

void TShemList::Put(const TMyShem &shem)
{
    auto copy = std::make_unique<TMyShem>(shem);
    for (int i = 0; i < Count(); ++i) {
        if (Item(i).Name == shem.Name) {
            RemoveAt(i);
            break;
        }
    }
    Append(std::move(copy));
}

QString TShemList::SchemeColour(const QString &schemeName, const QString &typeName) const
{
    const QString type = typeName.toLower();
    for (const auto &s : m_items) {
        if (s->Name != schemeName)
            continue;
        for (const QString &entry : s->Entries) {
            if (GetField(entry, 1, kEntrySeparator).toLower() == type)
                return GetField(entry, 2, kEntrySeparator);
        }
    }
    return {};
}
