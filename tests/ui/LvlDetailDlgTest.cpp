// The level detail: its texts, the challenge that spends one stamina point and starts the run,
// and the refusal without stamina.
#include "ui/LvlDetailDlg.h"

#include <gtest/gtest.h>

#include <any>
#include <stdexcept>

#include "MenuFixture.h"
#include "rules/LevelModel.h"
#include "ui/LevelChoosePanel.h"

namespace {

class LvlDetailDlgTest : public uitest::MenuTest {
  protected:
    // Records the levels below lvl as passed before the chooser opens, so Open(3) stores 2, then
    // hands the dialog the config row as a const LvlCfgObj* inside a std::any. Tests set the
    // stamina first, because the dialog shows it.
    LvlDetailDlg* Open(int lvl) {
        SaveData::Ins().passedLvlNum = lvl - 1;
        UIMgr::GU<LevelChoosePanel>()->PopUp();
        LvlDetailDlg* d = UIMgr::GU<LvlDetailDlg>();
        d->PopUp(std::any(Lvl(lvl)));
        Run(0.5);
        return d;
    }
};

TEST_F(LvlDetailDlgTest, ShowsTheLevelsWeeksAndDiamonds) {
    Stamina(5);
    Open(3);
    EXPECT_EQ(Label("LvlDetailDlg", "titleTxt"), "难度-3");
    EXPECT_EQ(Label("LvlDetailDlg", "diamondNumTxt"), "×15");
    EXPECT_EQ(Label("LvlDetailDlg", "passTxt"),
              "坚持到第" + std::to_string(Lvl(3)->passLvlNum) + "周");
    EXPECT_EQ(Label("LvlDetailDlg", "StrenthUI/numTxt"), "5/5");
}

TEST_F(LvlDetailDlgTest, AChallengeSpendsAPointAndStartsANewRun) {
    Stamina(5);
    Open(2);
    ASSERT_TRUE(Press("LvlDetailDlg", "challengeBtn"));
    EXPECT_EQ(StrengthGOSc::Ins().CurrStrenNum(), 4);
    EXPECT_EQ(SaveData::Ins().curStrnNum, 4);
    EXPECT_EQ(SaveData::Ins().curLvlNum, 2);
    EXPECT_TRUE(Shown("LevelPanel"));
    EXPECT_FALSE(Shown("LevelChoosePanel"));  // closed at once, no slide
    EXPECT_TRUE(TipShown("体力-1"));
    LevelPanel* lp = LevelPanel::Ins();
    ASSERT_TRUE(lp);
    EXPECT_FALSE(lp->isContinue());
    EXPECT_EQ(lp->lvlMdl().lvlCfgObj()->Id, 2);
    // The chooser had to be gone before any time passed, while the dialog gets half a second to
    // finish closing.
    Run(0.5);
    EXPECT_FALSE(Shown("LvlDetailDlg"));
    // The countdown to the next point runs from the spend on.
    Run(1.0);
    // Half a second and then one second have run since the press, so at least one whole second
    // must have been counted.
    EXPECT_GE(StrengthGOSc::Ins().StrenCountTime(), 1);
    EXPECT_NE(StrengthGOSc::Ins().TimeTxt(), "");
}

TEST_F(LvlDetailDlgTest, ASecondPressWhileTheDialogClosesSpendsNothingMore) {
    Stamina(5);
    Open(1);
    ASSERT_TRUE(Press("LvlDetailDlg", "challengeBtn"));
    Run(0.05);  // still shrinking away
    // The result is ignored because it does not matter whether the click lands, only that the
    // count stays at 5 - 1 = 4; a second spend would leave 3.
    Press("LvlDetailDlg", "challengeBtn");
    EXPECT_EQ(StrengthGOSc::Ins().CurrStrenNum(), 4);
    Run(0.5);
    EXPECT_FALSE(Shown("LvlDetailDlg"));
    // Opened again, it takes a challenge again.
    UIMgr::GU<LvlDetailDlg>()->PopUp(std::any(Lvl(1)));
    Run(0.5);
    ASSERT_TRUE(Press("LvlDetailDlg", "challengeBtn"));
    // The block on repeated presses ends with the reopening: 4 - 1 = 3.
    EXPECT_EQ(StrengthGOSc::Ins().CurrStrenNum(), 3);
}

TEST_F(LvlDetailDlgTest, WithoutStaminaTheStaminaDialogOpensAndNothingElse) {
    Stamina(0, 100);
    Open(1);
    ASSERT_TRUE(Press("LvlDetailDlg", "challengeBtn"));
    Run(0.5);
    EXPECT_TRUE(Shown("AddStrenthDlg"));
    EXPECT_TRUE(Shown("LvlDetailDlg"));
    EXPECT_TRUE(Shown("LevelChoosePanel"));
    EXPECT_FALSE(Shown("LevelPanel"));
    EXPECT_EQ(StrengthGOSc::Ins().CurrStrenNum(), 0);
    // A refused challenge leaves the record's level at 0, where an accepted one writes the level's
    // id.
    EXPECT_EQ(SaveData::Ins().curLvlNum, 0);
}

TEST_F(LvlDetailDlgTest, DataThatIsNotALevelRowOpensNothing) {
    LvlDetailDlg* d = UIMgr::GU<LvlDetailDlg>();
    // Neither an int nor an empty std::any holds a level row pointer, and the dialog has to throw
    // before it shows itself or creates its mask.
    EXPECT_THROW(d->PopUp(std::any(3)), std::invalid_argument);
    EXPECT_THROW(d->PopUp(std::any{}), std::invalid_argument);
    EXPECT_FALSE(Shown("LvlDetailDlg"));
    EXPECT_EQ(d->mask(), nullptr);
}

}  // namespace
