#include "NumberField.h"

#include <QLineEdit>

NumberField::NumberField(QWidget *parent, const QString &name, int minimum, int maximum, int value, int emptyValue)
    : QSpinBox(parent)
    , m_emptyValue(emptyValue)
{
    setObjectName(name);
    setRange(minimum, maximum);
    setValue(value);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The spin box tells of new values, also those set by the program; its
    // editor tells of texts that are not (yet) numbers.
    connect(this, &QSpinBox::textChanged, this, &NumberField::numberChanged);
    connect(lineEdit(), &QLineEdit::textChanged, this, &NumberField::numberChanged);
}

int NumberField::Value() const
{
    QString text = cleanText();
    int position = 0;
    if (validate(text, position) != QValidator::Acceptable)
        return m_emptyValue;
    return valueFromText(text);
}

void NumberField::fixup(QString &input) const
{
    QString text = input;
    int position = 0;
    if (validate(text, position) != QValidator::Acceptable)
        input = textFromValue(m_emptyValue);
}
