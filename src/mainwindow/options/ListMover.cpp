#include "mainwindow/options/ListMover.h"

ListMover::ListMover(const Names& names)
    : m_available(control(names.available)), m_selected(control(names.selected)),
      m_add(control(names.add, ">")), m_remove(control(names.remove, "<")) {
    const auto setUp = [this](Grid& list, const QString& heading, Button& button, const char* action) {
        list.setColumns({{.heading = heading, .stretch = true}});
        list.setAccessibleName(heading);
        list.setMultiSelect(true);
        list.onSelectionChange(this, &ListMover::enableButtons);
        button.setAccessibleName(action);
        button.onClick([this, &list] { move(list, list.selectedRows()); });
    };
    setUp(m_available, "Available " + names.subject, m_add, "Add");
    setUp(m_selected, "Selected " + names.subject, m_remove, "Remove");
}

void ListMover::enableButtons() {
    m_add.setEnabled(!m_available.selectedRows().isEmpty());
    m_remove.setEnabled(!m_selected.selectedRows().isEmpty());
}

void ListMover::move(Grid& from, const QList<int>& rows) {
    transfer(from, rows);
    enableButtons();
    onEdit.raise();
}
