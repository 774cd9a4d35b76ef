#pragma once

#include <QStringList>
#include <QVariantList>

#include <functional>

// One field of a directory editor's working copy: how its values are kept,
// checked and shown.
struct EditorField
{
    enum Kind { Text, Integer, Double, Bool };

    EditorField(const QString &name, const QString &caption, Kind kind = Text, int length = 0)
        : name(name)
        , caption(caption)
        , kind(kind)
        , length(length)
    {
    }

    QString name; // the record field it holds, also the column's object name
    QString caption; // the column header
    Kind kind = Text;
    int length = 0; // text: the characters kept; longer names are cut on entry
    bool required = false;
    // With required: a row may leave it empty when this says so of the row's values.
    std::function<bool(const QVariantList &row)> mayBeEmpty;
    int decimals = 2; // fractions shown with at most this many decimals
    bool chooseOnly = false; // picked from choices, never typed
    bool sortedChoices = false;
    QStringList choices;
    bool readOnly = false;
    QString separators; // typed text: the file separators it may not hold
    bool ranged = false; // integers: refused outside min..max
    int min = 0;
    int max = 0;

    // A whole number that must be given, refused outside min..max.
    static EditorField Whole(const QString &name, const QString &caption, int min, int max)
    {
        EditorField f{name, caption, Integer};
        f.required = true;
        f.ranged = true;
        f.min = min;
        f.max = max;
        return f;
    }

    static EditorField Choice(const QString &name, const QString &caption, int length, const QStringList &choices,
                              bool sorted)
    {
        EditorField f{name, caption, Text, length};
        f.chooseOnly = true;
        f.sortedChoices = sorted;
        f.choices = choices;
        return f;
    }
};
