// The network clock against the loopback responder.
#include "foundation/NetworkTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/SntpResponder.h"
#include "rules/ThreadState.h"

using namespace tv;

namespace {

// Runs the network clock against a responder on the local host whose answer each test chooses. The
// clock is a single shared object, so what SetUp changes on it TearDown has to put back. The two
// callbacks write their names to order, which shows both which of them ran and in what sequence.
class NetworkTimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetThreadState();
        nt.Reset();
        nt.TIME_SERVER_URL = responder.hostPort();
        // Short, so that tests in which no usable answer comes do not wait the full default time.
        nt.receiveTimeoutMs = 200;
        nt.succCall([this] { order.push_back("succ"); });
        nt.failCall([this] { order.push_back("fail"); });
    }
    // The callbacks capture this fixture and must be gone before it is destroyed. The server
    // setting is worked out again from the environment rather than saved.
    void TearDown() override {
        DateTime::DeviceClock(nullptr);
        nt.Reset();
        nt.succCall(nullptr);
        nt.failCall(nullptr);
        nt.TIME_SERVER_URL = NetworkTime::ServerSetting();
        nt.receiveTimeoutMs = NetworkTime::RECEIVE_TIMEOUT_MS;
        ResetThreadState();
    }
    // Takes the raw 32-bit NTP fields: seconds since 1900, and a fraction in units of 1/2^32
    // second.
    void Answer(uint32_t s, uint32_t f = 0) {
        responder.behaviour({.answer = SntpAnswer::Timestamp, .seconds = s, .fraction = f});
    }

    SntpResponder responder;
    NetworkTime& nt = NetworkTime::Ins();
    std::vector<std::string> order;
};

}  // namespace

// With no answer yet, the clock counts from DateTime(), the first instant of year 1. The 3.9 s of
// game time are cut to 3, not rounded up.
TEST_F(NetworkTimeTest, ZeroDateBeforeAQuery) {
    EXPECT_EQ(nt.initTime, DateTime());
    EXPECT_EQ(nt.initTimeSec(), 0);
    GameClock::Ins().Advance(3.9);
    EXPECT_EQ(nt.Now().ToString(), "0001-01-01 00:00:03");
    EXPECT_EQ(nt.NowStamp(), 3);
}

TEST_F(NetworkTimeTest, AnswerIsUtcPlusEightWallClock) {
    // Less the 2,208,988,800 s between 1900 and 1970 this is 1,704,067,200, midnight UTC on
    // 2024-01-01; eight hours more give 08:00.
    Answer(3'913'056'000u);
    nt.GetNetworkTime();
    EXPECT_EQ(order, std::vector<std::string>{"succ"});
    EXPECT_EQ(nt.initTime.ToString("yyyy-MM-dd HH:mm:ss.fff"), "2024-01-01 08:00:00.000");
    EXPECT_EQ(nt.lastError(), "");

    // 0x80000000 is half of 2^32, hence the 500 ms.
    Answer(3'913'056'000u, 0x8000'0000u);
    nt.GetNetworkTime();
    EXPECT_EQ(nt.initTime.ToString("yyyy-MM-dd HH:mm:ss.fff"), "2024-01-01 08:00:00.500");
}

// The seconds field is full at 06:28:15 UTC on 2036-02-07, which is 14:28:15 at UTC+8, and then
// wraps to 0. Small values must be read as following that moment, not as 1900.
TEST_F(NetworkTimeTest, EraWrapIn2036) {
    Answer(0xFFFF'FFFFu);
    nt.GetNetworkTime();
    EXPECT_EQ(nt.initTime.ToString(), "2036-02-07 14:28:15");
    // The fraction of 1 keeps the timestamp from being all zero, which counts as a failed answer.
    Answer(0u, 1);  // era 1: the very first seconds value after the wrap
    nt.GetNetworkTime();
    EXPECT_EQ(nt.initTime.ToString(), "2036-02-07 14:28:16");
    Answer(86400u);
    nt.GetNetworkTime();
    EXPECT_EQ(nt.initTime.ToString(), "2036-02-08 14:28:16");
    EXPECT_EQ(order, (std::vector<std::string>{"succ", "succ", "succ"}));
}

TEST_F(NetworkTimeTest, NowAndNowStampCountFromTheAppStart) {
    const char* oldTz = std::getenv("TZ");
    // Copied before TZ is changed, since setenv may invalidate the pointer from getenv.
    const std::string keep = oldTz ? oldTz : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // This time is counted too: Now() adds all game time since the start to the answer, so 4.5 +
    // 7.9 = 12.4 s gives 08:00:12, not 08:00:07.
    GameClock::Ins().Advance(4.5);  // time taken before the answer
    Answer(3'913'056'000u);
    nt.GetNetworkTime();
    // The wall clock 08:00 is converted with the device's time zone. Under UTC that is
    // 1,704,067,200 + 28,800; with the zone at UTC+8 further down, the 28,800 drop out again.
    EXPECT_EQ(nt.initTimeSec(), 1'704'096'000);  // 2024-01-01 08:00:00 read as a UTC wall clock
    GameClock::Ins().Advance(7.9);               // 12.4 s since the start
    EXPECT_EQ(nt.Now().ToString(), "2024-01-01 08:00:12");
    EXPECT_EQ(nt.NowStamp(), 1'704'096'012);

    ::setenv("TZ", "Asia/Shanghai", 1);
    ::tzset();
    nt.GetNetworkTime();
    EXPECT_EQ(nt.initTimeSec(), 1'704'067'200);  // local epoch 08:00 on a UTC+8 device
    // An empty TZ is not the same as none, so a variable that was absent is removed instead of set
    // to an empty string.
    if (oldTz) {
        ::setenv("TZ", keep.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

// GetCurrentTime() adds to the answer the time the device clock has moved since then. The device
// clock stands still until the test moves it, so the first reading equals initTime exactly; 3,630
// s later 23:00:00 has become 00:00:30 the next day, and GetDay(0) moves with it.
TEST_F(NetworkTimeTest, CurrentTimeFollowsTheDeviceClockFromTheAnswer) {
    DateTime device(2020, 5, 5, 10, 0, 0);  // the device's own idea of the time does not matter
    DateTime::DeviceClock([&] { return device; });
    // 15 hours past midnight UTC, plus the eight of the zone.
    Answer(3'913'056'000u + 15 * 3600);  // 2024-01-01 23:00:00 in UTC+8
    nt.GetNetworkTime();
    EXPECT_EQ(nt.GetCurrentTime(), nt.initTime);
    EXPECT_EQ(nt.GetDay(0).ToString(), "2024-01-01 00:00:00");
    EXPECT_EQ(nt.GetDay(1).ToString(), "2024-01-02 00:00:00");
    EXPECT_EQ(nt.GetDay(-1).ToString(), "2023-12-31 00:00:00");
    device = device.AddTicks(int64_t(3600 + 30) * DateTime::TicksPerSecond);  // past midnight
    EXPECT_EQ(nt.GetCurrentTime().ToString(), "2024-01-02 00:00:30");
    EXPECT_EQ(nt.GetDay(0).ToString(), "2024-01-02 00:00:00");
    // The clock function refers to the local variable device, so it is taken out before that goes
    // out of scope, which is earlier than TearDown.
    DateTime::DeviceClock(nullptr);
}

TEST_F(NetworkTimeTest, EveryOddAnswerEndsInFailCallOnly) {
    // Each entry must fail within the 200 ms timeout or by its content. A length of 47 is one byte
    // short of the 48-byte SNTP header, and the late answer comes after 300 ms.
    const SntpBehaviour odd[] = {
        {.answer = SntpAnswer::Short, .length = 0},
        {.answer = SntpAnswer::Short, .length = 47},
        {.answer = SntpAnswer::WrongMode},
        {.answer = SntpAnswer::KissOfDeath},
        {.answer = SntpAnswer::WrongOriginate},
        {.answer = SntpAnswer::Unsynced},
        {.answer = SntpAnswer::Late, .delayMs = 300},
        {.answer = SntpAnswer::Silent},
        {.answer = SntpAnswer::WrongSource},
        {.answer = SntpAnswer::Timestamp},  // zero transmit timestamp
    };
    // A good answer first, so that there is a time the failed queries could damage.
    Answer(3'913'056'000u);
    nt.GetNetworkTime();
    const DateTime good = nt.initTime;
    for (const SntpBehaviour& b : odd) {
        order.clear();
        responder.behaviour(b);
        nt.GetNetworkTime();
        EXPECT_EQ(order, std::vector<std::string>{"fail"}) << int(b.answer);
        EXPECT_NE(nt.lastError(), "");
        EXPECT_EQ(nt.initTime, good);  // a failed query changes nothing
    }
}

// Three stray packets come before the real answer, and the query must go on listening instead of
// failing on the first.
TEST_F(NetworkTimeTest, JunkAheadOfTheAnswerIsPassedOver) {
    responder.behaviour({.answer = SntpAnswer::Timestamp,
                         .seconds = 3'913'056'000u,
                         .junkFirst = 3,
                         .junkGapMs = 10});
    // The longer timeout leaves room for the gaps between the junk packets on a slow machine.
    nt.receiveTimeoutMs = NetworkTime::RECEIVE_TIMEOUT_MS;
    nt.GetNetworkTime();
    EXPECT_EQ(order, std::vector<std::string>{"succ"});
    EXPECT_EQ(nt.initTime.ToString(), "2024-01-01 08:00:00");
}

// Bytes beyond the 48-byte header do not make a reply invalid, unlike a reply that is too short.
TEST_F(NetworkTimeTest, LongReplyIsAnAnswer) {
    responder.behaviour({.answer = SntpAnswer::Normal, .length = 1000});
    nt.GetNetworkTime();
    EXPECT_EQ(order, std::vector<std::string>{"succ"});
}

// InitTime sets both callbacks and runs the query. An exception from the success callback does not
// reach the caller: its text becomes lastError() and the fail callback runs as well, so here both
// are called.
TEST_F(NetworkTimeTest, ThrowingSuccessCallbackLeadsToFailCall) {
    Answer(3'913'056'000u);
    nt.InitTime(
        [this] {
            order.push_back("succ");
            throw std::runtime_error("start failed");
        },
        [this] { order.push_back("fail"); });
    EXPECT_EQ(order, (std::vector<std::string>{"succ", "fail"}));
    EXPECT_EQ(nt.lastError(), "start failed");
}

TEST_F(NetworkTimeTest, BadHostSettingsFailAtOnce) {
    for (const char* host : {"no-such-host.invalid", "127.0.0.1:notaport", ""}) {
        order.clear();
        nt.TIME_SERVER_URL = host;
        const auto t0 = std::chrono::steady_clock::now();
        nt.GetNetworkTime();
        EXPECT_EQ(order, std::vector<std::string>{"fail"}) << host;
        // Measured around the whole call, so time spent looking up the host name counts too.
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(3)) << host;
    }
}

// Either callback may be unset, on failure as on success, and the answer is still stored without
// one.
TEST_F(NetworkTimeTest, NoCallbacksSet) {
    nt.succCall(nullptr);
    nt.failCall(nullptr);
    responder.behaviour({.answer = SntpAnswer::WrongMode});
    EXPECT_NO_THROW(nt.GetNetworkTime());
    Answer(3'913'056'000u);
    EXPECT_NO_THROW(nt.GetNetworkTime());
    EXPECT_EQ(nt.initTime.Year(), 2024);
}

// The one test of the real 5-second receive timeout.
TEST_F(NetworkTimeTest, SilentServerFailsAfterFiveSeconds) {
    // Undoes the fixture's 200 ms. The bounds of 4.9 and 7.0 s leave some slack for timer
    // precision and a busy machine.
    nt.receiveTimeoutMs = NetworkTime::RECEIVE_TIMEOUT_MS;
    responder.behaviour({.answer = SntpAnswer::Silent});
    const auto t0 = std::chrono::steady_clock::now();
    nt.GetNetworkTime();
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(order, std::vector<std::string>{"fail"});
    EXPECT_GE(took, 4.9);
    EXPECT_LT(took, 7.0);
    EXPECT_NE(nt.lastError().find("5000 ms"), std::string::npos) << nt.lastError();
}

// ServerSetting() looks at the environment on each call, so the result follows the variable at
// once: the default without it, otherwise its text as given.
TEST(NetworkTimeSettingTest, EnvironmentOverridesTheDefaultServer) {
    const char* old = std::getenv("THORNVALE_TIME_SERVER");
    const std::string keep = old ? old : "";
    ::unsetenv("THORNVALE_TIME_SERVER");
    EXPECT_EQ(NetworkTime::ServerSetting(), NetworkTime::DEFAULT_TIME_SERVER);
    ::setenv("THORNVALE_TIME_SERVER", "127.0.0.1:12345", 1);
    EXPECT_EQ(NetworkTime::ServerSetting(), "127.0.0.1:12345");
    if (old) {
        ::setenv("THORNVALE_TIME_SERVER", keep.c_str(), 1);
    } else {
        ::unsetenv("THORNVALE_TIME_SERVER");
    }
}

TEST(NetworkTimeSettingTest, OneInstanceAcrossThreads) {
    std::vector<NetworkTime*> seen(8);
    std::vector<std::thread> threads;
    // Each thread writes a slot of its own in a vector that is already full size, so no lock is
    // needed, and the slots are read after the joins. The index is captured by value because the
    // loop goes on changing it.
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = &NetworkTime::Ins(); });
    }
    for (auto& t : threads) t.join();
    for (NetworkTime* p : seen) EXPECT_EQ(p, &NetworkTime::Ins());
}
