#pragma once

#include "core/document/OutputTarget.h"
#include "core/base/DurableSave.h"

#include <QList>
#include <QStringList>

class QTextStream;

// The results one run of a command writes, checked and kept together: none
// goes over a file the run reads, nor over the file of another, and when
// the run ends without all of them written (a later one failed), those
// written are put back as they were, so that new diagrams never stand
// beside an old plan. While it lives, every save of the process is checked
// again at the moment of replacing: a name may have been made a link to an
// input while the command worked.
class CommandOutputs : private DurableSave::ReplaceWatch
{
public:
    // inputs: every file the run reads (see CommandSupport::Inputs).
    CommandOutputs(const QStringList &inputs, QTextStream &err);
    ~CommandOutputs() override;
    CommandOutputs(const CommandOutputs &) = delete;
    CommandOutputs &operator=(const CommandOutputs &) = delete;

    // One result, given by its option; an empty path (the option not
    // given) is left out, "-" is standard output.
    void Add(const QString &option, const QString &path, OutputTarget::Kind kind);
    // A file the run reads and writes back changed (the stock a layout is
    // recorded into): its save passes the check at replacing, and it is put
    // back with the others when the run fails.
    void Rewrites(const QString &path) { m_rewritten.append(path); }
    // 0 when every result may be written where it is asked for; otherwise 2,
    // the reason printed.
    int Check();
    // Every result is written: the new files stay.
    void Keep();

private:
    struct Output
    {
        QString option;
        QString path;
        OutputTarget::Kind kind;
    };
    // A file a save of this run replaced, and the old one, held open until
    // the run is over; -1 when there was none.
    // A save of many files keeps the old file under another name instead.
    struct Backup
    {
        QString target;
        int old = -1;
        bool done = false;
        QString kept;
        bool ofMany = false;
    };

    QString BeforeReplace(const QString &path, const QString &target) override;
    void Replaced(const QString &target) override;
    QString MayReplace(const QString &path, const QString &target) override;
    void ReplacedKeeping(const QString &target, const QString &kept) override;
    void Noted(const QString &note) override;
    void ForgetNotes();
    void PutBack(const Backup &backup);
    void CloseOld();
    bool PutBackOfMany(const Backup &backup);

    QStringList m_inputs;
    QTextStream &m_err;
    QStringList m_rewritten;
    QList<Output> m_outputs;
    QList<Backup> m_backups;
    QStringList m_notes;
    DurableSave::ReplaceWatch *m_before = nullptr;
};
