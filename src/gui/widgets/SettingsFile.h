#pragma once

class QWidget;
class Settings;

// Writing "Ralvex3.ini" from the window.
namespace SettingsFile {

// Writes the settings; a failure is shown, once for each reason, so that a
// settings folder that cannot be written does not speak up at every closed
// dialog.
void Save(QWidget *parent, const Settings &settings);

} // namespace SettingsFile
