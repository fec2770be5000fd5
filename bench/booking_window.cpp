// Opens saved bookings of the large library in the booking window, until each is painted.

#include "Goal.h"
#include "RunningMedia.h"
#include "core/RecordWindow.h"

namespace {

constexpr double kGoalMs = 100;

void openAndPaint(int bookingId) {
    RecordWindow* window = OpenEntityWindow(KindBooking, bookingId);
    if (!window)
        server::fail("the booking did not open");
    paint(*window);
}

} // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): a failure ends the run, and the message says why.
int main(int argc, char** argv) {
    const RunningMedia media(argc, argv);

    int opened = 0;
    const auto openNext = [&] { openAndPaint(LargeLibrary::kActiveBookings.at(97 * opened++)); };
    Goals goals;
    Goals::note("The first booking window of a run, with its fonts and icons", medianMs(openNext, {}, 1));
    goals.atMost("A saved booking opened and painted", medianMs(openNext, Form::deleteCreated, 21), kGoalMs);
    return goals.exitCode();
}
