// The settings dialog of a run, opened by the level screen's settings button: the speed toggles,
// abandoning the run and going back with the run kept.
#include "ui/SettingDlg.h"

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "platform/Clock.h"
#include "rules/LevelModel.h"

namespace {

class SettingDlgTest : public uitest::MenuTest {
  protected:
    // A run of level 1 with its first deal done, and the settings opened from its button.
    LevelPanel* OpenInRun() {
        Stamina(5);
        SaveData::Ins().curLvlNum = 1;
        LevelPanel* lp = UIMgr::GU<LevelPanel>();
        if (!lp) return nullptr;
        lp->OnEnter(false);
        Run(4);
        if (!lp->logic().allowSetting()) return nullptr;
        if (!Press("LevelPanel", "settingBtn")) return nullptr;
        Run(0.5);
        return lp;
    }
    tv::SceneObject* Toggle(const char* name) { return Panel("SettingDlg")->Find(name); }
};

TEST_F(SettingDlgTest, TheSettingsButtonOpensItAndTheTogglesSetTheSpeed) {
    LevelPanel* lp = OpenInRun();
    ASSERT_TRUE(lp);
    ASSERT_TRUE(Shown("SettingDlg"));
    EXPECT_EQ(Label("SettingDlg", "speedGroup/normalTgl"), "正常");
    EXPECT_EQ(Label("SettingDlg", "speedGroup/fastTgl"), "快进");
    EXPECT_EQ(tv::GameClock::Ins().timeScale(), 1.0f);  // the first toggle was pressed
    ASSERT_TRUE(Click(Toggle("speedGroup/fastTgl")));
    EXPECT_EQ(tv::GameClock::Ins().timeScale(), 4.0f);
    EXPECT_EQ(lp->lvlMdl().timeScale, 4);
    ASSERT_TRUE(Click(Toggle("speedGroup/normalTgl")));
    EXPECT_EQ(tv::GameClock::Ins().timeScale(), 1.0f);
    ASSERT_TRUE(Press("SettingDlg", "CloseBtn"));
    Run(0.5);
    EXPECT_FALSE(Shown("SettingDlg"));
    EXPECT_TRUE(Shown("LevelPanel"));
}

// While a round is under way (from the draw until the settle button opens) the button is dead.
TEST_F(SettingDlgTest, TheSettingsButtonOpensNothingWhileTheRoundIsUnderWay) {
    LevelPanel* lp = OpenInRun();
    ASSERT_TRUE(lp);
    ASSERT_TRUE(Press("SettingDlg", "CloseBtn"));
    Run(0.5);
    ASSERT_TRUE(Press("LevelPanel", "drawBtn"));
    Run(0.5);
    EXPECT_FALSE(lp->logic().allowSetting());
    ASSERT_TRUE(Press("LevelPanel", "settingBtn"));
    Run(0.5);
    EXPECT_FALSE(Shown("SettingDlg"));
    Run(4);
    ASSERT_TRUE(lp->logic().settleBtnInteractable());
    EXPECT_TRUE(lp->logic().allowSetting());
    ASSERT_TRUE(Press("LevelPanel", "settingBtn"));
    Run(0.5);
    EXPECT_TRUE(Shown("SettingDlg"));
}

TEST_F(SettingDlgTest, AbandonEndsTheRunAndOpensTheLevelList) {
    LevelPanel* lp = OpenInRun();
    ASSERT_TRUE(lp);
    ASSERT_TRUE(Press("SettingDlg", "AbandonBtn"));
    Run(0.6);
    EXPECT_EQ(SaveData::Ins().curLvlNum, 0);
    EXPECT_TRUE(SaveData::Ins().curFdCrd.empty());
    EXPECT_EQ(lp->headlessDialogs().levelScreenClosed, 1);
    EXPECT_FALSE(Shown("LevelPanel"));
    EXPECT_FALSE(Shown("SettingDlg"));
    EXPECT_TRUE(Shown("LevelChoosePanel"));
    EXPECT_NE(store->Get("save").find("\"curLvlNum\": 0"), std::string::npos);
}

TEST_F(SettingDlgTest, BackKeepsTheRunForLaterAndShowsTheStartScreen) {
    LevelPanel* lp = OpenInRun();
    ASSERT_TRUE(lp);
    const size_t writes = store->writes();
    ASSERT_TRUE(Press("SettingDlg", "BackBtn"));
    Run(0.6);
    EXPECT_EQ(SaveData::Ins().curLvlNum, 1);
    EXPECT_GT(store->writes(), writes);
    EXPECT_NE(store->Get("save").find("\"curLvlNum\": 1"), std::string::npos);
    EXPECT_EQ(lp->headlessDialogs().levelScreenClosed, 1);
    EXPECT_FALSE(Shown("LevelPanel"));
    EXPECT_TRUE(Shown("StartPanel"));
    EXPECT_EQ(Label("StartPanel", "startBtn"), "继续游戏\n(难度1)");
}

}  // namespace
