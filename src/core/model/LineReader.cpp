#include "LineReader.h"

#include <QIODevice>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The first CR or LF in [from, to), or to. Lines of order files are short,
// so one pass that looks for both, sixteen bytes at a step, beats a library
// search for each.
const char *LineEnd(const char *from, const char *to)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; to - from >= 16; from += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
        const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
        if (found)
            return from + __builtin_ctz(unsigned(found));
    }
#endif
    while (from < to && *from != '\r' && *from != '\n')
        ++from;
    return from;
}

} // namespace

LineReader::LineReader(QIODevice *device, qsizetype blockSize)
    : m_device(device)
    , m_buffer(BlockFor(device, blockSize), Qt::Uninitialized)
{
}

qsizetype LineReader::BlockFor(QIODevice *device, qsizetype blockSize)
{
    // Most files are far smaller than a block: one byte more than the file
    // holds it whole and tells its end at the first read.
    if (device->isSequential())
        return blockSize;
    return qBound(qsizetype(16), qsizetype(device->size() - device->pos()) + 1, blockSize);
}

bool LineReader::Next(std::string_view *line)
{
    for (;;) {
        const char *data = m_buffer.constData();
        const char *end = LineEnd(data + m_searched, data + m_end);
        // A CR at the end of the bytes read may be followed by an LF that
        // is still in the file.
        if (end < data + m_end && (*end == '\n' || end + 1 < data + m_end || m_atEnd))
            return Take(end - data, line);
        m_searched = end - data;
        if (m_atEnd)
            return m_begin < m_end && Take(m_end, line);
        Fill();
    }
}

bool LineReader::Take(qsizetype end, std::string_view *line)
{
    const char *data = m_buffer.constData();
    *line = std::string_view(data + m_begin, size_t(end - m_begin));
    m_begin = end + 1;
    if (end + 1 < m_end && data[end] == '\r' && data[end + 1] == '\n')
        ++m_begin;
    m_begin = qMin(m_begin, m_end);
    m_searched = m_begin;
    ++m_number;
    return true;
}

void LineReader::Fill()
{
    const qsizetype unread = m_end - m_begin;
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.constData() + m_begin, size_t(unread));
        m_searched -= m_begin;
        m_begin = 0;
        m_end = unread;
    }
    if (m_end == m_buffer.size()) // a line longer than the buffer
        m_buffer.resize(m_buffer.size() * 2);
    const qint64 read = m_device->read(m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (read < 0) {
        m_status = Status::Error(QStringLiteral("ошибка чтения: %1").arg(m_device->errorString()));
        m_atEnd = true;
        m_end = m_begin; // a partly read line is not given out
        m_searched = m_begin;
        return;
    }
    m_end += read;
    m_atEnd = read == 0;
}
