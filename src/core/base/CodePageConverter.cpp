#include "CodePageConverter.h"

#include "CodePage.h"

CodePageConverter::CodePageConverter(const QByteArray &codePage)
    : m_codePage(codePage)
    , m_windows1251(codePage.compare(CodePage::Windows1251, Qt::CaseInsensitive) == 0)
    , m_encoder(std::in_place, codePage.constData())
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
    m_encoder->resetState();
    *bytes = m_encoder->encode(text);
    if (!m_encoder->hasError())
        return true;
    // The platform's converters keep an error once they met one, whatever
    // resetState() is asked: the next text gets a new one. Built in place: an
    // encoder moved into the old one's place reports no error ever after, and
    // writes what it cannot encode as a control character.
    m_encoder.emplace(m_codePage.constData());
    return false;
}
