#include "SearchTest.h"
#include "support/WindowCheck.h"

namespace {

void sortBy(frmFind& window, const QString& heading, const QString& item = "mnuPopupSortAscending") {
    expectPopup(item);
    rightClickCell(window.faResults, 0, window.faResults.columnHeaded(heading));
}

TEST_F(Search, EveryScopeListsAndOpensItsRecords) {
    struct Case {
        const char* kind;
        const char* in;
        const char* request;
        const char* headings; ///< The first two that are shown.
        const char* number;   ///< Of a record that is listed,
        const char* absent;   ///< and of one that is not.
        RecordKind opens;
    };
    const Case cases[] = {
        {"Equipment", "Inventory", "2/1", "Number Location", "PROJ-01", "VIDKIT-01", KindEquipment},
        {"Equipment", "Equipment Groups", "2/2", "Group Name Number", "PROJ-06", "PROJ-01", KindEquipment},
        {"Equipment", "Rooms - Non Storage", "2/3", "Room Number", "DVDP-07", "PROJ-01", KindEquipment},
        {"Equipment", "Rooms - Storage", "2/6", "Room Number", "PROJ-01", "DVDP-07", KindEquipment},
        {"Equipment", "Bookings", "2/4", "Number Location", "CAM-06", "PROJ-01", KindEquipment},
        {"Equipment Groups", "Inventory", "3/1", "Number Location", "VIDKIT-01", "PROJ-01", KindGroup},
        {"Equipment Groups", "Rooms - Non Storage", "3/3", "Room Number", "PRESKIT-02", "VIDKIT-01",
         KindGroup},
        {"Equipment Groups", "Rooms - Storage", "3/6", "Room Number", "VIDKIT-01", "PRESKIT-02", KindGroup},
        {"Equipment Groups", "Bookings", "3/4", "Number Location", "VIDKIT-02", "VIDKIT-01", KindGroup},
        {"Rooms", "Inventory", "4/1", "Number Room Name", "M101", "", KindRoom},
        {"Rooms", "Bookings", "4/3", "Number Room Name", "M120", "M110", KindRoom},
    };
    library.db().update("equipment", library.equipment("PRESKIT-02"), {{"room_id", library.room("X010")}});

    for (const Case& each : cases) {
        SCOPED_TRACE(each.request);
        frmFind& window = browse(each.kind);
        Grid& grid = window.faResults;
        choose(window.cboSearchWhere, each.in);
        click(window.cmdFindNow);
        EXPECT_EQ(sent(), each.request);
        EXPECT_EQ(grid.table().headings.first(2).join(' '), each.headings);
        EXPECT_EQ(grid.findRow(grid.columnHeaded("Number"), each.absent), 0);

        doubleClickRow(grid, grid.findRow(grid.columnHeaded("Number"), each.number));
        RecordWindow* opened = findEntityWindow(
            each.opens, each.opens == KindRoom ? library.room(each.number) : library.equipment(each.number));
        ASSERT_TRUE(opened);
        opened->unload();
    }
}

TEST_F(Search, EveryKindAndTabGivesEachAccessKeyToOneControl) {
    frmFind& window = browse("Bookings");
    for (int kind = 0; kind < window.cboSearchFor.count(); ++kind) {
        window.cboSearchFor.setIndex(kind);
        auto& tabs = find<Tabs>(window, indexedName("tabSearch", kind));
        for (int tab = 0; tab < tabs.count(); ++tab) {
            tabs.setIndex(tab);
            EXPECT_THAT(sharedAccessKeys(window), testing::IsEmpty())
                << qPrintable(window.cboSearchFor.currentText() + " " + tabs.tabText(tab));
        }
    }
}

TEST_F(Search, OkOpensABookingOrAPatronsCountersAndTheWindowStays) {
    const int id = library.booking({.items = {"31001", "31004"}});
    frmFind& window = browse("Bookings", "Confirmation Number");
    const int collapsed = window.height();
    EXPECT_FALSE(window.cboSearchWhere.isVisible());
    scan(find(window, "txtConfirmationNumber"), library.confirmationNumber(id));
    EXPECT_EQ(
        window.faResults.texts(1).sliced(1, 9),
        QStringList({"3/12/2025", "10:00 AM", "10:00", "3/12/2025", "12:00 PM", "12:00", "Abbott, Helen M.",
                     library.confirmationNumber(id), "Multiple titles in booking"}));
    EXPECT_EQ(window.sbFind.text(1), "1 of 1 record(s) processed");
    EXPECT_GT(window.height(), collapsed);
    click(window.cmdOK);
    EXPECT_TRUE(findEntityWindow(KindBooking, id));

    browse("Patrons");
    runPending();
    EXPECT_EQ(window.height(), collapsed);
    choose(window.cboSearchWhere, "Bookings");
    enter(window, "txtLast", "Ba?");
    expectMessage("No matches found.");
    click(window.cmdFindNow);
    EXPECT_EQ(window.sbFind.text(1), "No Records Found");
    enter(window, "txtLast", "Ab?");
    click(window.cmdFindNow);
    EXPECT_EQ(window.faResults.texts(1).sliced(1),
              QStringList({"Abbott, Helen M.", "A100037", "Faculty", "21001", "Active"}));
    click(window.cmdOK);
    EXPECT_EQ(calls.patronCounters, QList{library.patron("Abbott")});
}

TEST_F(Search, AWindowThatRoseForItsResultsGoesBackDownWithoutThem) {
    const int id = library.booking({.items = {"31001"}});
    frmFind& window = browse("Bookings", "Confirmation Number");
    const QRect desktop = window.screen()->availableGeometry();
    window.move(window.x(), desktop.bottom() - window.frameGeometry().height() - 10);
    const int top = window.y();
    scan(find(window, "txtConfirmationNumber"), library.confirmationNumber(id));
    EXPECT_LT(window.y(), top);
    EXPECT_LE(window.frameGeometry().bottom(), desktop.bottom());
    click(window.cmdNewSearch);
    EXPECT_EQ(window.y(), top);
}

TEST_F(Search, AFailedSearchTakesTheOldResultsAway) {
    frmFind& window = browse("Rooms");
    Reply twice = Reply().add("SRCHCNT", 3);
    for (const int id : {1, 2, 1})
        twice.addRow("RID", {{"RID", id}});
    wire.answerOnce("FIND", twice);
    click(window.cmdFindNow);
    EXPECT_EQ(window.sbFind.text(1), "2 of 2 record(s) processed");

    // The server's own words where it gave some, and the road's where the road failed.
    const QString tooLarge = "The answer would be larger than the server sends to a desk. Ask for less.";
    const QString noAnswer = "The library server did not answer, and the wait for it was stopped.";
    const std::pair<std::function<void()>, QString> failures[] = {
        {[&] { wire.answerOnce("FIND", Reply(Status{-97})); }, "Your search failed! (rc = -97)"},
        {[&] {
             wire.answerOnce("FIND", Reply(Status::AnswerTooLarge, {{"LIBMSG", tooLarge}}));
         },
         tooLarge},
        {[&] { wire.cutOnce("FIND", noAnswer); }, noAnswer},
    };
    for (const auto& [fail, words] : failures) {
        wire.answerOnce("FIND", twice);
        click(window.cmdFindNow);
        fail();
        expectMessage(words);
        click(window.cmdFindNow);
        EXPECT_EQ(window.sbFind.text(1), "Search failed!");
        EXPECT_TRUE(window.faResults.isEmpty());
        EXPECT_FALSE(window.cmdOK.isEnabled() || window.mnuPopupSortAscending.isEnabled());
    }
}

TEST_F(Search, DatesAndTimesSortByValue) {
    frmFind& window = browse("Maintenance");
    click(window.cmdFindNow);
    sortBy(window, "Date", "mnuPopupSortDescending");
    EXPECT_EQ(columnTexts(window.faResults, "Date"),
              QStringList({"3/12/2025", "3/10/2025", "3/3/2025", "1/31/2025", "12/27/2024", "2/26/2024"}));
    EXPECT_FALSE(window.cmdOK.isEnabled());
    clickRow(window.faResults, 1);
    click(window.cmdOK);
    EXPECT_EQ(calls.opened.last().kind, KindMaintenance);

    library.clearBookings();
    for (const QDateTime& start : {testTime(1, 9), testTime(1, 13), testTime(2, 8)})
        library.booking({.start = start, .items = {"31001"}});
    browse("Bookings");
    click(window.cmdFindNow);
    for (const char* heading : {"Start Time", "Start Date", "Start Date"}) {
        sortBy(window, heading, "mnuPopupSortDescending");
        EXPECT_EQ(columnTexts(window.faResults, "Start Time"),
                  QStringList({"08:00 AM", "01:00 PM", "09:00 AM"}));
    }
}

TEST_F(Search, PickersAnswerTheirCallersAndLeaveTheBrowserAlone) {
    grantOnly({"BKADD"});
    frmFind& browser = browse("Bookings");

    expectDialog<frmFind>([](frmFind& picker) {
        EXPECT_EQ(picker.windowTitle(), "Find Patron for Booking");
        EXPECT_FALSE(picker.cboSearchFor.isEnabled());
        scan(picker, "c?");
        sortBy(picker, "Institution ID");
        doubleClickRow(picker.faResults, 1);
    });
    EXPECT_EQ(gPickers.patron(), NewIdNameBean(library.patron("Chen"), "Chen, Wei L."));

    expectDialog<frmFind>([](frmFind& picker) {
        press(picker, Qt::Key_D, Qt::AltModifier); // Find Now
        sortBy(picker, "Capacity", "mnuPopupSortDescending");
        clickRow(picker.faResults, 1);
        click(picker.cmdOK);
    });
    const int room = library.room("H101");
    EXPECT_EQ(gPickers.room(), NewIdNameBean(room, QString("Dvořák Auditorium - %1 - H101").arg(room)));

    expectDialog<frmFind>([](frmFind& picker) {
        EXPECT_EQ(picker.windowTitle(), "Find Staff");
        click(picker.cmdFindNow);
        clickCloseBox(picker);
    });
    EXPECT_FALSE(pickStaffMember());

    showSearchWindow(SearchArea::Rooms);
    EXPECT_EQ(browser.cboSearchFor.text(), "Rooms");
    gWiring.closeSearch();
    EXPECT_FALSE(Form::findLoaded<frmFind>());
}

TEST_F(Search, TheBrowserKeepsItsResultsUntilItIsSentToAnotherKind) {
    frmFind& window = browse("Rooms");
    click(window.cmdFindNow);
    showSearchWindow();
    showSearchWindow(SearchArea::Rooms);
    EXPECT_FALSE(window.faResults.isEmpty());
    showSearchWindow(SearchArea::Groups);
    EXPECT_TRUE(window.faResults.isEmpty());
    EXPECT_EQ(wire.count("GETMDTY"), 1);
}

TEST_F(Search, TheBrowserSearchesOnlyWhereTheOperatorHasARight) {
    const std::pair<Tag, QStringList> cases[] = {
        {"BKDIS", {"Bookings"}}, {"EQV", {"Equipment", "Equipment Groups"}},
        {"RMUPD", {"Rooms"}},    {"EQMV", {"Maintenance"}},
        {"PAV", {"Patrons"}},
    };
    setPreference("Historical", "True");
    for (const auto& [right, kinds] : cases) {
        grantOnly({right});
        for (const SearchKind& kind : searchKinds()) {
            wire.forgetRequests();
            frmFind& window = browse(kind.caption);
            press(window, Qt::Key_Return);
            EXPECT_EQ(wire.count("FIND"), kinds.count(kind.caption)) << right << " " << kind.caption;
            EXPECT_FALSE(window.criteria.chkHistBookings.isChecked());
        }
        gWiring.closeSearch();
    }
}

} // namespace
