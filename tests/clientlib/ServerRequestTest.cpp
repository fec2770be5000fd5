#include "clientlib/ServerRequest.h"

#include "platform/Timer.h"
#include "support/Operator.h"
#include "support/ScriptedTransport.h"
#include "support/Testing.h"

namespace {

struct Request : testing::Test {
    Request() {
        request.setTransport(server);
        server->answerAlways("NOOP", Status::Ok);
        server->answerAlways("GETLOCS", Reply().addRow("LOC", {{"LOC", 4}}).addRow("LOC", {{"LOC", 9}}));
    }

    std::shared_ptr<ScriptedTransport> server = std::make_shared<ScriptedTransport>();
    ServerRequest request;
};

TEST_F(Request, EachSendTakesTheFieldsSetSinceTheLastInOrder) {
    request.SetField("PID", 1);
    request.SetField("ACT", true);
    request.Send("NOOP", {{"PID", 2}});
    EXPECT_EQ(server->last("NOOP"), (Message{{"PID", "1"}, {"ACT", "Y"}, {"PID", "2"}}));

    request.Send("NOOP");
    EXPECT_TRUE(server->last("NOOP").isEmpty());
}

TEST_F(Request, ALoopOverRowsMaySend) {
    request.Send("GETLOCS");
    QList<int> ids;
    for (const Message& row : request.Rows("LOC")) {
        request.Send("NOOP");
        ids << row.number("LOC");
    }
    EXPECT_EQ(ids, (QList{4, 9}));
    EXPECT_TRUE(request.Rows("LOC").isEmpty());
}

TEST_F(Request, ATransactionOnTheSideDisturbsNeitherRequestNorReply) {
    request.Send("GETLOCS");
    ASSERT_TRUE(request.NextOccurrence("LOC"));
    request.SetField("OI", "admin");

    request.exchange("NOOP", {});
    EXPECT_TRUE(server->last("NOOP").isEmpty());
    ASSERT_TRUE(request.NextOccurrence("LOC"));
    EXPECT_EQ(request.GetFieldLong("LOC"), 9);
    request.Send("NOOP");
    EXPECT_EQ(server->last("NOOP").text("OI"), "admin");
}

TEST_F(Request, ARestartedServerIsOfferedOnceToTheTimersRoundsAndAgainToEachRequestOfTheClerk) {
    int offered = 0;
    server->signsOnAgain = [&] {
        ++offered;
        return false; // the clerk cancels
    };
    server->loseSession("The library server has restarted.");
    // A round that the desk makes by itself, every second while it is left alone, as the monitor's is.
    Timer round(std::chrono::seconds(1));
    round.onTick([&] { request.Send("GETLOCS"); });
    for (int n = 0; n < 3; ++n) {
        round.tick();
        runPending();
    }
    EXPECT_EQ(offered, 1) << "the rounds offer it once";
    for (int n = 0; n < 2; ++n) {
        runHandler([&] { request.Send("GETLOCS"); });
        runPending();
    }
    EXPECT_EQ(offered, 3) << "each request of the clerk offers it";
    round.tick();
    runPending();
    EXPECT_EQ(offered, 3);
}

} // namespace
