#pragma once

#include "BoxInput.h"
#include "core/base/Status.h"

// A box of the buffer, as one line of a ".box" file:
// name|description|scheme|rule|height|width|depth|count|doors|c1|...|ck|
// where "*" as the name stands for the next default box name.
struct BoxLine
{
    static inline const QString DefaultName = QStringLiteral("*");
    // The ranges of the boxes tab's number fields. The sizes take any whole
    // number; the limits only keep the sum of a size and a rule's term
    // within reach.
    static constexpr int MaxSize = 999999999;
    static constexpr int MinCount = 1;
    static constexpr int MaxCount = 100000;
    static constexpr int MaxDoors = 10000;

    // The box as the boxes tab builds it; a line adds only the doors.
    BoxInput box;
    int doors = 0;

    QString Text() const;
    // Fields 5 to 9 must be whole numbers; the message names the field.
    static Status Parse(const QString &text, BoxLine *line);
    static QString Name(const QString &text);
    // A name made by the program: the prefix (not empty) and then a digit.
    static bool IsDefaultName(const QString &name, const QString &prefix);
};
