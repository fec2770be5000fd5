#include "booking/frmOverrideLibSched.h"

#include "booking/DialogIcon.h"
#include "clientlib/ClientUtility.h"
#include "protocol/BookingCodes.h"

frmOverrideLibSched::frmOverrideLibSched(const Message& reason)
    : OverrideDialog("frmOverrideLibSched", "Room Status Override", OverridePrivilege::Other) {
    Column{
        Row{dialogIcon("dialog-warning"),
            Grow(Fields{
                {"Status Message:", txtMessage}, {"Status Date:", dtDate}, {"Status Note:", txtStatusNote}})},
        Buttons{cmdOK, cmdOverride, cmdSupervisor, cmdCancel},
    }
        .attachTo(this);
    setStartSize(fromTwips(7200, 3300));
    cmdOK.onClick(this, &Form::accept);

    if (StatusFinding{reason.number("BKSTS")} == StatusFinding::Warning) {
        setWindowTitle("Room Status Warning");
        showAll(false, cmdOverride, cmdSupervisor);
        cmdOK.setFocus();
    } else {
        cmdOK.hide();
    }
    txtMessage.setText(reason.text("SMS"));
    ClientUtility::ServerDateToControl(reason.text("SDT"), &dtDate);
    txtStatusNote.setText(reason.text("SNO"));
}
