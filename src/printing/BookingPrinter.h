#pragma once

#include "booking/Booking.h"

/// The bookings of one patron that were chosen for a confirmation or a summary.
class BookingsPrintable {
public:
    /// Keeps both and has every booking load its items, also after a failure. True when one failed. The
    /// bookings stay the caller's, so what they have loaded is not fetched again.
    [[nodiscard]] bool Initialize(const QString& patronName, const QList<Booking*>& bookings);

    const QString& PatronName() const { return m_patronName; }
    const QList<Booking*>& Bookings() const { return m_bookings; }

private:
    QString m_patronName;
    QList<Booking*> m_bookings;
};

/// Prints booking confirmations in the layout of "media.ini".
class BookingPrinter {
public:
    /// One document for all the bookings. Only for when `gMediaIni.CanPrint(kBookingLayout)`.
    void PrintBookings(const BookingsPrintable& printable) const;
};
