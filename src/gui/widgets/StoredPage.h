#pragma once

#include <QTabWidget>

// Turns the tabs to the page whose object name the settings file holds; a
// name that no page has (an older file, a hand edit) leaves them as they are.
inline void TurnToStoredPage(QTabWidget *pages, const QString &name)
{
    if (name.isEmpty())
        return;
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->widget(i)->objectName() == name) {
            pages->setCurrentIndex(i);
            return;
        }
    }
}
