#include "clientlib/Writes.h"

#include "support/Testing.h"

namespace {

using Outcome = Settlement::Outcome;

Settlement done(const std::string& code, Message fields, Reply reply) {
    return {
        .request = 1, .code = code, .fields = std::move(fields), .outcome = Outcome::Done, .reply = reply};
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
        {done("CBK", {{"BOOKID", 85}}, Status::AlreadyCharged),
         "The library server has now said that the charge of the booking, which had no answer, was refused "
         "with return code 123: nothing was changed."},
    };
    for (const auto& [settlement, words] : cases)
        EXPECT_EQ(settledText(settlement), words) << settlement.code;
}

TEST(Writes, AWriteWithoutAnAnswerMayHaveBeenDoneAndOneThatWasHeldSaysWhy) {
    EXPECT_EQ(unansweredText("REMEGBAR", {{"BNO", "50199"}}),
              "The library server did not answer, so the removal of barcode 50199 may have been done all the "
              "same. The desk will say what became of it as soon as the server answers.");
    const Settlement charged = done("CBK", {{"BOOKID", 85}}, Reply().add("CNUM", "100085"));
    EXPECT_EQ(
        heldText("CANBK", {{"BOOKID", 86}}, std::span(&charged, 1)),
        "Booking 100085 was charged.\n\nSo the cancellation of the booking was not sent: it was asked for "
        "before that was known. Look at what the window shows now, and do it again if it is still "
        "needed.");
    EXPECT_TRUE(isWrite("UpdMSPolSet"));
    EXPECT_FALSE(isWrite("GETBK"));
    EXPECT_FALSE(isWrite("LstMSRmTyp"));
}

} // namespace
