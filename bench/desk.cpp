// Times the desk's views on the large library, from the operator's click or scan to the painted result.

#include "Goal.h"
#include "LargeLibrary.h"
#include "clientlib/ServerRequest.h"
#include "clientlib/SessionContext.h"
#include "core/Login.h"
#include "core/Preferences.h"
#include "core/View.h"
#include "mainwindow/frmMain.h"
#include "media/MediaWiring.h"
#include "platform/Application.h"
#include "platform/Grid.h"
#include "protocol/Password.h"
#include "server/EmbeddedTransport.h"

#include <QApplication>

namespace {

constexpr double kGoalMs = 100;
constexpr int kBookingsToday = 1'000;

void paint(QWidget& window) {
    QApplication::processEvents();
    window.repaint();
}

void logIn(frmMain& window) {
    if (gRequest.Send("LOGIN", {{"OI", "admin"}, {"PW", encodePassword("sample")}}) != Status::Ok)
        qFatal("The sample's administrator cannot log in.");
    gSession.signOn("admin");
    LoadOperatorLocations();
    EnterLocation(*std::ranges::find(gOperatorLocations, QString("Media Center"), &Location::name));
    window.operatorLoggedIn();
}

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
    LargeLibrary library;
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toUtf8());
    const QApplication application(argc, argv);
    setUpApplication(kMediaSettings, "Benchmark");

    const auto transport = std::make_shared<server::EmbeddedTransport>(library.path());
    if (const auto problem = transport->open())
        qFatal("%s", qPrintable(*problem));
    gRequest.setTransport(transport);
    WireMedia();
    frmMain window;
    ApplyPreferences();
    window.showModeless();
    logIn(window);

    Goals goals;
    goals.atMost("Day view of 1,000 bookings", timeToShow(window, ViewDay), kGoalMs);
    if (window.view(ViewDay).currentGrid()->rowCount() < kBookingsToday)
        qFatal("The day view does not list all of today's bookings.");
    goals.atMost("Month view", timeToShow(window, ViewMonth), kGoalMs);
    goals.atMost("Year view", timeToShow(window, ViewYear), kGoalMs);

    const int firstGenerated = LargeLibrary::kActiveBookings.first;
    const QStringList patrons = library.db().all<QString>(
        R"(SELECT c.barcode FROM booking b JOIN patron_barcode c USING (patron_id)
            WHERE b.id >= ? AND b.status = 0 LIMIT 9)",
        firstGenerated);
    const QStringList items = library.db().all<QString>(
        R"(SELECT i.barcode FROM booking_item l JOIN item i ON i.id = l.item_id
            WHERE l.booking_id >= ? AND l.state = 1 LIMIT 20)",
        firstGenerated);
    Goals::note("Charge view, finding a requester",
                timeToScan(window, ViewCharge, "txtChargeSearchFor", patrons));
    Goals::note("Quick Discharge, one scan",
                timeToScan(window, ViewQuickDischarge, "txtQuickDischargeItem", items));
    return goals.exitCode();
}
