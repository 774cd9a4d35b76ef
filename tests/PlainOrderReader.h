/*
 * Read decodes the whole file as windows-1251, splits it on any line ending and hands each line to
 * Line. Line opens a new panel at a tag line and passes key lines to Store, which fills the newest
 * panel. A reason returned from either clears the order and becomes an error naming the line,
 * counted from 1. Read also tracks whether the last panel's block was closed, so a file ending
 * inside a panel is refused.
 */
#pragma once

#include "core/directories/TMaterList.h"
#include "core/directories/TTorecList.h"
#include "core/base/NumberText.h"
#include "core/base/Status.h"
#include "core/model/TPanelList.h"
#include "core/base/TextFields.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

// The order file read the plain way, line by line as the format describes
// it: the whole file decoded, split into lines, each line lower-cased and
// taken apart with text operations, keys found by walking the lists. The
// reader built for speed must give the same order.
namespace PlainOrderReader {

inline QString Store(const QString &key, const QString &line, const TMaterList &maters, const TTorecList &torecs,
                     TMyPanel *p)
{
    const QString value = KeyValue(line);
    // Keys holding whole numbers point at the panel's field; nullptr sends the key on to the text
    // and lookup cases below.
    int *number = key == u"width"    ? &p->Width
                  : key == u"length" ? &p->Length
                  : key == u"kol"    ? &p->Kol
                  : key == u"kkol"   ? &p->KKol
                  : key == u"slot"   ? &p->Slot
                                     : nullptr;
    if (number) {
        if (NumberText::ToInt(value, number))
            return {};
        // ToInt refused the text: the pattern tells a non-number from a number out of int range,
        // and the sign tells which bound it passed.
        if (!QRegularExpression(QStringLiteral("^[-+]?[0-9]+$")).match(value).hasMatch())
            return QStringLiteral("«%1» не является целым числом").arg(value);
        return value.startsWith(u'-')
                   ? QStringLiteral("«%1» - число меньше -2147483648, меньшего быть не может").arg(value)
                   : QStringLiteral("«%1» - число больше 2147483647, большего быть не может").arg(value);
    }
    if (key == u"mater")
        p->Mater = maters.FindMaterial(value);
    const TMyTorec **edges[] = {&p->Torec1, &p->Torec2, &p->Torec3, &p->Torec4};
    // Each torecN key sets edge N, so "torec3" sets Torec3.
    for (int side = 1; side <= 4; ++side) {
        if (key == QStringLiteral("torec%1").arg(side))
            *edges[side - 1] = torecs.FindEdge(value);
    }
    if (key == u"description")
        p->Description = value;
    if (key == u"kdescription")
        p->KDescription = value;
    if (key == u"ktype")
        p->KType = value;
    if (key == u"shem")
        p->Shem = value;
    // Only "true", in any case, sets Cutting; any other value clears it.
    if (key == u"cutting")
        p->Cutting = value.toLower() == u"true";
    return {};
}

inline QString Line(const QString &line, const TMaterList &maters, const TTorecList &torecs, TPanelList *order)
{
    if (line.contains(u'<') && line.contains(u'>') && !line.contains(QStringLiteral("</"))) {
        TMyPanel &p = order->Add(TMyPanel());
        const qsizetype colon = line.indexOf(u':') + 1; // counted from 1, 0 when there is none
        // For "<A:Shelf>": colon is 3, KName is mid(1, 1) = "A", Name is mid(3, 9 - 1 - 3) =
        // "Shelf".
        p.KName = line.mid(1, qMax<qsizetype>(0, colon - 2));
        p.Name = line.mid(colon, qMax<qsizetype>(0, line.size() - 1 - colon));
        return {};
    }
    // A closing line adds nothing to the panel; Read checks it for the closure.
    if (line.startsWith(QStringLiteral("</")))
        return {};
    // A key line needs a panel to fill, so one before the first tag line is an error.
    if (order->Count() == 0)
        return QStringLiteral("«%1» стоит до первой панели").arg(line);
    const QString lower = line.toLower();
    for (const char *key : {"mater", "width", "length", "kol", "kkol", "torec1", "torec2", "torec3", "torec4",
                            "description", "kdescription", "ktype", "slot", "shem", "cutting"}) {
        // Keys match as prefixes of the lower-cased line, the first in the list winning; a line
        // with no known key is passed over.
        if (lower.startsWith(QLatin1StringView(key)))
            return Store(QLatin1StringView(key), line, maters, torecs, &order->Item(order->Count() - 1));
    }
    return {};
}

inline Status Read(const QString &path, const TMaterList &maters, const TTorecList &torecs, TPanelList *order)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::Error(QStringLiteral("не открыт"));
    QString text = QStringDecoder("windows-1251")(file.readAll());
    // One trailing line ending is dropped so the split gives no empty last line.
    if (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(text.endsWith(QStringLiteral("\r\n")) ? 2 : 1);
    order->Clear();
    // An empty file gives no lines rather than one empty line.
    const QStringList lines =
        text.isEmpty() ? QStringList() : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    bool closed = true;
    for (int i = 0; i < lines.size(); ++i) {
        const QString reason = Line(lines.at(i), maters, torecs, order);
        if (!reason.isEmpty()) {
            order->Clear();
            return Status::Error(reason, i + 1);
        }
        const QString &line = lines.at(i);
        if (line.startsWith(QStringLiteral("</")))
            closed = line.endsWith(u'>');
        else if (line.contains(u'<') && line.contains(u'>') && !line.contains(QStringLiteral("</")))
            closed = false;
    }
    // The last panel's block must end with its closing line: a file without one was cut short.
    if (!closed) {
        // closed is false only after a tag line, so the order holds at least one panel here.
        const QString name = order->Item(order->Count() - 1).Name;
        order->Clear();
        return Status::Error(QStringLiteral("файл обрывается на панели «%1»: нет ее закрывающей строки, часть "
                                            "заказа, возможно, потеряна")
                                 .arg(name),
                             int(lines.size()));
    }
    return Status::Ok();
}

} // namespace PlainOrderReader
