/*
 * Reports the progress of unfolding through a progress dialog made lazily in Reach, once the clock
 * started at construction passes the delay. s_delay is shared by every instance.
 */
#include "UnfoldProgress.h"

#include "gui/widgets/TitleWidth.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <limits>

namespace {
int s_delay = UnfoldProgress::kDelayMs;
}

UnfoldProgress::UnfoldProgress(QWidget *window, int lines)
    : m_window(window)
    , m_lines(lines)
{
    m_clock.start();
}

UnfoldProgress::~UnfoldProgress() = default;

void UnfoldProgress::SetDelay(int ms)
{
    s_delay = ms;
}

void UnfoldProgress::Reach(int line)
{
    if (!m_dialog && line < m_lines && m_clock.elapsed() >= s_delay) {
        // QProgressDialog shows itself by a timer after its minimum duration;
        // the window is shown here instead, and the timer is put far off.
        m_dialog = std::make_unique<QProgressDialog>(QStringLiteral("Раскладка буфера на панели..."), QString(), 0,
                                                     m_lines, m_window);
        m_dialog->setObjectName(QStringLiteral("UnfoldProgress"));
        m_dialog->setWindowTitle(QStringLiteral("Ральвекс 3"));
        TitleWidth::Fit(m_dialog.get());
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setAutoReset(false);
        m_dialog->setAutoClose(false);
        m_dialog->setMinimumDuration(std::numeric_limits<int>::max());
        m_dialog->setValue(line);
        m_dialog->show();
    }
    if (!m_dialog)
        return;
    m_dialog->setValue(line);
    // User input is held back, so only painting and the dialog's progress go on while unfolding
    // runs.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QWidget *UnfoldProgress::WarningParent() const
{
    return m_dialog && m_dialog->isVisible() ? m_dialog.get() : m_window;
}
