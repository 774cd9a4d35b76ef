#include "RecordModel.h"

#include "core/base/NumberText.h"

RecordModel::RecordModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void RecordModel::SetFields(const QList<EditorField> &fields)
{
    beginResetModel();
    m_fields = fields;
    m_rows.clear();
    EndEdit();
    endResetModel();
}

int RecordModel::Column(const QString &fieldName) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).name == fieldName)
            return i;
    }
    qFatal("no field %s", qUtf8Printable(fieldName));
    return -1;
}

void RecordModel::SetChoices(int column, const QStringList &choices)
{
    m_fields[column].choices = choices;
}

void RecordModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    EndEdit();
    endResetModel();
}

QVariant RecordModel::Fitted(int column, const QVariant &value) const
{
    const EditorField &field = m_fields.at(column);
    if (field.kind != EditorField::Text || value.isNull())
        return value;
    const QString text = value.toString();
    return field.length > 0 ? text.left(field.length) : text;
}

void RecordModel::AppendRow(const QVariantList &values)
{
    QVariantList row;
    for (int i = 0; i < m_fields.size(); ++i)
        row.append(Fitted(i, values.value(i)));
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size()));
    m_rows.append(row);
    endInsertRows();
}

void RecordModel::BeginEdit(int row)
{
    m_editRow = row;
    m_inserted = false;
    m_modified = false;
    m_before = m_rows.at(row);
}

void RecordModel::EndEdit()
{
    m_editRow = -1;
    m_inserted = false;
    m_modified = false;
    m_before.clear();
}

void RecordModel::InsertRow(int row)
{
    row = qBound(0, row, int(m_rows.size()));
    QVariantList values;
    for (int i = 0; i < m_fields.size(); ++i)
        values.append(QVariant());
    if (initNewRow)
        initNewRow(&values);
    beginInsertRows({}, row, row);
    m_rows.insert(row, values);
    endInsertRows();
    BeginEdit(row);
    m_inserted = true;
}

void RecordModel::RemoveRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    if (row == m_editRow)
        EndEdit();
    else if (m_editRow > row)
        --m_editRow;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

bool RecordModel::StoreRow(QStringList *missing)
{
    if (m_editRow < 0)
        return true;
    if (!m_modified) {
        if (m_inserted)
            RemoveRow(m_editRow);
        EndEdit();
        return true;
    }
    missing->clear();
    for (int i = 0; i < m_fields.size(); ++i) {
        const QVariant &value = m_rows.at(m_editRow).at(i);
        const EditorField &field = m_fields.at(i);
        if (field.required && (value.isNull() || value.toString().isEmpty())
            && !(field.mayBeEmpty && field.mayBeEmpty(m_rows.at(m_editRow))))
            missing->append(field.caption);
    }
    if (!missing->isEmpty())
        return false;
    EndEdit();
    return true;
}

void RecordModel::UndoRow()
{
    if (m_editRow < 0)
        return;
    const int row = m_editRow;
    if (m_inserted) {
        RemoveRow(row);
        return;
    }
    m_rows[row] = m_before;
    EndEdit();
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int RecordModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RecordModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QString RecordModel::DisplayNumber(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (text == u"-0")
        text = QStringLiteral("0");
    return text.replace(u'.', u',');
}

QVariant RecordModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const EditorField &field = m_fields.at(index.column());
    const QVariant &value = m_rows.at(index.row()).at(index.column());
    if (field.kind == EditorField::Bool) {
        if (role == Qt::CheckStateRole)
            return value.toBool() ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::AccessibleTextRole)
            return value.toBool() ? QStringLiteral("да") : QStringLiteral("нет");
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        if (value.isNull())
            return QString();
        if (field.kind == EditorField::Double)
            return DisplayNumber(value.toDouble(), field.decimals);
        return value.toString();
    }
    if (role == Qt::EditRole) {
        if (field.kind == EditorField::Double && !value.isNull())
            return NumberText::FromDouble(value.toDouble());
        return value;
    }
    if (role == Qt::TextAlignmentRole && (field.kind == EditorField::Double || field.kind == EditorField::Integer))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool RecordModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || m_fields.at(index.column()).readOnly)
        return false;
    QVariant stored = value;
    if (m_fields.at(index.column()).kind == EditorField::Bool) {
        if (role == Qt::CheckStateRole)
            stored = value.toInt() == Qt::Checked;
        else
            stored = value.toBool();
    } else if (role != Qt::EditRole) {
        return false;
    }
    stored = Fitted(index.column(), stored);
    int row = index.row();
    if (m_editRow >= 0 && m_editRow != row) {
        // A change to another row (a check box clicked there) stores the row
        // being edited first, as moving to it does: a row left half filled
        // would otherwise be written as it is.
        const int editRow = m_editRow;
        const int rows = rowCount();
        QStringList missing;
        if (!StoreRow(&missing))
            return false;
        if (rowCount() < rows && editRow < row)
            --row; // the empty inserted row went away
    }
    if (m_editRow != row)
        BeginEdit(row);
    const QModelIndex target = this->index(row, index.column());
    if (m_rows[row][index.column()] == stored && stored.isNull() == m_rows[row][index.column()].isNull())
        return true;
    m_rows[row][index.column()] = stored;
    m_modified = true;
    Q_EMIT dataChanged(target, target);
    return true;
}

Qt::ItemFlags RecordModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const EditorField &field = m_fields.at(index.column());
    if (field.readOnly)
        return flags;
    if (field.kind == EditorField::Bool)
        return flags | Qt::ItemIsUserCheckable;
    return flags | Qt::ItemIsEditable;
}

QVariant RecordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_fields.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_fields.at(section).caption;
    return {};
}
