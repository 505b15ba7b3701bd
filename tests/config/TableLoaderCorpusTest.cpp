// The table loader's fuzz seed corpus as a plain test: ok-* files load, bad-* files end in a
// std::runtime_error, any other file (found by fuzzing) just must not crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "TableLoaderTarget.h"
#include "platform/Log.h"
#include "support/CorpusCheck.h"
#include "support/TestSupport.h"

namespace {

std::filesystem::path CorpusDir() {
    return std::filesystem::path(TV_SOURCE_DIR) / "fuzz" / "corpus" / "table_loader";
}

}  // namespace

TEST(TableLoaderCorpusTest, EverySeedEndsInItsOutcome) {
    tvtest::ExpectCorpusOutcomes(CorpusDir(), tvfuzz::LoadTableBytes);
}

// A card text takes as many colorTip pieces as it has, beyond sixteen too.
TEST(TableLoaderCorpusTest, TwentyColorTipPiecesFillTheText) {
    const std::string text = tvtest::ReadFile(CorpusDir() / "ok-food-twenty-pieces.json");
    ASSERT_EQ(text.substr(0, 1), "1");  // the FoodCard table
    tv::LogCapture quiet;
    tvfuzz::UseTableText(1, text.substr(1));
    CfgMgr::Dispose();
    CfgMgr::Mine().Init(false);  // a table of its own, the other cards dangle
    const FoodCardCfgObj& wheat = CfgMgr::Ins().foodCardCfgObjs.at(2);
    std::string want;
    for (int i = 0; i < 20; ++i)
        want += i % 2 ? "<color=#00FFE2>[wheat]</color>" : "<color=#FF00BE>添加</color>";
    EXPECT_EQ(wheat.Tip, want);
    EXPECT_EQ(wheat.tipKeyWords, (std::vector<std::string>{"添加"}));
    ASSERT_EQ(wheat.tipCardCfgs.size(), 1u);
    EXPECT_EQ(wheat.tipCardCfgs[0]->idCfg(), 2);
    CfgMgr::Dispose();
    CfgMgrParent::textLoader({});
}
