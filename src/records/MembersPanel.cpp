#include "records/MembersPanel.h"

#include "core/GridSorting.h"
#include "core/Preferences.h"
#include "core/WaitState.h"
#include "records/RecordGrids.h"

namespace {

constexpr int kTreeWidth = 200;
constexpr int kIdentifierColumn = 1;

/// What a type's node stands for.
struct TypeNode {
    int branch = 0;
    RecordType type;
};

} // namespace

MembersPanel::MembersPanel(const ShownRecord& record, const QString& treeCaption) : RecordTab(record) {
    lblMembers.setText(treeCaption);
    const Column lists{
        Grow{faMembers},
        Row{cmdAdd, cmdRemove, cmdUndo, Space{}, Grow{txtBarOrNumber}, cmdAddByBarcode, cmdAddByNumber},
        Grow{faCandidates},
    };
    Split{Qt::Horizontal, Grow{Column{lblMembers, tvwTypes}, 2}, Grow{lists, 5}}.attachTo(this);
    tvwTypes.setAccessibleName(treeCaption);
    faMembers.setAccessibleName("Members");
    faCandidates.setAccessibleName("Available equipment");
    tvwTypes.setMinimumWidth(kTreeWidth);
    cmdAdd.setAccessibleName(withoutMarks(mnuAdd.text()));
    cmdRemove.setAccessibleName(withoutMarks(mnuRemove.text()));
    txtBarOrNumber.setAccessibleName("Barcode or Number");
    addSortItem("&Ascending", Qt::AscendingOrder);
    addSortItem("&Descending", Qt::DescendingOrder);

    connectGrid(faCandidates);
    connectGrid(faMembers);
    tvwTypes.onNodeClick(this, &MembersPanel::nodeClicked);
    cmdAdd.onClick(this, &MembersPanel::addCandidate);
    mnuAdd.onClick(this, &MembersPanel::addCandidate);
    cmdRemove.onClick(this, &MembersPanel::removeMember);
    mnuRemove.onClick(this, &MembersPanel::removeMember);
    cmdUndo.onClick(this, &MembersPanel::undoLastAddition);
    txtBarOrNumber.onChange(this, &MembersPanel::updateCommands);
    for (Event<>* entry : {&txtBarOrNumber.onEnter, &cmdAddByBarcode.onClick, &cmdAddByNumber.onClick})
        (*entry)(this, &MembersPanel::addByEntry);
}

void MembersPanel::addSortItem(const QString& caption, Qt::SortOrder order) {
    Action& item = control(mnuSort.objectName() + withoutMarks(caption), caption);
    item.onClick([this, order] {
        moveAndSort(activeGrid(), activeGrid().popupColumn(), order, SortStyle::Inventory);
    });
    mnuSort.add({item});
}

void MembersPanel::connectGrid(Grid& grid) {
    const auto activate = [this, &grid] {
        m_activeGrid = &grid;
        updateCommands();
        return &grid != &faMembers || !membersAreInert();
    };
    grid.onRowChange(activate);
    grid.onActivate([this, activate] {
        if (activate())
            openCurrent();
    });
    grid.onPopup([this, activate](QPoint position) {
        if (activate() && (m_record.kind == KindRoom || !activeGrid().isEmpty()))
            mnuPopupEquipment.popupAt(position);
    });
}

void MembersPanel::updateCommands() {
    const bool mayChange = m_record.mayChange();
    enableAll(mayChange, tvwTypes, faCandidates);
    faMembers.setEnabled(m_record.kind == KindRoom ? m_record.isSaved() : mayChange);
    enableAll(mayChange && faCandidates.hasCurrentRow(), cmdAdd, mnuAdd);
    enableAll(mayChange && faMembers.hasCurrentRow(), cmdRemove, mnuRemove);
    cmdUndo.setEnabled(mayChange && m_lastAdded != 0);
    mnuSort.setEnabled(!activeGrid().isEmpty());

    txtBarOrNumber.setReadOnly(!mayChange);
    enableAll(mayChange && !txtBarOrNumber.isBlank(), cmdAddByBarcode, cmdAddByNumber);
    cmdAddByBarcode.setVisible(gPrefBarcodes);
    cmdAddByNumber.setVisible(!gPrefBarcodes);
}

void MembersPanel::load() {
    faCandidates.setColumns(branches().last().candidates.columns);
    AutoSizeGrid(faCandidates);
    buildTree();
    buildMembers();
}

void MembersPanel::buildTree() {
    tvwTypes.clear();
    const QList<Branch> all = branches();
    for (int index = 0; index < all.size(); ++index) {
        const Branch& branch = all[index];
        TreeNode* root = tvwTypes.add(branch.caption, branch.caption);
        for (const Message& type : m_record.askRows(branch.typesCode, "ETI", branch.typesRequest)) {
            const QString text = QStringLiteral("%1 (%2)").arg(type.text("ETY"), type.text("MIC"));
            if (TreeNode* node = root->add(branch.caption + '|' + type.text("ETI"), text))
                node->setData(QVariant::fromValue(TypeNode{index, {type.number("ETI"), type.text("ETY")}}));
        }
        root->setExpanded(gPrefExpandEquipTree);
    }
    if (gPrefExpandEquipTree) {
        faCandidates.clearRows();
        selectPieceRoot();
    }
}

void MembersPanel::selectPieceRoot() {
    if (!tvwTypes.roots().isEmpty())
        tvwTypes.select(tvwTypes.roots().last());
}

void MembersPanel::fill(Grid& grid, const Listing& listing, const Message& request) {
    grid.setColumns(listing.columns);
    fillGrid(grid, m_record.askRows(listing.code, "EID", request), listing.format);
    updateCommands();
}

void MembersPanel::buildMembers() {
    fill(faMembers, members(), m_record.request());
}

QList<QStringList> MembersPanel::memberCells(const QStringList& headings) {
    loadOnce();
    QList<int> columns{kIdentifierColumn};
    for (const QString& heading : headings)
        columns.append(faMembers.columnHeaded(heading));
    return faMembers.table(columns).rows;
}

void MembersPanel::nodeClicked(TreeNode& node) {
    const WaitAll wait;
    if (!node.parent()) {
        faCandidates.clearRows();
        node.setExpanded(true);
        return updateCommands();
    }
    m_typeKey = node.key();
    const auto [branch, type] = node.data().value<TypeNode>();
    typeChosen(type);
    fill(faCandidates, branches().at(branch).candidates,
         Message{{"ETI", type.id}}.append(m_record.request()));
}

void MembersPanel::showCandidateAdded() {
    faCandidates.removeRow(faCandidates.currentRow());
    faCandidates.setCurrentRow(0);
    buildMembers();
    buildTree();
    if (TreeNode* type = tvwTypes.node(m_typeKey))
        tvwTypes.select(type);
}

void MembersPanel::showMemberRemoved() {
    faCandidates.clearRows();
    buildMembers();
    buildTree();
}

void MembersPanel::setLastAdded(int equipmentId) {
    m_lastAdded = equipmentId;
    updateCommands();
}

void MembersPanel::addByEntry() {
    if (txtBarOrNumber.isBlank() || !m_record.mayChange())
        return;
    const WaitAll wait;
    txtBarOrNumber.setFocus();
    const LookupPurpose purpose = m_record.kind == KindRoom ? LookupPurpose::Any : LookupPurpose::GroupMember;
    if (const LookupResult found = FindEquipment(preferredLookup(), txtBarOrNumber.text(), purpose)) {
        faCandidates.setCurrentRow(0);
        addMatch(found.match);
    }
}

void MembersPanel::undoLastAddition() {
    if (const int row = faMembers.findRow(0, QString::number(m_lastAdded))) {
        faMembers.setCurrentRow(row);
        undo();
    }
}
