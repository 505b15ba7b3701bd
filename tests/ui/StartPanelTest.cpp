// The start screen: its label and talent button from the record, and where its buttons lead.
#include "ui/StartPanel.h"

#include <gtest/gtest.h>

#include <functional>

#include "MenuFixture.h"
#include "rules/LevelModel.h"
#include "ui/LevelChoosePanel.h"
#include "ui/LevelDialogs.h"
#include "ui/TalentPanel.h"
#include "ui/TipWordTextSc.h"

namespace {

class StartPanelTest : public uitest::MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        RunNotice::sink(&TipWordNoticeSink::Ins());  // the game's notices, as the startup sets
    }
    void Show() { UIMgr::Ins().ShowPanel<StartPanel>(); }
};

TEST_F(StartPanelTest, LabelAndTalentButtonFollowTheRecord) {
    struct Case {
        int passed, cur;
        const char* label;
        bool talent;
    } cases[] = {
        {0, 0, "开始游戏", false},
        {2, 0, "开始游戏", true},
        {2, 3, "继续游戏\n(难度3)", true},
    };
    for (const Case& c : cases) {
        SaveData::Ins().passedLvlNum = c.passed;
        SaveData::Ins().curLvlNum = c.cur;
        Show();
        EXPECT_EQ(Label("StartPanel", "startBtn"), c.label) << c.passed << "/" << c.cur;
        EXPECT_EQ(Panel("StartPanel")->Find("talentBtn")->activeSelf(), c.talent);
        EXPECT_FALSE(Panel("StartPanel")->Find("testBtn")->activeSelf());
    }
}

TEST_F(StartPanelTest, AStoredRunOfALevelNotInTheTablesIsDroppedAndTheScreenShows) {
    SaveData::Ins().passedLvlNum = 2;
    SaveData::Ins().curLvlNum = 9999;
    SaveData::Ins().curWeekNum = 4;
    Show();
    EXPECT_TRUE(Shown("StartPanel"));
    EXPECT_EQ(Label("StartPanel", "startBtn"), "开始游戏");
    EXPECT_EQ(SaveData::Ins().curLvlNum, 0);
    EXPECT_EQ(SaveData::Ins().curWeekNum, 1);
    EXPECT_EQ(SaveData::Ins().passedLvlNum, 2);  // the rest of the record stays
    EXPECT_NE(store->Get("save").find("\"curLvlNum\": 0"), std::string::npos);
    EXPECT_TRUE(TipShown(LevelModel::BROKEN_RUN_TIP));
}

TEST_F(StartPanelTest, StartWithoutARunOpensTheLevelList) {
    Stamina(5);
    Show();
    ASSERT_TRUE(Press("StartPanel", "startBtn"));
    Run(0.5);
    EXPECT_FALSE(Shown("StartPanel"));
    ASSERT_TRUE(Shown("LevelChoosePanel"));
    EXPECT_FALSE(Shown("LevelPanel"));
}

TEST_F(StartPanelTest, StartWithARunContinuesIt) {
    // A run of level 2 left with "back": the record holds it.
    SaveData::Ins().passedLvlNum = 1;
    SaveData::Ins().curLvlNum = 2;
    LevelPanel* lp = UIMgr::GU<LevelPanel>();
    ASSERT_TRUE(lp);
    lp->OnEnter(false);
    Run(3);
    lp->lvlMdl().CachQuit();
    lp->OnExit();  // the run's dialogs close the screen; the display-free ones only count it
    Show();
    EXPECT_EQ(Label("StartPanel", "startBtn"), "继续游戏\n(难度2)");
    ASSERT_TRUE(Press("StartPanel", "startBtn"));
    EXPECT_FALSE(Shown("StartPanel"));
    EXPECT_TRUE(Shown("LevelPanel"));
    EXPECT_TRUE(lp->isContinue());
    EXPECT_EQ(lp->lvlMdl().lvlCfgObj()->Id, 2);
}

// A stored run the rules refuse is dropped with a notice and the level list opens; the rest of
// the record stays and the game goes on.
TEST_F(StartPanelTest, AStoredRunThatCannotBeContinuedIsDroppedNotPlayed) {
    RegisterLevelDialogs();  // the run's own dialogs close the level screen and open the list
    struct Case {
        const char* what;
        std::function<void(SaveData&)> spoil;
    } cases[] = {
        {"draw past the week's last", [](SaveData& sd) { sd.curDrawNum = 99; }},
        {"unknown card",
         [](SaveData& sd) {
             sd.curFdCrd = {{999999, 1}};
         }},
        {"week 0", [](SaveData& sd) { sd.curWeekNum = 0; }},
    };
    for (const Case& c : cases) {
        SaveData& sd = SaveData::Ins();
        sd.passedLvlNum = 1;
        sd.diamond = 7;
        sd.curLvlNum = 2;
        sd.curWeekNum = 2;
        sd.curDrawNum = 1;
        sd.curFdCrd = {{TheUtils::START_FOODS.at(0), 1}};
        c.spoil(sd);
        Show();
        ASSERT_TRUE(Press("StartPanel", "startBtn")) << c.what;
        Run(0.5);
        EXPECT_FALSE(Shown("LevelPanel")) << c.what;
        EXPECT_TRUE(Shown("LevelChoosePanel")) << c.what;
        EXPECT_EQ(sd.curLvlNum, 0) << c.what;
        EXPECT_TRUE(sd.curFdCrd.empty()) << c.what;
        EXPECT_EQ(sd.diamond, 7) << c.what;
        EXPECT_EQ(sd.passedLvlNum, 1) << c.what;
        EXPECT_TRUE(TipShown(LevelModel::BROKEN_RUN_TIP)) << c.what;
        UIMgr::Ins().ClosePanel<LevelChoosePanel>();
    }
}

TEST_F(StartPanelTest, TalentButtonOpensTheTalentScreenOverTheStartScreen) {
    SaveData::Ins().passedLvlNum = 1;
    Show();
    ASSERT_TRUE(Press("StartPanel", "talentBtn"));
    Run(0.5);
    EXPECT_TRUE(Shown("TalentPanel"));
    EXPECT_TRUE(Shown("StartPanel"));
}

TEST_F(StartPanelTest, TheTestButtonShowsOnlyWithTheDevFlag) {
    StartPanel::showTestBtn() = true;
    Show();
    EXPECT_TRUE(Panel("StartPanel")->Find("testBtn")->activeSelf());
    StartPanel::showTestBtn() = false;
}

}  // namespace
