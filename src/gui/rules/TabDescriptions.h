#pragma once

#include "rules/BoxDescriptions.h"

class BoxesTab;
class PanelsTab;

// The descriptions composed from the tabs' values, as the description
// settings say: always when asked to force it, otherwise only when their
// automatic flag is on.
class TabDescriptions
{
public:
    TabDescriptions(const DescriptionSettings &settings, PanelsTab &panels, BoxesTab &boxes);

    DescriptionSettings &Settings() { return m_settings; }
    void ComposePanel(bool force);
    void ComposeBox(bool force);

private:
    DescriptionSettings m_settings;
    PanelsTab &m_panels;
    BoxesTab &m_boxes;
};
