#include "RecordDelegate.h"

#include "RecordModel.h"
#include "TypedText.h"
#include "gui/widgets/MessageBox.h"
#include "core/base/NumberText.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

const EditorField &FieldOf(const QModelIndex &index)
{
    return static_cast<const RecordModel *>(index.model())->Field(index.column());
}

QStringList ShownChoices(const EditorField &field)
{
    if (!field.sortedChoices)
        return field.choices;
    QStringList sorted = field.choices;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return sorted;
}

} // namespace

QWidget *RecordDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const EditorField &field = FieldOf(index);
    QWidget *editor = nullptr;
    if (field.chooseOnly) {
        auto *combo = new QComboBox(parent);
        combo->addItems(ShownChoices(field));
        editor = combo;
    } else {
        auto *edit = new QLineEdit(parent);
        if (field.kind == EditorField::Text && field.length > 0)
            edit->setMaxLength(field.length);
        editor = edit;
    }
    editor->setObjectName(field.name);
    editor->setAccessibleName(field.caption);
    m_open = editor;
    return editor;
}

void RecordDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // A name that is no longer offered shows an empty choice.
        combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
        return;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        edit->setText(text);
}

bool RecordDelegate::NumberValue(const QString &typed, int column, const QAbstractItemModel *model,
                                 QVariant *value) const
{
    const EditorField &field = static_cast<const RecordModel *>(model)->Field(column);
    const QString text = typed.trimmed();
    if (text.isEmpty()) {
        *value = QVariant();
        return true;
    }
    if (field.kind == EditorField::Double) {
        double number = 0.0;
        if (!NumberText::ToDouble(text, &number)) {
            MessageBox::Error(nullptr, NotANumber.arg(typed));
            return false;
        }
        *value = number;
        return true;
    }
    int number = 0;
    if (!NumberText::ToInt(text, &number)) {
        MessageBox::Error(nullptr, NotAnInteger.arg(typed));
        return false;
    }
    if (field.ranged && (number < field.min || number > field.max)) {
        MessageBox::Error(nullptr, OutOfRange.arg(number).arg(field.min).arg(field.max));
        return false;
    }
    *value = number;
    return true;
}

void RecordDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const EditorField &field = FieldOf(index);
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    const QString text = static_cast<QLineEdit *>(editor)->text();
    if (field.kind == EditorField::Text) {
        // The reasons speak of "Поле «Заказ»": a neuter subject whatever the caption's gender.
        if (TypedText::Storable(editor, QStringLiteral("Поле «%1»").arg(field.caption), text, field.separators))
            model->setData(index, text, Qt::EditRole);
        return;
    }
    QVariant value;
    if (NumberValue(text, index.column(), model, &value))
        model->setData(index, value, Qt::EditRole);
}

void RecordDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    if (m_open == editor)
        m_open = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void RecordDelegate::CommitOpenEditor()
{
    if (!m_open)
        return;
    QWidget *editor = m_open;
    Q_EMIT commitData(editor);
    Q_EMIT closeEditor(editor);
}
