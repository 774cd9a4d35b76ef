#include "BoxConstruction.h"

#include "core/directories/TKorob.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/base/NumberText.h"
#include "core/base/StoredText.h"
#include "core/model/PanelEditing.h"
#include "core/model/TPanelList.h"
#include "core/base/TextFile.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <limits>

namespace BoxConstruction {

namespace {

// Sizes are taken in 64 bits; one that does not fit in 32 is refused rather
// than wrapped or cut to a size that looks valid.
int Clamp(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A panel's count as its description. The few counts boxes use are made
// once and shared by every panel, as the order reader shares its texts: a
// text of its own for each of a million unfolded panels would add tens of
// megabytes to the order.
QString CountText(int count)
{
    static const std::array<QString, 64> shared = [] {
        std::array<QString, 64> texts;
        for (int i = 0; i < int(texts.size()); ++i)
            texts[size_t(i)] = QString::number(i);
        return texts;
    }();
    return count >= 0 && count < int(shared.size()) ? shared[size_t(count)] : QString::number(count);
}

qint64 Term(bool constant, int term, int boxSize)
{
    return constant ? term : qint64(boxSize) - term;
}

struct CompositionLine
{
    QString count;
    bool found = false;
};

// The count text of each panel the composition names, from the last line
// naming it; built once per box, so that looking a panel up costs nothing
// however long the composition.
QHash<QString, QString> CountsOf(const QStringList &composition)
{
    QHash<QString, QString> counts;
    counts.reserve(composition.size());
    const QString separator = QStringLiteral(", ");
    for (const QString &line : composition) {
        const qsizetype at = line.indexOf(separator);
        counts.insert(at < 0 ? line : line.left(at), at < 0 ? QString() : line.mid(at + separator.size()));
    }
    return counts;
}

CompositionLine CountOf(const QHash<QString, QString> &counts, const QString &panelName)
{
    const auto it = counts.constFind(panelName);
    return it == counts.constEnd() ? CompositionLine() : CompositionLine{*it, true};
}

void Resolve(const TKorobPanel &entry, const QString &scheme, const ReferenceDirectories &d, TMyPanel *panel,
             QStringList *reasons)
{
    panel->Mater = d.ResolveMaterial(scheme, entry.Mater, reasons);
    const QString *types[] = {&entry.Torec1, &entry.Torec2, &entry.Torec3, &entry.Torec4};
    const TMyTorec **edges[] = {&panel->Torec1, &panel->Torec2, &panel->Torec3, &panel->Torec4};
    for (int side = 0; side < 4; ++side)
        *edges[side] = d.ResolveEdge(scheme, *types[side], reasons);
}

bool NameIsUnique(const TPanelList &order, const QString &name)
{
    return !order.FindFirst([&](const TMyPanel &p) { return p.KName == name; });
}

} // namespace

Size PanelSize(const TKorobPanel &entry, int height, int width, int depth)
{
    const qint64 h64 = Term(entry.hStat, entry.Height, height);
    const qint64 w64 = Term(entry.wStat, entry.Width, width);
    const qint64 d64 = Term(entry.dStat, entry.Depth, depth);
    const int h = Clamp(h64);
    const int w = Clamp(w64);
    const int d = Clamp(d64);
    if (h != h64 || w != w64 || d != d64)
        return {0, 0, true};
    // A value outside 0 to 2 (a file written by hand) sets neither size; taken
    // into one number with the other it would name another panel's case.
    if (entry.Direction < 0 || entry.Direction > 2 || entry.LineUp < 0 || entry.LineUp > 2)
        return {};
    switch (entry.Direction * 3 + entry.LineUp) {
    case 0 * 3 + 0: return {h, d}; // vertical, along the height
    case 0 * 3 + 2: return {d, h}; // vertical, along the depth
    case 1 * 3 + 1: return {w, d}; // horizontal, along the width
    case 1 * 3 + 2: return {d, w}; // horizontal, along the depth
    case 2 * 3 + 1: return {w, h}; // frontal, along the width
    case 2 * 3 + 0: return {h, w}; // frontal, along the height
    default: return {};
    }
}

QStringList TextReasons(const BoxInput &box)
{
    return StoredText::Reasons(QStringLiteral("Название короба"), box.name, StoredText::BoxName, true)
           + StoredText::Reasons(QStringLiteral("Описание короба"), box.description, StoredText::BoxLineText, true);
}

QStringList Build(const BoxInput &box, const ReferenceDirectories &d, TPanelList *order)
{
    std::vector<TMyPanel> panels;
    const QStringList reasons = Prepare(box, d, *order, &panels);
    for (const TMyPanel &panel : panels)
        order->Add(panel);
    return reasons;
}

QStringList Prepare(const BoxInput &box, const ReferenceDirectories &d, const TPanelList &order,
                    std::vector<TMyPanel> *built)
{
    return Prepare(box, d, !NameIsUnique(order, box.name), built);
}

QStringList Prepare(const BoxInput &box, const ReferenceDirectories &d, bool nameTaken, std::vector<TMyPanel> *built)
{
    QStringList reasons = TextReasons(box);
    const bool unique = !nameTaken;
    if (box.rule.isEmpty())
        reasons.append(QStringLiteral("Правило не найдено"));
    // A box file can hold any number; a count below 1 would put panels of
    // negative count into the order, which no order file may hold.
    if (box.count < 1)
        reasons.append(QStringLiteral("Количество коробов должно быть больше 0"));
    std::vector<TMyPanel> panels;
    const QHash<QString, QString> counts = CountsOf(box.composition);
    for (int i = 0; i < d.Rules.Count(); ++i) {
        const TKorobPanel &entry = d.Rules.Item(i);
        if (entry.RuleName != box.rule)
            continue;
        const CompositionLine line = CountOf(counts, entry.PanelName);
        if (!line.found)
            continue;
        int perBox = 0;
        if (!NumberText::ToInt(line.count, &perBox)) {
            reasons.append(QStringLiteral("Количество панели «%1» в составе короба не является целым числом: «%2»")
                               .arg(entry.PanelName, TextFile::Visible(line.count)));
            continue;
        }
        if (perBox < 0) {
            reasons.append(QStringLiteral("Количество панели «%1» в составе короба меньше 0").arg(entry.PanelName));
            continue;
        }
        TMyPanel panel;
        panel.Name = entry.PanelName;
        panel.KName = box.name;
        panel.KType = box.rule;
        const qint64 kol = qint64(perBox) * box.count;
        panel.Kol = Clamp(kol);
        // An order holding more would not open again.
        if (kol != panel.Kol || kol > PanelEditing::MaxKol)
            reasons.append(QStringLiteral("Количество панели «%1» слишком велико").arg(entry.PanelName));
        panel.KKol = box.count;
        if (!unique)
            // The message is kept letter for letter as users know it, the Latin "o" included.
            reasons.append(QStringLiteral("Назание короба должнo быть уникальным"));
        Resolve(entry, box.scheme, d, &panel, &reasons);
        panel.Slot = entry.Slot;
        panel.Shem = box.scheme;
        if (box.scheme.isEmpty())
            reasons.append(QStringLiteral("Не найдена цветовая схема"));
        const Size size = PanelSize(entry, box.height, box.width, box.depth);
        panel.Length = size.length;
        panel.Width = size.width;
        // A size past 32 bits is no size: neither side can be said to be below 1.
        if (size.tooLarge)
            reasons.append(QStringLiteral("Размер панели «%1» слишком велик").arg(entry.PanelName));
        if (!size.tooLarge && panel.Length < 1)
            reasons.append(QStringLiteral("Длина панели должна быть больше 0"));
        if (!size.tooLarge && panel.Width < 1)
            reasons.append(QStringLiteral("Ширина панели должна быть больше 0"));
        panel.Cutting = entry.Cutting;
        panel.KDescription = box.description;
        panel.Description = CountText(panel.Kol);
        if (panel.Kol != 0)
            panels.push_back(std::move(panel));
    }
    if (reasons.isEmpty())
        *built = std::move(panels);
    return reasons;
}

} // namespace BoxConstruction
