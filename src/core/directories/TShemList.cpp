/*
 * Reads and writes the colour-scheme directory as backtick-separated lines, and finds the colour a
 * named scheme gives a type. Put replaces a scheme of the same name. SchemeColour scans the
 * schemes in list order and splits each entry at its tilde.
 */
#include "TShemList.h"

#include "core/base/RecordLine.h"
#include "core/base/TextFields.h"
#include "core/base/TextFile.h"

namespace {
constexpr QChar kSeparator = u'`';
constexpr QChar kEntrySeparator = u'~';
} // namespace

Status TShemList::Load(const QString &path)
{
    return ReadRecordFile(
        path, [this] { Clear(); },
        [this](const QString &line) {
            TMyShem &shem = AppendNew();
            const int fields = FieldCount(line, kSeparator);
            shem.Name = GetField(line, 1, kSeparator);
            // A line holding only a name leaves Entries empty; otherwise each field after the name
            // is one entry, e.g. "Oak`Board~Beige`Edge~Brown" gives two entries.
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
    ReplaceAtEnd(shem, [&](const TMyShem &s) { return s.Name == shem.Name; });
}

QString TShemList::SchemeColour(const QString &schemeName, const QString &typeName) const
{
    for (const auto &s : m_items) {
        // The scheme name is matched with letter case; only the type below ignores it.
        if (s->Name != schemeName)
            continue;
        for (const QString &entry : s->Entries) {
            const qsizetype tilde = entry.indexOf(kEntrySeparator);
            // The type is the text before the first tilde; an entry without one is taken whole as
            // the type.
            const QStringView type = tilde < 0 ? QStringView(entry) : QStringView(entry).left(tilde);
            if (type.compare(typeName, Qt::CaseInsensitive) == 0)
                return GetField(entry, 2, kEntrySeparator);
        }
    }
    return {};
}
