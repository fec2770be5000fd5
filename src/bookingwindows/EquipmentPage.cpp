#include "bookingwindows/EquipmentPage.h"

#include "booking/AddEquipment.h"
#include "booking/BookingRooms.h"
#include "booking/EquipmentTrees.h"
#include "booking/SendWaiting.h"
#include "bookingwindows/BookingEditor.h"
#include "core/Privileges.h"

namespace {

/// The kind of the tree's selected node; Root without one.
EquipmentNode selectedKind(const Tree& tree) {
    const TreeNode* node = tree.selectedNode();
    return node ? kindOfNode(*node) : EquipmentNode::Root;
}

} // namespace

EquipmentPage::EquipmentPage(BookingEditor& form) : m_form(form) {
    Column{
        Row{"Equipment Number or Barcode:", txtEquipBarcode, cmdAddEquipViaNumber, cmdAddEquipViaBarcode},
        Row{
            Grow{Group{"In-Room and Specific Equipment", tvwOtherEquipment,
                       Buttons{cmdSpecific, cmdRemoveEquipment, cmdViewEquipment, Stretch{}}},
                 3},
            Grow{Group{"Media Equipment", tvwEquipment,
                       Buttons{cmdAddType, cmdRemoveEquipmentType, Stretch{}}},
                 2},
        },
        Row{"Setup/Delivery Time:", txtSetupTime, "minutes", Space{}, "Clean Up/Return Time:", txtCleanupTime,
            "minutes", Space{}, cmdSuggestTimes},
    }
        .attachTo(this);
    tvwOtherEquipment.setAccessibleName("In-Room and Specific Equipment");
    tvwEquipment.setAccessibleName("Media Equipment");
    for (NumberEdit* minutes : {&txtSetupTime, &txtCleanupTime}) {
        minutes->setValue(0);
        minutes->onChange(&form, &BookingEditor::markChanged);
    }
    enableButtons();
    connectCommands();
}

void EquipmentPage::connectCommands() {
    txtEquipBarcode.onChange([this] {
        enableButtons();
        if (!m_form.state.WizardBooking)
            m_form.markChanged();
    });
    txtEquipBarcode.onEnter([this] {
        if (!txtEquipBarcode.isBlank())
            (gPrefBarcodes ? AddEquipmentByBarcode : AddEquipmentByNumber)(m_form);
    });
    cmdAddEquipViaBarcode.onClick([this] { AddEquipmentByBarcode(m_form); });
    cmdAddEquipViaNumber.onClick([this] { AddEquipmentByNumber(m_form); });
    cmdSpecific.onClick([this] { AddSpecificEquipment(m_form); });
    cmdAddType.onClick([this] { AddEquipmentType(m_form); });
    cmdRemoveEquipment.onClick([this] { removeSelected(tvwOtherEquipment); });
    cmdRemoveEquipmentType.onClick([this] { removeSelected(tvwEquipment); });
    cmdViewEquipment.onClick(this, &EquipmentPage::viewSelected);
    cmdSuggestTimes.onClick([this] { SuggestSetupCleanupTimes(m_form); });

    tvwOtherEquipment.onSelectionChange(this, &EquipmentPage::enableButtons);
    tvwEquipment.onSelectionChange(this, &EquipmentPage::enableButtons);
    tvwEquipment.onNodeClick([this](TreeNode& node) {
        if (kindOfNode(node) == EquipmentNode::Offered && m_form.state.CanEditEquipment &&
            !tvwEquipment.isStepping())
            toggleOfferedType(m_form, node);
    });
}

void EquipmentPage::removeSelected(Tree& tree) {
    if (TreeNode* node = tree.selectedNode())
        removeEquipmentNode(m_form, *node);
    enableButtons();
}

void EquipmentPage::viewSelected() const {
    const EquipmentEntry entry = entryOfNode(*tvwOtherEquipment.selectedNode());
    OpenEntityWindow(entry.isGroup ? KindGroup : KindEquipment, entry.id);
}

void EquipmentPage::enableButtons() {
    const bool mayEdit = m_form.state.CanEditEquipment;
    const bool mayView = gCanUpdateEquipment || gCanDeleteEquipment || gEquipViewOnly;
    enableAll(mayEdit && !txtEquipBarcode.isBlank(), cmdAddEquipViaBarcode, cmdAddEquipViaNumber);
    cmdRemoveEquipment.setEnabled(mayEdit && selectedKind(tvwOtherEquipment) == EquipmentNode::Specific);
    cmdViewEquipment.setEnabled(mayView && selectedKind(tvwOtherEquipment) != EquipmentNode::Root);
    cmdRemoveEquipmentType.setEnabled(mayEdit && selectedKind(tvwEquipment) == EquipmentNode::Requested);
}

std::vector<Transaction> EquipmentPage::equipmentTabReads() const {
    return roomEquipmentReads(m_form.state.RoomId);
}

std::vector<Transaction> EquipmentPage::roomEquipmentReads(int roomId) {
    if (roomId == 0)
        return {};
    return {{"GETREQP", {{"RID", roomId}, {"BRTY", 1}}}};
}

void EquipmentPage::BuildEquipmentTab() {
    QList<EquipmentEntry> entries;
    if (const std::vector<Transaction> reads = equipmentTabReads();
        !reads.empty() &&
        sendWaitingOrShowError(reads.front().code, reads.front().fields, m_form.objectName())) {
        for (const Message& row : gRequest.Rows("EID"))
            entries << EquipmentEntry::fromRow(row, "ESDS");
    }
    setInRoomEquipment(m_form, entries);
    tvwOtherEquipment.node(kInRoomRoot)->setExpanded(true);
    enableButtons();
}

void EquipmentPage::showLines(const Reply& booking) {
    for (const Message& piece : booking.rows("EID"))
        addSpecificNode(m_form, EquipmentEntry::fromRow(piece, "ESDS"));
    // A type that no longer goes with its media type stays in the booking as a plain request.
    for (const Message& type : booking.rows("ETI")) {
        if (!SelectEquipmentTypeNode(m_form, type.number("EMT"), type.number("ETI")))
            addRequestedTypeNode(m_form, type.number("ETI"), type.text("ETY"));
    }
    UpdateMediaTypesRootImage(m_form);
    for (const TreeNode* node : tvwEquipment.nodes())
        if (node->image() == ImageChosen)
            tvwEquipment.reveal(*node);
    BuildEquipmentTab();
    expandByPreference();
}

void EquipmentPage::expandByPreference() {
    if (!gPrefExpandEquipTree)
        return;
    tvwOtherEquipment.expandAll();
    tvwEquipment.expandAll();
}

bool EquipmentPage::hasNodes() const {
    return std::ranges::any_of(tvwOtherEquipment.roots() + tvwEquipment.roots(),
                               [](const TreeNode* root) { return root->childCount() > 0; });
}

void EquipmentPage::lock() {
    m_form.state.CanEditEquipment = false;
    enableAll(false, txtEquipBarcode, cmdSpecific, cmdAddType, txtSetupTime, txtCleanupTime, cmdSuggestTimes);
    enableButtons();
}
