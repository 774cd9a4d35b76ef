#include "CodePage.h"

#include <QStringDecoder>

#include <unordered_map>

namespace CodePage {

namespace {

std::array<char16_t, 256> BuildTable()
{
    QByteArray bytes(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        bytes[b] = char(b);
    QStringDecoder decoder("windows-1251");
    const QString text = decoder(bytes);
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[size_t(b)] = text.size() == 256 ? text[b].unicode() : char16_t(QChar::ReplacementCharacter);
    return table;
}

std::unordered_map<char16_t, char> BuildReverse()
{
    std::unordered_map<char16_t, char> reverse;
    for (int b = 0; b < 256; ++b)
        reverse.try_emplace(Table()[size_t(b)], char(b));
    return reverse;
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

bool Encode(QStringView text, std::string *bytes)
{
    static const std::unordered_map<char16_t, char> reverse = BuildReverse();
    bytes->clear();
    bytes->reserve(size_t(text.size()));
    for (const QChar c : text) {
        const auto it = reverse.find(c.unicode());
        if (it == reverse.end())
            return false;
        bytes->push_back(it->second);
    }
    return true;
}

} // namespace CodePage
