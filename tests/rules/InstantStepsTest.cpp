/*
 * Checks the queue of step ends that run on the game clock without a wait of their own. An end is
 * queued with an optional owner token and runs once the clock is advanced, after the timers due at
 * that instant. The fixture resets the shared clock around each test, so no timer leaks into the
 * next one.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "rules/InstantSteps.h"

namespace {

class InstantStepsTest : public ::testing::Test {
  protected:
    void SetUp() override { clock().Reset(); }
    void TearDown() override { clock().Reset(); }
    static tv::GameClock& clock() { return tv::GameClock::Ins(); }
    std::string log;
};

// At 1.0 the timer logs t and queues a, z and b. The timer z goes first, then a, which queues c
// behind b.
TEST_F(InstantStepsTest, EndsRunAtTheInstantAfterItsTimersInStartOrder) {
    InstantSteps steps;
    clock().After(1.0, [&] {
        log += "t";
        steps.End(nullptr, [&] {
            log += "a";
            steps.End(nullptr, [&] { log += "c"; });  // after the ends already waiting
        });
        clock().After(0, [&] { log += "z"; });  // a timer of the same instant goes first
        steps.End(nullptr, [&] { log += "b"; });
    });
    clock().After(1.5, [&] { log += "|"; });
    clock().RunUntilIdle();
    EXPECT_EQ(log, "tzabc|");
    EXPECT_DOUBLE_EQ(clock().time(), 1.5);
    EXPECT_EQ(steps.waiting(), 0u);
}

TEST_F(InstantStepsTest, ADroppedOwnerLosesOnlyTheEndsItHadWaiting) {
    InstantSteps steps;
    InstantSteps::Token a, b;
    steps.End(&a, [&] { log += "a1"; });
    steps.End(&b, [&] { log += "b"; });
    a.drop();
    steps.End(&a, [&] { log += "a2"; });  // started after the drop: runs
    clock().RunUntilIdle();
    EXPECT_EQ(log, "ba2");
}

TEST_F(InstantStepsTest, AFailingEndIsLoggedAndTheOthersRun) {
    std::string lines;
    auto old = tv::Log::SetSink([&](tv::LogLevel, std::string_view line) { lines += line; });
    InstantSteps steps;
    steps.End(nullptr, [] { throw std::runtime_error("broken"); });
    steps.End(nullptr, [&] { log += "after"; });
    clock().RunUntilIdle();
    // The sink is global, and the lambda refers to a local string, so the old one must be put
    // back.
    tv::Log::SetSink(old);
    EXPECT_EQ(log, "after");
    EXPECT_NE(lines.find("broken"), std::string::npos);
}

}  // namespace
