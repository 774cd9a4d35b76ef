#include "SettingsFile.h"

#include "MessageBox.h"
#include "core/settings/Settings.h"

namespace SettingsFile {

void Save(QWidget *parent, const Settings &settings)
{
    static QString lastShown;
    const Status saved = settings.Save();
    if (saved)
        return;
    const QString text =
        QStringLiteral("Настройки программы не сохранены.\n\n") + MessageBox::FileProblem(settings.Path(), saved);
    if (text == lastShown)
        return;
    lastShown = text;
    MessageBox::Error(parent, text);
}

} // namespace SettingsFile
