#include "support/library/TestLibrary.h"

#include <gtest/gtest.h>

namespace {

class StaffList : public testing::Test {
protected:
    Message listed(int patron) {
        for (const Message& row : admin.ok("GETOPS").rows("PID"))
            if (row.number("PID") == patron)
                return row;
        return {};
    }

    TestLibrary library;
    TestConnection admin = library.signOn();
    const int abbott = library.patron("Abbott");
    const int chen = library.patron("Chen");
};

TEST_F(StaffList, SeveralMembersChangeTogetherOrNotAtAll) {
    admin.ok("ADDOP", {{"PID", abbott}, {"PSTS", "Y"}});
    EXPECT_EQ(admin.send("UPDOPS", {{"PID", abbott}, {"PID", chen}, {"PSTS", "N"}}).status,
              Status::OperationFailed);
    EXPECT_TRUE(listed(abbott).flag("PSTS"));

    admin.ok("ADDOP", {{"PID", chen}, {"PSTS", "Y"}});
    admin.ok("UPDOPS", {{"PID", abbott}, {"PID", chen}, {"PSTS", "N"}});
    EXPECT_FALSE(listed(abbott).flag("PSTS") || listed(chen).flag("PSTS"));
    EXPECT_TRUE(listed(chen).text("PATNM").startsWith("Chen, "));
}

TEST_F(StaffList, ADeletedMembersOpenBookingsLoseThatMemberAndEndedOnesKeepTheRecord) {
    admin.ok("ADDOP", {{"PID", abbott}, {"PSTS", "Y"}});
    admin.ok("ADDOP", {{"PID", chen}, {"PSTS", "Y"}});
    server::Store& db = library.db();
    const auto book = [&](int status, int setUp, int cleanUp) {
        return db.insert("booking", {{"type", 2},
                                     {"status", status},
                                     {"desk_location_id", library.location("MEDIA")},
                                     {"start_time", testTime(1, 9)},
                                     {"end_time", testTime(1, 10)},
                                     {"setup_staff_id", setUp},
                                     {"cleanup_staff_id", cleanUp}});
    };
    book(0, abbott, abbott);
    const int ended = book(1, abbott, abbott);
    const int shared = book(0, chen, abbott);
    EXPECT_EQ(listed(abbott).number("BCNT"), 2);

    admin.ok("DELOPS", {{"PID", abbott}});
    EXPECT_TRUE(listed(abbott).isEmpty());
    EXPECT_TRUE(
        db.exists("SELECT 1 FROM booking WHERE id = ? AND setup_staff_id = ? AND cleanup_staff_id IS NULL",
                  shared, chen));
    EXPECT_TRUE(
        db.exists("SELECT 1 FROM booking WHERE id = ?1 AND setup_staff_id = ?2 AND cleanup_staff_id = ?2",
                  ended, abbott));
}

} // namespace
