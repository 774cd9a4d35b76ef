#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <string>
#include <string_view>

// Every conversion between text and bytes goes through here. Code page 1251
// maps each byte to one character of its own, so a text can be decoded byte
// by byte from a table, and keys and numbers can be compared and read on the
// bytes themselves, without decoding whole files. The other code pages (a
// dBase table's "IBM866", "UTF-8") go through CodePageConverter.
namespace CodePage {

// The name the platform's converters know code page 1251 by.
inline constexpr char Windows1251[] = "windows-1251";

// The character of every byte, taken once from the platform's decoder.
const std::array<char16_t, 256> &Table();
QString Decode(std::string_view bytes);
QString Decode(const QByteArray &bytes);
// The bytes of a text, or false when a character has no byte.
bool Encode(QStringView text, std::string *bytes);
bool Encode(QStringView text, QByteArray *bytes);

} // namespace CodePage
