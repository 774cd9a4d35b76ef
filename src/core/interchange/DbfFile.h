#pragma once

#include "core/base/CodePageConverter.h"
#include "core/base/Status.h"

#include <QByteArray>
#include <QString>

#include <shapefil.h>

#include <memory>
#include <optional>

// A dBase table of the cutting optimizer, opened for reading through
// shapelib. The optimizer and the copies workshops make of its folders do
// not agree on letter case ("Convert.DBF", "convert.dbf", "CONVERT.CPG"), so
// the table and its ".cpg" are found whatever the case of their names.
class DbfFile
{
public:
    // The file of that name in the folder, letter case ignored (an exact
    // match first); empty when there is none.
    static QString FindInFolder(const QString &folder, const QString &name);
    // The same, or the reason when the folder has no such table.
    static Status Locate(const QString &folder, const QString &name, QString *path);

    [[nodiscard]] Status Open(const QString &path);
    DBFHandle Handle() const { return m_handle.get(); }
    const QString &Path() const { return m_path; }
    QString FileName() const;

    int FieldCount() const;
    // The records the header announces that the file really holds.
    int RecordCount() const;
    // Index of the field of that name (letter case ignored), -1 when none.
    int FieldIndex(const char *name) const;
    // The raw code-page mark (byte 29 of the header).
    int LanguageDriver() const;
    // The code page the table's texts are in: the ".cpg" file beside the
    // table when there is one, otherwise the mark of byte 29 (0x26 and 0x65
    // are code page 866, 0xC9 is 1251), and 1251 for 0 or an unknown mark.
    const QByteArray &CodePage() const { return m_codePage; }

    bool IsDeleted(int record) const;
    // A text field with the blanks dBase pads it with dropped from its end.
    QString Text(int record, int field) const;
    // A numeric field as a whole number (the fraction dropped); 0 when
    // empty; none when it has more than fifteen digits.
    std::optional<qint64> Integer(int record, int field) const;

    // The code page name for a shapelib code-page text ("LDID/201", or the
    // content of a ".cpg" file; null when the table has neither).
    static QByteArray CodePageFor(const char *shapelibCodePage);

private:
    struct Closer
    {
        void operator()(DBFInfo *handle) const { DBFClose(handle); }
    };
    std::unique_ptr<DBFInfo, Closer> m_handle;
    QString m_path;
    QByteArray m_codePage;
    qint64 m_fileSize = 0;
    std::unique_ptr<CodePageConverter> m_converter;
};
