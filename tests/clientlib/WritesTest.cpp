#include "clientlib/Writes.h"

#include "support/Testing.h"

namespace {

using Outcome = Settlement::Outcome;

Settlement done(const std::string& code, Message fields, Reply reply) {
    return {
        .request = 1, .code = code, .fields = std::move(fields), .outcome = Outcome::Done, .reply = reply};
}

Settlement settled(const std::string& code, Message fields, Outcome outcome) {
    return {.request = 1, .code = code, .fields = std::move(fields), .outcome = outcome};
}

// What the clerk is told names the record by what the write carried or what its answer holds, with a
// plain verb; several bookings, one line or none each read as a sentence.
TEST(Writes, WhatWasDoneIsToldInWordsThatNameIt) {
    const std::pair<Settlement, QString> cases[] = {
        {done("NEWBK", {}, Reply().addRow("BOOKID", {{"BOOKID", 7}, {"CNUM", "100007"}})),
         "Booking 100007 was saved."},
        {done("NEWBK", {},
              Reply()
                  .addRow("BOOKID", {{"BOOKID", 7}, {"CNUM", "100007"}})
                  .addRow("BOOKID", {{"BOOKID", 8}, {"CNUM", "100008"}})),
         "Bookings 100007, 100008 were saved."},
        {done("CBK", {{"BOOKID", 85}}, Reply().add("CNUM", "100085")), "Booking 100085 was charged."},
        {done("DBK", {{"BOOKID", 85}}, Reply().add("CNUM", "100085")), "Booking 100085 was discharged."},
        {done("DBK", {{"QTXT", "50102"}},
              Reply().add("CNUM", "100085").addRow("LINE", {{"LINE", 1}, {"DESC", "PROJ-01"}})),
         "PROJ-01 (50102) was discharged from booking 100085."},
        {done("NEWEGBAR", {{"EID", 4}, {"BNO", "50199"}}, Status::Ok), "Barcode 50199 was added."},
        {done("UPDROOMD", {{"RID", 3}, {"RNO", "M121"}}, Status::Ok), "Room M121 was saved."},
        {done("NEWRMSTS", {{"RID", 3}}, Status::Ok), "The status was added to the room."},
        {done("DELOPS", {{"PID", 3}}, Status::Ok), "The selected staff were deleted."},
        {done("AddMSRmTyp", {}, Status::Ok), "The new entry was added."},
        {done("CHGPW", {}, Status::Ok), "Your password was changed."},
        // A refusal says why: in the server's own words where it gave some.
        {done("CBK", {{"BOOKID", 85}, {"CNUM", "100085"}}, Status::AlreadyCharged),
         "The library server has now said that the charge of booking 100085, which had no answer, was "
         "refused, as the booking was charged already: nothing was changed."},
        {done("UPDROOMD", {{"RID", 3}, {"RNO", "M121"}},
              Reply(Status::OperationFailed, {{"LIBMSG", "This library can only be read."}})),
         "The library server has now said that the save of room M121, which had no answer, was refused: "
         "nothing was changed. This library can only be read."},
        {done("NEWEGBAR", {{"EID", 4}, {"BNO", "50199"}}, Status::MissingField),
         "The library server has now said that the addition of barcode 50199, which had no answer, was "
         "refused: nothing was changed. Do it again, and the window says why."},
    };
    for (const auto& [settlement, words] : cases)
        EXPECT_EQ(settledText(settlement), words) << settlement.code;
}

// A write that was not done, or that can no longer be told, has no answer of its own: it is named by
// what the window sent with it, the booking's number and what was ticked or scanned.
TEST(Writes, WhatWasNotDoneOrCannotBeToldIsNamedByWhatTheWindowSent) {
    const Message booking{{"BOOKID", 85}, {"CNUM", "100085"}};
    const QString nothing = ", which had no answer, was not done: nothing was changed.";
    const std::pair<Settlement, QString> cases[] = {
        {settled("CBK", booking, Outcome::NotDone),
         "The library server has now said that the charge of booking 100085" + nothing},
        {settled("CANBK", booking, Outcome::NotDone),
         "The library server has now said that the cancellation of booking 100085" + nothing},
        {settled("DELBK", booking, Outcome::CannotTell),
         "The library server can no longer say whether the deletion of booking 100085, which had no answer, "
         "was done. Look up booking 100085 before doing it again."},
        {settled("UPDBK", Message(booking).add("STAMP", 3), Outcome::NotDone),
         "The library server has now said that the save of booking 100085" + nothing},
        {settled("DBK", Message(booking).add("ILID", 4).add("DESC", "Metropolis -- DVD"), Outcome::NotDone),
         "The library server has now said that the discharge of Metropolis -- DVD from booking 100085" +
             nothing},
        {settled("DBK", {{"QTYP", 3}, {"QTXT", "PROJ-01"}}, Outcome::CannotTell),
         "The library server can no longer say whether the discharge of equipment PROJ-01, which had no "
         "answer, was done. Look up equipment PROJ-01 before doing it again."},
        {settled("CBK", {{"BOOKID", 85}}, Outcome::NotDone),
         "The library server has now said that the charge of the booking" + nothing},
    };
    for (const auto& [settlement, words] : cases)
        EXPECT_EQ(settledText(settlement), words) << settlement.code;
}

// The monitor's round keeps no record: the server can only say that it answers again, and the clerk is
// told to look at the monitor, both when the wait stops and once the server answers.
TEST(Writes, TheMonitorsRoundSaysWhereToLook) {
    EXPECT_TRUE(isWrite("GECN"));
    EXPECT_EQ(unansweredText("GECN", {{"DHRS", 24}}),
              "The library server did not answer, so the schedule monitor's round may have made some of the "
              "generic assignments all the same. The monitor will show them at its next refresh, once the "
              "server answers.");
    EXPECT_EQ(settledText(settled("GECN", {{"DHRS", 24}}, Outcome::CannotTell)),
              "The library server answers again. The schedule monitor's round of generic assignments, which "
              "had no answer, may have made some of them: look at the monitor, which now shows them.");
}

TEST(Writes, AWriteWithoutAnAnswerMayHaveBeenDoneAndOneThatWasHeldSaysWhy) {
    EXPECT_EQ(unansweredText("REMEGBAR", {{"BNO", "50199"}}),
              "The library server did not answer, so the removal of barcode 50199 may have been done all the "
              "same. You will be told what became of it as soon as the server answers.");
    EXPECT_EQ(unansweredText("CBK", {{"BOOKID", 85}, {"CNUM", "100085"}, {"LOC", 2}}),
              "The library server did not answer, so the charge of booking 100085 may have been done all the "
              "same. You will be told what became of it as soon as the server answers.");
    const Settlement charged = done("CBK", {{"BOOKID", 85}}, Reply().add("CNUM", "100085"));
    EXPECT_EQ(
        heldText("CANBK", {{"BOOKID", 86}, {"CNUM", "100086"}}, std::span(&charged, 1)),
        "Booking 100085 was charged.\n\nSo the cancellation of booking 100086 was not sent: it was asked for "
        "before that was known. Look at what the window shows now, and do it again if it is still "
        "needed.");
    EXPECT_TRUE(isWrite("UpdMSPolSet"));
    EXPECT_FALSE(isWrite("GETBK"));
    EXPECT_FALSE(isWrite("LstMSRmTyp"));
}

} // namespace
