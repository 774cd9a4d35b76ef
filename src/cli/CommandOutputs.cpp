/*
 * Guards the result files of one command run and undoes them when the run does not finish. The
 * constructor installs the object as the process's replace watch, so every DurableSave save during
 * its life first asks MayReplace or BeforeReplace and then reports Replaced or ReplacedKeeping,
 * each adding a backup entry. Add and Check vet the requested paths before anything is written.
 * Keep, called once every result is written, drops the backups and removes the old files' second
 * names; otherwise the destructor walks the backups and restores the old contents. Either way the
 * previous watch is put back and the held descriptors are closed.
 */
#include "CommandOutputs.h"

#include "core/base/Plural.h"
#include "core/base/SaveLeftovers.h"
#include "core/base/SystemError.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QIODevice>
#include <QTextStream>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CommandOutputs::CommandOutputs(const QStringList &inputs, QTextStream &err)
    : m_inputs(inputs)
    , m_err(err)
{
    // Saved so that the destructor can put the earlier watch back.
    m_before = DurableSave::SetReplaceWatch(this);
}

CommandOutputs::~CommandOutputs()
{
    // Restored first: PutBack saves through DurableSave::Write, and with this object still
    // watching, that save would pass through BeforeReplace here and append to m_backups while the
    // list is being walked.
    DurableSave::SetReplaceWatch(m_before);
    // A folder of thousands of drawings is one line, not thousands.
    QMap<QString, qsizetype> putBackInFolder;
    // Walked from last to first, so where one target was replaced more than once, the earliest
    // backup, which holds its bytes from before the run, is written last. Entries that are not
    // done are saves that never replaced their file, so they are skipped.
    for (qsizetype i = m_backups.size() - 1; i >= 0; --i) {
        const Backup &backup = m_backups.at(i);
        if (!backup.done)
            continue;
        if (!backup.ofMany)
            PutBack(backup);
        else if (PutBackOfMany(backup))
            ++putBackInFolder[QFileInfo(backup.target).path()];
    }
    // One line per folder: 120 drawings put back into one --svg folder print as a single line,
    // with the word for the count chosen by Plural::Count.
    for (auto folder = putBackInFolder.cbegin(); folder != putBackInFolder.cend(); ++folder)
        m_err << QStringLiteral("%1: прежние файлы возвращены (%2)")
                     .arg(folder.key(), Plural::Count(folder.value(), QStringLiteral("файл"), QStringLiteral("файла"),
                                                      QStringLiteral("файлов")))
              << "\n";
    // Closed only after the put-backs, which read the old bytes through these descriptors.
    CloseOld();
    ForgetNotes();
}

void CommandOutputs::Add(const QString &option, const QString &path, OutputTarget::Kind kind)
{
    if (!path.isEmpty())
        m_outputs.append({option, path, kind});
}

int CommandOutputs::Check()
{
    // Each file target is checked for its kind against every input before any pair is compared;
    // standard output needs no such check, and the first refusal ends the check.
    for (qsizetype i = 0; i < m_outputs.size(); ++i) {
        const Output &output = m_outputs.at(i);
        if (output.path == OutputTarget::StandardOutput)
            continue;
        if (const Status status = OutputTarget::Check(output.path, output.kind, m_inputs); !status) {
            m_err << status.Text() << "\n";
            return 2;
        }
    }
    // Two results in one file: the second would take the first one's place.
    for (qsizetype i = 0; i < m_outputs.size(); ++i) {
        for (qsizetype j = 0; j < i; ++j) {
            const Output &a = m_outputs.at(j);
            const Output &b = m_outputs.at(i);
            const bool bothStandard = a.path == OutputTarget::StandardOutput && b.path == a.path;
            // Two "-" outputs clash outright; file paths are compared through
            // OutputTarget::SameFile rather than as strings.
            if (bothStandard
                || (a.path != OutputTarget::StandardOutput && b.path != OutputTarget::StandardOutput
                    && OutputTarget::SameFile(a.path, b.path))) {
                // The later option is named first: layout adds --out, --pdf, --cuts and --labels
                // in that order, so "--out plan.csv --cuts plan.csv" reports --cuts before --out.
                m_err << QStringLiteral("%1 и %2: «%3» и «%4» - один и тот же файл; результаты пишутся в разные "
                                        "файлы")
                             .arg(b.option, a.option, b.path, a.path)
                      << "\n";
                return 2;
            }
        }
    }
    return 0;
}

void CommandOutputs::Keep()
{
    // The old files' second names are gathered and removed together; the backups are then cleared,
    // so the destructor that follows puts nothing back.
    QStringList kept;
    for (const Backup &backup : m_backups)
        kept.append(backup.kept);
    DurableSave::RemoveAll(kept);
    CloseOld();
    m_backups.clear();
    ForgetNotes();
}

void CommandOutputs::Noted(const QString &note)
{
    m_notes.append(note);
}

void CommandOutputs::ForgetNotes()
{
    for (const QString &note : std::as_const(m_notes))
        SaveLeftovers::Forget(note);
    m_notes.clear();
}

QString CommandOutputs::MayReplace(const QString &path, const QString &target)
{
    // A file the run rewrites may be replaced, but never through a name that
    // leads to another input.
    QStringList inputs = m_inputs;
    // With --record, Sheets.txt is both an input and rewritten: for a save to that path, every
    // input that is the same file is dropped from the list before the check, while a save to any
    // other path still meets the full list.
    for (const QString &rewritten : m_rewritten) {
        if (OutputTarget::SameFile(path, rewritten))
            inputs.removeIf([&](const QString &input) { return OutputTarget::SameFile(input, rewritten); });
    }
    // The target is checked as well when it differs from path; an empty return lets the save go
    // on, and any text refuses it.
    if (OutputTarget::LeadsToInput(path, inputs) || (target != path && OutputTarget::LeadsToInput(target, inputs)))
        return QStringLiteral("под этим именем теперь файл, который команда читает");
    return {};
}

void CommandOutputs::ReplacedKeeping(const QString &target, const QString &kept)
{
    // Entered as already done and with no descriptor (-1): the old file stays under its kept name,
    // which PutBackOfMany renames back.
    m_backups.append({target, -1, true, kept, true});
}

QString CommandOutputs::BeforeReplace(const QString &path, const QString &target)
{
    if (const QString refused = MayReplace(path, target); !refused.isEmpty())
        return refused;
    // The old file stays readable while it is open, also once its name has
    // gone to the new one.
    Backup backup{
        target, ::open(QFile::encodeName(target).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY), false, {}, false};
    // ENOENT means there was no old file: the entry keeps -1, and PutBack removes the new file
    // instead. Any other failure refuses the save, because the old bytes could not be restored.
    if (backup.old < 0 && errno != ENOENT)
        return QStringLiteral("старый файл не прочитан, чтобы вернуть его, если команда не допишет остальное: %1")
            .arg(SystemError::ReadReason(errno));
    // Not done until Replaced reports it, so a save that stops before replacing is never put back.
    m_backups.append(backup);
    return {};
}

void CommandOutputs::Replaced(const QString &target)
{
    // Only the newest entry is matched, which relies on BeforeReplace for this target having
    // appended last; otherwise nothing is marked.
    if (!m_backups.isEmpty() && m_backups.last().target == target)
        m_backups.last().done = true;
}

// The old bytes go back through the same save step; a file the run made is
// removed.
void CommandOutputs::PutBack(const Backup &backup)
{
    Status status;
    if (backup.old < 0) {
        if (!QFile::remove(backup.target))
            status = Status::Error(QStringLiteral("файл «%1» не удален").arg(backup.target));
    } else {
        bool filled = false;
        status = DurableSave::Write(
            backup.target,
            [&](QIODevice &device) {
                char block[1 << 16];
                ssize_t n = 0;
                // Reads 64 KiB blocks with pread at an explicit offset starting from 0, so the
                // descriptor's own position does not matter. The loop ends on 0 (end of file) or
                // on a negative read, and only the end of file counts as success.
                for (off_t at = 0; (n = ::pread(backup.old, block, sizeof block, at)) > 0; at += n) {
                    if (device.write(block, n) != n)
                        return false;
                }
                return n == 0;
            },
            &filled);
        // A save that succeeds while filled, as DurableSave::Write sets it, stays false is still
        // reported as an error.
        if (status && !filled)
            status = Status::Error(QStringLiteral("старый файл «%1» не прочитан").arg(backup.target));
    }
    if (status)
        m_err << backup.target
              << (backup.old < 0 ? QStringLiteral(": удален, прежнего файла не было")
                                 : QStringLiteral(": возвращен прежний файл"))
              << "\n";
    else
        m_err << status.Text() << QStringLiteral("; прежний файл не возвращен") << "\n";
}

// The old file's second name goes back to it, or the file the run made
// goes; the folder is not synced again: the old file was on the disk before
// the run. A file that cannot be put back is named.
bool CommandOutputs::PutBackOfMany(const Backup &backup)
{
    // With no kept name the file is new to this run; a file that is already gone counts as
    // removed.
    if (backup.kept.isEmpty()) {
        if (QFile::remove(backup.target) || !QFileInfo::exists(backup.target))
            return true;
        m_err << QStringLiteral("файл «%1» не удален").arg(backup.target) << "\n";
        return false;
    }
    // The rename puts the old file back over the new one in one step; on failure the old file
    // stays under its kept name, and that name is printed.
    if (::rename(QFile::encodeName(backup.kept).constData(), QFile::encodeName(backup.target).constData()) == 0)
        return true;
    m_err << QStringLiteral("файл «%1» не возвращен: %2; прежний файл остался под именем «%3»")
                 .arg(backup.target, SystemError::WriteReason(errno), backup.kept)
          << "\n";
    return false;
}

void CommandOutputs::CloseOld()
{
    for (Backup &backup : m_backups) {
        if (backup.old >= 0)
            ::close(backup.old);
        // Set to -1 after closing, so a second call (from Keep and then the destructor) closes
        // nothing twice.
        backup.old = -1;
    }
}
