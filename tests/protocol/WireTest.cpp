#include "protocol/Wire.h"

#include <gtest/gtest.h>

namespace {

Reply bookingReply() {
    Reply reply(Status::RoomBooked, {{"BOOKID", 100080}, {"PATNM", "Özdemir, Ayşe\tline\n"}});
    reply.addRow("VUF", {{"VUF", 185}, {"MTY", "Projector"}});
    reply.addRow("VUF", {{"VUF", 150}});
    reply.addRow("EID", {{"EID", 7}, {"DESC", ""}});
    return reply;
}

} // namespace

TEST(Wire, EveryFrameComesBackAsItWasSent) {
    const wire::Hello hello{.desk = QByteArray(16, '\x01'), .resume = QByteArray("\0secret", 7)};
    const wire::Request request{
        .id = 1ULL << 40, .code = "NEWBK", .fields = {{"EID", 4}, {"EID", 9}, {"PW", ""}}};
    const wire::Answer answer{.id = 12, .reply = bookingReply(), .token = "token"};

    EXPECT_EQ(std::get<wire::Hello>(*wire::decode(wire::encode(hello))), hello);
    const wire::Welcome welcome{
        .resumed = true, .horizon = std::chrono::hours(48), .writes = {"CANBK", "NEWBK"}};
    EXPECT_EQ(std::get<wire::Welcome>(*wire::decode(wire::encode(welcome))), welcome);
    EXPECT_EQ(
        std::get<wire::Refused>(*wire::decode(wire::encode(wire::Refused{wire::RefusalReason::ServerFull})))
            .reason,
        wire::RefusalReason::ServerFull);
    EXPECT_EQ(std::get<wire::Request>(*wire::decode(wire::encode(request))), request);
    const wire::Request question{.id = 5, .code = "NEWBK", .onlySettle = true};
    EXPECT_EQ(std::get<wire::Request>(*wire::decode(wire::encode(question))), question);

    const auto back = std::get<wire::Answer>(*wire::decode(wire::encode(answer)));
    EXPECT_EQ(back.id, 12U);
    EXPECT_EQ(back.token, "token");
    EXPECT_TRUE(wire::sameReply(back.reply, answer.reply));
    EXPECT_FALSE(wire::sameReply(back.reply, Reply(Status::RoomBooked)));

    for (const Settlement::Outcome outcome :
         {Settlement::Outcome::Done, Settlement::Outcome::NotDone, Settlement::Outcome::CannotTell}) {
        const auto settled = std::get<wire::Settled>(
            *wire::decode(wire::encode(wire::Settled{.id = 5, .outcome = outcome, .reply = bookingReply()})));
        EXPECT_EQ(settled.id, 5U);
        EXPECT_EQ(settled.outcome, outcome);
        EXPECT_TRUE(wire::sameReply(settled.reply, bookingReply()));
    }
}

TEST(Wire, APeerOfAnotherVersionIsStillUnderstoodToBeOne) {
    // An older desk's hello may say anything after its version; the server must still read that.
    QByteArray older = wire::encode(wire::Hello{.version = 7});
    older.append("whatever follows in version 7");
    const auto hello = wire::decode(older);
    ASSERT_TRUE(hello);
    EXPECT_EQ(std::get<wire::Hello>(*hello).version, 7U);
}

TEST(Wire, NoCutOrPaddedOrHostileFrameDecodes) {
    const QByteArray whole = wire::encode(wire::Answer{.id = 3, .reply = bookingReply()});
    for (qsizetype size = 0; size < whole.size(); ++size)
        EXPECT_FALSE(wire::decode(whole.left(size))) << size;
    EXPECT_FALSE(wire::decode(whole + '\0'));
    EXPECT_FALSE(wire::decode(QByteArray("\x09", 1)));

    // A count of four thousand million fields in a few bytes is refused, not allocated.
    QByteArray hostile = wire::encode(wire::Request{.id = 1, .code = "FIND"});
    hostile.chop(4);
    hostile.append("\xff\xff\xff\xff", 4);
    EXPECT_FALSE(wire::decode(hostile));

    // A settle answer with an outcome that no side knows, and a greeting that names more codes than any
    // server has, are refused.
    QByteArray strange = wire::encode(wire::Settled{.id = 5, .reply = Reply(Status::Ok)});
    strange[9] = '\x07';
    EXPECT_FALSE(wire::decode(strange));
    QByteArray crowded = wire::encode(wire::Welcome{});
    crowded.chop(4);
    crowded.append(QByteArray("\x00\x01\x00\x00", 4) + QByteArray(65536 * 4, '\0'));
    EXPECT_FALSE(wire::decode(crowded));

    // A request id beyond the highest that a desk reaches, as the library keeps ids in their order.
    EXPECT_TRUE(wire::decode(wire::encode(wire::Request{.id = wire::kMostRequestId, .code = "FIND"})));
    EXPECT_FALSE(wire::decode(wire::encode(wire::Request{.id = wire::kMostRequestId + 1, .code = "FIND"})));
}
