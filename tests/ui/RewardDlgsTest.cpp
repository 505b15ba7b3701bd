// The reward dialogs driven by clicks: the diamond ad with its own daily limit, the stamina ad, and
// the unlock dialog's list and its one-time grants.
#include "ui/RewardDlgs.h"

#include "MetaFixture.h"
#include "config/ICardCfg.h"
#include "rules/CardModel.h"
#include "rules/offers/AddCardRules.h"
#include "ui/CardDetail.h"
#include "ui/DiamondSc.h"

namespace {

class RewardDlgsTest : public metatest::MetaTest {
  protected:
    AddDiamondDlg* OpenDiamondDlg() {
        AddDiamondDlg* d = UIMgr::GU<AddDiamondDlg>();
        EXPECT_TRUE(d);
        if (d) d->PopUp(std::any{});
        Run(0.4);
        return d;
    }
};

TEST_F(RewardDlgsTest, DiamondAdPaysOnceAndKeepsItsOwnDailyLimit) {
    sd().diamond = 40;
    sd().addDiamondTime = 9;
    AddDiamondDlg* d = OpenDiamondDlg();
    ASSERT_TRUE(d);
    tv::SceneObject& o = d->gameObject();
    EXPECT_EQ(TextOf(&o, "diamondNumTxt"), "+100");
    EXPECT_EQ(TextOf(&o, "todayTimes"), "9/10");
    EXPECT_EQ(TextOf(&o, "DiamondSc/numTxt"), "40");  // the dialog's own counter

    ASSERT_TRUE(ClickPath(&o, "adBtn"));
    EXPECT_EQ(ads.played, 1);
    EXPECT_EQ(sd().diamond, 40);  // nothing before the reward
    AdMgr::Ins().OnReward();
    AdMgr::Ins().OnReward();  // a repeated report pays nothing more
    EXPECT_EQ(sd().diamond, 140);
    EXPECT_EQ(sd().addDiamondTime, 10);
    EXPECT_EQ(TextOf(&o, "todayTimes"), "10/10");
    EXPECT_EQ(TextOf(&o, "DiamondSc/numTxt"), "140");
    EXPECT_TRUE(Showing("钻石+100"));
    AdMgr::Ins().OnAdClose();
    Run(0.5);
    EXPECT_FALSE(o.activeSelf());  // the reward closed it
    ReadyNextAd();

    // Reopened at the limit: the press only tells so, and no ad is shown.
    d = OpenDiamondDlg();
    ASSERT_TRUE(ClickPath(&o, "adBtn"));
    EXPECT_EQ(ads.played, 1);
    EXPECT_TRUE(Showing(AddDiamondDlg::LIMIT_TIP));
    EXPECT_EQ(sd().diamond, 140);
    EXPECT_TRUE(o.activeSelf());
}

TEST_F(RewardDlgsTest, DiamondAdClosedEarlyPaysNothingAndUsesNoDailyTurn) {
    AddDiamondDlg* d = OpenDiamondDlg();
    ASSERT_TRUE(d);
    ASSERT_TRUE(ClickPath(&d->gameObject(), "adBtn"));
    EXPECT_EQ(ads.played, 1);
    AdMgr::Ins().OnAdClose();  // no reward report
    Run(0.5);
    EXPECT_EQ(sd().diamond, 0);
    EXPECT_EQ(sd().addDiamondTime, 0);
    EXPECT_TRUE(d->gameObject().activeSelf());
    EXPECT_EQ(TextOf(&d->gameObject(), "todayTimes"), "0/10");
}

TEST_F(RewardDlgsTest, TheRewardArrivingAfterTheDialogClosedIsStillPaid) {
    AddDiamondDlg* d = OpenDiamondDlg();
    ASSERT_TRUE(d);
    ASSERT_TRUE(ClickPath(&d->gameObject(), "adBtn"));
    ASSERT_TRUE(ClickPath(&d->gameObject(), "CloseBtn"));
    Run(0.5);
    ASSERT_FALSE(d->gameObject().activeSelf());
    RewardAd();
    EXPECT_EQ(sd().diamond, 100);
    EXPECT_EQ(sd().addDiamondTime, 1);
    EXPECT_FALSE(d->gameObject().activeSelf());
}

TEST_F(RewardDlgsTest, StaminaAdFillsTheBarOnceAndCloses) {
    StrengthGOSc& s = StrengthGOSc::Ins();
    s.InitOnce(600, 5, &sd());
    ASSERT_TRUE(s.changeStrenNum(-s.CurrStrenNum()));
    ASSERT_EQ(s.CurrStrenNum(), 0);
    AddStrenthDlg* d = UIMgr::GU<AddStrenthDlg>();
    ASSERT_TRUE(d);
    d->PopUp(std::any{});
    Run(0.4);
    EXPECT_EQ(TextOf(&d->gameObject(), "StrenthUI/numTxt"), "0/5");  // the dialog's own label
    ASSERT_TRUE(ClickPath(&d->gameObject(), "adBtn"));
    EXPECT_EQ(ads.played, 1);
    EXPECT_EQ(s.CurrStrenNum(), 0);
    AdMgr::Ins().OnReward();
    AdMgr::Ins().OnReward();
    EXPECT_EQ(s.CurrStrenNum(), 5);
    EXPECT_EQ(s.StrenCountTime(), 0);
    EXPECT_EQ(sd().curStrnNum, 5);  // written into the record
    EXPECT_EQ(TextOf(&d->gameObject(), "StrenthUI/numTxt"), "5/5");
    EXPECT_TRUE(Showing(AddStrenthDlg::FULL_TIP));
    Run(0.5);
    EXPECT_FALSE(d->gameObject().activeSelf());
}

TEST_F(RewardDlgsTest, AnAdThatIsNotReadyLeavesTheDialogOpen) {
    RunNotice::sink(&TipWordNoticeSink::Ins());  // the game's notice view (the ad manager's tips)
    AdMgr::Ins().adCached = false;
    AddStrenthDlg* d = UIMgr::GU<AddStrenthDlg>();
    ASSERT_TRUE(d);
    d->PopUp(std::any{});
    Run(0.4);
    ASSERT_TRUE(ClickPath(&d->gameObject(), "adBtn"));
    EXPECT_EQ(ads.played, 0);
    EXPECT_TRUE(Showing("广告还没准备好!"));
    Run(0.5);
    EXPECT_TRUE(d->gameObject().activeSelf());
}

// ---- the unlock dialog ----

std::vector<int> Ids(const std::vector<const ICardCfg*>& entries) {
    std::vector<int> out;
    for (const ICardCfg* c : entries) out.push_back(c ? c->idCfg() : 0);
    return out;
}

TEST_F(RewardDlgsTest, UnlockEntriesPadTheFoodRowToThree) {
    // Built from the shipped level rows, whatever they hold.
    for (const auto& [id, lvl] : CfgMgr::Ins().lvlCfgObjs) {
        SCOPED_TRACE("level " + std::to_string(id));
        std::vector<int> want = lvl.foodIdArr;
        while (want.size() < 3) want.push_back(0);
        want.insert(want.end(), lvl.itemIdArr.begin(), lvl.itemIdArr.end());
        EXPECT_EQ(Ids(UnlockCardDlg::Entries(id)), want);
    }
}

TEST_F(RewardDlgsTest, UnlockShowsTheLevelsCardsAndGrantsOncePerPass) {
    StrengthGOSc& s = StrengthGOSc::Ins();
    s.InitOnce(600, 5, &sd());
    s.changeStrenNum(-3);
    const int before = s.CurrStrenNum();
    std::vector<std::pair<std::vector<int>, std::vector<int>>> pooled;
    UnlockCardDlg::offerPool() = [&](const std::vector<int>& f, const std::vector<int>& i) {
        pooled.push_back({f, i});
    };
    // Shipped rows that unlock items and two food cards (the food row keeps a gap) or three.
    auto rowWith = [](size_t foods) {
        for (const auto& [id, l] : CfgMgr::Ins().lvlCfgObjs)
            if (l.foodIdArr.size() == foods && !l.itemIdArr.empty()) return id;
        return 0;
    };
    const int gapLvl = rowWith(2), fullLvl = rowWith(3);
    ASSERT_GT(gapLvl, 0);
    ASSERT_GT(fullLvl, 0);
    sd().passedLvlNum = gapLvl;  // the pass dialog has raised it
    const LvlCfgObj& lvl = CfgMgr::Ins().lvlCfgObjs.at(gapLvl);
    const size_t cellsWanted = 3 + lvl.itemIdArr.size();

    UnlockCardDlg* d = UIMgr::GU<UnlockCardDlg>();
    ASSERT_TRUE(d);
    d->PopUp(std::any{});
    EXPECT_EQ(s.CurrStrenNum(), before + 1);
    ASSERT_EQ(pooled.size(), 1u);
    EXPECT_EQ(pooled[0].first, lvl.foodIdArr);
    EXPECT_EQ(pooled[0].second, lvl.itemIdArr);

    // Food, food, an empty place, then the items: each card on the view of its kind.
    ASSERT_TRUE(d->btnList);
    const auto& cells = d->btnList->viewList();
    ASSERT_EQ(cells.size(), cellsWanted);
    auto shown = [](YCellParSc* c) -> CardModel* {
        auto* cell = dynamic_cast<CardBtnCell*>(c);
        return cell ? cell->model() : nullptr;
    };
    auto name = [&](YCellParSc* c) { return shown(c) ? shown(c)->cfg()->nameCfg() : ""; };
    const auto& cfg = CfgMgr::Ins();
    EXPECT_EQ(name(cells[0]), cfg.foodCardCfgObjs.at(lvl.foodIdArr[0]).Name);
    EXPECT_EQ(name(cells[1]), cfg.foodCardCfgObjs.at(lvl.foodIdArr[1]).Name);
    EXPECT_FALSE(shown(cells[2]));
    EXPECT_TRUE(cells[2]->gameObject().activeSelf());  // the place is kept, its content hidden
    EXPECT_FALSE(cells[2]->gameObject().Find("cardFrame")->activeSelf());
    for (size_t i = 0; i < lvl.itemIdArr.size(); ++i)
        EXPECT_EQ(name(cells[3 + i]), cfg.itemCardCfgObjs.at(lvl.itemIdArr[i]).Name);
    EXPECT_TRUE(shown(cells[0])->asFood() && shown(cells[3])->asItem());
    EXPECT_EQ(TextOf(&cells[0]->gameObject(), "cardFrame/nameText"), name(cells[0]));

    // A tap on a card opens its detail over the dialog.
    ASSERT_TRUE(Click(&cells[0]->gameObject()));
    bool detail = false;
    tv::SceneObject* layer = UIMgr::Ins().dialogUI.get();
    for (size_t i = 0; i < layer->childCount(); ++i)
        if (auto* p = layer->GetChild(i)->GetComponent<DetailDadPanel>();
            p && p->gameObject().activeSelf()) {
            detail = true;
            ASSERT_TRUE(ClickPath(&p->gameObject(), "CloseBtn"));
        }
    EXPECT_TRUE(detail);
    Run(0.05);

    // The stamina tip comes half a second later, not at once.
    EXPECT_FALSE(Showing(UnlockCardDlg::STRN_TIP));
    Run(0.4);
    EXPECT_FALSE(Showing(UnlockCardDlg::STRN_TIP));
    Run(0.1);
    EXPECT_TRUE(Showing(UnlockCardDlg::STRN_TIP));

    // Closing changes nothing; opening again for the same pass grants nothing again.
    ASSERT_TRUE(ClickPath(&d->gameObject(), "CloseBtn"));
    Run(0.5);
    EXPECT_FALSE(d->gameObject().activeSelf());
    d->PopUp(std::any{});
    EXPECT_EQ(s.CurrStrenNum(), before + 1);
    EXPECT_EQ(pooled.size(), 1u);
    EXPECT_EQ(d->btnList->viewList().size(), cellsWanted);

    // The next pass grants again.
    sd().passedLvlNum = fullLvl;
    d->PopUp(std::any{});
    EXPECT_EQ(s.CurrStrenNum(), before + 2);
    EXPECT_EQ(pooled.size(), 2u);
    // three food cards and the items, no gap
    EXPECT_EQ(d->btnList->viewList().size(),
              3 + CfgMgr::Ins().lvlCfgObjs.at(fullLvl).itemIdArr.size());
    UnlockCardDlg::offerPool() = nullptr;
}

TEST_F(RewardDlgsTest, UnlockWithFullStaminaStillSaysSoAndStaysAtTheTop) {
    StrengthGOSc& s = StrengthGOSc::Ins();
    s.InitOnce(600, 5, &sd());
    ASSERT_EQ(s.CurrStrenNum(), 5);
    sd().passedLvlNum = 2;
    AddCardRules::dataChanged() = false;
    UnlockCardDlg* d = UIMgr::GU<UnlockCardDlg>();
    ASSERT_TRUE(d);
    d->PopUp(std::any{});
    EXPECT_TRUE(AddCardRules::dataChanged());  // no offer screen: the pools are rebuilt
    EXPECT_EQ(s.CurrStrenNum(), 5);
    Run(0.6);
    EXPECT_TRUE(Showing(UnlockCardDlg::STRN_TIP));
}

}  // namespace
