#pragma once

#include "RecordEditor.h"

class RecordModel;
class TSheetList;

// "Листы": the sheet sizes in stock of each material type, for one colour
// or for every colour of the type, whether the pieces keep their length
// along the sheet's, and how many sheets there are.
class TSheets : public RecordEditor
{
    Q_OBJECT

public:
    static inline const QString Duplicates = QStringLiteral("Дублирование размеров листов!");
    // The colour choice that stands for every colour of the type.
    static inline const QString EveryColour = QString();

    explicit TSheets(QWidget *parent = nullptr);

    // Shows the sheets with the types and colours to choose from; on OK the
    // list is rebuilt from the rows and true is returned.
    bool Edit(TSheetList *list, const QStringList &types, const QStringList &colours);
    // "ЛДСП Белый 2800 × 2070": a row of the sheets or of the offcuts, whose
    // type, colour and size fields are named alike.
    static QString SizeName(const RecordModel &model, int row);

protected:
    bool CheckRows() override;
    // A type, its colour and the size.
    QString RowName(int row) const override;

private:
    QString Key(int row) const;
};
