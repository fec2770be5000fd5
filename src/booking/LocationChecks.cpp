#include "booking/LocationChecks.h"

#include "booking/BookingForm.h"
#include "booking/EquipmentTrees.h"
#include "booking/MediaRows.h"
#include "booking/SendWaiting.h"
#include "booking/frmOverrideLibSched.h"
#include "clientlib/ReadAhead.h"

namespace {

/// A check of the place that `writePlace` names.
Transaction placeCheck(BookingForm& form, std::string_view code, const std::function<void()>& writePlace) {
    WrittenFields written;
    writePlace();
    gRequest.SetField("PGID", form.state.PatronGroupId);
    WriteMediaTags(form);
    WriteEquipmentTags(form, InRoom::With);
    return {std::string(code), written.take()};
}

/// Sends a check of the place. A `refusal` goes to `handleRefusal`, which may ask for an override.
bool checkPlace(const Transaction& check, Status refusal, bool (*handleRefusal)(Status)) {
    const Status status = sendWaiting(check.code, check.fields);
    if (status == refusal)
        return handleRefusal(status);
    ShowServerError(status, check.code, kEngineName);
    return status == Status::Ok;
}

Transaction pickupLocationCheck(BookingForm& form) {
    return placeCheck(form, "VALPLO", [&] { gRequest.SetField("LOC", form.state.PickupLocationId); });
}

Transaction deliveryLocationCheck(BookingForm& form) {
    return placeCheck(form, "VALDLO", [&] { writeRoomTags(form.state); });
}

Transaction scheduledRoomCheck(BookingForm& form) {
    return placeCheck(form, "VALLSL", [&] { writeRoomTags(form.state); });
}

bool overrideEachType(Status status) {
    return std::ranges::all_of(gRequest.Rows("VD1"), [status](const Message& reason) {
        return askOverride(
            {.iOverrideType = status, .sType = reason.text("VD1"), .sNumber = reason.text("VD2")});
    });
}

QString durationText(const Message& reason) {
    static const QMap<QString, QString> kUnits{
        {"M", " minute"}, {"H", " hour"}, {"D", " day"}, {"T", " term"}};
    QString unit = reason.text("BKDUR");
    if (unit == u"U")
        return " an unlimited time period.";
    if (!kUnits.contains(unit))
        return unit;
    return reason.text("BKMX") + kUnits[unit] + (reason.number("BKMX") == 1 ? "." : "s.");
}

bool askRoomQuestions(Status) {
    bool goOn = true;
    for (const Message& reason : gRequest.Rows("VUF")) {
        const auto type = static_cast<Status>(reason.number("VUF"));
        if (type == Status::RoomStatus && !frmOverrideLibSched(reason).showModal())
            return false;
        if (type == Status::RoomLongestBooking)
            goOn &=
                askYesNo("Room may be scheduled for " + durationText(reason) + "  Continue with booking?  ",
                         BoxIcon::None);
    }
    return goOn;
}

} // namespace

bool ValidatePickupLocation(BookingForm& form) {
    return checkPlace(pickupLocationCheck(form), Status::CannotPickUp, overrideEachType);
}

bool ValidateDeliveryLocation(BookingForm& form) {
    return checkPlace(deliveryLocationCheck(form), Status::CannotDeliver, overrideEachType);
}

bool ValidateLibraryScheduledRoom(BookingForm& form) {
    return checkPlace(scheduledRoomCheck(form), Status::ScheduledRoomQuestion, askRoomQuestions);
}

Transaction bookingLocationCheck(BookingForm& form) {
    switch (form.rooms().option()) {
    case RoomOption::Deliver: return deliveryLocationCheck(form);
    case RoomOption::LibraryScheduled: return scheduledRoomCheck(form);
    default: return pickupLocationCheck(form);
    }
}

bool validateBookingLocation(BookingForm& form) {
    switch (form.rooms().option()) {
    case RoomOption::Deliver: return ValidateDeliveryLocation(form);
    case RoomOption::LibraryScheduled: return ValidateLibraryScheduledRoom(form);
    default: return ValidatePickupLocation(form);
    }
}
