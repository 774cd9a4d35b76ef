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
    QString field;
    for (int i = 1; i <= n; ++i) {
        if (pos >= length)
            return {};
        const qsizetype start = pos;
        // The character at the stop position belongs to the field, so every
        // field has at least one character.
        while (pos < length - 1 && line.at(pos) != u':' && line.at(pos + 1) != u':')
            ++pos;
        field = line.mid(start, pos - start + 1);
        pos += 3;
    }
    return field;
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

// Plain decimal digits with an optional sign; nothing else counts.
bool ReadWholeNumber(QStringView text, qlonglong *value)
{
    if (text.isEmpty())
        return false;
    qsizetype i = (text.front() == u'-' || text.front() == u'+') ? 1 : 0;
    if (i == text.size())
        return false;
    for (qsizetype j = i; j < text.size(); ++j) {
        if (text.at(j) < u'0' || text.at(j) > u'9')
            return false;
    }
    bool ok = false;
    *value = text.toLongLong(&ok);
    return ok;
}

} // namespace

QString NextName(const QString &prefix, const QStringList &names)
{
    qlonglong largest = 0;
    for (const QString &name : names) {
        if (!name.startsWith(prefix))
            continue;
        qlonglong number = 0;
        if (ReadWholeNumber(QStringView(name).mid(prefix.size()), &number) && number > largest)
            largest = number;
    }
    return prefix + QString::number(largest + 1);
}
