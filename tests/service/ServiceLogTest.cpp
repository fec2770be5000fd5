#include "server/service/ServiceLog.h"

#include <gtest/gtest.h>

using namespace server;
using namespace std::chrono_literals;

TEST(ServiceLog, WhatOnePeerCausesBeyondItsShareIsSummedUp) {
    QStringList lines;
    ServiceLog log([&](const QString& line) { lines.append(line); });
    const ServiceLog::Clock::time_point start;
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

TEST(ServiceLog, OutsideTextCanNeitherBreakALineNorRunOn) {
    QStringList lines;
    ServiceLog log([&](const QString& line) { lines.append(line); });
    log.about("192.0.2.1", "X\n2026-01-01T08:00:00 admin signed on\x1b[31m\r\t\\" + QString(5000, u'Z'));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(R"(X\x0a2026-01-01T08:00:00 admin signed on\x1b[31m\x0d\x09\x5c)"))
        << lines[0].left(80).toStdString();
    EXPECT_LT(lines[0].size(), 1100);
    EXPECT_TRUE(lines[0].endsWith(" characters)")) << lines[0].right(40).toStdString();
}

TEST(ServiceLog, AnIpv4PeerIsOnePeerOverIpv6Too) {
    EXPECT_EQ(peerKey(QHostAddress("::ffff:192.0.2.1")), peerKey(QHostAddress("192.0.2.1")));
    EXPECT_NE(peerKey(QHostAddress("::ffff:192.0.2.1")), peerKey(QHostAddress("192.0.2.2")));
}
