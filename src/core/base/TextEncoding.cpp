/*
 * Tells files saved in UTF-8 or UTF-16 apart from code page 1251 ones by their bytes, and words
 * the refusal. Utf8Length validates one multi-byte UTF-8 sequence for both UTF-8 checks: IsUtf8
 * asks only that the bytes be valid, while IsUtf8Text also asks that they read as Russian.
 */
#include "TextEncoding.h"

namespace TextEncoding {

namespace {

// The length of the valid UTF-8 character beyond ASCII at p, or 0.
int Utf8Length(const unsigned char *p, const unsigned char *end)
{
    const unsigned char c = *p;
    int more = 0;
    // The first continuation byte's range narrows for E0, ED, F0 and F4, where UTF-8 would
    // otherwise allow overlong forms, surrogates or code points past U+10FFFF; C0, C1 and F5 and
    // above are never lead bytes.
    unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF)
        more = 1;
    else if (c >= 0xE0 && c <= 0xEF) {
        more = 2;
        if (c == 0xE0)
            low = 0xA0;
        else if (c == 0xED)
            high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        more = 3;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F;
    } else
        return 0;
    // A sequence cut short by the end is invalid: a lead needing two more bytes with only one left
    // gives 0.
    if (end - p <= more)
        return 0;
    for (int i = 1; i <= more; ++i) {
        const unsigned char next = p[i];
        if (i == 1 ? (next < low || next > high) : (next < 0x80 || next > 0xBF))
            return 0;
    }
    return more + 1;
}

} // namespace

bool IsUtf8Text(std::string_view line)
{
    bool russian = false;
    bool previousRussian = false;
    const auto *p = reinterpret_cast<const unsigned char *>(line.data());
    const auto *end = p + line.size();
    while (p < end) {
        if (*p < 0x80) {
            previousRussian = false;
            ++p;
            continue;
        }
        const int length = Utf8Length(p, end);
        if (length == 0)
            return false;
        // Four-byte characters decode to 0 here, so they count as neither letters nor signs.
        const char32_t c = length == 2   ? char32_t((p[0] & 0x1F) << 6 | (p[1] & 0x3F))
                           : length == 3 ? char32_t((p[0] & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F))
                                         : 0;
        const bool letter = (c >= 0x410 && c <= 0x44F) || c == 0x401 || c == 0x451;
        // Once set, russian stays true; any ASCII byte clears previousRussian, so "Д д" with a
        // space counts nothing while "да" counts.
        russian = russian || (letter && previousRussian) || (c >= 0x2010 && c <= 0x213F);
        previousRussian = letter;
        p += length;
    }
    return russian;
}

bool IsUtf8(std::string_view bytes)
{
    bool beyondAscii = false;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const int length = Utf8Length(p, end);
        if (length == 0)
            return false;
        beyondAscii = true;
        p += length;
    }
    return beyondAscii;
}

bool IsUtf16(std::string_view head)
{
    if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF"))
        return true;
    // Two zero bytes at least, so that one stray zero in a damaged file is
    // not taken for an encoding, and all in the same half of their pairs.
    const size_t size = qMin(head.size(), size_t(512)) & ~size_t(1);
    int zeros[2] = {0, 0};
    for (size_t i = 0; i < size; ++i) {
        if (head[i] == '\0')
            ++zeros[i % 2];
    }
    // The zeros of Latin text in UTF-16 fall all in even or all in odd positions, by byte order;
    // zeros in both mean neither.
    return (zeros[0] == 0) != (zeros[1] == 0) && zeros[0] + zeros[1] >= 2;
}

Status Refusal(const QString &fileName, const QString &encoding, int line)
{
    return Status::Error(QStringLiteral("файл «%1» записан в кодировке %2, а программа читает файлы в кодировке "
                                        "Windows-1251: сохраните его в Windows-1251")
                             .arg(fileName, encoding),
                         line);
}

Status MixedRefusal(const QString &fileName, int line)
{
    return Status::Error(QStringLiteral("в файле «%1» эта строка записана в кодировке UTF-8, а остальные — в "
                                        "Windows-1251: сохраните файл целиком в Windows-1251")
                             .arg(fileName),
                         line);
}

} // namespace TextEncoding
