#pragma once

#include "RecordEditor.h"

class TOffcutList;

// "Остатки": the offcuts kept in the workshop, each of one material type
// and colour, with how many there are, the order it was left over from and
// the day it was put into stock.
class TOffcuts : public RecordEditor
{
    Q_OBJECT

public:
    static inline const QString BadDate =
        QStringLiteral("Дата остатка «%1» не прочитана: нужна дата в виде ДД.ММ.ГГГГ или пустое поле.");

    explicit TOffcuts(QWidget *parent = nullptr);

    // Shows the offcuts with the types and colours to choose from; on OK the
    // list is rebuilt from the rows and true is returned.
    bool Edit(TOffcutList *list, const QStringList &types, const QStringList &colours);

protected:
    bool CheckRows() override;
    // A type, its colour and the size.
    QString RowName(int row) const override;
};
