#include "TColorShem.h"

#include "RecordModel.h"
#include "directories/TShemList.h"
#include "model/StoredText.h"

#include <QHeaderView>
#include <QTableView>

#include <cmath>

namespace {
constexpr int kFieldLength = 20;
}

TColorShem::TColorShem(QWidget *parent)
    : RecordEditor(QStringLiteral("ColorShem"), QStringLiteral("Цветовые схемы"), true, parent)
{
    resize(760, 360);
}

bool TColorShem::Edit(TShemList *list, const QStringList &materialTypes, const QStringList &edgeTypes,
                      const QStringList &colours)
{
    EditorField name{QStringLiteral("Field0"), QStringLiteral("Название"), EditorField::Text, kFieldLength};
    name.required = true;
    // Orders and box lines name the scheme too, between bars.
    name.separators = StoredText::Backtick + StoredText::Bar;
    QList<EditorField> fields{name};
    const QStringList types = materialTypes + edgeTypes;
    for (int k = 1; k <= types.size(); ++k) {
        fields.append(EditorField::Choice(QStringLiteral("Field%1").arg(k), types.at(k - 1), kFieldLength, colours,
                                          false));
    }
    SetFields(fields);
    for (int i = 0; i < list->Count(); ++i) {
        const TMyShem &shem = list->Item(i);
        QVariantList values{shem.Name};
        values.resize(fields.size());
        for (const QString &entry : shem.Entries) {
            const QString type = entry.section(u'~', 0, 0);
            for (int k = 1; k <= types.size(); ++k) {
                if (types.at(k - 1) == type)
                    values[k] = entry.section(u'~', 1, 1);
            }
        }
        Model()->AppendRow(values);
    }
    return Run([&] {
        list->Clear();
        const RecordModel *m = Model();
        for (int row = 0; row < m->rowCount(); ++row) {
            TMyShem shem{m->Value(row, 0).toString(), {}};
            for (int k = 1; k <= types.size(); ++k)
                shem.Entries.append(m->Field(k).caption + u'~' + m->Value(row, k).toString());
            list->Put(shem);
        }
    });
}

bool TColorShem::CheckRows()
{
    return RefuseDuplicates([this](int row) -> QString { return Model()->Value(row, 0).toString(); }, Duplicates);
}

// The name takes a fixed width; the type columns share the rest evenly.
void TColorShem::LayOutColumns()
{
    const int types = Model()->columnCount() - 1;
    if (types < 0)
        return;
    Grid()->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    Grid()->setColumnWidth(0, NameColumnWidth);
    if (types == 0)
        return;
    const int width = int(std::nearbyint(double(Grid()->viewport()->width() - 90) / types));
    for (int k = 1; k <= types; ++k)
        Grid()->setColumnWidth(k, qMax(40, width));
}
