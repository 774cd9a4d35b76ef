#include "NumberText.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace NumberText {

namespace {

// The 15 significant digits of value without trailing zeros, and the decimal
// exponent of the first of them.
void Digits(double value, QString *digits, int *exponent)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const QString text = QString::fromLatin1(buffer);
    const qsizetype e = text.indexOf(u'e');
    *exponent = text.mid(e + 1).toInt();
    QString d = text.left(e);
    d.remove(u'.');
    while (d.size() > 1 && d.endsWith(u'0'))
        d.chop(1);
    *digits = d;
}

QString ExponentForm(const QString &digits, int exponent)
{
    QString mantissa = digits.left(1);
    if (digits.size() > 1)
        mantissa += u',' + digits.mid(1);
    return mantissa + u'E' + (exponent < 0 ? u'-' : u'+') + QString::number(std::abs(exponent));
}

QString FixedForm(const QString &digits, int exponent)
{
    if (exponent < 0)
        return QStringLiteral("0,") + QString(-exponent - 1, u'0') + digits;
    const qsizetype integerDigits = exponent + 1;
    if (digits.size() <= integerDigits)
        return digits + QString(integerDigits - digits.size(), u'0');
    return digits.left(integerDigits) + u',' + digits.mid(integerDigits);
}

} // namespace

QString FromDouble(double value)
{
    if (value == 0.0 || !std::isfinite(value))
        return QStringLiteral("0");
    QString digits;
    int exponent = 0;
    Digits(value, &digits, &exponent);
    const bool tiny = std::fabs(value) < 0.00001;
    const QString text = (tiny || exponent >= 15) ? ExponentForm(digits, exponent) : FixedForm(digits, exponent);
    return value < 0 ? u'-' + text : text;
}

bool ToDouble(const QString &text, double *value)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!(c.isDigit() && c.unicode() < 128) && c != u',' && c != u'.' && c != u'-' && c != u'+' && c != u'e'
            && c != u'E')
            return false;
    }
    QString plain = text;
    plain.replace(u',', u'.');
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double result = c.toDouble(plain, &ok);
    if (!ok || !std::isfinite(result))
        return false;
    *value = result;
    return true;
}

bool ToInt(const QString &text, int *value)
{
    if (text.isEmpty())
        return false;
    const qsizetype first = (text.front() == u'-' || text.front() == u'+') ? 1 : 0;
    if (first == text.size())
        return false;
    for (qsizetype i = first; i < text.size(); ++i) {
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return false;
    }
    bool ok = false;
    const int result = text.toInt(&ok);
    if (!ok)
        return false;
    *value = result;
    return true;
}

QString NotInt(const QString &text)
{
    const qsizetype first = !text.isEmpty() && (text.front() == u'-' || text.front() == u'+') ? 1 : 0;
    const bool digits = first < text.size() && std::all_of(text.begin() + first, text.end(), [](QChar c) {
                            return c >= u'0' && c <= u'9';
                        });
    if (!digits)
        return QStringLiteral("не является целым числом");
    return text.front() == u'-' ? QStringLiteral("- число меньше -2147483648, меньшего быть не может")
                                : QStringLiteral("- число больше 2147483647, большего быть не может");
}

} // namespace NumberText
