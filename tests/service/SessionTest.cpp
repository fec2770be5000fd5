#include "protocol/BookingCodes.h"
#include "protocol/Password.h"
#include "service/Served.h"

#include <gmock/gmock.h>

using namespace server;
using testing::HasSubstr;

namespace {

const QByteArray kNoToken(32, 'x');

} // namespace

TEST_F(Served, ARequestSentAgainIsAnsweredFromItsRecordAndRunsOnce) {
    start();
    const int desk = library.location("MEDIA");
    const auto first = greeted();
    const QByteArray token = first->signOn("admin", desk);
    const int before = bookings();
    const Message booking = library.bookingRequest({});
    const quint64 id = ++first->lastId;
    const Reply saved = first->ask(id, "NEWBK", booking).reply;
    ASSERT_EQ(saved.status, Status::Ok);

    // On the same connection, and on a new one that resumed the session.
    EXPECT_TRUE(wire::sameReply(first->ask(id, "NEWBK", booking).reply, saved));
    first->socket.abort();
    const auto resumed = greeted(token, first.get());
    EXPECT_TRUE(wire::sameReply(resumed->ask(id, "NEWBK", booking).reply, saved));
    resumed->socket.close();

    // After a restart the server knows nobody, but the record is in the file.
    start();
    const auto afterRestart = greeted(token, first.get());
    EXPECT_EQ(afterRestart->ask(id, "NEWBK", booking).reply.status, Status::OperationFailed);
    afterRestart->signOn("admin", desk);
    EXPECT_TRUE(wire::sameReply(afterRestart->ask(id, "NEWBK", booking).reply, saved));
    EXPECT_EQ(bookings(), before + 1);

    // Only the operator who sent it gets it again.
    afterRestart->signOn("desk", desk);
    EXPECT_EQ(afterRestart->ask(id, "NEWBK", booking).reply.status, Status::OperationFailed);
    EXPECT_THAT(log().toStdString(), HasSubstr("another operator's"));

    // A new request of the same desk runs.
    EXPECT_EQ(afterRestart->send("NEWBK", booking).status, Status::Ok);
    EXPECT_EQ(bookings(), before + 2);
}

TEST_F(Served, AMoveSentAgainIsAnsweredFromItsRecordAndNotAsTheQuestionThatItLooksLikeNow) {
    // "ADDREQP" answers without the lock when the piece already stands in the room named, which is
    // what the move itself has made true by the time the desk sends it again.
    library.clearBookings();
    start();
    const auto desk = greeted();
    desk->signOn("admin", library.location("MEDIA"));
    const Message move{{"EID", library.equipment("DVDP-07")}, {"RID", library.room("M102")}};
    const quint64 id = ++desk->lastId;
    const Reply moved = desk->ask(id, "ADDREQP", move).reply;
    ASSERT_EQ(moved.status, Status::Ok);
    const int booking = library.db().insert("booking", {{"type", BookingType::ScheduledRoom},
                                                        {"desk_location_id", library.location("MEDIA")},
                                                        {"location_id", library.location("MEDIA")},
                                                        {"room_id", library.room("M102")},
                                                        {"start_time", testTime(1, 10)},
                                                        {"end_time", testTime(1, 11)}});
    library.db().insert(
        "booking_equipment",
        {{"booking_id", booking}, {"equipment_id", library.equipment("DVDP-07")}, {"is_in_room", true}});
    ASSERT_EQ(desk->send("ADDREQP", move).status, Status::ScheduledInBookings) << "the question, asked anew";
    EXPECT_TRUE(wire::sameReply(desk->ask(id, "ADDREQP", move).reply, moved));
}

TEST_F(Served, AChangeOfPasswordSentAgainWhileItsIdMustWaitIsAnsweredFromItsRecord) {
    start();
    const auto desk = greeted();
    desk->signOn("admin", library.location("MEDIA"));
    const Message change{{"PW", encodePassword("sample")}, {"NPW", encodePassword("later")}};
    const quint64 id = ++desk->lastId;
    ASSERT_EQ(desk->ask(id, "CHGPW", change).reply.status, Status::Ok);

    // Someone else guesses at the id meanwhile, until it must wait.
    const auto guesser = greeted();
    for (int n = 0; n < 4; ++n)
        guesser->ask(++guesser->lastId, "LOGIN", {{"OI", "admin"}, {"PW", encodePassword("guess")}});
    EXPECT_EQ(desk->ask(id, "CHGPW", change).reply.status, Status::Ok) << "it was done";
    const Message again{{"PW", encodePassword("later")}, {"NPW", encodePassword("other")}};
    EXPECT_EQ(desk->send("CHGPW", again).status, Status::NothingFound) << "a new one waits as ever";
}

TEST_F(Served, ADeskResumesItsSessionWithItsTokenAndNothingElse) {
    ServiceSettings settings = plainSettings();
    settings.sessionKept = std::chrono::seconds(2);
    start(settings);
    const auto first = greeted();
    const QByteArray token = first->signOn("desk", library.location("MEDIA"));
    ASSERT_EQ(first->send("BOOKDAY", {{"DATE", "2025-03-12"}}).status, Status::Ok);

    const auto again = std::make_unique<RawDesk>(url());
    again->desk = first->desk;
    ASSERT_TRUE(again->hello(token).value().resumed);
    EXPECT_TRUE(first->closed()) << "the older connection of the desk is closed";
    EXPECT_EQ(again->send("BOOKDAY", {{"DATE", "2025-03-12"}}).status, Status::Ok)
        << "with the desk's rights";

    const auto wrongToken = greeted(kNoToken, first.get());
    const auto otherDesk = greeted(token);
    for (RawDesk* refused : {wrongToken.get(), otherDesk.get()})
        EXPECT_EQ(refused->send("GETLOCS").status, Status::OperationFailed);

    // A failed sign-on signs the session off, and its token with it.
    EXPECT_EQ(again->send("LOGIN", {{"OI", "desk"}, {"PW", "wrong"}}).status, Status::NothingFound);
    const auto afterFailure = std::make_unique<RawDesk>(url());
    afterFailure->desk = first->desk;
    EXPECT_FALSE(afterFailure->hello(token).value().resumed);

    // A session whose desk stays away too long ends.
    const QByteArray second = afterFailure->signOn("desk");
    afterFailure->socket.close();
    ASSERT_TRUE(afterFailure->closed());
    RawDesk::waitUntil([] { return false; }, std::chrono::seconds(3)); // the server's thread runs on
    const auto late = std::make_unique<RawDesk>(url());
    late->desk = first->desk;
    EXPECT_FALSE(late->hello(second).value().resumed);
}
