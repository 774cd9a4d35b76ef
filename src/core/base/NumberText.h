#pragma once

#include <QString>

// Numbers in data files. Fractions are written with a decimal comma whatever
// the machine's locale, as the workshops' files have always been, and read
// with a comma or a point.
namespace NumberText {

// Up to 15 significant digits, trailing zeros dropped, no thousands
// separator; exponent form (1,5E-7, 1E+20) for non-zero values below
// 0,00001 in magnitude or with more than 15 integer digits.
QString FromDouble(double value);

// A decimal fraction with a comma or a point, optional sign and exponent.
// Empty text, blanks or anything else is not a number.
bool ToDouble(const QString &text, double *value);

// Plain decimal with an optional sign, within 32 bits; nothing else.
bool ToInt(const QString &text, int *value);
// Why ToInt refused text, after the quoted text in a message: "не является
// целым числом", or for the digits of a whole number too large, its limit.
QString NotInt(const QString &text);

} // namespace NumberText
