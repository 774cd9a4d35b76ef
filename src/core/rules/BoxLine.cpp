#include "BoxLine.h"

#include "model/NumberText.h"
#include "model/TextFields.h"

namespace {
constexpr QChar kSeparator = u'|';
}

QString BoxLine::Text() const
{
    QStringList fields{name,
                       description,
                       scheme,
                       rule,
                       QString::number(height),
                       QString::number(width),
                       QString::number(depth),
                       QString::number(count),
                       QString::number(doors)};
    fields += composition;
    return fields.join(kSeparator) + kSeparator;
}

Status BoxLine::Parse(const QString &text, BoxLine *line)
{
    static const char *const names[] = {"высота", "ширина", "глубина", "количество коробов", "количество дверей"};
    int *numbers[] = {&line->height, &line->width, &line->depth, &line->count, &line->doors};
    line->name = GetField(text, 1, kSeparator);
    line->description = GetField(text, 2, kSeparator);
    line->scheme = GetField(text, 3, kSeparator);
    line->rule = GetField(text, 4, kSeparator);
    for (int i = 0; i < 5; ++i) {
        const QString field = GetField(text, 5 + i, kSeparator);
        if (!NumberText::ToInt(field, numbers[i])) {
            return Status::Error(QStringLiteral("поле %1 (%2): «%3» не является целым числом")
                                     .arg(5 + i)
                                     .arg(QString::fromUtf8(names[i]), field));
        }
    }
    line->composition.clear();
    const int fields = FieldCount(text, kSeparator);
    for (int n = 10; n < fields; ++n)
        line->composition.append(GetField(text, n, kSeparator));
    return Status::Ok();
}

QString BoxLine::Name(const QString &text)
{
    return GetField(text, 1, kSeparator);
}

bool BoxLine::IsDefaultName(const QString &name, const QString &prefix)
{
    if (prefix.isEmpty() || !name.startsWith(prefix) || name.size() <= prefix.size())
        return false;
    const QChar next = name.at(prefix.size());
    return next >= u'0' && next <= u'9';
}
