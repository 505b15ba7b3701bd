/*
 * Checks the talent rules: what raising a card costs, what a reset pays back, when changes are
 * refused, and which cards the lists show in which order. The logic works on the shared save
 * record, so tests set diamonds and levels there, call it and read the same record back. Recording
 * sinks take the place of the screens: notices and tips are kept as text, and a question's confirm
 * action is stored until the test runs it. A raise or reset that goes through also marks the offer
 * pool as changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "player/SaveData.h"
#include "rules/RunScreens.h"
#include "rules/ThreadState.h"
#include "rules/meta/TalentLogic.h"
#include "rules/offers/AddCardRules.h"
#include "support/TableScope.h"

namespace {

struct Notices : INoticeSink {
    std::vector<std::string> shown;
    void Show(const std::string& str, float) override { shown.push_back(str); }
};

// Ask keeps the action without running it, so a test can look at the record before confirming; an
// empty confirm means that nothing was asked.
struct Dialogs : ITalentDialogs {
    std::vector<std::string> tips;
    std::function<void()> confirm;
    std::string askTitle, askText;
    void ShowTip(const std::string& title, const std::string& text) override {
        tips.push_back(title + "|" + text);
    }
    void Ask(const std::string& title, const std::string& text,
             std::function<void()> onConfirm) override {
        askTitle = title;
        askText = text;
        confirm = std::move(onConfirm);
    }
};

class TalentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetThreadState();
        TheUtils::Init();
        sd = &GameData<SaveData>::Ins();
        RunNotice::sink(&notices);
    }
    void TearDown() override { ResetThreadState(); }
    tvtest::TableScope tables;  // a test may change a copy of the tables of its own
    // Gives the i-th food in table order after skipping the empty card at the front, which the
    // talent lists leave out. The index is not checked, so it must be smaller than the number of
    // foods that remain.
    const FoodCardCfgObj& Food(size_t i) const {
        auto it = CfgMgr::Ins().foodCardCfgObjs.begin();
        while (it != CfgMgr::Ins().foodCardCfgObjs.end() && it->first == TheUtils::EMPTY_CRD_ID)
            ++it;
        return std::next(it, static_cast<long>(i))->second;
    }
    const ItemCardCfgObj& Item(size_t i) const {
        return std::next(CfgMgr::Ins().itemCardCfgObjs.begin(), static_cast<long>(i))->second;
    }

    SaveData* sd = nullptr;
    Notices notices;
    Dialogs dialogs;
};

TEST_F(TalentTest, PricesAndLabels) {
    const auto& prices = CfgMgr::Ins().talentPrices;
    ASSERT_EQ(prices.size(), 10u);
    EXPECT_EQ(TalentLogic::Price(0), 100);
    EXPECT_EQ(TalentLogic::Price(9), 130000);
    EXPECT_EQ(TalentLogic::Price(10), 0);
    EXPECT_EQ(TalentLogic::LvlText(0), "<color=#FFFFFF>Lv.0/10</color>");
    EXPECT_EQ(TalentLogic::LvlText(10), "<color=#FF1100>Lv.10/10</color>");
}

TEST_F(TalentTest, RaisingCostsTheNextPriceAndMarksThePool) {
    const auto& f = Food(0);
    // 450 pays for the first two levels, 100 and 300, and leaves 50, too little for the third at
    // 1500.
    sd->diamond = 450;
    TalentLogic t(dialogs);
    EXPECT_EQ(t.OnInnerBtnClk(f), TalentLogic::RaiseResult::Raised);
    EXPECT_EQ(sd->diamond, 350);
    EXPECT_EQ(sd->foodTal.at(f.idCfg()), 1);
    EXPECT_TRUE(AddCardRules::dataChanged());
    EXPECT_TRUE(notices.shown.empty());  // spending shows no tip
    EXPECT_EQ(t.OnInnerBtnClk(f), TalentLogic::RaiseResult::Raised);
    EXPECT_EQ(sd->diamond, 50);
    EXPECT_EQ(TalentLogic::Level(f), 2);

    // Cleared by hand, since the raises above set it; a refused raise must leave it false.
    AddCardRules::dataChanged() = false;
    EXPECT_EQ(t.OnInnerBtnClk(f), TalentLogic::RaiseResult::NoDiamonds);  // 1500 > 50
    EXPECT_EQ(sd->diamond, 50);
    EXPECT_EQ(TalentLogic::Level(f), 2);
    EXPECT_FALSE(AddCardRules::dataChanged());
    ASSERT_EQ(notices.shown.size(), 1u);
    EXPECT_EQ(notices.shown[0], "钻石不足");

    sd->foodTal[f.idCfg()] = 10;
    sd->diamond = 1'000'000;
    EXPECT_EQ(t.OnInnerBtnClk(f), TalentLogic::RaiseResult::AtMax);
    EXPECT_EQ(sd->diamond, 1'000'000);
}

TEST_F(TalentTest, ResetRefundsEveryLevelAfterConfirmation) {
    sd->foodTal[Food(0).idCfg()] = 3;
    sd->itemTal[Item(0).idCfg()] = 1;
    // A balance other than zero shows that the refund is added to it: 7 + 2000 = 2007, while the
    // notice names only the 2000.
    sd->diamond = 7;
    TalentLogic t(dialogs);
    t.ResetClk();
    EXPECT_EQ(dialogs.askTitle, "重置天赋");
    EXPECT_EQ(dialogs.askText, "是否重置所有天赋，并返还所有钻石？");
    EXPECT_EQ(sd->diamond, 7);  // nothing before the confirmation
    ASSERT_TRUE(dialogs.confirm);
    dialogs.confirm();
    EXPECT_EQ(sd->diamond, 2007);  // 100 + 300 + 1500 + 100
    EXPECT_TRUE(sd->foodTal.empty());
    EXPECT_TRUE(sd->itemTal.empty());
    EXPECT_TRUE(AddCardRules::dataChanged());
    ASSERT_EQ(notices.shown.size(), 1u);
    EXPECT_EQ(notices.shown[0], "钻石+2000");
}

TEST_F(TalentTest, NothingChangesWhileARunIsInProgress) {
    // A level number other than 0 in the record means a run is in progress. The 1000 diamonds
    // would pay for the second level, so the run alone causes the refusal.
    sd->curLvlNum = 2;
    sd->diamond = 1000;
    sd->foodTal[Food(0).idCfg()] = 1;
    TalentLogic t(dialogs);
    EXPECT_EQ(t.OnInnerBtnClk(Food(0)), TalentLogic::RaiseResult::RunInProgress);
    t.ResetClk();
    EXPECT_FALSE(dialogs.confirm);
    ASSERT_EQ(dialogs.tips.size(), 2u);
    EXPECT_EQ(dialogs.tips[0], "提示|当前还有未完成的难度挑战，不可修改天赋！");
    EXPECT_EQ(sd->diamond, 1000);
    EXPECT_EQ(sd->foodTal.at(Food(0).idCfg()), 1);
}

TEST_F(TalentTest, DiamondGainsShowTheirTipEvenForZero) {
    EXPECT_TRUE(DiamondLogic::ChangeNum(0));
    EXPECT_TRUE(DiamondLogic::ChangeNum(100));
    EXPECT_EQ(sd->diamond, 100);
    // Spending down to exactly 0 is allowed and silent; the next -1 is refused with a notice, so
    // four calls leave three notices.
    EXPECT_TRUE(DiamondLogic::ChangeNum(-100));
    EXPECT_EQ(sd->diamond, 0);
    EXPECT_FALSE(DiamondLogic::ChangeNum(-1));
    EXPECT_EQ(notices.shown, (std::vector<std::string>{"钻石+0", "钻石+100", "钻石不足"}));
}

TEST_F(TalentTest, ListIsOrderedByLevelThenId) {
    sd->passedLvlNum = static_cast<int>(CfgMgr::Ins().lvlCfgObjs.size());  // nothing hidden
    auto lists = TalentLogic::BuildLists();
    ASSERT_GE(lists.foodLst.size(), 3u);
    // With every talent at 0 only the id decides; the strict comparison also rules out a card
    // listed twice.
    for (size_t i = 1; i < lists.foodLst.size(); ++i)
        EXPECT_LT(lists.foodLst[i - 1]->idCfg(), lists.foodLst[i]->idCfg());
    for (const auto* f : lists.foodLst) EXPECT_NE(f->idCfg(), TheUtils::EMPTY_CRD_ID);
    EXPECT_EQ(lists.itemLst.size(), CfgMgr::Ins().itemCardCfgObjs.size());

    const int a = lists.foodLst[0]->idCfg(), b = lists.foodLst[1]->idCfg();
    const int c = lists.foodLst.back()->idCfg();
    sd->foodTal[a] = 1;
    sd->foodTal[b] = 1;
    sd->foodTal[c] = 2;  // the highest id, raised to 2, comes first
    // Built again because the order comes from the levels at the time of the call; the two cards
    // at level 1 keep their id order.
    lists = TalentLogic::BuildLists();
    EXPECT_EQ(lists.foodLst[0]->idCfg(), c);
    EXPECT_EQ(lists.foodLst[1]->idCfg(), a);
    EXPECT_EQ(lists.foodLst[2]->idCfg(), b);
}

TEST_F(TalentTest, CardsOfLaterLevelsAreHiddenUpToALevelWithoutFood) {
    // Levels 3 and 4 unlock food, level 5 none: after passing level 2 the cards of 3 and 4
    // are hidden, the items of level 5 are not.
    auto& cfg = CfgMgr::Mine();
    cfg.Init();  // a copy to change
    std::vector<int> foods, items;
    for (const auto& [id, f] : cfg.foodCardCfgObjs)
        if (id != TheUtils::EMPTY_CRD_ID) foods.push_back(id);
    for (const auto& [id, i] : cfg.itemCardCfgObjs) items.push_back(id);
    ASSERT_GE(foods.size(), 4u);
    ASSERT_GE(items.size(), 3u);
    // Drops the table's own levels, so that only the six below decide what is hidden.
    cfg.lvlCfgObjs.clear();
    auto level = [&](int id, std::vector<int> f, std::vector<int> i) {
        LvlCfgObj l;
        l.Id = id;
        l.passLvlNum = 3;
        l.addPeopleArr = {1, 1, 1};
        l.foodIdArr = std::move(f);
        l.itemIdArr = std::move(i);
        cfg.lvlCfgObjs.insert_or_assign(id, l);
    };
    level(1, {}, {});
    level(2, {foods[0]}, {});
    level(3, {foods[1]}, {items[0]});
    level(4, {foods[2]}, {});
    level(5, {}, {items[1]});
    level(6, {foods[3]}, {items[2]});
    // The walk starts at level 3, hides foods 1 and 2 and item 0, and ends at level 5, so the
    // cards of level 6 stay visible.
    sd->passedLvlNum = 2;
    const auto lists = TalentLogic::BuildLists();
    auto hasFood = [&](int id) {
        for (const auto* f : lists.foodLst)
            if (f->idCfg() == id) return true;
        return false;
    };
    auto hasItem = [&](int id) {
        for (const auto* i : lists.itemLst)
            if (i->idCfg() == id) return true;
        return false;
    };
    EXPECT_TRUE(hasFood(foods[0]));
    EXPECT_FALSE(hasFood(foods[1]));
    EXPECT_FALSE(hasFood(foods[2]));
    EXPECT_TRUE(hasFood(foods[3]));  // the walk stopped at level 5
    EXPECT_FALSE(hasItem(items[0]));
    EXPECT_TRUE(hasItem(items[1]));
    EXPECT_TRUE(hasItem(items[2]));
    // Just two foods are missing, so foods that no level names are listed too.
    EXPECT_EQ(lists.foodLst.size(), foods.size() - 2);
}

}  // namespace
