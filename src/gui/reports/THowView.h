#pragma once

#include "core/reports/ReportRows.h"

#include <QDialog>

class QButtonGroup;

// "Параметры вывода": which panels go on the cutting cards, and whether
// prices are printed. The choices last while the program runs.
class THowView : public QDialog
{
    Q_OBJECT

public:
    explicit THowView(QWidget *parent = nullptr);

    ReportRows::PanelFilter Filter() const;
    bool Prices() const;

private:
    QButtonGroup *m_panels;
    QButtonGroup *m_prices;
};
