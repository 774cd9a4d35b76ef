/*
 * Reads and writes the rule directory as a flat list of panels, each opened by a "<rule:panel>"
 * header line and followed by "Key=value" lines. Load and Parse feed each line to ParseLine. A
 * header there appends a new entry, and key lines are stored onto the last entry through FieldOf,
 * NumberField, TextField and Store. Lines writes every entry back as header, keys and closing tag.
 * The other members find, replace or remove entries by rule and panel name, and copying duplicates
 * every owned entry.
 */
#include "TKorob.h"

#include "core/base/NameSort.h"
#include "core/base/NumberText.h"
#include "core/base/TextFile.h"

#include <string_view>

namespace {

// Writes lowercase words, which Store reads back: the stat flags match "true" exactly, and Cutting
// matches it ignoring case.
QString Flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

enum class Field {
    Mater,
    Width,
    Height,
    Depth,
    SWidth,
    SHeight,
    SDepth,
    Kol,
    Torec1,
    Torec2,
    Torec3,
    Torec4,
    Slot,
    LineUp,
    Direction,
    wStat,
    hStat,
    dStat,
    Cutting,
    None
};

// Keys are tried in this order on the line's start, ignoring letter case;
// anything may follow a key name before the "=".
Field FieldOf(const QString &line)
{
    // Matching is by prefix, so "Heightx=5" still sets Height. A header line starts with '<' and
    // matches no key.
    static const std::pair<const char *, Field> keys[] = {
        {"mater", Field::Mater},     {"width", Field::Width},   {"height", Field::Height},
        {"depth", Field::Depth},     {"swidth", Field::SWidth}, {"sheight", Field::SHeight},
        {"sdepth", Field::SDepth},   {"kol", Field::Kol},       {"torec1", Field::Torec1},
        {"torec2", Field::Torec2},   {"torec3", Field::Torec3}, {"torec4", Field::Torec4},
        {"slot", Field::Slot},       {"lineup", Field::LineUp}, {"direction", Field::Direction},
        {"wstat", Field::wStat},     {"hstat", Field::hStat},   {"dstat", Field::dStat},
        {"cutting", Field::Cutting},
    };
    // Only the key is compared ignoring case; the value after '=' keeps its case.
    const QString lower = line.toLower();
    for (const auto &[name, field] : keys) {
        if (lower.startsWith(QLatin1StringView(name)))
            return field;
    }
    return Field::None;
}

// Returns nullptr for every field that is not a number, so Store falls through to the next kind.
int *NumberField(TKorobPanel &p, Field field)
{
    switch (field) {
    case Field::Width: return &p.Width;
    case Field::Height: return &p.Height;
    case Field::Depth: return &p.Depth;
    case Field::SWidth: return &p.SWidth;
    case Field::SHeight: return &p.SHeight;
    case Field::SDepth: return &p.SDepth;
    case Field::Kol: return &p.Kol;
    case Field::Slot: return &p.Slot;
    case Field::LineUp: return &p.LineUp;
    case Field::Direction: return &p.Direction;
    default: return nullptr;
    }
}

// Returns nullptr for every field that is not text.
QString *TextField(TKorobPanel &p, Field field)
{
    switch (field) {
    case Field::Mater: return &p.Mater;
    case Field::Torec1: return &p.Torec1;
    case Field::Torec2: return &p.Torec2;
    case Field::Torec3: return &p.Torec3;
    case Field::Torec4: return &p.Torec4;
    default: return nullptr;
    }
}

// The reason the value cannot be stored, or empty text.
QString Store(TKorobPanel &p, Field field, const QString &value)
{
    // Kinds are tried in order: text, then number, then one of the four flags; Field::None stores
    // nothing. For example, "wStat=True" gives false because the match is exact and
    // case-sensitive, while "Cutting=TRUE" gives true.
    if (QString *text = TextField(p, field)) {
        *text = value;
    } else if (int *number = NumberField(p, field)) {
        // Only a number that does not parse is refused, and the reason quotes the value in visible
        // form.
        if (!NumberText::ToInt(value, number))
            return QStringLiteral("«%1» %2").arg(TextFile::Visible(value), NumberText::NotInt(value));
    } else if (field == Field::wStat) {
        p.wStat = value == u"true";
    } else if (field == Field::hStat) {
        p.hStat = value == u"true";
    } else if (field == Field::dStat) {
        p.dStat = value == u"true";
    } else if (field == Field::Cutting) {
        p.Cutting = value.toLower() == u"true";
    }
    return {};
}

} // namespace

// The base list starts empty, so the assignment only has to append copies.
TKorob::TKorob(const TKorob &other)
{
    *this = other;
}

TKorob &TKorob::operator=(const TKorob &other)
{
    // Without this guard, Clear would destroy the very entries about to be copied.
    if (this == &other)
        return *this;
    Clear();
    for (const auto &e : other.m_items)
        Append(std::make_unique<TKorobPanel>(*e));
    return *this;
}

Status TKorob::Load(const QString &path)
{
    // The entries are read line by line, and ParseLine's reason refuses a line.
    return TextFile::ReadEachLine(
        path, [this] { Clear(); }, [this](const QString &line) { return ParseLine(line); });
}

Status TKorob::Parse(const QStringList &lines)
{
    // The reason gets the one-based line number, so the first line is reported as 1.
    for (int i = 0; i < lines.size(); ++i) {
        const QString reason = ParseLine(lines.at(i));
        if (!reason.isEmpty())
            return Status::Error(reason, i + 1);
    }
    return Status::Ok();
}

QString TKorob::ParseLine(const QString &line)
{
    // Any line holding both '<' and '>' and no "</" counts as a header; a closing tag is skipped
    // below.
    const bool header = line.contains(u'<') && line.contains(u'>') && !line.contains(QLatin1String("</"));
    if (header) {
        TKorobPanel &entry = AppendNew();
        // Assumes the name sits between the first and last characters. For "<Box:Side>" the colon
        // is at 4 and nameEnd is 9, which gives RuleName "Box" and PanelName mid(5, 4), that is
        // "Side".
        const qsizetype colon = line.indexOf(u':');
        const qsizetype nameEnd = line.size() - 1;
        if (colon >= 1)
            entry.RuleName = line.mid(1, colon - 1);
        entry.PanelName = line.mid(colon + 1, qMax<qsizetype>(0, nameEnd - colon - 1));
    } else if (line.startsWith(QLatin1String("</"))) {
        return {};
    }
    // A header has already appended an entry. So this refuses any other line before the first
    // header, blank ones included.
    if (Count() == 0)
        return QStringLiteral("«%1» стоит до первого правила").arg(TextFile::Visible(line));
    const Field field = FieldOf(line);
    if (field == Field::None)
        return {};
    // The value is everything after the first '='. A key line without '=' stores an empty value.
    const qsizetype eq = line.indexOf(u'=');
    // Key lines always go to the most recently opened entry.
    return Store(Item(Count() - 1), field, eq < 0 ? QString() : line.mid(eq + 1));
}

// Each entry becomes 21 lines: the header, 19 keys and a closing tag. The key order differs from
// the Field enum, which reading does not mind because ParseLine matches keys by name.
QStringList TKorob::Lines() const
{
    QStringList lines;
    for (const auto &e : m_items) {
        const QString tag = e->RuleName + u':' + e->PanelName + u'>';
        lines << u'<' + tag << QStringLiteral("Mater=") + e->Mater << QStringLiteral("Width=%1").arg(e->Width)
              << QStringLiteral("Height=%1").arg(e->Height) << QStringLiteral("Depth=%1").arg(e->Depth)
              << QStringLiteral("SWidth=%1").arg(e->SWidth) << QStringLiteral("SHeight=%1").arg(e->SHeight)
              << QStringLiteral("SDepth=%1").arg(e->SDepth) << QStringLiteral("Kol=%1").arg(e->Kol)
              << QStringLiteral("Torec1=") + e->Torec1 << QStringLiteral("Torec2=") + e->Torec2
              << QStringLiteral("Torec3=") + e->Torec3 << QStringLiteral("Torec4=") + e->Torec4
              << QStringLiteral("Slot=%1").arg(e->Slot) << QStringLiteral("LineUp=%1").arg(e->LineUp)
              << QStringLiteral("wStat=") + Flag(e->wStat) << QStringLiteral("hStat=") + Flag(e->hStat)
              << QStringLiteral("dStat=") + Flag(e->dStat) << QStringLiteral("Cutting=") + Flag(e->Cutting)
              << QStringLiteral("Direction=%1").arg(e->Direction) << QStringLiteral("</") + tag;
    }
    return lines;
}

Status TKorob::Save(const QString &path) const
{
    return TextFile::WriteLines(path, Lines());
}

void TKorob::PutPanel(const TKorobPanel &panel)
{
    // An entry counts as the same panel when both rule name and panel name match exactly.
    ReplaceAtEnd(panel,
                 [&](const TKorobPanel &e) { return e.RuleName == panel.RuleName && e.PanelName == panel.PanelName; });
}

void TKorob::DeletePanel(const QString &panelName, const QString &ruleName)
{
    // With a panel name, only the first match is removed and the loop returns. With an empty one,
    // every entry of the rule goes, and the index steps back because RemoveAt shifts the next
    // entry into slot i.
    for (int i = 0; i < Count(); ++i) {
        const TKorobPanel &e = Item(i);
        if (e.RuleName != ruleName || (!panelName.isEmpty() && e.PanelName != panelName))
            continue;
        RemoveAt(i);
        if (!panelName.isEmpty())
            return;
        --i;
    }
}

TKorobPanel *TKorob::FindPanel(const QString &panelName, const QString &ruleName) const
{
    // Takes the panel name first and the rule name second, and both must match exactly.
    return FindFirst([&](const TKorobPanel &e) { return e.RuleName == ruleName && e.PanelName == panelName; });
}

void TKorob::SetItem(int index, std::unique_ptr<TKorobPanel> panel)
{
    m_items.at(size_t(index)) = std::move(panel);
}

QStringList TKorob::RuleNames() const
{
    // Keeps the first appearance of each rule name, unlike SortedRuleNames below.
    return Distinct(&TKorobPanel::RuleName);
}

QStringList TKorob::SortedRuleNames() const
{
    QStringList names;
    for (const auto &e : m_items)
        names.append(e->RuleName);
    SortNamesDroppingRepeats(&names);
    return names;
}
