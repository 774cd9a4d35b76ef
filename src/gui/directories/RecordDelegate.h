#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

// The row controls of a directory editor: drop-down lists that only choose,
// edits cut to the field's length, and number edits that refuse anything
// that is not a number (or lies outside the field's range) with a message.
class RecordDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static inline const QString NotANumber = QStringLiteral("Значение \"%1\" не является числом!");
    static inline const QString NotAnInteger = QStringLiteral("Значение \"%1\" не является целым числом!");
    static inline const QString OutOfRange = QStringLiteral("Значение %1 выходит за пределы от %2 до %3!");

    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

    // Hands the open editor's value to the model, as leaving it would.
    void CommitOpenEditor();

private:
    bool NumberValue(const QString &text, int column, const QAbstractItemModel *model, QVariant *value) const;

    mutable QPointer<QWidget> m_open;
};
