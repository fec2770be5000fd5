#include "clientlib/ReadAhead.h"

#include "clientlib/ServerRequest.h"
#include "support/ScriptedTransport.h"
#include "support/Testing.h"

namespace {

/// Tells the groups apart from the requests sent one by one.
class GroupingTransport : public ScriptedTransport {
public:
    std::vector<Reply> sendTogether(std::span<const Transaction> calls) override {
        QStringList codes;
        for (const Transaction& call : calls)
            codes << QString::fromStdString(call.code);
        groups << codes.join(' ');
        return ScriptedTransport::sendTogether(calls);
    }

    QStringList groups;
};

const Message kPatron{{"PID", 7}};

struct Ahead : testing::Test {
    Ahead() {
        gRequest.setTransport(server);
        for (const char* code : {"VALRP", "PATPRIV", "GDRM", "NEWBK"})
            server->answerAlways(code, Status::Ok);
        server->answerAlways("PATPRIV", Reply().add("BKM", 3));
    }
    ~Ahead() override { gRequest.setTransport({}); }

    std::shared_ptr<GroupingTransport> server = std::make_shared<GroupingTransport>();
};

TEST_F(Ahead, AStepsReadsGoTogetherAndEachRequestOfTheStepTakesItsAnswer) {
    const ReadAhead ahead{{"VALRP", kPatron}, {"PATPRIV", kPatron}, {"GDRM", {}}};
    EXPECT_EQ(server->groups, QStringList{"VALRP PATPRIV GDRM"});

    // In another order than asked, with the fields set one by one as a window sets them.
    gRequest.SetField("PID", 7);
    EXPECT_EQ(gRequest.Send("PATPRIV"), Status::Ok);
    EXPECT_EQ(gRequest.GetFieldLong("BKM"), 3);
    EXPECT_EQ(gRequest.Send("VALRP", kPatron), Status::Ok);
    EXPECT_EQ(gRequest.Send("GDRM"), Status::Ok);
    EXPECT_EQ(server->codes().join(' '), "VALRP PATPRIV GDRM");
}

TEST_F(Ahead, WhatIsLeftUnreadIsAskedAnew) {
    struct Case {
        const char* what;
        std::function<void()> between;
    };
    const Case cases[] = {
        {"after another request, which may be a write", [] { gRequest.Send("NEWBK"); }},
        {"after the step", [] {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        server->forgetRequests();
        {
            const ReadAhead ahead{{"VALRP", kPatron}, {"PATPRIV", kPatron}};
            gRequest.Send("VALRP", kPatron);
            each.between();
        }
        gRequest.Send("PATPRIV", kPatron);
        EXPECT_EQ(server->count("PATPRIV"), 2);
        EXPECT_EQ(server->count("VALRP"), 1);
    }
}

TEST_F(Ahead, ARequestWithOtherFieldsGoesToTheServer) {
    const ReadAhead ahead{{"PATPRIV", kPatron}};
    gRequest.Send("PATPRIV", {{"PID", 8}});
    EXPECT_EQ(server->last("PATPRIV"), (Message{{"PID", 8}}));
    EXPECT_EQ(server->count("PATPRIV"), 2);
}

TEST_F(Ahead, AStepWithinAStepKeepsTheOuterStepsAnswers) {
    const ReadAhead outer{{"VALRP", kPatron}, {"GDRM", {}}};
    gRequest.Send("VALRP", kPatron);
    {
        const ReadAhead inner{{"PATPRIV", kPatron}};
        gRequest.Send("PATPRIV", kPatron);
    }
    gRequest.Send("GDRM");
    EXPECT_EQ(server->groups, (QStringList{"VALRP GDRM", "PATPRIV"}));
    EXPECT_EQ(server->codes().join(' '), "VALRP GDRM PATPRIV");
}

TEST_F(Ahead, AStepWithinAStepAsksOnlyWhatTheOuterStepHasNotAsked) {
    const ReadAhead outer{{"PATPRIV", kPatron}};
    const ReadAhead inner{{"PATPRIV", kPatron}, {"GDRM", {}}};
    gRequest.Send("PATPRIV", kPatron);
    gRequest.Send("GDRM");
    EXPECT_EQ(server->groups, (QStringList{"PATPRIV", "GDRM"}));
    EXPECT_EQ(server->count("PATPRIV"), 1);
}

TEST_F(Ahead, TheFieldsOfAReadAskedAheadLeaveThoseSetBeforeToTheNextSend) {
    gRequest.SetField("BOOKID", 5);
    Message read;
    {
        WrittenFields written;
        gRequest.SetField("PID", 7);
        read = written.take();
    }
    EXPECT_EQ(read, kPatron);
    gRequest.Send("NEWBK");
    EXPECT_EQ(server->last("NEWBK"), (Message{{"BOOKID", 5}}));
}

// A supervisor signs for what the server's latest check of the desk found.
TEST_F(Ahead, ARefusalIsAskedAgainUnlessItWasTheLastThatTheServerWasAsked) {
    server->answerAlways("VALRP", Status::PatronOverLimits);
    {
        const ReadAhead ahead{{"VALRP", kPatron}, {"PATPRIV", kPatron}};
        EXPECT_EQ(gRequest.Send("VALRP", kPatron), Status::PatronOverLimits);
        EXPECT_EQ(server->codes().join(' '), "VALRP PATPRIV VALRP");
        // The refusal that the clerk now sees came last.
        gRequest.Send("PATPRIV", kPatron);
        EXPECT_EQ(server->count("PATPRIV"), 1);
    }
    server->forgetRequests();
    {
        const ReadAhead ahead{{"PATPRIV", kPatron}, {"VALRP", kPatron}};
        EXPECT_EQ(gRequest.Send("VALRP", kPatron), Status::PatronOverLimits);
        EXPECT_EQ(server->count("VALRP"), 1);
    }
    server->forgetRequests();
    server->answerAlways("PATPRIV", Status::OperationFailed);
    {
        const ReadAhead ahead{{"PATPRIV", kPatron}, {"VALRP", kPatron}};
        EXPECT_EQ(gRequest.Send("PATPRIV", kPatron), Status::OperationFailed);
        EXPECT_EQ(server->count("PATPRIV"), 1);
    }
    server->forgetRequests();
    server->answerAlways("GDRM", Status::RoomNotAvailable);
    {
        // The first refusal, asked again, comes after the one that was last.
        const ReadAhead ahead{{"VALRP", kPatron}, {"GDRM", {}}};
        EXPECT_EQ(gRequest.Send("VALRP", kPatron), Status::PatronOverLimits);
        EXPECT_EQ(gRequest.Send("GDRM"), Status::RoomNotAvailable);
        EXPECT_EQ(server->codes().join(' '), "VALRP GDRM VALRP GDRM");
    }
    server->answerAlways("GDRM", Status::Ok);
    server->forgetRequests();
    {
        const ReadAhead first{{"VALRP", kPatron}};
        const ReadAhead second{{"GDRM", {}}};
        EXPECT_EQ(gRequest.Send("VALRP", kPatron), Status::PatronOverLimits);
        EXPECT_EQ(server->count("VALRP"), 2);
    }
}

} // namespace
