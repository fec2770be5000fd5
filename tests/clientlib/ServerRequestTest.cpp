#include "clientlib/ServerRequest.h"

#include "clientlib/SignOnAgainDialog.h"
#include "platform/Timer.h"
#include "support/Modals.h"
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

/// A server that restarted, and a round that the desk makes by itself every second while it is left
/// alone, as the monitor's is. The clerk cancels each offer of the sign-on again.
struct Offers : Request {
    Offers() {
        server->signsOnAgain = [this] {
            ++offered;
            return false;
        };
        server->loseSession("The library server has restarted.");
        round.onTick([this] { request.Send("GETLOCS"); });
    }
    void rounds(int count) {
        for (int n = 0; n < count; ++n) {
            round.tick();
            runPending();
        }
    }

    int offered = 0;
    Timer round{std::chrono::seconds(1)};
};

TEST_F(Offers, ARestartedServerIsOfferedOnceToTheTimersRoundsAndAgainToEachRequestOfTheClerk) {
    rounds(3);
    EXPECT_EQ(offered, 1) << "the rounds offer it once";
    for (int n = 0; n < 2; ++n) {
        runHandler([&] { request.Send("GETLOCS"); });
        runPending();
    }
    EXPECT_EQ(offered, 3) << "each request of the clerk offers it";
    rounds(1);
    EXPECT_EQ(offered, 3);
}

TEST_F(Offers, ASignOnAgainThatCouldNotBeAskedIsOfferedByTheNextRound) {
    // The road cannot ask when the offer comes (it waits for another answer): nothing is offered.
    server->asksSignOnAgain = false;
    runHandler([&] { request.Send("GETLOCS"); });
    runPending();
    EXPECT_EQ(offered, 0);
    // Then the round that finds the loss offers it, once.
    server->asksSignOnAgain = true;
    rounds(3);
    EXPECT_EQ(offered, 1);
}

/// A server that restarted while an earlier write had no answer: a write is held, and the sign-on
/// again's own "LOGIN" fails on the road as `login` says, or is refused without words where it says
/// nothing.
struct RestartedRoad : Transport {
    std::optional<QString> open() override { return std::nullopt; }
    Reply send(std::string_view code, const Message&) override {
        m_problem = code == "LOGIN" ? login : QString();
        return Status::OperationFailed;
    }
    bool wasSent() const override { return false; }
    bool isSessionLost() const override { return true; }
    bool hasUnanswered() const override { return true; }
    bool settle() override {
        m_problem = "This change was not sent: the library server has restarted.";
        return false;
    }
    QString problem() const override { return m_problem; }

    QString login;
    QString m_problem;
};

TEST(SignOnAgain, TheDialogTellsWhyItsOwnSignOnFailedNotWhyTheHeldWriteBeforeItWasNotSent) {
    struct Case {
        QString login;
        QString shown;
    };
    for (const Case& c : {
             Case{"The library server at 127.0.0.1:1 did not answer within 3 seconds, and the wait for it "
                  "was stopped.",
                  "The library server at 127.0.0.1:1 did not answer within 3 seconds, and the wait for it "
                  "was stopped."},
             Case{"", "The library server failed (status -97). The log has the reason."},
         }) {
        auto road = std::make_shared<RestartedRoad>();
        road->login = c.login;
        gRequest.setTransport(road);
        ASSERT_EQ(gRequest.Send("NEWBK"), Status::OperationFailed);
        ASSERT_TRUE(gRequest.wasHeld());
        QString shown;
        expectDialog("frmSignOnAgain", [&](QWidget& dialog) {
            scan(dialog, "secret");
            shown = textOf(dialog, "lblProblem");
            press(dialog, Qt::Key_Escape);
        });
        EXPECT_FALSE(SignOnAgainDialog::Show("admin", [&](const QString& password) {
            return road->send("LOGIN", {{"OI", "admin"}, {"PW", password}});
        }));
        EXPECT_EQ(shown, c.shown);
        gRequest.setTransport(nullptr);
    }
}

} // namespace
