#include "mainwindow/inventory/InventoryBrowser.h"

#include "core/MainWindowServices.h"
#include "core/NewRecords.h"
#include "core/WaitState.h"
#include "desk/DeskRequests.h"
#include "printing/ListPrints.h"

namespace {

constexpr int kInventoryHelp = 1092;
constexpr int kTreeChars = 30;

struct BrowserTexts {
    const char* tree;
    const char* searchButton;
};

/// By InventoryListIndex.
constexpr BrowserTexts kTexts[] = {
    {"Equipment Types", "cmdSearchEquip"},
    {"Equipment Group Types", "cmdSearchGroup"},
    {"Room Types", "cmdSearchRooms"},
    {"Maintenance Years", "cmdSearchMaint"},
};

} // namespace

InventoryBrowser::InventoryBrowser(InventoryListIndex list)
    : m_membersItem(list == ListGroups ? &makeControl<Action>(this, "mnuPopupGroupMembers", "Members")
                                       : nullptr),
      m_records(*this, list, m_membersItem), tvwDB(control(indexedName("tvwDB", list))),
      lblDetails(control(indexedName("lblDetails", list))) {
    setHelpContext(*this, kInventoryHelp);
    addPrintMenu(m_records.mnuPopup);
    tvwDB.onNodeClick(this, &InventoryBrowser::LoadInventoryList);
    m_records.onNew([this] { openNewInventoryRecord(m_records.kind()); });
    m_records.onDelete(this, &InventoryBrowser::deleteSelected);
    m_records.onSelection(this, &InventoryBrowser::offerListPrints);
}

void InventoryBrowser::layOut(const LayoutItem& button, const LayoutItem& below) {
    const BrowserTexts& texts = kTexts[m_records.index()];
    Label& lblTypes = control("lblTypes", texts.tree);
    Button& cmdSearch = control(texts.searchButton, "&Search...");
    Button& cmdPrintInv = control(indexedName("cmdPrintInv", m_records.index()), "&Print");
    setBold(lblTypes);
    setBold(lblDetails);
    tvwDB.setMinimumWidth(widthOfChars(tvwDB, kTreeChars));
    tvwDB.setAccessibleName(texts.tree);
    m_records.fa.setAccessibleName("Records");
    cmdSearch.onClick([] { mainWindow().run(MainCommand::Search); });
    addPrintButton(cmdPrintInv);

    const Column types{lblTypes, Grow(tvwDB)};
    const Column records{
        lblDetails,
        Grow(m_records.fa),
        Buttons{m_records.cmdNewInv, m_records.cmdEditInv, m_records.cmdDeleteInv, button, Stretch(),
                cmdSearch, cmdPrintInv},
        below,
    };
    Column{Grow(Split(Qt::Horizontal, types, Grow(records)))}.attachTo(this);
}

void InventoryBrowser::shown() {
    clearList();
    BuildMainTree();
}

void InventoryBrowser::BuildMainTree() {
    if (!gRecordWindowUsed)
        clearList();
    // The list that stays goes on showing whose it is.
    const TreeNode* listed = m_isListed ? tvwDB.selectedNode() : nullptr;
    const QString listedKey = listed ? listed->key() : QString();
    tvwDB.clear();
    addNodes();
    tvwDB.select(tvwDB.node(listedKey));
}

void InventoryBrowser::clearList() {
    m_isListed = false;
    lblDetails.clear();
    m_records.reset();
}

void InventoryBrowser::fillList(const QString& searchValue, const QString& label) {
    const WaitAll wait;
    FillInventoryGrid(m_records.fa, m_records.index(), searchValue, kMainWindowName);
    if (m_records.index() == ListRooms)
        m_records.fa.setCurrentRow(1);
    m_isListed = true;
    m_records.awaitChoice();
    lblDetails.setText(label);
    m_records.fa.setAccessibleName(label);
}

void InventoryBrowser::offerListPrints() {
    offerPrints({.detail = m_records.selectedId() != 0, .detailAll = m_isListed, .listing = m_isListed});
}

void InventoryBrowser::deleteSelected() {
    if (!m_records.deleteSelected())
        return;
    const int left = m_records.fa.rowCount();
    mainWindow().setStatus(progressText(left, left));
    afterDelete();
}

void InventoryBrowser::printListing() {
    PrintInventoryList(m_records.kind(), m_records.fa, listedSubject());
}
