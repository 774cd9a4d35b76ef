#include "LineReader.h"

#include "SystemError.h"
#include "TextEncoding.h"

#include <QIODevice>

#include <algorithm>
#include <cerrno>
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

LineReader::LineReader(QIODevice *device, const QString &name, qsizetype blockSize)
    : m_device(device)
    , m_name(name)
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
        if (m_searched - m_begin > MaxLineLength)
            return Stop(Status::Error(QStringLiteral("файл «%1» не читается дальше этой строки: она длиннее 1 МБ "
                                                     "(файл поврежден или это не файл программы)")
                                          .arg(m_name),
                                      m_number + 1));
        if (m_atEnd)
            return m_begin < m_end && Take(m_end, line);
        Fill();
        if (!m_startLooked && (m_atEnd || m_end >= 2)) {
            m_startLooked = true;
            if (TextEncoding::IsUtf16(std::string_view(m_buffer.constData(), size_t(m_end))))
                return Stop(TextEncoding::Refusal(m_name, QStringLiteral("UTF-16")));
        }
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
    // Every line is looked at: a line pasted in from a file in UTF-8 would
    // otherwise come in as nonsense letters.
    if (std::any_of(line->begin(), line->end(), [](char c) { return quint8(c) >= 0x80; })) {
        const bool marked = m_number == 1 && line->starts_with("\xEF\xBB\xBF"); // UTF-8's byte-order mark
        if (marked || TextEncoding::IsUtf8Text(*line))
            return Stop(m_windows1251 ? TextEncoding::MixedRefusal(m_name, m_number)
                                      : TextEncoding::Refusal(m_name, QStringLiteral("UTF-8"), m_number));
        m_windows1251 = m_windows1251 || !TextEncoding::IsUtf8(*line);
    }
    return true;
}

bool LineReader::Stop(const Status &status)
{
    m_status = status;
    m_atEnd = true;
    m_begin = m_end = m_searched = 0;
    return false;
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
    // A line longer than the buffer; the buffer grows only as far as the
    // longest line read needs, so that a file without line ends is refused
    // without being held.
    if (m_end == m_buffer.size())
        m_buffer.resize(qMax(m_buffer.size() + 1, qMin(m_buffer.size() * 2, MaxLineLength + 2)));
    errno = 0;
    const qint64 read = m_device->read(m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (read < 0) {
        const int error = errno;
        // A partly read line is not given out.
        Stop(Status::Error(QStringLiteral("файл «%1» не прочитан: %2")
                               .arg(m_name, error ? SystemError::ReadReason(error) : QStringLiteral("ошибка чтения"))));
        return;
    }
    m_end += read;
    m_atEnd = read == 0;
}
