#pragma once

#include "Status.h"

#include <QHash>
#include <QStringList>

// A table as a spreadsheet saves it: a header row naming the columns, then
// one record a row. Fields separated by semicolons (or the tabs or commas the
// header shows) may be quoted and then hold the separator, line breaks and
// doubled quotes; a file that is not UTF-8 is read in code page 1251.
// Columns are found by their header in any letter case.
class CsvTable
{
public:
    // The file's bytes, held to a size no table comes near: something that is
    // no text file (a device, a damaged file) is refused rather than read
    // until memory runs out, and lines to the limit of every other reader.
    static Status ReadFile(const QString &path, QByteArray *bytes);

    // Reads the header: the separator is the one that finds the most of the
    // required columns; those not found are named with the separator seen.
    // columns: where the user said a column is, by its name, for a header
    // that names it otherwise; an index outside the header leaves it out.
    Status Open(const QByteArray &bytes, const QStringList &required, const QHash<QString, int> &columns = {});
    // The next row that is not blank; false at the end. An unclosed quote
    // ends the table with *error set.
    bool Next(QStringList *row, Status *error);
    // The row last read (the header is row 1 of a file without blank lines).
    int Number() const { return m_number; }

    // The header row's fields, trimmed, also when a required one is missing.
    const QStringList &Header() const { return m_header; }
    bool Has(const QString &name) const { return m_index.contains(name.toLower()); }
    // The field trimmed, empty when the column or the field is missing.
    QString Field(const QStringList &row, const QString &name) const;

    // A whole number from low to high, maybe written with a decimal comma or
    // point and a zero fraction, maybe with blanks between its thousands.
    static bool ReadWhole(QString text, int low, int high, int *value);
    // Why a field is not such a number, naming its column.
    static QString NotWhole(const QString &column, const QString &text, int low, int high);
    // "Да" (or an empty field) or "Нет", in any letter case, as the lists of
    // this program write them; false for any other text, which a reader
    // must not take for either.
    static bool ReadYesNo(const QString &text, bool *yes);
    static QString NotYesNo(const QString &column, const QString &text);

private:
    bool Record(QStringList *fields);

    QString m_text;
    QChar m_separator = u';';
    qsizetype m_at = 0;
    int m_number = 0;
    bool m_unclosed = false;
    QStringList m_header;
    QHash<QString, qsizetype> m_index;
};
