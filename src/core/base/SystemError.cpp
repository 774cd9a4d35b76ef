/*
 * Maps the C library's error codes to short Russian reasons, with separate wording for reading and
 * writing over a shared table of codes that read alike, and checks a path against the system's
 * length limits. An unknown code is still shown, as its number inside a generic read or write
 * message.
 */
#include "SystemError.h"

#include <QFile>

#include <cerrno>
#include <climits>

namespace SystemError {

namespace {

// The reasons that read the same whether a file was being read or written;
// empty for the others.
QString CommonReason(int error)
{
    switch (error) {
    case ENOENT: return QStringLiteral("файл или папка не найдены");
    case ENOTDIR: return QStringLiteral("часть пути - не папка");
    case EISDIR: return QStringLiteral("это папка, а не файл");
    case EIO: return QStringLiteral("ошибка ввода-вывода диска");
    case ENAMETOOLONG: return QStringLiteral("слишком длинное имя файла");
    case ELOOP: return QStringLiteral("символические ссылки в пути ведут по кругу");
    case EMFILE:
    case ENFILE: return QStringLiteral("открыто слишком много файлов");
    case ENOMEM: return QStringLiteral("не хватает памяти");
    case ENXIO:
    case ENODEV: return QStringLiteral("устройство не найдено");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("файл занят другой программой");
    case ESTALE: return QStringLiteral("файл на сетевом диске больше не доступен");
    case EOVERFLOW: return QStringLiteral("файл слишком велик");
    case ETIMEDOUT: return QStringLiteral("сетевой диск не отвечает");
    case EINTR: return QStringLiteral("операция прервана");
    default: return {};
    }
}

} // namespace

QString ReadReason(int error)
{
    // Permission codes are taken before the shared table, which has no entry for them, so both
    // read as a lack of rights to read.
    if (error == EACCES || error == EPERM)
        return QStringLiteral("нет прав на чтение");
    const QString common = CommonReason(error);
    return common.isEmpty() ? QStringLiteral("ошибка чтения (код %1)").arg(error) : common;
}

QString WriteReason(int error)
{
    // Codes listed here win over the shared table: ENOENT and EISDIR, which it also knows, are
    // reworded for writing, where the missing part is the folder and the name is taken by a
    // folder.
    switch (error) {
    case ENOSPC: return QStringLiteral("диск заполнен");
    case EDQUOT: return QStringLiteral("превышена дисковая квота");
    case EFBIG: return QStringLiteral("файл больше, чем разрешено записывать");
    case EROFS: return QStringLiteral("диск только для чтения");
    case EACCES:
    case EPERM: return QStringLiteral("нет прав на запись");
    case ENOENT: return QStringLiteral("папка не найдена");
    case EISDIR: return QStringLiteral("под этим именем уже есть папка");
    case EPIPE: return QStringLiteral("читающая программа закрыла канал");
    default: break;
    }
    const QString common = CommonReason(error);
    return common.isEmpty() ? QStringLiteral("ошибка записи (код %1)").arg(error) : common;
}

QString NameTooLong(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // PATH_MAX counts the terminating zero byte, so the longest allowed path is one byte shorter,
    // the limit the message gives.
    if (native.size() >= PATH_MAX)
        return QStringLiteral("путь длиннее, чем позволяет система (%1 байт, можно до %2)")
            .arg(native.size())
            .arg(PATH_MAX - 1);
    // Each part between slashes is measured in bytes of the system's file name encoding, not in
    // characters.
    for (const QByteArray &name : native.split('/')) {
        if (name.size() > NAME_MAX)
            return QStringLiteral("имя «%1…» длиннее, чем позволяет система (%2 байт, можно до %3)")
                .arg(QFile::decodeName(name.left(40)))
                .arg(name.size())
                .arg(NAME_MAX);
    }
    return {};
}

} // namespace SystemError
