#include "NearestCharacters.h"

#include "core/base/CodePageConverter.h"

namespace NearestCharacters {

namespace {

struct Nearest
{
    char32_t from;
    const char16_t *to;
};

// Typographic signs by their plain forms; letters of neighbouring alphabets
// by the Russian or Latin letters that look the same.
constexpr Nearest kTable[] = {
    {U'«', u"\""},     {U'»', u"\""},     {U'„', u"\""},     {U'“', u"\""},     {U'”', u"\""},     {U'‟', u"\""},
    {U'″', u"\""},     {U'‘', u"'"},      {U'’', u"'"},      {U'‚', u"'"},      {U'‛', u"'"},      {U'′', u"'"},
    {U'‐', u"-"},      {U'‑', u"-"},      {U'‒', u"-"},      {U'–', u"-"},      {U'—', u"-"},      {U'―', u"-"},
    {U'−', u"-"},      {U'…', u"..."},    {U'•', u"*"},      {U'·', u"."},      {U'×', u"x"},      {U'±', u"+-"},
    {U'≤', u"<="},     {U'≥', u">="},     {U'≠', u"<>"},     {U'≈', u"~"},      {U'©', u"(c)"},    {U'®', u"(R)"},
    {U'™', u"TM"},     {U'€', u"EUR"},    {U'№', u"N"},      {U'§', u"S"},      {U'°', u"o"},      {U'\u00A0', u" "},
    {U'\u2002', u" "}, {U'\u2003', u" "}, {U'\u2007', u" "}, {U'\u2009', u" "}, {U'\u202F', u" "}, {U'\u00AD', u""},
    {U'\u200B', u""},  {U'ё', u"е"},      {U'Ё', u"Е"},      {U'є', u"е"},      {U'Є', u"Е"},      {U'і', u"i"},
    {U'І', u"I"},      {U'ї', u"i"},      {U'Ї', u"I"},      {U'ґ', u"г"},      {U'Ґ', u"Г"},      {U'ў', u"у"},
    {U'Ў', u"У"},
};

bool Fits(const QByteArray &codePage, QStringView text)
{
    QByteArray bytes;
    return CodePageConverter(codePage).Encode(text, &bytes);
}

} // namespace

std::optional<QString> Of(char32_t c)
{
    for (const Nearest &n : kTable) {
        if (n.from == c)
            return QString::fromUtf16(n.to);
    }
    // A letter with a mark (é, ñ) becomes its bare letter.
    if (QChar::decompositionTag(c) == QChar::Canonical) {
        const QString decomposed = QChar::decomposition(c);
        return decomposed.left(decomposed.at(0).isHighSurrogate() ? 2 : 1);
    }
    return std::nullopt;
}

namespace {

// Calls visit(character, its nearest that fits, or none) for every
// character of text the encoder cannot write, and keeps the others in kept.
template <typename Visit>
void EachUnfit(const QByteArray &encoder, const QString &text, QString *kept, Visit &&visit)
{
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QStringView original = QStringView(text).mid(i, pair ? 2 : 1);
        const char32_t c = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        i += original.size();
        if (Fits(encoder, original)) {
            *kept += original;
            continue;
        }
        std::optional<QString> nearest = Of(c);
        if (nearest && !Fits(encoder, *nearest))
            nearest.reset();
        visit(original.toString(), nearest);
    }
}

void AddOnce(QStringList *list, const QString &item)
{
    if (!list->contains(item))
        list->append(item);
}

} // namespace

bool Replace(const QByteArray &encoder, QString *text, QStringList *replaced)
{
    if (Fits(encoder, *text))
        return true;
    QString result;
    QStringList made;
    bool complete = true;
    EachUnfit(encoder, *text, &result, [&](const QString &original, const std::optional<QString> &nearest) {
        if (!nearest) {
            complete = false;
            return;
        }
        result += *nearest;
        AddOnce(&made, original + QStringLiteral(" → ") + *nearest);
    });
    if (!complete)
        return false;
    *text = result;
    for (const QString &m : made)
        AddOnce(replaced, m);
    return true;
}

QStringList Unwritable(const QByteArray &encoder, const QString &text)
{
    QString kept;
    QStringList unwritable;
    EachUnfit(encoder, text, &kept, [&](const QString &original, const std::optional<QString> &nearest) {
        if (!nearest)
            AddOnce(&unwritable, original);
    });
    return unwritable;
}

} // namespace NearestCharacters
