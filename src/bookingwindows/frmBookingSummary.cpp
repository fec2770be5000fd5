#include "bookingwindows/frmBookingSummary.h"

#include "booking/Booking.h"
#include "bookingwindows/WindowHelp.h"
#include "printing/MediaIni.h"

namespace {

enum SummaryImage { ImagePatron, ImageBooking, ImageMedia, ImageEquipment };

void addItems(TreeNode& booking, const QList<BookingItem>& items, SummaryImage image) {
    for (const BookingItem& item : items)
        booking.add({}, item.Description, image)->add({}, item.DueReturnText());
}

} // namespace

frmBookingSummary::frmBookingSummary(const BookingsPrintable& printable)
    : Form("frmBookingSummary", "Booking Summary"), m_printable(printable) {
    Column{tvBookings, Buttons{cmdPrint, cmdClose}}.attachTo(this);
    setStartSize({860, 480});
    setHelpContext(*this, HelpPatronCounters);
    setCancelButton(cmdClose);
    tvBookings.setAccessibleName("Bookings");
    tvBookings.setImages({themeIcon("user-identity"), themeIcon("view-calendar-day"),
                          themeIcon("media-optical"), themeIcon("camera-video")});
    cmdPrint.onClick([this] { BookingPrinter().PrintBookings(m_printable); });
}

void frmBookingSummary::loadEvent() {
    m_positioner.RestorePosition(*this, 500, 400);
    TreeNode& root = *tvBookings.add({}, "Selected Bookings for " + m_printable.PatronName(), ImagePatron);
    for (const Booking* booking : m_printable.Bookings()) {
        const QStringList facts{booking->ConfirmationNumber, booking->Status, booking->BookingType,
                                booking->StartText() + " to " + booking->EndText(),
                                booking->DeliveryPickupLocation};
        TreeNode& node = *root.add({}, facts.join("  ·  "), ImageBooking);
        addItems(node, booking->MediaItems, ImageMedia);
        addItems(node, booking->EquipmentItems, ImageEquipment);
    }
    tvBookings.expandAll();
    cmdPrint.setEnabled(root.childCount() > 0 && gMediaIni.CanPrint(kBookingLayout));
}
