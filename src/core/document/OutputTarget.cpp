#include "OutputTarget.h"

#include "OrderOpening.h"

#include "core/cutting/CutsCsv.h"
#include "core/cutting/PlanCsv.h"
#include "core/interchange/CsvExport.h"
#include "core/base/DurableSave.h"
#include "core/base/SystemError.h"
#include "core/model/TPanelList.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace OutputTarget {

namespace {

// Enough for the first lines of an order and the header of a table.
constexpr qint64 kHeadSize = 4096;

QString KindName(Kind kind)
{
    switch (kind) {
    case Kind::Order: return QStringLiteral("файл заказа");
    case Kind::Pdf: return QStringLiteral("файл PDF");
    case Kind::Csv: return QStringLiteral("таблица CSV этой программы");
    case Kind::Table: return QStringLiteral("таблица dBase");
    case Kind::Plan: return QStringLiteral("план раскроя");
    case Kind::Cuts: return QStringLiteral("таблица резов");
    case Kind::Dxf: return QStringLiteral("чертеж DXF");
    case Kind::Svg: return QStringLiteral("рисунок SVG");
    }
    return {};
}

Status Refused(const QString &path, const QString &why)
{
    return Status::Error(QStringLiteral("«%1» %2; укажите другое имя").arg(path, why));
}

bool StatOf(const QString &path, struct stat *info)
{
    return ::stat(QFile::encodeName(path).constData(), info) == 0;
}

// Where a save of a path puts its file: the file there, or, while there is
// none, the folder and the name it would get.
struct Place
{
    bool exists = false;
    bool folderFound = false;
    struct stat file = {};
    struct stat folder = {};
    QString name;
};

Place PlaceOf(const QString &path)
{
    Place place;
    const QString target = DurableSave::Target(path);
    place.exists = StatOf(target, &place.file);
    if (!place.exists) {
        const QFileInfo info(target);
        place.folderFound = StatOf(info.absolutePath(), &place.folder);
        place.name = info.fileName();
    }
    return place;
}

bool SamePlace(const Place &a, const Place &b)
{
    if (a.exists || b.exists)
        return a.exists && b.exists && a.file.st_dev == b.file.st_dev && a.file.st_ino == b.file.st_ino;
    return a.folderFound && b.folderFound && a.folder.st_dev == b.folder.st_dev && a.folder.st_ino == b.folder.st_ino
           && a.name == b.name;
}

QByteArray::size_type LineEnd(const QByteArray &bytes, QByteArray::size_type from)
{
    QByteArray::size_type end = from;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
        ++end;
    return end;
}

// "<box:panel>" and the panel's keys, as the order file's writer begins
// every panel. The rules file has the same shape; its panels have a height
// and a depth, which an order's never have, and no length.
bool IsOrder(const QByteArray &head)
{
    QByteArray::size_type end = LineEnd(head, 0);
    const QByteArray first = head.left(end);
    if (!first.startsWith('<') || first.startsWith("</") || !first.endsWith('>') || !first.contains(':'))
        return false;
    bool orderKey = false;
    while (end < head.size()) {
        while (end < head.size() && (head[end] == '\r' || head[end] == '\n'))
            ++end;
        const QByteArray::size_type start = end;
        end = LineEnd(head, start);
        const QByteArray line = head.mid(start, end - start).toLower();
        if (line.startsWith("</"))
            break;
        if (line.startsWith("height") || line.startsWith("depth"))
            return false;
        for (const char *key : {"length=", "kkol=", "kdescription=", "ktype=", "shem="})
            orderKey = orderKey || line.startsWith(key);
    }
    return orderKey;
}

// The header row this program writes, with or without its byte-order mark.
bool IsOurCsv(const QByteArray &head)
{
    static const QByteArray firstField = CsvExport::Rows(TPanelList(), false).first().first().toUtf8() + ';';
    const QByteArray text = head.startsWith("\xEF\xBB\xBF") ? head.mid(3) : head;
    return text.startsWith(firstField);
}

// A header row of the cutting tables, with or without its byte-order mark.
bool HasHeader(const QByteArray &head, const QString &header)
{
    const QByteArray text = head.startsWith("\xEF\xBB\xBF") ? head.mid(3) : head;
    return text.startsWith(header.toUtf8());
}

// A dBase header: a known version byte, a date of last change, a header
// of at least one field and records of at least one byte.
bool IsTable(const QByteArray &head)
{
    if (head.size() < 32)
        return false;
    const auto byte = [&](int at) { return quint8(head[at]); };
    static const quint8 versions[] = {0x02, 0x03, 0x04, 0x05, 0x30, 0x31, 0x32, 0x43, 0x63,
                                      0x7B, 0x83, 0x8B, 0x8E, 0xCB, 0xE5, 0xF5, 0xFB};
    if (std::find(std::begin(versions), std::end(versions), byte(0)) == std::end(versions))
        return false;
    const int headerLength = byte(8) | byte(9) << 8;
    const int recordLength = byte(10) | byte(11) << 8;
    return byte(2) >= 1 && byte(2) <= 12 && byte(3) >= 1 && byte(3) <= 31 && headerLength >= 33 && recordLength >= 1;
}

} // namespace

bool IsOfKind(const QByteArray &head, Kind kind)
{
    switch (kind) {
    case Kind::Order: return IsOrder(head);
    case Kind::Pdf: return head.startsWith("%PDF");
    case Kind::Csv: return IsOurCsv(head);
    case Kind::Table: return IsTable(head);
    case Kind::Plan: return HasHeader(head, PlanCsv::Columns());
    case Kind::Cuts: return HasHeader(head, CutsCsv::Header());
    case Kind::Dxf: return head.trimmed().startsWith("0") && head.left(64).contains("SECTION");
    case Kind::Svg: return head.contains("<svg");
    }
    return false;
}

bool LeadsToInput(const QString &path, const QStringList &inputs)
{
    const Place place = PlaceOf(path);
    return std::any_of(inputs.begin(), inputs.end(), [&](const QString &input) {
        return !input.isEmpty() && input != StandardOutput && SamePlace(place, PlaceOf(input));
    });
}

bool SameFile(const QString &a, const QString &b)
{
    const Place first = PlaceOf(a);
    // A device is written into, not replaced: both may go to "/dev/null".
    return !(first.exists && S_ISCHR(first.file.st_mode)) && SamePlace(first, PlaceOf(b));
}

bool HoldsOtherKind(const QString &path, Kind kind)
{
    struct stat info;
    if (!StatOf(path, &info) || !S_ISREG(info.st_mode) || info.st_size == 0)
        return false;
    QFile file(path);
    return !file.open(QIODevice::ReadOnly) || !IsOfKind(file.read(kHeadSize), kind);
}

Status Check(const QString &path, Kind kind, const QStringList &inputs)
{
    if (LeadsToInput(path, inputs))
        return Refused(path, QStringLiteral("- файл, который команда читает: результат в него не записывается"));
    if (kind == Kind::Order && OrderOpening::IsFirstGenerationName(path))
        return Refused(path, FirstGenerationName);
    struct stat target;
    if (!StatOf(path, &target))
        return Status::Ok(); // a new file, or a folder the save will name
    if (S_ISDIR(target.st_mode))
        return Refused(path, QStringLiteral("- папка"));
    if (S_ISFIFO(target.st_mode) || S_ISCHR(target.st_mode)) {
        // A table is read before it is written; a pipe or a device has no
        // table to read.
        if (kind == Kind::Table)
            return Refused(path, QStringLiteral("- не %1").arg(KindName(kind)));
        return Status::Ok();
    }
    if (!S_ISREG(target.st_mode))
        return Refused(path, QStringLiteral("- не файл, не канал и не символьное устройство"));
    if (target.st_size == 0)
        return Status::Ok();
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const QString reason = SystemError::ReadReason(errno);
        return Refused(path,
                       QStringLiteral("не прочитан, чтобы убедиться, что это %1: %2").arg(KindName(kind), reason));
    }
    if (!IsOfKind(file.read(kHeadSize), kind))
        return Refused(
            path, QStringLiteral("- не %1, а существующий файл другого рода не перезаписывается").arg(KindName(kind)));
    return Status::Ok();
}

Status Write(const QString &path, const QByteArray &bytes)
{
    if (path != StandardOutput)
        return DurableSave::Write(path, bytes);
    std::fflush(stdout);
    return DurableSave::WriteStream(STDOUT_FILENO, QStringLiteral("стандартный вывод"), bytes);
}

Status Write(const QString &path, const std::function<bool(QIODevice &)> &fill, bool *filled)
{
    if (path != StandardOutput)
        return DurableSave::Write(path, fill, filled);
    std::fflush(stdout);
    return DurableSave::WriteStream(STDOUT_FILENO, QStringLiteral("стандартный вывод"), fill, filled);
}

} // namespace OutputTarget
