#pragma once

#include "core/rules/BoxDescriptions.h"

#include <QObject>

class BoxesTab;
class PanelsTab;

// The descriptions composed from the tabs' values, as the description
// settings say: always when asked to force it, otherwise only when their
// automatic flag is on. It follows the tabs' changes for as long as it
// lives; its owner destroys it before the tabs.
class TabDescriptions : public QObject
{
    Q_OBJECT

public:
    TabDescriptions(const DescriptionSettings &settings, PanelsTab &panels, BoxesTab &boxes);

    DescriptionSettings &Settings() { return m_settings; }
    void ComposePanel(bool force);
    void ComposeBox(bool force);
    // While held, only forced compositions run: the program filling the tabs
    // at start-up is no change of the user's.
    void SetHeld(bool held) { m_held = held; }

private:
    DescriptionSettings m_settings;
    bool m_held = false;
    PanelsTab &m_panels;
    BoxesTab &m_boxes;
};
