#pragma once

#include <QWidget>

class QToolButton;

// The small bar above a directory editor's rows: first, prior, next, last
// and, where rows may be added and removed, insert and delete.
class NavigatorBar : public QWidget
{
    Q_OBJECT

public:
    enum Button { First, Prior, Next, Last, Insert, Delete };

    NavigatorBar(bool insertAndDelete, QWidget *parent = nullptr);

    QToolButton *ButtonOf(Button button) const;

Q_SIGNALS:
    void clicked(NavigatorBar::Button button);

private:
    QList<QToolButton *> m_buttons;
};
