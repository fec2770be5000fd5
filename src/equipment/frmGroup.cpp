#include "equipment/frmGroup.h"

#include "core/InventoryView.h"
#include "printing/InventoryPrints.h"
#include "records/RecordGrids.h"
#include "records/RecordHelp.h"

frmGroup::frmGroup()
    : EquipmentWindow({KindGroup, "Group", "Group Inventory", "ENO", "GETGDTL", "NEWGRPD", "UPDGRPD",
                       SearchArea::Groups, OpenContext::NextGroup}) {
    const Column detailsPage{
        Fields{
            {"Equipment Type:", cboType, "Status:", txtSTS_TYPE},
            {"Number:", numberField(), "Replacement Value:", txtEQUIP_VALUER},
            {"Barcode:", txtBARCODE_NO, {}, {}},
        },
        Group{"Location", place},
        Stretch{},
        Buttons{cmdSaveDetails},
    };
    setPages({{"&Details", detailsPage, HelpGroupDetails},
              {"&Bookings", bookings, 100, &bookings},
              {"&Members", members, 157, &members},
              {"&Notes", notes, 102, &notes},
              {"&Properties", properties, 159}});
    txtEQUIP_VALUER.setReadOnly(true);
    SetToolTips();
}

void frmGroup::SetToolTips() {
    setToolTipIfWanted(cboType, "Select the appropriate Group...TV_VCRs");
    setToolTipIfWanted(txtNumber, "Enter an equipment number...TV_VCR1");
    setToolTipIfWanted(txtSTS_TYPE, "Is this Available, Lost, Stolen, etc.");
    setToolTipIfWanted(txtEQUIP_VALUER, "How much $$$ will it cost to replace this group?");
    setToolTipIfWanted(place.cboLOC_NAME, "Where the group is regularly stored.");
    setToolTipIfWanted(place.txtTEMP_ROOM_NAME, "The room where the group is currently located.");
}

void frmGroup::addFields(Message& request) const {
    addLeadingFields(request);
    place.addFields(request);
}

bool frmGroup::afterSave(const Message& reply, ShownRecord::State before) {
    // A new group has no members, and a copy has none of its source's.
    if (before != ShownRecord::Saved)
        txtEQUIP_VALUER.setMinorUnits(0);
    notes.refresh();
    EquipmentWindow::afterSave(reply, before);
    refreshMainMembers();
    return true;
}

void frmGroup::refreshMainMembers() const {
    if (InventoryView* view = refreshesMainWindow() ? loadedInventoryView(KindGroup) : nullptr)
        view->refreshMembers();
}

void frmGroup::print() {
    PrintGroupRecord({
        .caption = windowTitle(),
        .type = cboType.text(),
        .number = txtNumber.text(),
        .barcode = txtBARCODE_NO.text(),
        .location = place.cboLOC_NAME.text(),
        .room = place.cboROOM_NAME.text(),
        .currentlyAt = place.txtTEMP_ROOM_NAME.text(),
        .status = txtSTS_TYPE.text(),
        .replacementValue = txtEQUIP_VALUER.text(),
        .members = members.memberCells({"Manufacturer", "Model", "Serial", "Format"}),
        .notes = notes.storedNotes(),
        .stamps = properties.stamps(),
        .historicalBookings = properties.txtHIST_BKNGS.text(),
    });
}
