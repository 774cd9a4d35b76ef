#pragma once

#include <QDialog>

class QLineEdit;
class NumberField;

// "Изменение панелей": the count per box of one panel of the composition.
class TEditKolPanels : public QDialog
{
    Q_OBJECT

public:
    explicit TEditKolPanels(QWidget *parent = nullptr);

    // Shows the line "name, count"; true with the changed line on OK.
    bool Edit(QString *compositionLine);

private:
    QLineEdit *m_name;
    NumberField *m_count;
};
