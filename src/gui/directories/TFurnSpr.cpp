#include "TFurnSpr.h"

#include "RecordModel.h"
#include "core/directories/TFurnList.h"
#include "core/base/StoredText.h"

TFurnSpr::TFurnSpr(Settings &settings, QWidget *parent)
    : RecordEditor(QStringLiteral("FurnSpr"), QStringLiteral("Фурнитура"), true, parent)
{
    KeepWindowState(&settings, WindowState::FurnKeys());
}

bool TFurnSpr::Edit(TFurnList *list)
{
    EditorField name{QStringLiteral("Name"), QStringLiteral("Название"), EditorField::Text, 50};
    name.separators = StoredText::Bar;
    SetFields({name, {QStringLiteral("Price"), QStringLiteral("Цена"), EditorField::Double}});
    for (int i = 0; i < list->Count(); ++i)
        Model()->AppendRow({list->Item(i).Name, list->Item(i).Price});
    return Run([&] {
        list->Clear();
        for (int row = 0; row < Model()->rowCount(); ++row)
            list->Add({Model()->Text(row, QStringLiteral("Name")), Model()->DoubleValue(row, QStringLiteral("Price"))});
    });
}
