// Searches of the large library, and a long result in the search window.

#include "Goal.h"
#include "RunningMedia.h"
#include "clientlib/ServerRequest.h"
#include "core/Preferences.h"
#include "search/frmFind.h"

namespace {

constexpr double kLookUpGoalMs = 10;
constexpr double kPaintGoalMs = 300;
constexpr int kLongResult = 10'000;
constexpr int kRuns = 101;

void send(std::string_view code, const Message& fields) {
    if (gRequest.Send(code, fields) != Status::Ok)
        server::fail(QString::fromUtf8(code) + " was refused");
}

/// Searches for another value each time. Every search must find something.
double searchMs(SearchFor kind, SearchIn place, Criterion criterion,
                const std::function<QString(int)>& value) {
    Message request;
    int run = 0;
    const auto prepare = [&] {
        request = {{"SRCHTAG", criterion}, {"SRCHVAL", value(++run)}, {"SRCHFOR", kind}, {"SRCHLOC", place}};
    };
    const auto search = [&] {
        send("FIND", request);
        if (gRequest.GetFieldLong("SRCHCNT") == 0)
            server::fail("nothing found for " + request.text("SRCHVAL"));
    };
    return medianMs(search, prepare, kRuns);
}

void timeLookUps(server::Store& db, Goals& goals) {
    const auto patron = [](int run) { return LargeLibrary::kPatrons.at(run * 7919); };
    const auto barcode = [&](int run) { return QString::number(LargeLibrary::kBarcodeBase + patron(run)); };
    const auto prefix = [&](int run) {
        return db.one<QString>("SELECT substr(last_name, 1, 4) || '?' FROM patron WHERE id = ?", patron(run));
    };
    const auto confirmation = [&](int run) {
        return db.one<QString>("SELECT confirmation_number FROM booking WHERE id = ?",
                               LargeLibrary::kActiveBookings.at(run * 7919));
    };
    goals.atMost("A patron by barcode",
                 searchMs(SearchFor::Patrons, SearchIn::PatronFile, Criterion::Barcode, barcode),
                 kLookUpGoalMs);
    goals.atMost("Patrons by four letters of the name (some 250)",
                 searchMs(SearchFor::Patrons, SearchIn::PatronFile, Criterion::LastName, prefix),
                 kLookUpGoalMs);
    goals.atMost(
        "A booking by confirmation number",
        searchMs(SearchFor::Bookings, SearchIn::Bookings, Criterion::ConfirmationNumber, confirmation),
        kLookUpGoalMs);
}

/// From Find Now to the painted window, on the widest layout.
void timeLongResult(Goals& goals) {
    frmFind window;
    window.showModeless();
    // Today has 1,000 bookings and each following day 500.
    const auto edit = [&](const char* name) {
        return static_cast<DateEdit*>(window.findChild<QLineEdit*>(name));
    };
    window.findChild<QRadioButton*>("optDate(1)")->setChecked(true);
    edit("dtDateStart")->setDate(libraryToday().addDays(1));
    edit("dtDateEnd")->setDate(libraryToday().addDays(kLongResult / 500));

    const double whole = medianMs([&] {
        window.cmdFindNow.click();
        paint(window);
    });
    if (window.faResults.rowCount() < kLongResult)
        server::fail("the long result is too short");
    Goals::note("Rows of the long result", window.faResults.rowCount(), "");
    goals.atMost("Long result searched, filled, fitted and painted", whole, kPaintGoalMs);
}

} // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): a failure ends the run, and the message says why.
int main(int argc, char** argv) {
    RunningMedia media(argc, argv);
    gPrefAutoSizeCells = true;

    Goals goals;
    timeLookUps(media.db(), goals);
    timeLongResult(goals);
    return goals.exitCode();
}
