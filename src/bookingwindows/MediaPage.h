#pragma once

#include "booking/BookingControls.h"
#include "platform/Menus.h"
#include "protocol/Transport.h"

class BookingEditor;
class BookingForm;

/// The library items of a booking.
class MediaPage : public MediaControls {
public:
    explicit MediaPage(BookingEditor& form);

    /// Replaces the rows with those of a saved booking, and offers the equipment that goes with them.
    void showLines(const Rows& lines);
    /// What `showLines` reads, on the word of the lines that their media types are those of their
    /// items, for a booking of this patron group; it may be asked ahead.
    std::vector<Transaction> lineReads(const Rows& lines, int patronGroupId, bool adminBooking);
    void lock();

    Button& cmdSearchMedia = control("cmdSearchMedia", "&Search...", "edit-find");
    Button& cmdRemoveMedia = control("cmdRemoveMedia", "&Remove", "list-remove");
    Button& cmdMARC = control("cmdMARC", "&MARC...", "document-properties");
    Button& cmdAddMediaViaBarcode = control("cmdAddMediaViaBarcode", "Add by &Barcode");
    Button& cmdAddMediaViaNumber = control("cmdAddMediaViaNumber", "Add by &Item ID");

private:
    void add(void (*command)(BookingForm&));
    void enableButtons();

    BookingEditor& m_form;
    bool m_isLocked = false;

    Menu& mnuPopupMarc = control("mnuPopupMarc");
    Action& mnuPopupMarcBib = control("mnuPopupMarcBib", "&Bibliographic Record...");
    Action& mnuPopupMarcHoldings = control("mnuPopupMarcHoldings", "&Holdings Record...");
};
