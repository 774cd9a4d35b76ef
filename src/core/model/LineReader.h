#pragma once

#include "Status.h"

#include <QByteArray>

#include <string_view>

class QIODevice;

// Reads a text file line by line as bytes, a block at a time, so that a
// large file is never held whole in memory. Lines end at CR LF, a lone CR
// or a lone LF; a final line end does not make an empty last line.
class LineReader
{
public:
    explicit LineReader(QIODevice *device, qsizetype blockSize = 256 * 1024);

    // The next line without its line end, valid until the next call; false
    // at the end of the file or when reading failed (see ReadStatus).
    bool Next(std::string_view *line);
    // Number of the line Next gave last, from 1.
    int LineNumber() const { return m_number; }
    Status ReadStatus() const { return m_status; }

private:
    static qsizetype BlockFor(QIODevice *device, qsizetype blockSize);
    // Keeps the unread bytes and reads more after them.
    void Fill();
    bool Take(qsizetype end, std::string_view *line);

    QIODevice *m_device;
    QByteArray m_buffer;
    qsizetype m_begin = 0; // the unread bytes are [m_begin, m_end)
    qsizetype m_end = 0;
    qsizetype m_searched = 0; // no line end in [m_begin, m_searched)
    bool m_atEnd = false;
    int m_number = 0;
    Status m_status;
};
