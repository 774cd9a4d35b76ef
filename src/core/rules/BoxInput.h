#pragma once

#include <QStringList>

// What the boxes tab describes: a box to build from a rule.
struct BoxInput
{
    QString name;
    QString rule;
    QString scheme;
    int height = 0;
    int width = 0;
    int depth = 0;
    int count = 1;
    QString description;
    QStringList composition; // "panel name, count per box"
};
