#pragma once

#include <QElapsedTimer>

#include <memory>

class QProgressDialog;
class QWidget;

// The progress of unfolding the buffer into the order. The window appears
// only once unfolding has run longer than a moment, and only when a line is
// reached, never by a timer of its own: so it cannot come up over a warning
// and take the mouse and the keys from it. A warning asked for while the
// window is up goes on top of it.
class UnfoldProgress
{
public:
    static constexpr int kDelayMs = 500;

    UnfoldProgress(QWidget *window, int lines);
    ~UnfoldProgress();
    UnfoldProgress(const UnfoldProgress &) = delete;
    UnfoldProgress &operator=(const UnfoldProgress &) = delete;

    // Unfolding has reached the line (0 up to the number of lines).
    void Reach(int line);
    // The window a warning of the unfolding belongs to.
    QWidget *WarningParent() const;

    // For tests: how long unfolding runs before the window appears.
    static void SetDelay(int ms);

private:
    QWidget *m_window;
    int m_lines;
    QElapsedTimer m_clock;
    std::unique_ptr<QProgressDialog> m_dialog;
};
