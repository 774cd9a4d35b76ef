#pragma once

#include "RecordEditor.h"

class Settings;
class TFurnList;

// "Фурнитура": the price list of furniture items.
class TFurnSpr : public RecordEditor
{
    Q_OBJECT

public:
    TFurnSpr(Settings &settings, QWidget *parent = nullptr);

    // On OK the list is rebuilt from the rows (an empty price gives 0).
    bool Edit(TFurnList *list);
};
