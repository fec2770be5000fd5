#include "DeskTest.h"
#include "core/Preferences.h"
#include "desk/CirculationView.h"
#include "desk/QuickDischargeView.h"
#include "desk/frmDischarge.h"
#include "support/media/SystemError.h"

namespace {

class Discharge : public DeskTest {
protected:
    QString itemStatus(const char* name) { return QString::number(library.id("item_status_type", name)); }
    QString equipmentStatus(const char* name) {
        return QString::number(library.id("equipment_status_type", name));
    }

    View& quickDischarge(const QString& by = "Media Barcode") {
        View& view = show<QuickDischargeView>(ViewQuickDischarge);
        choose(find(view, "cboQuickDischargeType"), by);
        view.focusInput();
        return view;
    }
};

TEST_F(Discharge, EachSearchTypeFindsTheBookingThatHasTheThingOut) {
    const int booking = library.chargedBooking(
        {.items = {"31001"}, .equipment = {"PROJ-02", "PRESKIT-01"}, .pickupPatron = "Chen"});
    library.booking({.start = testTime(1, 9), .items = {"31001"}, .equipment = {"PROJ-02"}});
    library.chargedBooking({.patron = "Chen", .items = {"31004"}, .equipment = {"PROJ-03"}});
    library.db().run("UPDATE holding SET call_number_type = ? WHERE id = 501", CallNumberType::Other);
    View& view = show<DischargeView>(ViewDischarge);
    const auto search = [&](const QString& searchType, const QString& text) {
        choose(find(view, "cboDischargeSearch"), searchType);
        view.focusInput();
        scan(view, text);
        return idsIn(*view.currentGrid());
    };

    const std::pair<QString, QString> searches[] = {
        {"Requester Barcode", "21001"},
        {"Pickup Patron Barcode", "21003"},
        {"Confirmation Number", library.confirmationNumber(booking)},
        {"Media Barcode", "31001"},
        {"Equipment Barcode", "50102"},
        {"Patron Last Name", "abb"},
        {"Item ID", "1001"},
        {"Equipment Number", "proj-02"},
        {"Equipment Number", "PROJ-06"}, // in the kit
        {"Other Call Number", "dvd pn1997 .m"},
    };
    for (const auto& [searchType, text] : searches)
        EXPECT_THAT(search(searchType, text), ElementsAre(booking)) << qPrintable(searchType);
    expectMessage("No matches found.");
    EXPECT_THAT(search("Dewey Decimal Call Number", "dvd pn1997 .m"), IsEmpty());
}

TEST_F(Discharge, ABookingComesBackInPartsAndIsCompleteWithTheLast) {
    const int booking = library.chargedBooking({.items = {"31001", "31002"}, .equipment = {"PROJ-01"}});
    storePreference("DischargeClear", "1");
    setPreference("DischargeSelect", "0");
    View& view = show<DischargeView>(ViewDischarge);
    scan(view, "21001");

    expectDialog<frmDischarge>([](frmDischarge& dialog) {
        EXPECT_FALSE(find(dialog, "cmdDischarge").isEnabled());
        clickRow(find<Grid>(dialog, "faLines"), 2);
        click(dialog, "cmdDischarge");
    });
    click(view, "cmdDischarge");
    EXPECT_EQ(library.status(booking), BookingStatus::Charged);
    const auto media = find<Tree>(view, "tvwDDetails").node("Media")->children();
    ASSERT_EQ(media.size(), 2);
    EXPECT_EQ(media[0]->text(3), "");
    EXPECT_EQ(media[1]->text(3), "3/12/2025 10:00 AM");

    setPreference("DischargeSelect", "1");
    expectDialog<frmDischarge>([](frmDischarge& dialog) {
        EXPECT_THAT(columnTexts(find<Grid>(dialog, "faLines"), "Barcode"), ElementsAre("31001", "50101"));
        click(dialog, "cmdDischarge");
    });
    click(view, "cmdDischarge");
    EXPECT_EQ(library.status(booking), BookingStatus::Complete);
    EXPECT_TRUE(view.currentGrid()->isEmpty());
}

TEST_F(Discharge, ARoomAloneNeedsNoTickAndCancelChangesNothing) {
    const int booking = library.chargedBooking({.room = "M101"});
    expectDialog<frmDischarge>([](frmDischarge& dialog) { press(dialog, Qt::Key_Escape); });
    EXPECT_FALSE(runDischargeDialog({.id = booking}, "Abbott"));
    EXPECT_EQ(library.status(booking), BookingStatus::Charged);

    expectDialog<frmDischarge>([](frmDischarge& dialog) { click(dialog, "cmdDischarge"); });
    EXPECT_TRUE(runDischargeDialog({.id = booking}, "Abbott"));
    EXPECT_EQ(library.status(booking), BookingStatus::Complete);
}

TEST_F(Discharge, AStrayScanAtTheDialogDischargesAndTicksNothing) {
    const int withItems = library.chargedBooking({.items = {"31001", "31002"}});
    const int roomAlone = library.chargedBooking({.room = "M101"});
    for (const int booking : {withItems, roomAlone}) {
        expectDialog<frmDischarge>([&](frmDischarge& dialog) {
            const Grid& lines = find<Grid>(dialog, "faLines");
            press(dialog, Qt::Key_Return); // the end of a scan that began before the dialog
            scan(dialog, "PROJ 01");
            EXPECT_EQ(lines.checkedRows(), lines.rows());
            press(dialog, Qt::Key_Tab);
            scan(dialog, "31001");
            EXPECT_EQ(library.status(booking), BookingStatus::Charged);
            press(dialog, Qt::Key_Return);
        });
        EXPECT_TRUE(runDischargeDialog({.id = booking}, "Abbott"));
    }
}

TEST_F(Discharge, AClerkWhoStoppedWaitingIsToldWhatBecameOfTheDischargeOnceTheServerSays) {
    const int booking = library.chargedBooking({.items = {"31001"}});
    View& view = quickDischarge();
    // The clerk stops waiting for a discharge; what the clerk does next learns its real answer
    // first. The second finds nothing out, which must not be told as done.
    const QString number = library.confirmationNumber(booking);
    const QString outcomes[] = {
        "Metropolis -- DVD (31001) was discharged from booking " + number + ".",
        "The library server has now said that the discharge of barcode 31001, which had "
        "no answer, was refused, as it was not charged: nothing was changed."};
    for (const QString& outcome : outcomes) {
        wire.loseAnswerOnce("DBK");
        expectUnansweredWrite("the discharge of barcode 31001", "DBK");
        scan(view, "31001");
        expectMessage(outcome);
        EXPECT_EQ(gRequest.Send("GETLOCS"), Status::Ok);
        awaitSettlements();
        EXPECT_EQ(library.status(booking), BookingStatus::Complete);
    }
}

// A discharge whose answer was lost proves done while the Discharge dialog of another booking is up. The
// dialog's discharge is held, with the words of what was done; asked again, it is held as long as the
// windows below have not taken that, and says so. Once the dialog is closed they have, and it goes.
TEST_F(Discharge, ADischargeHeldUnderTheDialogSaysWhyEachTimeAndGoesOnceTheWindowsHaveTheNews) {
    const int first = library.chargedBooking({.items = {"31001"}});
    const int second = library.chargedBooking({.patron = "Chen", .equipment = {"TRIPOD-01"}});
    setPreference("DischargeSelect", "1");
    View& view = quickDischarge();
    wire.loseAnswerOnce("DBK");
    expectUnansweredWrite("the discharge of barcode 31001", "DBK");
    scan(view, "31001");

    expectDialog<frmDischarge>([&](frmDischarge& dialog) {
        expectMessage(
            "Metropolis -- DVD (31001) was discharged from booking " + library.confirmationNumber(first) +
            ".\n\nSo the discharge of TRIPOD-01 -- Tripod from the booking was not sent: it was asked "
            "for before that was known. Look at what the window shows now, and do it again if it is "
            "still needed.");
        click(dialog, "cmdDischarge");
        expectMessage(
            "The discharge of TRIPOD-01 -- Tripod from the booking was not sent: the other windows have "
            "not yet taken what was done before it, which they do as soon as nothing is open over "
            "them. Look at what they show then, and do it again if it is still needed.");
        click(dialog, "cmdDischarge");
        press(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(runDischargeDialog({.id = second}, "Chen"));
    awaitSettlements();
    EXPECT_EQ(wire.count("DBK"), 1);

    expectDialog<frmDischarge>([](frmDischarge& dialog) { click(dialog, "cmdDischarge"); });
    EXPECT_TRUE(runDischargeDialog({.id = second}, "Chen"));
    EXPECT_EQ(library.status(second), BookingStatus::Complete);
}

TEST_F(Discharge, AScanTakesBackTheOneChargedMatch) {
    const int booking = library.chargedBooking({.room = "M121", .items = {"31001"}, .equipment = {"CAM-03"}});
    library.chargedBooking({.patron = "Chen", .equipment = {"TRIPOD-01", "TRIPOD-02"}});

    View& view = quickDischarge("Equipment Barcode");
    expectMessage("Several matches. Use the Discharge view.");
    scan(view, "51201");
    expectMessage("Not charged.");
    scan(view, "50101");

    expectNote("frmPopupNote", "Discharge Popup Note:  CAM-03");
    scan(quickDischarge("Equipment Number"), "cam-03");
    EXPECT_EQ(library.status(booking), BookingStatus::Charged);

    expectNote("frmPopupNote", "Discharge Popup Note:  M121");
    scan(quickDischarge("Item ID"), "1001");
    EXPECT_EQ(library.status(booking), BookingStatus::Complete);
    EXPECT_EQ(frame.status(), "Metropolis -- DVD");
    EXPECT_EQ(textOf(view, "txtQuickDischargeItem"), "");
}

TEST_F(Discharge, ScansThatMeetANoteOrAnAlertAreAllTakenBack) {
    const int noted = library.chargedBooking({.patron = "Fairbanks", .items = {"31017"}});
    const int others = library.chargedBooking({.items = {"31001", "31002", "31003"}});
    gDischargeAlerts.AddSelected({itemStatus("Damaged")}, false);

    const auto scanAtIt = [](const QString& barcode) {
        return [barcode](QWidget& window) {
            scan(window, barcode);
            EXPECT_TRUE(window.isVisible()) << "the scan has answered it";
            press(window, Qt::Key_Return);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }));
        };
    };
    expectDialog("frmPatronNotes", scanAtIt("31001"));
    expectDialog("messageBox", scanAtIt("31002"));
    View& view = quickDischarge();
    scan(view, "31017");
    EXPECT_TRUE(QTest::qWaitFor([&] { return wire.count("DBK") == 3; }));
    scan(view, "31003");
    EXPECT_EQ(library.status(noted), BookingStatus::Complete);
    EXPECT_EQ(library.status(others), BookingStatus::Complete);
}

TEST_F(Discharge, OneAlertListsEveryReturnedLineWithAChosenStatus) {
    const int booking = library.chargedBooking({.items = {"31001", "31017"}, .equipment = {"DVDP-04"}});
    gDischargeAlerts.AddSelected({itemStatus("Missing"), itemStatus("Damaged")}, false);
    gDischargeAlerts.AddSelected({equipmentStatus("Needs Cleaning")}, true);

    expectDialog<frmDischarge>([](frmDischarge& dialog) {
        expectMessage(
            containing(":\n\nThe Gold Rush -- DVD: Damaged\nDVDP-04 -- DVD Player: Needs Cleaning"));
        click(dialog, "cmdDischarge");
    });
    EXPECT_TRUE(runDischargeDialog({.id = booking}, "Abbott"));
}

TEST_F(Discharge, TheChosenStatusesKeepTheirOrderAndAreStoredOnlyOnSave) {
    const QString damaged = itemStatus("Damaged");
    const QString missing = itemStatus("Missing");
    storePreference("DischargeAlertItem", damaged + "|x|9999||" + missing);
    gDischargeAlerts.LoadSettings();
    Grid grid({{"Status"}});
    const auto listed = [&](bool chosen) {
        gDischargeAlerts.FillOptionsGrid(grid, false, chosen);
        return columnTexts(grid, 0);
    };
    EXPECT_THAT(listed(false), ElementsAre("At Bindery", "Cataloging Review"));
    EXPECT_THAT(listed(true), ElementsAre("Damaged", "Missing"));
    EXPECT_EQ(grid.rowData(grid.currentRow()).toString(), damaged);

    gDischargeAlerts.RemoveSelected({damaged}, false);
    gDischargeAlerts.LoadSettings();
    EXPECT_THAT(listed(true), ElementsAre("Damaged", "Missing"));

    gDischargeAlerts.RemoveSelected({damaged}, false);
    gDischargeAlerts.AddSelected({damaged}, false);
    gDischargeAlerts.SaveSettings();
    EXPECT_EQ(preferenceSettings().text("DischargeAlertItem"), missing + "|" + damaged);
}

} // namespace
