// The bot reaches an item its list has scrolled out of sight, as the simulator's player uses it:
// a statue behind other items in the level screen's item row is prayed at before the draw, a
// barrel behind other barrels on the meal page is poured before the meal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InProcessGame.h"
#include "foundation/startup/BotSc.h"
#include "foundation/startup/StartupScene.h"
#include "player/SaveData.h"
#include "rules/LevelModel.h"

namespace {

struct RowCase {
    const char* name;
    std::vector<std::vector<int>> items;  // the stored item row, the statue (19) last
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class BotItemRowTest : public e2e::InProcessGameTest, public testing::WithParamInterface<RowCase> {
  protected:
    // Stores `rec`, starts the game with a greedy bot and runs it until `done` holds or the bot
    // ends; returns the bot's log for the failure messages.
    template <class Done>
    std::string PlayUntil(const SaveData& rec, Done done, int seconds) {
        store->Put("save", SaveData::Encode(rec));
        MainSc* main = StartupScene::Load();
        if (!main) return "the startup scene did not load";
        bot_ = main->gameObject().AddComponent<BotSc>();
        bot_->policy = "greedy";
        int code = -1;
        bot_->done = [&code](int rc) { code = rc; };
        RunUntil([&] { return done(*bot_) || code >= 0; }, seconds);
        bot_->done = nullptr;
        std::string log;
        for (const std::string& l : bot_->log) log += l + "\n";
        return log;
    }
    BotSc* bot_ = nullptr;
};

TEST_P(BotItemRowTest, ItPraysAtTheStatueBeforeItDraws) {
    // A stored run of level 1 before its first draw.
    SaveData rec;
    rec.OnCreateData();
    rec.curLvlNum = 1;
    rec.curFdCrd = {{2, 9}};
    rec.curItmCrd = GetParam().items;
    const std::string log = PlayUntil(
        rec, [](const BotSc& b) { return b.prayers > 0 || b.draws > 0; }, 120);
    ASSERT_TRUE(bot_) << log;
    EXPECT_EQ(bot_->prayers, 1) << log;
    EXPECT_EQ(bot_->draws, 0) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BotItemRowTest,
    testing::Values(
        RowCase{"InSight", {{4, 1}, {19, 1}}},
        RowCase{"BehindFive", {{4, 1}, {7, 1}, {11, 1}, {17, 1}, {18, 1}, {19, 1}}},
        RowCase{"BehindEight",
                {{2, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {10, 1}, {11, 1}, {19, 1}}}),
    [](const testing::TestParamInfo<RowCase>& i) { return std::string(i.param.name); });

// The meal of the week's end with too little stock: the barrels before the one that took food
// are empty.
TEST_P(BotItemRowTest, ItPoursTheBarrelBeforeItEats) {
    SaveData rec;
    rec.OnCreateData();
    rec.curLvlNum = 1;
    rec.curFdCrd = {{2, 9}};
    rec.curDrawNum = 1 + LevelModel::INITIAL_DRAW_NUM;  // week 1's last draw done
    rec.curItmCrd = GetParam().items;
    for (auto& e : rec.curItmCrd) e = {9, 1, 0};
    rec.curItmCrd.back() = {9, 1, 4};
    const std::string log = PlayUntil(
        rec, [](const BotSc& b) { return b.meals > 0; }, 200);
    ASSERT_TRUE(bot_) << log;
    EXPECT_EQ(bot_->pours, 1) << log;
    EXPECT_EQ(bot_->meals, 1) << log;
}

}  // namespace
