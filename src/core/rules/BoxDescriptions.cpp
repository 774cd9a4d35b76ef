#include "BoxDescriptions.h"

#include "app/Settings.h"

namespace {

DescriptionSetup LoadSetup(const Settings &settings, const SettingKey &separator, const SettingKey &automatic,
                           const char16_t *available, const char16_t *output, const QStringList &items)
{
    DescriptionSetup setup;
    // Each item is either offered or put out, so neither list is longer than the items.
    setup.available = settings.List(available, int(items.size()));
    setup.output = settings.List(output, int(items.size()));
    setup.separator = settings.Value(separator);
    setup.automatic = settings.BoolValue(automatic);
    if (setup.available.isEmpty() && setup.output.isEmpty())
        setup.available = items;
    return setup;
}

} // namespace

DescriptionSettings DescriptionSettings::Load(const Settings &settings)
{
    DescriptionSettings s;
    s.panels = LoadSetup(settings, SettingKeys::PanelSeparator, SettingKeys::PanelAutomatic,
                         SettingKeys::PanelAvailable, SettingKeys::PanelOutput, PanelItems);
    s.boxes = LoadSetup(settings, SettingKeys::BoxSeparator, SettingKeys::BoxAutomatic, SettingKeys::BoxAvailable,
                        SettingKeys::BoxOutput, BoxItems);
    s.activePage = settings.Value(SettingKeys::SettDescrActivePage);
    return s;
}

void DescriptionSettings::Store(Settings &settings) const
{
    settings.SetValue(SettingKeys::SettDescrActivePage, activePage);
    settings.SetValue(SettingKeys::PanelSeparator, panels.separator);
    settings.SetList(SettingKeys::PanelOutput, panels.output);
    settings.SetList(SettingKeys::PanelAvailable, panels.available);
    settings.SetValue(SettingKeys::PanelAutomatic, Settings::BoolText(panels.automatic));
    settings.SetValue(SettingKeys::BoxAutomatic, Settings::BoolText(boxes.automatic));
    settings.SetValue(SettingKeys::BoxSeparator, boxes.separator);
    settings.SetList(SettingKeys::BoxOutput, boxes.output);
    settings.SetList(SettingKeys::BoxAvailable, boxes.available);
}

namespace DescriptionComposer {

QString Compose(const DescriptionSetup &setup, const std::function<QString(const QString &item)> &valueOf)
{
    QString text;
    for (const QString &item : setup.output)
        text += valueOf(item) + setup.separator;
    text.chop(qMin(text.size(), setup.separator.size()));
    return text;
}

} // namespace DescriptionComposer
