#include "equipment/MaintenanceTab.h"

#include "core/Categories.h"
#include "core/GridLook.h"
#include "core/GridSorting.h"
#include "core/InventoryDelete.h"
#include "core/InventoryView.h"
#include "core/Privileges.h"
#include "core/WaitState.h"
#include "core/Wiring.h"
#include "equipment/frmEquipment.h"
#include "protocol/ServerTime.h"

namespace {

constexpr int kTypesColumn = 6;
constexpr int kMonths = 12;

/// The months that a node of the tree stands for.
struct Months {
    int year = 0;
    int first = 1;
    int last = kMonths;
};

} // namespace

MaintenanceTab::MaintenanceTab(frmEquipment* window) : RecordTab(window->record()), m_window(*window) {
    Column{
        Grow{Split{Qt::Horizontal, Grow{tvwMaint, 1}, Grow{faRecords, 5}}},
        Buttons{cmdNewMaint, cmdEditMaint, cmdDeleteMaint},
    }
        .attachTo(this);
    tvwMaint.setAccessibleName("Years");
    faRecords.setAccessibleName("Maintenance records");
    faRecords.setColumns({{"ID", kHiddenColumn},
                          {"Month No", kHiddenColumn},
                          {"Month", 1400},
                          {"Date In", 1500},
                          {"Date Out", 1500},
                          {"Name", 1300},
                          {"Maintenance Type"}});
    addSortMenu(mnuPopupMaintenance.add({mnuNew, mnuEdit, mnuDelete, Separator}), faRecords,
                SortStyle::Maintenance);
    mnuPopupMaintenance.add({Separator, mnuFind});

    tvwMaint.onNodeClick(this, &MaintenanceTab::listRecords);
    faRecords.onRowChange(this, &MaintenanceTab::updateCommands);
    faRecords.onPopup(&mnuPopupMaintenance, &Menu::popupAt);
    faRecords.onActivate(this, &MaintenanceTab::openCurrent);
    cmdNewMaint.onClick(this, &MaintenanceTab::openNew);
    mnuNew.onClick(this, &MaintenanceTab::openNew);
    cmdEditMaint.onClick(this, &MaintenanceTab::openCurrent);
    mnuEdit.onClick(this, &MaintenanceTab::openCurrent);
    cmdDeleteMaint.onClick(this, &MaintenanceTab::deleteCurrent);
    mnuDelete.onClick(this, &MaintenanceTab::deleteCurrent);
    mnuFind.onClick([] { showSearchWindow(); });
}

void MaintenanceTab::updateCommands() {
    const bool isOwn = gHasMaintenanceAccess && m_record.isSaved();
    const bool hasRow = isOwn && faRecords.hasCurrentRow();
    tvwMaint.setEnabled(gHasMaintenanceAccess);
    faRecords.setEnabled(gHasMaintenanceAccess && m_record.mayUpdate());
    enableAll(isOwn && gCanAddMaintenance, cmdNewMaint, mnuNew);
    cmdEditMaint.setText(gMaintViewOnly ? "Vie&w" : "&Edit");
    cmdEditMaint.setEnabled(hasRow && gCanUpdateMaintenance);
    mnuEdit.setEnabled(hasRow);
    enableAll(hasRow && gCanDeleteMaintenance, cmdDeleteMaint, mnuDelete);
}

void MaintenanceTab::rebuild() {
    if (!isLoaded() || !gHasMaintenanceAccess)
        return;
    buildYears();
    faRecords.clearRows();
    if (TreeNode* thisYear = tvwMaint.node(QString::number(libraryToday().year()))) {
        tvwMaint.select(thisYear);
        listRecords(*thisYear);
    }
    updateCommands();
}

void MaintenanceTab::buildYears() {
    const auto addYear = [this](int year) {
        TreeNode* node = tvwMaint.add(QString::number(year), QString::number(year));
        if (node)
            node->setData(QVariant::fromValue(Months{year}));
        return node;
    };
    tvwMaint.clear();
    for (const Message& year : m_record.askRows("GETMYER", "MYE"))
        addYear(year.number("MYE"));
    tvwMaint.sortByText();
    if (!tvwMaint.roots().isEmpty())
        return;

    const int year = libraryToday().year();
    TreeNode* root = addYear(year);
    for (int month = 1; month <= kMonths; ++month)
        root->add({}, gMonthNames[month - 1])->setData(QVariant::fromValue(Months{year, month, month}));
}

void MaintenanceTab::listRecords(const TreeNode& node) {
    const WaitAll wait;
    const auto months = node.data().value<Months>();
    faRecords.clearRows();
    for (int month = months.first; month <= months.last; ++month)
        listMonth(months.year, month);
    FormatInventoryGrid(faRecords, kEquipmentMaintenanceLayout);
    updateCommands();
}

/// A record comes once for each of its maintenance types, and gets one line.
void MaintenanceTab::listMonth(int year, int month) {
    const Message request{{"MSD", QStringLiteral("%1-%2-01").arg(year).arg(month)}, {"EID", m_record.id}};
    for (const Message& row : m_record.askRows("GETMITM", "MID", request)) {
        const QString id = row.text("MID");
        const int last = faRecords.rowCount();
        if (id.isEmpty())
            continue;
        if (last > 0 && faRecords.text(last) == id) {
            faRecords.setText(last, kTypesColumn,
                              faRecords.text(last, kTypesColumn) + " - " + row.text("MTY"));
        } else {
            faRecords.addRow({id, QString::number(month), gMonthNames[month - 1], row.text("MDYI"),
                              row.text("MDYO"), row.text("ON"), row.text("MTY")});
        }
    }
}

void MaintenanceTab::openNew() {
    gRecordWindowUsed = true;
    OpenEntityWindow(KindMaintenance, kNewRecord,
                     {.context = OpenContext::EquipmentWindow, .equipment = m_window.piece()});
}

void MaintenanceTab::openCurrent() {
    if (mnuEdit.isEnabled())
        OpenEntityWindow(KindMaintenance, faRecords.currentNumber(),
                         {.context = OpenContext::EquipmentWindow});
}

void MaintenanceTab::deleteCurrent() {
    const int id = faRecords.currentNumber();
    if (!ConfirmDelete())
        return;
    const WaitAll wait;
    if (m_record.ask("REMMAINT", {{"MID", id}})) {
        CloseEntityWindow(KindMaintenance, id);
        if (InventoryView* view = loadedInventoryView(KindMaintenance))
            view->recordDeleted(id);
    }
    rebuild();
}
