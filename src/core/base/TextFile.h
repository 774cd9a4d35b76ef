#pragma once

#include "Status.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QFile;
class QIODevice;

// Every data file of the program is 8-bit text in the Windows Cyrillic code
// page 1251 with CR LF after every line, because that is what the workshops'
// existing files and the other programs that read them use. This is the one
// place that reads and writes such files.
namespace TextFile {

QString Decode(const QByteArray &bytes);
inline const QString NotInCodePage = QStringLiteral("текст содержит знаки, которых нет в кодировке Windows-1251");
// Fails when the text holds a character that code page 1251 cannot carry:
// writing a "?" in its place would change the user's data silently.
bool Encode(const QString &text, QByteArray *bytes);

// Splits at CR LF, a lone CR or a lone LF; a final line end does not make an
// empty last line.
QStringList SplitLines(const QString &text);
// Calls the visitor (QStringView line -> Status) with every line of the
// text, split as SplitLines does, without copying them; stops at the first
// line the visitor refuses.
template <typename Visitor>
Status ForEachLine(QStringView text, Visitor &&visit)
{
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        const Status status = visit(text.mid(start, i - start));
        if (!status)
            return status;
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    return start < size ? visit(text.mid(start)) : Status::Ok();
}
// Every line followed by CR LF.
QString JoinLines(const QStringList &lines);

// Opens the file for reading; the status says why it could not be.
Status OpenForReading(QFile *file);
// Reads the whole file as lines, a block at a time, so that only the lines
// are held at the end. The status tells why a file could not be read.
Status ReadLines(const QString &path, QStringList *lines);
// Reads the file a block at a time and gives the visitor each line, decoded,
// so that only one block and one line are held besides what the visitor
// keeps. A file in another encoding and a line past the longest a file of the
// program holds stop the reading (LineReader). opened is called once the file could be opened; the visitor's
// refusal stops the reading, and the status then names the line.
Status ReadEachLine(const QString &path, const std::function<void()> &opened,
                    const std::function<QString(const QString &line)> &visit);
// The same over an open device; path names the file in messages.
Status ReadEachLine(QIODevice *device, const QString &path, const std::function<QString(const QString &line)> &visit);

// A text from a file as an error message quotes it: control characters
// shown by their codes ("\x09"), and cut after maxLength characters.
QString Visible(QStringView text, qsizetype maxLength = 80);

Status WriteLines(QIODevice *device, const QStringList &lines);
// Writes the whole file through DurableSave: a failed save leaves the old
// file whole.
Status WriteLines(const QString &path, const QStringList &lines);

} // namespace TextFile
