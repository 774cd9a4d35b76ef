/*
 * Holds the open order, its directories, file name, disk stamp and saved state, and makes every
 * change to them with signals. An edit takes its positions out, then appends its pending panels at
 * the end; a revert takes that tail back and reinserts the taken panels. Each reachable state gets
 * a number from m_lastState, and the order is saved while m_state equals m_savedState. Opening,
 * New and Close give a fresh number that is also the saved one.
 */
#include "OrderDocument.h"

#include <algorithm>

OrderDocument::OrderDocument(QObject *parent)
    : QObject(parent)
{
    // The order reads mark-ups from the document's own directories, which live as long as it does.
    m_order.MarkUps = &m_directories.MarkUps;
}

OrderDocument::~OrderDocument() = default;

void OrderDocument::Apply(OrderEdit &edit)
{
    Q_ASSERT(!edit.m_done);
    // A zero m_stateAfter marks a first Apply; a redo after Revert reuses the numbers of the first
    // run, so undo and redo land on the same states.
    const bool first = edit.m_stateAfter == 0;
    if (first)
        edit.m_stateBefore = m_state;
    // Taking out comes first so the positions refer to the order as it was, and the appended
    // panels land after the remaining ones close up.
    TakeOut(edit);
    AppendPending(edit);
    edit.m_done = true;
    if (first)
        edit.m_stateAfter = edit.ChangesNothing() ? m_state : ++m_lastState;
    SetState(edit.m_stateAfter);
    Q_EMIT orderChanged();
}

void OrderDocument::Revert(OrderEdit &edit)
{
    Q_ASSERT(edit.m_done);
    // The reverse of Apply: the appended panels, still at the end, go first, then the taken ones
    // return to their old positions.
    RemoveAppended(edit);
    PutBack(edit);
    edit.m_done = false;
    SetState(edit.m_stateBefore);
    Q_EMIT orderChanged();
}

void OrderDocument::BeginStep(OrderEdit &edit)
{
    // A built step starts empty and already counted as done, so AppendBox can add to it; EndStep
    // then numbers it as a first Apply does.
    Q_ASSERT(!edit.m_done && edit.ChangesNothing());
    edit.m_done = true;
    edit.m_stateBefore = m_state;
}

void OrderDocument::AppendBox(OrderEdit &edit, const QString &name, const QString &description,
                              const std::vector<TMyPanel> &panels)
{
    Q_ASSERT(edit.m_done);
    const int first = m_order.Count();
    for (const TMyPanel &panel : panels)
        m_order.Add(panel);
    // m_appendedCount is what RemoveAppended takes back from the end; the box list lets a redo
    // announce the boxes again.
    edit.m_appendedCount += int(panels.size());
    edit.m_boxes.push_back({name, description, int(panels.size())});
    Q_EMIT boxAppended(first, int(panels.size()), name, description);
}

void OrderDocument::EndStep(OrderEdit &edit)
{
    edit.m_stateAfter = edit.ChangesNothing() ? m_state : ++m_lastState;
    SetState(edit.m_stateAfter);
    Q_EMIT orderChanged();
}

// Positions are taken from the last to the first, so the ones before stay
// valid; every run of neighbours is announced as one.
void OrderDocument::TakeOut(OrderEdit &edit)
{
    std::vector<int> &positions = edit.m_positions;
    std::sort(positions.begin(), positions.end());
    edit.m_taken.resize(positions.size());
    // A replacing edit's one panel is taken without remove signals; AppendPending announces the
    // swap as panelReplaced.
    if (edit.IsReplacing()) {
        edit.m_taken[0] = m_order.Take(positions[0]);
        return;
    }
    int end = int(positions.size());
    while (end > 0) {
        int start = end - 1;
        // For positions 2,3,4,7 the run (7,1) goes first, then (2,3), each run taken from its
        // highest position down.
        while (start > 0 && positions[size_t(start - 1)] == positions[size_t(start)] - 1)
            --start;
        const int first = positions[size_t(start)];
        const int count = end - start;
        Q_EMIT panelsAboutToBeRemoved(first, count);
        for (int i = end - 1; i >= start; --i)
            edit.m_taken[size_t(i)] = m_order.Take(positions[size_t(i)]);
        Q_EMIT panelsRemoved(first, count);
        end = start;
    }
}

void OrderDocument::PutBack(OrderEdit &edit)
{
    const std::vector<int> &positions = edit.m_positions;
    if (edit.IsReplacing()) {
        m_order.Insert(positions[0], std::move(edit.m_taken[0]));
        edit.m_taken.clear();
        // m_appended[0] now holds the changed panel that RemoveAppended took back, the one that
        // leaves.
        Q_EMIT panelReplaced(*edit.m_appended[0], positions[0]);
        return;
    }
    // Inserting in ascending order puts each panel at its old position once the smaller ones are
    // back; 2,3,4,7 is announced as (2,3) then (7,1).
    size_t start = 0;
    while (start < positions.size()) {
        size_t end = start + 1;
        while (end < positions.size() && positions[end] == positions[end - 1] + 1)
            ++end;
        for (size_t i = start; i < end; ++i)
            m_order.Insert(positions[i], std::move(edit.m_taken[i]));
        Q_EMIT panelsInserted(positions[start], int(end - start));
        start = end;
    }
    edit.m_taken.clear();
}

void OrderDocument::AppendPending(OrderEdit &edit)
{
    const int first = m_order.Count();
    for (auto &panel : edit.m_appended)
        m_order.Add(std::move(panel));
    edit.m_appended.clear();
    // An edit that only took panels out has already announced itself in TakeOut.
    if (edit.m_appendedCount == 0 && edit.m_boxes.empty())
        return;
    if (edit.IsReplacing()) {
        // The new panel sits at the end, at first, not at the old position.
        Q_EMIT panelReplaced(*edit.m_taken[0], first);
        return;
    }
    if (edit.m_boxes.empty()) {
        Q_EMIT panelsInserted(first, edit.m_appendedCount);
        return;
    }
    // With first 10 and boxes of 3 and 0 panels, the signals are (10,3) and (13,0).
    int position = first;
    for (const OrderEdit::Box &box : edit.m_boxes) {
        Q_EMIT boxAppended(position, box.count, box.name, box.description);
        position += box.count;
    }
}

void OrderDocument::RemoveAppended(OrderEdit &edit)
{
    const int count = edit.m_appendedCount;
    // The appended panels are still the last ones, e.g. 12 panels with 3 appended gives first 9,
    // taken from 11 down to 9. A replacing edit's swap is announced by PutBack instead.
    const int first = m_order.Count() - count;
    edit.m_appended.resize(size_t(count));
    if (!edit.IsReplacing() && count > 0)
        Q_EMIT panelsAboutToBeRemoved(first, count);
    for (int i = count - 1; i >= 0; --i)
        edit.m_appended[size_t(i)] = m_order.Take(first + i);
    if (!edit.IsReplacing() && count > 0)
        Q_EMIT panelsRemoved(first, count);
}

void OrderDocument::New()
{
    m_order.Clear();
    Reset(QString());
}

void OrderDocument::Close()
{
    New();
}

// The file is stamped before it is read: a save of another window while it
// is being read then counts as a change.
OpenResult OrderDocument::Open(const QString &path)
{
    const FileStamp stamp = FileStamp::Of(path);
    return Opened(path, stamp, OrderOpening::Open(path, m_directories, &m_order));
}

OpenResult OrderDocument::Reopen(const QString &path)
{
    const FileStamp stamp = FileStamp::Of(path);
    return Opened(path, stamp, OrderOpening::OpenOrderFile(path, m_directories, &m_order));
}

// The order's file is taken as it is now: the copy is of the order as this
// file held it, unless it was saved since, which the start tells apart.
OpenResult OrderDocument::OpenRecovered(const QString &copyPath, const QString &fileName)
{
    const FileStamp stamp = FileStamp::Of(fileName);
    const OpenResult result = Opened(fileName, stamp, OrderOpening::OpenOrderFile(copyPath, m_directories, &m_order));
    if (result.IsOk()) {
        // A state no step reaches: the order counts as saved only once it is.
        m_savedState = ++m_lastState;
        Q_EMIT savedChanged(false);
    }
    return result;
}

// A file that could not be read leaves the order as it was; one that failed
// while being read, or was refused, left it empty, and so untitled.
OpenResult OrderDocument::Opened(const QString &path, const FileStamp &stamp, const OpenResult &result)
{
    if (result.IsOk()) {
        m_stamp = stamp;
        m_stampPath = path;
        Reset(path);
    } else if (result.orderReplaced || !result.reasons.isEmpty()) {
        Reset(QString());
    }
    return result;
}

void OrderDocument::Reset(const QString &fileName)
{
    const bool wasSaved = IsSaved();
    // A number higher than any earlier edit took, so no step of the previous history can reach the
    // saved state.
    m_state = ++m_lastState;
    m_savedState = m_state;
    if (!wasSaved)
        Q_EMIT savedChanged(true);
    SetFileName(fileName);
    Q_EMIT orderReset();
    Q_EMIT orderChanged();
}

Status OrderDocument::Save(const QString &path)
{
    const Status saved = m_order.Save(path);
    if (saved) {
        // The stamp is taken after the write, so FileChangedOnDisk compares against these bytes; a
        // failed save leaves stamp and saved state as they were.
        m_stamp = FileStamp::Of(path);
        m_stampPath = path;
        MarkSaved();
    }
    return saved;
}

bool OrderDocument::FileChangedOnDisk() const
{
    // An untitled order has no file, so it never counts as changed on disk.
    return !m_fileName.isEmpty() && m_stamp.ChangedOnDisk(m_fileName);
}

// A name given without the file being read or written here (a recovered
// order's) is stamped as it is now: a file that appears there later, or
// changes, is asked about before a save writes over it.
void OrderDocument::SetFileName(const QString &path)
{
    // A name equal to the stamped path keeps the stamp taken when that file was read or written.
    if (path != m_stampPath) {
        m_stamp = FileStamp::Of(path);
        m_stampPath = path;
    }
    m_fileName = path;
    Q_EMIT fileNameChanged(path);
}

void OrderDocument::SetState(quint64 state)
{
    const bool wasSaved = IsSaved();
    m_state = state;
    // The signal comes only when the state flips, e.g. undoing back to the saved number.
    if (IsSaved() != wasSaved)
        Q_EMIT savedChanged(IsSaved());
}

void OrderDocument::MarkSaved()
{
    const bool wasSaved = IsSaved();
    m_savedState = m_state;
    if (!wasSaved)
        Q_EMIT savedChanged(true);
}

DirectoryLoadReport OrderDocument::LoadDirectories(const QString &folder)
{
    Q_ASSERT(m_order.Count() == 0);
    const DirectoryLoadReport report = m_directories.LoadAll(folder);
    Q_EMIT directoriesChanged();
    return report;
}

QList<QPair<QString, Status>> OrderDocument::LoadNameLists(const QString &folder, const QString &fallback)
{
    const auto statuses = m_directories.LoadNameLists(folder, fallback);
    Q_EMIT directoriesChanged();
    return statuses;
}

void OrderDocument::EmptyDirectoriesAfterFailedLoad()
{
    Q_ASSERT(m_order.Count() == 0);
    m_directories.EmptyAfterFailedLoad();
    Q_EMIT directoriesChanged();
}

bool OrderDocument::ChangeDirectories(const std::function<void(ReferenceDirectories &)> &change)
{
    if (m_order.Count() > 0)
        return false;
    change(m_directories);
    Q_EMIT directoriesChanged();
    return true;
}

void OrderDocument::ChangeStock(const std::function<void(ReferenceDirectories &)> &change)
{
    // Unlike ChangeDirectories, the order is not checked and no signal is sent.
    change(m_directories);
}

Status OrderDocument::ReloadLinks(const QString &folder)
{
    return m_directories.ReloadLinks(folder);
}

void OrderDocument::SetPreferences(const Preferences &preferences)
{
    m_preferences = preferences;
    Q_EMIT preferencesChanged();
}
