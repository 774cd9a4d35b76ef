#pragma once

#include "BandReport.h"

#include <QProgressDialog>

// The progress of a report being painted, in a window with "Отмена" that
// appears when the work takes longer than a moment: a large order's report
// runs for many seconds, and the user can watch it or stop it.
class ReportProgress
{
public:
    explicit ReportProgress(QWidget *parent);

    // For BandReport: moves the bar and lets the window answer; false once
    // the user has cancelled.
    BandReport::Progress Callback();
    bool WasCancelled() const { return m_dialog.wasCanceled(); }

private:
    bool Update(qsizetype done, qsizetype total);

    QProgressDialog m_dialog;
};
