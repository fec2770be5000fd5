// The desk's session with the library server as one state: who signed on, at which desk, and what a
// loss asks of the operator.

#include "clientlib/remote/RemoteSession.h"

#include <gtest/gtest.h>

namespace {

const Message kDesk{{"LOC", 3}};

/// A session signed on as "admin" at the desk of `kDesk`, and then lost.
RemoteSession lostSession() {
    RemoteSession session;
    session.remember("LOGIN", {{"OI", "admin"}}, Reply(Status::Ok, {{"OI", "admin"}}));
    session.remember("SLL", kDesk, Reply(Status::Ok));
    session.lose();
    return session;
}

TEST(RemoteSession, ALossStaysUntilTheOperatorTakesUpTheSameDeskAgain) {
    RemoteSession session = lostSession();
    EXPECT_TRUE(session.isLost());

    // The operator gives up: still lost.
    session.setSignOnAgain([](const QString&, const RemoteSession::SignOn&) { return false; });
    EXPECT_FALSE(session.signOnAgain([](std::string_view, const Message&) { return Delivery{}; }));
    EXPECT_TRUE(session.isLost());

    // The server restarts twice more while the desk is taken up: the password is tried again each time.
    QStringList sent;
    int restarts = 2;
    session.setSignOnAgain([](const QString& operatorId, const RemoteSession::SignOn& signOn) {
        return operatorId == "admin" && signOn("password").ok();
    });
    EXPECT_TRUE(session.signOnAgain([&](std::string_view code, const Message& fields) {
        sent << QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()));
        if (code == "SLL") {
            EXPECT_EQ(fields.number("LOC"), 3);
            if (restarts-- > 0)
                return Delivery{.kind = Delivery::Kind::SessionLost};
        }
        return Delivery{.kind = Delivery::Kind::Answered, .reply = Reply(Status::Ok)};
    }));
    EXPECT_EQ(sent, (QStringList{"LOGIN", "SLL", "LOGIN", "SLL", "LOGIN", "SLL"}));
    EXPECT_TRUE(session.isSignedOn());
    EXPECT_EQ(session.operatorId(), "admin");

    session.lose();
    EXPECT_TRUE(session.isLost());
}

TEST(RemoteSession, AFailedSignOnLeavesNobodyAndALossOfNobodyIsNone) {
    RemoteSession session = lostSession();
    session.remember("LOGIN", {{"OI", "viewer"}}, Reply(Status::NothingFound));
    EXPECT_FALSE(session.isSignedOn());
    EXPECT_TRUE(session.operatorId().isEmpty());
    session.lose();
    EXPECT_FALSE(session.isLost());
}

} // namespace
