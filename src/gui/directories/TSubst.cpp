#include "TSubst.h"

#include "RecordModel.h"
#include "gui/widgets/MessageBox.h"
#include "core/directories/TRulSettList.h"
#include "core/base/StoredText.h"

TSubst::TSubst(QWidget *parent)
    : RecordEditor(QStringLiteral("Subst"), QStringLiteral("Подстановки"), false, parent)
{
}

bool TSubst::Edit(TRulSettList *list, const QStringList &ruleNames)
{
    const auto size = [](const char *name, const QString &caption) {
        EditorField f{QString::fromLatin1(name), caption, EditorField::Integer};
        f.ranged = true;
        f.max = MaxSize;
        return f;
    };
    EditorField name{QStringLiteral("Name"), QStringLiteral("Правило"), EditorField::Text, 30};
    name.required = true;
    name.readOnly = true;
    EditorField note{QStringLiteral("Descr"), QStringLiteral("Описание"), EditorField::Text, 150};
    note.separators = StoredText::Bar;
    SetFields({name,
               size("Y", QStringLiteral("Высота")),
               size("X", QStringLiteral("Ширина")),
               size("Z", QStringLiteral("Глубина")),
               {QStringLiteral("Doors"), QStringLiteral("Кол-во дверей"), EditorField::Integer},
               note});
    for (const QString &rule : ruleNames) {
        QVariantList values{rule, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
        for (int i = 0; i < list->Count(); ++i) {
            const TRulSett &s = list->Item(i);
            if (s.Name == rule)
                values = {rule, s.Y, s.X, s.Z, s.Doors, s.Descr};
        }
        Model()->AppendRow(values);
    }
    return Run([&] {
        list->Clear();
        const RecordModel *m = Model();
        for (int row = 0; row < m->rowCount(); ++row) {
            list->Add(m->Text(row, QStringLiteral("Name")), m->IntValue(row, QStringLiteral("X")),
                      m->IntValue(row, QStringLiteral("Y")), m->IntValue(row, QStringLiteral("Z")),
                      m->IntValue(row, QStringLiteral("Doors")), m->Text(row, QStringLiteral("Descr")));
        }
    });
}

void TSubst::StoreFailed()
{
    MessageBox::Warning(this, BadRow);
}
