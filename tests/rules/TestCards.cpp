/*
 * Fills the configuration tables with rows built in code, so that rule tests can lay out boards
 * from cards whose numbers are known. Install is the entry point: it checks that a table scope is
 * open, makes sure the thread has its own set of tables, and then passes constants to one small
 * builder per table. The builders write straight into CfgMgr::Mine(), so they must run after those
 * checks. Rebuilding the card list comes last, because it has to see every row.
 */
#include "TestCards.h"

#include <string>
#include <vector>

#include "RunFixture.h"
#include "config/CfgMgr.h"

namespace tc {

namespace {

// Builds one food row and stores it under its id, replacing a row already there. The meaning of
// target and effNum depends on kind: either can hold card ids, a group id or a plain amount.
void food(int id, const std::string& name, int foodAdd, EffectType kind, const std::string& target,
          int effNum, const std::string& ico = "", int stars = 1) {
    FoodCardCfg row;
    row.Id = id;
    row.Name = name;
    row.foodAdd = foodAdd;
    row.starNum = stars;
    row.Tip = name;
    row.colorTip = "0";
    row.introTip = name;
    // An empty ico gives an icon name made from the id, so card 901 gets "test901".
    row.icoName = ico.empty() ? "test" + std::to_string(id) : ico;
    row.effectType = static_cast<int>(kind);
    row.effTarget = target;
    row.effNum = effNum;
    CfgMgr::Mine().foodCardCfgObjs.insert_or_assign(id, FoodCardCfgObj(row));
}

void item(int id, const std::string& name, ItemEff kind, const std::string& ico,
          const std::string& target, int effNum, int only = 0) {
    ItemCardCfg row;
    row.Id = id;
    row.Name = name;
    row.starNum = 1;
    row.only = only;
    row.Tip = name;
    row.colorTip = "0";
    row.introTip = name;
    row.icoName = ico;
    row.effectType = static_cast<int>(kind);
    row.effTarget = target;
    row.effNum = effNum;
    CfgMgr::Mine().itemCardCfgObjs.insert_or_assign(id, ItemCardCfgObj(row));
}

// Replaces group id with a single cell of probility 1, which leaves the draw one possible result.
// The row Id is offset from the group id: group 9001 gets row 99001.
void group(int id, int res) {
    RandomCfg row;
    row.Id = 90000 + id;
    row.randomId = id;
    row.randomType = static_cast<int>(RandomType::Probility);
    row.randomRes = res;
    row.probility = 1.0f;
    CfgMgr::Mine().randomGroups[id] = {RandomCell(row)};
}

void level(int id, int pass, const std::string& people) {
    LevelCfg row;
    row.Id = id;
    row.passLvlNum = pass;
    row.addPeopleRule = people;
    row.addFoodIds = "0";
    row.addItemIds = "0";
    CfgMgr::Mine().lvlCfgObjs.insert_or_assign(id, LvlCfgObj(row));
}

}  // namespace

void Install() {
    // Checked before anything is loaded or written, so a refused call leaves the tables as they
    // were. The failure is nonfatal and the calling test runs on.
    if (!tvtest::TableScope::Open()) {
        ADD_FAILURE() << "tc::Install outside a table scope would leave the test cards behind";
        return;
    }
    rulestest::EnsureConfig();
    // A nested game sees the outer game's cards here and leaves them alone.
    if (CfgMgr::Ins().foodCardCfgObjs.contains(PLAIN)) return;  // installed in this scope
    // Init runs just for a set this call brings into being. A set the thread already had keeps its
    // rows and gains the test cards.
    if (!tvtest::TableScope::HasOwnSet()) CfgMgr::Mine().Init();
    using E = EffectType;
    group(G_ONE, 1);
    group(G_ZERO, 0);
    group(G_THREE, 3);
    group(G_SEVEN, 7);
    group(G_PLAIN, PLAIN);

    const std::string plain = std::to_string(PLAIN);
    food(PLAIN, "测试粮", 2, E{}, "0", 0);
    food(ADD_NEAR, "测试加成", 1, E::AddNear, plain, 2);
    food(FISHMAN, "测试渔夫", 0, E::AddNear, plain, 1, "fishMan");
    // The target list becomes "901|905|924".
    food(EATER, "测试吃货", 1, E::ClearNearAddSelf,
         plain + "|" + std::to_string(BE_CLEAR_ADD) + "|" + std::to_string(BE_CLEAR_NONE), 0);
    food(BE_CLEAR_ADD, "测试被吃", 1, E::BeClearAdd, plain, 2);
    food(DIG, "测试挖", 0, E::ClearNearAdd, plain + "|" + std::to_string(PREY_BONUS), 0, "dig");
    food(HUNTER, "测试猎人", 0, E::ClearNearAdd, plain + "|" + std::to_string(PREY_BONUS), 0,
         "hunter");
    // effNum is a group id here, not an amount: G_ONE draws 1.
    food(PROB, "测试变", 0, E::ClearSelfAddByProb, plain, G_ONE);
    food(RNDM, "测试随机", 0, E::RndmAddFd, std::to_string(G_THREE) + "|" + std::to_string(G_SEVEN),
         0);
    food(COUNT, "测试倒数", 0, E::CountClearAdd, plain, 3);
    food(LAMP_RECOVER, "测试复原", 0, E::LampRecover, "0", 0);
    food(LAMP_FOOD, "测试食灯", 0, E::LampFood, "0", 4);
    // The lucky lamp names a group whose one result is a card id, so the draw gives 901.
    food(LAMP_LUCKY, "测试幸运", 0, E::LampLucky, "0", G_PLAIN);
    food(LAMP_DOUBLE, "测试双倍", 0, E::LampDouble, "0", 1);
    food(WAND, "测试魔杖", 0, E::MagicWand, "0", 2);
    food(HOUSE, "测试房子", 0, E::BeClearHouse, plain + "|2", G_ONE);
    food(STRAWBERRY, "测试草莓", 0, E::LampStrawberry, "0", PLAIN_ITEM);
    food(CLOVER, "测试四叶草", 0, E{}, "0.5", 0, "clover", 2);
    food(WHEAT, "测试麦", 1, E{}, "0", 0, "wheatSeeding");
    food(MONKEY, "测试猴", 0, E::ClearNearAdd, plain + "|" + std::to_string(PREY_BONUS), 0,
         "monkey");
    food(HOUSE5, "测试大房", 0, E::BeClearHouse, plain + "|5", G_ONE);
    food(HOUSE_NEVER, "测试空房", 0, E::BeClearHouse, plain + "|2", G_ZERO);
    food(PREY_BONUS, "测试猎物", 1, E{}, "0", 3);
    food(BE_CLEAR_NONE, "测试白吃", 1, E::BeClearAdd, plain, 0);
    food(COUNT_NONE, "测试一次", 0, E::CountClearAdd, "-1", 1);

    item(PLAIN_ITEM, "测试道具", ItemEff{}, "testItem", "0", 0);
    item(LEAVES, "测试枯叶", ItemEff{}, "driedLeaves", "0", 0);
    item(LOCK_PICK, "测试开锁", ItemEff{}, "lockPick", "0", G_ONE);
    // The two pickle rows share an icon and a payment and differ in the step held by target, 25
    // against 20.
    item(PICKLE, "测试腌菜", ItemEff{}, "pickle", "25", 10);
    item(PICKLE20, "测试腌菜二", ItemEff{}, "pickle", "20", 10);
    item(BARREL, "测试酒桶", ItemEff{}, "brewingBarrel", "3", 0);
    item(PICKAXE, "测试镐", ItemEff{}, "pickaxe", "0", 0);
    item(WHIP, "测试鞭", ItemEff{}, "whip", "0", 0);
    item(NET, "测试网", ItemEff{}, "fishingNet", "0", 0);
    item(GUN, "测试瞄具", ItemEff{}, "gunSight", "0", 0);
    item(CHICK, "测试鸡舍", ItemEff{}, "chickHouse", "0", 0);
    item(HAND_MAP, "测试地图", ItemEff{}, "handMap", "0", 0);
    item(ADD_FOOD, "测试定时", ItemEff::AddFood, "testAddFood", "3|4", 0);
    item(SAME, "测试同款", ItemEff::SameContract, "testSame", "3|5", 0);
    item(STATUE, "测试雕像", ItemEff::StatueLike, "testStatue", "0", 3);
    item(CONTRACT, "测试合同", ItemEff{}, "refreshContract", "0", 2);
    item(ONLY, "测试唯一", ItemEff{}, "testOnly", "0", 0, 1);

    // The rule has one entry for each week, so the number of entries must match pass: ten entries
    // of 2 make 20 people.
    level(TEST_LEVEL, 10, "2|2|2|2|2|2|2|2|2|2");
    level(SHORT_LEVEL, 2, "1|1");

    // The definitions moved while the tables grew: rebuild the list and the texts over them.
    CfgMgr::Mine().initAllCard();
}

}  // namespace tc
