/*
 * Shows BandReport's progress in a QProgressDialog whose range starts at 0 to 0, a busy bar, and
 * becomes a page count once a total arrives. Each callback lets queued events run and returns
 * false after the user cancels.
 */
#include "ReportProgress.h"

#include "gui/widgets/TitleWidth.h"

#include <QCoreApplication>

ReportProgress::ReportProgress(QWidget *parent)
    : m_dialog(QStringLiteral("Разметка страниц..."), QStringLiteral("Отмена"), 0, 0, parent)
{
    m_dialog.setObjectName(QStringLiteral("ReportProgress"));
    m_dialog.setWindowTitle(QStringLiteral("Отчет"));
    TitleWidth::Fit(&m_dialog);
    m_dialog.setWindowModality(Qt::WindowModal);
    m_dialog.setMinimumDuration(500);
    // Reaching the maximum must neither reset nor close the dialog, so the cancel flag stays
    // readable afterwards.
    m_dialog.setAutoReset(false);
    m_dialog.setAutoClose(false);
}

BandReport::Progress ReportProgress::Callback()
{
    return [this](qsizetype done, qsizetype total) { return Update(done, total); };
}

bool ReportProgress::Update(qsizetype done, qsizetype total)
{
    if (total > 0) {
        if (m_dialog.maximum() != int(total)) {
            m_dialog.setMaximum(int(total));
            m_dialog.setLabelText(QStringLiteral("Печать страниц..."));
        }
        m_dialog.setValue(int(done));
    }
    QCoreApplication::processEvents();
    return !m_dialog.wasCanceled();
}
