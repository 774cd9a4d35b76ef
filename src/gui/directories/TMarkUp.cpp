#include "TMarkUp.h"

#include "RecordModel.h"
#include "core/directories/TMarkUpList.h"
#include "core/base/StoredText.h"

#include <QTableView>

TMarkUp::TMarkUp(Settings &settings, QWidget *parent)
    : RecordEditor(QStringLiteral("MarkUp"), QString(), true, parent)
{
    KeepWindowState(&settings, WindowState::MarkUpsKeys());
}

bool TMarkUp::Edit(TMarkUpList *list, Mode mode, const QStringList &choices)
{
    const bool area = mode == Area;
    const QString kind = area ? TMarkUpList::AreaKind : TMarkUpList::BoxKind;
    setWindowTitle(area ? QStringLiteral("Наценки по материалам") : QStringLiteral("Наценки по коробам"));
    Grid()->setAccessibleName(windowTitle());
    EditorField type{QStringLiteral("Type"), QString(), EditorField::Text, 30};
    type.readOnly = true;
    EditorField name{QStringLiteral("Name"), QStringLiteral("Название"), EditorField::Text, 50};
    name.separators = StoredText::Bar;
    SetFields({name,
               EditorField::Choice(QStringLiteral("Mater"),
                                   area ? QStringLiteral("Тип материала") : QStringLiteral("Тип короба"), 50,
                                   QStringList{TMarkUpList::All} + choices, false),
               {QStringLiteral("Price"), QStringLiteral("Цена"), EditorField::Double},
               {QStringLiteral("Use"), QStringLiteral("Применять"), EditorField::Bool},
               type});
    // The kind is set by the mode; the user never sees it.
    Grid()->setColumnHidden(4, true);
    Model()->initNewRow = [kind](QVariantList *values) { (*values)[4] = kind; };
    for (int i = 0; i < list->Count(); ++i) {
        const TMyMarkUp &m = list->Item(i);
        if (m.Type == kind)
            Model()->AppendRow({m.Name, m.Mater, m.Price, m.Use, m.Type});
    }
    return Run([&] {
        for (int i = list->Count() - 1; i >= 0; --i) {
            if (list->Item(i).Type == kind)
                list->Delete(i);
        }
        const RecordModel *m = Model();
        for (int row = 0; row < m->rowCount(); ++row) {
            list->Add({m->Text(row, QStringLiteral("Name")), m->Text(row, QStringLiteral("Type")),
                       m->Text(row, QStringLiteral("Mater")), m->DoubleValue(row, QStringLiteral("Price")),
                       m->BoolValue(row, QStringLiteral("Use"))});
        }
    });
}
