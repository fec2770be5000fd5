#include "protocol/ReplyCursor.h"
#include "protocol/ServerTime.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <ctime>
#include <optional>

TEST(Message, KeepsTheOrderAcrossTags) {
    Message request{{"EID", 4}, {"EID", 9}, {"EQIR", true}};
    request.add("EID", "12");

    EXPECT_EQ(request.texts("EID"), (QStringList{"4", "9", "12"}));
    EXPECT_EQ(request.fields()[2], Field("EQIR", "Y"));
    EXPECT_EQ(request.number("RID"), 0);
}

TEST(ReplyCursor, AnAbsentFieldShiftsNothingAndGroupsMayShareATag) {
    Reply reply(Status::RoomBooked, {{"NAME", "single"}});
    reply.addRow("EID", {{"EID", 1}});
    reply.addRow("EID", {{"EID", 2}, {"NAME", "projector"}});
    reply.addRow("IID", {{"IID", 7}, {"NAME", "film"}});
    ReplyCursor cursor(reply);

    EXPECT_EQ(cursor.text("NAME"), "single");
    EXPECT_EQ(cursor.text("EID"), "1");

    QStringList seen;
    for (const Tag group : {"EID", "IID", "EID", "RID"})
        while (cursor.next(group))
            seen << cursor.text(group) + ':' + cursor.text("NAME");
    EXPECT_EQ(seen, (QStringList{"1:", "2:projector", "7:film", "1:", "2:projector"}));
    EXPECT_EQ(cursor.text("NAME"), "single");
}

TEST(ServerTime, ReadsItsShortFormsAndNothingElse) {
    const std::pair<const char*, const char*> cases[] = {
        {"2026-03-08 02:30:15", "2026-03-08 02:30:15"},
        {"2006-3-01", "2006-03-01 00:00:00"},
        {"2026-12-01 9:05", "2026-12-01 09:05:00"},
        {"", ""},
        {"2026-02-30", ""},
        {"2026-01-01 24:00:00", ""},
        {"2026-01-01 10", ""},
        {"26-01-01", ""},
        {"2026-01-01 10:00:00:00", ""},
        {"99999999999-01-01", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(toServerText(fromServerText(QString(text))).toStdString(), expected) << text;
}

TEST(ServerTime, KnowsNoDaylightSaving) {
    const std::optional<QByteArray> zone =
        qEnvironmentVariableIsSet("TZ") ? std::optional(qgetenv("TZ")) : std::nullopt;
    const auto restore = qScopeGuard([&] {
        zone ? qputenv("TZ", *zone) : qunsetenv("TZ");
        tzset();
    });
    qputenv("TZ", "America/New_York");
    tzset();
    EXPECT_EQ(toServerText(fromServerText(u"2026-03-08 01:30:00").addSecs(3600)), "2026-03-08 02:30:00");
}
