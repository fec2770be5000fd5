#include "bookingwindows/BookingSave.h"

#include "booking/BookingRooms.h"
#include "booking/EquipmentTrees.h"
#include "booking/LocationChecks.h"
#include "booking/MediaRows.h"
#include "booking/SendWaiting.h"
#include "booking/ValidationResults.h"
#include "bookingwindows/BookingEditor.h"
#include "clientlib/ReadAhead.h"
#include "platform/PrintJob.h"

#include <QPointer>
#include <QScopedValueRollback>

namespace {

enum class Material { Media, Equipment };

/// A check of the media or the equipment, after the fields that `writeFirst` sets.
Transaction materialCheck(BookingEditor& form, std::string_view code, Material material,
                          const std::function<void()>& writeFirst) {
    WrittenFields written;
    writeFirst();
    WriteBookingTimeTags(form);
    if (material == Material::Media)
        WriteMediaTags(form);
    else
        WriteEquipmentTags(form, InRoom::Without);
    return {std::string(code), written.take()};
}

Transaction availabilityCheck(BookingEditor& form, std::string_view code, Material material) {
    return materialCheck(form, code, material, [&] {
        gRequest.SetField("BOOKID", form.state.BookingId);
        writeLocationTags(form.state);
        writeHandlingTags(form);
        gRequest.SetField("PGID", form.state.PatronGroupId);
    });
}

Transaction limitsCheck(BookingEditor& form, std::string_view code, Material material) {
    return materialCheck(form, code, material, [&] {
        gRequest.SetField("BOOKID", form.state.BookingId);
        gRequest.SetField("PGID", form.state.PatronGroupId);
        gRequest.SetField("BTID", form.state.BookingTypeId);
    });
}

Status sendCheck(const Transaction& check) {
    return sendWaiting(check.code, check.fields);
}

Transaction mediaAvailability(BookingEditor& form) {
    return availabilityCheck(form, "VALIAVL", Material::Media);
}
Transaction equipmentAvailability(BookingEditor& form) {
    return availabilityCheck(form, "VALEAVL", Material::Equipment);
}
Transaction mediaLimits(BookingEditor& form) {
    return limitsCheck(form, "VIUL", Material::Media);
}
Transaction equipmentLimits(BookingEditor& form) {
    return limitsCheck(form, "VEUL", Material::Equipment);
}

bool isRoomOption(BookingEditor& form) {
    return form.rooms().option() == RoomOption::LibraryScheduled;
}

Transaction openingHoursCheck(BookingEditor& form) {
    const RoomOption option = form.rooms().option();
    const bool isRoom = isRoomOption(form);
    const std::string_view code = isRoom ? "CRMTM" : option == RoomOption::Deliver ? "CDELTM" : "CPUPTM";
    WrittenFields written;
    gRequest.SetField("PGID", form.state.PatronGroupId);
    gRequest.SetField("ADBK", form.state.AdminBooking);
    WriteBookingTimeTags(form, Weekdays::With);
    if (isRoom)
        writeRoomTags(form.state);
    return {std::string(code), written.take()};
}

bool checkOpeningHours(BookingEditor& form) {
    const Transaction check = openingHoursCheck(form);
    const Status status = sendCheck(check);
    if (status == Status::Ok)
        return true;
    if (status == Status::CalendarConflict)
        ShowTimeConflictReport();
    else if (isRoomOption(form))
        return HandleRoomTimeResult(status);
    else
        showServerFailure(status, check.code, form.objectName());
    return false;
}

void writeBooking(BookingEditor& form) {
    const BookingState& state = form.state;
    WriteBookingTimeTags(form);
    gRequest.SetField("PID", state.RequesterId);
    gRequest.SetField("PGID", state.PatronGroupId);
    gRequest.SetField("PPID", state.OnBehalfOfId);
    gRequest.SetField("ADBK", state.AdminBooking);
    if (state.PickupLocationId != 0)
        writeLocationTags(state);
    else
        writeRoomTags(state);
    gRequest.SetField("BTID", state.BookingTypeId);
    WriteEquipmentTags(form, InRoom::With);
    WriteMediaTags(form);
    gRequest.SetField("SCHCOM", form.txtBookingNote.text());
    gRequest.SetField("ODE", state.SetupStaffId);
    gRequest.SetField("OPU", state.CleanupStaffId);
    gRequest.SetField("WIZ", state.WizardBooking);
    writeHandlingTags(form);
}

/// What a new booking is looked up by, as the window shows it, should the server be unable to say whether
/// it was saved: its requester and its first item. The server reads neither.
Message lookUpFields(BookingEditor& form) {
    Message fields;
    if (const QString requester = form.requesterPage.txtRequester.trimmed(); !requester.isEmpty())
        fields.add("PATNM", requester);
    const Grid& items = form.mediaPage.faMedia;
    if (!items.isEmpty()) {
        const QString title = items.text(1, ColumnTitle).trimmed();
        const QString type = items.text(1, ColumnMediaType).trimmed();
        fields.add("TITL", type.isEmpty() ? title : title + " -- " + type);
    }
    return fields;
}

void explainSave(Status status, std::string_view code, const QString& caller) {
    switch (status) {
    case Status::Ok: return;
    case Status::SatisfiedByRoom: messageBox("Generic equipment satisfied by in-room equipment."); return;
    case Status::RangesOverlap:
        return showCritical("Multiple booking times overlap.  Please correct and save again.");
    case Status::BookingChanged: return showWarning(kStaleBookingText);
    case Status::EquipmentRefused:
    case Status::ItemsRefused:
    case Status::RoomRefused:
        return showWarning(
            "The room, media or equipment is no longer available for these times.  The booking "
            "was not saved.");
    default: return showServerFailure(status, code, caller);
    }
}

} // namespace

bool checkMedia(BookingEditor& form) {
    return form.state.MediaCount == 0 ||
           HandleItemValidationResult(sendCheck(mediaAvailability(form)), form.state);
}

bool checkPlace(BookingEditor& form) {
    return ValidateRoomAvailability(form) && validateBookingLocation(form) && checkOpeningHours(form);
}

bool checkEquipment(BookingEditor& form) {
    return HandleEquipmentValidationResult(sendCheck(equipmentAvailability(form)), form.state);
}

bool checkLimits(BookingEditor& form) {
    if (form.state.MediaCount > 0 && !HandleItemLimitResult(sendCheck(mediaLimits(form))))
        return false;
    return IsBookingEmpty(form) || HandleEquipmentLimitResult(sendCheck(equipmentLimits(form)));
}

std::vector<Transaction> mediaChecks(BookingEditor& form) {
    if (form.state.MediaCount == 0)
        return {};
    return {mediaAvailability(form)};
}

std::vector<Transaction> placeChecks(BookingEditor& form) {
    std::vector<Transaction> checks = roomAvailabilityChecks(form);
    checks.push_back(bookingLocationCheck(form));
    checks.push_back(openingHoursCheck(form));
    return checks;
}

std::vector<Transaction> equipmentChecks(BookingEditor& form) {
    return {equipmentAvailability(form)};
}

std::vector<Transaction> limitsChecks(BookingEditor& form) {
    std::vector<Transaction> checks;
    if (form.state.MediaCount > 0)
        checks.push_back(mediaLimits(form));
    if (!IsBookingEmpty(form))
        checks.push_back(equipmentLimits(form));
    return checks;
}

std::vector<Transaction> saveChecks(BookingEditor& form) {
    std::vector<Transaction> checks;
    for (auto* part : {mediaChecks, placeChecks, equipmentChecks, limitsChecks})
        std::ranges::move(part(form), std::back_inserter(checks));
    return checks;
}

Answer askAboutEmptyBooking(BookingEditor& form) {
    if (form.state.MediaCount > 0 || !IsBookingEmpty(form))
        return Answer::Yes;
    return messageBox("There is no media or equipment in this booking.  Save anyway?",
                      {.icon = BoxIcon::Question, .buttons = BoxButtons::YesNoCancel});
}

Rows sendBooking(BookingEditor& form, std::string_view code, const Message& more) {
    writeBooking(form);
    const Status status =
        sendWaiting(code, code == "NEWBK" ? Message(more).append(lookUpFields(form)) : more);
    Rows saved = isSuccess(status) ? gRequest.Rows("BOOKID") : Rows();
    // The server may have stored it all the same; once it says so, the clerk is told and the window
    // takes it.
    gRequest.whenSettled(
        gRequest.lastUnanswered(), [window = QPointer<BookingEditor>(&form)](const Settlement& settlement) {
            if (!window)
                return;
            // Whether it was stored the server can no longer say: a saved booking's window shows what is
            // stored, with its change stamp, so that the next save does not meet the clerk's own change
            // as another user's. A new one keeps its edits, and the clerk was told what to look up.
            if (settlement.outcome == Settlement::Outcome::CannotTell && window->isSaved()) {
                window->showAsStored();
                window->BookingChanged = false;
                return;
            }
            const Rows stored = settlement.reply.rows("BOOKID");
            if (settlement.outcome != Settlement::Outcome::Done || !isSuccess(settlement.reply.status) ||
                stored.isEmpty())
                return; // not saved: the window holds the edits, and the next save sends them
            window->takeSettledSave(stored);
        });
    explainSave(status, code, form.objectName());
    return saved;
}

void openCreatedBookings(const Rows& created, OpenContext context) {
    const PrintBatch confirmations;
    const QScopedValueRollback opening(gOpeningCreatedBookings, true);
    for (const Message& booking : created)
        OpenEntityWindow(KindBooking, booking.number("BOOKID"), {.context = context});
}

void offerCreatedBookings(const Rows& created) {
    if (askYesNo("Multiple bookings created.  Display all?"))
        openCreatedBookings(created, OpenContext::MainWindow);
}
