/*
 * Checks how stamina points refill with real time: at start, second by second, after a stay in the
 * background, and when points are spent or gained. Start writes points and countdown into the save
 * record, moves a fake network time past the save time and then sets up the logic. Tests let time
 * run with Pass and compare the live values, the record and the number of update events. With 600
 * seconds a point and a cap of 5, the expected numbers follow by division.
 */
#include <gtest/gtest.h>

#include "foundation/EventManager.h"
#include "platform/Clock.h"
#include "player/SaveData.h"
#include "rules/ThreadState.h"
#include "rules/meta/StrengthGOSc.h"

namespace {

constexpr const char* SAVED_AT = "2026-03-01 12:00:00";

class StaminaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetThreadState();
        sd = &GameData<SaveData>::Ins();
        sd->saveTime = SAVED_AT;
        events = 0;
        // Begins exactly at the save time, so the gap given to Start is the whole time away.
        now = StrengthGOSc::SaveTimeToSec(SAVED_AT);
        listener = EventManager::AddListener(StrengthGOSc::UPDATE_VIEW_EVT,
                                             [this](EventMsg*) { ++events; });
    }
    void TearDown() override { ResetThreadState(); }
    // The record and the time source must be in place before InitOnce, whose catch-up adds the gap
    // to the stored count.
    StrengthGOSc& Start(int points, int count, int64_t gap) {
        sd->curStrnNum = points;
        sd->strnCntTime = count;
        now += gap;
        StrengthGOSc& s = StrengthGOSc::Ins();
        s.SetNowFunc([this] { return now; });
        s.InitOnce(600, 5, sd);
        return s;
    }
    // Real time passes: the clock's timers and the network clock move together.
    void Pass(int seconds) {
        // The network time moves first, so code run by the timers inside Advance already sees the
        // later time.
        now += seconds;
        tv::GameClock::Ins().Advance(seconds);
    }

    SaveData* sd = nullptr;
    int64_t now = 0;
    int events = 0;
    EventManager::Handle listener = 0;
};

struct CatchUp {
    int points, count;
    int64_t gap;
    int wantPoints, wantCount;
};

TEST_F(StaminaTest, CatchUpAtStart) {
    const CatchUp cases[] = {
        {2, 100, 1300, 4, 200},   // g = 1400: two points, 200 s counted
        {4, 100, 1300, 5, 0},     // reaches the cap: countdown cleared
        {5, 0, 5000, 5, 0},       // already full
        {2, 100, -3000, 2, 100},  // a clock behind the save time counts as no time
        {0, 599, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << "/" << c.count << " gap " << c.gap);
        // Resets by hand between cases: InitOnce does its work once per state, and a leftover
        // listener would break the single event expected below.
        TearDown();
        SetUp();
        StrengthGOSc& s = Start(c.points, c.count, c.gap);
        EXPECT_EQ(s.CurrStrenNum(), c.wantPoints);
        EXPECT_EQ(s.StrenCountTime(), c.wantCount);
        EXPECT_EQ(sd->curStrnNum, c.wantPoints);  // written to the record
        EXPECT_EQ(sd->strnCntTime, c.wantCount);
        EXPECT_EQ(events, 1);
    }
}

TEST_F(StaminaTest, LabelTexts) {
    StrengthGOSc& s = Start(2, 100, 1300);
    EXPECT_EQ(s.NumTxt(), "4/5");
    // 200 of 600 seconds are counted, so 400 are left, which is 06:40.
    EXPECT_EQ(s.TimeTxt(), "06:40");
    EXPECT_TRUE(s.changeStrenNum(1));
    EXPECT_EQ(s.NumTxt(), "5/5");
    EXPECT_EQ(s.TimeTxt(), "");
    EXPECT_TRUE(s.changeStrenNum(-1));  // spent from full: the countdown starts
    Pass(1);
    EXPECT_EQ(s.TimeTxt(), "09:59");
}

TEST_F(StaminaTest, NoSaveTimeStartsFull) {
    sd->saveTime.clear();
    // Without a save time no gap can be measured, so the stored 1 point and 10 seconds give way to
    // the cap.
    StrengthGOSc& s = Start(1, 10, 0);
    EXPECT_EQ(s.CurrStrenNum(), 5);
    EXPECT_EQ(s.StrenCountTime(), 0);
}

TEST_F(StaminaTest, InitOnceRunsItsWorkOnce) {
    StrengthGOSc& s = Start(2, 100, 0);
    // Would show up as 0 points if the second call read the record again.
    sd->curStrnNum = 0;
    s.InitOnce(600, 5, sd);
    EXPECT_EQ(s.CurrStrenNum(), 2);
    EXPECT_EQ(events, 1);
}

TEST_F(StaminaTest, StepsOncePerRealSecondAndWritesTheRecord) {
    StrengthGOSc& s = Start(3, 598, 0);
    tv::GameClock::Ins().timeScale(4.0f);  // the game speed does not matter
    Pass(1);
    EXPECT_EQ(s.StrenCountTime(), 599);
    EXPECT_EQ(events, 2);
    Pass(1);
    EXPECT_EQ(s.CurrStrenNum(), 4);
    EXPECT_EQ(s.StrenCountTime(), 0);
    EXPECT_EQ(sd->curStrnNum, 4);
    EXPECT_EQ(sd->strnCntTime, 0);
    EXPECT_EQ(events, 3);
}

TEST_F(StaminaTest, AtTheCapStepsOnlySendTheEvent) {
    StrengthGOSc& s = Start(5, 0, 0);
    Pass(10);
    EXPECT_EQ(s.CurrStrenNum(), 5);
    EXPECT_EQ(s.StrenCountTime(), 0);
    // One event from the start plus one for each of the ten steps.
    EXPECT_EQ(events, 11);
}

TEST_F(StaminaTest, BackgroundCatchesUpOnReturn) {
    StrengthGOSc& s = Start(1, 500, 0);
    auto& clock = tv::GameClock::Ins();
    s.OnApplicationPause(true);
    clock.paused(true);
    Pass(1250);  // no step runs in the background
    EXPECT_EQ(s.StrenCountTime(), 500);
    EXPECT_EQ(events, 1);
    clock.paused(false);
    s.OnApplicationPause(false);
    EXPECT_EQ(s.CurrStrenNum(), 3);  // g = 1750
    EXPECT_EQ(s.StrenCountTime(), 550);
    EXPECT_EQ(events, 2);
    // The record holds the caught-up values before the next save stamps a new time on it.
    EXPECT_EQ(sd->curStrnNum, 3);
    EXPECT_EQ(sd->strnCntTime, 550);
    // The 1250 seconds were counted on return, so one more second must add just 1.
    Pass(1);
    EXPECT_EQ(s.StrenCountTime(), 551);
}

TEST_F(StaminaTest, ResumeWithoutPauseCountsNothing) {
    StrengthGOSc& s = Start(1, 500, 0);
    // Only the network time moves, so no step runs, and without an earlier pause the return must
    // not add the 5000 seconds.
    now += 5000;
    s.OnApplicationPause(false);
    EXPECT_EQ(s.CurrStrenNum(), 1);
    EXPECT_EQ(s.StrenCountTime(), 500);
}

TEST_F(StaminaTest, SpendingAndGaining) {
    StrengthGOSc& s = Start(1, 0, 0);
    EXPECT_TRUE(s.changeStrenNum(-1));
    EXPECT_EQ(s.CurrStrenNum(), 0);
    EXPECT_EQ(sd->curStrnNum, 0);
    const int before = events;
    EXPECT_FALSE(s.changeStrenNum(-1));  // refused: nothing changes, no event
    EXPECT_EQ(s.CurrStrenNum(), 0);
    EXPECT_EQ(events, before);

    Pass(10);
    EXPECT_EQ(s.StrenCountTime(), 10);
    // A gain that stays below the cap keeps the 10 counted seconds; reaching the cap clears them.
    EXPECT_TRUE(s.changeStrenNum(3));
    EXPECT_EQ(s.CurrStrenNum(), 3);
    EXPECT_EQ(s.StrenCountTime(), 10);
    EXPECT_TRUE(s.changeStrenNum(5));  // above the cap is lost
    EXPECT_EQ(s.CurrStrenNum(), 5);
    EXPECT_EQ(s.StrenCountTime(), 0);
    EXPECT_EQ(sd->curStrnNum, 5);
    EXPECT_EQ(sd->strnCntTime, 0);
}

}  // namespace
