#include "TSheets.h"

#include "RecordModel.h"
#include "core/directories/TSheetList.h"

namespace {

const QString kType = QStringLiteral("NMater");
const QString kColour = QStringLiteral("NShem");
const QString kLength = QStringLiteral("Length");
const QString kWidth = QStringLiteral("Width");
const QString kTexture = QStringLiteral("Texture");
const QString kCount = QStringLiteral("Count");

// A sheet longer than any saw takes is a typing slip, not a sheet.
EditorField Size(const QString &name, const QString &caption)
{
    return EditorField::Whole(name, caption, TMySheet::SizeMin, TMySheet::SizeMax);
}

} // namespace

TSheets::TSheets(QWidget *parent)
    : RecordEditor(QStringLiteral("Sheets"), QStringLiteral("Листы"), true, parent)
{
}

bool TSheets::Edit(TSheetList *list, const QStringList &types, const QStringList &colours)
{
    EditorField type = EditorField::Choice(kType, QStringLiteral("Тип материала"), 25, types, true);
    type.required = true;
    // An empty colour: the size holds for every colour the type comes in.
    EditorField colour = EditorField::Choice(kColour, QStringLiteral("Цвет (пусто — любой)"), 25,
                                             QStringList{EveryColour} + colours, true);
    const EditorField count =
        EditorField::Whole(kCount, QStringLiteral("На складе (0 — без счета)"), 0, TMySheet::CountMax);
    SetFields({type,
               colour,
               Size(kLength, QStringLiteral("Длина")),
               Size(kWidth, QStringLiteral("Ширина")),
               {kTexture, QStringLiteral("Текстура"), EditorField::Bool},
               count});
    // Most boards have a decor with a direction, and stock is rarely counted.
    Model()->initNewRow = [this](QVariantList *values) {
        (*values)[Model()->Column(kTexture)] = true;
        (*values)[Model()->Column(kCount)] = 0;
    };
    for (int i = 0; i < list->Count(); ++i) {
        const TMySheet &s = list->Item(i);
        Model()->AppendRow({s.NMater, s.NShem, s.Length, s.Width, s.Texture, s.Count});
    }
    return Run([&] {
        list->Clear();
        const RecordModel *m = Model();
        for (int row = 0; row < m->rowCount(); ++row) {
            list->Add({m->Text(row, kType), m->Text(row, kColour), m->IntValue(row, kLength), m->IntValue(row, kWidth),
                       m->BoolValue(row, kTexture), m->IntValue(row, kCount)});
        }
    });
}

QString TSheets::Key(int row) const
{
    const RecordModel *m = Model();
    return m->Text(row, kType) + u'`' + m->Text(row, kColour) + u'`' + QString::number(m->IntValue(row, kLength)) + u'`'
           + QString::number(m->IntValue(row, kWidth));
}

bool TSheets::CheckRows()
{
    return RefuseDuplicates([this](int row) { return Key(row); }, Duplicates);
}

QString TSheets::SizeName(const RecordModel &model, int row)
{
    QString name = model.Text(row, kType);
    if (!model.Text(row, kColour).isEmpty())
        name += u' ' + model.Text(row, kColour);
    return name + u' ' + QString::number(model.IntValue(row, kLength)) + QStringLiteral(" × ")
           + QString::number(model.IntValue(row, kWidth));
}

QString TSheets::RowName(int row) const
{
    return SizeName(*Model(), row);
}
