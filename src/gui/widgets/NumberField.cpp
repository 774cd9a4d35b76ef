#include "NumberField.h"

#include <QFontMetrics>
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

QSize NumberField::sizeHint() const
{
    return Trimmed(QSpinBox::sizeHint());
}

QSize NumberField::minimumSizeHint() const
{
    return Trimmed(QSpinBox::minimumSizeHint());
}

QSize NumberField::Trimmed(QSize hint) const
{
    const QFontMetrics metrics(font());
    const int longest =
        qMax(metrics.horizontalAdvance(textFromValue(minimum())), metrics.horizontalAdvance(textFromValue(maximum())));
    const int widest = metrics.horizontalAdvance(QStringLiteral("9999999"));
    if (longest > widest)
        hint.rwidth() -= longest - widest;
    return hint;
}

void NumberField::fixup(QString &input) const
{
    QString text = input;
    int position = 0;
    if (validate(text, position) != QValidator::Acceptable)
        input = textFromValue(m_emptyValue);
}
