// Continuing a stored run whose record holds values no run writes: a clear error, nothing loaded.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "RunFixture.h"
#include "TestCards.h"

using namespace rulestest;
using namespace tc;

TEST(StoredRunTest, OddRecordsAreRefusedOnContinue) {
    struct Case {
        const char* what;
        std::function<void(SaveData&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"unknown food id",
         [](SaveData& s) {
             s.curFdCrd.push_back({999999, 1});
         },
         "unknown food card id 999999"},
        {"food id 0",
         [](SaveData& s) {
             s.curFdCrd.push_back({0, 2});
         },
         "unknown food card id 0"},
        {"food count 0",
         [](SaveData& s) {
             s.curFdCrd.push_back({PLAIN, 0});
         },
         "count 0"},
        {"huge food count",
         [](SaveData& s) {
             s.curFdCrd.push_back({PLAIN, 2000000000});
         },
         "count 2000000000"},
        {"short food entry", [](SaveData& s) { s.curFdCrd.push_back({PLAIN}); }, "food entry of 1"},
        {"unknown item id",
         [](SaveData& s) {
             s.curItmCrd.push_back({-5, 1});
         },
         "unknown item card id -5"},
        {"item pile -1",
         [](SaveData& s) {
             s.curItmCrd.push_back({STATUE, -1});
         },
         "count -1"},
        {"empty item entry", [](SaveData& s) { s.curItmCrd.push_back({}); }, "item entry of 0"},
        {"long item entry",
         [](SaveData& s) {
             s.curItmCrd.push_back({STATUE, 1, 0, 0, 0});
         },
         "item entry of 5"},
        {"unknown cleared id", [](SaveData& s) { s.clearedCrds.push_back(424242); },
         "unknown cleared card id 424242"},
        {"week 0", [](SaveData& s) { s.curWeekNum = 0; }, "week 0"},
        {"week past any endless play", [](SaveData& s) { s.curWeekNum = 2147483647; },
         "week 2147483647"},
        {"draw past the week's last", [](SaveData& s) { s.curDrawNum = 3; }, "draw 3 in week 1"},
        {"negative draw", [](SaveData& s) { s.curDrawNum = -1; }, "draw -1"},
        {"stock at the int limit", [](SaveData& s) { s.curStockNum = 2147483647; },
         "stock 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto store = std::make_shared<tv::MemorySaveStore>();
        {
            Game r(1, store);
            tc::Install();
            r.Start(TEST_LEVEL);
            r.m().BuildDeck({PLAIN, PLAIN});
            r.m().CachQuit();  // stores the run and drops the save hook
            c.spoil(r.sd());
            r.sd().Save();
        }
        Game g(2, store);
        tc::Install();
        try {
            g.Continue();
            ADD_FAILURE() << "continued";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_TRUE(g.m().currOwnedCards().empty());
        EXPECT_TRUE(g.m().itemCards().empty());
        EXPECT_FALSE(g.m().runOpen());
    }
}

TEST(StoredRunTest, UnknownIdsNameThemselves) {
    EnsureConfig();
    EXPECT_THROW(
        {
            try {
                FoodCfg(31337);
            } catch (const std::out_of_range& e) {
                EXPECT_STREQ(e.what(), "unknown food card id 31337");
                throw;
            }
        },
        std::out_of_range);
    EXPECT_THROW(ItemCfg(0), std::out_of_range);
    EXPECT_THROW(LvlCfg(-1), std::out_of_range);
    // A blank card model cannot be dealt without a definition.
    FoodModelObj f;
    EXPECT_THROW(f.Init(-1, 0, nullptr), std::invalid_argument);
    ItemModelObj it;
    EXPECT_THROW(it.InitCard(0, nullptr), std::invalid_argument);
}
