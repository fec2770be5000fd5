#include "clientlib/ServerRequest.h"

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

} // namespace
