#include "server/service/ServiceLog.h"

#include "server/frame/LogText.h"

#include <gtest/gtest.h>

using namespace server;
using namespace std::chrono_literals;

/// A log whose lines are kept, from a moment of its clock.
class ServiceLogLines : public testing::Test {
protected:
    QStringList lines;
    ServiceLog log{[this](const QString& line) { lines.append(line); }};
    const ServiceLog::Clock::time_point start;
};

TEST_F(ServiceLogLines, WhatOnePeerCausesBeyondItsShareIsSummedUp) {
    for (int n = 0; n < 100; ++n)
        log.about("192.0.2.1", QStringLiteral("bad code %1").arg(n), start + 1ms * n);
    log.about("192.0.2.2", "another peer", start);
    log("a line of the service's own");
    EXPECT_EQ(lines.size(), 60 + 2);
    EXPECT_TRUE(lines.contains("another peer"));

    log.sumUp(start + 30s);
    EXPECT_EQ(lines.size(), 62) << "the minute has not ended";
    log.sumUp(start + 61s);
    EXPECT_TRUE(lines.contains("40 more lines about 192.0.2.1 were left out"));
    log.about("192.0.2.1", "a new minute", start + 62s);
    EXPECT_EQ(lines.last(), "a new minute");
}

TEST_F(ServiceLogLines, ARefusedSignOnIsShownOrCountedAsSuchWithinAMinute) {
    // A flood of connections uses up the peer's share of lines; its refused sign-ons have their own.
    for (int n = 0; n < 100; ++n)
        log.about("192.0.2.1", QStringLiteral("connected %1").arg(n), start + 1ms * n);
    const auto firstRefused = start + 100ms;
    for (int n = 0; n < 70; ++n)
        log.refused("192.0.2.1", QStringLiteral("sign-on %1 refused").arg(n), firstRefused + 1ms * n);
    EXPECT_EQ(lines.filter("refused").size(), 60);
    EXPECT_EQ(lines.filter("connected").size(), 60);

    // The service sweeps once a second and sums up the minutes that end before its next sweep.
    const QString summary = "10 refused sign-ons and 40 other lines about 192.0.2.1 were left out";
    auto sweep = start;
    while (!lines.contains(summary) && sweep < start + 2min) {
        sweep += 1s;
        log.sumUp(sweep + 1s);
    }
    EXPECT_TRUE(lines.contains(summary)) << lines.last().toStdString();
    EXPECT_LE(sweep - firstRefused, 1min) << "counted within a minute of the first that was left out";

    // When the service stops, every share is summed up, whether its minute has ended or not.
    log.refused("192.0.2.2", "a refusal", start);
    for (int n = 0; n < 61; ++n)
        log.refused("192.0.2.3", "another refusal", start);
    log.about("192.0.2.3", "connected", start);
    log.sumUpAll();
    EXPECT_EQ(lines.last(), "1 refused sign-on about 192.0.2.3 was left out");
    EXPECT_TRUE(lines.filter("192.0.2.2").isEmpty()) << "nothing was left out of its share";
}

TEST_F(ServiceLogLines, WhatManyConnectionsOfOnePeerMeetAlikeIsOneLineAMinute) {
    const auto alike = [&](const char* peer, ServiceLog::Clock::duration at) {
        log.alike(peer, "no greeting", QStringLiteral("closed one of %1").arg(peer),
                  QStringLiteral("closed more of %1: %n").arg(peer), start + at);
    };
    for (int n = 0; n < 100; ++n)
        alike("192.0.2.1", 500ms * n);
    alike("192.0.2.2", 1s);
    EXPECT_EQ(lines, QStringList({"closed one of 192.0.2.1", "closed one of 192.0.2.2"}));

    // Once the minute has ended, the count is its line, and what follows within the next minute waits
    // for the next count.
    log.sumUp(start + 61s);
    EXPECT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.last(), "closed more of 192.0.2.1: 99");
    alike("192.0.2.1", 70s);
    EXPECT_EQ(lines.size(), 3) << "one line a minute";
    log.sumUp(start + 122s);
    EXPECT_EQ(lines.last(), "closed more of 192.0.2.1: 1");
    // A minute without any ends the kind; the next one is told at once again.
    log.sumUp(start + 183s);
    EXPECT_EQ(lines.size(), 4);
    alike("192.0.2.1", 190s);
    EXPECT_EQ(lines.last(), "closed one of 192.0.2.1");
    // When the service stops, what was counted is told.
    alike("192.0.2.1", 191s);
    log.sumUpAll();
    EXPECT_EQ(lines.last(), "closed more of 192.0.2.1: 1");
}

TEST_F(ServiceLogLines, OutsideTextCanNeitherBreakALineNorRunOn) {
    log.about("192.0.2.1", "X\n2026-01-01T08:00:00 admin signed on\x1b[31m\r\t\\" + QString(5000, u'Z'));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(R"(X\x0a2026-01-01T08:00:00 admin signed on\x1b[31m\x0d\x09\)"))
        << lines[0].left(80).toStdString();
    EXPECT_TRUE(lines[0].endsWith(" characters)")) << lines[0].right(40).toStdString();

    // Whatever must be escaped, and however much of it, the line ends within a thousand characters;
    // and what was shown once shows the same within a line of the service.
    const QString separators = QString(QChar(0x2028)) + QChar(0x2029) + QChar(0x85);
    const QString cases[] = {QString(5000, QChar(0x1b)), QString(3000, QChar(0x2028)) + "forged",
                             "a" + separators + "b",
                             "code " + logText(QString("X\n") + QString(2000, QChar(0x2029)))};
    for (const QString& text : cases) {
        lines.clear();
        log(text);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_LE(lines[0].size(), 1000) << lines[0].left(80).toStdString();
        for (const QChar c : lines[0])
            EXPECT_TRUE(c.isPrint() && (c.unicode() < 0x2028 || c.unicode() > 0x2029))
                << "U+" << QString::number(c.unicode(), 16).toStdString();
    }
    EXPECT_EQ(logText("a" + separators + "b"), R"(a\u2028\u2029\x85b)");
    EXPECT_TRUE(lines.last().startsWith(R"(code X\x0a\u2029)")) << lines.last().left(40).toStdString();
}

TEST(ServiceLog, AnIpv4PeerIsOnePeerOverIpv6Too) {
    EXPECT_EQ(peerKey(QHostAddress("::ffff:192.0.2.1")), peerKey(QHostAddress("192.0.2.1")));
    EXPECT_NE(peerKey(QHostAddress("::ffff:192.0.2.1")), peerKey(QHostAddress("192.0.2.2")));
    // A computer that takes a new address of its network for every connection is still one peer.
    EXPECT_EQ(peerKey(QHostAddress("2001:db8:1:2::1")),
              peerKey(QHostAddress("2001:db8:1:2:aaaa:bbbb:cccc:dddd")));
    EXPECT_NE(peerKey(QHostAddress("2001:db8:1:2::1")), peerKey(QHostAddress("2001:db8:1:3::1")));
}
