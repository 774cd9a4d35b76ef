#include "BoxUnfolding.h"

#include "BoxDescriptions.h"
#include "TKorob.h"
#include "directories/ReferenceDirectories.h"
#include "model/TPanelList.h"

#include <algorithm>

namespace BoxUnfolding {

QString ItemValue(const QString &item, const BoxInput &box)
{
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
    const auto schemeFound = [&] {
        for (int i = 0; i < d.Shems.Count(); ++i) {
            if (d.Shems.Item(i).Name == line.scheme)
                return true;
        }
        return false;
    };
    const auto ruleFound = [&] {
        for (int i = 0; i < d.Rules.Count(); ++i) {
            if (d.Rules.Item(i).RuleName == line.rule)
                return true;
        }
        return false;
    };
    if (!schemeFound())
        loaded.scheme.clear();
    if (!ruleFound())
        loaded.rule.clear();
    for (int *size : {&loaded.height, &loaded.width, &loaded.depth})
        *size = std::clamp(*size, -BoxLine::MaxSize, BoxLine::MaxSize);
    loaded.count = std::clamp(loaded.count, BoxLine::MinCount, BoxLine::MaxCount);
    loaded.doors = std::clamp(loaded.doors, 0, BoxLine::MaxDoors);
    return loaded;
}

BoxInput InputOf(const BoxLine &line, const QString &boxPrefix, const DescriptionSetup &descriptions,
                 const TPanelList &order)
{
    BoxInput box;
    box.name = line.name == BoxLine::DefaultName ? order.NextBoxName(boxPrefix) : line.name;
    box.description = line.description;
    box.scheme = line.scheme;
    box.rule = line.rule;
    box.height = line.height;
    box.width = line.width;
    box.depth = line.depth;
    box.count = line.count;
    box.composition = line.composition;
    if (descriptions.automatic)
        box.description = DescriptionComposer::Compose(descriptions, [&](const QString &item) { return ItemValue(item, box); });
    return box;
}

Report Unfold(const QStringList &lines, const QString &boxPrefix, const DescriptionSetup &descriptions,
              const ReferenceDirectories &directories, TPanelList *order)
{
    Report report;
    for (int i = 0; i < lines.size(); ++i) {
        BoxLine line;
        const Status parsed = BoxLine::Parse(lines.at(i), &line);
        if (!parsed) {
            report.stop = Status::Error(parsed.Message(), i + 1);
            break;
        }
        const BoxInput box = InputOf(Loaded(line, directories), boxPrefix, descriptions, *order);
        const QStringList reasons = BoxConstruction::Build(box, directories, order);
        if (reasons.isEmpty())
            ++report.built;
        else
            report.failures.append(reasons);
    }
    return report;
}

} // namespace BoxUnfolding
