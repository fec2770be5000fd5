#include "rooms/frmRoom.h"

#include "core/Categories.h"
#include "core/Privileges.h"
#include "printing/InventoryPrints.h"
#include "records/RecordGrids.h"
#include "records/RecordHelp.h"
#include "records/RoomLists.h"

frmRoom::frmRoom()
    : TypedRecordWindow({KindRoom, "Room", "Room Inventory", "RNO", "GETRDTL", "NEWROOMD", "UPDROOMD",
                         SearchArea::Rooms, OpenContext::NextRoom}) {
    const Column detailsPage{
        Fields{
            {"Room Type:", cboType, "Location:", cboLOC_NAME},
            {"Number:", numberField(), "Room Name:", txtROOM_NAME},
            {"Status:", txtSTS_TYPE, "Capacity:", txtROOM_CAPACITY},
            {"Storage Room:", chkSTORAGE, {}, {}},
        },
        Grow{Group{"Details", details}},
        Buttons{cmdSaveDetails},
    };
    setPages({{"&Details", detailsPage, HelpRoomDetails},
              {"&Bookings", bookings, 101, &bookings},
              {"&Equipment", equipment, HelpRoomEquipment, &equipment},
              {"&Notes", notes, 163, &notes},
              {"&Properties", properties, 150}});
    chkSTORAGE.setEnabled(false);
    for (Grid* grid :
         {&equipment.faCandidates, &equipment.faMembers, &bookings.faBookings, &details.faDetails})
        grid->setHighlight(Grid::Highlight::WithFocus);
    if (gRoomViewOnly)
        equipment.faMembers.setHighlight(Grid::Highlight::Never);
    SetToolTips();

    watch(cboLOC_NAME, txtROOM_NAME, txtROOM_CAPACITY, details);
    cboType.onChange(this, &frmRoom::CheckStorage);
}

void frmRoom::SetToolTips() {
    setToolTipIfWanted(cboType, "Select the appropriate Room Type.");
    setToolTipIfWanted(txtNumber, "Enter a Room number...Seminar1");
    setToolTipIfWanted(txtSTS_TYPE, "Is this Available, In-Maintenance, etc");
    setToolTipIfWanted(cboLOC_NAME, "Where the Room is located?");
    setToolTipIfWanted(txtROOM_NAME, "The name of the Room.");
    setToolTipIfWanted(txtROOM_CAPACITY, "How many people can fit in this room?");
}

void frmRoom::CheckStorage() {
    if (const auto type = std::ranges::find(gRoomTypes, cboType.id(), &Category::id);
        type != gRoomTypes.end())
        chkSTORAGE.setChecked(type->isStorage);
}

void frmRoom::fillLists() {
    TypedRecordWindow::fillLists();
    fillLocationCombo(cboLOC_NAME);
}

void frmRoom::presetNew() {
    TypedRecordWindow::presetNew();
    if (refreshesMainWindow()) {
        presetType(0);
        cboLOC_NAME.setIndex(0);
    }
}

void frmRoom::showRecord(const Reply& record) {
    TypedRecordWindow::showRecord(record);
    m_storedLocationId = record.fields.number("LOC");
    cboLOC_NAME.selectId(m_storedLocationId);
    txtROOM_NAME.setText(record.fields.text("RNM"));
    txtROOM_CAPACITY.setText(record.fields.text("RCA"));
    chkSTORAGE.setChecked(record.fields.flag("RST"));
    details.showDetails(record);
}

void frmRoom::addFields(Message& request) const {
    request.append({{"RTI", cboType.id()},
                    {"RTY", cboType.text()},
                    {"RNO", txtNumber.text()},
                    {"RNM", txtROOM_NAME.text()},
                    {"LOC", cboLOC_NAME.id()},
                    {"RCA", txtROOM_CAPACITY.text()}});
    details.addFields(request);
}

bool frmRoom::afterSave(const Message& reply, ShownRecord::State before) {
    m_storedLocationId = cboLOC_NAME.id();
    return TypedRecordWindow::afterSave(reply, before);
}

void frmRoom::SetFormSecurity() {
    TypedRecordWindow::SetFormSecurity();
    const bool readOnly = !m_record.isEditable();
    cboLOC_NAME.setLocked(readOnly);
    txtROOM_NAME.setReadOnly(readOnly);
    txtROOM_CAPACITY.setReadOnly(readOnly);
    details.updateCommands();
}

void frmRoom::print() {
    PrintRoomRecord({
        .caption = windowTitle(),
        .type = cboType.text(),
        .location = cboLOC_NAME.text(),
        .number = txtNumber.text(),
        .name = txtROOM_NAME.text(),
        .isStorage = chkSTORAGE.isChecked(),
        .capacity = txtROOM_CAPACITY.text(),
        .status = txtSTS_TYPE.text(),
        .details = details.cells(),
        .equipment = equipment.memberCells({"Type", "Status"}),
        .notes = notes.storedNotes(),
        .stamps = properties.stamps(),
        .historicalBookings = properties.txtHIST_BKNGS.text(),
    });
}
