#pragma once

#include <QString>

#include <array>
#include <string_view>

// Code page 1251 maps each byte to one character of its own, so a text can
// be decoded byte by byte from a table, and keys and numbers can be compared
// and read on the bytes themselves, without decoding whole files.
namespace CodePage {

// The character of every byte, taken once from the platform's decoder.
const std::array<char16_t, 256> &Table();
QString Decode(std::string_view bytes);
// The bytes of a text, or false when a character has no byte.
bool Encode(QStringView text, std::string *bytes);

} // namespace CodePage
