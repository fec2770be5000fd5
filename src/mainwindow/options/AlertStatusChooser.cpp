#include "mainwindow/options/AlertStatusChooser.h"

#include "desk/DischargeAlerts.h"

ListMover::Names AlertStatusChooser::namesOf(Subject subject) {
    if (subject == Equipment)
        return {"Equipment Statuses", "vsfEquipStatusAvail", "vsfEquipStatusSelected", "cmdEquipAdd",
                "cmdEquipRemove"};
    return {"Item Statuses", "vsfItemStatusAvail", "vsfItemStatusSelected", "cmdItemAdd", "cmdItemRemove"};
}

AlertStatusChooser::AlertStatusChooser(Subject subject)
    : ListMover(namesOf(subject)), m_isEquipment(subject == Equipment) {
    Column{
        QString("Display discharge alert for the following %1 statuses:")
            .arg(m_isEquipment ? "Equipment" : "Item"),
        Grow(Row{Grow(m_available), Column{Stretch(), m_add, m_remove, Stretch()}, Grow(m_selected)}),
    }
        .attachTo(this);
    m_available.onDoubleClick(&m_add, &Button::click);
    m_selected.onDoubleClick(&m_remove, &Button::click);
    fillLists();
    ListMover::enableButtons();
}

void AlertStatusChooser::transfer(Grid& from, const QList<int>& rows) {
    QStringList keys;
    for (const int row : rows)
        keys << from.rowData(row).toString();
    if (&from == &m_available)
        gDischargeAlerts.AddSelected(keys, m_isEquipment);
    else
        gDischargeAlerts.RemoveSelected(keys, m_isEquipment);
    fillLists();
}

void AlertStatusChooser::fillLists() {
    gDischargeAlerts.FillOptionsGrid(m_available, m_isEquipment, false);
    gDischargeAlerts.FillOptionsGrid(m_selected, m_isEquipment, true);
}
