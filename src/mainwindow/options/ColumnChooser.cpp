#include "mainwindow/options/ColumnChooser.h"

namespace {

void fill(Grid& list, const QList<DayViewColumn>& columns) {
    for (const DayViewColumn& column : columns)
        list.addRow({column.Name}, static_cast<int>(column.Id));
}

} // namespace

ColumnChooser::ColumnChooser()
    : ListMover({"Columns", "vsfAvailableCols", "vsfSelectedCols", "cmdSelectCol", "cmdDiscardCol"}) {
    Row{
        Grow(m_available),
        Column{Stretch(), m_add, cmdSelectAllCols, m_remove, cmdDiscardAllCols, Stretch()},
        Grow(m_selected),
        Column{Stretch(), cmdUp, Align(Qt::AlignHCenter, "Order"), cmdDown, Stretch()},
    }
        .attachTo(this);
    cmdSelectAllCols.setAccessibleName("Add all");
    cmdDiscardAllCols.setAccessibleName("Remove all");
    cmdUp.setToolTip("Move up");
    cmdDown.setToolTip("Move down");
    fill(m_available, gHiddenColumns);
    fill(m_selected, gShownColumns);
    ColumnChooser::enableButtons();

    for (Grid* list : {&m_available, &m_selected})
        list->onRowChange([this] { onEdit.raise(); });
    cmdSelectAllCols.onClick([this] { move(m_available, m_available.rows()); });
    cmdDiscardAllCols.onClick([this] { move(m_selected, m_selected.rows()); });
    cmdUp.onClick([this] { moveCurrent(-1); });
    cmdDown.onClick([this] { moveCurrent(1); });
}

QList<DayColumnId> ColumnChooser::selected() const {
    QList<DayColumnId> ids;
    for (const int row : m_selected.rows())
        ids << static_cast<DayColumnId>(m_selected.rowId(row));
    return ids;
}

void ColumnChooser::transfer(Grid& from, const QList<int>& rows) {
    Grid& to = &from == &m_available ? m_selected : m_available;
    for (const int row : rows)
        to.addRow(from.texts(row), from.rowData(row));
    from.removeRows(rows);
}

void ColumnChooser::enableButtons() {
    ListMover::enableButtons();
    cmdSelectAllCols.setEnabled(!m_available.isEmpty());
    cmdDiscardAllCols.setEnabled(!m_selected.isEmpty());
    const QList<int> rows = m_selected.selectedRows();
    cmdUp.setEnabled(rows.size() == 1 && rows.first() > 1);
    cmdDown.setEnabled(rows.size() == 1 && rows.first() < m_selected.rowCount());
}

void ColumnChooser::moveCurrent(int by) {
    const int row = m_selected.selectedRows().value(0);
    m_selected.moveRow(row, row + by);
    m_selected.setCurrentRow(row + by);
    enableButtons();
    onEdit.raise();
}
