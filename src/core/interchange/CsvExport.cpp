#include "CsvExport.h"

#include "core/directories/TMaterList.h"
#include "core/directories/TTorecList.h"
#include "core/model/CutSize.h"
#include "core/base/DurableSave.h"
#include "core/model/TPanelList.h"
#include "core/model/PieceNumbers.h"

namespace CsvExport {

namespace {

QStringList Header(bool cutSize)
{
    QStringList header{QStringLiteral("Номера деталей"), QStringLiteral("Название"), QStringLiteral("Короб"),
                       QStringLiteral("Длина, мм"), QStringLiteral("Ширина, мм")};
    if (cutSize)
        header << QStringLiteral("Длина раскроя, мм") << QStringLiteral("Ширина раскроя, мм");
    header << QStringLiteral("Количество") << QStringLiteral("Материал") << QStringLiteral("Цвет")
           << QStringLiteral("Торцовка 1") << QStringLiteral("Торцовка 2") << QStringLiteral("Торцовка 3")
           << QStringLiteral("Торцовка 4") << QStringLiteral("Паз") << QStringLiteral("В раскрой")
           << QStringLiteral("Тип короба") << QStringLiteral("Коробов") << QStringLiteral("Описание")
           << QStringLiteral("Описание короба");
    return header;
}

} // namespace

QString EdgeName(const TMyTorec *torec)
{
    return torec ? (torec->NShem.isEmpty() ? torec->NTorec : torec->NTorec + u' ' + torec->NShem) : QString();
}

QString GrooveName(int slot)
{
    // The choices of the panels tab.
    if (slot == 1)
        return QStringLiteral("По длине");
    if (slot == 2)
        return QStringLiteral("По ширине");
    return QStringLiteral("Нет");
}

QString Refusal(const TPanelList &order, bool cutSize)
{
    return cutSize ? CutSize::Refusal(order) : QString();
}

QList<QStringList> Rows(const TPanelList &order, bool cutSize)
{
    QList<QStringList> rows{Header(cutSize)};
    const PieceNumbers pieces(order);
    for (int i = 0; i < order.Count(); ++i) {
        const TMyPanel &p = order.Item(i);
        QStringList row{pieces.Range(i), p.Name, p.KName, QString::number(p.Length), QString::number(p.Width)};
        if (cutSize) {
            const CutSize cut = CutSize::Of(p);
            row << QString::number(cut.length) << QString::number(cut.width);
        }
        row << QString::number(p.Kol) << (p.Mater ? p.Mater->NMater : QString())
            << (p.Mater ? p.Mater->NShem : QString()) << EdgeName(p.Torec1) << EdgeName(p.Torec2) << EdgeName(p.Torec3)
            << EdgeName(p.Torec4) << GrooveName(p.Slot) << (p.Cutting ? QStringLiteral("Да") : QStringLiteral("Нет"))
            << p.KType << (p.KName.isEmpty() ? QString() : QString::number(p.KKol)) << p.Description << p.KDescription;
        rows.append(row);
    }
    return rows;
}

QString Field(const QString &text)
{
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QByteArray Bytes(const TPanelList &order, bool cutSize)
{
    QString text;
    for (const QStringList &row : Rows(order, cutSize)) {
        QStringList fields;
        fields.reserve(row.size());
        for (const QString &field : row)
            fields.append(Field(field));
        text += fields.join(u';') + QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

Status Write(const QString &path, const TPanelList &order, bool cutSize)
{
    const QString refusal = Refusal(order, cutSize);
    if (!refusal.isEmpty())
        return Status::Error(refusal);
    return DurableSave::Write(path, Bytes(order, cutSize));
}

} // namespace CsvExport
