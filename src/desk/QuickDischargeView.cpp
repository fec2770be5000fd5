#include "desk/QuickDischargeView.h"

#include "booking/frmPopupNote.h"
#include "core/MainWindowServices.h"
#include "desk/DeskHelp.h"
#include "desk/DeskRequests.h"
#include "desk/Discharge.h"
#include "protocol/BookingCodes.h"

namespace {

void showDischargeNote(NoteOwner owner, int id, const QString& description) {
    const bool isRoom = owner == NoteOwner::Room;
    if (!fetchPopupNote(owner, id, isRoom ? NoteOccasion::RoomDischarge : NoteOccasion::EquipmentDischarge,
                        "Discharge Popup Note:  " + description))
        showInformation(QString("An error occurred while retrieving the discharge note for the %1 %2.")
                            .arg(isRoom ? "room" : "equipment", description));
}

void showDischargeNotes(const Reply& discharged) {
    for (const Message& line : discharged.rows("LINE"))
        if (static_cast<ResourceKind>(line.number("KIND")) == ResourceKind::Equipment)
            showDischargeNote(NoteOwner::Equipment, line.number("ID"), line.text("DESC"));
    const Message& booking = discharged.fields;
    if (booking.flag("DONE") && booking.number("RID") != 0)
        showDischargeNote(NoteOwner::Room, booking.number("RID"), booking.text("RNM"));
}

} // namespace

QuickDischargeView::QuickDischargeView() {
    Column{
        Row{"Discharge &By:", cboQuickDischargeType, Space(), "&Item:", txtQuickDischargeItem,
            cmdQuickDischarge, Stretch()},
        "Scan or type each item and press Enter. The status bar names what has been discharged.",
    }
        .attachTo(this);
    setHelpContext(*this, HelpQuickDischarge);

    // In the order of QuickDischargeType.
    cboQuickDischargeType.setItems({"Media Barcode", "Item ID", "Equipment Barcode", "Equipment Number"});
    cboQuickDischargeType.setIndex(0);
    txtQuickDischargeItem.onEnter(this, &QuickDischargeView::discharge);
    cmdQuickDischarge.onClick(this, &QuickDischargeView::discharge);
}

void QuickDischargeView::focusInput() {
    txtQuickDischargeItem.setFocus();
    txtQuickDischargeItem.selectAll();
}

void QuickDischargeView::discharge() {
    // With the caret in the box, scans that meet a note or an alert are kept for it.
    focusInput();
    if (txtQuickDischargeItem.isBlank())
        return;
    mainWindow().setStatus({});
    const auto discharged =
        sendDischarge({{"QTYP", cboQuickDischargeType.index()}, {"QTXT", txtQuickDischargeItem.trimmed()}},
                      {}, kMainWindowName);
    if (!discharged)
        return;
    showDischargeNotes(*discharged);
    mainWindow().setStatus(discharged->rows("LINE").value(0).text("DESC"));
    txtQuickDischargeItem.clear();
}
