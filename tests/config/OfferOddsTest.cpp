/*
 * Checks, with numbers small enough to work out by hand, how talents, a card pool and the
 * rare-card lift change the odds, and which cards the passed levels unlock. The tests build their
 * cells and levels in memory and load no tables. CountTalent and LiftRare change the cells they
 * are given, so the results are read from there.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "config/CfgMgr.h"
#include "config/OfferOdds.h"

namespace {

RandomCell Cell(int id, float p) {
    RandomCell c;
    c.randomId = 16;
    c.randomType = 2;
    // The result equals the card id, so a cell can be traced back to its card.
    c.randomRes = id;
    c.probility = p;
    return c;
}

OfferOdds::CellsById Dic(std::initializer_list<std::pair<int, float>> cells) {
    OfferOdds::CellsById d;
    for (auto [id, p] : cells) d.insert_or_assign(id, Cell(id, p));
    return d;
}

// Talent level n uses entry n - 1: level 1 moves a tenth of the way to the target, level 10 all of
// it.
const std::vector<double> RATES = {0.1, 0.15, 0.2, 0.25, 0.3, 0.4, 0.5, 0.7, 0.9, 1};

TEST(OfferOddsTest, TalentMovesTowardsItsTargetAndTheRestShare) {
    auto d = Dic({{1, 0.5f}, {2, 0.3f}, {3, 0.2f}});
    OfferOdds::CountTalent(
        d, {{3, 1}}, [](int) { return 0.7f; }, RATES);
    // Card 3 moves from 0.2 towards 0.7 by a tenth of the gap: 0.2 + 0.5 * 0.1 = 0.25. The
    // remaining 0.75 is split 0.5 to 0.3, so card 1 gets 0.75 * 0.5 / 0.8 = 0.46875.
    EXPECT_FLOAT_EQ(d.at(3).probility, 0.25f);
    EXPECT_FLOAT_EQ(d.at(1).probility, 0.46875f);
    EXPECT_FLOAT_EQ(d.at(2).probility, 0.28125f);
}

TEST(OfferOddsTest, TalentsReachingOneAreScaledAndTheOthersGetNothing) {
    auto d = Dic({{1, 0.4f}, {2, 0.3f}, {3, 0.3f}});
    // Level 10 moves all the way: 0.8 and 0.6 add up to 1.4.
    OfferOdds::CountTalent(
        d, {{2, 10}, {3, 10}}, [](int id) { return id == 2 ? 0.8f : 0.6f; }, RATES);
    EXPECT_FLOAT_EQ(d.at(1).probility, 0.0f);
    EXPECT_FLOAT_EQ(d.at(2).probility, 0.8f / 1.4f);
    EXPECT_FLOAT_EQ(d.at(3).probility, 0.6f / 1.4f);
}

TEST(OfferOddsTest, TalentsOnCardsOutsideTheGroupAreIgnored) {
    auto d = Dic({{1, 0.5f}, {2, 0.5f}});
    OfferOdds::CountTalent(
        d, {{99, 3}}, [](int) { return 1.0f; }, RATES);
    EXPECT_FLOAT_EQ(d.at(1).probility, 0.5f);
    EXPECT_FLOAT_EQ(d.at(2).probility, 0.5f);
}

TEST(OfferOddsTest, PoolCellsScaleToOne) {
    auto d = Dic({{1, 0.1f}, {2, 0.2f}, {3, 0.3f}, {4, 0.4f}});
    std::vector<RandomCell> cells;
    OfferOdds::PoolCells({2, 4}, d, cells);
    ASSERT_EQ(cells.size(), 2u);
    // The pool's weights add up to 0.6, so dividing by that gives 1/3 and 2/3.
    EXPECT_FLOAT_EQ(cells[0].probility, 0.2f / 0.6f);
    EXPECT_FLOAT_EQ(cells[1].probility, 0.4f / 0.6f);
    EXPECT_FLOAT_EQ(d.at(2).probility, 0.2f);  // the map keeps its values
    EXPECT_THROW(OfferOdds::PoolCells({7}, d, cells), std::out_of_range);
}

TEST(OfferOddsTest, CloverLiftsTheRareCellsAndTheCommonOnesShareTheRest) {
    std::vector<RandomCell> cells = {Cell(10, 0.2f), Cell(11, 0.4f), Cell(12, 0.4f)};
    const float rare = OfferOdds::LiftRare(cells, 2.5f, [](int id) { return id == 10 ? 2 : 1; });
    // The rare cell grows to 0.2 * 2.5 = 0.5, which is also the returned share. The other 0.5 is
    // split evenly, as both common cells had 0.4.
    EXPECT_FLOAT_EQ(rare, 0.5f);
    EXPECT_FLOAT_EQ(cells[0].probility, 0.5f);
    EXPECT_FLOAT_EQ(cells[1].probility, 0.25f);
    EXPECT_FLOAT_EQ(cells[2].probility, 0.25f);
}

TEST(OfferOddsTest, UnlockedListsTheStartCardsThenEachPassedLevelsCardsOnce) {
    CfgMgr cfg;
    auto level = [&](int id, std::vector<int> foods, std::vector<int> items) {
        LvlCfgObj l;
        l.Id = id;
        l.foodIdArr = std::move(foods);
        l.itemIdArr = std::move(items);
        cfg.lvlCfgObjs.insert_or_assign(id, l);
    };
    level(1, {5, 2}, {7});
    level(2, {2, 9}, {});
    level(3, {}, {8});
    EXPECT_EQ(OfferOdds::Unlocked(cfg, {2, 3, 3}, 0, true), (std::vector<int>{2, 3}));
    // Level 1 adds 5 but not 2, which is already a start card; level 2 then adds 9.
    EXPECT_EQ(OfferOdds::Unlocked(cfg, {2, 3}, 2, true), (std::vector<int>{2, 3, 5, 9}));
    EXPECT_EQ(OfferOdds::Unlocked(cfg, {1}, 3, false), (std::vector<int>{1, 7, 8}));
    // The answer depends on the levels still ahead: with none passed, level 1 has food cards to
    // give.
    EXPECT_FALSE(OfferOdds::AllUnlocked(cfg, 0));
    EXPECT_FALSE(OfferOdds::AllUnlocked(cfg, 1));
    EXPECT_TRUE(OfferOdds::AllUnlocked(cfg, 2));  // level 3 unlocks no food card
    EXPECT_TRUE(OfferOdds::AllUnlocked(cfg, 3));  // no level follows
}

}  // namespace
