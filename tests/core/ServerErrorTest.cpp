#include "core/ServerError.h"

#include "core/MilitaryTime.h"
#include "core/RefusalReport.h"
#include "core/WaitState.h"
#include "core/frmErrorReport.h"
#include "platform/WaitGate.h"
#include "support/media/MediaTest.h"

namespace {

using testing::ElementsAre;

using ServerErrors = MediaTest;

Reply refusal(Tag idTag, std::initializer_list<Message> rows) {
    Reply reply(Status::ChargeFailed);
    for (const Message& row : rows)
        reply.addRow(idTag, row);
    return reply;
}

TEST_F(ServerErrors, AFailureOfTheLibraryShowsItsDetailsAndEndsTheWait) {
    struct Case {
        Status status;
        QString message, tags;
        /// The server's words for the clerk, which take the place of the message.
        QString words;
    };
    const QString support = "\nContact Corvane support with this information.";
    const QString gone = "What this is about is no longer in the library: another workstation may have "
                         "deleted it. Nothing was done.";
    for (const Case& each : {Case{Status::MissingField, "Required tag missing!" + support, "BOOKID"},
                             {Status::DatabaseError, "Database Media Error!", ""},
                             {Status::OperationFailed, "Database Operation Failed!" + support, ""},
                             {Status::OperationFailed, gone, "", gone}}) {
        Message fields{{"CANTREAD", "BOOKID"}};
        if (!each.words.isEmpty())
            fields.add("LIBMSG", each.words);
        wire.answerOnce("CANBK", {each.status, fields});
        expectDialog("frmError", [&](QWidget& window) {
            EXPECT_FALSE(isWaiting());
            EXPECT_EQ(textOf(window, "lblErrorMessage"), each.message);
            EXPECT_FALSE(find(window, "fraDetails").isVisible());
            click(window, "cmdDetailsExpand");
            EXPECT_TRUE(find(window, "fraDetails").isVisible());
            EXPECT_EQ(textOf(window, "lblReturnCode"), QString::number(toNumber(each.status)));
            EXPECT_EQ(textOf(window, "lblModule"), "CANBK");
            EXPECT_EQ(textOf(window, "lblForm"), "frmBooking");
            EXPECT_EQ(textOf(window, "lblTags"), each.tags);
            click(window, "cmdOKCompress");
        });
        BeginWaitAll();
        EXPECT_FALSE(sendOrShowError("CANBK", "frmBooking"));
    }
}

TEST_F(ServerErrors, EachRefusalHasItsWarningAndTheRestAreSilent) {
    const QString unable = "Unable To Delete!\n\n";
    const std::map<int, QString> warnings{
        {100, unable + "Bookings Exist!"},
        {101, unable + "Media Change Status Exists!"},
        {102, unable + "Exceptions Exist!"},
        {103, unable + "Room Is Currently In Use!"},
        {104, unable + "Room Is NOT Available!"},
        {105, unable + "Patron Date Expired!"},
        {106, unable + "Booking Is Occurring!"},
        {107, unable + "Room Is Booked!"},
        {108, "Barcode is not active!"},
        {109, "Patron address marked for hold mail!"},
        {110, "Patron has exceeded limits!"},
        {125, "due to the status of this group."},
        {174, "Unable to change location/room of this group"},
        {183, "Unable to add equipment to the group.  The"},
    };
    for (int status = 2; status < 200; ++status) {
        if (warnings.contains(status))
            expectMessage(containing(warnings.at(status)));
        EXPECT_EQ(ShowServerError(static_cast<Status>(status), "X"), warnings.contains(status)) << status;
    }
    EXPECT_FALSE(ShowServerError(Status::NothingFound, "X"));

    expectMessage("The request DBK failed with status 123.");
    showServerFailure(Status::AlreadyCharged, "DBK");
    EXPECT_TRUE(endsProgram([] { ShowServerError(Status::Fatal, "X"); }));
}

TEST_F(ServerErrors, AChargeFailureHasALineForEachKnownReason) {
    EXPECT_THAT(chargeFailureLines(
                    refusal("CHFA", {{{"CHFA", 107}, {"RNM", "Studio"}},
                                     {{"CHFA", 999}},
                                     {{"CHFA", 127}, {"STIME", "2025-03-14 13:30:00"}},
                                     {{"CHFA", 175}, {"ETY", "Laptop"}, {"ENO", "L1"}, {"STY", "Missing"}},
                                     {{"CHFA", 176}, {"RNM", "Studio"}, {"STY", "Closed"}}})),
                ElementsAre("Room already charged:  Studio",
                            "Booking charged too early:  cannot charge before 1:30 PM on 3/14/2025",
                            "Equipment cannot be charged:  Laptop - L1 - Status:  Missing",
                            "Room cannot be charged:  Studio - Status:Closed"));
}

TEST_F(ServerErrors, ACalendarConflictNamesTheTimesThatDoNotFit) {
    const Field start{"STIME", "2025-03-14 07:00:00"};
    const Field end{"ETIME", "2025-03-15 23:00:00"};
    EXPECT_THAT(
        calendarConflictLines(refusal("VUF", {{{"VUF", 166}, start},
                                              {{"VUF", 168}, end},
                                              {{"VUF", 169}, start, end, {"DATE", "830"}},
                                              {{"VUF", 170}, start, end, {"DATE", "2200"}},
                                              {{"VUF", 187}, start}})),
        ElementsAre(
            "Library/Media Center not open on 3/14/2025 when booking starts",
            "Exception Date:  Library/Media Center not open on 3/15/2025 at 11:00 PM (booking end date/time)",
            "Booking starts (7:00 AM) before Library/Media Center opens at 8:30 AM",
            "Booking ends (11:00 PM) after Library/Media Center closes at 10:00 PM"));

    for (const auto& [digits, time] : {std::pair{"5", "00:05"},
                                       {"930", "9:30"},
                                       {"0930", "09:30"},
                                       {"2400", "00:00"},
                                       {"2430", "24:30"},
                                       {"2530", "1:30"},
                                       {"", ""}})
        EXPECT_EQ(FormatMilitaryTime(digits), time);
}

TEST_F(ServerErrors, TheReportShowsOnlyTheSectionsThatHaveRows) {
    const Message times{{"STIME", "2025-03-14 09:00:00"}, {"ETIME", "2025-03-14 10:00:00"}};
    wire.answerOnce(
        "VALEAVL",
        refusal("CNUM",
                {Message{{"CNUM", 77}, {"ETY", "Laptop"}, {"ENO", "L1"}, {"BNO", "501"}}.append(times),
                 Message{{"CNUM", 78}, {"ETY", "Laptop"}, {"ENO", "L2"}, {"BNO", " "}}.append(times)}));
    gRequest.Send("VALEAVL");
    // The caller may be in the middle of the rows.
    gRequest.NextOccurrence("CNUM");
    expectDialog("frmErrorReport", [](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "Equipment Unavailable for Booking");
        EXPECT_FALSE(find(window, "faErrorsGeneric").isVisible());
        const auto& specific = find<Grid>(window, "faErrorsSpecific");
        EXPECT_THAT(specific.texts(1), ElementsAre("Laptop (501) not available", "3/14/2025", "9:00 AM",
                                                   "3/14/2025", "10:00 AM", "77"));
        EXPECT_EQ(specific.text(2), "Laptop (L2) not available");
        click(window, "cmdOK");
    });
    frmErrorReport(ReportEquipmentUnavailable).showModal();

    const Unavailable media = unavailableMedia(refusal(
        "CNUM",
        {Message{{"CNUM", 0}, {"TITL", "Sunrise"}, {"IM", 0}, {"VD1", 2}, {"VD2", 3}}.append(times)}));
    EXPECT_TRUE(media.specific.isEmpty());
    EXPECT_THAT(media.generic.value(0).mid(5), ElementsAre("2", "3"));
}

} // namespace
