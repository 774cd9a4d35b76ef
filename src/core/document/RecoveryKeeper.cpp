/*
 * Writes the recovery copy on a background thread, with at most one write under way. A document
 * change marks the copy behind and starts a one-shot timer. Begin then takes a snapshot of the
 * order on the window's thread and hands it to a worker, which makes the bytes, calls
 * RecoveryCopy::Write and queues Done back. Wait joins the worker, and Settle reports the result
 * and decides whether a new write, a retry on the periodic timer or a removal follows.
 */
#include "RecoveryKeeper.h"

#include "OrderDocument.h"
#include "RecoveryCopy.h"
#include "core/model/OrderFile.h"

#include <QHash>

#include <memory>
#include <vector>

namespace {

// A copy of the order that owns the material and edge records its panels
// point to, so that it can be written while the window goes on and the
// directories may change.
class OrderSnapshot
{
public:
    // Each panel is copied, then its material pointer and its four edge pointers are moved to
    // copies the snapshot owns.
    explicit OrderSnapshot(const TPanelList &order)
    {
        for (int i = 0; i < order.Count(); ++i) {
            auto panel = std::make_unique<TMyPanel>(order.Item(i));
            panel->Mater = Own(panel->Mater, &m_maters, &m_materCopies);
            for (const TMyTorec **edge : {&panel->Torec1, &panel->Torec2, &panel->Torec3, &panel->Torec4})
                *edge = Own(*edge, &m_torecs, &m_torecCopies);
            m_order.Add(std::move(panel));
        }
    }

    const TPanelList &Order() const { return m_order; }

private:
    template <typename T>
    static const T *Own(const T *record, std::vector<std::unique_ptr<T>> *owned, QHash<const T *, const T *> *copies)
    {
        if (!record)
            return nullptr;
        // operator[] inserts a null entry for a new record, so the first panel using a record
        // makes its copy and every later panel reuses it: three panels sharing one material give
        // one copy. A null pointer stays null.
        const T *&copy = (*copies)[record];
        if (!copy) {
            owned->push_back(std::make_unique<T>(*record));
            copy = owned->back().get();
        }
        return copy;
    }

    std::vector<std::unique_ptr<TMyMater>> m_maters;
    std::vector<std::unique_ptr<TMyTorec>> m_torecs;
    QHash<const TMyMater *, const TMyMater *> m_materCopies;
    QHash<const TMyTorec *, const TMyTorec *> m_torecCopies;
    TPanelList m_order;
};

} // namespace

RecoveryKeeper::RecoveryKeeper(OrderDocument &document, RecoveryCopy &copy, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_copy(copy)
{
    m_afterStep.setSingleShot(true);
    m_afterStep.setInterval(kAfterStepMs);
    m_period.setInterval(kPeriodMs);
    connect(&m_afterStep, &QTimer::timeout, this, &RecoveryKeeper::Begin);
    // Fires every period but writes only while the copy is behind.
    connect(&m_period, &QTimer::timeout, this, [this] {
        if (m_behind)
            Begin();
    });
    m_period.start();
    connect(&m_document, &OrderDocument::orderChanged, this, &RecoveryKeeper::Changed);
    connect(&m_document, &OrderDocument::savedChanged, this, &RecoveryKeeper::Changed);
    connect(&m_document, &OrderDocument::fileNameChanged, this, &RecoveryKeeper::Changed);
    // An order that is already unsaved when the keeper is made gets its first write a moment
    // later.
    Changed();
}

RecoveryKeeper::~RecoveryKeeper()
{
    if (m_worker.joinable())
        m_worker.join();
}

void RecoveryKeeper::SetDelays(int afterStepMs, int periodMs)
{
    m_afterStep.setInterval(afterStepMs);
    m_period.setInterval(periodMs);
}

void RecoveryKeeper::Changed()
{
    if (m_finished)
        return;
    if (m_document.IsSaved()) {
        m_behind = false;
        m_afterStep.stop();
        // A write under way goes first; its end removes the copy.
        if (!m_writing)
            m_copy.Remove();
        return;
    }
    m_behind = true;
    // While a write is under way the timer is not started; Settle starts it once the write has
    // been taken.
    if (!m_writing && !m_afterStep.isActive())
        m_afterStep.start();
}

void RecoveryKeeper::Begin()
{
    if (m_writing || m_finished || !m_behind)
        return;
    // The snapshot is taken on the window's thread; the thread shares ownership of it, which keeps
    // it alive until the thread ends.
    auto snapshot = std::make_shared<const OrderSnapshot>(m_document.Order());
    const QString fileName = m_document.FileName();
    // Cleared before the write starts, so a change made during the write marks the copy behind
    // again.
    m_behind = false;
    m_writing = true;
    const quint64 write = ++m_writes;
    // m_worker is never joinable here, because m_writing goes false only after Wait has joined it.
    m_worker = std::thread([this, snapshot, fileName, write] {
        QByteArray bytes;
        Status status = OrderFile::Bytes(snapshot->Order(), &bytes);
        if (status)
            status = m_copy.Write(bytes, fileName);
        m_result = status;
        // Queued, so Done runs on the keeper's own thread after the worker has left Write.
        QMetaObject::invokeMethod(
            this, [this, write] { Done(write); }, Qt::QueuedConnection);
    });
}

void RecoveryKeeper::Done(quint64 write)
{
    // Wait() has taken this write's end already.
    if (!m_writing || write != m_writes)
        return;
    Wait();
}

void RecoveryKeeper::Wait()
{
    if (!m_writing)
        return;
    m_worker.join();
    m_writing = false;
    Settle();
}

void RecoveryKeeper::Settle()
{
    if (m_result)
        Q_EMIT written();
    else
        Q_EMIT writeFailed(m_result);
    if (m_finished)
        return;
    if (m_document.IsSaved()) {
        m_behind = false;
        m_copy.Remove();
        return;
    }
    // A failed write is tried again each minute; steps made meanwhile
    // follow a moment later.
    if (!m_result)
        m_behind = true;
    else if (m_behind && !m_afterStep.isActive())
        m_afterStep.start();
}

Status RecoveryKeeper::WriteNow()
{
    // Any write already under way is finished first. The second Wait joins the new write, so the
    // Done that write queues finds it taken and returns.
    Wait();
    if (m_document.IsSaved())
        return Status::Ok();
    m_behind = true;
    m_afterStep.stop();
    Begin();
    Wait();
    return m_result;
}

void RecoveryKeeper::Finish()
{
    // Set first, so Changed, Begin and the Settle of a pending write start nothing more.
    m_finished = true;
    m_afterStep.stop();
    m_period.stop();
    Wait();
    m_copy.Finish();
}
