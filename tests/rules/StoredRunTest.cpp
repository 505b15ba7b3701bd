// Ids missing from the tables and stored runs that cannot be continued fail with a clear error.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "RunFixture.h"
#include "TestCards.h"

using namespace rulestest;
using namespace tc;

TEST(StoredRun, UnknownIdsNameThemselves) {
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
