#pragma once

#include <QString>
#include <QStringList>

// Helpers that take apart and put together the one-line records of every
// data file: fields joined by one separator character, without quoting.
// Field numbers count from 1.

int FieldCount(const QString &text, QChar separator);
QString GetField(const QString &text, int n, QChar separator);
QString SetField(const QString &text, int n, QChar separator, const QString &value);

// Field n of a first-generation order line, whose fields are separated by
// a colon and one more character.
QString ColonField(const QString &line, int n);

// Everything after the first "=" of a key=value line.
QString KeyValue(const QString &line);

// "name [description]" -> "name".
QString NameBeforeBracket(const QString &text);

// Full path -> file name without folder and the first "." with the three
// characters after it.
QString FileTitle(const QString &path);

// The prefix followed by one more than the largest number that follows the
// prefix in any of the names.
QString NextName(const QString &prefix, const QStringList &names);

// The same kept up to date while names are added one by one, so that a run
// of new names costs one look at each name, not a walk of all of them.
class NextNames
{
public:
    explicit NextNames(const QString &prefix);
    void Add(const QString &name);
    QString Next() const;

private:
    QString m_prefix;
    QString m_largest; // the digits of the largest number seen, without leading zeros
};
