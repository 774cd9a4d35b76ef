#pragma once

#include <QList>
#include <QModelIndex>
#include <QObject>

#include <functional>

class QAbstractItemView;
class QContextMenuEvent;
class QKeyEvent;
class QMenu;

// What the rows of a list or tree do from the keyboard as from the mouse:
// the keys given do to the current row what a double-click does, and the
// rows' menu opens on a right-click and on the context-menu key (see
// ContextMenuKey). The keys are kept from the view, so that they never
// reach the window around it as its own Enter.
class RowActions : public QObject
{
    Q_OBJECT

public:
    RowActions(QAbstractItemView *view, const QList<int> &keys, std::function<void(const QModelIndex &)> activate);

    // Shown for the row under the pointer, or the current row.
    void SetMenu(QMenu *menu);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool KeyPressed(const QKeyEvent &key);
    void ShowMenu(const QContextMenuEvent &request, bool atPointer);

    QAbstractItemView *m_view;
    QList<int> m_keys;
    std::function<void(const QModelIndex &)> m_activate;
    QMenu *m_menu = nullptr;
};
