#pragma once

#include "booking/BookingState.h"
#include "booking/PatronLookup.h"
#include "platform/Forms.h"

/// Asks whom the copy of a booking is for: its requester, another of the same patron group, or nobody.
class frmRequester : public Dialog {
public:
    explicit frmRequester(const PatronChoice& source);

    /// The answer; none for an administrative booking.
    std::optional<PatronChoice> requester() const;

    OptionButton& optAdministrative = control("optAdministrative", "&Administrative Booking");
    OptionButton& optRequester = control("optRequester", "Requester");
    Button& cmdRequester = control("cmdRequester", "&Requester...");
    TextEdit& txtRequester = control("txtRequester", EditOptions{.chars = 34});
    Button& cmdRequesterCheck = control("cmdRequesterCheck", "", "dialog-ok-apply");
    TextEdit& txtPatronGroup = control("txtPatronGroup", EditOptions{.readOnly = true});
    Button& cmdOK = control("cmdOK", "&OK");
    Button& cmdCancel = control("cmdCancel", "&Cancel");

private:
    void showPatron(const PatronChoice& patron);
    void checkBarcode();
    void validate(const PatronResult& result);
    void enableControls();
    void confirm();

    int m_sourceGroupId;
    BookingState m_state;

    OptionGroup& optKind = control("optKind", optAdministrative, optRequester);
    Frame& fraRequester = control("fraRequester");
};
