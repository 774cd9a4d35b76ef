#pragma once

#include <QDoubleSpinBox>

// A number field with a fraction, shown with the decimal comma as in the
// program's files and reports, whatever language the system speaks. A point
// typed (the numeric keypad gives one on many keyboards) becomes a comma.
class DecimalField : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit DecimalField(QWidget *parent = nullptr);

    QValidator::State validate(QString &text, int &position) const override;
};
