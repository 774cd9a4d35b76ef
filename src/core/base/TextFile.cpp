/*
 * Reads and writes the program's line-based text files. CodePage turns bytes to text and back,
 * ForEachLine splits text into lines and JoinLines ends each line with CR LF. Reading first goes
 * through OpenForReading, which turns a missing file, a folder or a failed open into a message.
 * LineReader then hands each line's bytes to a visitor, decoded, and the visitor may stop the
 * read. Writing encodes the whole joined text before anything is written, and the path form saves
 * through DurableSave.
 */
#include "TextFile.h"

#include "CodePage.h"
#include "DurableSave.h"
#include "LineReader.h"
#include "SystemError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace TextFile {

QString Decode(const QByteArray &bytes)
{
    return CodePage::Decode(bytes);
}

bool Encode(const QString &text, QByteArray *bytes)
{
    return CodePage::Encode(text, bytes);
}

QStringList SplitLines(const QString &text)
{
    QStringList lines;
    (void)ForEachLine(text, [&](QStringView line) {
        lines.append(line.toString());
        return Status::Ok();
    });
    return lines;
}

QString JoinLines(const QStringList &lines)
{
    QString text;
    // Each line needs two more characters for CR LF, so lines "ab" and "" reserve 6, and the
    // appends below never reallocate.
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

Status OpenForReading(QFile *file)
{
    const QFileInfo info(*file);
    const QString name = info.fileName();
    if (!info.exists()) {
        // When the name is too long for the system, the message gives the system's reason and cuts
        // the name to 40 characters.
        const QString tooLong = SystemError::NameTooLong(info.absoluteFilePath());
        return Status::Error(tooLong.isEmpty()
                                 ? QStringLiteral("файл «%1» не найден").arg(name)
                                 : QStringLiteral("файл «%1…» не открыт: %2").arg(name.left(40), tooLong));
    }
    // The toolkit opens a folder and only then refuses it, in its own words.
    if (info.isDir())
        return Status::Error(QStringLiteral("«%1» - папка, а не файл").arg(name));
    // Cleared so that a value left from an earlier call is not reported; a zero after the failure
    // gives the general text.
    errno = 0;
    if (!file->open(QIODevice::ReadOnly)) {
        const int error = errno;
        return Status::Error(
            QStringLiteral("не удалось открыть файл «%1»: %2")
                .arg(name, error ? SystemError::ReadReason(error) : QStringLiteral("ошибка открытия")));
    }
    return Status::Ok();
}

Status ReadEachLine(const QString &path, const std::function<void()> &opened,
                    const std::function<QString(const QString &line)> &visit)
{
    QFile file(path);
    const Status status = OpenForReading(&file);
    if (!status)
        return status;
    // Called only after a successful open and before the first line is read.
    opened();
    return ReadEachLine(&file, path, visit);
}

Status ReadEachLine(QIODevice *device, const QString &path, const std::function<QString(const QString &line)> &visit)
{
    LineReader reader(device, QFileInfo(path).fileName());
    std::string_view bytes;
    while (reader.Next(&bytes)) {
        const QString error = visit(CodePage::Decode(bytes));
        // A non-empty string from the visitor is its refusal, and the error carries the reader's
        // current line number.
        if (!error.isEmpty())
            return Status::Error(error, reader.LineNumber());
    }
    return reader.ReadStatus();
}

QString Visible(QStringView text, qsizetype maxLength)
{
    QString shown;
    const QStringView part = text.left(maxLength);
    for (const QChar c : part) {
        // Characters below 0x20 and DEL become two upper-case hex digits, so a tab shows as \x09.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            shown += QStringLiteral("\\x") + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            shown += c;
    }
    // The ellipsis marks only a cut text: with maxLength 80, a text of 81 characters gets one and
    // a text of 80 does not.
    if (text.size() > maxLength)
        shown += u'…';
    return shown;
}

Status ReadLines(const QString &path, QStringList *lines)
{
    // Read a line at a time into a list of its own, so that a file that
    // fails halfway leaves the caller's list as it was.
    QStringList read;
    const Status status = ReadEachLine(
        path, [] {},
        [&](const QString &line) {
            read.append(line);
            return QString();
        });
    if (status)
        *lines = std::move(read);
    return status;
}

Status WriteLines(QIODevice *device, const QStringList &lines)
{
    QByteArray bytes;
    // Encoding comes first, so a character outside the code page leaves the device untouched.
    if (!Encode(JoinLines(lines), &bytes))
        return Status::Error(NotInCodePage);
    // A short write counts as a failure, as does a write that fails outright.
    if (device->write(bytes) != bytes.size())
        return Status::Error(QStringLiteral("ошибка записи: %1").arg(device->errorString()));
    return Status::Ok();
}

Status WriteLines(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    if (!Encode(JoinLines(lines), &bytes))
        return Status::Error(QStringLiteral("файл «%1» не записан: %2").arg(QFileInfo(path).fileName(), NotInCodePage));
    return DurableSave::Write(path, bytes);
}

} // namespace TextFile
