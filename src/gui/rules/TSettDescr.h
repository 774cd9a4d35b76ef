#pragma once

#include "core/rules/BoxDescriptions.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

// "Установка описаний": which values make up the descriptions of loose
// panels and of boxes, in which order, joined by which separator, and
// whether they are composed by themselves. Every change is in force at once.
class TSettDescr : public QDialog
{
    Q_OBJECT

public:
    TSettDescr(DescriptionSettings &settings, QWidget *parent = nullptr);

    // Shows the dialog; whichever button closes it, the changes stay.
    void Run();

private:
    struct Page
    {
        DescriptionSetup *setup;
        QListWidget *available;
        QListWidget *output;
        QLineEdit *separator;
        QCheckBox *automatic;
        QPushButton *add;
        QPushButton *addAll;
        QPushButton *remove;
        QPushButton *removeAll;
        QPushButton *up;
        QPushButton *down;
    };
    QWidget *BuildPage(Page *page, DescriptionSetup *setup, const QString &prefix);
    void Show(const Page &page);
    void Move(Page &page, bool toOutput, bool all);
    void Shift(Page &page, int step);
    void UpdateButtons(const Page &page);

    DescriptionSettings &m_settings;
    QTabWidget *m_pages;
    Page m_panels{};
    Page m_boxes{};
};
