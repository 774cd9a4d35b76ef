/*
 * Collects every reason a typed text would not survive being saved and read back, checking in turn
 * line breaks, zero characters, each separator, the order file's tag marks and a character outside
 * the code page.
 */
#include "StoredText.h"

#include "TextFile.h"

namespace StoredText {

namespace {

QString Quoted(const QString &characters)
{
    return u'"' + characters + u'"';
}

} // namespace

QString Unencodable(const QString &text)
{
    QByteArray bytes;
    // The whole text is tried first, so text that encodes costs one call; only on failure is it
    // walked character by character.
    if (TextFile::Encode(text, &bytes))
        return {};
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate followed by another character is tried together with it as one
        // character, and the added length then steps over the low half.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!TextFile::Encode(character, &bytes))
            return character;
        i += length - 1;
    }
    return {};
}

QStringList Reasons(const QString &what, const QString &text, const QString &separators, bool orderFile)
{
    QStringList reasons;
    const QString subject = what + QStringLiteral(" не должно содержать ");
    if (text.contains(u'\r') || text.contains(u'\n'))
        reasons.append(subject + QStringLiteral("перевод строки"));
    // A file with a zero byte is taken for one in UTF-16 and not read at all.
    if (text.contains(QChar(0)))
        reasons.append(subject + QStringLiteral("символ с кодом 0"));
    for (QChar separator : separators) {
        if (text.contains(separator))
            reasons.append(subject + QStringLiteral("символ ") + Quoted(separator));
    }
    if (orderFile) {
        // The else gives one tag reason at most: "a<b>c</d" gets only the first, while "x</y"
        // without ">" gets the second.
        if (text.contains(u'<') && text.contains(u'>'))
            reasons.append(subject + QStringLiteral("одновременно символы \"<\" и \">\""));
        else if (text.contains(QStringLiteral("</")))
            reasons.append(subject + QStringLiteral("символы \"</\""));
    }
    const QString foreign = Unencodable(text);
    if (!foreign.isEmpty())
        reasons.append(subject + QStringLiteral("символ ") + Quoted(foreign));
    return reasons;
}

} // namespace StoredText
