#include "TTorec.h"

#include "RecordModel.h"
#include "core/directories/TTorecList.h"

TTorec::TTorec(QWidget *parent)
    : RecordEditor(QStringLiteral("Torec"), QStringLiteral("Торцовки"), true, parent)
{
}

bool TTorec::Edit(TTorecList *list, const QStringList &types, const QStringList &colours)
{
    QList<EditorField> fields{
        EditorField::Choice(QStringLiteral("NTorec"), QStringLiteral("Тип торцовки"), 25, types, true),
        EditorField::Choice(QStringLiteral("NShem"), QStringLiteral("Цвет"), 25, colours, true),
        {QStringLiteral("Width"), QStringLiteral("Толщина"), EditorField::Integer},
        {QStringLiteral("Price"), QStringLiteral("Цена"), EditorField::Double},
    };
    for (EditorField &field : fields)
        field.required = true;
    // A side without banding ("Нет": no thickness, no price) has no colour to give.
    fields[1].mayBeEmpty = [](const QVariantList &row) {
        return row.at(2).toInt() == 0 && row.at(3).toDouble() == 0.0;
    };
    SetFields(fields);
    for (int i = 0; i < list->Count(); ++i) {
        const TMyTorec &t = list->Item(i);
        Model()->AppendRow({t.NTorec, t.NShem, t.Width, t.Price});
    }
    return Run([&] {
        list->Clear();
        const RecordModel *m = Model();
        for (int row = 0; row < m->rowCount(); ++row) {
            list->Put({m->Text(row, QStringLiteral("NTorec")), m->Text(row, QStringLiteral("NShem")),
                       m->IntValue(row, QStringLiteral("Width")), m->DoubleValue(row, QStringLiteral("Price"))});
        }
    });
}

bool TTorec::CheckRows()
{
    return RefuseDuplicates(
        [this](int row) -> QString {
            return Model()->Text(row, QStringLiteral("NTorec")) + u'`' + Model()->Text(row, QStringLiteral("NShem"));
        },
        Duplicates);
}

QString TTorec::RowName(int row) const
{
    return Model()->Text(row, QStringLiteral("NTorec")) + u' ' + Model()->Text(row, QStringLiteral("NShem"));
}
