#include "bookingwindows/RequesterPage.h"

#include "booking/Requester.h"
#include "bookingwindows/BookingEditor.h"
#include "bookingwindows/LeftField.h"
#include "core/Privileges.h"
#include "core/Wiring.h"

#include <QGridLayout>

RequesterPage::RequesterPage(BookingEditor& form) : m_form(form) {
    Fields{
        {cmdRequester, Row{txtRequester, cmdRequesterCheck}, "Patron Group:", txtPatronGroup},
        {cmdOnBehalfOf, Row{txtOnBehalfOf, cmdOnBehalfOfCheck},
         "Confirmation Number:", txtConfirmationNumber},
        {{}, chkAdminBooking},
    }
        .attachTo(this);
    cmdRequester.setMinimumWidth(cmdOnBehalfOf.sizeHint().width());
    txtRequester.setAccessibleName("Requester");
    txtOnBehalfOf.setAccessibleName("Pick-up Patron");
    for (TextEdit* shown : {&txtPatronGroup, &txtConfirmationNumber}) {
        shown->setWidthInChars(18);
        shown->setFocusPolicy(Qt::ClickFocus);
    }
    static_cast<QGridLayout*>(layout())->setColumnStretch(3, 0);
    chkAdminBooking.setVisible(gCanOverrideItem);

    connectField(txtRequester, cmdRequesterCheck, form.state.RequesterId, CheckRequesterBarcode);
    connectField(txtOnBehalfOf, cmdOnBehalfOfCheck, form.state.OnBehalfOfId, CheckOnBehalfOfBarcode);
    cmdRequester.onClick([this] { run(SelectRequester); });
    cmdOnBehalfOf.onClick([this] { run(SelectOnBehalfOf); });
    chkAdminBooking.onChange([this](bool isAdministrative) {
        ApplyAdminBooking(m_form);
        txtRequester.setPlaceholderText(isAdministrative ? chkAdminBooking.text() : "");
        txtOnBehalfOf.setFocus();
        m_form.markChanged();
    });
}

void RequesterPage::connectField(TextEdit& field, Button& checkButton, int& patronId, Command check) {
    field.setPlaceholderText("Scan or type a barcode");
    field.setButtonAction("Patron counters");
    field.onChange([&, this] {
        patronId = 0;
        field.enableButton(false);
        checkButton.setEnabled(!field.isBlank());
        m_form.markChanged();
    });
    field.onButton([&] { ShowPatronCounters(patronId); });

    const auto lookUp = [this, check] { run(check); };
    field.onEnter(lookUp);
    checkWhenLeft(field, lookUp);
    checkButton.onClick(lookUp);
    checkButton.setFocusPolicy(Qt::NoFocus);
    checkButton.setAccessibleName("Look up the barcode");
}

void RequesterPage::run(Command command) {
    command(m_form);
    m_form.followPages();
}

bool RequesterPage::checkTypedBarcodes() {
    const bool wantsRequester = !txtRequester.isBlank();
    run(CheckRequesterBarcode);
    if (wantsRequester && m_form.state.RequesterId == 0)
        return false;
    const bool wantsPickUp = !txtOnBehalfOf.isBlank();
    run(CheckOnBehalfOfBarcode);
    return !wantsPickUp || m_form.state.OnBehalfOfId != 0;
}

void RequesterPage::lock() {
    enableAll(false, chkAdminBooking, cmdRequester, cmdOnBehalfOf);
    txtRequester.setReadOnly(true);
    txtOnBehalfOf.setReadOnly(true);
    txtOnBehalfOf.setPlaceholderText({});
}
