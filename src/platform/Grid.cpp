// The rows of a Grid: their contents, looks, selection and order.

#include "platform/Grid.h"

#include "platform/GridDelegate.h"
#include "platform/GridModel.h"

#include <QScrollBar>

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

QList<int> countingFrom(int first, int count) {
    QList<int> numbers(count);
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
}

} // namespace

int Grid::rowCount() const {
    return m_model->rowCount();
}

QList<int> Grid::rows() const {
    return countingFrom(1, rowCount());
}

int Grid::addRow(const QStringList& texts, const QVariant& data) {
    m_model->append({.texts = texts, .data = data});
    return rowCount();
}

int Grid::addTaggedRow(const std::function<QString(const QString&)>& field, const QVariant& data) {
    QStringList texts;
    texts.reserve(columnCount());
    for (const GridColumn& column : m_model->columns())
        texts << (column.tag.isEmpty() ? QString() : field(column.tag));
    return addRow(texts, data);
}

void Grid::removeRow(int row) {
    removeRows({row});
}

void Grid::removeRows(QList<int> rows) {
    std::ranges::sort(rows, std::greater());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.removeIf([this](int row) { return !m_model->hasRow(row); });
    const int current = currentRow();
    quietly([&] {
        for (const int row : rows)
            m_model->remove(row, row);
        if (!rows.contains(current))
            return;
        m_currentReplaced = true;
        const auto above = std::ranges::count_if(rows, [current](int row) { return row < current; });
        setCurrentRow(std::min(current - int(above), rowCount()));
    });
}

void Grid::clearRows() {
    quietly([this] {
        setCurrentRow(0);
        m_model->remove(1, rowCount());
    });
}

void Grid::moveRow(int from, int to) {
    if (!m_model->hasRow(from) || !m_model->hasRow(to))
        return;
    QList<int> order = countingFrom(0, rowCount());
    order.move(from - 1, to - 1);
    reorder(order);
}

QString Grid::text(int row, int column) const {
    return row == 0 ? this->column(column).heading : m_model->row(row).texts.value(column);
}

QStringList Grid::texts(int row) const {
    QStringList texts;
    for (int column = 0; column < columnCount(); ++column)
        texts << text(row, column);
    return texts;
}

void Grid::setText(int row, int column, const QString& text) {
    if (!m_model->hasColumn(column))
        return;
    m_model->edit(row, [&](GridRow& changed) {
        changed.texts.resize(columnCount());
        changed.texts[column] = text;
    });
}

void Grid::setTexts(int row, const QStringList& texts) {
    m_model->edit(row, [&](GridRow& changed) { changed.texts = texts; });
}

QVariant Grid::rowData(int row) const {
    return m_model->row(row).data;
}

void Grid::setRowData(int row, const QVariant& data) {
    m_model->edit(row, [&](GridRow& changed) { changed.data = data; });
}

int Grid::findRow(int column, const QString& text) const {
    for (int row = 1; row <= rowCount(); ++row)
        if (m_model->row(row).texts.value(column) == text)
            return row;
    return 0;
}

int Grid::findRowWithData(const QVariant& data) const {
    for (int row = 1; row <= rowCount(); ++row)
        if (m_model->row(row).data == data)
            return row;
    return 0;
}

void Grid::setRowColors(int row, const QColor& back, const QColor& text) {
    m_model->edit(row, [&](GridRow& changed) { changed.look = {back, text, changed.look.bold}; });
}

void Grid::setCellColors(int row, int column, const QColor& back, const QColor& text) {
    m_model->edit(row, [&](GridRow& changed) {
        GridLook& look = changed.cellLooks[column];
        look = {back, text, look.bold};
    });
}

void Grid::setRowBold(int row, bool bold) {
    m_model->edit(row, [&](GridRow& changed) { changed.look.bold = bold; });
}

void Grid::setCellBold(int row, int column, bool bold) {
    m_model->edit(row, [&](GridRow& changed) { changed.cellLooks[column].bold = bold; });
}

QColor Grid::backColor(int row, int column) const {
    return m_model->row(row).lookOf(column).back;
}

QColor Grid::textColor(int row, int column) const {
    return m_model->row(row).lookOf(column).text;
}

bool Grid::isBold(int row, int column) const {
    return m_model->row(row).lookOf(column).bold;
}

bool Grid::isChecked(int row) const {
    return m_model->row(row).checked;
}

void Grid::setChecked(int row, bool checked) {
    m_model->edit(row, [&](GridRow& changed) { changed.checked = checked; });
}

QList<int> Grid::checkedRows() const {
    QList<int> checked = rows();
    checked.removeIf([this](int row) { return !isChecked(row); });
    return checked;
}

int Grid::currentRow() const {
    return currentIndex().row() + 1;
}

void Grid::setCurrentRow(int row) {
    quietly([&] {
        placeCursor(row);
        setSelectedRows({row});
    });
}

/// Makes the row current and leaves the selection and the sideways scrolling as they are.
void Grid::placeCursor(int row) {
    const QModelIndex cell = m_model->index(row - 1, shownColumns().value(0));
    const int sideways = horizontalScrollBar()->value();
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    if (isVisible()) {
        updateGeometries();
        scrollTo(cell);
    }
    horizontalScrollBar()->setValue(sideways);
}

void Grid::setMultiSelect(bool several) {
    setSelectionMode(several ? ExtendedSelection : SingleSelection);
}

QList<int> Grid::selectedRows() const {
    QList<int> selected;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        selected << countingFrom(range.top() + 1, range.height());
    std::ranges::sort(selected);
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    return selected;
}

void Grid::setSelectedRows(const QList<int>& rows) {
    QList<int> wanted = rows;
    wanted.removeIf([this](int row) { return !m_model->hasRow(row); });
    std::ranges::sort(wanted);
    QItemSelection selection;
    for (auto first = wanted.cbegin(); first != wanted.cend();) {
        auto last = first;
        while (last + 1 != wanted.cend() && last[1] <= *last + 1)
            ++last;
        selection.select(m_model->index(*first - 1, 0), m_model->index(*last - 1, columnCount() - 1));
        first = last + 1;
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

int Grid::topRow() const {
    return rowAt(0) + 1;
}

void Grid::setTopRow(int row) {
    updateGeometries();
    verticalScrollBar()->setValue(row - 1);
}

void Grid::sort(const QList<int>& keys, Qt::SortOrder order, Compare compare, int firstRow) {
    if (keys.isEmpty())
        return;
    m_lastSort = {keys.first(), order};
    const int fixed = std::clamp(firstRow - 1, 0, rowCount());
    QList<QStringList> keyTexts;
    for (const int column : keys) {
        QStringList& texts = keyTexts.emplace_back();
        for (int row = fixed + 1; row <= rowCount(); ++row)
            texts << text(row, column);
    }
    QList<int> indexes = countingFrom(0, fixed);
    for (const int index : sortedOrder(keyTexts, order, compare))
        indexes << fixed + index;
    reorder(indexes);
}

void Grid::reorder(const QList<int>& order) {
    QList<int> newRow(order.size() + 1);
    for (int index = 0; index < order.size(); ++index)
        newRow[order[index] + 1] = index + 1;
    QList<int> selected = selectedRows();
    for (int& row : selected)
        row = newRow[row];
    quietly([&] {
        m_model->reorder(order);
        placeCursor(newRow[currentRow()]);
        setSelectedRows(selected);
    });
}

GridTable Grid::table(const QList<int>& columns) const {
    GridTable table;
    for (const int column : columns) {
        table.headings << text(0, column);
        table.twips << columnTwips(column);
    }
    for (const int row : rows()) {
        QStringList& texts = table.rows.emplace_back();
        for (const int column : columns)
            texts << text(row, column);
    }
    return table;
}

/// Runs a change and tells of it afterwards, so that no handler sees the grid half changed.
void Grid::quietly(const std::function<void()>& change) {
    ++m_quietDepth;
    change();
    --m_quietDepth;
    announce();
}

void Grid::announce() {
    if (m_quietDepth > 0)
        return;
    const bool replaced = std::exchange(m_currentReplaced, false);
    if (std::exchange(m_announcedRow, currentRow()) != currentRow() || replaced)
        onRowChange.raise(currentRow());
    if (std::exchange(m_selectionChanged, false))
        onSelectionChange.raise();
}

void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    viewport()->update();
    announce();
}

void Grid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTableView::selectionChanged(selected, deselected);
    m_selectionChanged = true;
    announce();
}
