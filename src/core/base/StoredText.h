#pragma once

#include <QString>
#include <QStringList>

// Texts that the files cannot carry. The files join their fields with
// separator characters and never quote them, hold one record a line, and
// are written in code page 1251; the order file also takes every line that
// holds "<" and ">" (and no "</") for the start of a new panel. A text that
// breaks one of these rules would be saved and read back as something else,
// so it is refused where it is typed.
namespace StoredText {

// Separators of the files, for the `separators` argument.
inline const QString BoxName = QStringLiteral(":|"); // the order file's panel line, a box line
inline const QString BoxLineText = QStringLiteral("|"); // a box line's fields
inline const QString Backtick = QStringLiteral("`"); // materials, edge bandings, schemes, link map
inline const QString Bar = QStringLiteral("|"); // markups, furniture, rule defaults, keys
inline const QString Tilde = QStringLiteral("~"); // scheme entries

// The first character of the text code page 1251 has no byte for (a
// surrogate pair as one), or empty text.
QString Unencodable(const QString &text);

// Every reason the text cannot be stored, in the words the reason messages
// use: «Название короба не должно содержать символ ":"». `what` names the
// field as the subject of the sentence, a neuter noun phrase ("Название
// короба", "Описание панели"). A line break, a zero character and a
// character outside code page 1251 are always refused; each character of `separators` the text
// holds gives its own reason; with `orderFile`, "<" together with ">" and
// the pair "</" are refused as well.
QStringList Reasons(const QString &what, const QString &text, const QString &separators, bool orderFile);

} // namespace StoredText
