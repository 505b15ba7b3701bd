/*
 * Checks the lookups on the 3 by 3 board: positions to coordinates and back, the line seen from a
 * position at an angle, the cells between two points, a random angle and the neighbours of a
 * position. Positions run from 1 to 9, row by row from the top left, while y grows upwards.
 * Expected lists are compared in order, so a change in the order of a result fails as well.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <vector>

#include "platform/Random.h"
#include "rules/FoodModelObj.h"
#include "rules/GridCount.h"

using RA = GridCount::RotateAngle;

TEST(GridCountTest, CoordinatesAndGrids) {
    // Position p lies at x = (p - 1) % 3 + 1 and y = 3 - (p - 1) / 3, so 1 is (1, 3) and 9 is (3,
    // 1).
    const auto& g = GridCount::GRID_List();
    EXPECT_EQ(g[1], YUtils::Ypoint(1, 3));
    EXPECT_EQ(g[5], YUtils::Ypoint(2, 2));
    EXPECT_EQ(g[9], YUtils::Ypoint(3, 1));
    for (int p = 1; p <= 9; ++p) EXPECT_EQ(GridCount::GRIDS()[g[p].x][g[p].y], p);
}

TEST(GridCountTest, AnglesInAscendingOrder) {
    const auto& a = GridCount::Ins().angles();
    ASSERT_EQ(a.size(), 8u);
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(static_cast<int>(a[i]), static_cast<int>(i) * 45);
}

// The whole line table, position by position, in the order Right, RightUp, Up, LeftUp, Left,
// LeftDown, Down, RightDown.
TEST(GridCountTest, EveryLine) {
    // Row 0 is a filler so that table[p] can be indexed by position. The starting cell is left
    // out, and cells are listed by rising x, then rising y, not by distance: Down from 1 gives 7
    // before 4.
    const std::vector<std::vector<std::vector<int>>> table = {
        {},
        {{2, 3}, {}, {}, {}, {}, {}, {7, 4}, {5, 9}},
        {{3}, {}, {}, {}, {1}, {4}, {8, 5}, {6}},
        {{}, {}, {}, {}, {1, 2}, {7, 5}, {9, 6}, {}},
        {{5, 6}, {2}, {1}, {}, {}, {}, {7}, {8}},
        {{6}, {3}, {2}, {1}, {4}, {7}, {8}, {9}},
        {{}, {}, {3}, {2}, {4, 5}, {8}, {9}, {}},
        {{8, 9}, {5, 3}, {4, 1}, {}, {}, {}, {}, {}},
        {{9}, {6}, {5, 2}, {4}, {7}, {}, {}, {}},
        {{}, {}, {6, 3}, {1, 5}, {7, 8}, {}, {}, {}},
    };
    for (int p = 1; p <= 9; ++p) {
        for (int d = 0; d < 8; ++d) {
            const auto angle = static_cast<RA>(d * 45);
            EXPECT_EQ(GridCount::Ins().GetGrids(angle, p), table[p][d])
                << "position " << p << " angle " << d * 45;
        }
    }
}

TEST(GridCountTest, RectangleAndDiagonal) {
    using YUtils::Ypoint;
    // The cells come column by column with y rising: (1,1) is 7, (1,2) is 4, (2,1) is 8 and (2,2)
    // is 5.
    EXPECT_EQ(GridCount::Ins().getByPoint(Ypoint(1, 1), Ypoint(2, 2), false),
              (std::vector<int>{7, 4, 8, 5}));
    // The corners are given from right to left, yet the result still starts at the smallest x.
    EXPECT_EQ(GridCount::Ins().getByPoint(Ypoint(3, 1), Ypoint(1, 3), true),
              (std::vector<int>{1, 5, 9}));
    EXPECT_THROW(GridCount::Ins().getByPoint(Ypoint(1, 1), Ypoint(4, 5), false), std::out_of_range);
    EXPECT_THROW(GridCount::Ins().getByPoint(Ypoint(-2, 1), Ypoint(1, 1), true), std::out_of_range);
    EXPECT_THROW(GridCount::Ins().GetGrids(RA::Right, 10), std::out_of_range);
}

TEST(GridCountTest, RanAngleCoversAllDirectionsEvenly) {
    // The fixed seed makes the counts below repeatable.
    tv::GlobalRandom().Seed(7);
    std::map<int, int> seen;
    const int n = 8000;
    for (int i = 0; i < n; ++i) ++seen[static_cast<int>(GridCount::Ins().ranAngle())];
    ASSERT_EQ(seen.size(), 8u);
    for (const auto& [a, c] : seen) {
        // An even spread gives 1000 per angle; 200 either way is more than six standard deviations
        // (about 30).
        EXPECT_GT(c, n / 8 - 200) << a;
        EXPECT_LT(c, n / 8 + 200) << a;
    }
}

TEST(GridCountTest, NeighbourTable) {
    const std::vector<std::vector<int>> expect = {{},        {2, 4},       {1, 3, 5}, {2, 6},
                                                  {1, 5, 7}, {4, 6, 8, 2}, {3, 5, 9}, {4, 8},
                                                  {7, 5, 9}, {8, 6}};
    for (int p = 1; p <= 9; ++p) {
        std::vector<int> got;
        // Entries of 0 or less stand for no neighbour and are dropped, while the order of the rest
        // is kept.
        for (int q : FoodModelObj::NEAR_P0S_ID[p])
            if (q > 0) got.push_back(q);
        EXPECT_EQ(got, expect[p]) << p;
    }
    EXPECT_EQ(FoodModelObj::FULL_POS.size(), 9u);
}
