#pragma once

#include "BandReport.h"

class QWidget;

// The print preview of a report, with printing and "Сохранить в PDF".
// Tests take the layout instead of a modal preview.
class ReportPreview
{
public:
    static void Show(QWidget *parent, const BandReport::Layout &layout);

    static void SetTestMode(bool on);
    static QList<BandReport::Layout> Shown();
};
