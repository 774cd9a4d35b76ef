#include "TabDescriptions.h"

#include "gui/rules/BoxesTab.h"
#include "gui/order/PanelsTab.h"

TabDescriptions::TabDescriptions(const DescriptionSettings &settings, PanelsTab &panels, BoxesTab &boxes)
    : m_settings(settings)
    , m_panels(panels)
    , m_boxes(boxes)
{
    // The connections end with this object: the tabs' fields still tell of
    // changes while the window tears them down, after this is gone.
    connect(&panels, &PanelsTab::valuesChanged, this, [this] { ComposePanel(false); });
    connect(&boxes, &BoxesTab::valuesChanged, this, [this] { ComposeBox(false); });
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
    if (!force && (m_held || !m_settings.boxes.automatic || !m_boxes.HasRule()))
        return;
    m_boxes.SetDescription(DescriptionComposer::Compose(
        m_settings.boxes, [this](const QString &item) { return m_boxes.ItemValue(item); }));
}
