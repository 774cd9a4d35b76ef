#pragma once

#include <QObject>
#include <QSet>

class QMenuBar;
class QWidget;

// Alt and an underlined letter of a caption, as desktop programs have them:
// each menu of the menu bar and each item of a menu, and in a dialog each
// tab, labelled field, check box, group and button but "OK" and "Отмена"
// (Enter and Escape answer those). A caption takes the first letter of one
// of its words that its neighbours have not taken, else any free letter of
// it; a caption already marked keeps its letter. A dialog's pages each have
// their own letters beside those of the tabs and of the controls around
// the pages.
class Mnemonics : public QObject
{
    Q_OBJECT

public:
    // Marks every dialog when it is first shown; once is enough.
    static void Install();
    // Marks the menus of the bar and their items, submenus included.
    static void Assign(QMenuBar *bar);
    static void AssignDialog(QWidget *dialog);

    // The caption with the letter marked, or as it is when no letter is
    // free; the letter is added to taken.
    static QString Marked(const QString &caption, QSet<QChar> *taken);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
