/*
 * Tests the offer rules directly, against a fake view that records what they ask of the screen.
 * The rules keep the weighted card pools and the clover factor, while the pending cards, the
 * refresh count and a statue's progress live in the save record. An offer opens with PopUp and
 * ends with a card taken or a skip; onLvlDrawBack then takes the clover bonus off the pool. Since
 * that record outlives a rules object, a second object can continue an offer begun by the first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <thread>

#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "player/SaveData.h"
#include "rules/ThreadState.h"
#include "rules/offers/AddCardRules.h"

namespace {

// Builds a pool entry for the tests that work on a list of their own; the id and the probability
// are what those tests vary.
RandomCell Cell(int id, float p) {
    RandomCell c;
    c.randomId = 16;
    c.randomType = 2;
    c.randomRes = id;
    c.probility = p;
    return c;
}

float Sum(const std::vector<RandomCell>& cells) {
    float s = 0;
    for (const auto& c : cells) s += c.probility;
    return s;
}

}  // namespace

namespace {

// The level screen and the panel as the offer rules see them.
struct FakeView : IAddCardView {
    std::vector<int> added;
    int newRounds = 0, shows = 0, refreshAnis = 0, slideOuts = 0, stock = 0;
    bool offerBtn = false, adBtn = false;
    // Empty by default, so a refresh adds no stock unless a test sets a number.
    std::optional<int> contract;
    std::set<int> held;
    std::vector<std::string> tips;
    // Set to false to play an ad that ends without its reward.
    bool adRewards = true;

    void AddCard(const ICardCfg& cfg) override { added.push_back(cfg.idCfg()); }
    void NewRound() override { ++newRounds; }
    void ShowOfferBtn(bool s) override { offerBtn = s; }
    std::optional<int> RefreshContractNum() const override { return contract; }
    void AddStock(int n) override { stock += n; }
    bool HoldsItem(int id) const override { return held.count(id) != 0; }
    void ShowTip(const std::string& t, float) override { tips.push_back(t); }
    void ShowOffer(AddCardType, const std::vector<int>&) override { ++shows; }
    void PlayRefreshAni() override { ++refreshAnis; }
    void SlideOut() override { ++slideOuts; }
    void UpdateRefreshView(int, bool showAd) override { adBtn = showAd; }
    void PlayVdAd(std::function<void()> reward) override {
        // The reward runs inside the call, so a test can check its effect right after adRefresh.
        if (adRewards) reward();
    }
};

class OfferFlowTest : public ::testing::Test {
  protected:
    // Each test starts from a fresh record and a fixed seed, so the cards drawn are the same each
    // time.
    void SetUp() override {
        ResetThreadState(42);
        TheUtils::Init();
        sd = &GameData<SaveData>::Ins();
        sd->OnCreateData();
    }
    void TearDown() override { ResetThreadState(); }

    // Finds the first item with the statue effect, or null if the table has none. The pointer
    // leads into the config table itself, which lets a later test compare it with currCfg.
    static const ItemCardCfgObj* Statue() {
        for (const auto& [id, c] : CfgMgr::Ins().itemCardCfgObjs)
            if (c.itemEff == ItemEff::StatueLike) return &c;
        return nullptr;
    }
    static std::vector<int> Ids(const std::vector<RandomCell>& cells) {
        std::vector<int> v;
        for (const auto& c : cells) v.push_back(c.randomRes);
        return v;
    }
    static void ExpectNoDuplicates(const std::vector<int>& ids) {
        std::set<int> s(ids.begin(), ids.end());
        EXPECT_EQ(s.size(), ids.size());
    }
    // Drops repeats but keeps the first occurrence in place, because the result is compared with a
    // pool in order. A set would lose that order.
    static std::vector<int> Unique(std::vector<int> ids) {
        std::vector<int> out;
        for (int id : ids)
            if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
        return out;
    }

    SaveData* sd = nullptr;
    FakeView view;
};

TEST_F(OfferFlowTest, InitialPoolHoldsExactlyTheInitialCards) {
    AddCardRules r(view);
    r.initData();
    ASSERT_TRUE(r.currFoodRndList && r.currItemRndList);
    EXPECT_EQ(Ids(*r.currFoodRndList), Unique(TheUtils::initFoods));
    EXPECT_EQ(Ids(*r.currItemRndList), Unique(TheUtils::initItems));
    EXPECT_NEAR(Sum(*r.currFoodRndList), 1.0f, 1e-5f);
    EXPECT_NEAR(Sum(*r.currItemRndList), 1.0f, 1e-5f);
    // Building the pools also clears the flag that asks for a rebuild.
    EXPECT_FALSE(AddCardRules::dataChanged());
}

// Unlocks cards step by step, then forces a rebuild from the record, and expects both ways to give
// the same ids in the same order.
TEST_F(OfferFlowTest, UnlocksAndRebuildsNeverListACardTwice) {
    const auto& lvl1 = CfgMgr::Ins().lvlCfgObjs.at(1);
    AddCardRules r(view);
    r.initData();
    const size_t before = r.currFoodIds.size();
    // The unlock dialog after the first pass of level 1.
    sd->passedLvlNum = 1;
    r.AddFoodCrdPool(lvl1.foodIdArr);
    r.AddItemCrdPool(lvl1.itemIdArr);
    r.AddFoodCrdPool(lvl1.foodIdArr);  // a second time adds nothing
    for (int id : lvl1.foodIdArr)
        EXPECT_NE(std::find(r.currFoodIds.begin(), r.currFoodIds.end(), id), r.currFoodIds.end());
    EXPECT_GE(r.currFoodIds.size(), before);
    ExpectNoDuplicates(Ids(*r.currFoodRndList));
    ExpectNoDuplicates(Ids(*r.currItemRndList));
    EXPECT_NEAR(Sum(*r.currFoodRndList), 1.0f, 1e-5f);
    const auto foodAfterUnlock = Ids(*r.currFoodRndList);

    // A talent is raised: the next offer rebuilds the pool from the record.
    sd->foodTal[foodAfterUnlock.front()] = 3;
    // Changing the talent does not touch the pool by itself; this call marks it as outdated and
    // the next PopUp rebuilds it.
    AddCardRules::NeedToUpdate();
    r.PopUp(AddCardType::Food, nullptr, false, nullptr);
    EXPECT_FALSE(AddCardRules::dataChanged());
    EXPECT_EQ(Ids(*r.currFoodRndList), foodAfterUnlock);
    ExpectNoDuplicates(Ids(*r.currFoodRndList));
    EXPECT_NEAR(Sum(*r.currFoodRndList), 1.0f, 1e-5f);
}

TEST_F(OfferFlowTest, TheAllUnlockedPoolIsTheWholeGroup) {
    // Passing as many levels as the table holds is what makes isUnlockAllCrd true.
    sd->passedLvlNum = static_cast<int>(CfgMgr::Ins().lvlCfgObjs.size());
    ASSERT_TRUE(TheUtils::isUnlockAllCrd());
    AddCardRules r(view);
    r.initData();
    EXPECT_EQ(r.currFoodRndList->size(),
              CfgMgr::Ins().randomGroups.at(TheUtils::ALL_FOOD_RND_ID).size());
    // The tolerance is ten times wider than for the small pools, as rounding errors add up over
    // the whole group.
    EXPECT_NEAR(Sum(*r.currFoodRndList), 1.0f, 1e-4f);
    // A later unlock keeps the whole group.
    r.AddFoodCrdPool(CfgMgr::Ins().lvlCfgObjs.at(1).foodIdArr);
    EXPECT_EQ(r.currFoodRndList->size(),
              CfgMgr::Ins().randomGroups.at(TheUtils::ALL_FOOD_RND_ID).size());
}

// The pools a record opens do not depend on which records were played before on the thread
// (the rebuild may reuse the last one it made): each equals the pools a fresh thread builds.
TEST_F(OfferFlowTest, APoolDependsOnlyOnItsRecord) {
    struct Record {
        int passed, foodTal, itemTal;  // talent levels of the first initial food and item card
    };
    const int all = static_cast<int>(CfgMgr::Ins().lvlCfgObjs.size());
    // The list returns to {0, 0, 0} and {2, 0, 0} after other records, and neighbours often differ
    // in one field. A reused pool that ignored the passed levels or either talent would show up as
    // a difference.
    const std::vector<Record> records = {{0, 0, 0}, {2, 0, 0},   {2, 3, 0},   {2, 3, 5}, {0, 3, 5},
                                         {0, 0, 0}, {all, 0, 0}, {all, 4, 0}, {2, 0, 0}};
    using Pools = std::pair<std::vector<RandomCell>, std::vector<RandomCell>>;
    auto build = [](const Record& rec) {
        SaveData& s = GameData<SaveData>::Ins();
        s.OnCreateData();
        s.passedLvlNum = rec.passed;
        s.foodTal.clear();
        s.itemTal.clear();
        // A level of 0 leaves the map without an entry, as on a record where the talent was never
        // raised.
        if (rec.foodTal) s.foodTal[TheUtils::initFoods.front()] = rec.foodTal;
        if (rec.itemTal) s.itemTal[TheUtils::initItems.front()] = rec.itemTal;
        FakeView v;
        AddCardRules r(v);
        r.initData();
        return Pools(*r.currFoodRndList, *r.currItemRndList);
    };
    auto same = [](const std::vector<RandomCell>& a, const std::vector<RandomCell>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](auto& x, auto& y) {
            return x.randomRes == y.randomRes && x.probility == y.probility;
        });
    };
    for (size_t i = 0; i < records.size(); ++i) {
        const Pools here = build(records[i]);
        Pools fresh;
        // A new thread has no pool left from earlier records, so its result is the reference. It
        // needs its own Init, and the join directly after it makes the captured references valid
        // throughout and the result ready to read.
        std::thread([&] {
            TheUtils::Init();
            fresh = build(records[i]);
            ResetThreadState();
        }).join();
        EXPECT_TRUE(same(here.first, fresh.first)) << "record " << i;
        EXPECT_TRUE(same(here.second, fresh.second)) << "record " << i;
    }
}

TEST_F(OfferFlowTest, CloverRaisesRareCardsUntilTheNextDraw) {
    AddCardRules r(view);
    std::vector<RandomCell> list = {Cell(10, 0.2f), Cell(11, 0.4f), Cell(12, 0.3f), Cell(13, 0.1f)};
    std::optional<std::vector<RandomCell>> cache;
    r.cloverMultiNum = 1.5f;  // a factor of 0.5, after cloverJudge's + 1
    r.addProb(list, cache, [](int id) { return id == 10 ? 2 : 1; });
    EXPECT_FLOAT_EQ(list[0].probility, 0.3f);
    EXPECT_FLOAT_EQ(list[1].probility, 0.35f);
    EXPECT_FLOAT_EQ(list[2].probility, 0.2625f);
    EXPECT_FLOAT_EQ(list[3].probility, 0.0875f);
    ASSERT_TRUE(cache);
    // The cache keeps the odds from before the bonus, which is what the next draw restores.
    EXPECT_FLOAT_EQ((*cache)[0].probility, 0.2f);
}

// Follows the bonus through a real pool: applied by the first offer, left alone by the second,
// taken back at the draw.
TEST_F(OfferFlowTest, CloverOnThePoolIsAppliedOnceAndResetAtTheDraw) {
    AddCardRules r(view);
    r.initData();
    const auto before = *r.currFoodRndList;
    r.cloverMultiNum = 0.5f;
    r.PopUp(AddCardType::Food, nullptr, false, nullptr);
    // The added 1 marks the bonus as applied. The factor itself is still 0.5, and the mark keeps a
    // later offer from applying it again.
    EXPECT_FLOAT_EQ(r.cloverMultiNum, 1.5f);
    ASSERT_TRUE(r.foodCacheList);
    float rareBefore = 0, rareAfter = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        const int stars = CfgMgr::Ins().foodCardCfgObjs.at(before[i].randomRes).starNumCfg();
        // Two stars or more count as rare for the bonus.
        if (stars >= 2) {
            rareBefore += before[i].probility;
            rareAfter += (*r.currFoodRndList)[i].probility;
            EXPECT_FLOAT_EQ((*r.currFoodRndList)[i].probility, before[i].probility * 1.5f);
        }
    }
    EXPECT_NEAR(Sum(*r.currFoodRndList), 1.0f, 1e-5f);
    EXPECT_NEAR(rareAfter, rareBefore * 1.5f, 1e-5f);
    const auto applied = *r.currFoodRndList;
    // Closes the food offer so that another can open; a skip leaves the bonus in place.
    r.jump();
    r.PopUp(AddCardType::Item, nullptr, false, nullptr);  // another offer before the draw
    for (size_t i = 0; i < applied.size(); ++i)
        EXPECT_FLOAT_EQ((*r.currFoodRndList)[i].probility, applied[i].probility);
    r.jump();
    r.onLvlDrawBack();
    EXPECT_EQ(r.cloverMultiNum, 0.0f);
    EXPECT_FALSE(r.foodCacheList);
    // The original odds are back for each card, not just the same sum.
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_FLOAT_EQ((*r.currFoodRndList)[i].probility, before[i].probility);
}

TEST_F(OfferFlowTest, CloverWithoutAnOfferRebuildsThePool) {
    AddCardRules r(view);
    r.initData();
    // Still below 1, so no offer has applied it, and there is no cache to restore from at the
    // draw.
    r.cloverMultiNum = 0.5f;
    r.onLvlDrawBack();  // no offer applied it: the pool is dropped
    EXPECT_FALSE(r.currFoodRndList);
    r.PopUp(AddCardType::Food, nullptr, false, nullptr);
    ASSERT_TRUE(r.currFoodRndList);
    EXPECT_EQ(Ids(*r.currFoodRndList), Unique(TheUtils::initFoods));
}

// Takes a food card, then skips an item offer, and checks the callback, the button and the record
// after each.
TEST_F(OfferFlowTest, TakingSkippingAndWhatTheRecordKeeps) {
    AddCardRules r(view);
    bool closed = false;
    r.PopUp(AddCardType::Food, nullptr, false, [&] { closed = true; });
    ASSERT_EQ(sd->curAddCrd.size(), 3u);
    ExpectNoDuplicates(sd->curAddCrd);
    EXPECT_TRUE(sd->isAddFoodModel());
    EXPECT_TRUE(view.offerBtn);
    EXPECT_TRUE(r.pending());
    const int id = sd->curAddCrd[1];
    // Choosing adds the card, starts the next round, runs the callback and clears the pending
    // cards.
    r.OnChooseClk(*r.OfferCfg(id));
    EXPECT_EQ(view.added, std::vector<int>{id});
    EXPECT_EQ(view.newRounds, 1);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(sd->curAddCrd.empty());
    EXPECT_FALSE(view.offerBtn);
    EXPECT_FALSE(r.pending());

    r.PopUp(AddCardType::Item, nullptr, false, nullptr);
    EXPECT_FALSE(sd->isAddFoodModel());
    r.jump();
    EXPECT_EQ(view.added.size(), 1u);
    // A skip starts a round just as a choice does; it only adds no card.
    EXPECT_EQ(view.newRounds, 2);
    r.jump();  // nothing pending: nothing happens
    EXPECT_EQ(view.newRounds, 2);
}

TEST_F(OfferFlowTest, AContinueShowsTheSameThree) {
    std::vector<int> shown;
    {
        // The inner scope destroys the first rules object, so the second can learn of the offer
        // only from the record.
        AddCardRules r(view);
        r.PopUp(AddCardType::Item, nullptr, false, nullptr);
        shown = sd->curAddCrd;
    }
    // A restart: a new screen with the record as stored.
    FakeView v2;
    AddCardRules r2(v2);
    // The third argument asks to continue: the three stored cards are shown again instead of being
    // drawn anew.
    r2.PopUp(AddCardType::Item, nullptr, true, nullptr);
    EXPECT_EQ(sd->curAddCrd, shown);
    // The flag is used up by that one display; if it stayed set, the refresh below would repeat
    // the old cards.
    EXPECT_FALSE(r2.isContinue);
    r2.refresh();  // the next draw is a new one
    EXPECT_EQ(sd->curAddCrd.size(), 3u);
}

// Spends all three refreshes with a contract of 5, is refused a fourth, then gets more from an ad.
TEST_F(OfferFlowTest, RefreshWithTheContractAndItsRefusal) {
    AddCardRules r(view);
    view.contract = 5;
    r.PopUp(AddCardType::Food, nullptr, false, nullptr);
    EXPECT_EQ(sd->refreshNum, 3);
    EXPECT_FALSE(view.adBtn);
    // Each pass costs one refresh and adds 5 to the stock, so three passes give 15.
    for (int left = 2; left >= 0; --left) {
        const int shows = view.shows;
        EXPECT_TRUE(r.refresh());
        EXPECT_EQ(sd->refreshNum, left);
        EXPECT_EQ(view.shows, shows + 1);
        EXPECT_EQ(sd->curAddCrd.size(), 3u);
    }
    EXPECT_EQ(view.stock, 15);
    EXPECT_EQ(view.refreshAnis, 3);
    EXPECT_EQ(view.tips, (std::vector<std::string>{"食物+5", "食物+5", "食物+5"}));
    EXPECT_TRUE(view.adBtn);  // shown at 0 refreshes

    // Kept to show that neither the refusal nor the ad changes the three cards on offer.
    const auto offer = sd->curAddCrd;
    EXPECT_FALSE(r.refresh());
    EXPECT_EQ(view.tips.back(), "刷新次数不足");
    EXPECT_EQ(sd->curAddCrd, offer);
    EXPECT_EQ(view.stock, 15);

    r.adRefresh();
    EXPECT_EQ(sd->refreshNum, 4);
    EXPECT_EQ(view.tips.back(), "刷新次数+4");
    EXPECT_FALSE(view.adBtn);
    EXPECT_TRUE(r.pending());  // the same offer stays
    EXPECT_EQ(sd->curAddCrd, offer);
}

TEST_F(OfferFlowTest, AnAdThatDoesNotRewardGivesNothing) {
    AddCardRules r(view);
    sd->refreshNum = 0;
    view.adRewards = false;
    r.PopUp(AddCardType::Food, nullptr, false, nullptr);
    r.adRefresh();
    EXPECT_EQ(sd->refreshNum, 0);
}

// A statue offer is a series of picks. With three of them, the test takes, skips and takes, so two
// cards are added while three offers are shown.
TEST_F(OfferFlowTest, StatueGivesItsPicksAndStartsNoRound) {
    const ItemCardCfgObj* table = Statue();
    ASSERT_NE(table, nullptr);
    // A copy, so that effNum can be set to 3 without changing the shared table.
    ItemCardCfgObj statue = *table;
    statue.effNum = 3;
    AddCardRules r(view);
    r.PopUp(AddCardType::Food, &statue, false, nullptr);
    EXPECT_EQ(sd->addFromCfg, statue.idCfg());
    EXPECT_EQ(sd->addFromType, static_cast<int>(AddCardType::Item));
    r.OnChooseClk(*r.OfferCfg(sd->curAddCrd[0]));
    // The count of picks made is kept in the record, which is how a series can go on after a
    // restart.
    EXPECT_EQ(sd->addRdmTms, 1);
    EXPECT_EQ(sd->curAddCrd.size(), 3u);  // a fresh three
    r.jump();                             // a skip counts as a pick
    EXPECT_EQ(sd->addRdmTms, 2);
    EXPECT_TRUE(r.pending());
    r.OnChooseClk(*r.OfferCfg(sd->curAddCrd[2]));
    EXPECT_FALSE(r.pending());
    EXPECT_EQ(view.added.size(), 2u);
    // A statue's offer comes on top of the round's own, so its end must not start a round.
    EXPECT_EQ(view.newRounds, 0);
    EXPECT_EQ(view.shows, 3);
    // The end of the series clears both the count and the source; otherwise the next offer could
    // be taken for part of it.
    EXPECT_EQ(sd->addRdmTms, 0);
    EXPECT_EQ(sd->addFromCfg, 0);
    EXPECT_TRUE(sd->curAddCrd.empty());
}

TEST_F(OfferFlowTest, AStatueSeriesContinuesAfterARestart) {
    const ItemCardCfgObj* statue = Statue();
    ASSERT_NE(statue, nullptr);
    // With a single pick the skip below would end the series and leave nothing to continue.
    ASSERT_GE(statue->effNum, 2);
    {
        AddCardRules r(view);
        r.PopUp(AddCardType::Food, statue, false, nullptr);
        r.jump();
    }
    const auto shown = sd->curAddCrd;
    FakeView v2;
    AddCardRules r2(v2);
    bool closed = false;
    r2.PopUp(AddCardType::Food, nullptr, true, [&] { closed = true; });
    // No card was passed to PopUp, so the rules found the statue again through the id and type in
    // the record.
    EXPECT_EQ(r2.currCfg, statue);
    EXPECT_EQ(sd->curAddCrd, shown);
    EXPECT_EQ(sd->addRdmTms, 1);
    // One pick was used before the restart, so effNum - 1 skips finish the series.
    for (int i = 1; i < statue->effNum; ++i) r2.jump();
    EXPECT_TRUE(closed);
    EXPECT_EQ(v2.newRounds, 0);
}

TEST_F(OfferFlowTest, AnOnlyItemTheRunHoldsCannotBeTaken) {
    const ItemCardCfgObj* only = nullptr;
    const ItemCardCfgObj* other = nullptr;
    for (const auto& [id, c] : CfgMgr::Ins().itemCardCfgObjs) {
        // Picks the first item of each kind: one a run may hold once, and one that can be held
        // repeatedly.
        if (c.isOnly && !only) only = &c;
        if (!c.isOnly && !other) other = &c;
    }
    ASSERT_NE(only, nullptr);
    AddCardRules r(view);
    EXPECT_TRUE(r.CanTake(*only));
    view.held.insert(only->idCfg());
    EXPECT_FALSE(r.CanTake(*only));
    if (other) {
        view.held.insert(other->idCfg());
        EXPECT_TRUE(r.CanTake(*other));  // any other item piles up
    }
    r.PopUp(AddCardType::Item, nullptr, false, nullptr);
    // Choosing the held item directly is refused without closing the offer, so the player can
    // still pick another card or skip.
    r.OnChooseClk(*only);
    EXPECT_TRUE(view.added.empty());
    EXPECT_TRUE(r.pending());
}

TEST_F(OfferFlowTest, ThreeDrawsAreThreeDifferentCardsOfThePool) {
    AddCardRules r(view);
    r.PopUp(AddCardType::Food, nullptr, false, nullptr);
    const auto pool = Ids(*r.currFoodRndList);
    const auto probs = *r.currFoodRndList;
    for (int i = 0; i < 200; ++i) {
        // A refresh is refused at 0, so the count is topped up to keep all 200 rounds drawing new
        // cards.
        sd->refreshNum = 1;
        r.refresh();
        ExpectNoDuplicates(sd->curAddCrd);
        for (int id : sd->curAddCrd) EXPECT_NE(std::find(pool.begin(), pool.end(), id), pool.end());
    }
    for (size_t i = 0; i < probs.size(); ++i)  // the draws leave the odds as they were
        EXPECT_EQ((*r.currFoodRndList)[i].probility, probs[i].probility);
}

}  // namespace
