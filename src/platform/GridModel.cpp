#include "platform/GridModel.h"

#include <algorithm>

GridLook GridRow::lookOf(int column) const {
    const GridLook cell = cellLooks.value(column);
    return {cell.back.isValid() ? cell.back : look.back, cell.text.isValid() ? cell.text : look.text,
            cell.bold || look.bold};
}

void GridModel::setColumns(const GridColumns& columns) {
    // Taking the old columns out, where a reset would not, makes the heading forget their moves.
    if (!m_columns.isEmpty()) {
        beginRemoveColumns({}, 0, columnCount() - 1);
        m_columns.clear();
        m_checkColumn = -1;
        endRemoveColumns();
    }
    if (columns.isEmpty())
        return;
    beginInsertColumns({}, 0, int(columns.size()) - 1);
    m_columns = columns;
    for (int column = 0; column < columns.size(); ++column)
        if (columns[column].check != CheckBy::None)
            m_checkColumn = column;
    endInsertColumns();
}

void GridModel::setHeading(int column, const QString& heading) {
    if (!hasColumn(column))
        return;
    m_columns[column].heading = heading;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void GridModel::setTwips(int column, int twips) {
    if (hasColumn(column))
        m_columns[column].twips = twips;
}

const GridRow& GridModel::row(int row) const {
    static const GridRow none;
    return hasRow(row) ? m_rows[row - 1] : none;
}

void GridModel::append(GridRow row) {
    beginInsertRows({}, rowCount(), rowCount());
    m_rows.push_back(std::move(row));
    endInsertRows();
}

void GridModel::remove(int first, int last) {
    if (!hasRow(first) || !hasRow(last))
        return;
    beginRemoveRows({}, first - 1, last - 1);
    m_rows.erase(m_rows.begin() + first - 1, m_rows.begin() + last);
    endRemoveRows();
}

void GridModel::reorder(const QList<int>& order) {
    std::vector<GridRow> reordered;
    reordered.reserve(m_rows.size());
    for (const int from : order)
        reordered.push_back(std::move(m_rows[from]));
    m_rows = std::move(reordered);
    rowsChanged(1, rowCount());
}

void GridModel::rowsChanged(int first, int last) {
    if (hasRow(first) && !m_columns.isEmpty())
        emit dataChanged(index(first - 1, 0), index(last - 1, columnCount() - 1));
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    const GridRow& shown = row(index.row() + 1);
    if (role == Qt::DisplayRole)
        return shown.texts.value(index.column());
    if (role == Qt::CheckStateRole && index.column() == m_checkColumn)
        return shown.checked ? Qt::Checked : Qt::Unchecked;
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || !hasColumn(section))
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[section].heading;
    if (role == Qt::TextAlignmentRole)
        return int(m_columns[section].align | Qt::AlignVCenter);
    return {};
}
