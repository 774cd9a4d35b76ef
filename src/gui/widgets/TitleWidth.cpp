/*
 * Needed measures the title in the application font made bold, plus kTitleBarRoom; Fit only ever
 * raises the window's minimum width.
 */
#include "TitleWidth.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>

namespace TitleWidth {

int Needed(const QWidget *window)
{
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(window->windowTitle()) + kTitleBarRoom;
}

void Fit(QWidget *window)
{
    window->setMinimumWidth(qMax(window->minimumWidth(), Needed(window)));
}

} // namespace TitleWidth
