#include "bookingwindows/frmRequester.h"

#include "booking/Requester.h"
#include "bookingwindows/WindowHelp.h"
#include "core/Privileges.h"

frmRequester::frmRequester(const PatronChoice& source)
    : Dialog("frmRequester", "Enter Requester for Copied Booking"), m_sourceGroupId(source.groupId) {
    setTitleButtons({});
    Column{
        optAdministrative,
        optRequester,
        Group{fraRequester,
              Fields{
                  {cmdRequester, Row{txtRequester, cmdRequesterCheck}},
                  {"Patron Group:", txtPatronGroup},
              }},
        Buttons{cmdOK, cmdCancel},
    }
        .attachTo(this);
    setHelpContext(*this, HelpCopyBooking);
    setCancelButton(cmdCancel);
    optAdministrative.setVisible(gCanOverrideItem);
    txtRequester.setAccessibleName("Requester");
    cmdRequesterCheck.setAccessibleName("Look up the barcode");
    txtPatronGroup.setFocusPolicy(Qt::ClickFocus);

    optKind.onChange(this, &frmRequester::enableControls);
    txtRequester.onChange([this] {
        m_state.RequesterId = 0;
        enableControls();
    });
    txtRequester.onEnter(this, &frmRequester::checkBarcode);
    cmdRequesterCheck.onClick(this, &frmRequester::checkBarcode);
    cmdRequester.onClick([this] { validate(pickRequester()); });
    cmdOK.onClick(this, &frmRequester::confirm);

    showPatron(source);
    optRequester.setChecked(true);
    txtRequester.setFocus();
}

std::optional<PatronChoice> frmRequester::requester() const {
    if (optAdministrative.isChecked())
        return {};
    return PatronChoice{m_state.RequesterId, txtRequester.text(), m_state.PatronGroupId,
                        txtPatronGroup.text()};
}

void frmRequester::showPatron(const PatronChoice& patron) {
    txtRequester.setText(patron.name);
    txtPatronGroup.setText(patron.groupName);
    m_state.RequesterId = patron.id;
    m_state.PatronGroupId = patron.groupId;
}

/// The name of the patron who is chosen already is no barcode.
void frmRequester::checkBarcode() {
    if (m_state.RequesterId != 0)
        cmdOK.setFocus();
    else if (!txtRequester.isBlank())
        validate(findPatronByBarcode(txtRequester.text(), PatronRole::Requester));
}

/// Without a new patron, the one already chosen is validated again.
void frmRequester::validate(const PatronResult& result) {
    if (result.outcome == PatronResult::Stopped)
        return;
    if (result)
        showPatron(result.patron);
    ValidateRequester(m_state, PatronRole::Requester, txtRequester.text());
    if (m_state.RequesterId == 0) {
        showPatron({});
        txtRequester.setFocus();
    }
    enableControls();
}

void frmRequester::enableControls() {
    const bool hasRequester = m_state.RequesterId != 0;
    fraRequester.setEnabled(!optAdministrative.isChecked());
    cmdRequesterCheck.setEnabled(!hasRequester && !txtRequester.isBlank());
    cmdOK.setEnabled(hasRequester || optAdministrative.isChecked());
}

void frmRequester::confirm() {
    if (optAdministrative.isChecked() || m_state.PatronGroupId == m_sourceGroupId)
        return accept();
    showInformation("The new requester is in a different patron group than the requester on the booking you "
                    "are copying.  Since the patron groups may have different privileges, the booking cannot "
                    "be copied.");
}
