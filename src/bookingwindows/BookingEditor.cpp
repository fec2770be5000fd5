#include "bookingwindows/BookingEditor.h"

#include "clientlib/SessionContext.h"
#include "core/GridLook.h"

BookingEditor::BookingEditor(const QString& name, const QString& title) : RecordWindow(name, title) {
    txtBookingNote.setAccessibleName("Notes");
    txtBookingNote.onChange(this, &BookingEditor::markChanged);
}

void BookingEditor::markChanged() {
    if (m_isLoading)
        return;
    BookingChanged = true;
    followPages();
}

bool BookingEditor::hasPlace() const {
    return state.RoomId != 0 || state.PickupLocationId != 0 || state.GenericRoomLocationId != 0;
}

void BookingEditor::whileLoading(const std::function<void()>& fill) {
    m_isLoading = true;
    fill();
    m_isLoading = false;
    followPages();
}

void BookingEditor::setUpPages() {
    if (const QString family = gSession.DisplayFontName(); !family.isEmpty())
        mediaPage.faMedia.setFont(namedFont(family, mediaPage.faMedia.font().pointSizeF()));
    if (gPrefToolTips)
        setToolTips();
    SetupBookingForm(*this);
    for (Grid* grid : {&schedulePage.faDatesTimes, &mediaPage.faMedia}) {
        applyGridBackColor(*grid);
        ApplyMergeCells(*grid, gPrefMergeCells);
    }
    schedulePage.showFirstSlot();
}

void BookingEditor::setToolTips() {
    const std::initializer_list<std::pair<QWidget&, const char*>> tips{
        {requesterPage.txtRequester, "Name of the person requesting this booking."},
        {requesterPage.txtOnBehalfOf, "Name of the person for whom this is being booked."},
        {schedulePage.fpdNeedDate, "Date to start the booking."},
        {schedulePage.fpdFinishDate, "Date booking should finish."},
        {schedulePage.txtNeedTime, "Time to start the booking."},
        {schedulePage.txtFinishTime, "Time booking should finish."},
        {schedulePage.cmdMultipleBookings, "Create duplicate bookings with different dates & times."},
        {mediaPage.cmdSearchMedia, "Find media for this booking."},
        {mediaPage.cmdRemoveMedia, "Remove media from this booking."},
        {mediaPage.cmdAddMediaViaBarcode, "Add media to this booking by entering its barcode."},
        {roomPage.optDeliver, "This booking is for delivery."},
        {roomPage.cboDeliveryRoom, "Room where items are to be delivered."},
        {roomPage.cmdNewRoom, "Create a new room to be used for delivery."},
        {roomPage.cboLibSchedRoom, "Room to be booked."},
        {roomPage.optPickUp, "This booking is for Pick-Up."},
        {roomPage.cboPickupLocation, "Where the booked items are to be picked up."},
        {equipmentPage.cmdSpecific, "Select a specific Equipment/Group for this booking."},
        {equipmentPage.cmdRemoveEquipment, "Remove Equipment/Group from this booking."},
        {equipmentPage.cmdViewEquipment, "View Equipment available for this booking."},
        {equipmentPage.txtEquipBarcode, gPrefBarcodes
                                            ? "Add Equipment/Group to this booking by entering its barcode."
                                            : "Add Equipment/Group to this booking by entering its number."},
        {equipmentPage.cmdAddType, "Add Equipment/Group to this booking by type."},
        {equipmentPage.txtSetupTime, "How many minutes does it take to setup?"},
        {equipmentPage.txtCleanupTime, "How many minutes does it take to clean-up?"},
        {txtBookingNote, "Type any notes pertaining to this booking."},
    };
    for (const auto& [widget, tip] : tips)
        widget.setToolTip(tip);
    for (const RoomGroup& group : roomPage.groups) {
        group.cmdGenericRoom.setToolTip("Select a generic room for delivery.");
        group.cmdRoom.setToolTip("Select a specific room for delivery.");
    }
}
