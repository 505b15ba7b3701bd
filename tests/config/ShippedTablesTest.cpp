/*
 * Checks the tables the game really uses: they pass the design check, use every effect kind and
 * special name, fill in their card texts and keep the expected shape of levels and unlocks. The
 * fixture loads them afresh for each test and clears the thread's state afterwards. The last test
 * compares the lookups of the shared set, and of the thread's own set, with a plain search of the
 * tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "config/CfgCheck.h"
#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "player/SaveData.h"
#include "rules/ThreadState.h"
#include "support/TestSupport.h"

namespace {

class ShippedTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The order matters: the root is set and the old set dropped before Init, so that it reads
        // the shipped files. TheUtils::Init comes last because it works from the loaded tables.
        CfgMgrParent::assetsRoot(tvtest::AssetsDir());
        CfgMgr::Dispose();
        CfgMgr::Mine().Init();
        TheUtils::Init();
    }
    void TearDown() override {
        CfgMgr::Dispose();
        ResetThreadState();
    }
};

TEST_F(ShippedTest, PassTheCheck) {
    const auto r =
        CfgCheck::CheckLoaded(CfgMgr::Ins(), CfgMgrParent::LoadText("Img/ico/icons.json"));
    // All problems are joined into one text, so a failing run shows the whole list at once.
    std::string all;
    for (const auto& p : r) all += p.ToString() + "\n";
    EXPECT_TRUE(r.empty()) << all;
}

TEST_F(ShippedTest, UseEveryKindAndSpecialName) {
    const auto& m = CfgMgr::Ins();
    std::set<int> kinds, foodSp, itemSp, itemKinds;
    for (const auto& [id, c] : m.foodCardCfgObjs) {
        kinds.insert(c.effectType);
        foodSp.insert(static_cast<int>(c.specialName));
    }
    for (const auto& [id, c] : m.itemCardCfgObjs) {
        itemKinds.insert(c.effectType);
        itemSp.insert(static_cast<int>(c.specialName));
    }
    // Each value in these ranges must be used by at least one card; values outside them are not
    // looked at.
    for (int k = 1; k <= 14; ++k) EXPECT_TRUE(kinds.count(k)) << "EffectType " << k;
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(foodSp.count(k)) << "FoodSpName " << k;
    for (int k = 1; k <= 11; ++k) EXPECT_TRUE(itemSp.count(k)) << "SpecialItemName " << k;
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(itemKinds.count(k)) << "ItemEff " << k;
    // These are lower bounds, so adding cards keeps the test passing while losing some can fail
    // it.
    EXPECT_GE(m.foodCardCfgObjs.size(), 28u);
    EXPECT_GE(m.itemCardCfgObjs.size(), 18u);
}

TEST_F(ShippedTest, TextsUseTheKeywordsAndIntroductions) {
    std::set<std::string> keys;
    bool foodRef = false;
    for (const ICardCfg* c : CfgMgr::Ins().allCards) {
        for (const auto& k : c->tipKeyWords) keys.insert(k);
        // One card that mentions a food is enough, so the flag is gathered over all cards and
        // checked after the loop.
        foodRef = foodRef || c->TipTxt().find("[food]") != std::string::npos;
        EXPECT_FALSE(c->introTipCfg().empty()) << c->idCfg();
        // A brace left in the text would be a placeholder that was never filled in.
        EXPECT_EQ(c->TipTxt().find('{'), std::string::npos) << c->idCfg();
    }
    // The sets must match exactly, so both a new keyword and one that no card uses any more fail
    // here.
    EXPECT_EQ(keys, (std::set<std::string>{"消除", "相邻", "添加"}));
    EXPECT_TRUE(foodRef);
}

// How hard a level is comes from the simulator; the table keeps its shape: no level is shorter
// than the one before, and every week of a level brings newcomers.
TEST_F(ShippedTest, LevelsLastLongerAndEndWithoutUnlocks) {
    const auto& lv = CfgMgr::Ins().lvlCfgObjs;
    ASSERT_GE(lv.size(), 10u);
    EXPECT_EQ(TheUtils::MAX_LVL_NUM, static_cast<int>(lv.size()));
    int prevWeeks = 0;
    for (const auto& [id, l] : lv) {
        EXPECT_GE(l.passLvlNum, prevWeeks) << id;
        EXPECT_EQ(static_cast<int>(l.addPeopleArr.size()), l.passLvlNum) << id;
        for (int n : l.addPeopleArr) EXPECT_GE(n, 1) << id;
        prevWeeks = l.passLvlNum;
    }
    // Stepping back from the end needs a table with entries, which the size assertion above
    // ensures.
    EXPECT_TRUE(std::prev(lv.end())->second.foodIdArr.empty());
    EXPECT_FALSE(lv.at(1).foodIdArr.empty());
    EXPECT_EQ(lv.at(1).nameStr, "难度1");
}

TEST_F(ShippedTest, UnlockAllFollowsThePassedLevels) {
    auto& sd = GameData<SaveData>::Ins();
    struct Case {
        int passed;
        bool all;
    };
    const int last = TheUtils::MAX_LVL_NUM;
    // If every level unlocks food, this stays one past the last level, and only passing them all
    // counts as everything unlocked.
    int firstWithoutFood = last + 1;
    for (const auto& [id, l] : CfgMgr::Ins().lvlCfgObjs)
        if (l.foodIdArr.empty()) {
            firstWithoutFood = id;
            break;
        }
    // The answer flips one level before the first without food. If that is level 10, passing 8
    // still leaves the cards of level 9, while passing 9 leaves none.
    for (Case c : {Case{0, false}, Case{firstWithoutFood - 2, false},
                   Case{firstWithoutFood - 1, true}, Case{last, true}}) {
        sd.passedLvlNum = c.passed;
        EXPECT_EQ(TheUtils::isUnlockAllCrd(), c.all) << c.passed;
    }
}

TEST_F(ShippedTest, TheStartingCards) {
    // The order of the ids is compared too, not just which cards are in the lists.
    EXPECT_EQ(TheUtils::initFoods, (std::vector<int>{3, 4, 5, 8, 18, 19, 21, 22, 28}));
    EXPECT_EQ(TheUtils::initItems, (std::vector<int>{1, 2, 3, 9, 18}));
    const auto& m = CfgMgr::Ins();
    EXPECT_EQ(m.foodCardCfgObjs.at(1).foodAdd, 0);
    EXPECT_GT(m.foodCardCfgObjs.at(4).foodAdd, 0);
    EXPECT_GT(m.foodCardCfgObjs.at(8).foodAdd, 0);
}

}  // namespace

// The shared set finds definitions through lists by id; they give what a search of its tables
// gives, for every id (none, negative and far past the largest too).
TEST_F(ShippedTest, TheSharedSetFindsEveryCardItsTablesHold) {
    // Holding the pointer keeps the shared set alive while addresses inside it are compared.
    const std::shared_ptr<const CfgMgr> shared = CfgMgr::Shared();
    auto search = [](const auto& dic, int id) {
        // Gives the address of the entry in the table, so the checks below demand the very same
        // object, not an equal copy.
        auto it = dic.find(id);
        return it == dic.end() ? nullptr : &it->second;
    };
    int top = 0;
    for (const auto& [id, c] : shared->foodCardCfgObjs) top = std::max(top, id);
    for (const auto& [id, c] : shared->itemCardCfgObjs) top = std::max(top, id);
    std::vector<int> ids = {-5, -1, 1 << 20};
    // Running from 0 to two past the largest id covers gaps in the numbering and the first ids
    // beyond the end.
    for (int id = 0; id <= top + 2; ++id) ids.push_back(id);
    for (int id : ids) {
        EXPECT_EQ(shared->FindFood(id), search(shared->foodCardCfgObjs, id)) << id;
        EXPECT_EQ(shared->FindItem(id), search(shared->itemCardCfgObjs, id)) << id;
        // A thread's own set searches its tables.
        EXPECT_EQ(CfgMgr::Ins().FindFood(id), search(CfgMgr::Ins().foodCardCfgObjs, id)) << id;
    }
}
