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

class BotItemRowTest : public e2e::InProcessGameTest,
                       public testing::WithParamInterface<RowCase> {};

TEST_P(BotItemRowTest, ItPraysAtTheStatueBeforeItDraws) {
    // A stored run of level 1 before its first draw.
    SaveData rec;
    rec.OnCreateData();
    rec.curLvlNum = 1;
    rec.curFdCrd = {{2, 9}};
    rec.curItmCrd = GetParam().items;
    store_->Put("save", SaveData::Encode(rec));

    MainSc* main = StartupScene::Load();
    ASSERT_TRUE(main);
    BotSc* bot = main->gameObject().AddComponent<BotSc>();
    bot->policy = "greedy";
    int code = -1;
    bot->done = [&code](int rc) { code = rc; };
    RunUntil([&] { return bot->prayers > 0 || bot->draws > 0 || code >= 0; }, 120);
    std::string log;
    for (const std::string& l : bot->log) log += l + "\n";
    EXPECT_EQ(bot->prayers, 1) << log;
    EXPECT_EQ(bot->draws, 0) << log;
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
    store_->Put("save", SaveData::Encode(rec));

    MainSc* main = StartupScene::Load();
    ASSERT_TRUE(main);
    BotSc* bot = main->gameObject().AddComponent<BotSc>();
    bot->policy = "greedy";
    int code = -1;
    bot->done = [&code](int rc) { code = rc; };
    RunUntil([&] { return bot->meals > 0 || code >= 0; }, 200);
    std::string log;
    for (const std::string& l : bot->log) log += l + "\n";
    EXPECT_EQ(bot->pours, 1) << log;
    EXPECT_EQ(bot->meals, 1) << log;
}

}  // namespace
