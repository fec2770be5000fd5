// How the booking window comes by what it shows.

#include "booking/BookingRooms.h"
#include "booking/EquipmentTrees.h"
#include "booking/Requester.h"
#include "booking/SendWaiting.h"
#include "bookingwindows/BookingSave.h"
#include "bookingwindows/SavedLists.h"
#include "bookingwindows/frmBooking.h"
#include "clientlib/ClientUtility.h"
#include "clientlib/ReadAhead.h"
#include "core/FormUtilities.h"
#include "core/Login.h"
#include "core/MainWindowServices.h"
#include "core/Staff.h"
#include "protocol/ServerTime.h"

#include <QScreen>

void frmBooking::loadEvent() {
    whileLoading([this] {
        setUpPages();
        fillStaffLists();
        if (opening().id == kNewRecord && !opening().forPrinting)
            startNewBooking();
        else if (const auto booking = readBooking(opening().id, opening().isCopy))
            showReadBooking(*booking);
        else
            abandonLoad();
    });
    BookingChanged = opening().isCopy;
    SetFormSecurity();
    if (roomPage.optRoom.index() >= 0)
        showTab(TabSchedule);
    stepAside();
}

/// A second booking window must not hide the first exactly.
void frmBooking::stepAside() {
    constexpr QPoint kStep(26, 26);
    const Form* latest = nullptr;
    for (const Form* form : loaded())
        if (form->isVisible() && dynamic_cast<const frmBooking*>(form))
            latest = form;
    if (latest && screen()->availableGeometry().contains(latest->frameGeometry().translated(kStep)))
        move(latest->pos() + kStep);
}

void frmBooking::opened() {
    if (opening().context == OpenContext::Wizard)
        RefreshDayView();
    if (opening().id == kNewRecord) {
        selectRetainedRequester(*this);
        BookingChanged = false;
        followPages();
    } else if (gOpeningCreatedBookings && gPrefAutoPrintConf) {
        PrintBookingDetail();
    }
}

void frmBooking::fillStaffLists() {
    for (ComboBox* list : {&cboSetupStaff, &cboCleanupStaff}) {
        list->add(kNoneText, 0);
        for (const StaffRec& member : gStaff)
            if (member.active)
                list->add(member.name, member.id);
        list->setIndex(0);
    }
}

void frmBooking::startNewBooking() {
    const bool isImmediatePickup = opening().immediatePickup;
    roomPage.optRoom.setIndex(static_cast<int>(isImmediatePickup ? RoomOption::PickUp : gPrefBookRoomType));
    LoadBookingRooms(*this, false, 0);
    equipmentPage.BuildEquipmentTab();
    equipmentPage.expandByPreference();
    if (!isImmediatePickup)
        return;
    setWindowTitle("New Immediate Pick-Up Booking");
    selectSaved(roomPage.cboPickupLocation, gLocationCode, gLocationName);
    schedulePage.showPresentSlot();
}

/// `asRequested` gives a charged booking as it was before the charge, with its generic requests.
std::optional<Reply> frmBooking::readBooking(int id, bool asRequested) {
    const Status status = sendWaiting("GETBK", {{"BOOKID", id}, {"ASREQ", asRequested}});
    if (status == Status::Ok)
        return gRequest.reply();
    if (status == Status::NothingFound)
        showWarning("This booking has been deleted.");
    else
        showServerFailure(status, "GETBK", objectName());
    return {};
}

/// What showing the booking reads besides, asked ahead: it rests on nothing but the booking itself.
void frmBooking::showReadBooking(const Reply& booking) {
    const Message& fields = booking.fields;
    const bool forRequester = !fields.flag("ADBK") && !opening().forPrinting;
    BookingState requester;
    requester.RequesterId = fields.number("PID");
    requester.PatronGroupId = fields.number("PGID");
    std::vector<Transaction> reads;
    // An administrative booking has its rooms listed as for nobody.
    if (forRequester)
        reads.push_back(privilegesRead(requester));
    if (!opening().forPrinting)
        std::ranges::move(bookingRoomReads(!forRequester, forRequester ? requester.PatronGroupId : 0),
                          std::back_inserter(reads));
    std::ranges::move(
        mediaPage.lineReads(booking.rows("MTID"), forRequester ? requester.PatronGroupId : 0, !forRequester),
        std::back_inserter(reads));
    std::ranges::move(EquipmentPage::roomEquipmentReads(fields.number("RID")), std::back_inserter(reads));
    const ReadAhead ahead(std::move(reads));
    showBooking(booking);
}

/// In a window that has not been saved, the booking shows as its copy.
void frmBooking::showBooking(const Reply& booking) {
    const Message& fields = booking.fields;
    schedulePage.showSingleRange(
        {fromServerText(fields.text("STIME")), fromServerText(fields.text("ETIME"))});
    roomPage.optRoom.setIndex(static_cast<int>(roomOptionOf(BookingType{fields.number("BTID")})));
    showPatrons(fields);
    showLines(booking);
    equipmentPage.txtSetupTime.setValue(fields.number("UTIME"));
    equipmentPage.txtCleanupTime.setValue(fields.number("CTIME"));
    txtBookingNote.setText(fields.text("SCHCOM"));
    selectSaved(cboSetupStaff, fields.number("ODE"), fields.text("ODENM"));
    selectSaved(cboCleanupStaff, fields.number("OPU"), fields.text("OPUNM"));

    if (IsNewBooking())
        return setWindowTitle("Copy of Booking with Confirmation Number " + fields.text("CNUM"));
    state.BookingId = recordId();
    m_stamp = fields.number("STAMP");
    showIdentity(fields);
    showStatus(BookingStatus{fields.number("BKRES")});
}

void frmBooking::showPatrons(const Message& booking) {
    showOnBehalfOf(*this, booking.number("PPID"), booking.text("PPN"));
    std::optional<PatronChoice> requester = std::exchange(m_copyRequester, {});
    if (isSaved() && !booking.flag("ADBK"))
        requester = {booking.number("PID"), booking.text("PATNM"), booking.number("PGID"),
                     booking.text("PGNM")};
    if (!requester)
        return requesterPage.chkAdminBooking.setChecked(true);

    showRequester(*this, *requester);
    if (opening().forPrinting)
        return;
    LoadRequesterPrivileges(state);
    state.BookingCount += IsNewBooking();
    LoadBookingRooms(*this, false, state.PatronGroupId);
}

/// The place, the media and the equipment: what a charge assigns.
void frmBooking::showLines(const Reply& booking) {
    roomPage.showPlace(booking.fields);
    clearEquipmentTrees(*this);
    mediaPage.showLines(booking.rows("MTID"));
    equipmentPage.showLines(booking);
}

/// The confirmation number and the Properties tab.
void frmBooking::showIdentity(const Message& booking) {
    requesterPage.txtConfirmationNumber.setText(booking.text("CNUM"));
    txtCreateOperator.setText(booking.text("CNM"));
    fpdCreateDate.setText(ClientUtility::FormatDate(booking.text("CDT")));
    txtCreateLocation.setText(booking.text("CLN"));
    txtUpdateOperator.setText(booking.text("UNM"));
    fpdUpdateDate.setText(ClientUtility::FormatDate(booking.text("UDT")));
    txtUpdateLocation.setText(booking.text("ULN"));
}

void frmBooking::reloadLines() {
    const auto booking = readBooking(state.BookingId);
    if (!booking)
        return;
    whileLoading([&] {
        showLines(*booking);
        showIdentity(booking->fields);
    });
}
