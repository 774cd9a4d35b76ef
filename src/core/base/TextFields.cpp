#include "TextFields.h"

int FieldCount(const QString &text, QChar separator)
{
    if (text.isEmpty())
        return 0;
    return int(text.count(separator)) + 1;
}

QString GetField(const QString &text, int n, QChar separator)
{
    if (n < 1 || n > FieldCount(text, separator))
        return {};
    return text.section(separator, n - 1, n - 1);
}

QString SetField(const QString &text, int n, QChar separator, const QString &value)
{
    if (text.isEmpty())
        return value;
    if (n > FieldCount(text, separator))
        return text + separator + value;
    QStringList fields = text.split(separator);
    fields[n - 1] = value;
    return fields.join(separator);
}

QString ColonField(const QString &line, int n)
{
    const qsizetype length = line.size();
    qsizetype pos = 0;
    qsizetype start = 0;
    qsizetype end = 0;
    for (int i = 1; i <= n; ++i) {
        if (pos >= length)
            return {};
        start = pos;
        // The character at the stop position belongs to the field, so every
        // field has at least one character.
        while (pos < length - 1 && line.at(pos) != u':' && line.at(pos + 1) != u':')
            ++pos;
        end = pos + 1;
        pos += 3;
    }
    return n < 1 ? QString() : line.mid(start, end - start);
}

QString KeyValue(const QString &line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.mid(eq + 1);
}

QString NameBeforeBracket(const QString &text)
{
    const qsizetype bracket = text.indexOf(u'[');
    if (bracket < 0)
        return text;
    return text.left(qMax<qsizetype>(0, bracket - 1));
}

QString FileTitle(const QString &path)
{
    const qsizetype slash = qMax(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    QString name = path.mid(slash + 1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.remove(dot, 4);
    return name;
}

namespace {

// The digits of a whole number above zero without leading zeros, or an empty
// view when the text is not one (plain decimal digits with an optional sign;
// nothing else counts). Any number of digits is taken: a name is text, and
// its number is compared digit by digit rather than squeezed into 64 bits.
QStringView PositiveDigits(QStringView text)
{
    const bool negative = !text.isEmpty() && text.front() == u'-';
    if (!text.isEmpty() && (negative || text.front() == u'+'))
        text = text.mid(1);
    if (text.isEmpty())
        return {};
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return {};
    }
    while (!text.isEmpty() && text.front() == u'0')
        text = text.mid(1);
    return negative ? QStringView() : text;
}

bool Greater(QStringView a, QStringView b)
{
    return a.size() != b.size() ? a.size() > b.size() : a.compare(b) > 0;
}

// The decimal digits of one more than the number the digits stand for.
QString PlusOne(QStringView digits)
{
    QString next = digits.toString();
    qsizetype i = next.size() - 1;
    for (; i >= 0 && next.at(i) == u'9'; --i)
        next[i] = u'0';
    if (i < 0)
        next.prepend(u'1');
    else
        next[i] = QChar(next.at(i).unicode() + 1);
    return next;
}

} // namespace

QString NextName(const QString &prefix, const QStringList &names)
{
    NextNames next(prefix);
    for (const QString &name : names)
        next.Add(name);
    return next.Next();
}

NextNames::NextNames(const QString &prefix)
    : m_prefix(prefix)
{
}

void NextNames::Add(const QString &name)
{
    if (!name.startsWith(m_prefix))
        return;
    const QStringView number = PositiveDigits(QStringView(name).mid(m_prefix.size()));
    if (Greater(number, m_largest))
        m_largest = number.toString();
}

QString NextNames::Next() const
{
    return m_prefix + PlusOne(m_largest);
}
