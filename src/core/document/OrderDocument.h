#pragma once

#include "core/settings/OutputSettings.h"
#include "core/directories/ReferenceDirectories.h"
#include "core/model/OrderEdit.h"
#include "OrderOpening.h"
#include "core/base/FileStamp.h"
#include "core/model/TPanelList.h"

#include <QObject>

#include <functional>

// The open order and what it is read with: the reference directories its
// panels point into, its file name and whether it is saved, and the
// settings in force. Everything that changes them goes through here, and
// every change is announced, so views follow the signals and no command
// refreshes a view by hand.
//
// Reading: Directories(), Order(), FileName(), IsSaved(), InForce().
//
// Editing the order, one step at a time (the undo history keeps the steps):
//   Apply(edit)    does a prepared OrderEdit, or does it again after Revert;
//   Revert(edit)   undoes the step that was done last;
//   BeginStep / AppendBox / EndStep   a step built box by box, each box
//                  seeing the ones before it (unfolding the box buffer).
// Replacing the order (a fresh history starts): New(), Open(), Reopen(),
// OpenRecovered(), Close() (what the close-the-order step does once the
// order is saved).
// Save(path) writes the order and marks it saved; SetFileName(path) ties it
// to a file. FileChangedOnDisk() tells whether the file was written by
// someone else since the order was opened or last saved: a save over it
// asks first.
//
// Directories: LoadDirectories(), LoadNameLists(), EmptyDirectoriesAfterFailedLoad(),
// and ChangeDirectories(change) for an editor's OK: it runs the change on
// the directories and announces it, and refuses (false) while the order
// holds panels, because they point into the directory records. Run the
// close-the-order step first (FileCommands::CloseOrderBeforeEdit).
// ReloadLinks() reads the first-generation link map again at any time.
// ChangeStock(change) is for the editors of the sheets and offcuts in stock,
// which no panel points into: it runs with the order open.
//
// Settings in force: SetPreferences().
//
// Signals, in the order they come for one step: the panel signals
// (positions are list positions in the order), then orderChanged once.
class OrderDocument : public QObject
{
    Q_OBJECT

public:
    struct Preferences
    {
        int decimals = 2; // of money texts
        QString constName; // default panel-name prefix
        QString constKorobName; // default box-name prefix
        bool podst = false; // fill in a rule's sizes when it is chosen
        OutputSettings output; // of the printed output and exports
    };

    explicit OrderDocument(QObject *parent = nullptr);
    ~OrderDocument() override;

    const ReferenceDirectories &Directories() const { return m_directories; }
    const TPanelList &Order() const { return m_order; }
    const QString &FileName() const { return m_fileName; }
    // The order is as it was last saved, opened or started.
    bool IsSaved() const { return m_state == m_savedState; }
    const Preferences &InForce() const { return m_preferences; }

    void Apply(OrderEdit &edit);
    void Revert(OrderEdit &edit);
    void BeginStep(OrderEdit &edit);
    void AppendBox(OrderEdit &edit, const QString &name, const QString &description,
                   const std::vector<TMyPanel> &panels);
    void EndStep(OrderEdit &edit);

    void New();
    // "Открыть": an order file, a first-generation order, or both, by the
    // name. The order and the file name change only when the file was read.
    OpenResult Open(const QString &path);
    // A file of the reopen list: always read as an order file.
    OpenResult Reopen(const QString &path);
    // A recovery copy left by a crash: read as an order file, it becomes an
    // order with unsaved changes under its own file name.
    OpenResult OpenRecovered(const QString &copyPath, const QString &fileName);
    void Close();
    [[nodiscard]] Status Save(const QString &path);
    void SetFileName(const QString &path);
    // The order's file now holds other bytes than this program read from it
    // or wrote to it last (a second window or workstation saved it since).
    bool FileChangedOnDisk() const;

    DirectoryLoadReport LoadDirectories(const QString &folder);
    QList<QPair<QString, Status>> LoadNameLists(const QString &folder, const QString &fallback);
    void EmptyDirectoriesAfterFailedLoad();
    bool ChangeDirectories(const std::function<void(ReferenceDirectories &)> &change);
    // The link map only serves first-generation imports, and no panel points
    // into it: it may be read again with an order open.
    [[nodiscard]] Status ReloadLinks(const QString &folder);
    // No view shows the stock and no undo step depends on it: the order and
    // its history stay as they are.
    void ChangeStock(const std::function<void(ReferenceDirectories &)> &change);

    void SetPreferences(const Preferences &preferences);

Q_SIGNALS:
    // Panels now at first .. first + count - 1 were put in (appended, or
    // put back where they were by an undo).
    void panelsInserted(int first, int count);
    // A built box's panels were appended (count may be 0).
    void boxAppended(int first, int count, const QString &name, const QString &description);
    // Panels at first .. first + count - 1 go out; after the second signal
    // they are gone.
    void panelsAboutToBeRemoved(int first, int count);
    void panelsRemoved(int first, int count);
    // A changed panel: the panel `was` left the order and the one now at
    // `position` took its place.
    void panelReplaced(const TMyPanel &was, int position);
    // The whole order is another one (new, opened, closed).
    void orderReset();
    // After every change of the order, once.
    void orderChanged();
    void directoriesChanged();
    void fileNameChanged(const QString &path);
    void savedChanged(bool saved);
    void preferencesChanged();

private:
    void TakeOut(OrderEdit &edit);
    void PutBack(OrderEdit &edit);
    void AppendPending(OrderEdit &edit);
    void RemoveAppended(OrderEdit &edit);
    void Reset(const QString &fileName);
    OpenResult Opened(const QString &path, const FileStamp &stamp, const OpenResult &result);
    void SetState(quint64 state);
    void MarkSaved();

    ReferenceDirectories m_directories;
    TPanelList m_order;
    QString m_fileName;
    // What the file m_stampPath held when it was opened, saved or named:
    // the order's file but while an order is being saved under another name.
    FileStamp m_stamp;
    QString m_stampPath;
    Preferences m_preferences;
    // Each state of the order the history can reach has its own number, so
    // undoing back to the saved state counts as saved again.
    quint64 m_state = 0;
    quint64 m_savedState = 0;
    quint64 m_lastState = 0;
};
