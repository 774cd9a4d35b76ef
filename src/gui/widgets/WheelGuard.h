#pragma once

#include <QObject>

// A turn of the mouse wheel over a number field or a drop-down that does
// not have the keyboard focus scrolls the form instead of changing the
// value: a user scrolling a long form must not change a size or an edge
// banding unseen.
class WheelGuard : public QObject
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
