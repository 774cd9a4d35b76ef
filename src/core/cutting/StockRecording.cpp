#include "StockRecording.h"

#include "core/base/DurableSave.h"
#include "core/base/SystemError.h"
#include "core/base/TextFile.h"
#include "core/directories/FolderLock.h"
#include "core/directories/TOffcutList.h"
#include "core/directories/TSheetList.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QThread>

#include <cerrno>
#include <functional>
#include <tuple>

namespace {

constexpr int kLockPollMs = 50;

const QString kLayOutAgain = QStringLiteral(": раскройте заказ заново.");

struct Paths
{
    QString sheets;
    QString offcuts;
};

Paths PathsIn(const QString &folder)
{
    const QDir dir(folder);
    return {dir.filePath(TSheetList::FileName), dir.filePath(TOffcutList::FileName)};
}

Status TakeLock(FolderLock *lock, const QString &folder)
{
    const QDeadlineTimer deadline(StockRecording::LockWaitMs);
    while (!lock->TryLock()) {
        if (!lock->HeldByOther())
            return Status::Error(QStringLiteral("нет доступа на запись к папке справочников \"%1\".")
                                     .arg(QDir::toNativeSeparators(folder)));
        if (deadline.hasExpired())
            return Status::Error(FolderLock::BusyMessage(QDir::toNativeSeparators(folder), lock->LockHolder()));
        QThread::msleep(kLockPollMs);
    }
    return Status::Ok();
}

Status ReadBytes(const QString &path, StockRecording::FileBytes *bytes)
{
    bytes->reset();
    QFile file(path);
    if (!file.exists())
        return Status::Ok();
    if (const Status opened = TextFile::OpenForReading(&file); !opened)
        return opened;
    if (file.size() > StockRecording::FileMax)
        return Status::Error(QStringLiteral("файл «%1» больше %2 МБ")
                                 .arg(QFileInfo(path).fileName())
                                 .arg(StockRecording::FileMax / (1024 * 1024)));
    errno = 0;
    QByteArray read = file.read(StockRecording::FileMax + 1);
    if (file.error() != QFileDevice::NoError)
        return Status::Error(QStringLiteral("файл «%1» не прочитан: %2")
                                 .arg(QFileInfo(path).fileName(), SystemError::ReadReason(errno)));
    *bytes = std::move(read);
    return Status::Ok();
}

// Puts a file back as it was: its bytes, or no file at all.
Status WriteBytes(const QString &path, const StockRecording::FileBytes &bytes)
{
    if (bytes)
        return DurableSave::Write(path, *bytes);
    errno = 0;
    if (QFile::exists(path) && !QFile::remove(path))
        return Status::Error(
            QStringLiteral("файл «%1» не удален: %2").arg(QFileInfo(path).fileName(), SystemError::WriteReason(errno)));
    return Status::Ok();
}

Status Named(const QString &path, const Status &status)
{
    return status ? status : Status::Error(QFileInfo(path).fileName() + QStringLiteral(": ") + status.Text());
}

QString SheetText(const CutGroup &group, const SheetStock &stock)
{
    return QStringLiteral("%1 × %2 «%3»").arg(stock.length).arg(stock.width).arg(group.Name());
}

// The line of the offcut the plan cut, by its values: the line the layout
// read it from when that one still holds it, else any alike.
int OffcutLine(const TOffcutList &offcuts, const QList<int> &left, const CutGroup &group, const SheetStock &stock)
{
    int found = -1;
    for (int line : offcuts.LinesFor(group.type, group.colour)) {
        const TMyOffcut &o = offcuts.Item(line);
        if (left.at(line) <= 0 || o.Length != stock.length || o.Width != stock.width || o.Order != stock.from)
            continue;
        if (line == stock.offcutLine)
            return line;
        if (found < 0)
            found = line;
    }
    return found;
}

QString TakeOffcuts(const CuttingPlan &plan, TOffcutList *offcuts)
{
    QList<int> left;
    for (int i = 0; i < offcuts->Count(); ++i)
        left.append(offcuts->Item(i).Count);
    for (const MaterialPlan &m : plan.materials) {
        for (const PlanSheet &sheet : m.sheets) {
            const SheetStock &stock = m.job.sheets.at(sheet.stock);
            if (stock.offcutLine < 0)
                continue;
            const int line = OffcutLine(*offcuts, left, m.job.group, stock);
            if (line < 0) {
                const QString from = stock.from.isEmpty() ? QString() : QStringLiteral(" из «%1»").arg(stock.from);
                return QStringLiteral("остаток %1 × %2%3 («%4») уже израсходован")
                           .arg(stock.length)
                           .arg(stock.width)
                           .arg(from, m.job.group.Name())
                       + kLayOutAgain;
            }
            --left[line];
        }
    }
    for (int i = offcuts->Count() - 1; i >= 0; --i) {
        if (left.at(i) == 0)
            offcuts->Remove(i);
        else
            offcuts->Item(i).Count = left.at(i);
    }
    return {};
}

// The line of the sheet directory a sheet was cut from: the one the layout
// read when it still names that sheet, else the first of the material that does.
int SheetLine(const TSheetList &sheets, const CutGroup &group, const SheetStock &stock)
{
    int found = -1;
    for (const TMySheet *s : sheets.SheetsFor(group.type, group.colour)) {
        if (s->Length != stock.length || s->Width != stock.width)
            continue;
        const int line = sheets.IndexOf(s);
        if (line == stock.sheetLine)
            return line;
        if (found < 0)
            found = line;
    }
    return found;
}

QString LowerSheets(const CuttingPlan &plan, TSheetList *sheets, bool *changed)
{
    QMap<int, int> cut;
    QMap<int, QString> names;
    for (const MaterialPlan &m : plan.materials) {
        for (const PlanSheet &sheet : m.sheets) {
            const SheetStock &stock = m.job.sheets.at(sheet.stock);
            if (stock.offcutLine >= 0 || stock.sheetLine < 0 || stock.count <= 0)
                continue;
            const int line = SheetLine(*sheets, m.job.group, stock);
            if (line < 0)
                return QStringLiteral("листа %1 больше нет в справочнике листов").arg(SheetText(m.job.group, stock))
                       + kLayOutAgain;
            ++cut[line];
            names.insert(line, SheetText(m.job.group, stock));
        }
    }
    for (auto it = cut.cbegin(); it != cut.cend(); ++it) {
        TMySheet &sheet = sheets->Item(it.key());
        // A count of 0 is no stock but as many sheets as needed.
        if (sheet.Count == 0)
            continue;
        if (sheet.Count < it.value())
            return QStringLiteral("листов %1 на складе %2, а раскрой берет %3")
                       .arg(names.value(it.key()))
                       .arg(sheet.Count)
                       .arg(it.value())
                   + kLayOutAgain;
        sheet.Count -= it.value();
        *changed = true;
    }
    // A count of 0 reads as "as many as needed": a line whose sheets are all
    // cut leaves the directory rather than turn unlimited.
    const QList<int> lines = cut.keys();
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (sheets->Item(*line).Count == 0)
            sheets->Remove(*line);
    }
    return {};
}

bool Usable(const PlanRect &rect, const CuttingSettings &settings)
{
    const int small = settings.offcutLength;
    const int narrow = settings.offcutWidth;
    return (rect.length >= small && rect.width >= narrow) || (rect.length >= narrow && rect.width >= small);
}

// Alike offcuts of one order and day go on one line.
void AddOffcut(TOffcutList *offcuts, const TMyOffcut &offcut)
{
    for (int i = 0; i < offcuts->Count(); ++i) {
        TMyOffcut &o = offcuts->Item(i);
        TMyOffcut same = offcut;
        same.Count = o.Count;
        if (o == same && o.Count < TMyOffcut::CountMax) {
            ++o.Count;
            return;
        }
    }
    offcuts->Add(offcut);
}

bool AddOffcuts(const CuttingPlan &plan, const QString &order, const QDate &date, const CuttingSettings &settings,
                TOffcutList *offcuts)
{
    bool added = false;
    for (const MaterialPlan &m : plan.materials) {
        // A line of the directory names its material; pieces of none leave no stock.
        if (m.job.group.type.isEmpty())
            continue;
        for (const PlanSheet &sheet : m.sheets) {
            for (const PlanRect &rect : sheet.offcuts) {
                if (!Usable(rect, settings) || rect.length > TMyOffcut::SizeMax || rect.width > TMyOffcut::SizeMax)
                    continue;
                AddOffcut(offcuts,
                          TMyOffcut{m.job.group.type, m.job.group.colour, rect.length, rect.width, 1, order, date});
                added = true;
            }
        }
    }
    return added;
}

bool UsesOffcuts(const CuttingPlan &plan)
{
    for (const MaterialPlan &m : plan.materials) {
        for (const PlanSheet &sheet : m.sheets) {
            if (m.job.sheets.at(sheet.stock).offcutLine >= 0)
                return true;
        }
    }
    return false;
}

// Both files as the folder holds them now.
Status ReadBoth(const Paths &paths, StockRecording::FileBytes *sheets, StockRecording::FileBytes *offcuts)
{
    if (const Status read = ReadBytes(paths.sheets, sheets); !read)
        return read;
    return ReadBytes(paths.offcuts, offcuts);
}

// The offcuts first, then the sheets; when the sheets fail, the offcuts are
// put back as they were, so that the stock changes whole or not at all.
Status WriteBoth(const Paths &paths, const std::function<Status()> &offcuts, const std::function<Status()> &sheets,
                 const StockRecording::FileBytes &offcutsBefore)
{
    if (const Status written = offcuts(); !written)
        return written;
    const Status written = sheets();
    if (!written)
        (void)WriteBytes(paths.offcuts, offcutsBefore);
    return written;
}

} // namespace

Status StockRecording::Record(const CuttingPlan &plan, const QString &folder, const QString &order, const QDate &date,
                              const CuttingSettings &settings, Undo *undo, bool *refused)
{
    bool ignored = false;
    bool &refusal = refused ? *refused : ignored;
    refusal = false;
    FolderLock lock(folder);
    if (const Status locked = TakeLock(&lock, folder); !locked) {
        refusal = lock.HeldByOther();
        return Status::Error(NotRecorded + locked.Text());
    }
    const Paths paths = PathsIn(folder);
    Undo done{folder, {}, {}, {}, {}};
    if (const Status read = ReadBoth(paths, &done.sheetsBefore, &done.offcutsBefore); !read)
        return Status::Error(NotRecorded + read.Text());
    TSheetList sheets;
    TOffcutList offcuts;
    if (const Status loaded = Named(paths.sheets, sheets.LoadIfPresent(paths.sheets)); !loaded)
        return Status::Error(NotRecorded + loaded.Text());
    if (const Status loaded = Named(paths.offcuts, offcuts.LoadIfPresent(paths.offcuts)); !loaded)
        return Status::Error(NotRecorded + loaded.Text());
    bool sheetsChanged = false;
    QString missing = TakeOffcuts(plan, &offcuts);
    if (missing.isEmpty())
        missing = LowerSheets(plan, &sheets, &sheetsChanged);
    if (!missing.isEmpty()) {
        refusal = true;
        return Status::Error(NotRecorded + missing);
    }
    const bool offcutsChanged = AddOffcuts(plan, order, date, settings, &offcuts) || UsesOffcuts(plan);
    const Status written = WriteBoth(
        paths, [&] { return offcutsChanged ? Named(paths.offcuts, offcuts.Save(paths.offcuts)) : Status::Ok(); },
        [&] { return sheetsChanged ? Named(paths.sheets, sheets.Save(paths.sheets)) : Status::Ok(); },
        done.offcutsBefore);
    if (!written)
        return Status::Error(NotRecorded + written.Text());
    // What the files hold now is what an undo finds unless someone wrote since.
    if (const Status read = ReadBoth(paths, &done.sheetsAfter, &done.offcutsAfter); !read)
        return Status::Error(read.Text());
    *undo = done;
    return Status::Ok();
}

Status StockRecording::Revert(const Undo &undo)
{
    FolderLock lock(undo.folder);
    if (const Status locked = TakeLock(&lock, undo.folder); !locked)
        return Status::Error(NotUndone + locked.Text());
    const Paths paths = PathsIn(undo.folder);
    FileBytes sheets;
    FileBytes offcuts;
    if (const Status read = ReadBoth(paths, &sheets, &offcuts); !read)
        return Status::Error(NotUndone + read.Text());
    for (const auto &[now, after, path] : {std::tuple{&sheets, &undo.sheetsAfter, paths.sheets},
                                           std::tuple{&offcuts, &undo.offcutsAfter, paths.offcuts}}) {
        if (*now != *after)
            return Status::Error(NotUndone
                                 + QStringLiteral("файл «%1» изменен после учета (на другом рабочем месте учтен "
                                                  "другой раскрой или изменен справочник).")
                                       .arg(QFileInfo(path).fileName()));
    }
    const Status written = WriteBoth(
        paths,
        [&] { return offcuts != undo.offcutsBefore ? WriteBytes(paths.offcuts, undo.offcutsBefore) : Status::Ok(); },
        [&] { return sheets != undo.sheetsBefore ? WriteBytes(paths.sheets, undo.sheetsBefore) : Status::Ok(); },
        offcuts);
    return written ? written : Status::Error(NotUndone + written.Text());
}
