#pragma once

class QWidget;
class Settings;
struct SettingKey;

// Where a window stands on the screen, kept under the keys "Flags",
// "ShowCmd", "PixelsPerInch", "MinMaxPos" and "NormPos" of its section.
struct WindowPlacementKeys
{
    const SettingKey &flags;
    const SettingKey &showCmd;
    const SettingKey &pixelsPerInch;
    const SettingKey &minMaxPos;
    const SettingKey &normPos;
};

namespace WindowState {

WindowPlacementKeys MainWindowKeys();
WindowPlacementKeys MarkUpsKeys();
WindowPlacementKeys FurnKeys();

// Puts the window where it was and returns true; a position that lies off
// every screen, or none stored, leaves the window as it is and returns false.
bool Restore(QWidget *window, const Settings &settings, const WindowPlacementKeys &keys);
void Store(const QWidget *window, Settings &settings, const WindowPlacementKeys &keys);

} // namespace WindowState
