/*
 * Validation rewrites every typed point as the locale's decimal separator before the spin box
 * checks it.
 */
#include "DecimalField.h"

DecimalField::DecimalField(QWidget *parent)
    : QDoubleSpinBox(parent)
{
    QLocale russian(QLocale::Russian, QLocale::Russia);
    russian.setNumberOptions(QLocale::OmitGroupSeparator);
    setLocale(russian);
}

QValidator::State DecimalField::validate(QString &text, int &position) const
{
    text.replace(u'.', locale().decimalPoint());
    return QDoubleSpinBox::validate(text, position);
}
