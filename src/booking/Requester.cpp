#include "booking/Requester.h"

#include "booking/BookingForm.h"
#include "booking/BookingRooms.h"
#include "booking/SendWaiting.h"
#include "booking/frmOverride.h"
#include "booking/frmPatronNotes.h"
#include "clientlib/ReadAhead.h"
#include "core/IdNameBean.h"
#include "core/NewRecords.h"
#include "protocol/ServerTime.h"

#include <QScopedValueRollback>

namespace {

/// Whether the requester, or the pick-up patron, may book.
Transaction patronCheck(const BookingState& state, PatronRole who) {
    const bool isRequester = who == PatronRole::Requester;
    Message fields{{"PID", isRequester ? state.RequesterId : state.OnBehalfOfId}};
    if (isRequester)
        fields.add("PGID", state.PatronGroupId);
    fields.add("PUP", !isRequester);
    return {"VALRP", fields};
}

/// A requester who has been taken stays for the life of the window.
void setRequesterTaken(PatronControls& patrons, bool taken) {
    patrons.txtRequester.setReadOnly(taken);
    patrons.txtRequester.enableButton(taken);
    enableAll(!taken, patrons.cmdRequester, patrons.chkAdminBooking);
    patrons.cmdRequesterCheck.setEnabled(false);
}

void dropRequester(BookingForm& form) {
    PatronControls& patrons = form.patrons();
    form.state.RequesterId = 0;
    patrons.txtRequester.clear();
    patrons.txtPatronGroup.clear();
    setRequesterTaken(patrons, false);
    form.showPatronFields();
    patrons.txtRequester.setFocus();
}

/// Counts this booking among the requester's, and drops a requester for whom that is one too many.
bool countBooking(BookingForm& form) {
    BookingState& state = form.state;
    ++state.BookingCount;
    if (confirmBookingCount(state))
        return true;
    --state.BookingCount;
    state.PatronGroupId = 0;
    dropRequester(form);
    return false;
}

/// Another patron group may use other rooms.
void changePatronGroup(BookingForm& form, int groupId) {
    BookingState& state = form.state;
    if (state.PatronGroupId == groupId)
        return;
    const bool hadRoom = state.RoomId != 0;
    LoadBookingRooms(form, state.AdminBooking, groupId);
    if (state.PatronGroupId != 0 && (hadRoom || state.RoomId != 0)) {
        showInformation("Changing requester invalidates current booking room selection.");
        for (const RoomGroup& group : form.rooms().groups) {
            group.cboRooms.setIndex(ItemList::kNone);
            group.txtRoom.clear();
        }
        state.RoomId = 0;
    }
    state.PatronGroupId = groupId;
}

/// What taking the form's requester into a booking for this patron group reads, which may be asked ahead
/// once the patron is known: the validation and the privileges, and where `listsRooms`, both room lists
/// for the group and what choosing the form's room again reads, as the lists keep it where they still
/// offer it.
std::vector<Transaction> requesterReads(BookingForm& form, int groupId, bool listsRooms) {
    if (form.state.RequesterId == 0)
        return {};
    BookingState taken;
    taken.RequesterId = form.state.RequesterId;
    taken.PatronGroupId = groupId;
    std::vector<Transaction> reads{patronCheck(taken, PatronRole::Requester), privilegesRead(taken)};
    if (!listsRooms)
        return reads;
    std::ranges::move(bookingRoomReads(form.state.AdminBooking, groupId), std::back_inserter(reads));
    if (form.state.RoomId != 0)
        std::ranges::move(form.roomChoiceReads(form.state.RoomId), std::back_inserter(reads));
    return reads;
}

void takeChosenRequester(BookingForm& form, const PatronResult& result) {
    if (result.outcome == PatronResult::Stopped)
        return;
    PatronControls& patrons = form.patrons();
    const int groupId = result ? result.patron.groupId : form.state.PatronGroupId;
    if (result) {
        patrons.txtPatronGroup.setText(result.patron.groupName);
        patrons.txtRequester.setText(result.patron.name);
        form.state.RequesterId = result.patron.id;
    }
    // The rooms are listed anew for another group, before the requester is validated.
    const ReadAhead ahead(requesterReads(form, groupId, groupId != form.state.PatronGroupId));
    changePatronGroup(form, groupId);
    ValidateRequester(form.state, PatronRole::Requester, result.patron.name);
    if (form.state.RequesterId == 0)
        return dropRequester(form);
    if (!countBooking(form))
        return;
    setRequesterTaken(patrons, true);
    patrons.cmdRequesterCheck.setEnabled(form.state.MaxBookings != kNoLimit);
}

void validateOnBehalfOf(BookingForm& form) {
    PatronControls& patrons = form.patrons();
    ValidateRequester(form.state, PatronRole::PickUp, patrons.txtOnBehalfOf.text());
    const bool isValid = form.state.OnBehalfOfId != 0;
    if (!isValid) {
        patrons.txtOnBehalfOf.clear();
        form.showPatronFields();
        patrons.txtOnBehalfOf.setFocus();
    }
    patrons.txtOnBehalfOf.enableButton(isValid);
    patrons.cmdOnBehalfOfCheck.setEnabled(false);
}

QString refusalText(Status status) {
    switch (status) {
    case Status::BarcodeNotActive: return kBarcodeNotActiveText;
    case Status::HoldMail: return "Patron address marked for hold mail!";
    case Status::OverEquipmentLimit: return "Requester has exceeded equipment limits!";
    case Status::OverItemLimit: return "Requester has exceeded item limits!";
    case Status::PatronIdExpired: return "Patron id has expired!";
    default: return {};
    }
}

/// Each limit that the patron is over takes an override of its own.
bool overrideLimits(const Reply& reply) {
    const Rows limits = reply.rows("VUF");
    return std::ranges::all_of(limits.isEmpty() ? Rows{reply.fields} : limits, [](const Message& limit) {
        return askOverride({.iOverrideType = Status::PatronOverLimits,
                            .sType = limit.text("VUF"),
                            .sCurrent = limit.text("VD2"),
                            .sMaximum = limit.text("VD1")});
    });
}

bool mayBook(const Reply& validation) {
    const Status status = validation.status;
    if (status == Status::Ok)
        return true;
    if (status == Status::PatronOverLimits)
        return overrideLimits(validation);
    if (const QString text = refusalText(status); !text.isEmpty())
        showInformation(text);
    else
        ShowServerError(status, "VALRP", kEngineName);
    return false;
}

} // namespace

void SelectRequester(BookingForm& form) {
    takeChosenRequester(form, pickRequester());
}

void selectRetainedRequester(BookingForm& form) {
    const IdNameBean retained{std::exchange(gRetainedRequesterId, 0),
                              std::exchange(gRetainedRequesterName, {})};
    if (gPrefRetainRequester && retained.Id != 0)
        takeChosenRequester(form, choosePatronBarcode(retained));
}

void CheckRequesterBarcode(BookingForm& form) {
    PatronControls& patrons = form.patrons();
    BookingState& state = form.state;
    if (patrons.isCheckingBarcode || state.RequesterId != 0 || patrons.txtRequester.isBlank())
        return;
    const QScopedValueRollback checking(patrons.isCheckingBarcode, true);

    const PatronResult result = findPatronByBarcode(patrons.txtRequester.text(), PatronRole::Requester);
    if (result.outcome == PatronResult::Stopped)
        return;
    if (result)
        showRequester(form, result.patron);
    const ReadAhead ahead(requesterReads(form, state.PatronGroupId, true));
    ValidateRequester(state, PatronRole::Requester, patrons.txtRequester.text());
    if (state.RequesterId == 0) {
        state.PatronGroupId = 0;
        dropRequester(form);
    } else if (countBooking(form)) {
        LoadBookingRooms(form, state.AdminBooking, state.PatronGroupId);
    }
}

void SelectOnBehalfOf(BookingForm& form) {
    if (const auto patron = pickPatron())
        showOnBehalfOf(form, patron->Id, patron->Name);
    validateOnBehalfOf(form);
}

void CheckOnBehalfOfBarcode(BookingForm& form) {
    PatronControls& patrons = form.patrons();
    if (patrons.isCheckingBarcode || form.state.OnBehalfOfId != 0 || patrons.txtOnBehalfOf.isBlank())
        return;
    const QScopedValueRollback checking(patrons.isCheckingBarcode, true);

    const PatronResult result = findPatronByBarcode(patrons.txtOnBehalfOf.text(), PatronRole::PickUp);
    if (result.outcome == PatronResult::Stopped)
        return;
    if (result)
        showOnBehalfOf(form, result.patron.id, result.patron.name);
    validateOnBehalfOf(form);
}

void ApplyAdminBooking(BookingForm& form) {
    PatronControls& patrons = form.patrons();
    form.state.AdminBooking = patrons.chkAdminBooking.isChecked();
    if (!form.state.AdminBooking) {
        enableAll(true, patrons.txtRequester, patrons.cmdRequester);
        patrons.txtRequester.setReadOnly(false);
        clearBookingRooms(form);
        return;
    }
    // The group of a refused requester must not govern a booking that has none.
    form.state.RequesterId = 0;
    form.state.PatronGroupId = 0;
    patrons.txtRequester.clear();
    patrons.txtPatronGroup.clear();
    patrons.txtRequester.setReadOnly(true);
    enableAll(false, patrons.txtRequester, patrons.cmdRequester, patrons.cmdRequesterCheck,
              patrons.chkAdminBooking);
    LoadBookingRooms(form, true, 0);
}

void showRequester(BookingForm& form, const PatronChoice& requester) {
    PatronControls& patrons = form.patrons();
    patrons.txtRequester.setText(requester.name);
    patrons.txtPatronGroup.setText(requester.groupName);
    form.state.RequesterId = requester.id;
    form.state.PatronGroupId = requester.groupId;
    setRequesterTaken(patrons, true);
}

void showOnBehalfOf(BookingForm& form, int patronId, const QString& name) {
    PatronControls& patrons = form.patrons();
    patrons.txtOnBehalfOf.setText(name);
    form.state.OnBehalfOfId = patronId;
    patrons.txtOnBehalfOf.enableButton(patronId != 0);
    patrons.cmdOnBehalfOfCheck.setEnabled(false);
}

void ValidateRequester(BookingState& state, PatronRole who, const QString& name) {
    const bool isRequester = who == PatronRole::Requester;
    int& patronId = isRequester ? state.RequesterId : state.OnBehalfOfId;
    if (patronId == 0)
        return;

    const Transaction check = patronCheck(state, who);
    sendWaiting(check.code, check.fields);
    const Reply validation = gRequest.reply();
    ShowPatronPopupNote(validation, name);
    if (!mayBook(validation))
        patronId = 0;
    if (isRequester)
        LoadRequesterPrivileges(state);
}

void LoadRequesterPrivileges(BookingState& state) {
    const Transaction read = privilegesRead(state);
    const Status status = sendWaiting(read.code, read.fields);
    if (status != Status::Ok)
        return showInformation(status == Status::PatronIdExpired
                                   ? "Requester's barcode has expired!"
                                   : "An error occurred while retrieving the requester's privileges!");
    state.ItemLimit = gRequest.GetFieldLong("ICNT");
    state.EquipmentLimit = gRequest.GetFieldLong("ECNT");
    state.RequesterExpireDate = fromServerText(gRequest.GetField("PVALD")).date();
    state.MaxBookings = gRequest.GetFieldLong("BKM");
    state.BookingCount = gRequest.GetFieldLong("BCNT");
}

Transaction privilegesRead(const BookingState& state) {
    return {"PATPRIV", {{"PGID", state.PatronGroupId}, {"PID", state.RequesterId}}};
}

bool confirmBookingCount(const BookingState& state) {
    if (state.MaxBookings == kNoLimit || state.BookingCount <= state.MaxBookings)
        return true;
    return askYesNo(
        QString("Requester has reached maximum allowed number of bookings (%1).  Continue anyway?")
            .arg(state.MaxBookings),
        BoxIcon::None);
}
