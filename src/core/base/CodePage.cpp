/*
 * Converts between text and code page 1251 through a 256-entry table built once from the
 * platform's decoder, plus a reverse table from UTF-16 code unit to byte, built on the first
 * encode. Decode maps each byte through Table(). Encode looks up each character in the reverse
 * table and writes one byte per character.
 */
#include "CodePage.h"

#include <QStringDecoder>

#include <vector>

namespace CodePage {

namespace {

std::array<char16_t, 256> BuildTable()
{
    QByteArray bytes(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        bytes[b] = char(b);
    QStringDecoder decoder(Windows1251);
    const QString text = decoder(bytes);
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[size_t(b)] = text.size() == 256 ? text[b].unicode() : char16_t(QChar::ReplacementCharacter);
    return table;
}

// The byte of every character, -1 for a character without one; a flat
// table, since saving an order looks up every character of it.
std::vector<short> BuildReverse()
{
    std::vector<short> reverse(0x10000, -1);
    // Walking down from 255 lets the lowest byte win when several bytes decode to the same
    // character.
    for (int b = 255; b >= 0; --b) {
        const char16_t c = Table()[size_t(b)];
        // A byte the decoder could not read has no character to stand for.
        if (c != QChar::ReplacementCharacter)
            reverse[c] = short(b);
    }
    return reverse;
}

template <typename Bytes>
bool EncodeInto(QStringView text, Bytes *bytes)
{
    static const std::vector<short> reverse = BuildReverse();
    // Sized up front since each character takes exactly one byte; a character without a byte
    // returns false with the output at full size and only partly filled.
    bytes->resize(decltype(bytes->size())(text.size()));
    char *out = bytes->data();
    for (const QChar c : text) {
        const short b = reverse[c.unicode()];
        if (b < 0)
            return false;
        *out++ = char(b);
    }
    return true;
}

} // namespace

const std::array<char16_t, 256> &Table()
{
    static const std::array<char16_t, 256> table = BuildTable();
    return table;
}

QString Decode(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    const std::array<char16_t, 256> &table = Table();
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (const char b : bytes)
        *out++ = table[static_cast<unsigned char>(b)];
    return text;
}

QString Decode(const QByteArray &bytes)
{
    return Decode(std::string_view(bytes.constData(), size_t(bytes.size())));
}

bool Encode(QStringView text, std::string *bytes)
{
    return EncodeInto(text, bytes);
}

bool Encode(QStringView text, QByteArray *bytes)
{
    return EncodeInto(text, bytes);
}

} // namespace CodePage
