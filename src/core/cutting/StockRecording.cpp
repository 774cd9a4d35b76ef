#include "StockRecording.h"

#include "core/base/DurableSave.h"
#include "core/base/StoredText.h"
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
#include <map>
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
// read when it still names that sheet, else the first of the material that
// does. Lines move when another recording or the editor takes one out, so a
// line is known by its colour, size and texture, not by its place alone: a
// colour's own line and the type's line for any colour may hold alike sheets.
int SheetLine(const TSheetList &sheets, const CutGroup &group, const SheetStock &stock)
{
    int found = -1;
    for (const TMySheet *s : sheets.SheetsFor(group.type, group.colour)) {
        if (s->Length != stock.length || s->Width != stock.width || s->Texture != stock.texture
            || s->NShem.compare(stock.lineColour, Qt::CaseInsensitive) != 0)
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

// The order's name as the offcut file can carry it, a character code page
// 1251 has not as "?": the name only tells where an offcut came from, and an
// order named in another script must not stop the recording.
QString InCodePage(QString text)
{
    for (QString foreign = StoredText::Unencodable(text); !foreign.isEmpty(); foreign = StoredText::Unencodable(text))
        text.replace(foreign, QStringLiteral("?"));
    return text;
}

// Whose offcut a sheet leaves: of several orders laid out together, those
// whose pieces it carries, by their number; else the one order.
QString OrdersOn(const MaterialPlan &m, const PlanSheet &sheet, const QString &order)
{
    std::map<int, QString> orders;
    for (const PlacedPiece &piece : sheet.pieces) {
        const CutLine &line = m.job.group.lines.at(piece.line);
        QString name = line.order;
        // A cut list's pieces carry its file name; its stock goes under the
        // name without ".csv", as when the list is laid out alone.
        if (name.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
            name.chop(4);
        if (!name.isEmpty())
            orders.emplace(line.input, name);
    }
    if (orders.empty())
        return order;
    QStringList names;
    for (const auto &[input, name] : orders) {
        if (!names.contains(name))
            names.append(name);
    }
    return names.join(QStringLiteral(", "));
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
            const QString from = InCodePage(OrdersOn(m, sheet, order));
            for (const PlanRect &rect : sheet.offcuts) {
                if (!Usable(rect, settings) || rect.length > TMyOffcut::SizeMax || rect.width > TMyOffcut::SizeMax)
                    continue;
                AddOffcut(offcuts,
                          TMyOffcut{m.job.group.type, m.job.group.colour, rect.length, rect.width, 1, from, date});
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

// What the two files hold, or are to hold.
struct Stock
{
    StockRecording::FileBytes sheets;
    StockRecording::FileBytes offcuts;
};

// Both files as the folder holds them now.
Status ReadBoth(const Paths &paths, Stock *stock)
{
    if (const Status read = ReadBytes(paths.sheets, &stock->sheets); !read)
        return read;
    return ReadBytes(paths.offcuts, &stock->offcuts);
}

// After a failed write, each file that is not as it was is put back: a save
// can fail after its file took the old one's place (the folder not synced),
// so the files are read again rather than trusted. Empty when both are as
// they were, else which are left changed.
QStringList PutBack(const Paths &paths, const Stock &before)
{
    Stock now;
    const bool read = ReadBoth(paths, &now).IsOk();
    QStringList left;
    for (const auto &[was, is, path] : {std::tuple{&before.offcuts, &now.offcuts, paths.offcuts},
                                        std::tuple{&before.sheets, &now.sheets, paths.sheets}}) {
        if ((!read || *is != *was) && !WriteBytes(path, *was))
            left.append(QStringLiteral("«%1»").arg(QFileInfo(path).fileName()));
    }
    return left;
}

// Writes the files that change, the offcuts first; when one fails, both are
// put back as they were, so that the stock changes whole or not at all.
// *partly tells when one could not be put back.
Status WriteBoth(const Paths &paths, const Stock &before, const Stock &after, bool *partly)
{
    *partly = false;
    Status written = Status::Ok();
    if (after.offcuts != before.offcuts)
        written = Named(paths.offcuts, WriteBytes(paths.offcuts, after.offcuts));
    if (written && after.sheets != before.sheets)
        written = Named(paths.sheets, WriteBytes(paths.sheets, after.sheets));
    if (written)
        return written;
    const QStringList left = PutBack(paths, before);
    if (left.isEmpty())
        return written;
    *partly = true;
    const QString files =
        left.size() == 1 ? QStringLiteral("прежний файл %1 не восстановлен").arg(left.first())
                         : QStringLiteral("прежние файлы %1 не восстановлены").arg(left.join(QStringLiteral(" и ")));
    return Status::Error(written.Text() + QStringLiteral("; %1, проверьте остатки и листы в справочниках.").arg(files));
}

// The bytes a list is saved as; an error naming the line when it holds a
// character the file's code page has not.
Status Encoded(const QString &path, const QStringList &lines, StockRecording::FileBytes *bytes)
{
    QByteArray encoded;
    if (TextFile::Encode(TextFile::JoinLines(lines), &encoded)) {
        *bytes = std::move(encoded);
        return Status::Ok();
    }
    QString line;
    for (const QString &l : lines) {
        if (!TextFile::Encode(l, &encoded)) {
            line = l;
            break;
        }
    }
    return Status::Error(QStringLiteral("файл «%1» не записан, строка «%2»: %3")
                             .arg(QFileInfo(path).fileName(), TextFile::Visible(line), TextFile::NotInCodePage));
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
    Stock before;
    if (const Status read = ReadBoth(paths, &before); !read)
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
    Stock after = before;
    if (offcutsChanged) {
        if (const Status encoded = Encoded(paths.offcuts, offcuts.Lines(), &after.offcuts); !encoded)
            return Status::Error(NotRecorded + encoded.Text());
    }
    if (sheetsChanged) {
        if (const Status encoded = Encoded(paths.sheets, sheets.Lines(), &after.sheets); !encoded)
            return Status::Error(NotRecorded + encoded.Text());
    }
    bool partly = false;
    if (const Status written = WriteBoth(paths, before, after, &partly); !written)
        return Status::Error((partly ? PartlyRecorded : NotRecorded) + written.Text());
    *undo = Undo{folder, before.sheets, before.offcuts, after.sheets, after.offcuts};
    return Status::Ok();
}

Status StockRecording::Revert(const Undo &undo)
{
    FolderLock lock(undo.folder);
    if (const Status locked = TakeLock(&lock, undo.folder); !locked)
        return Status::Error(NotUndone + locked.Text());
    const Paths paths = PathsIn(undo.folder);
    Stock now;
    if (const Status read = ReadBoth(paths, &now); !read)
        return Status::Error(NotUndone + read.Text());
    for (const auto &[is, after, path] : {std::tuple{&now.sheets, &undo.sheetsAfter, paths.sheets},
                                          std::tuple{&now.offcuts, &undo.offcutsAfter, paths.offcuts}}) {
        if (*is != *after)
            return Status::Error(NotUndone
                                 + QStringLiteral("файл «%1» изменен после учета (на другом рабочем месте учтен "
                                                  "другой раскрой или изменен справочник).")
                                       .arg(QFileInfo(path).fileName()));
    }
    bool partly = false;
    const Status written = WriteBoth(paths, now, Stock{undo.sheetsBefore, undo.offcutsBefore}, &partly);
    return written ? written : Status::Error((partly ? PartlyUndone : NotUndone) + written.Text());
}
