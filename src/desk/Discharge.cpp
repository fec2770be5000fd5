#include "desk/Discharge.h"

#include "booking/frmPatronNotes.h"
#include "core/Login.h"
#include "core/Privileges.h"
#include "desk/DeskRequests.h"
#include "desk/DischargeAlerts.h"

bool checkDischargeRight() {
    if (!gCanDischargeBooking)
        showWarning("You are not authorized to discharge bookings.");
    return gCanDischargeBooking;
}

std::optional<Reply> sendDischarge(Message fields, const QString& requesterName, const QString& caller) {
    if (!checkDischargeRight() ||
        !sendOrReport("DBK", fields.add("LOC", gLocationCode), caller,
                      {{Status::NotCharged, "Not charged."},
                       {Status::SeveralMatches, "Several matches. Use the Discharge view."}}))
        return {};

    const Reply reply = gRequest.reply();
    ShowPatronPopupNote(reply, requesterName.isEmpty() ? reply.fields.text("PATNM") : requesterName);
    if (const QStringList alerts = gDischargeAlerts.alertsFor(reply.rows("LINE")); !alerts.isEmpty())
        showWarning("Discharged with a status that needs attention:\n\n" + alerts.join('\n'),
                    "Discharge Alert");
    return reply;
}
