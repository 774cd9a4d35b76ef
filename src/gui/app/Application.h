#pragma once

#include <QStringList>

class QApplication;

// Starts the window: the splash, the main window and its dialogs in their
// fixed order, the reference directories, then the event loop.
namespace Application {
int Run(QApplication &app, const QStringList &arguments);
} // namespace Application
