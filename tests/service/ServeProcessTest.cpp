// The real `quorvel-library serve`, ended as systemd ends it.

#include "support/wire/ServeProcess.h"

#include "support/library/TestLibrary.h"
#include "support/wire/RawDesk.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;

TEST(ServeProcess, SigtermKeepsEveryAcknowledgedSave) {
    TestLibrary library;
    const Message booking = library.bookingRequest({});
    const int deskId = library.location("MEDIA");
    const auto count = [&] { return library.db().one<int>("SELECT count(*) FROM booking"); };
    const int before = count();

    std::vector<std::unique_ptr<RawDesk>> desks;
    int acknowledged = 0;
    std::vector<std::pair<RawDesk*, quint64>> unanswered;
    {
        ServeProcess server(ServeProcess::besideThisProgram("quorvel-library"));
        for (int n = 0; n < 4; ++n) {
            desks.push_back(std::make_unique<RawDesk>(server.url()));
            ASSERT_TRUE(desks.back()->hello());
            desks.back()->signOn("admin", deskId);
        }
        for (int round = 0; round < 5; ++round) {
            const bool last = round == 4;
            for (auto& desk : desks)
                desk->send(wire::Request{.id = ++desk->lastId, .code = "NEWBK", .fields = booking});
            if (last)
                server.terminate(); // while the last round is being saved
            for (auto& desk : desks) {
                const auto answer = desk->next(last ? 15s : RawDesk::kWait);
                const auto* saved = answer ? std::get_if<wire::Answer>(&*answer) : nullptr;
                if (saved && saved->reply.status == Status::Ok)
                    ++acknowledged;
                else if (last)
                    unanswered.emplace_back(desk.get(), desk->lastId);
                else
                    FAIL() << "a save before the end failed";
            }
        }
        EXPECT_EQ(server.ended(), EXIT_SUCCESS) << server.log().toStdString();
        const std::string log = server.log().toStdString();
        EXPECT_THAT(log, testing::HasSubstr("stopped"));
    }
    EXPECT_GE(acknowledged, 16);
    const int saved = count();
    EXPECT_GE(saved, before + acknowledged);
    EXPECT_LE(saved, before + 20);

    // What was not answered is answered by the next server from the record, or runs there once.
    ServeProcess next(ServeProcess::besideThisProgram("quorvel-library"));
    for (const auto& [desk, id] : unanswered) {
        RawDesk again(next.url());
        again.desk = desk->desk;
        again.lastId = id;
        ASSERT_TRUE(again.hello());
        again.signOn("admin", deskId);
        EXPECT_EQ(again.ask(id, "NEWBK", booking).reply.status, Status::Ok);
    }
    EXPECT_EQ(count(), before + 20);
}
