/*
 * Checks that ResetThreadState clears what an earlier game could leave on the thread. The test
 * dirties each piece of state, resets with the same seed, and then pokes the old hooks to see that
 * none answers.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/EventManager.h"
#include "foundation/RunNotice.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "player/SaveData.h"
#include "rules/ThreadState.h"
#include "rules/meta/TalentLogic.h"
#include "rules/offers/AddCardRules.h"

namespace {

struct Sink : INoticeSink {
    void Show(const std::string&, float) override {}
};

TEST(ThreadStateTest, ResetPutsBackWhatAGameLeftBehind) {
    ResetThreadState(9);
    const uint64_t firstDraw = tv::GlobalRandom().NextU64();

    Sink sink;
    RunNotice::sink(&sink);
    int fired = 0, diamondCalls = 0, events = 0;
    // Due at 5 but advanced by 1, so the timer is still pending at the reset; the later advance of
    // 10 would fire it.
    tv::GameClock::Ins().After(5, [&] { ++fired; });
    tv::GameClock::Ins().Advance(1);
    SaveData::Ins().diamond = 77;
    AddCardRules::NeedToUpdate();
    DiamondLogic::onChanged([&] { ++diamondCalls; });
    EventManager::AddListener("ThreadStateTest", [&](EventMsg*) { ++events; });
    // Moves the generator on, so equal first draws prove a reseed.
    tv::GlobalRandom().NextU64();

    ResetThreadState(9);
    EXPECT_EQ(tv::GlobalRandom().NextU64(), firstDraw);
    EXPECT_EQ(tv::GameClock::Ins().time(), 0.0);
    EXPECT_EQ(tv::GameClock::Ins().PendingCount(), 0u);
    tv::GameClock::Ins().Advance(10);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(RunNotice::sink(), nullptr);
    EXPECT_NE(SaveData::Ins().diamond, 77);
    EXPECT_FALSE(AddCardRules::dataChanged());
    DiamondLogic::ChangeNum(0);
    EXPECT_EQ(diamondCalls, 0);
    EventManager::SendMessage("ThreadStateTest");
    EXPECT_EQ(events, 0);
    ResetThreadState();
}

}  // namespace
