// Times the desk's views on the large library, from the operator's click or scan to the painted result.

#include "Goal.h"
#include "RunningMedia.h"
#include "core/View.h"
#include "platform/Grid.h"

namespace {

constexpr double kGoalMs = 100;
constexpr int kBookingsToday = 1'000;

double timeToShow(frmMain& window, ViewNumber view) {
    const auto show = [&](ViewNumber number) {
        window.showView(number);
        paint(window);
    };
    return medianMs([&] { show(view); }, [&] { show(ViewQuickDischarge); });
}

/// Enters the texts, one in each run, into the view's box.
double timeToScan(frmMain& window, ViewNumber view, const char* boxName, QStringList texts) {
    window.showView(view);
    auto& box = dynamic_cast<TextEdit&>(*window.findChild<QLineEdit*>(boxName));
    const auto scan = [&] {
        box.setText(texts.takeFirst());
        box.enter();
        paint(window);
    };
    return medianMs(scan, {}, int(texts.size()));
}

} // namespace

int main(int argc, char** argv) {
    RunningMedia media(argc, argv);
    frmMain& window = media.window();

    Goals goals;
    goals.atMost("Day view of 1,000 bookings", timeToShow(window, ViewDay), kGoalMs);
    if (window.view(ViewDay).currentGrid()->rowCount() < kBookingsToday)
        qFatal("The day view does not list all of today's bookings.");
    goals.atMost("Month view", timeToShow(window, ViewMonth), kGoalMs);
    goals.atMost("Year view", timeToShow(window, ViewYear), kGoalMs);

    const int firstGenerated = LargeLibrary::kActiveBookings.first;
    const QStringList patrons = media.db().all<QString>(
        R"(SELECT c.barcode FROM booking b JOIN patron_barcode c USING (patron_id)
            WHERE b.id >= ? AND b.status = 0 LIMIT 9)",
        firstGenerated);
    const QStringList items = media.db().all<QString>(
        R"(SELECT i.barcode FROM booking_item l JOIN item i ON i.id = l.item_id
            WHERE l.booking_id >= ? AND l.state = 1 LIMIT 20)",
        firstGenerated);
    Goals::note("Charge view, finding a requester",
                timeToScan(window, ViewCharge, "txtChargeSearchFor", patrons));
    Goals::note("Quick Discharge, one scan",
                timeToScan(window, ViewQuickDischarge, "txtQuickDischargeItem", items));
    return goals.exitCode();
}
