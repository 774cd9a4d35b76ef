#pragma once

#include <QStringList>

class QApplication;

// Starts the window: the splash, the main window and its dialogs in their
// fixed order, the reference directories, then the event loop.
namespace Application {
int Run(QApplication &app, const QStringList &arguments);
// The toolkit's own texts (file and print dialogs, standard buttons, the
// menus of text fields) in Russian, as every text of the program is; Run
// does this first.
void LoadRussianTranslations(QApplication &app);
} // namespace Application
