#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

// Encodes and decodes in a code page named as the platform's converters name
// it ("IBM866", "UTF-8", "windows-1251"), for the dBase tables whose code
// page comes with the table. Code page 1251 goes by CodePage's table, the
// same bytes at a fraction of the cost. One converter serves a whole table,
// since opening the platform's converter costs more than a field's text.
class CodePageConverter
{
public:
    explicit CodePageConverter(const QByteArray &codePage);
    static bool Known(const QByteArray &codePage);

    QString Decode(const QByteArray &bytes) const;
    // The bytes of a text, or false when a character has no byte.
    bool Encode(QStringView text, QByteArray *bytes) const;

private:
    QByteArray m_codePage;
    bool m_windows1251 = false;
    // Made anew after a text it could not encode (see Encode).
    mutable std::optional<QStringEncoder> m_encoder;
    mutable QStringDecoder m_decoder;
};
