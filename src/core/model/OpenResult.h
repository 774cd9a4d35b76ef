#pragma once

#include "core/base/Status.h"

#include <QStringList>

// The outcome of opening an order: a file that could not be read (status),
// or an order refused for the reasons listed. Either way a refused order is
// left empty.
struct OpenResult
{
    Status status;
    QStringList reasons;
    // The file was read and the order replaced (emptied, when it failed).
    bool orderReplaced = false;

    static inline const QString Heading = QStringLiteral("Открытие невозможно по следующим причинам:");

    bool IsOk() const { return status.IsOk() && reasons.isEmpty(); }
};
