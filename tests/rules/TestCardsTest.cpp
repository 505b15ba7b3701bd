// The test cards live as long as the game that installed them: later tests read the shipped
// tables again.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "TestCards.h"
#include "config/CfgMgr.h"
#include "config/TheUtils.h"

using namespace rulestest;

TEST(TestCardsTest, TheCardsGoWithTheGameThatInstalledThem) {
    EnsureConfig();
    const int lastLevel = TheUtils::MAX_LVL_NUM;
    auto hasCards = [] { return CfgMgr::Ins().foodCardCfgObjs.contains(tc::PLAIN); };
    {
        Game outer(1);
        tc::Install();
        ASSERT_TRUE(hasCards());
        EXPECT_TRUE(CfgMgr::Ins().foodCardCfgObjs.contains(TheUtils::START_FOODS.back()));
        {
            Game inner(2);
            tc::Install();
            EXPECT_TRUE(hasCards());
        }
        EXPECT_TRUE(hasCards()) << "the outer game's cards stay while it lives";
        TheUtils::Init();  // reads the test levels too
        EXPECT_EQ(TheUtils::MAX_LVL_NUM, tc::SHORT_LEVEL);
    }
    EXPECT_FALSE(hasCards());
    EXPECT_FALSE(tvtest::TableScope::HasOwnSet());
    EXPECT_EQ(TheUtils::MAX_LVL_NUM, lastLevel);
    EXPECT_NONFATAL_FAILURE(tc::Install(), "outside a table scope");
    EXPECT_FALSE(hasCards());
}
