#include "WindowTest.h"
#include "booking/EquipmentTrees.h"
#include "bookingwindows/frmRequester.h"
#include "desk/frmDischarge.h"
#include "support/Prints.h"
#include "support/WindowCheck.h"
#include "support/media/SystemError.h"

namespace {

using BookingWindow = WindowTest;

const QString kStale = "This booking has been changed by another user.  Close it and open it again.";

TEST_F(BookingWindow, SavesWhatWasEnteredAndThenStandsForThatBooking) {
    frmBooking& window = open();
    scan(window, "21001");
    scan(window.requesterPage.txtOnBehalfOf, "21002");
    enterRange(window, testTime(1, 9), testTime(1, 11));
    choose(window.tabBooking, "Room");
    chooseRoom(window.roomPage.cboDeliveryRoom, "H110");
    scanItem(window, "31001");
    scanPiece(window, "59001");
    type(window.equipmentPage.txtSetupTime, "15");
    typeNote(window, "Second floor");
    choose(window.tabBooking, "Staff");
    choose(window.cboSetupStaff, window.cboSetupStaff.texts().filter("Jansen").first());
    wire.forgetRequests();
    click(window.menus.mnuFileSave);

    // The save answers what the window shows of it: the booking is not read again.
    EXPECT_EQ(wire.codes().join(' '), "VALIAVL VALRMAVL VALDLO CDELTM VALEAVL VIUL VEUL NEWBK");
    const int id = window.state.BookingId;
    EXPECT_EQ(window.windowTitle(), "Booking - Confirmation Number:  " + library.confirmationNumber(id));
    EXPECT_EQ(window.txtCreateOperator.text(), "Ruth Calloway");
    EXPECT_EQ(&open(id), &window);
    const QStringList entered = stored(id);

    expectMessage("Are you sure you want to DELETE this record?", Answer::Yes);
    click(window.menus.mnuFileDeleteBooking);
    EXPECT_TRUE(bookingWindows().isEmpty());
    EXPECT_EQ(entered, stored(tomorrows({.room = "H110",
                                         .deliver = true,
                                         .items = {"31001"},
                                         .equipment = {"PRESKIT-01"},
                                         .setup = 15,
                                         .setupStaff = "Jansen",
                                         .pickupPatron = "Baptiste",
                                         .note = "Second floor"})));
}

TEST_F(BookingWindow, OpeningAndSavingAltersNothing) {
    const server::BookingPlan plans[] = {
        {.items = {"31001"}, .titles = {"Nosferatu"}, .equipmentTypes = {"PROJ"}, .players = {"DVDP"}},
        {.room = "H110", .deliver = true, .equipment = {"PRESKIT-01"}, .setup = 20, .cleanupStaff = "Novak"},
        {.anyRoomAt = "MEDIA", .roomType = "VIEW", .seats = 2, .items = {"31004"}, .pickupPatron = "Chen"},
        {.patron = {}, .room = "M101", .note = "Staff meeting"},
    };
    for (int day = 1; server::BookingPlan plan : plans) {
        plan.start = testTime(7 * day, 9, 7);
        plan.end = testTime(7 * day++, 13, 30);
        const int id = library.booking(plan);
        const QStringList before = stored(id);
        frmBooking& window = open(id);
        EXPECT_FALSE(window.BookingChanged);
        click(window.menus.abSaveAndClose);
        EXPECT_FALSE(window.isLoaded());
        EXPECT_EQ(stored(id), before);
    }
    EXPECT_EQ(wire.count("UPDBK"), 4);
}

TEST_F(BookingWindow, EveryEditAlsoAfterASaveIsAskedAboutAtClosing) {
    frmBooking& window = open(tomorrows({.items = {"31001"}, .equipment = {"PROJ-01"}}));
    EquipmentPage& page = window.equipmentPage;
    choose(window.tabBooking, "Equipment");
    const auto offer = [&] {
        return page.tvwEquipment.node(kMediaTypesRoot)->children()[0]->children()[0]->key();
    };
    const std::function<void()> edits[] = {
        [&] { clickNode(page.tvwEquipment, offer()); },
        [&] { clickNode(page.tvwEquipment, offer()); },
        [&] { type(page.txtCleanupTime, "5"); },
        [&] {
            clickNode(page.tvwOtherEquipment, QString::number(library.equipment("PROJ-01")));
            click(page.cmdRemoveEquipment);
        },
    };
    for (const auto& edit : edits) {
        edit();
        EXPECT_TRUE(window.BookingChanged);
        click(window.menus.mnuFileSave);
        EXPECT_FALSE(window.BookingChanged);
    }
    typeNote(window, "Late");
    expectMessage(kSaveQuestion, Answer::Yes);
    clickCloseBox(window);
    EXPECT_FALSE(window.isLoaded());
    EXPECT_EQ(wire.last("UPDBK").text("SCHCOM"), "Late");
}

TEST_F(BookingWindow, ARefusedSaveSaysWhyAndKeepsTheEdits) {
    const int id = tomorrows({.items = {"31001"}});
    frmBooking& window = open(id);
    typeNote(window, "Mine");
    const std::pair<Status, ExpectedText> refusals[] = {
        {Status::ItemsRefused,
         containing("no longer available for these times.  The booking was not saved.")},
        {Status::RangesOverlap, "Multiple booking times overlap.  Please correct and save again."},
        {Status::BookingChanged, kStale},
        {Status::InUse, containing("status 20")},
    };
    for (const auto& [status, text] : refusals) {
        wire.answerOnce("UPDBK", status);
        expectMessage(text);
        click(window.menus.abSaveAndClose);
    }

    Message theirs = library.bookingRequest({.start = testTime(1, 9), .items = {"31002"}});
    library.signOn().ok("UPDBK", theirs.add("BOOKID", id).add("STAMP", 1));
    expectMessage(kSaveQuestion, Answer::Yes);
    expectMessage(kStale);
    clickCloseBox(window);
    EXPECT_TRUE(window.isLoaded());
    EXPECT_EQ(window.txtBookingNote.text(), "Mine");
}

TEST_F(BookingWindow, ASaveWhoseAnswerWasLostBecomesTheBookingOnceTheServerSaysItWasStored) {
    // The clerk stops waiting for the save, which the server has stored; then either presses Save
    // again, or the desk looks something up first, which is sent.
    for (const bool lookUpFirst : {false, true}) {
        frmBooking& window = open();
        scan(window, "21001");
        enterRange(window, testTime(1 + lookUpFirst, 9), testTime(1 + lookUpFirst, 11));
        choose(window.tabBooking, "Room");
        chooseRoom(window.roomPage.cboDeliveryRoom, "H110");
        scanItem(window, "31001");
        const int before = bookingCount();
        wire.loseAnswerOnce("NEWBK");
        expectUnansweredWrite("the new booking", "NEWBK");
        click(window.menus.mnuFileSave);
        ASSERT_EQ(bookingCount(), before + 1);
        ASSERT_EQ(window.state.BookingId, 0);
        const int id = library.db().one<int>("SELECT max(id) FROM booking");
        const QString saved = "Booking " + library.confirmationNumber(id) + " was saved.";

        wire.forgetRequests();
        if (lookUpFirst) {
            EXPECT_EQ(gRequest.Send("GETLOCS"), Status::Ok);
            expectMessage(saved);
            awaitSettlements();
        } else {
            // Saved again, the window learns first that it was stored, and saves nothing.
            expectMessage(saved + "\n\nSo the new booking was not sent: it was asked for before that was "
                                  "known. Look at what the window shows now, and do it again if it is still "
                                  "needed.");
            click(window.menus.mnuFileSave);
            awaitSettlements();
        }
        EXPECT_EQ(window.state.BookingId, id);
        EXPECT_EQ(window.windowTitle(), "Booking - Confirmation Number:  " + library.confirmationNumber(id));
        click(window.menus.mnuFileSave);
        EXPECT_EQ(wire.count("NEWBK") + wire.count("VALIAVL"), 0) << "nothing that finds its own booking";
        EXPECT_EQ(bookingCount(), before + 1);

        // What is changed after that is saved into the same booking.
        typeNote(window, "Later");
        click(window.menus.mnuFileSave);
        EXPECT_EQ(wire.count("UPDBK"), 1);
        EXPECT_EQ(bookingCount(), before + 1);
        window.unload();
    }
}

TEST_F(BookingWindow, ASaveThatTheServerCanNoLongerTellOfShowsWhatIsStored) {
    // The server stores the save, and then no longer keeps its answer.
    const int id = tomorrows({.items = {"31001"}});
    const QString number = library.confirmationNumber(id);
    frmBooking& window = open(id);
    typeNote(window, "Mine");
    wire.loseAnswerOnce("UPDBK", Settlement::Outcome::CannotTell);
    expectUnansweredWrite("the save of booking " + number, "UPDBK");
    click(window.menus.mnuFileSave);
    expectMessage("The library server can no longer say whether the save of booking " + number +
                  ", which had no answer, was done. Look up booking " + number + " before doing it again.");
    EXPECT_EQ(gRequest.Send("GETLOCS"), Status::Ok);
    awaitSettlements();
    EXPECT_EQ(window.txtBookingNote.text(), "Mine");
    EXPECT_FALSE(window.BookingChanged);

    // The next save meets no change by another user: the window has the stored change stamp.
    typeNote(window, "Mine again");
    click(window.menus.mnuFileSave);
    EXPECT_FALSE(window.BookingChanged);
    EXPECT_EQ(library.db().one<QString>("SELECT note FROM booking WHERE id = ?", id), "Mine again");

    // Saved again before the windows have heard: the server says it can no longer tell at that save's
    // own question, so the save is held with those words, and the window then shows what is stored.
    typeNote(window, "Mine once more");
    wire.loseAnswerOnce("UPDBK", Settlement::Outcome::CannotTell);
    expectUnansweredWrite("the save of booking " + number, "UPDBK");
    click(window.menus.mnuFileSave);
    wire.forgetRequests();
    expectMessage("The library server can no longer say whether the save of booking " + number +
                  ", which had no answer, was done. Look up booking " + number +
                  " before doing it again.\n\nSo the save of booking " + number +
                  " was not sent: it was asked for before that was known. Look at what the window shows "
                  "now, and do it again if it is still needed.");
    click(window.menus.mnuFileSave);
    EXPECT_EQ(wire.count("UPDBK") + wire.count("CHKUPD"), 0);
    awaitSettlements();
    EXPECT_EQ(window.txtBookingNote.text(), "Mine once more");
    typeNote(window, "Mine at last");
    click(window.menus.mnuFileSave);
    EXPECT_FALSE(window.BookingChanged);
    EXPECT_EQ(library.db().one<QString>("SELECT note FROM booking WHERE id = ?", id), "Mine at last");

    // A deletion that the server can no longer tell of: the window reads the booking, and goes with it.
    expectMessage("Are you sure you want to DELETE this record?", Answer::Yes);
    wire.loseAnswerOnce("DELBK", Settlement::Outcome::CannotTell);
    expectUnansweredWrite("the deletion of booking " + number, "DELBK");
    click(window.menus.mnuFileDeleteBooking);
    expectMessage("The library server can no longer say whether the deletion of booking " + number +
                  ", which had no answer, was done. Look up booking " + number + " before doing it again.");
    expectMessage("This booking has been deleted.");
    EXPECT_EQ(gRequest.Send("GETLOCS"), Status::Ok);
    awaitSettlements();
    EXPECT_FALSE(bookingWindows().contains(&window));

    // A new booking has no number yet: the clerk is told what to look it up by, as the window shows it.
    frmBooking& fresh = open();
    scan(fresh, "21001");
    enterRange(fresh, testTime(2, 9), testTime(2, 11));
    scanItem(fresh, "31001");
    const QString requester = fresh.requesterPage.txtRequester.text();
    wire.loseAnswerOnce("NEWBK", Settlement::Outcome::CannotTell);
    expectUnansweredWrite("the new booking", "NEWBK");
    click(fresh.menus.mnuFileSave);
    expectMessage("The library server can no longer say whether the new booking, which had no answer, was "
                  "done. Look up the bookings of " +
                  requester + " with Metropolis -- DVD before doing it again.");
    EXPECT_EQ(gRequest.Send("GETLOCS"), Status::Ok);
    awaitSettlements();
    EXPECT_EQ(fresh.state.BookingId, 0);
    EXPECT_TRUE(fresh.BookingChanged);
}

TEST_F(BookingWindow, TheSystemErrorOfAStoppedWaitNamesTheRequestThatHadNoAnswer) {
    frmBooking& window = open();
    scan(window, "21001");
    enterRange(window, testTime(3, 9), testTime(3, 11));
    scanItem(window, "31001");
    // A check before the save reads, so nothing can have been done, whether it reached the server or
    // was never sent.
    const std::pair<bool, QString> cases[] = {
        {true, "The library server did not answer, so nothing was changed."},
        {false, "Nothing was sent to the library server, so nothing was changed."},
    };
    for (const auto& [sent, words] : cases) {
        if (sent)
            wire.stopOnce("VALIAVL", "The library server did not answer, and the wait for it was stopped.");
        else
            wire.cutOnce("VALIAVL",
                         "The library server has restarted, and nobody has signed on to it again.");
        expectDialog("frmError", [&](QWidget& error) {
            EXPECT_EQ(textOf(error, "lblErrorMessage"), words);
            EXPECT_EQ(textOf(error, "lblModule"), "VALIAVL");
            click(error, "cmdOKCompress");
        });
        click(window.menus.mnuFileSave);
        EXPECT_EQ(wire.count("NEWBK"), 0);
    }
}

TEST_F(BookingWindow, ASaveWhoseAnswerWasLostAndThatTheServerRefusedHoldsNothingBack) {
    frmBooking& window = open();
    scan(window, "21001");
    enterRange(window, testTime(3, 9), testTime(3, 11));
    scanItem(window, "31001");
    // Another desk books the film after this window's checks, so the server refuses the save.
    wire.answerOnce("VALIAVL", Status::Ok);
    library.booking({.start = testTime(3, 9), .items = {"31001"}});
    const int before = bookingCount();
    wire.loseAnswerOnce("NEWBK");
    expectSystemError();
    click(window.menus.mnuFileSave);
    ASSERT_EQ(wire.count("NEWBK"), 1);

    // Nothing was saved, so what the clerk does next rests on nothing unknown, and is sent.
    EXPECT_EQ(gRequest.Send("GETLOCS"), Status::Ok);
    expectMessage(
        "The library server has now said that the new booking, which had no answer, was refused, as "
        "the media were no longer available for those times: nothing was changed.");
    awaitSettlements();
    EXPECT_FALSE(gRequest.holdsBack("NEWBK"));
    EXPECT_EQ(window.state.BookingId, 0);
    EXPECT_EQ(bookingCount(), before);
}

TEST_F(BookingWindow, EveryTabGivesEachAccessKeyToOneControl) {
    frmBooking& window = open();
    for (int tab = 0; tab < window.tabBooking.count(); ++tab) {
        window.tabBooking.setIndex(tab);
        EXPECT_THAT(sharedAccessKeys(window), testing::IsEmpty())
            << qPrintable(window.tabBooking.tabText(tab));
    }
}

TEST_F(BookingWindow, SaveLeadsToWhatIsMissing) {
    frmBooking& window = open();
    const auto refused = [&](const QString& text, frmBooking::Tab tab) {
        choose(window.tabBooking, "Notes");
        expectMessage(text, text.endsWith('?') ? Answer::No : Answer::Ok);
        click(window.menus.mnuFileSave);
        EXPECT_EQ(window.tabBooking.index(), tab) << qPrintable(text);
    };
    refused("Please choose a requester.", frmBooking::TabSchedule);
    scan(window, "21001");
    window.roomPage.cboDeliveryRoom.setIndex(ItemList::kNone);
    refused("Please choose a room or pick-up location.", frmBooking::TabRoom);
    click(window.roomPage.optPickUp);
    window.schedulePage.txtNeedTime.setText("11:00 AM");
    refused("Booking start date/time is later than booking end date/time!", frmBooking::TabSchedule);
    enterRange(window, testTime(1, 9), testTime(1, 11));
    refused("There is no media or equipment in this booking.  Save anyway?", frmBooking::TabNotes);
    EXPECT_EQ(wire.count("NEWBK"), 0);
}

TEST_F(BookingWindow, SeveralDatesBecomeSeveralBookings) {
    frmBooking& window = open(tomorrows({.items = {"31001"}}));
    SchedulePage& page = window.schedulePage;
    click(page.cmdMultipleBookings);
    for (const int day : {2, 7, 8}) {
        enterRange(window, testTime(day, 13), testTime(day, 14));
        click(page.cmdAddDate);
    }
    expectMessage("Multiple bookings created.  Display all?", Answer::Yes);
    click(window.menus.mnuFileSave);

    QList<TimeRange> shown;
    for (frmBooking* each : bookingWindows())
        shown << bookingTimes(*each);
    EXPECT_EQ(shown, (QList<TimeRange>{{testTime(2, 13), testTime(2, 14)},
                                       {testTime(7, 13), testTime(7, 14)},
                                       {testTime(8, 13), testTime(8, 14)}}));
    EXPECT_FALSE(page.isMultiple);
    EXPECT_FALSE(window.BookingChanged);
}

TEST_F(BookingWindow, CommandsFollowStatusAndRights) {
    const auto enabled = [](int id) {
        frmBooking& window = open(id);
        const BookingMenus& menus = window.menus;
        QString letters = window.lblStatus.text() + ":";
        const std::pair<char, QAction&> commands[] = {
            {'s', menus.mnuFileSave},      {'y', menus.mnuFileCopy},      {'x', menus.mnuFileDeleteBooking},
            {'n', menus.mnuBookingCancel}, {'c', menus.mnuBookingCharge}, {'d', menus.mnuBookingDischarge}};
        for (const auto& [letter, command] : commands)
            letters += command.isEnabled() ? QString(letter) : "";
        letters += window.schedulePage.cmdMultipleBookings.isEnabled() ? "" : " locked";
        window.unload();
        return letters;
    };
    const int active = tomorrows({.items = {"31001"}});
    const int overdue = library.chargedBooking({.start = testTime(-1, 9), .items = {"31002"}});
    const int cancelled = tomorrows({.items = {"31003"}});
    library.signOn().ok("CANBK", {{"BOOKID", cancelled}});

    EXPECT_EQ(enabled(active), ":syxnc");
    EXPECT_EQ(enabled(overdue), "Overdue:yxd locked");
    EXPECT_EQ(enabled(cancelled), "Operator Canceled:yx locked");
    grantOnly({"BKV"});
    EXPECT_EQ(enabled(active), ": locked");
    EXPECT_EQ(enabled(overdue), "Overdue: locked");
}

TEST_F(BookingWindow, CancellingLocksItAndDropsTheEditsUnasked) {
    const int id = tomorrows({.items = {"31001"}});
    frmBooking& window = open(id);
    window.txtBookingNote.setText("Never saved");
    expectMessage("Are you sure you wish to cancel the selected booking?", Answer::Yes);
    click(window.menus.mnuBookingCancel);
    EXPECT_EQ(library.status(id), BookingStatus::OperatorCanceled);
    EXPECT_EQ(window.lblStatus.text(), "Canceled");
    EXPECT_FALSE(window.schedulePage.cmdAddDate.isEnabled());
    press(window.schedulePage.txtNeedTime, Qt::Key_F4);
    clickCloseBox(window);
    EXPECT_FALSE(window.isLoaded());
}

TEST_F(BookingWindow, ADeletedBookingDoesNotOpenAndAChargedOneIsNotDeleted) {
    expectMessage("This booking has been deleted.");
    EXPECT_EQ(OpenEntityWindow(KindBooking, 999999), nullptr);

    frmBooking& window = open(library.chargedBooking({.items = {"31001"}}));
    expectMessage(containing("DELETE"), Answer::Yes);
    expectMessage(containing("Booking Is Occurring!"));
    click(window.menus.mnuFileDeleteBooking);
    EXPECT_TRUE(window.isLoaded());
}

TEST_F(BookingWindow, ChargeSavesFirstAndShowsWhatWasAssignedUntilTheDischarge) {
    const int id = library.booking({.equipmentTypes = {"FILMP"}});
    frmBooking& window = open(id);
    scanItem(window, "31001");
    expectMessage(containing("FILMP-01"));
    click(window.menus.mnuBookingCharge);
    EXPECT_EQ(library.status(id), BookingStatus::Charged);
    EXPECT_TRUE(window.windowTitle().endsWith("  <Charged>"));
    EXPECT_EQ(columnTexts(window.mediaPage.faMedia, "Status"), QStringList{"Charged"});
    EXPECT_THAT(nodeTexts(window.equipmentPage.tvwOtherEquipment), testing::Contains("50701"));

    expectDialog<frmDischarge>([](frmDischarge& dialog) {
        Grid& lines = find<Grid>(dialog, "faLines");
        for (const int row : lines.rows())
            if (!lines.isChecked(row))
                lines.onCheckRequest.raise(row);
        click(dialog, "cmdDischarge");
    });
    click(window.menus.mnuBookingDischarge);
    EXPECT_EQ(window.windowTitle(),
              "Booking - Confirmation Number:  " + library.confirmationNumber(id) + "  <Complete>");
    EXPECT_FALSE(window.menus.mnuBookingDischarge.isEnabled());
}

TEST_F(BookingWindow, AfterAChargeItShowsWhatAnotherDeskSavedMeanwhile) {
    const int id = library.booking({.items = {"31001"}});
    frmBooking& window = open(id);
    Message theirs = library.bookingRequest({.room = "M101", .items = {"31002"}, .note = "Theirs"});
    library.signOn().ok("UPDBK", theirs.add("BOOKID", id).add("STAMP", 1));
    click(window.menus.mnuBookingCharge);
    EXPECT_EQ(window.state.RoomId, library.room("M101"));
    EXPECT_EQ(window.txtBookingNote.text(), "Theirs");
    EXPECT_FALSE(window.roomPage.group(RoomOption::LibraryScheduled).cmdGenericRoom.isEnabled());
}

TEST_F(BookingWindow, AnImmediatePickUpIsChargedAndTheNextKeepsItsRequester) {
    storePreference("AutoCharge", "True");
    setPreference("RetainRequester", "True");
    setLibraryNow(testTime(0, 10, 7));
    frmBooking& first = open(kNewRecord, {.immediatePickup = true});
    EXPECT_EQ(bookingTimes(first).first(), (TimeRange{testTime(0, 10), testTime(0, 10, 10)}));
    scan(first, "21001");
    scanItem(first, "31001");
    click(first.menus.abSaveAndNew);

    EXPECT_EQ(library.status(first.state.BookingId), BookingStatus::Charged);
    ASSERT_EQ(bookingWindows().size(), 1);
    frmBooking& next = *bookingWindows().first();
    EXPECT_EQ(next.windowTitle(), "New Immediate Pick-Up Booking");
    EXPECT_EQ(next.state.RequesterId, library.patron("Abbott"));
    EXPECT_FALSE(next.BookingChanged);
}

TEST_F(BookingWindow, ACopyIsANewBookingWithTheRequestsAsTheyWereMade) {
    const server::BookingPlan plan{.titles = {"Metropolis"}, .equipmentTypes = {"PROJ"}, .note = "Weekly"};
    frmBooking& source = open(library.chargedBooking(plan));
    expectDialog<frmRequester>([](frmRequester& chooser) {
        chooser.close(); // Alt+F4: without a close box, the copy is not dropped
        runPending();
        ASSERT_TRUE(chooser.isVisible());
        press(chooser, Qt::Key_Return);
        EXPECT_EQ(chooser.focusWidget(), &chooser.cmdOK);
        scan(chooser.txtRequester, "21022");
        expectMessage(containing("different patron group"));
        click(chooser.cmdOK);
        type(chooser.txtRequester, "21002");
        EXPECT_FALSE(chooser.cmdOK.isEnabled());
        click(chooser.cmdRequesterCheck);
        click(chooser.cmdOK);
    });
    click(source.menus.mnuFileCopy);

    frmBooking& copy = *bookingWindows().last();
    showWindow(copy);
    EXPECT_EQ(copy.windowTitle(),
              "Copy of Booking with Confirmation Number " + textOf(source, "txtConfirmationNumber"));
    EXPECT_TRUE(copy.BookingChanged);
    enterRange(copy, testTime(1, 9), testTime(1, 11));
    click(copy.menus.mnuFileSave);
    EXPECT_EQ(columnTexts(copy.mediaPage.faMedia, "Status"), QStringList{"Not Charged"});
    EXPECT_EQ(findEntityWindow(KindBooking, copy.state.BookingId), &copy);
    const QStringList copied = stored(copy.state.BookingId);
    library.signOn().ok("DELBK", {{"BOOKID", copy.state.BookingId}});
    server::BookingPlan expected = plan;
    expected.patron = "Baptiste";
    EXPECT_EQ(copied, stored(tomorrows(expected)));
}

TEST_F(BookingWindow, WithoutTheRightOnlyAnAdministrativeBookingHasAnAdministrativeCopy) {
    const int administrative = tomorrows({.patron = {}, .items = {"31001"}});
    const int abbotts = tomorrows({.items = {"31002"}});
    logIn("desk");
    expectDialog<frmRequester>([](frmRequester& chooser) {
        EXPECT_FALSE(chooser.optAdministrative.isVisible());
        press(chooser, Qt::Key_Escape);
    });
    click(open(abbotts).menus.mnuFileCopy);
    EXPECT_EQ(bookingWindows().size(), 1);

    click(open(administrative).menus.mnuFileCopy);
    frmBooking& copy = *bookingWindows().last();
    showWindow(copy);
    enterRange(copy, testTime(2, 9), testTime(2, 11));
    click(copy.menus.mnuFileSave);
    EXPECT_TRUE(copy.isSaved());
}

TEST_F(BookingWindow, PrintsThroughAHiddenWindowAndConfirmsOnlyTheFirstSave) {
    setPreference("AutoPrintConf", "True");
    frmBooking& window = open();
    scan(window, "21001");
    enterRange(window, testTime(1, 9), testTime(1, 11));
    scanItem(window, "31001");
    typeNote(window, "Second floor");
    const QString confirmation = printedText([&] { click(window.menus.mnuFileSave); });
    click(window.menus.mnuFileSave);

    const QString hidden = printedText([&] { printRecord(KindBooking, window.state.BookingId); });
    EXPECT_EQ(bookingWindows().size(), 1);
    for (const QString& text : {confirmation, hidden})
        for (const QString& part : QStringList{library.confirmationNumber(window.state.BookingId), "Abbott",
                                               "Metropolis", "M101", "Second floor"})
            EXPECT_TRUE(text.contains(part)) << qPrintable(part);
}

TEST_F(BookingWindow, PrintsTheRequestersAddressAndGoesOnWithoutItWhenTheServerFails) {
    library.db().run("UPDATE patron SET address_1 = 'Hall 4', city = 'Corvane' WHERE id = ?",
                     library.patron("Abbott"));
    frmBooking& window = open(tomorrows({.items = {"31001"}}));
    const auto print = [&] { return printedText([&] { click(window.menus.mnuFilePrint); }); };
    const QString withAddress = print();
    EXPECT_TRUE(withAddress.contains("Address: Hall 4 1 Campus Drive City/State/Zip: Corvane, VT"));
    EXPECT_TRUE(withAddress.contains("Booked: 03/12/2025 10:00 AM"));

    wire.answerOnce("PRDTLS", Status::OperationFailed);
    expectSystemError();
    const QString without = print();
    EXPECT_TRUE(without.contains("Abbott") && without.contains("Metropolis"));
    EXPECT_FALSE(without.contains("Address:"));
    EXPECT_FALSE(without.contains("Booked: 03/12/2025"));
}

TEST_F(BookingWindow, TabsThatHoldDataTakeTheColour) {
    setPreference("ColorBookingTab", "255");
    frmBooking& window = open(tomorrows({.equipment = {"PROJ-01"}}));
    const auto colored = [&] {
        QStringList captions;
        for (int tab = 0; tab < window.tabBooking.count(); ++tab)
            if (window.tabBooking.tabColor(tab) == Qt::red)
                captions << window.tabBooking.tabText(tab);
        return captions.join(' ');
    };
    EXPECT_EQ(colored(), "Schedule Room Equipment Properties");
    typeNote(window, "x");
    scanItem(window, "31001");
    EXPECT_EQ(colored(), "Schedule Media Room Equipment Notes Properties");

    setPreference("ColorBookingTab", "0");
    typeNote(window, "y");
    EXPECT_EQ(window.tabBooking.tabColor(frmBooking::TabNotes), toColor(SystemColor::Highlight));
}

} // namespace
