#include "TOffcuts.h"

#include "RecordModel.h"
#include "TSheets.h"
#include "core/base/StoredText.h"
#include "core/directories/TOffcutList.h"
#include "gui/widgets/MessageBox.h"

namespace {

const QString kType = QStringLiteral("NMater");
const QString kColour = QStringLiteral("NShem");
const QString kLength = QStringLiteral("Length");
const QString kWidth = QStringLiteral("Width");
const QString kCount = QStringLiteral("Count");
const QString kOrder = QStringLiteral("Order");
const QString kDate = QStringLiteral("Date");
// A recorded cut names the order by its file's name, which may be this long:
// the editor keeps the whole name rather than cut it short on saving.
constexpr int kOrderLength = 255;

QDate DateOf(const QString &text)
{
    return QDate::fromString(text.trimmed(), TOffcutList::DateFormat);
}

} // namespace

TOffcuts::TOffcuts(QWidget *parent)
    : RecordEditor(QStringLiteral("Offcuts"), QStringLiteral("Остатки"), true, parent)
{
}

bool TOffcuts::Edit(TOffcutList *list, const QStringList &types, const QStringList &colours)
{
    EditorField type = EditorField::Choice(kType, QStringLiteral("Тип материала"), 25, types, true);
    type.required = true;
    EditorField order{kOrder, QStringLiteral("Заказ"), EditorField::Text, kOrderLength};
    order.separators = StoredText::Backtick;
    EditorField date{kDate, QStringLiteral("Дата"), EditorField::Text, 10};
    date.separators = StoredText::Backtick;
    SetFields({type, EditorField::Choice(kColour, QStringLiteral("Цвет"), 25, QStringList{QString()} + colours, true),
               EditorField::Whole(kLength, QStringLiteral("Длина"), TMyOffcut::SizeMin, TMyOffcut::SizeMax),
               EditorField::Whole(kWidth, QStringLiteral("Ширина"), TMyOffcut::SizeMin, TMyOffcut::SizeMax),
               EditorField::Whole(kCount, QStringLiteral("Количество"), 1, TMyOffcut::CountMax), order, date});
    // An offcut entered by hand is one, put into stock today.
    Model()->initNewRow = [this](QVariantList *values) {
        (*values)[Model()->Column(kCount)] = 1;
        (*values)[Model()->Column(kDate)] = QDate::currentDate().toString(TOffcutList::DateFormat);
    };
    for (int i = 0; i < list->Count(); ++i) {
        const TMyOffcut &o = list->Item(i);
        Model()->AppendRow(
            {o.NMater, o.NShem, o.Length, o.Width, o.Count, o.Order, o.Date.toString(TOffcutList::DateFormat)});
    }
    return Run([&] {
        list->Clear();
        const RecordModel *m = Model();
        for (int row = 0; row < m->rowCount(); ++row) {
            list->Add({m->Text(row, kType), m->Text(row, kColour), m->IntValue(row, kLength), m->IntValue(row, kWidth),
                       m->IntValue(row, kCount), m->Text(row, kOrder).trimmed(), DateOf(m->Text(row, kDate))});
        }
    });
}

bool TOffcuts::CheckRows()
{
    const RecordModel *m = Model();
    for (int row = 0; row < m->rowCount(); ++row) {
        const QString date = m->Text(row, kDate).trimmed();
        if (!date.isEmpty() && !DateOf(date).isValid()) {
            MessageBox::Warning(this, BadDate.arg(date));
            SetCurrentRow(row);
            return false;
        }
    }
    return true;
}

QString TOffcuts::RowName(int row) const
{
    return TSheets::SizeName(*Model(), row);
}
