/*
 * Reads and writes the rule box defaults, one "name|X|Y|Z|doors|note" record a line.
 * FindRuleDefaults searches from the end, so a later line for the same rule overrides an earlier
 * one.
 */
#include "TRulSettList.h"

#include "core/base/RecordLine.h"
#include "core/base/TextFile.h"

namespace {
constexpr QChar kSeparator = u'|';
}

Status TRulSettList::Load(const QString &path)
{
    return ReadRecordFile(
        path, [this] { Clear(); },
        [this](const QString &line) {
            // The entry is appended before its numbers are checked.
            TRulSett &sett = AppendNew();
            RecordLine record(line, kSeparator);
            sett.Name = record.Text(1);
            // X, Y and Z are required and checked in that order, stopping at the first failure.
            // Doors may be absent.
            const bool ok = record.Int(2, &sett.X) && record.Int(3, &sett.Y) && record.Int(4, &sett.Z)
                            && record.OptionalInt(5, &sett.Doors);
            if (!ok)
                return record.Error();
            // The note is read only after every number has passed.
            sett.Descr = record.Text(6);
            return QString();
        });
}

Status TRulSettList::Save(const QString &path) const
{
    QStringList lines;
    for (const auto &s : m_items) {
        lines.append(QStringList{s->Name, QString::number(s->X), QString::number(s->Y), QString::number(s->Z),
                                 QString::number(s->Doors), s->Descr}
                         .join(kSeparator));
    }
    return TextFile::WriteLines(path, lines);
}

void TRulSettList::Add(const QString &name, int x, int y, int z, int doors, const QString &descr)
{
    // The aggregate follows TRulSett's member order: name, X, Y, Z, doors, note.
    Append(std::make_unique<TRulSett>(TRulSett{name, x, y, z, doors, descr}));
}

const TRulSett *TRulSettList::FindRuleDefaults(const QString &ruleName) const
{
    // Searching from the end returns the last line given for a name. With two lines for one rule,
    // the second one's sizes are used.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        if ((*it)->Name == ruleName)
            return it->get();
    }
    return nullptr;
}
