// The stamina label on the menus: the points and the countdown, redrawn every second of real time
// while it is shown, whatever the game speed.
#include "ui/StrenthUITxtSc.h"

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "platform/Clock.h"

namespace {

class StrenthUITxtScTest : public uitest::MenuTest {};

TEST_F(StrenthUITxtScTest, CountsDownInRealTime) {
    Stamina(2, 100);
    UIMgr::Ins().ShowPanel<StartPanel>();
    EXPECT_EQ(Label("StartPanel", "StrenthUI/numTxt"), "2/5");
    EXPECT_EQ(Label("StartPanel", "StrenthUI/timeTxt"), "08:20");
    tv::GameClock::Ins().timeScale(4);  // the game speed does not hurry it
    Run(1.0);
    EXPECT_EQ(Label("StartPanel", "StrenthUI/timeTxt"), "08:19");
    Run(499.0);
    EXPECT_EQ(Label("StartPanel", "StrenthUI/numTxt"), "3/5");
    EXPECT_EQ(Label("StartPanel", "StrenthUI/timeTxt"), "10:00");
}

TEST_F(StrenthUITxtScTest, FullShowsNoTimeAndASpendFromFullStartsTheCountdown) {
    Stamina(5);
    UIMgr::Ins().ShowPanel<StartPanel>();
    EXPECT_EQ(Label("StartPanel", "StrenthUI/numTxt"), "5/5");
    EXPECT_EQ(Label("StartPanel", "StrenthUI/timeTxt"), "");
    ASSERT_TRUE(StrengthGOSc::Ins().changeStrenNum(-1));
    EXPECT_EQ(Label("StartPanel", "StrenthUI/numTxt"), "4/5");
    EXPECT_EQ(Label("StartPanel", "StrenthUI/timeTxt"), "10:00");
}

TEST_F(StrenthUITxtScTest, AHiddenLabelStopsListening) {
    Stamina(3);
    UIMgr::Ins().ShowPanel<StartPanel>();
    UIMgr::Ins().ClosePanel<StartPanel>();
    ASSERT_TRUE(StrengthGOSc::Ins().changeStrenNum(-1));
    EXPECT_EQ(Label("StartPanel", "StrenthUI/numTxt"), "3/5");
    UIMgr::Ins().ShowPanel<StartPanel>();  // shows at once when enabled again
    EXPECT_EQ(Label("StartPanel", "StrenthUI/numTxt"), "2/5");
}

}  // namespace
