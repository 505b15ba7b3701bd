/*
 * Pins down how results are drawn from RandomCell lists, singly, by index and without repeats, and
 * how random rows are grouped and shares are printed. The draws take their values from the one
 * global generator, so the tests steer it: PeekValue reads the coming value and SeedFor looks for
 * a seed whose first value meets a condition. A draw moves the generator on, so a test that relies
 * on a certain value seeds again before each such draw.
 */
#include <gtest/gtest.h>

#include <set>

#include "config/CfgMgrExample.h"
#include "platform/Random.h"

namespace {

RandomCell Cell(int res, float p, int type = 2) {
    RandomCfg row;
    row.randomType = type;
    row.randomRes = res;
    row.probility = p;
    return RandomCell(row);
}

// The value the next draw of the global generator will give.
float PeekValue() {
    // Only the copy advances, so the next real draw still gets the value returned here.
    tv::Rng copy = tv::GlobalRandom();
    return copy.Value();
}

// Seeds the generator so that its next Value() satisfies pred.
template <class Pred>
float SeedFor(Pred pred) {
    // Stops with the generator freshly seeded and nothing drawn from it, so the caller's next draw
    // sees the value returned.
    for (uint64_t s = 1; s < 100000; ++s) {
        tv::GlobalRandom().Seed(s);
        if (pred(PeekValue())) return PeekValue();
    }
    // ADD_FAILURE lets the function go on to its return; the fatal gtest macros work only in
    // functions returning void.
    ADD_FAILURE() << "no seed found";
    return 0;
}

TEST(CfgDrawTest, WeightedDrawWalksTheCellsInOrder) {
    const std::vector<RandomCell> cells = {Cell(7, 0.2f), Cell(8, 0.3f), Cell(9, 0.5f)};
    struct Case {
        float lo, hi;
        int want;
    };
    // The bounds are the running sums of the weights, 0.2 and 0.2 + 0.3 = 0.5. A draw of 0.35 is
    // past cell 7 and below 0.5, so it gives 8.
    for (Case c : {Case{0.0f, 0.2f, 7}, Case{0.2f, 0.5f, 8}, Case{0.5f, 0.99f, 9}}) {
        SeedFor([&](float r) { return r >= c.lo && r < c.hi; });
        EXPECT_EQ(CfgMgrParent::ranResByCells(cells), c.want) << c.lo;
    }
}

TEST(CfgDrawTest, TheSumTestIsStrict) {
    // A first cell whose probability equals the draw is passed over.
    tv::GlobalRandom().Seed(42);
    const float r = PeekValue();
    const std::vector<RandomCell> cells = {Cell(7, r), Cell(8, 1.0f)};
    EXPECT_EQ(CfgMgrParent::ranResByCells(cells), 8);
    // The first call used up the value, so the same seed is set again. This function returns the
    // position, 1, where the other returned the cell's result, 8.
    tv::GlobalRandom().Seed(42);
    EXPECT_EQ(CfgMgrParent::getResIndexByPrb(cells), 1);
}

TEST(CfgDrawTest, ProbabilitiesBelowTheDrawFallBack) {
    // The weights add up to 0.6, so a draw of 0.8 lies past both cells. The two functions then
    // fall back to opposite ends of the list.
    const std::vector<RandomCell> cells = {Cell(3, 0.3f), Cell(4, 0.3f)};
    SeedFor([](float r) { return r >= 0.6f; });
    EXPECT_EQ(CfgMgrParent::ranResByCells(cells), 4);  // the last cell
    SeedFor([](float r) { return r >= 0.6f; });
    EXPECT_EQ(CfgMgrParent::getResIndexByPrb(cells), 0);  // the first cell
}

TEST(CfgDrawTest, AReachedCellYieldingZeroGivesTheLastCell) {
    const std::vector<RandomCell> cells = {Cell(0, 0.5f), Cell(6, 0.5f)};
    // The draw lands in the first cell, whose result is 0, yet the call returns 6: a result of 0
    // is treated like no hit.
    SeedFor([](float r) { return r < 0.5f; });
    EXPECT_EQ(CfgMgrParent::ranResByCells(cells), 6);
}

TEST(CfgDrawTest, TheFirstCellDecidesTheDrawType) {
    // Uniform: the zero-weight cell is drawn too; weighted it never would be.
    const std::vector<RandomCell> cells = {Cell(5, 0.0f, 1), Cell(6, 1.0f, 2)};
    tv::GlobalRandom().Seed(7);
    std::set<int> seen;
    // With two equally likely cells, 200 draws practically cannot miss one, and the fixed seed
    // makes the run repeatable.
    for (int i = 0; i < 200; ++i) seen.insert(CfgMgrParent::ranResByCells(cells));
    EXPECT_EQ(seen, (std::set<int>{5, 6}));
    // Type 3 is neither uniform (1) nor weighted (2), so the result is 0 even for a cell of weight
    // 1.
    EXPECT_EQ(CfgMgrParent::ranResByCells({Cell(5, 1.0f, 3)}), 0);
}

TEST(CfgDrawTest, EmptyCellsAndMissingGroupsThrow) {
    CfgMgrExample m;
    EXPECT_THROW(CfgMgrParent::ranResByCells({}), std::out_of_range);
    EXPECT_THROW(m.getRanRes(3), std::out_of_range);
    EXPECT_THROW(m.getRanResArr(3, 1), std::out_of_range);
    EXPECT_THROW(m.RndmBoolRes(3), std::out_of_range);
}

TEST(CfgDrawTest, RndmBoolResSkipsIdsBelowOne) {
    CfgMgrExample m;
    m.randomGroups[4] = {Cell(1, 1.0f)};
    tv::GlobalRandom().Seed(3);
    // Comparing the coming value before and after shows whether a call drew anything, without
    // drawing itself.
    const float before = PeekValue();
    EXPECT_FALSE(m.RndmBoolRes(0));
    EXPECT_FALSE(m.RndmBoolRes(-2));
    EXPECT_EQ(PeekValue(), before);  // nothing drawn
    EXPECT_TRUE(m.RndmBoolRes(4));
    // A group of one cell can only give that cell's result: 1 reads as true, 2 as false.
    m.randomGroups[5] = {Cell(2, 1.0f)};
    EXPECT_FALSE(m.RndmBoolRes(5));
}

TEST(CfgDrawTest, DrawsWithoutRepeatsRestoreTheCells) {
    tv::GlobalRandom().Seed(11);
    for (int round = 0; round < 50; ++round) {
        std::vector<RandomCell> cells = {Cell(1, 0.25f), Cell(2, 0.25f), Cell(3, 0.25f),
                                         Cell(4, 0.25f)};
        const auto res = CfgMgrParent::ranResArrByCells(cells, 3);
        ASSERT_EQ(res.size(), 3u);
        EXPECT_EQ(std::set<int>(res.begin(), res.end()).size(), 3u);
        // The comparison is exact on purpose: a weight left changed by the drawing would skew
        // later draws from the same list.
        for (const RandomCell& c : cells) EXPECT_EQ(c.probility, 0.25f);
    }
}

TEST(CfgDrawTest, DrawsFromAGroupUseItsCellsAndFailOnTooFew) {
    CfgMgrExample m;
    m.randomGroups[16] = {Cell(1, 0.5f), Cell(2, 0.3f)};
    const auto res = m.getRanResArr(16, 2);
    // Two draws from two cells must give both results, but in either order, hence the sets.
    EXPECT_EQ(std::set<int>(res.begin(), res.end()), (std::set<int>{1, 2}));
    EXPECT_THROW(m.getRanResArr(16, 3), std::out_of_range);
    EXPECT_EQ(m.randomGroups.at(16)[0].probility, 0.5f);  // restored after the failure too
    EXPECT_EQ(m.randomGroups.at(16)[1].probility, 0.3f);
}

TEST(CfgDrawTest, PercentText) {
    EXPECT_EQ(CfgMgrParent::DbToPerctTxt(0.15), "15%");
    EXPECT_EQ(CfgMgrParent::DbToPerctTxt(0.5), "50%");
    // The sign is dropped from the text.
    EXPECT_EQ(CfgMgrParent::DbToPerctTxt(-0.25), "25%");
    EXPECT_EQ(CfgMgrParent::DbToPerctTxt(0.125), "12.5%");
}

TEST(CfgDrawTest, InitRandomGroupsRowsInFileOrder) {
    CfgMgrExample m;
    CfgDic<RandomCfg> rows;
    int id = 10;
    // Ids 10 to 14 go to groups 5, 2, 5, 9, 2. Group 2 therefore holds Ids 11 and 14, and the keys
    // stand in order of first appearance, not sorted.
    for (int g : {5, 2, 5, 9, 2}) {
        RandomCfg r;
        r.Id = id++;
        r.randomId = g;
        rows.insert_or_assign(r.Id, r);
    }
    m.InitRandom(rows);
    std::vector<int> keys;
    for (const auto& [k, cells] : m.randomGroups) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<int>{5, 2, 9}));
    ASSERT_EQ(m.randomGroups.at(2).size(), 2u);
    EXPECT_EQ(m.randomGroups.at(2)[0].Id, 11);
    EXPECT_EQ(m.randomGroups.at(2)[1].Id, 14);
}

}  // namespace
