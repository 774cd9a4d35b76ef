/*
 * Composes the panel or box description from that tab's own item values, following the matching
 * setup in a private copy of the settings, and hands the result back to the same tab.
 */
#include "TabDescriptions.h"

#include "BoxesTab.h"
#include "app/PanelsTab.h"

TabDescriptions::TabDescriptions(const DescriptionSettings &settings, PanelsTab &panels, BoxesTab &boxes)
    : m_settings(settings)
    , m_panels(panels)
    , m_boxes(boxes)
{
}

void TabDescriptions::ComposePanel(bool force)
{
    if (!force && (m_held || !m_settings.panels.automatic))
        return;
    m_panels.SetDescription(DescriptionComposer::Compose(
        m_settings.panels, [this](const QString &item) { return m_panels.ItemValue(item); }));
}

void TabDescriptions::ComposeBox(bool force)
{
    // A box also needs a rule on its tab, unless forced.
    if (!force && (m_held || !m_settings.boxes.automatic || !m_boxes.HasRule()))
        return;
    m_boxes.SetDescription(DescriptionComposer::Compose(
        m_settings.boxes, [this](const QString &item) { return m_boxes.ItemValue(item); }));
}
