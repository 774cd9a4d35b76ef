#pragma once

#include "RecordEditor.h"

class Settings;
class TMarkUpList;

// The markups of one kind: per square metre of a material type
// ("Наценки по материалам") or per box of a rule ("Наценки по коробам").
// Markups of the other kind stay as they are, ahead of this kind's.
class TMarkUp : public RecordEditor
{
    Q_OBJECT

public:
    enum Mode { Area, Boxes };

    TMarkUp(Settings &settings, QWidget *parent = nullptr);

    // choices: the material types (area) or the distinct rule names (boxes),
    // offered after "Все".
    bool Edit(TMarkUpList *list, Mode mode, const QStringList &choices);
};
