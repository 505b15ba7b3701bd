/*
 * Drives the shared game clock by hand and checks which callbacks run, in what order and on which
 * time base. Timers wait in the clock until Advance, AdvanceToNextDue or RunUntilIdle moves time
 * past their due point; those due together run by their place, normally the order they were
 * started in. Callbacks may start, cancel or reset timers while a batch is running, and several
 * tests pin down what that does to the rest of the batch. The clock is a single instance, so each
 * test begins by resetting it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Log.h"

using tv::GameClock;

class ClockTest : public ::testing::Test {
  protected:
    void SetUp() override { GameClock::Ins().Reset(); }
    GameClock& clock = GameClock::Ins();
};

TEST_F(ClockTest, SameInstantFiresInStartOrderAndEarlierFirst) {
    std::vector<int> order;
    clock.After(1.0, [&] { order.push_back(2); });
    clock.After(0.5, [&] { order.push_back(1); });
    clock.After(1.0, [&] { order.push_back(3); });
    clock.Advance(0.99);
    EXPECT_EQ(order, std::vector<int>{1});
    // The total is now 1.01, past the two timers due at 1.0. They run as 2 then 3, the order they
    // were started in.
    clock.Advance(0.02);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(ClockTest, ScaledTimersFollowTheTimeScaleUnscaledDoNot) {
    int scaled = 0, unscaled = 0;
    // At scale 0 scaled time stands still, so only the unscaled timer comes due. Later 0.26 at
    // scale 4 adds 1.04 scaled seconds, enough for the one still waiting.
    clock.timeScale(0);
    clock.Schedule(1.0, false, [&] { ++scaled; });
    clock.Schedule(1.0, true, [&] { ++unscaled; });
    clock.Advance(1.01);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    clock.timeScale(4);
    clock.Advance(0.26);
    EXPECT_EQ(scaled, 1);
}

TEST_F(ClockTest, CancelledTimerNeverFiresAndCallbacksMayChain) {
    int fired = 0;
    auto h = clock.After(0.2, [&] { ++fired; });
    EXPECT_TRUE(clock.Cancel(h));
    // A handle is spent once cancelled, so a second cancel reports false.
    EXPECT_FALSE(clock.Cancel(h));
    // The inner timer is due at 0.1 + 0.1 = 0.2, inside the same Advance(0.3), so one call must
    // also run timers started along the way.
    clock.After(0.1, [&] { clock.After(0.1, [&] { fired += 10; }); });
    clock.Advance(0.3);
    EXPECT_EQ(fired, 10);
    EXPECT_EQ(clock.PendingCount(), 0u);
}

TEST_F(ClockTest, ThrowingCallbackIsLoggedAndTheRestRun) {
    tv::LogCapture cap;
    int after = 0;
    clock.After(0.1, [] { throw std::runtime_error("boom"); });
    clock.After(0.1, [&] { ++after; });
    clock.Advance(0.2);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(cap.containsAt(tv::LogLevel::Error, "timed callback failed: boom"));
}

TEST_F(ClockTest, PausedClockMovesOnlyRealTime) {
    int fired = 0;
    clock.Schedule(1.0, true, [&] { ++fired; });
    clock.paused(true);
    clock.Advance(5);
    EXPECT_EQ(fired, 0);
    // The pause adds 5 to real time but nothing to unscaled time, so the timer is still a full
    // second away and AdvanceToNextDue later leaves unscaledTime at exactly 1.
    EXPECT_DOUBLE_EQ(clock.realtimeSinceStartup(), 5);
    clock.paused(false);
    EXPECT_TRUE(clock.AdvanceToNextDue());
    EXPECT_EQ(fired, 1);
    EXPECT_DOUBLE_EQ(clock.unscaledTime(), 1);
}

TEST_F(ClockTest, SurvivorsOfManyCancelsFireByDueThenPlace) {
    // Enough cancels to make the clock sweep its queues; the rest keep their firing order.
    std::vector<int> fired;
    std::vector<tv::TimerHandle> dropped;
    // Reserves a place ahead of the whole loop. The timer that uses it is scheduled last, yet
    // leads the others due at 1.0.
    const uint64_t early = clock.TakeOrder();
    for (int i = 0; i < 200; ++i) {
        // Delays cycle through 0, 0.5, 1.0 and 1.5. Multiples of 10 are even, so the kept ones get
        // only 0 or 1.0: 20 % 4 is 0, and 10 % 4 is 2, giving 1.0.
        const double delay = (i % 4) * 0.5;
        auto h = clock.After(delay, [&fired, i] { fired.push_back(i); });
        if (i % 10 != 0) dropped.push_back(h);
    }
    clock.Schedule(
        1.0, false, [&fired] { fired.push_back(-1); }, early);
    for (auto h : dropped) EXPECT_TRUE(clock.Cancel(h));
    // 20 survivors of the loop plus the one with the reserved place.
    EXPECT_EQ(clock.PendingCount(), 21u);
    clock.RunUntilIdle();
    // Kept: the multiples of 10, due at 0 or 1.0; the ordered timer leads those due at 1.0.
    const std::vector<int> want = {0,  20, 40, 60, 80, 100, 120, 140, 160, 180, -1,
                                   10, 30, 50, 70, 90, 110, 130, 150, 170, 190};
    EXPECT_EQ(fired, want);
    EXPECT_EQ(clock.PendingCount(), 0u);
}

// The counter's address identifies the owner. It goes up when a timer starts and down when one
// fires or is cancelled, so the variable must outlive its pending timers.
TEST_F(ClockTest, OwnerCountsItsPendingTimersAndCancelsThemTogether) {
    uint32_t a = 0, b = 0;
    std::vector<std::string> fired;
    clock.AfterFor(&a, 1.0, [&] { fired.push_back("a1"); });
    clock.AfterFor(&a, 2.0, [&] { fired.push_back("a2"); });
    clock.AfterFor(&b, 1.0, [&] { fired.push_back("b1"); });
    EXPECT_EQ(a, 2u);
    EXPECT_EQ(b, 1u);
    clock.Advance(1.01);
    EXPECT_EQ(fired, (std::vector<std::string>{"a1", "b1"}));
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 0u);
    EXPECT_EQ(clock.CancelFor(&b), 0u);
    EXPECT_EQ(clock.CancelFor(&a), 1u);
    EXPECT_EQ(a, 0u);
    clock.Advance(5);
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_EQ(clock.PendingCount(), 0u);
    // A reset drops the timers and the counts with them.
    clock.AfterFor(&a, 1.0, [] {});
    clock.Reset();
    EXPECT_EQ(a, 0u);
}

// The reset happens inside the batch that is firing, so the second timer is dropped although it
// was already due. The clock must accept new timers afterwards.
TEST_F(ClockTest, CallbackThatResetsTheClockEndsTheBatch) {
    int later = 0;
    clock.After(1.0, [&] { clock.Reset(); });
    clock.After(1.0, [&] { ++later; });
    clock.Advance(1.5);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(clock.PendingCount(), 0u);
    clock.After(0.5, [&] { ++later; });
    clock.Advance(1);
    EXPECT_EQ(later, 1);
}

TEST_F(ClockTest, TimerCancelledByAnEarlierOneOfTheSameInstantStaysSilent) {
    // Started one after another and due together, also through their owners.
    uint32_t a = 0, b = 0;
    std::vector<int> fired;
    clock.AfterFor(&a, 1.0, [&] {
        // By the time this runs, timer 2 is due in the same instant, and cancelling through its
        // owner must still silence it. Timer 3 was already cancelled at 0.5. Timer 6 has no delay
        // but starts mid-batch, so it follows 5.
        fired.push_back(1);
        clock.CancelFor(&b);
    });
    clock.AfterFor(&b, 1.0, [&] { fired.push_back(2); });
    auto h = clock.After(1.0, [&] { fired.push_back(3); });
    clock.After(1.0, [&] {
        fired.push_back(4);
        clock.After(0, [&] { fired.push_back(6); });
    });
    clock.After(1.0, [&] { fired.push_back(5); });
    clock.After(0.5, [&] { EXPECT_TRUE(clock.Cancel(h)); });
    clock.Advance(1.0);
    EXPECT_EQ(fired, (std::vector<int>{1, 4, 5, 6}));
    EXPECT_EQ(b, 0u);
    EXPECT_EQ(clock.PendingCount(), 0u);
}

// A hook armed at the end of an instant runs where a timer of no delay and the LAST place would:
// the same script played with such timers and with hooks gives the same order.
TEST_F(ClockTest, AnArmedHookRunsWhereANoDelayLastTimerWould) {
    struct Hook : GameClock::InstantEnd {
        std::string* log = nullptr;
        char mark = 0;
        void AtInstantEnd() override { *log += mark; }
    };
    std::string logs[2];
    for (int useHooks = 0; useHooks < 2; ++useHooks) {
        // Both rounds must start from time zero with nothing pending, or their logs could not be
        // compared.
        clock.Reset();
        std::string& log = logs[useHooks];
        Hook h, g;
        h.log = g.log = &log;
        h.mark = 'H';
        g.mark = 'G';
        // The only difference between the rounds: a hook is armed in one, and a zero-delay timer
        // with the LAST place is scheduled in the other.
        auto end = [&](Hook& k) {
            if (useHooks)
                clock.Arm(&k);
            else
                clock.Schedule(
                    0, false, [&log, &k] { log += k.mark; }, GameClock::LAST);
        };
        end(h);  // outside any firing: after the timers due now
        clock.After(0, [&] { log += 'x'; });
        clock.After(1.0, [&] {
            log += 'a';
            end(h);  // waits for the next firing of this instant
            clock.After(0, [&] { log += 'b'; });
        });
        clock.Schedule(1.0, true, [&] {
            log += 'u';
            end(g);
        });
        clock.After(1.0, [&] { log += 'c'; });
        clock.After(2.0, [&] { log += '|'; });
        clock.RunUntilIdle();
        EXPECT_EQ(clock.PendingCount(), 0u);
    }
    // At 0, x runs before H. At 1.0, a, u and c run in start order, scaled or not; then b, started
    // by a, runs, followed by H and G in the order they were armed. The bar comes at 2.0.
    EXPECT_EQ(logs[0], "xHaucbHG|");
    EXPECT_EQ(logs[1], logs[0]);

    clock.Reset();
    struct Count : GameClock::InstantEnd {
        int runs = 0;
        void AtInstantEnd() override { ++runs; }
    } k;
    clock.Arm(&k);
    // An armed hook counts as pending until it runs or is disarmed.
    EXPECT_EQ(clock.PendingCount(), 1u);
    clock.Disarm(&k);
    EXPECT_EQ(clock.PendingCount(), 0u);
    clock.RunUntilIdle();
    EXPECT_EQ(k.runs, 0);
}
