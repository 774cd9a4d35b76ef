#pragma once

#include "core/base/Status.h"

#include <QObject>
#include <QTimer>

#include <thread>

class OrderDocument;
class RecoveryCopy;

// Keeps the recovery copy in step with the order: while the order has
// unsaved changes the copy is written a moment after each step, and again
// each minute while the copy is behind (a write that failed); once the order
// is saved, or its changes dropped, the copy goes.
//
// The window never waits for the disk: a step takes a copy of the order's
// panels (a few tens of milliseconds for 100,000 panel lines), and its file
// bytes are made and written on a thread of their own.
class RecoveryKeeper : public QObject
{
    Q_OBJECT

public:
    static constexpr int kAfterStepMs = 1000;
    static constexpr int kPeriodMs = 60 * 1000;

    RecoveryKeeper(OrderDocument &document, RecoveryCopy &copy, QObject *parent = nullptr);
    // Waits for a write under way.
    ~RecoveryKeeper() override;

    void SetDelays(int afterStepMs, int periodMs);
    // Writes the copy now, if the order has unsaved changes, and waits for it.
    [[nodiscard]] Status WriteNow();
    // A normal exit: waits for a write under way, then the copy goes.
    void Finish();

Q_SIGNALS:
    // The copy on disk holds the order as it was at the last step.
    void written();
    void writeFailed(const Status &status);

private:
    void Changed();
    // Takes the order and starts the write.
    void Begin();
    // The write's end, as the thread reports it.
    void Done(quint64 write);
    // Waits for the write under way, if any, and takes its end.
    void Wait();
    void Settle();

    OrderDocument &m_document;
    RecoveryCopy &m_copy;
    QTimer m_afterStep;
    QTimer m_period;
    std::thread m_worker;
    // Set by the thread before it reports; read once it has been joined.
    Status m_result;
    quint64 m_writes = 0;
    bool m_writing = false;
    // The order has changed since the copy on disk was taken.
    bool m_behind = false;
    bool m_finished = false;
};
