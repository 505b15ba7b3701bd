// The stamina service on the scene: the app's background and return reach the service, which
// catches up on the time away.
#include "foundation/startup/StrengthSc.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "player/SaveData.h"
#include "rules/ThreadState.h"
#include "rules/meta/StrengthGOSc.h"
#include "support/EngineFixture.h"

namespace {

class StrengthScTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetThreadState(1, 2);
        StrengthGOSc::Ins().SetNowFunc([this] { return now; });
    }
    void TearDown() override {
        ResetThreadState(1, 2);
        EngineTest::TearDown();
    }
    int64_t now = 0;  // the record has no save time: no gap at the start
};

TEST_F(StrengthScTest, TimeInTheBackgroundCountsOnReturn) {
    SaveData& sd = SaveData::Ins();
    sd.curStrnNum = 1;
    sd.strnCntTime = 500;
    StrengthSc::Ins().InitOnce(600, 5, &sd);
    ASSERT_EQ(StrengthGOSc::Ins().CurrStrenNum(), 1);
    ASSERT_EQ(StrengthGOSc::Ins().StrenCountTime(), 500);

    scene().ApplicationPause(true);
    now += 1250;
    Run(2.0);  // no step runs while the app is away
    scene().ApplicationPause(false);
    // 500 + 1250 = 1750 s: two points more and 550 s towards the next.
    EXPECT_EQ(StrengthGOSc::Ins().CurrStrenNum(), 3);
    EXPECT_EQ(StrengthGOSc::Ins().StrenCountTime(), 550);
    EXPECT_EQ(StrengthGOSc::Ins().TimeTxt(), "00:50");
    EXPECT_EQ(sd.curStrnNum, 3);
    EXPECT_EQ(sd.strnCntTime, 550);
}

}  // namespace
