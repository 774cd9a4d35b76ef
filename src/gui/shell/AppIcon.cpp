/*
 * Draws the program's icon and splash picture with QPainter; both use DrawCabinet for the carcass.
 */
#include "AppIcon.h"

#include <QLinearGradient>
#include <QPainter>

namespace AppIcon {

namespace {

// A cabinet carcass: two sides, top, bottom, a shelf and a door edge.
void DrawCabinet(QPainter &p, const QRectF &r)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Board thickness is 9% of the width: for the 64-pixel icon the rect is 48.64 wide, so t is
    // about 4.4 and the pen about 1 pixel.
    const qreal t = r.width() * 0.09;
    p.setPen(QPen(QColor(90, 55, 25), r.width() / 48.0));
    p.setBrush(QColor(214, 170, 110));
    p.drawRect(QRectF(r.left(), r.top(), t, r.height()));
    p.drawRect(QRectF(r.right() - t, r.top(), t, r.height()));
    p.drawRect(QRectF(r.left() + t, r.top(), r.width() - 2 * t, t));
    p.drawRect(QRectF(r.left() + t, r.bottom() - t, r.width() - 2 * t, t));
    // The shelf is centred on the middle; the next fill paints the upper compartment, between the
    // top board and the shelf, in a light colour.
    p.drawRect(QRectF(r.left() + t, r.center().y() - t / 2, r.width() - 2 * t, t));
    p.setBrush(QColor(250, 245, 235));
    p.drawRect(QRectF(r.left() + t, r.top() + t, r.width() - 2 * t, r.center().y() - t / 2 - r.top() - t));
}

} // namespace

QIcon Icon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        // A new pixmap's contents are undefined, so it is cleared to transparent before the
        // cabinet is drawn.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        DrawCabinet(p, QRectF(size * 0.12, size * 0.06, size * 0.76, size * 0.88));
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QPixmap SplashPicture(const QSize &size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    QLinearGradient background(0, 0, 0, size.height());
    background.setColorAt(0, QColor(60, 90, 140));
    background.setColorAt(1, QColor(20, 35, 70));
    p.fillRect(pixmap.rect(), background);
    // A raised bevel around the picture.
    p.setPen(QPen(QColor(200, 210, 230), 2));
    p.drawLine(1, 1, size.width() - 2, 1);
    p.drawLine(1, 1, 1, size.height() - 2);
    p.setPen(QPen(QColor(10, 15, 30), 2));
    p.drawLine(size.width() - 1, 1, size.width() - 1, size.height() - 1);
    p.drawLine(1, size.height() - 1, size.width() - 1, size.height() - 1);
    // The cabinet is 0.45 of the height wide: for the 146-pixel splash that is about 66 by 88
    // pixels, ending near x 80, and the texts start at x 85.7.
    DrawCabinet(p, QRectF(14, 24, size.height() * 0.45, size.height() * 0.6));
    p.setPen(Qt::white);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(size.height() * 0.45 + 20, 30, size.width(), 30), Qt::AlignLeft, QStringLiteral("Ральвекс"));
    font.setPixelSize(40);
    p.setFont(font);
    p.drawText(QRectF(size.height() * 0.45 + 20, 58, size.width(), 50), Qt::AlignLeft, QStringLiteral("3"));
    return pixmap;
}

} // namespace AppIcon
