#pragma once

#include "Status.h"

#include <QByteArray>
#include <QString>

#include <string_view>

class QIODevice;

// Reads a text file line by line as bytes, a block at a time, so that a
// large file is never held whole in memory. Lines end at CR LF, a lone CR
// or a lone LF; a final line end does not make an empty last line.
//
// Every reader of the program's files reads through here, so the refusals
// every file gets are made here: a file saved in UTF-16 or UTF-8, a line in
// UTF-8 pasted into a file in code page 1251, and a line
// longer than any line of the program's files (a damaged file, a device that
// never ends a line), whose reading would otherwise hold it whole.
class LineReader
{
public:
    static constexpr qsizetype MaxLineLength = 1024 * 1024;

    // name: the file's name, for messages.
    LineReader(QIODevice *device, const QString &name, qsizetype blockSize = 256 * 1024);

    // The next line without its line end, valid until the next call; false
    // at the end of the file or when reading stopped (see ReadStatus).
    bool Next(std::string_view *line);
    // Number of the line Next gave last, from 1.
    int LineNumber() const { return m_number; }
    // Why the reading stopped before the end of the file, in the user's
    // words, naming the file and the line.
    Status ReadStatus() const { return m_status; }

private:
    static qsizetype BlockFor(QIODevice *device, qsizetype blockSize);
    // Keeps the unread bytes and reads more after them.
    void Fill();
    bool Take(qsizetype end, std::string_view *line);
    bool Stop(const Status &status);

    QIODevice *m_device;
    QString m_name;
    QByteArray m_buffer;
    qsizetype m_begin = 0; // the unread bytes are [m_begin, m_end)
    qsizetype m_end = 0;
    qsizetype m_searched = 0; // no line end in [m_begin, m_searched)
    bool m_atEnd = false;
    bool m_startLooked = false; // whether the first bytes were looked at for UTF-16
    bool m_windows1251 = false; // a line read is no UTF-8: the file is in code page 1251
    int m_number = 0;
    Status m_status;
};
