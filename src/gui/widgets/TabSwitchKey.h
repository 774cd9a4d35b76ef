#pragma once

#include <QObject>

// Ctrl+Tab and Ctrl+Shift+Tab turn to the next and the previous tab of the
// window's pages from any control, also from a list or a tree that takes
// the Tab key for itself, and from the controls beside the pages.
class TabSwitchKey : public QObject
{
    Q_OBJECT

public:
    // Watches every widget of the application; once is enough.
    static void Install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
