#include "TMater.h"

#include "RecordModel.h"
#include "core/directories/TMaterList.h"

TMater::TMater(QWidget *parent)
    : RecordEditor(QStringLiteral("Mater"), QStringLiteral("Материалы"), true, parent)
{
}

bool TMater::Edit(TMaterList *list, const QStringList &types, const QStringList &colours)
{
    EditorField price{QStringLiteral("Price"), QStringLiteral("Цена"), EditorField::Double};
    price.required = true;
    QList<EditorField> fields{
        EditorField::Choice(QStringLiteral("NMater"), QStringLiteral("Тип материала"), 25, types, true),
        EditorField::Choice(QStringLiteral("NShem"), QStringLiteral("Цвет"), 25, colours, true),
        price,
    };
    fields[0].required = fields[1].required = true;
    SetFields(fields);
    for (int i = 0; i < list->Count(); ++i) {
        const TMyMater &m = list->Item(i);
        Model()->AppendRow({m.NMater, m.NShem, m.Price});
    }
    return Run([&] {
        list->Clear();
        for (int row = 0; row < Model()->rowCount(); ++row) {
            list->Put({Model()->Text(row, QStringLiteral("NMater")), Model()->Text(row, QStringLiteral("NShem")),
                       Model()->DoubleValue(row, QStringLiteral("Price"))});
        }
    });
}

bool TMater::CheckRows()
{
    return RefuseDuplicates(
        [this](int row) -> QString {
            return Model()->Text(row, QStringLiteral("NMater")) + u'`' + Model()->Text(row, QStringLiteral("NShem"));
        },
        Duplicates);
}

QString TMater::RowName(int row) const
{
    return Model()->Text(row, QStringLiteral("NMater")) + u' ' + Model()->Text(row, QStringLiteral("NShem"));
}
