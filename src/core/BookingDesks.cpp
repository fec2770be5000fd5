#include "core/BookingDesks.h"

#include "core/Login.h"

QList<int> monitoredDesks() {
    QList<int> allowed;
    for (const Location& desk : gOperatorLocations)
        allowed << desk.id;

    QList<int> desks = gBookingDeskLocations.contains(kAllDesks) ? allowed : gBookingDeskLocations;
    desks.removeIf([&](int id) { return !allowed.contains(id); });
    return desks.isEmpty() ? QList{gLocationCode} : desks;
}
