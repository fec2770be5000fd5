// Opens saved bookings of the large library in the booking window, until each is painted.

#include "Goal.h"
#include "LargeLibrary.h"
#include "bookingwindows/frmBooking.h"
#include "clientlib/ServerRequest.h"
#include "core/Login.h"
#include "core/Privileges.h"
#include "core/Wiring.h"
#include "platform/Application.h"
#include "protocol/Password.h"
#include "server/EmbeddedTransport.h"

#include <QApplication>

namespace {

constexpr double kGoalMs = 100;

void signOn(LargeLibrary& library) {
    const auto transport = std::make_shared<server::EmbeddedTransport>(library.path());
    if (const auto problem = transport->open())
        server::fail(*problem);
    gRequest.setTransport(transport);
    gRequest.Send("LOGIN", {{"OI", "admin"}, {"PW", encodePassword("sample")}});
    gRequest.Send("SLL", {{"LOC", library.db().one<int>("SELECT id FROM location WHERE code = 'MEDIA'")}});
    SetPrivilegeFlags(gRequest.reply().fields);
    LoadOperatorLocations();
}

void openAndPaint(int bookingId) {
    RecordWindow* window = OpenEntityWindow(KindBooking, bookingId);
    if (!window)
        server::fail("the booking did not open");
    QApplication::processEvents();
    window->repaint();
}

} // namespace

int main(int argc, char** argv) {
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toUtf8());
    const QApplication application(argc, argv);
    setUpApplication("QuorvelBench", "Benchmark");
    LargeLibrary library;
    LoadPreferences();
    signOn(library);
    gWiring.recordWindows[KindBooking] = Form::create<frmBooking>;

    int opened = 0;
    const auto openNext = [&] { openAndPaint(LargeLibrary::kActiveBookings.at(97 * opened++)); };
    Goals goals;
    Goals::note("The first booking window of a run, with its fonts and icons", medianMs(openNext, {}, 1));
    goals.atMost("A saved booking opened and painted", medianMs(openNext, Form::deleteCreated, 21), kGoalMs);
    Form::deleteCreated();
    gRequest.setTransport({});
    return goals.exitCode();
}
