#include "NumberField.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QToolTip>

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
    connect(lineEdit(), &QLineEdit::inputRejected, this, &NumberField::SayRange);
}

// A key the field refuses leaves another number than the one typed (a
// sixth digit of 150000 in a field of up to 100000): said at once, where
// the user looks, so that the figure is not taken unawares.
void NumberField::SayRange()
{
    m_refusal = QStringLiteral("Число от %1 до %2").arg(minimum()).arg(maximum());
    QApplication::beep();
    QToolTip::showText(mapToGlobal(QPoint(0, height())), m_refusal, this);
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
