// What one request may ask of the library, sent by a real process.

#include "server/frame/Bounds.h"

#include "support/library/DeskProcess.h"
#include "support/library/TestLibrary.h"

#include <QElapsedTimer>

#include <gmock/gmock.h>

using namespace server;
using testing::Contains;

namespace {

class Bounds : public testing::Test {
protected:
    /// A room on each of `days` days from a free year on, with the items and types of equipment given.
    Message booking(int days, const BookingPlan& plan = {}) {
        BookingPlan whole = plan;
        whole.room = "M110";
        Message request;
        const Message single = library.bookingRequest(whole);
        for (const Field& field : single.fields()) {
            if (field.tag != "STIME" && field.tag != "ETIME")
                request.add(field.tag, field.value);
        }
        for (int day = 0; day < days; ++day) {
            request.add("STIME", toServerText(testTime(400 + day, 9)));
            request.add("ETIME", toServerText(testTime(400 + day, 10)));
        }
        return request;
    }

    TestLibrary library;
    DeskProcess desk{library.location("MEDIA")};
};

} // namespace

TEST_F(Bounds, ARequestBeyondThemIsRefusedAtOnceAndChangesNothing) {
    Message tooManyFields;
    for (int field = 0; field <= kMostFields; ++field)
        tooManyFields.add("LOC", 1);
    Message tooManyLines = booking(1);
    for (int line = 0; line <= kMostLines; ++line)
        tooManyLines.add("ETI", library.id("equipment_type", "CAM", "code"));
    // Each range with a room and eight cameras is nine records.
    const QStringList cameras(8, "CAM");

    const std::tuple<const char*, Message, const char*> cases[] = {
        {"NEWBK", booking(kMostRanges + 1), "STIME"},
        {"NEWBK", booking(kMostSavedRecords / 9 + 1, {.equipmentTypes = cameras}), "STIME"},
        {"NEWBK", tooManyLines, "ETI"},
        {"VALRMAVL", booking(kMostRanges + 1), "STIME"},
        {"GETLOCS", tooManyFields, "LOC"},
    };
    for (const auto& [code, request, field] : cases) {
        QElapsedTimer clock;
        clock.start();
        const QStringList answer = desk.ask(code, request);
        EXPECT_EQ(answer.value(0), "-98") << code;
        EXPECT_THAT(answer, Contains(QStringLiteral("CANTREAD=%1").arg(field))) << code;
        EXPECT_LT(clock.elapsed(), 2000) << code;
    }
    EXPECT_FALSE(library.db().exists("SELECT 1 FROM booking WHERE start_time > ?", testTime(300, 0)));
}

TEST_F(Bounds, TheMostRangesThatMaySaveDo) {
    const QStringList answer = desk.ask("NEWBK", booking(kMostRanges));
    ASSERT_EQ(answer.value(0), "0");
    EXPECT_EQ(answer.filter(QRegularExpression("^BOOKID=")).size(), kMostRanges);
    // Ranges that meet are still refused, however many there are.
    Message overlapping = booking(kMostRanges - 1);
    overlapping.add("STIME", toServerText(testTime(400, 9, 30)))
        .add("ETIME", toServerText(testTime(400, 11)));
    EXPECT_EQ(desk.ask("NEWBK", overlapping).value(0), "181");
}

TEST_F(Bounds, TheEquipmentWindowsProbeDoesNotWaitForTheWriteLock) {
    const int piece = library.id("equipment", "PROJ-01", "number");
    const int room = library.db().one<int>("SELECT room_id FROM equipment WHERE id = ?", piece);
    library.booking({.start = testTime(1, 9), .equipment = {"PROJ-01"}});

    // Another desk holds the lock for a long save meanwhile.
    library.db().write([&] {
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(desk.ask("ADDREQP", {{"EID", piece}, {"RID", room}}).value(0),
                  QString::number(toNumber(Status::ScheduledInBookings)));
        EXPECT_LT(clock.elapsed(), 2000);
    });
    EXPECT_EQ(library.db().one<int>("SELECT room_id FROM equipment WHERE id = ?", piece), room);
}
