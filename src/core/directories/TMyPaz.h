#pragma once

#include "core/base/Status.h"

// Groove settings: the price of one running metre of groove, kept in the
// first line of "Paz.txt".
class TMyPaz
{
public:
    double Price = 0.0;

    // A first line that is not a number gives the price 0; only a file that
    // cannot be read is an error.
    [[nodiscard]] Status Load(const QString &path);
    [[nodiscard]] Status Save(const QString &path) const;
};
