#include "Plural.h"

namespace Plural {

QString Count(qint64 count, const QString &one, const QString &few, const QString &many)
{
    // The form follows the last two digits of the magnitude, whatever the sign.
    const qint64 n = count < 0 ? -(count % 100) : count % 100;
    const QString number = QString::number(count) + u' ';
    if (n >= 11 && n <= 14)
        return number + many;
    switch (n % 10) {
    case 1: return number + one;
    case 2:
    case 3:
    case 4: return number + few;
    default: return number + many;
    }
}

} // namespace Plural
