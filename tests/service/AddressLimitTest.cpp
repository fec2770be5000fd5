#include "server/service/AddressLimit.h"

#include <gtest/gtest.h>

using namespace server;
using namespace std::chrono_literals;

TEST(AddressLimit, AnAddressWaitsAfterAFewFailuresAndEachFurtherOneDoublesTheWait) {
    AddressLimit limit(3, 60s);
    const QHostAddress one("192.0.2.1");
    const QHostAddress other("192.0.2.2");
    const auto start = AddressLimit::Clock::now();

    EXPECT_FALSE(limit.failed(one, start));
    EXPECT_FALSE(limit.failed(one, start));
    EXPECT_TRUE(limit.failed(one, start)) << "the third failure";
    EXPECT_TRUE(limit.waiting(one, start + 59s));
    EXPECT_FALSE(limit.waiting(one, start + 61s));
    EXPECT_FALSE(limit.waiting(other, start)) << "each address counts alone";
    EXPECT_FALSE(limit.waiting(QHostAddress("::ffff:192.0.2.2"), start));
    EXPECT_TRUE(limit.waiting(QHostAddress("::ffff:192.0.2.1"), start)) << "the same peer over IPv6";

    EXPECT_TRUE(limit.failed(one, start + 61s));
    EXPECT_TRUE(limit.waiting(one, start + 61s + 119s));
    EXPECT_FALSE(limit.waiting(one, start + 61s + 121s));

    limit.succeeded(one);
    EXPECT_FALSE(limit.waiting(one, start + 62s));
    EXPECT_FALSE(limit.failed(one, start + 62s)) << "a sign-on that succeeds starts the count afresh";
}
