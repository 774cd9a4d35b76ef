#include "StandardIcon.h"

#include <QCoreApplication>
#include <QHash>
#include <QWidget>

QIcon StandardIcon(const QWidget *widget, QStyle::StandardPixmap glyph)
{
    // The icons go with their style, which the application destroys while
    // it can still free pictures.
    static QHash<const QStyle *, QHash<int, QIcon>> made;
    QStyle *style = widget->style();
    if (!made.contains(style))
        QObject::connect(style, &QObject::destroyed, QCoreApplication::instance(), [style] { made.remove(style); });
    QIcon &icon = made[style][int(glyph)];
    if (icon.isNull())
        icon = style->standardIcon(glyph);
    return icon;
}
