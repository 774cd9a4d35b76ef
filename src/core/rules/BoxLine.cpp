/*
 * Writes and reads a buffer box as one line split by "|". Text puts the box fields, the doors and
 * each composition entry in the order Parse reads them back by position, and closes with a
 * separator. Name and IsDefaultName look at names alone.
 */
#include "BoxLine.h"

#include "core/base/NumberText.h"
#include "core/base/TextFields.h"
#include "core/base/TextFile.h"

namespace {
constexpr QChar kSeparator = u'|';
}

QString BoxLine::Text() const
{
    QStringList fields{box.name,
                       box.description,
                       box.scheme,
                       box.rule,
                       QString::number(box.height),
                       QString::number(box.width),
                       QString::number(box.depth),
                       QString::number(box.count),
                       QString::number(doors)};
    fields += box.composition;
    // The closing separator makes an empty last field, which Parse leaves out of the composition.
    return fields.join(kSeparator) + kSeparator;
}

Status BoxLine::Parse(const QString &text, BoxLine *line)
{
    static const char *const names[] = {"высота", "ширина", "глубина", "количество коробов", "количество дверей"};
    BoxInput &box = line->box;
    int *numbers[] = {&box.height, &box.width, &box.depth, &box.count, &line->doors};
    // The line is split once: a box of many composition entries costs time
    // in proportion to its length.
    const QList<QStringView> fields = text.isEmpty() ? QList<QStringView>() : QStringView(text).split(kSeparator);
    // Fields are counted from 1; one past the end reads as an empty string.
    const auto field = [&](int n) { return n <= fields.size() ? fields.at(n - 1).toString() : QString(); };
    box.name = field(1);
    box.description = field(2);
    box.scheme = field(3);
    box.rule = field(4);
    // Fields 5 to 9 fill height, width, depth, count and doors in turn; the first that is not a
    // whole number stops the parse with its message.
    for (int i = 0; i < 5; ++i) {
        const QString number = field(5 + i);
        if (!NumberText::ToInt(number, numbers[i])) {
            return Status::Error(QStringLiteral("поле %1 (%2): «%3» %4")
                                     .arg(QString::number(5 + i), QString::fromUtf8(names[i]),
                                          TextFile::Visible(number), NumberText::NotInt(number)));
        }
    }
    // Composition starts at field 10: "a|b|s|r|1|2|3|1|0|Бок, 2|" splits into 11 fields, and only
    // field 10, "Бок, 2", is kept.
    box.composition.clear();
    // The last field is the empty one after the closing separator.
    for (qsizetype n = 10; n < fields.size(); ++n)
        box.composition.append(fields.at(n - 1).toString());
    return Status::Ok();
}

QString BoxLine::Name(const QString &text)
{
    return GetField(text, 1, kSeparator);
}

bool BoxLine::IsDefaultName(const QString &name, const QString &prefix)
{
    // With prefix "Короб", "Короб12" is a default name; "Короб" alone and "Короба" are not.
    if (prefix.isEmpty() || !name.startsWith(prefix) || name.size() <= prefix.size())
        return false;
    const QChar next = name.at(prefix.size());
    return next >= u'0' && next <= u'9';
}
