#include "booking/BookingRooms.h"
#include "booking/BookingTimes.h"
#include "booking/LocationChecks.h"
#include "booking/Pickers.h"
#include "booking/ValidationResults.h"
#include "support/media/EngineTest.h"
#include "support/media/SystemError.h"

namespace {

using Rooms = EngineTest;

const QString kNotAvailable = "The selected room is not available for the following booking:  ";

TEST_F(Rooms, TheListsHoldWhatThePatronGroupMayUse) {
    const auto lists = [&](const char* number) {
        return form.rooms().cboLibSchedRoom.indexOfId(library.room(number)) != ItemList::kNone;
    };
    form.rooms().optLibSched.setChecked(true);
    bookFor("Abbott");
    EXPECT_EQ(state.RoomId, library.room("M101"));
    EXPECT_FALSE(form.rooms().cboDeliveryRoom.hasSelection());
    EXPECT_TRUE(lists("H101"));
    EXPECT_FALSE(lists("M001"));
    bookFor("Sato");
    EXPECT_FALSE(lists("H101"));

    wire.answerOnce("GLSRM", Status::DatabaseError);
    expectSystemError();
    bookFor("Abbott");
    EXPECT_EQ(state.RoomId, 0);
    EXPECT_GT(form.rooms().cboDeliveryRoom.count(), 0);
}

TEST_F(Rooms, AGenericRoomAFoundRoomAndAPickUpReplaceEachOther) {
    bookFor("Abbott");
    chooseRoom(RoomOption::Deliver, "H110");
    const RoomGroup& group = form.rooms().group(RoomOption::Deliver);
    const auto askGeneric = [&] {
        expectDialog("frmRoomInfo", [](QWidget& dialog) {
            choose(find(dialog, "cboCompare"), "<=");
            type(find(dialog, "txtCapacity"), "25");
            choose(find(dialog, "cboRoomLocation"), "Humanities Hall");
            click(dialog, "cmdOK");
        });
        ChooseGenericRoom(form, RoomOption::Deliver);
    };
    const auto place = [&] { return fieldsOf([&] { writeLocationTags(state); }); };

    askGeneric();
    EXPECT_EQ(group.txtGenericRoom.text(),
              "Capacity:  <=25 *** Location:  Humanities Hall *** Room Type:  (none)");
    EXPECT_FALSE(group.cboRooms.hasSelection());
    EXPECT_EQ(place(), (Message{{"LOC", library.location("HUM")}}));

    gPickers.room = [&] { return IdNameBean{library.room("E120"), "Design | Classroom"}; };
    FindRoom(form, RoomOption::Deliver);
    EXPECT_EQ(place(), (Message{{"RID", library.room("E120")}}));
    EXPECT_EQ(state.genericRoom(), GenericRoom{.compare = CapacityCompare::AtMost});
    EXPECT_TRUE(group.txtGenericRoom.isBlank());

    askGeneric();
    form.rooms().optPickUp.setChecked(true);
    EXPECT_EQ(place(), (Message{{"LOC", form.rooms().cboPickupLocation.idAt(0)}}));
    EXPECT_TRUE(group.txtGenericRoom.isBlank());
    EXPECT_FALSE(group.cmdGenericRoom.isEnabled());
}

TEST_F(Rooms, ARoomMustBeFreeInEveryRange) {
    bookFor("Abbott");
    EXPECT_TRUE(ValidateRoomAvailability(form));
    library.booking({.patron = "Chen", .start = testTime(1, 10), .end = testTime(1, 12), .room = "M101"});
    chooseRoom(RoomOption::LibraryScheduled, "M101");
    expectMessage(kNotAvailable + "3/13/2025 @ 9:00 AM");
    EXPECT_FALSE(ValidateRoomAvailability(form));

    addRange(testTime(1, 12, 5), testTime(1, 13));
    expectOverride("Within the warning limit of another booking.");
    EXPECT_TRUE(ValidateRoomAvailability(form));

    addRange(testTime(1, 11), testTime(1, 12));
    addRange(testTime(2, 11), testTime(2, 12));
    wire.forgetRequests();
    expectDialogThen("frmOverride", "cmdOverride");
    expectMessage(kNotAvailable + "3/13/2025@11:00 AM");
    EXPECT_FALSE(ValidateRoomAvailability(form));
    EXPECT_EQ(wire.count("VALRMAVL"), 3);
}

TEST_F(Rooms, CleanUpThatRunsIntoTheNextBookingIsToldBeforeTheSave) {
    library.booking({.patron = "Chen", .start = testTime(1, 12), .room = "M101", .equipment = {"PROJ-01"}});
    bookFor("Abbott");
    chooseRoom(RoomOption::LibraryScheduled, "M101");
    form.equipment().txtCleanupTime.setValue(90);
    expectMessage(kNotAvailable + "3/13/2025 @ 9:00 AM");
    EXPECT_FALSE(ValidateRoomAvailability(form));
    expectDialogThen("frmErrorReport", "cmdOK");
    addPiece("PROJ-01");
}

TEST_F(Rooms, AGenericRoomIsHeldToThePolicyLikeANamedOne) {
    bookFor("Sato");
    addItem("31001");
    setTimes(testTime(1, 9), testTime(1, 14));
    state.setGenericRoom({.locationId = library.location("ANNEX")});
    expectOverride("Media of type DVD cannot be delivered.", "cmdCancel");
    EXPECT_FALSE(ValidateDeliveryLocation(form));

    writeRoomTags(state);
    WriteBookingTimeTags(form);
    expectOverride("Room cannot be booked longer than 4 hours.");
    expectOverride("Location of room not in booking desk's policy.", "cmdCancel");
    EXPECT_FALSE(HandleRoomTimeResult(gRequest.Send("CRMTM", {{"PGID", state.PatronGroupId}})));
}

TEST_F(Rooms, ARoomThatCouldNotBeCheckedIsNotAccepted) {
    bookFor("Abbott");
    chooseRoom(RoomOption::LibraryScheduled, "M101");
    for (int ranges = 0; ranges < 3; ++ranges) {
        wire.answerOnce("VALRMAVL", Status::DatabaseError);
        expectSystemError();
        EXPECT_FALSE(ValidateRoomAvailability(form));
        addRange(testTime(ranges + 1, 9), testTime(ranges + 1, 10));
    }
}

TEST_F(Rooms, ARoomsStatusWarnsOrNeedsAnOverride) {
    bookFor("Abbott");
    for (const auto& [room, title, button] : {std::tuple("H210", "Room Status Warning", "cmdOK"),
                                              std::tuple("E122", "Room Status Override", "cmdOverride"),
                                              std::tuple("E122", "Room Status Override", "cmdCancel")}) {
        chooseRoom(RoomOption::LibraryScheduled, room);
        expectDialog("frmOverrideLibSched", [title = title, button = button](QWidget& dialog) {
            EXPECT_EQ(dialog.windowTitle(), title);
            click(dialog, button);
        });
        EXPECT_EQ(validateBookingLocation(form), button != QString("cmdCancel"));
    }

    wire.answerOnce("VALLSL", Reply(Status::ScheduledRoomQuestion)
                                  .addRow("VUF", {{"VUF", 148}, {"BKDUR", "H"}, {"BKMX", 4}})
                                  .addRow("VUF", {{"VUF", 148}, {"BKDUR", "T"}, {"BKMX", 1}}));
    expectMessage("Room may be scheduled for 4 hours.  Continue with booking?  ", Answer::No);
    expectMessage("Room may be scheduled for 1 term.  Continue with booking?  ", Answer::Yes);
    EXPECT_FALSE(validateBookingLocation(form));
}

TEST_F(Rooms, WhatCannotBePickedUpCanBeDeliveredAndTakesTime) {
    bookFor("Sato");
    addPiece("FILMP-01");
    expectDialog("frmOverride", [](QWidget& dialog) {
        EXPECT_TRUE(textOf(dialog, "lblMessage").endsWith("Projector cannot be picked up."));
        click(dialog, "cmdCancel");
    });
    EXPECT_FALSE(validateBookingLocation(form));

    chooseRoom(RoomOption::Deliver, "E120");
    EXPECT_TRUE(validateBookingLocation(form));
    SuggestSetupCleanupTimes(form);
    EXPECT_EQ(form.equipment().txtSetupTime.value(), 20 + 15);
    EXPECT_EQ(form.equipment().txtCleanupTime.value(), 15 + 10);
}

} // namespace
