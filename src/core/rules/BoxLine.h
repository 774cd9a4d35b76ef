#pragma once

#include "core/base/Status.h"

#include <QStringList>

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

    QString name;
    QString description;
    QString scheme;
    QString rule;
    int height = 0;
    int width = 0;
    int depth = 0;
    int count = 1;
    int doors = 0;
    QStringList composition;

    QString Text() const;
    // Fields 5 to 9 must be whole numbers; the message names the field.
    static Status Parse(const QString &text, BoxLine *line);
    static QString Name(const QString &text);
    // A name made by the program: the prefix (not empty) and then a digit.
    static bool IsDefaultName(const QString &name, const QString &prefix);
};
