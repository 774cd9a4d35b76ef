#pragma once

#include "Status.h"

#include <QString>

#include <string_view>

// The program reads its files in code page 1251. A file saved in another
// encoding would be read as nonsense letters, so the encodings an editor
// commonly saves in are recognised and the file is refused by name.
namespace TextEncoding {

// True when the bytes are valid UTF-8 holding at least one character beyond
// ASCII: a file saved in UTF-8.
bool IsUtf8(std::string_view bytes);
// True when a line is valid UTF-8 and reads as Russian text in it: two
// Russian letters in a row, as every Russian word has, or a typographic sign
// (— … „ “ № € ™). A line of code page 1251 is valid UTF-8 only where each of
// its letters stands alone before a sign ("П№1" is the bytes of one Greek
// letter), and reads so only where "Р" or "С" stands before a sign twice in
// a row, or "в" before two signs.
bool IsUtf8Text(std::string_view line);
// True when the first bytes of a file are UTF-16: a byte-order mark, or the
// zero bytes that every Latin letter, digit and line end has in one half of
// its two bytes. Code page 1251 text holds no zero byte at all.
bool IsUtf16(std::string_view head);
// The refusal of a file saved in that encoding ("UTF-8", "UTF-16").
Status Refusal(const QString &fileName, const QString &encoding, int line = 0);
// The refusal of a file in code page 1251 with a line in UTF-8 pasted into it.
Status MixedRefusal(const QString &fileName, int line);

} // namespace TextEncoding
