// The result dialogs on a level screen, driven by clicks: what they pay, what they write to the
// record and in which order, where the run goes next.
#include "ui/GameOverDlg.h"

#include "LevelDialogsFixture.h"
#include "platform/engine/core/Scene.h"
#include "rules/GameOverRules.h"
#include "ui/EatPanel.h"
#include "ui/RewardDlgs.h"

namespace {

using dlgtest::LevelDialogsTest;

class GameOverDlgTest : public LevelDialogsTest {};

TEST_F(GameOverDlgTest, LevelThreePaysFifteenOrThirtyAfterTheAdAndOnlyOnce) {
    for (bool ad : {false, true}) {
        SCOPED_TRACE(ad ? "ad" : "receive");
        LevelPanel* p = Enter(3, 2);
        ASSERT_TRUE(p);
        const int week = p->lvlMdl().lvlCfgObj()->passLvlNum;
        EatInWeek(p, week, 500);
        ASSERT_TRUE(Shown("PassLvlDlg"));
        auto* dlg = UIMgr::GU<PassLvlDlg>();
        EXPECT_EQ(Label("PassLvlDlg/numTxt"), "×15");
        EXPECT_FALSE(Shown("PassLvlDlg/endlessBtn"));  // level 3 unlocks food cards
        EXPECT_TRUE(dlg->needUnlock);
        // Raised when the dialog opens, written later: saving is off from the meal on.
        EXPECT_EQ(SaveData::Ins().passedLvlNum, 3);
        ASSERT_EQ(store->writes.size(), 1u);  // the meal's start
        EXPECT_EQ(store->writes[0].curLvlNum, 3);
        EXPECT_EQ(store->writes[0].passedLvlNum, 2);
        EXPECT_EQ(store->writes[0].eatOpen, 1);

        if (ad) {
            ASSERT_TRUE(Click(Find("PassLvlDlg/adBtn")));
            EXPECT_EQ(SaveData::Ins().diamond, 0);  // nothing until the ad has finished
            FinishAd();
        } else {
            ASSERT_TRUE(Click(Find("PassLvlDlg/receiveBtn")));
        }
        const int paid = ad ? 30 : 15;
        EXPECT_EQ(SaveData::Ins().diamond, paid);
        EXPECT_EQ(Label("PassLvlDlg/numTxt"), "×" + std::to_string(paid));
        // The dialog is still shrinking away: further presses and a late ad pay nothing.
        Click(Find("PassLvlDlg/receiveBtn"));
        Click(Find("PassLvlDlg/adBtn"));
        FinishAd();
        Run(0.5);
        EXPECT_EQ(SaveData::Ins().diamond, paid);
        EXPECT_EQ(adsPlayed, ad ? 1 : 0);
        EXPECT_FALSE(Shown("PassLvlDlg"));
        EXPECT_FALSE(Shown("EatPanel"));
        EXPECT_FALSE(Shown("LevelPanel"));
        EXPECT_TRUE(LevelListShown());
        // A first pass of a level that unlocks cards: the unlock dialog over the list.
        EXPECT_TRUE(Shown("UnlockCardDlg"));
        UIMgr::GU<UnlockCardDlg>()->OnExit();

        // The run's end (diamonds and the pass in it), then the record once more.
        ASSERT_EQ(store->writes.size(), 3u);
        for (size_t i = 1; i < 3; ++i) {
            EXPECT_EQ(store->writes[i].curLvlNum, 0) << i;
            EXPECT_EQ(store->writes[i].passedLvlNum, 3) << i;
            EXPECT_EQ(store->writes[i].diamond, paid) << i;
            EXPECT_EQ(store->writes[i].eatOpen, 0) << i;
        }
        adsPlayed = 0;
    }
}

TEST_F(GameOverDlgTest, ALevelPassedBeforeRaisesNothingAndAsksForNoUnlock) {
    LevelPanel* p = Enter(3, 5);
    ASSERT_TRUE(p);
    EatInWeek(p, p->lvlMdl().lvlCfgObj()->passLvlNum, 500);
    ASSERT_TRUE(Shown("PassLvlDlg"));
    EXPECT_FALSE(UIMgr::GU<PassLvlDlg>()->needUnlock);
    EXPECT_EQ(SaveData::Ins().passedLvlNum, 5);
    ASSERT_TRUE(Click(Find("PassLvlDlg/receiveBtn")));
    Run(0.5);
    EXPECT_EQ(SaveData::Ins().passedLvlNum, 5);
    EXPECT_EQ(SaveData::Ins().diamond, 15);
    EXPECT_TRUE(LevelListShown());
    EXPECT_FALSE(Shown("UnlockCardDlg"));
    ASSERT_FALSE(store->writes.empty());
    EXPECT_EQ(store->writes.back().passedLvlNum, 5);
}

// Level 10 unlocks no food cards: its pass offers endless play, which records the pass, pays
// nothing and goes on; the endless run's shortage then ends in the endless result.
TEST_F(GameOverDlgTest, TheEndlessButtonGoesOnAndTheEndlessResultPaysItsBonus) {
    LevelPanel* p = Enter(10, 9);
    ASSERT_TRUE(p);
    const int passWeek = p->lvlMdl().lvlCfgObj()->passLvlNum;
    EatInWeek(p, passWeek, 5000);
    ASSERT_TRUE(Shown("PassLvlDlg/endlessBtn"));
    auto* dlg = UIMgr::GU<PassLvlDlg>();
    EXPECT_FALSE(dlg->needUnlock);
    EXPECT_EQ(Label("PassLvlDlg/numTxt"), "×50");
    // The receive button moved beside the endless button.
    EXPECT_LT(Find("PassLvlDlg/receiveBtn")->transform().localPosition().x, 0.0f);

    ASSERT_TRUE(Click(Find("PassLvlDlg/endlessBtn")));
    Click(Find("PassLvlDlg/receiveBtn"));  // while it shrinks away: nothing
    EXPECT_EQ(SaveData::Ins().diamond, 0);
    EXPECT_EQ(SaveData::Ins().passedLvlNum, 10);
    EXPECT_TRUE(p->lvlMdl().endless);
    Run(0.5);
    EXPECT_FALSE(Shown("PassLvlDlg"));
    // The week banner closes the meal page at its darkest; the item offer follows, then the draw.
    Run(8);
    EXPECT_FALSE(Shown("EatPanel"));
    EXPECT_EQ(SaveData::Ins().curWeekNum, passWeek + 1);
    EXPECT_FALSE(LevelListShown());
    EXPECT_EQ(SaveData::Ins().curLvlNum, 10);

    // The endless week's meal with too little food.
    SaveData::Ins().endlessRec[10] = 3;
    store->writes.clear();
    EatInWeek(p, passWeek + 1, 0);
    ASSERT_TRUE(Shown("EndlessOverDlg"));
    EXPECT_EQ(Label("EndlessOverDlg/contentTxt"), "本次无尽模式坚持到：第12周");
    // 10 × 5 plus the whole part of 12 × 10 × 0.13.
    EXPECT_EQ(Label("EndlessOverDlg/numTxt"), "×65");
    EXPECT_EQ(SaveData::Ins().endlessRec.at(10), 12);
    ASSERT_TRUE(Click(Find("EndlessOverDlg/receiveBtn")));
    Run(0.5);
    EXPECT_EQ(SaveData::Ins().diamond, 65);
    EXPECT_EQ(SaveData::Ins().curLvlNum, 0);
    EXPECT_TRUE(LevelListShown());
    EXPECT_FALSE(Shown("UnlockCardDlg"));
    EXPECT_FALSE(Shown("EndlessOverDlg"));
    EXPECT_FALSE(Shown("LevelPanel"));
    // The meal's start, then the run's end with the record, the diamonds and the pass in it.
    ASSERT_EQ(store->writes.size(), 2u);
    EXPECT_EQ(store->writes[0].curLvlNum, 10);
    EXPECT_EQ(store->writes[1].curLvlNum, 0);
    EXPECT_EQ(store->writes[1].diamond, 65);
    EXPECT_EQ(store->writes[1].passedLvlNum, 10);
    EXPECT_EQ(store->writes[1].endlessRec.value("10", 0), 12);
}

// Level 2: 10 diamonds, plus the endless bonus up to as much again; the record keeps the best.
TEST_F(GameOverDlgTest, EndlessBonusIsCappedAndTheRecordKeepsTheBestWeek) {
    struct Case {
        int week, before, pays, record;
    };
    const Case cases[] = {
        {20, 0, 15, 20},   // 20 × 2 × 0.13 = 5.2
        {60, 0, 20, 60},   // 15.6, capped at 10
        {20, 30, 15, 30},  // an earlier, longer run stays the record
        {1, 0, 10, 1},     // 0.26: no bonus
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.week);
        LevelPanel* p = Enter(2, 2);
        ASSERT_TRUE(p);
        if (c.before) SaveData::Ins().endlessRec[2] = c.before;
        SaveData::Ins().curWeekNum = c.week;
        LevelDialogs::Ins().OpenEndlessOverDlg(*p->lvlMdl().lvlCfgObj());
        EXPECT_EQ(Label("EndlessOverDlg/numTxt"), "×" + std::to_string(c.pays));
        EXPECT_EQ(SaveData::Ins().endlessRec.at(2), c.record);
        ASSERT_TRUE(Click(Find("EndlessOverDlg/adBtn")));
        FinishAd();
        EXPECT_EQ(SaveData::Ins().diamond, 2 * c.pays);
        Run(0.5);
    }
}

TEST_F(GameOverDlgTest, AnAdThatDoesNotFinishPaysNothingAndReceiveStillWorks) {
    LevelPanel* p = Enter(3, 2);
    ASSERT_TRUE(p);
    LevelDialogs::Ins().OpenPassLvlDlg(*p->lvlMdl().lvlCfgObj());
    ASSERT_TRUE(Click(Find("PassLvlDlg/adBtn")));
    pendingAd = nullptr;  // closed before its end
    Run(0.5);
    EXPECT_TRUE(Shown("PassLvlDlg"));
    EXPECT_EQ(SaveData::Ins().diamond, 0);
    ASSERT_TRUE(Click(Find("PassLvlDlg/receiveBtn")));
    EXPECT_EQ(SaveData::Ins().diamond, 15);
}

TEST_F(GameOverDlgTest, AnAdEndingAfterTheReceiveButtonPaysNothingMore) {
    LevelPanel* p = Enter(3, 2);
    ASSERT_TRUE(p);
    LevelDialogs::Ins().OpenPassLvlDlg(*p->lvlMdl().lvlCfgObj());
    ASSERT_TRUE(Click(Find("PassLvlDlg/adBtn")));
    ASSERT_TRUE(Click(Find("PassLvlDlg/receiveBtn")));
    FinishAd();
    EXPECT_EQ(SaveData::Ins().diamond, 15);
    EXPECT_EQ(Label("PassLvlDlg/numTxt"), "×15");
    EXPECT_TRUE(LevelListShown());
}

TEST_F(GameOverDlgTest, AValueThatIsNotALevelIsRefused) {
    ASSERT_TRUE(Enter(1, 0));
    auto* dlg = UIMgr::GU<PassLvlDlg>();
    ASSERT_TRUE(dlg);
    EXPECT_THROW(dlg->PopUp(std::any(3)), std::invalid_argument);
    EXPECT_THROW(dlg->PopUp(std::any(static_cast<const LvlCfgObj*>(nullptr))),
                 std::invalid_argument);
    EXPECT_FALSE(Shown("PassLvlDlg"));
}

// A failed regular run ends through the tip dialog: its close ends the run and opens the list.
TEST_F(GameOverDlgTest, AFailedRunClosesThroughTheTipDialog) {
    LevelPanel* p = Enter(1, 0);
    ASSERT_TRUE(p);
    EatInWeek(p, 1, 2);
    ASSERT_TRUE(Shown("TipDlg"));
    EXPECT_EQ(Label("TipDlg/titleTxt"), "挑战失败");
    EXPECT_EQ(SaveData::Ins().curLvlNum, 1);
    ASSERT_TRUE(Click(Find("TipDlg/CloseBtn")));
    Run(0.5);
    EXPECT_EQ(SaveData::Ins().curLvlNum, 0);
    EXPECT_TRUE(LevelListShown());
    EXPECT_FALSE(Shown("LevelPanel"));
    EXPECT_FALSE(Shown("EatPanel"));
    EXPECT_EQ(SaveData::Ins().diamond, 0);
}

}  // namespace
