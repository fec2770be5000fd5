#include "admin/policy/frmMatrixSettings.h"

namespace admin {
namespace {

GridColumns columnsOfUses(const MatrixKind& kind) {
    return {{.heading = "Policy Group", .tag = "POL"},
            {.heading = kind.typeHeading, .tag = kind.typeTag},
            {.heading = "Patron Group", .tag = "PG"}};
}

} // namespace

frmMatrixSettings::frmMatrixSettings()
    : NamedListWindow({.name = "frmMatrixSettings",
                       .title = "Policy Matrix Settings",
                       .frameCaption = "Matrix Settings:",
                       .nameBox = "txtSettingsName",
                       .relatedGrid = "vsfAssignments",
                       .relatedColumns = columnsOfUses(kMatrixKinds.front())}) {
    for (const MatrixKind& each : kMatrixKinds) {
        auto& records =
            makeControl<RecordGrid>(this, indexedName("vsf", tabMatrix.count()),
                                    nameColumn(each.name + QString(" Matrix Settings Name"), "SN"));
        watch(records);
        m_lists.append(&records);
        tabMatrix.add({{each.name, records}});
    }
    arrange(tabMatrix, Column{Row{"Settings Name:", Grow(txtName), cmdSetting}, related, Buttons{cmdClose}});
    related.setWordForAll("All");

    tabMatrix.onChange([this] {
        SetHeadings();
        EnableButtons();
    });
    setDefaultButton(cmdClose);
}

bool frmMatrixSettings::confirmDelete() {
    return ConfirmDelete(kind().name + QString(" Matrix Setting"), list().currentText());
}

bool frmMatrixSettings::loadLists() {
    for (int tab = 0; tab < m_lists.size(); ++tab)
        if (!m_lists[tab]->showList(kMatrixKinds.at(tab).listSettings))
            return false;
    return true;
}

void frmMatrixSettings::loadRelated() {
    related.appendList(kind().listUses, {{"ID", openId()}});
    related.sortByColumns(related.columnCount());
    related.fitColumns();
}

void frmMatrixSettings::SetHeadings() {
    related.setColumns(columnsOfUses(kind()));
}

} // namespace admin
