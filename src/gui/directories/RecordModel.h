#pragma once

#include "EditorField.h"

#include <QAbstractTableModel>
#include <QVariantList>

#include <functional>

// The working copy of a directory editor: one row per record, one column per
// field. Like a dataset, it has at most one row being edited; the row's
// changes are stored when the user leaves it, and can be undone until then.
// An empty value is a null QVariant.
class RecordModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit RecordModel(QObject *parent = nullptr);

    void SetFields(const QList<EditorField> &fields);
    const QList<EditorField> &Fields() const { return m_fields; }
    const EditorField &Field(int column) const { return m_fields.at(column); }
    int Column(const QString &fieldName) const;
    void SetChoices(int column, const QStringList &choices);

    // Empties the working copy.
    void Clear();
    // Appends a stored row; texts are cut to their field's length.
    void AppendRow(const QVariantList &values);
    QVariant Value(int row, int column) const { return m_rows.at(row).at(column); }
    QVariant Value(int row, const QString &fieldName) const { return Value(row, Column(fieldName)); }
    QString Text(int row, const QString &fieldName) const { return Value(row, fieldName).toString(); }
    double DoubleValue(int row, const QString &fieldName) const { return Value(row, fieldName).toDouble(); }
    int IntValue(int row, const QString &fieldName) const { return Value(row, fieldName).toInt(); }
    bool BoolValue(int row, const QString &fieldName) const { return Value(row, fieldName).toBool(); }

    // The row being edited, -1 when none; and whether it holds changes.
    int EditRow() const { return m_editRow; }
    bool HasUnstoredChanges() const { return m_editRow >= 0 && m_modified; }
    // Inserts an empty row before the given one (at the end when it is past
    // the last) and starts editing it.
    void InsertRow(int row);
    void RemoveRow(int row);
    // Stores the row being edited. An inserted row left empty is dropped.
    // Fails with the captions of the required fields that are empty.
    bool StoreRow(QStringList *missing);
    // Drops the row's changes (an inserted row goes away).
    void UndoRow();

    // Values a new row starts with (the markup kind of the editor's mode).
    std::function<void(QVariantList *values)> initNewRow;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // "###0.##": at most the field's decimals, trailing zeros dropped, a decimal comma.
    static QString DisplayNumber(double value, int decimals);

private:
    QVariant Fitted(int column, const QVariant &value) const;
    void BeginEdit(int row);
    void EndEdit();

    QList<EditorField> m_fields;
    QList<QVariantList> m_rows;
    int m_editRow = -1;
    bool m_inserted = false;
    bool m_modified = false;
    QVariantList m_before;
};
