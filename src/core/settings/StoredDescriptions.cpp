/*
 * Loads and stores the description setup of panels and of boxes, along with the dialog's active
 * page. Each setup is a separator, an automatic switch and two lists: the items available and the
 * items put out. Both setups share LoadSetup, each given its own keys and its full item list.
 */
#include "StoredDescriptions.h"

#include "Settings.h"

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
    // When both lists come back empty, every item is offered and none is put out; once either list
    // holds items, both are taken as stored.
    if (setup.available.isEmpty() && setup.output.isEmpty())
        setup.available = items;
    return setup;
}

} // namespace

namespace StoredDescriptions {

DescriptionSettings Load(const Settings &settings)
{
    DescriptionSettings s;
    s.panels = LoadSetup(settings, SettingKeys::PanelSeparator, SettingKeys::PanelAutomatic,
                         SettingKeys::PanelAvailable, SettingKeys::PanelOutput, DescriptionSettings::PanelItems);
    s.boxes = LoadSetup(settings, SettingKeys::BoxSeparator, SettingKeys::BoxAutomatic, SettingKeys::BoxAvailable,
                        SettingKeys::BoxOutput, DescriptionSettings::BoxItems);
    s.activePage = settings.Value(SettingKeys::SettDescrActivePage);
    return s;
}

void Store(const DescriptionSettings &descriptions, Settings &settings)
{
    settings.SetValue(SettingKeys::SettDescrActivePage, descriptions.activePage);
    settings.SetValue(SettingKeys::PanelSeparator, descriptions.panels.separator);
    // Both lists are written every time, so an empty output list is stored as such and stays empty
    // on the next load while the available list holds items.
    settings.SetList(SettingKeys::PanelOutput, descriptions.panels.output);
    settings.SetList(SettingKeys::PanelAvailable, descriptions.panels.available);
    settings.SetValue(SettingKeys::PanelAutomatic, Settings::BoolText(descriptions.panels.automatic));
    settings.SetValue(SettingKeys::BoxAutomatic, Settings::BoolText(descriptions.boxes.automatic));
    settings.SetValue(SettingKeys::BoxSeparator, descriptions.boxes.separator);
    settings.SetList(SettingKeys::BoxOutput, descriptions.boxes.output);
    settings.SetList(SettingKeys::BoxAvailable, descriptions.boxes.available);
}

} // namespace StoredDescriptions
