// The desk's writes without an answer: who may ask after them, and for how long.

#include "clientlib/remote/UnansweredWrites.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using namespace std::chrono_literals;

std::atomic<std::chrono::nanoseconds::rep> s_slept{0};
SleepingClock::time_point movedClock() {
    return SleepingClock::now() + std::chrono::nanoseconds(s_slept.load());
}

TEST(UnansweredWrites, WhatCanNoLongerBeAskedIsSettledAsCannotTellWithoutAskingAndNeverAsASuccess) {
    struct Case {
        const char* story;
        const char* asker;
        std::chrono::seconds slept;
        bool asked;
    };
    const Case cases[] = {
        {"its own operator, soon after", "admin", 0s, true},
        {"another operator", "viewer", 0s, false},
        {"its own operator, past the asking time", "admin", wire::askingWithin(wire::kAnswersKeptFor) + 1s,
         false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.story);
        s_slept = 0;
        // Nothing listens there: a question stays on its way.
        Link link({.host = "127.0.0.1", .port = 9, .plain = true}, {}, 5s, &movedClock);
        UnansweredWrites writes(&movedClock);
        writes.add({.id = 7, .code = "NEWBK"}, "admin", movedClock());
        s_slept += std::chrono::nanoseconds(each.slept).count();
        writes.ask(link, each.asker);
        EXPECT_EQ(writes.questions().size(), each.asked ? 1U : 0U);
        EXPECT_EQ(writes.isEmpty(), !each.asked);
        const std::vector<Settlement> settled = writes.take();
        ASSERT_EQ(settled.size(), each.asked ? 0U : 1U);
        if (!each.asked) {
            EXPECT_EQ(settled.front().outcome, Settlement::Outcome::CannotTell);
            EXPECT_FALSE(isSuccess(settled.front().reply.status));
        }
    }
}

} // namespace
