#pragma once

#include <QString>

// A count with its noun in the form Russian gives it after that number:
// 1, 21, 101 take the first form ("знак"), 2 to 4, 22 to 24 the second
// ("знака"), everything else, 11 to 14 included, the third ("знаков").
namespace Plural {

QString Count(qint64 count, const QString &one, const QString &few, const QString &many);

} // namespace Plural
