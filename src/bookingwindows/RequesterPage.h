#pragma once

#include "booking/BookingControls.h"

class BookingEditor;
class BookingForm;

/// Whom a booking is for: the requester, or nobody in an administrative one, and the pick-up patron.
class RequesterPage : public PatronControls {
public:
    explicit RequesterPage(BookingEditor& form);

    /// Looks up what has been typed into either field. False when a barcode has led to nobody.
    bool checkTypedBarcodes();
    void lock();

    Button& cmdOnBehalfOf = control("cmdOnBehalfOf", "&Pick-up Patron...");
    TextEdit& txtConfirmationNumber = control("txtConfirmationNumber", EditOptions{.readOnly = true});

private:
    using Command = void (*)(BookingForm&);

    void connectField(TextEdit& field, Button& checkButton, int& patronId, Command check);
    void run(Command command);

    BookingEditor& m_form;
};
