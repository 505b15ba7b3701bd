// The start screen: its label and talent button from the record, and where its buttons lead.
#include "ui/StartPanel.h"

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "rules/LevelModel.h"
#include "ui/LevelChoosePanel.h"
#include "ui/TalentPanel.h"

namespace {

class StartPanelTest : public uitest::MenuTest {
  protected:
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
