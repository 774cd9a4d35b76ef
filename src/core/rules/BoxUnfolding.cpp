/*
 * Unfolds buffer box lines into an order one line at a time: each line is parsed, loaded to the
 * boxes tab's ranges, named and described, then prepared by box construction, and its panels are
 * appended when no reasons come back. An OrderBoxNames built once from the order keeps the taken
 * names and the next default name as boxes go in. A line that cannot be parsed stops the run; a
 * box that cannot be built is recorded in the report and the run goes on.
 */
#include "BoxUnfolding.h"

#include "BoxDescriptions.h"
#include "core/directories/TKorob.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/model/TPanelList.h"
#include "core/base/TextFile.h"

#include <algorithm>

namespace BoxUnfolding {

QString ItemValue(const QString &item, const BoxInput &box)
{
    // Items are matched by their exact text; any other item gives an empty value.
    if (item == u"Цветовая схема")
        return box.scheme;
    if (item == u"Правило")
        return box.rule;
    if (item == u"Высота")
        return QString::number(box.height);
    if (item == u"Ширина")
        return QString::number(box.width);
    if (item == u"Глубина")
        return QString::number(box.depth);
    if (item == u"Количество")
        return QString::number(box.count);
    return {};
}

BoxLine Loaded(const BoxLine &line, const ReferenceDirectories &d)
{
    BoxLine loaded = line;
    BoxInput &box = loaded.box;
    const auto schemeFound = [&] {
        for (int i = 0; i < d.Shems.Count(); ++i) {
            if (d.Shems.Item(i).Name == box.scheme)
                return true;
        }
        return false;
    };
    const auto ruleFound = [&] {
        for (int i = 0; i < d.Rules.Count(); ++i) {
            if (d.Rules.Item(i).RuleName == box.rule)
                return true;
        }
        return false;
    };
    // An unknown scheme or rule is cleared here, not reported; the line still loads.
    if (!schemeFound())
        box.scheme.clear();
    if (!ruleFound())
        box.rule.clear();
    // Out-of-range numbers are held at the nearest limit: a height of 1200000000 becomes
    // 999999999, a count of 0 becomes 1, doors of -5 become 0.
    for (int *size : {&box.height, &box.width, &box.depth})
        *size = std::clamp(*size, -BoxLine::MaxSize, BoxLine::MaxSize);
    box.count = std::clamp(box.count, BoxLine::MinCount, BoxLine::MaxCount);
    loaded.doors = std::clamp(loaded.doors, 0, BoxLine::MaxDoors);
    return loaded;
}

BoxInput InputOf(const BoxLine &line, const QString &boxPrefix, const DescriptionSetup &descriptions,
                 const TPanelList &order)
{
    BoxInput box = line.box;
    if (box.name == BoxLine::DefaultName)
        box.name = order.NextBoxName(boxPrefix);
    // The composed description replaces the line's own and uses the values as loaded, so clamped
    // sizes appear clamped.
    if (descriptions.automatic)
        box.description =
            DescriptionComposer::Compose(descriptions, [&](const QString &item) { return ItemValue(item, box); });
    return box;
}

OrderBoxNames::OrderBoxNames(const TPanelList &order, const QString &boxPrefix)
    : m_next(boxPrefix)
{
    // Every panel's KName goes in, repeats included; the set keeps each name once.
    for (int i = 0; i < order.Count(); ++i)
        Add(order.Item(i).KName);
}

void OrderBoxNames::Add(const QString &name)
{
    m_names.insert(name);
    m_next.Add(name);
}

namespace {

// Builds lines into the order one after the other.
class Unfolder
{
public:
    Unfolder(const QString &boxPrefix, const DescriptionSetup &descriptions, const ReferenceDirectories &directories,
             TPanelList *order)
        : m_prefix(boxPrefix)
        , m_descriptions(descriptions)
        , m_directories(directories)
        , m_order(order)
        , m_names(*order, boxPrefix)
    {
    }

    // The reason when the line cannot be loaded.
    QString Line(const QString &text)
    {
        ++m_line;
        BoxLine line;
        const Status parsed = BoxLine::Parse(text, &line);
        if (!parsed)
            return parsed.Message();
        BoxLine loaded = Loaded(line, m_directories);
        // The default name comes from the kept names, so InputOf does not walk the order for "*".
        if (loaded.box.name == BoxLine::DefaultName)
            loaded.box.name = m_names.Next();
        const BoxInput box = InputOf(loaded, m_prefix, m_descriptions, *m_order);
        std::vector<TMyPanel> panels;
        // Whether the name is taken is read from the kept set, not from the order.
        const QStringList reasons = BoxConstruction::Prepare(box, m_directories, m_names.Contains(box.name), &panels);
        // A box that cannot be built is recorded and skipped; returning empty keeps the run going.
        if (!reasons.isEmpty()) {
            report.failures.append(reasons);
            // The rule is the parsed one, before Loaded may have cleared it, so an unknown rule
            // still shows its name.
            report.failedBoxes.append(
                QStringLiteral("строка %1, короб «%2» (правило «%3»)").arg(m_line).arg(box.name, line.box.rule));
            return {};
        }
        for (const TMyPanel &panel : panels)
            m_order->Add(panel);
        // Only a box that put panels in takes its name; one with no panels still counts as built.
        if (!panels.empty())
            m_names.Add(box.name);
        ++report.built;
        return {};
    }

    Report report;

private:
    QString m_prefix;
    const DescriptionSetup &m_descriptions;
    const ReferenceDirectories &m_directories;
    TPanelList *m_order;
    OrderBoxNames m_names;
    int m_line = 0; // the number of the line being built
};

} // namespace

Report Unfold(const QStringList &lines, const QString &boxPrefix, const DescriptionSetup &descriptions,
              const ReferenceDirectories &directories, TPanelList *order)
{
    Unfolder unfolder(boxPrefix, descriptions, directories, order);
    for (int i = 0; i < lines.size(); ++i) {
        const QString error = unfolder.Line(lines.at(i));
        if (!error.isEmpty()) {
            // The stop carries the 1-based line number; lines already unfolded stay in the order.
            unfolder.report.stop = Status::Error(error, i + 1);
            break;
        }
    }
    return unfolder.report;
}

Report UnfoldFile(const QString &path, const QString &boxPrefix, const DescriptionSetup &descriptions,
                  const ReferenceDirectories &directories, TPanelList *order)
{
    Unfolder unfolder(boxPrefix, descriptions, directories, order);
    // Each line read goes through the same Unfolder, and the reader's status becomes the stop.
    unfolder.report.stop = TextFile::ReadEachLine(
        path, [] {}, [&](const QString &line) { return unfolder.Line(line); });
    return unfolder.report;
}

} // namespace BoxUnfolding
