#include "LabelSheet.h"

#include "core/base/NumberText.h"

namespace {

constexpr double kTolerance = 0.01; // mm: sizes typed to a tenth add up to a little more or less

QString Mm(double millimetres)
{
    return NumberText::FromDouble(millimetres) + QStringLiteral(" мм");
}

// "5 мм отступа и 3 × 75 мм — это 230 мм"
QString Extent(double margin, int count, double size)
{
    return QStringLiteral("%1 отступа и %2 × %3 — это %4")
        .arg(Mm(margin), QString::number(count), Mm(size), Mm(margin + count * size));
}

} // namespace

QString LabelSheet::Problem(Field *field) const
{
    const auto fault = [field](Field which, const QString &text) {
        if (field)
            *field = which;
        return text;
    };
    if (columns < 1)
        return fault(Field::Columns, QStringLiteral("В ряду должна быть хотя бы одна этикетка."));
    if (rows < 1)
        return fault(Field::Rows, QStringLiteral("На листе должен быть хотя бы один ряд этикеток."));
    if (left < 0.0)
        return fault(Field::Left, QStringLiteral("Отступ слева не может быть меньше нуля."));
    if (top < 0.0)
        return fault(Field::Top, QStringLiteral("Отступ сверху не может быть меньше нуля."));
    if (width < Narrowest - kTolerance)
        return fault(Field::Width, QStringLiteral("Этикетка шириной %1 слишком узкая: размер для раскроя помещается "
                                                  "на ней целиком при ширине не меньше %2.")
                                       .arg(Mm(width), Mm(Narrowest)));
    if (height < Lowest - kTolerance)
        return fault(Field::Height, QStringLiteral("Этикетка высотой %1 слишком низкая: надписи и штрихкод высотой "
                                                   "%2 помещаются на ней при высоте не меньше %3.")
                                        .arg(Mm(height), Mm(LowestBarcode), Mm(Lowest)));
    if (left + columns * width > PageWidth + kTolerance)
        return fault(Field::Width, QStringLiteral("Этикетки не помещаются на лист A4 по ширине: %1, а ширина листа %2.")
                                       .arg(Extent(left, columns, width), Mm(PageWidth)));
    if (top + rows * height > PageHeight + kTolerance)
        return fault(Field::Height,
                     QStringLiteral("Этикетки не помещаются на лист A4 по высоте: %1, а высота листа %2.")
                         .arg(Extent(top, rows, height), Mm(PageHeight)));
    if (field)
        *field = Field::None;
    return {};
}
