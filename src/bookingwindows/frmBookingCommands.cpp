// The commands of the booking window.

#include "booking/SendWaiting.h"
#include "bookingwindows/BookingSave.h"
#include "bookingwindows/frmBooking.h"
#include "bookingwindows/frmRequester.h"
#include "clientlib/ReadAhead.h"
#include "core/InventoryDelete.h"
#include "core/MainWindowServices.h"
#include "core/NewRecords.h"
#include "core/Privileges.h"
#include "core/Wiring.h"
#include "desk/BookingCommands.h"
#include "desk/ChargeRoutine.h"
#include "desk/frmDischarge.h"
#include "printing/BookingSheet.h"

void frmBooking::connectCommands() {
    menus.mnuFileSave.onClick([this] { SaveBooking(); });
    menus.abSaveAndClose.onClick([this] {
        if (SaveBooking())
            unload();
    });
    menus.abSaveAndNew.onClick(this, &frmBooking::saveAndNew);
    menus.mnuFileCopy.onClick(this, &frmBooking::CopyBooking);
    menus.mnuFileDeleteBooking.onClick(this, &frmBooking::DeleteBooking);
    menus.mnuFilePrint.onClick(this, &frmBooking::PrintBookingDetail);
    menus.mnuFileClose.onClick([this] { unload(); });
    menus.mnuViewRequesterNotes.onClick(
        [this] { showPatronNotes(state.RequesterId, requesterPage.txtRequester.text()); });
    menus.mnuViewPickupNotes.onClick(
        [this] { showPatronNotes(state.OnBehalfOfId, requesterPage.txtOnBehalfOf.text()); });
    menus.mnuBookingCharge.onClick(this, &frmBooking::ChargeOpenBooking);
    menus.mnuBookingDischarge.onClick(this, &frmBooking::DischargeOpenBooking);
    menus.mnuBookingCancel.onClick(this, &frmBooking::CancelBooking);
}

bool frmBooking::mayClose() {
    if (!BookingChanged || !menus.mnuFileSave.isEnabled())
        return true;
    showModeless();
    return !askYesNo("Changes will be lost!  Do you wish to SAVE this Booking before closing?",
                     BoxIcon::Warning) ||
           SaveBooking();
}

// Saving

/// Saves, and then does what the preferences ask for a new booking.
bool frmBooking::SaveBooking() {
    const bool wasNew = IsNewBooking();
    if (!storeBooking())
        return false;
    const bool charges = wasNew && gPrefAutoCharge && opening().immediatePickup && gCanChargeBooking &&
                         state.BookingTypeId == BookingType::Pickup;
    const bool printsOnCharge = charges && charge() && gPrefPrintOnCharge;
    if (printsOnCharge || (wasNew && gPrefAutoPrintConf))
        PrintBookingDetail();
    return true;
}

bool frmBooking::storeBooking() {
    // An earlier save of this window that had no answer may have been stored: that is settled first,
    // so that the booking is never saved twice nor found in its own way.
    const std::string_view code = isSaved() ? "UPDBK" : "NEWBK";
    if (!gRequest.settle() || gRequest.holdsBack(code, isSaved() ? named().fields() : Message())) {
        showServerFailure(Status::OperationFailed, code, objectName());
        return false;
    }
    if (std::exchange(m_tookSettledSave, false) && !BookingChanged) {
        RefreshDayView();
        return true;
    }
    // The checks rest on nothing but the booking as the window holds it, so a desk far from the server
    // asks them all at once; the save itself waits for their questions.
    const ReadAhead ahead(checksBeforeSave());
    if (!isUpToDate() || !isFilledIn() || !checkMedia(*this) || !checkPlace(*this) ||
        !checkEquipment(*this) || !checkLimits(*this) || askAboutEmptyBooking(*this) != Answer::Yes)
        return false;

    const Rows saved = isSaved() ? sendBooking(*this, "UPDBK", named().fields().add("STAMP", m_stamp))
                       : opening().isCopy ? sendBooking(*this, "NEWBK", {{"COPYOF", opening().id}})
                                          : sendBooking(*this, "NEWBK");
    if (saved.isEmpty())
        return false;
    takeSaved(saved);
    RefreshDayView();
    if (saved.size() > 1)
        offerCreatedBookings(saved.mid(1));
    return true;
}

std::vector<Transaction> frmBooking::checksBeforeSave() {
    std::vector<Transaction> checks;
    if (isSaved())
        checks.push_back(upToDateCheck());
    // A booking that lacks its requester or its place is not checked.
    if ((state.RequesterId != 0 || state.AdminBooking) && hasPlace())
        std::ranges::move(saveChecks(*this), std::back_inserter(checks));
    return checks;
}

Transaction frmBooking::upToDateCheck() const {
    return {"CHKUPD", {{"BOOKID", state.BookingId}, {"STAMP", m_stamp}}};
}

bool frmBooking::isUpToDate() {
    if (!isSaved())
        return true;
    const Transaction check = upToDateCheck();
    const Status status = sendWaiting(check.code, check.fields);
    if (status == Status::BookingChanged)
        showWarning(kStaleBookingText);
    else if (status != Status::Ok)
        showServerFailure(status, "CHKUPD", objectName());
    return status == Status::Ok;
}

bool frmBooking::isFilledIn() {
    const auto missing = [this](Tab tab, const QString& text) {
        showTab(tab);
        showWarning(text);
        return false;
    };
    if (!requesterPage.checkTypedBarcodes())
        return false;
    if (state.RequesterId == 0 && !state.AdminBooking)
        return missing(TabSchedule, "Please choose a requester.");
    if (!hasPlace())
        return missing(TabRoom, "Please choose a room or pick-up location.");
    return schedulePage.checkRanges();
}

/// From now on the window stands for the booking of the first range, as the save answered it.
void frmBooking::takeSaved(const Rows& saved) {
    state.BookingId = saved.first().number("BOOKID");
    state.BookingCount += static_cast<int>(saved.size()) - 1;
    m_stamp = saved.first().number("STAMP");
    markSaved(state.BookingId);
    BookingChanged = false;
    whileLoading([&] {
        if (schedulePage.isMultiple)
            schedulePage.showSingleRange(bookingTimes(*this).first());
        mediaPage.faMedia.setColumnTwips(ColumnItemStatus, kUnsizedColumn);
        mediaPage.faMedia.fitColumn(ColumnItemStatus);
        showIdentity(saved.first());
    });
    showStatus(BookingStatus::Open);
}

void frmBooking::takeSettledSave(const Rows& saved) {
    takeSaved(saved);
    m_tookSettledSave = true;
    refreshMainWindow();
}

void frmBooking::showAsStored() {
    // A charge, discharge or cancellation of this desk whose answer was lost: the window takes the
    // booking's status, lines and change stamp, so that it offers what can still be done and its next
    // save meets no change by another.
    if (!isSaved())
        return;
    if (const auto booking = readBooking(state.BookingId))
        whileLoading([&] { showBooking(*booking); });
}

void frmBooking::saveAndNew() {
    SaveBooking();
    gRetainedRequesterId = state.RequesterId;
    gRetainedRequesterName = requesterPage.txtRequester.text();
    const bool isImmediatePickup = opening().immediatePickup;
    unload();
    if (!gCanAddBooking)
        return;
    gRecordWindowUsed = true;
    OpenEntityWindow(KindBooking, kNewRecord, {.immediatePickup = isImmediatePickup});
}

// The saved booking

void frmBooking::CopyBooking() {
    std::optional<PatronChoice> requester;
    if (!state.AdminBooking) {
        frmRequester chooser({state.RequesterId, requesterPage.txtRequester.text(), state.PatronGroupId,
                              requesterPage.txtPatronGroup.text()});
        if (!chooser.showModal())
            return;
        requester = chooser.requester();
    }
    gRecordWindowUsed = true;
    const auto prepare = [requester](RecordWindow& copy) {
        if (auto* window = dynamic_cast<frmBooking*>(&copy))
            window->m_copyRequester = requester;
    };
    OpenEntityWindow(KindBooking, state.BookingId, {.isCopy = true, .prepare = prepare});
}

void frmBooking::DeleteBooking() {
    if (!ConfirmDelete())
        return;
    for (const std::string_view code : {"VALDELBK", "DELBK"}) {
        const Status status = sendWaiting(code, named().fields());
        // Deleted all the same, once the server says so, the window goes. Where it can no longer say,
        // the window reads the booking: it goes where that is gone, and shows it as stored otherwise.
        gRequest.whenDoneAfterAll(
            this,
            [this](const Reply&) {
                RefreshDayView();
                discard();
            },
            [this] {
                RefreshDayView();
                if (const auto booking = readBooking(state.BookingId))
                    whileLoading([&] { showBooking(*booking); });
                else if (gRequest.reply().status == Status::NothingFound)
                    discard();
            });
        if (status != Status::Ok)
            return showServerFailure(status, code, objectName());
    }
    discard();
    RefreshDayView();
}

void frmBooking::CancelBooking() {
    if (!askYesNo("Are you sure you wish to cancel the selected booking?") ||
        !verifyAndCancelBooking(named(), objectName()))
        return;
    state.BookingStatusCode = BookingStatus::OperatorCanceled;
    lblStatus.setText("Canceled");
    lblStatus.show();
    LockBooking();
    SetFormSecurity();
    refreshMainWindow();
}

void frmBooking::ChargeOpenBooking() {
    const bool mustSave = BookingChanged && menus.mnuFileSave.isEnabled();
    if ((!mustSave || storeBooking()) && charge() && gPrefPrintOnCharge)
        PrintBookingDetail();
}

bool frmBooking::charge() {
    if (!runChargeRoutine(named(), requesterPage.txtRequester.text(), objectName()))
        return false;
    // All of it is read again: what has been charged may be what another desk saved meanwhile.
    if (const auto booking = readBooking(state.BookingId))
        whileLoading([&] { showBooking(*booking); });
    showStatus(BookingStatus::Charged);
    refreshMainWindow();
    return true;
}

void frmBooking::DischargeOpenBooking() {
    frmDischarge dialog(named(), requesterPage.txtRequester.text());
    if (!dialog.showModal())
        return;
    reloadLines();
    if (dialog.isComplete())
        showStatus(BookingStatus::Complete);
    refreshMainWindow();
}

void frmBooking::PrintBookingDetail() {
    const WaitAll wait;
    BookingSheet sheet = bookingSheetOf(*this);
    sheet.caption = windowTitle();
    sheet.note = txtBookingNote.text();
    sheet.setupStaff = cboSetupStaff.text();
    sheet.cleanupStaff = cboCleanupStaff.text();
    sheet.stamps = {.createdBy = txtCreateOperator.text(),
                    .updatedBy = txtUpdateOperator.text(),
                    .createDate = fpdCreateDate.text(),
                    .updateDate = fpdUpdateDate.text(),
                    .createLocation = txtCreateLocation.text(),
                    .updateLocation = txtUpdateLocation.text()};
    // The booking prints without the address where the server cannot give it.
    gRequest.SetField("BOOKID", sheet.bookingId);
    gRequest.SetField("PID", sheet.requesterId);
    if (sendOrShowError("PRDTLS", objectName()))
        sheet.requesterDetails = gRequest.reply().fields;
    PrintBookingRecord(sheet);
}

NamedBooking frmBooking::named() const {
    return {.id = state.BookingId, .number = requesterPage.txtConfirmationNumber.text()};
}

void frmBooking::refreshMainWindow() const {
    if (opening().context == OpenContext::MainWindow)
        RefreshDayView();
}
