#include "TabSwitchKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>

namespace {

// +1 for the next tab, -1 for the previous, 0 for another key.
int Step(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_Tab && modifiers == Qt::ControlModifier)
        return 1;
    if ((key.key() == Qt::Key_Backtab || key.key() == Qt::Key_Tab)
        && modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return -1;
    return 0;
}

// The pages the control is on, else the first pages of its window.
QTabWidget *Pages(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *pages = qobject_cast<QTabWidget *>(w))
            return pages;
        if (w->isWindow())
            break;
    }
    for (QTabWidget *pages : widget->window()->findChildren<QTabWidget *>()) {
        if (pages->isVisible() && pages->window() == widget->window())
            return pages;
    }
    return nullptr;
}

} // namespace

void TabSwitchKey::Install()
{
    static TabSwitchKey *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new TabSwitchKey(qApp);
    qApp->installEventFilter(filter);
}

bool TabSwitchKey::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const int step = Step(*static_cast<QKeyEvent *>(event));
    QTabWidget *pages = step != 0 ? Pages(static_cast<QWidget *>(watched)) : nullptr;
    if (!pages || pages->count() < 2)
        return false;
    // Disabled tabs are passed over, as the tab bar's own keys do.
    int index = pages->currentIndex();
    for (int i = 1; i < pages->count(); ++i) {
        const int next = (pages->currentIndex() + step * i + pages->count()) % pages->count();
        if (pages->isTabEnabled(next)) {
            index = next;
            break;
        }
    }
    pages->setCurrentIndex(index);
    return true;
}
