#include "TColorShem.h"

#include "RecordModel.h"
#include "core/directories/TShemList.h"
#include "core/base/StoredText.h"

#include <QHeaderView>
#include <QTableView>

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
        fields.append(
            EditorField::Choice(QStringLiteral("Field%1").arg(k), types.at(k - 1), kFieldLength, colours, false));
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

// The name column is as wide as the longest name; the type columns share
// the rest evenly, each at least as wide as the widest of them needs.
void TColorShem::LayOutColumns()
{
    const int types = Model()->columnCount() - 1;
    if (types < 0)
        return;
    const int name = NameWidth();
    Grid()->setColumnWidth(0, name);
    if (types == 0)
        return;
    // Rounded down: shares rounded up would overrun the rows' area by a few
    // pixels and bring up a scroll bar for nothing.
    const int share = (Grid()->viewport()->width() - name) / types;
    for (int k = 1; k <= types; ++k)
        Grid()->setColumnWidth(k, qMax(TypeWidth(), share));
}

int TColorShem::NeededRowWidth() const
{
    return NameWidth() + (Model()->columnCount() - 1) * TypeWidth();
}

int TColorShem::NameWidth() const
{
    return qMax(NameColumnWidth, NeededWidth(0));
}

int TColorShem::TypeWidth() const
{
    int widest = 40;
    for (int k = 1; k < Model()->columnCount(); ++k)
        widest = qMax(widest, NeededWidth(k));
    return widest;
}
