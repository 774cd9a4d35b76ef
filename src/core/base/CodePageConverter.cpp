#include "CodePageConverter.h"

#include "CodePage.h"

CodePageConverter::CodePageConverter(const QByteArray &codePage)
    : m_codePage(codePage)
    , m_windows1251(codePage.compare(CodePage::Windows1251, Qt::CaseInsensitive) == 0)
    , m_encoder(codePage.constData())
    , m_decoder(codePage.constData())
{
}

bool CodePageConverter::Known(const QByteArray &codePage)
{
    return QStringDecoder(codePage.constData()).isValid();
}

QString CodePageConverter::Decode(const QByteArray &bytes) const
{
    if (m_windows1251)
        return CodePage::Decode(bytes);
    m_decoder.resetState();
    return m_decoder.decode(bytes);
}

bool CodePageConverter::Encode(QStringView text, QByteArray *bytes) const
{
    if (m_windows1251)
        return CodePage::Encode(text, bytes);
    m_encoder.resetState();
    *bytes = m_encoder.encode(text);
    if (!m_encoder.hasError())
        return true;
    // The platform's converters keep an error once they met one, whatever
    // resetState() is asked: the next text gets a new one.
    m_encoder = QStringEncoder(m_codePage.constData());
    return false;
}
