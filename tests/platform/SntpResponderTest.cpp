// The responder's own answers, checked on the wire.
#include <gtest/gtest.h>

#include <ctime>

#include "platform/Sntp.h"
#include "platform/SntpResponder.h"

using namespace tv;

TEST(SntpResponderTest, BindsAFreeLoopbackPortAndCountsRequests) {
    SntpResponder a, b;
    EXPECT_NE(a.port(), 0);
    EXPECT_NE(a.port(), b.port());
    EXPECT_EQ(a.hostPort(), "127.0.0.1:" + std::to_string(a.port()));
    QuerySntp("127.0.0.1", a.port(), 500);
    QuerySntp("127.0.0.1", a.port(), 500);
    EXPECT_EQ(a.requests(), 2);
    EXPECT_EQ(b.requests(), 0);
}

TEST(SntpResponderTest, TakenPortIsAnError) {
    SntpResponder a;
    // a is still alive and holds its port, so a second bind to that same number has to throw.
    EXPECT_THROW(SntpResponder(a.port()), std::runtime_error);
}

TEST(SntpResponderTest, NtpNowWrapsIntoEraOne) {
    uint32_t s = 0, f = 0;
    NtpNow(s, f);
    const uint64_t since1900 = NtpSecondsSince1900(s);
    const uint64_t unix = uint64_t(std::time(nullptr));
    // The subtraction is unsigned: a difference of -1 to 2 seconds becomes 0 to 3 after the + 1,
    // and anything earlier wraps to a huge value and fails.
    EXPECT_LE(since1900 - kNtpUnixOffset - unix + 1, 3u);
}
