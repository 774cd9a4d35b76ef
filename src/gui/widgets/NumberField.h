#pragma once

#include <QSpinBox>

// A whole-number field. Its value is what its text says: a text that is
// not a valid whole number within the range (an emptied field, a lone
// minus sign) counts as the field's empty value (0 for a size, 1 for a
// count), and the field shows that value once it loses the focus. It is
// as wide as its longest number, but no wider than a size in millimetres
// can sensibly be (seven digits): so sizes are alike wherever they are
// typed, and a longer number still goes in.
class NumberField : public QSpinBox
{
    Q_OBJECT

public:
    NumberField(QWidget *parent, const QString &name, int minimum, int maximum, int value, int emptyValue);

    // The value the text stands for; QSpinBox::value() keeps the last valid
    // one, which an emptied field no longer shows.
    int Value() const;

    // What the field said when it last refused a key, or empty text.
    const QString &Refusal() const { return m_refusal; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // Any change of the text, also one to a text that is not a number
    // (QSpinBox says nothing then).
    void numberChanged();

protected:
    void fixup(QString &input) const override;

private:
    QSize Trimmed(QSize hint) const;
    void SayRange();

    int m_emptyValue;
    QString m_refusal;
};
