#pragma once

#include "core/FormPositioner.h"
#include "platform/Forms.h"
#include "platform/Tree.h"
#include "printing/BookingPrinter.h"

/// Shows some bookings of a patron with all that they hold.
class frmBookingSummary : public Form {
public:
    explicit frmBookingSummary(const BookingsPrintable& printable);

    Tree& tvBookings = control("tvBookings");
    Button& cmdPrint = control("cmdPrint", "&Print", "document-print");
    Button& cmdClose = control("cmdClose", "&Close");

private:
    void loadEvent() override;

    BookingsPrintable m_printable;
    FormPositioner m_positioner;
};
