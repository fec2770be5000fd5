#include "desk/ChargeRoutine.h"

#include "booking/SendWaiting.h"
#include "booking/frmPatronNotes.h"
#include "booking/frmPopupNote.h"
#include "core/Login.h"
#include "core/Preferences.h"
#include "core/Privileges.h"
#include "core/frmErrorReport.h"
#include "desk/BookingLines.h"
#include "desk/DeskRequests.h"
#include "desk/SettledCommands.h"

namespace {

/// False when the operator would rather keep the material for the bookings that need it next.
bool acceptsNextNeeds(int bookingId, const QString& caller) {
    if (!sendOrReport("CHGWARN", {{"BOOKID", bookingId}}, caller))
        return false;
    QStringList needs;
    for (const Message& need : gRequest.Rows("CNUM"))
        needs << QString("%1: confirmation number %2, starting %3")
                     .arg(need.text("DESC"), need.text("CNUM"), dateTimeText(need.text("STIME")));
    return needs.isEmpty() || askYesNo("Other bookings need this material soon after this booking ends:\n\n" +
                                           needs.join('\n') + "\n\nCharge anyway?",
                                       BoxIcon::Warning);
}

void showAssignments(const Rows& assignments) {
    QStringList lines;
    for (const Message& assigned : assignments) {
        const QString barcode = assigned.text("BNO");
        lines << kindName(static_cast<ResourceKind>(assigned.number("KIND"))) + ": " + assigned.text("DESC") +
                     (barcode.isEmpty() ? QString() : " (barcode " + barcode + ")");
    }
    if (!lines.isEmpty())
        showInformation("Assigned to this booking:\n\n" + lines.join('\n'));
}

} // namespace

bool runChargeRoutine(const NamedBooking& booking, const QString& requesterName, const QString& caller) {
    EndWaitAll();
    if (!gCanChargeBooking) {
        showWarning("You are not authorized to charge bookings.");
        return false;
    }
    if (gPrefChargeBookingAlert && !acceptsNextNeeds(booking.id, caller))
        return false;

    const Status status = sendWaiting("CBK", booking.fields().add("LOC", gLocationCode));
    showBookingWhenSettled();
    if (status == Status::ChargeFailed)
        frmErrorReport(ReportBookingNotCharged).showModal();
    else if (status != Status::Ok)
        reportRefusal(status, "CBK", caller,
                      {{Status::AlreadyCharged, "Booking Already Charged"}, kBookingEnded});
    if (status != Status::Ok)
        return false;

    const Reply charged = gRequest.reply();
    ShowPatronPopupNote(charged, requesterName.isEmpty() ? charged.fields.text("PATNM") : requesterName);
    showAssignments(charged.rows("ASGN"));
    for (const Message& note : charged.rows("NOTE"))
        showPopupNote("Charge Popup Note:  " + note.text("DESC"), note.text("PMSG"));
    return true;
}
