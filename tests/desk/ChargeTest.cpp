#include "DeskTest.h"
#include "core/Preferences.h"
#include "desk/ChargeRoutine.h"
#include "desk/CirculationView.h"

namespace {

class Charge : public DeskTest {
protected:
    static bool charge(int bookingId) { return runChargeRoutine({.id = bookingId}, "Abbott", "test"); }

    ChargeView& view = show<ChargeView>(ViewCharge);
    Grid& grid = find<Grid>(view, "faChargeBookings");
    Tree& details = find<Tree>(view, "tvwCDetails");
};

TEST_F(Charge, EachSearchTypeFindsTheOpenBookingsByStart) {
    const int later = library.booking({.start = testTime(1, 9), .items = {"31001"}, .pickupPatron = "Chen"});
    const int sooner = library.booking({.items = {"31002"}, .equipmentTypes = {"PROJ"}});
    library.chargedBooking({.items = {"31003"}});
    library.booking({.patron = "Chen", .items = {"31004"}});

    const std::tuple<QString, QString, QList<int>> searches[] = {
        {"Requester Barcode", "21001", {sooner, later}},
        {"Pickup Patron Barcode", "21003", {later}},
        {"Confirmation Number", library.confirmationNumber(later), {later}},
        {"Patron Last Name", "aBB", {sooner, later}},
    };
    for (const auto& [searchType, text, found] : searches) {
        choose(find(view, "cboChargeSearch"), searchType);
        EXPECT_FALSE(find(view, "fraCBookings").isVisible());
        view.focusInput();
        scan(view, text);
        EXPECT_EQ(idsIn(grid), found) << qPrintable(searchType);
    }
    EXPECT_THAT(nodeTexts(details), ElementsAre("Media", "Metropolis -- DVD", "Equipment", "Data Projector"));
    EXPECT_EQ(view.currentRequester()->patronId, library.patron("Abbott"));

    expectMessage("No matches found.");
    scan(view, "%");
    EXPECT_FALSE(view.currentRequester());
    EXPECT_FALSE(find(view, "cmdCharge").isEnabled());
}

TEST_F(Charge, AChargeShowsTheRequestersNoteTheAssignmentsAndTheChargeNotes) {
    const int booking = library.booking(
        {.patron = "Fairbanks", .room = "M121", .equipment = {"CAM-03"}, .equipmentTypes = {"FILMP"}});
    scan(view, "21006");
    expectNote("frmPatronNotes", "Notes");
    expectMessage(containing("Equipment: FILMP-01 -- "));
    expectNote("frmPopupNote", "Charge Popup Note:  M121");
    expectNote("frmPopupNote", "Charge Popup Note:  CAM-03");
    click(view, "cmdCharge");

    EXPECT_EQ(library.status(booking), BookingStatus::Charged);
    EXPECT_TRUE(nodeTexts(details).join('|').contains("FILMP-01"));
    EXPECT_FALSE(find(view, "cmdCharge").isEnabled());
    EXPECT_THAT(calls.printed, IsEmpty());
}

TEST_F(Charge, ThePreferencesPrintAndClearForTheNextPatron) {
    const int booking = library.booking({.items = {"31001"}});
    storePreference("ChargeSearch", "3");
    storePreference("PrintOnCharge", "1");
    setPreference("ChargeClear", "1");
    scan(view, "Abbott");
    click(view, "cmdCharge");

    ASSERT_EQ(calls.printed.size(), 1);
    EXPECT_EQ(calls.printed[0].id, booking);
    EXPECT_TRUE(grid.isEmpty());
    EXPECT_THAT(nodeTexts(details), ElementsAre("Media", "Equipment"));
    EXPECT_EQ(textOf(view, "txtChargeSearchFor"), "");
    EXPECT_TRUE(find(view, "txtChargeSearchFor").hasFocus());
}

TEST_F(Charge, ARefusedChargeIsReportedAndChangesNothing) {
    const int overdue = library.chargedBooking({.start = testTime(0, 7), .equipment = {"PROJ-01"}});
    const std::pair<int, QString> refused[] = {
        {library.booking({.start = testTime(30, 9), .items = {"31001"}}), "Booking charged too early"},
        {library.booking({.items = {"31002"}, .equipment = {"PROJ-01"}}), "Equipment already charged"},
    };
    for (const auto& [booking, reason] : refused) {
        expectDialog("frmErrorReport", [reason = reason](QWidget& report) {
            EXPECT_TRUE(find<Grid>(report, "faErrors").text(1).startsWith(reason));
            click(report, "cmdOK");
        });
        EXPECT_FALSE(charge(booking));
        EXPECT_EQ(library.status(booking), BookingStatus::Open);
    }

    expectMessage("Booking Already Charged");
    EXPECT_FALSE(charge(overdue));
    cancel(refused[0].first);
    expectMessage(containing("completed or canceled"));
    EXPECT_FALSE(charge(refused[0].first));

    grantOnly({"BKV"});
    expectMessage(containing("not authorized"));
    EXPECT_FALSE(charge(library.booking({.items = {"31003"}})));
}

TEST_F(Charge, TheAlertNamesWhoNeedsTheMaterialWithinThePolicysPeriod) {
    // The period is two hours, and the booking ends at noon.
    const int booking = library.booking({.items = {"31001"}, .equipment = {"PROJ-01"}});
    const int next = library.booking({.patron = "Chen", .start = testTime(0, 13), .items = {"31001"}});
    library.booking({.patron = "Chen", .start = testTime(0, 16), .equipment = {"PROJ-01"}});
    setPreference("ChargeBookingAlert", "1");

    const auto alert =
        containing(":\n\nMetropolis -- DVD: confirmation number " + library.confirmationNumber(next) +
                   ", starting 3/12/2025 1:00 PM\n\nCharge anyway?");
    expectMessage(alert, Answer::No);
    EXPECT_FALSE(charge(booking));
    EXPECT_EQ(wire.count("CBK"), 0);
    expectMessage(alert, Answer::Yes);
    EXPECT_TRUE(charge(booking));
}

} // namespace
