#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringEncoder>
#include <QVariant>

#include <shapefil.h>

// The optimizer's tables as a test needs them, made with shapelib in a
// given code page (the mark of byte 29, "LDID/201" for 1251, "LDID/101" or
// "LDID/38" for 866, or nothing).
namespace DbfTables {

struct FieldDef
{
    const char *name;
    char type;
    int width;
    int decimals = 0;
};

// Writes a table; texts are encoded in codec, numbers written as numbers.
// shapelib names the file "<base>.dbf" whatever the extension asked for.
inline bool Make(const QString &path, const char *mark, const QList<FieldDef> &fields, const QList<QVariantList> &rows,
                 const char *codec = "windows-1251")
{
    DBFHandle dbf = DBFCreateEx(QFile::encodeName(path).constData(), mark);
    if (!dbf)
        return false;
    bool ok = true;
    for (const FieldDef &f : fields)
        ok = DBFAddNativeFieldType(dbf, f.name, f.type, f.width, f.decimals) >= 0 && ok;
    QStringEncoder encoder(codec);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const QVariant &v = rows[r][c];
            if (v.typeId() == QMetaType::QString)
                ok = DBFWriteStringAttribute(dbf, r, c, QByteArray(encoder.encode(v.toString())).constData()) && ok;
            else if (v.typeId() == QMetaType::Double)
                ok = DBFWriteDoubleAttribute(dbf, r, c, v.toDouble()) && ok;
            else
                ok = DBFWriteIntegerAttribute(dbf, r, c, v.toInt()) && ok;
        }
    }
    DBFClose(dbf);
    return ok;
}

// Ten fields as the optimizer's import table has them.
inline QList<FieldDef> ConvertFields(int nameWidth = 40, int sizeWidth = 6)
{
    return {{"NAME", 'C', nameWidth}, {"LENGTH", 'N', sizeWidth}, {"WIDTH", 'N', sizeWidth}, {"COUNT", 'N', 5},
            {"ONE", 'N', 2},          {"EDGE3", 'N', 6},          {"EDGE2", 'N', 6},         {"EDGE1", 'N', 6},
            {"EDGE4", 'N', 6},        {"MATERIAL", 'N', 6}};
}

inline QList<FieldDef> TypesFields()
{
    return {{"Material", 'C', 50}, {"CODE", 'N', 6}};
}

inline QList<FieldDef> BordersFields()
{
    return {{"NAME", 'C', 50}, {"CODE", 'N', 6}, {"PRIPUSK", 'N', 4}};
}

// Every record of a table: texts decoded from codec with the padding
// dropped, numbers as whole numbers.
inline QList<QVariantList> Read(const QString &path, const char *codec = "windows-1251")
{
    QList<QVariantList> rows;
    DBFHandle dbf = DBFOpen(QFile::encodeName(path).constData(), "rb");
    if (!dbf)
        return rows;
    QStringDecoder decoder(codec);
    for (int r = 0; r < DBFGetRecordCount(dbf); ++r) {
        QVariantList row;
        for (int c = 0; c < DBFGetFieldCount(dbf); ++c) {
            if (DBFGetNativeFieldType(dbf, c) == 'C')
                row.append(QString(decoder.decode(QByteArray(DBFReadStringAttribute(dbf, r, c)))));
            else
                row.append(DBFReadIntegerAttribute(dbf, r, c));
        }
        rows.append(row);
    }
    DBFClose(dbf);
    return rows;
}

} // namespace DbfTables
