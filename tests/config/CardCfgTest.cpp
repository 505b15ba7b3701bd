/*
 * Tests how card rows become card definitions: the text step that fills and colours a card's tip,
 * the reading of targets, and the choice of effect types and special names. The CardsTest cases
 * add rows by hand and then run initAllCard, which links the cards to each other; the others build
 * single definitions directly. The last tests pin enum texts, pool names, the starting foods and
 * the food notice.
 */
#include <gtest/gtest.h>

#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "foundation/RunNotice.h"
#include "foundation/SomeUtils.h"

namespace {

// A food row with just the fields these tests need. A colorTip or effTarget of "0" means that
// there is none.
FoodCardCfg Food(int id, std::string ico, std::string tip, std::string colorTip,
                 std::string effTarget = "0") {
    FoodCardCfg r;
    r.Id = id;
    r.Name = "卡" + std::to_string(id);
    r.icoName = std::move(ico);
    r.Tip = std::move(tip);
    r.colorTip = std::move(colorTip);
    r.effTarget = std::move(effTarget);
    r.effectType = 1;
    return r;
}

// A manager holding just these cards, as initAllCard makes it.
class CardsTest : public ::testing::Test {
  protected:
    // The manager is shared by the whole process, so cards left by another test would take part in
    // the name lookup.
    void SetUp() override { CfgMgr::Dispose(); }
    void TearDown() override { CfgMgr::Dispose(); }
    // Puts the row in both maps, as the raw row and as the definition built from it. An id that is
    // added again replaces the earlier card.
    FoodCardCfgObj& Add(const FoodCardCfg& row) {
        auto& m = CfgMgr::Mine();
        m.foodCard.insert_or_assign(row.Id, row);
        return m.foodCardCfgObjs.insert_or_assign(row.Id, FoodCardCfgObj(row)).first->second;
    }
    // Must come after the last Add: a tip can name a card with a higher id, as the fox names the
    // hen.
    void Finish() {
        auto& m = CfgMgr::Mine();
        m.initAllCard();
    }
};

TEST_F(CardsTest, TheTextStepColoursKeywordsAndCardNames) {
    Add(Food(2, "fox", "{0}1张{1}", "添加|[hen]"));
    Add(Food(3, "hen", "母鸡", "0"));
    Finish();
    const auto& fox = CfgMgr::Ins().foodCardCfgObjs.at(2);
    // The parts of colorTip fill the placeholders in order: {0} takes the keyword in one colour,
    // {1} takes [hen] in the other, brackets included.
    EXPECT_EQ(fox.Tip, "<color=#FF00BE>添加</color>1张<color=#00FFE2>[hen]</color>");
    EXPECT_EQ(fox.TipTxt(), fox.Tip);
    EXPECT_EQ(fox.tipKeyWords, (std::vector<std::string>{"添加"}));
    ASSERT_EQ(fox.tipCardCfgs.size(), 1u);
    // [hen] is looked up by icon name and leads to the card with id 3.
    EXPECT_EQ(fox.tipCardCfgs[0]->idCfg(), 3);
    EXPECT_EQ(CfgMgr::Ins().foodCardCfgObjs.at(3).Tip, "母鸡");
}

TEST_F(CardsTest, FoodAndRepeatsInTheText) {
    Add(Food(2, "fox", "{0}{1}{2}{3}{4}", "消除|[hen]|消除|[hen]|[food]"));
    Add(Food(3, "hen", "母鸡", "0"));
    Finish();
    const auto& fox = CfgMgr::Ins().foodCardCfgObjs.at(2);
    // The keyword and the hen appear twice in the text but are listed once each. [food] is
    // coloured like a card name yet adds no card.
    EXPECT_EQ(fox.tipKeyWords, (std::vector<std::string>{"消除"}));
    EXPECT_EQ(fox.tipCardCfgs.size(), 1u);
    EXPECT_NE(fox.Tip.find("<color=#00FFE2>[food]</color>"), std::string::npos);
    size_t n = 0;
    for (size_t at = fox.Tip.find("消除"); at != std::string::npos;
         at = fox.Tip.find("消除", at + 1))
        ++n;
    // Both places in the text must be filled, even though the keyword is listed once.
    EXPECT_EQ(n, 2u);
}

TEST_F(CardsTest, TargetsAsIntegersOrTexts) {
    // Targets that are all integers go to effTargetArr. One that is not, such as 1.5, goes to
    // effTargetStrArr as text, and "0" leaves both empty.
    Add(Food(2, "a", "", "0", "3|4"));
    Add(Food(3, "b", "", "0", "1.5"));
    Add(Food(4, "c", "", "0", "0"));
    Finish();
    const auto& m = CfgMgr::Ins().foodCardCfgObjs;
    EXPECT_EQ(m.at(2).effTargetArr, (std::vector<int>{3, 4}));
    EXPECT_TRUE(m.at(2).effTargetStrArr.empty());
    EXPECT_TRUE(m.at(3).effTargetArr.empty());
    EXPECT_EQ(m.at(3).effTargetStrArr, (std::vector<std::string>{"1.5"}));
    EXPECT_TRUE(m.at(4).effTargetArr.empty());
    EXPECT_TRUE(m.at(4).effTargetStrArr.empty());
}

TEST_F(CardsTest, ANameThatIsNoCardAddsNothing) {
    Add(Food(2, "fox", "{0}", "[ghost]"));
    // No card has the icon name ghost; the step must pass over it without throwing.
    Finish();
    EXPECT_TRUE(CfgMgr::Ins().foodCardCfgObjs.at(2).tipCardCfgs.empty());
}

TEST(CardCfgTest, SpecialNamesAndTheEmptyCard) {
    FoodCardCfg r = Food(7, "monkey", "", "0");
    r.effectType = 6;
    FoodCardCfgObj monkey(r);
    EXPECT_EQ(monkey.effEnumType, EffectType::ClearNearAdd);
    EXPECT_EQ(monkey.specialName, FoodSpName::monkey);
    r.icoName = "Monkey";  // case counts
    EXPECT_EQ(FoodCardCfgObj(r).specialName, FoodSpName::Nothing);

    // The card with id 1 is the empty one: neither its effect type 8 nor its icon name is turned
    // into an enum value.
    FoodCardCfg empty = Food(1, "clover", "", "0");
    empty.effectType = 8;
    FoodCardCfgObj e(empty);
    EXPECT_EQ(static_cast<int>(e.effEnumType), 0);
    EXPECT_EQ(e.specialName, FoodSpName::Nothing);
    EXPECT_EQ(e.effectType, 8);  // the row field is copied as it is

    // With true as the second argument the row's fields are copied, but the effect enum stays 0
    // although the row has type 6.
    FoodCardCfgObj copy(r, true);
    EXPECT_EQ(copy.Name, r.Name);
    EXPECT_EQ(static_cast<int>(copy.effEnumType), 0);
}

TEST(CardCfgTest, ItemDefinitions) {
    ItemCardCfg r;
    r.Id = 3;
    r.icoName = "pickle";
    r.only = 1;
    r.effectType = 2;
    r.starNum = 2;
    r.talProbility = 0.25f;
    ItemCardCfgObj item(r);
    EXPECT_TRUE(item.isOnly);
    EXPECT_EQ(item.itemEff, ItemEff::StatueLike);
    EXPECT_EQ(item.specialName, SpecialItemName::pickle);
    EXPECT_EQ(item.starNumCfg(), 2);
    // 0.25 is exact in a float, so plain equality is enough here.
    EXPECT_EQ(item.talProbilityCfg(), 0.25f);
    r.only = 0;
    r.icoName = "nothingLikeIt";
    EXPECT_FALSE(ItemCardCfgObj(r).isOnly);
    // An icon name that is not in the enum gives Nothing instead of an error.
    EXPECT_EQ(ItemCardCfgObj(r).specialName, SpecialItemName::Nothing);
}

TEST(CardCfgTest, KeywordAndPoolTexts) {
    EXPECT_EQ(YUtils::SomeExFun::DisTxt(TheUtils::KeyWordTxt::消除),
              "消除后这张卡永远从卡组中移除，不会再被抽到。");
    EXPECT_EQ(YUtils::SomeExFun::DisTxt(TheUtils::KeyWordTxt::相邻),
              "抽卡时位于这张牌上，下，左，右位置的卡牌视作和它相邻。");
    EXPECT_EQ(YUtils::SomeExFun::DisTxt(TheUtils::KeyWordTxt::添加),
              "在卡组中新增一张卡，下次有概率再抽到。");
    // The enumerators themselves carry the Chinese words, so a keyword from a table is parsed by
    // its own text.
    EXPECT_EQ(YUtils::EnumParse<TheUtils::KeyWordTxt>("相邻"), TheUtils::KeyWordTxt::相邻);
    EXPECT_EQ(YUtils::EnumName(TheUtils::PoolName::BlackScrnTxtEff), "BlackScrnTxtEff");
    EXPECT_EQ(static_cast<int>(TheUtils::PoolName::CutFoodTip), 9);
    EXPECT_EQ(TheUtils::START_FOODS, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 4, 8}));
}

}  // namespace

namespace {

TEST(TheUtilsTipTest, AddFoodTipGoesToTheNoticeSink) {
    struct Sink : INoticeSink {
        std::vector<std::pair<std::string, float>> got;
        void Show(const std::string& t, float time) override { got.emplace_back(t, time); }
    } sink;
    RunNotice::sink(&sink);
    TheUtils::AddFoodTipTxt(12);
    // Cleared before the checks, because the sink is a local object and the pointer must not
    // outlive it.
    RunNotice::sink(nullptr);
    const auto& got = sink.got;
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, "食物+12");
    EXPECT_FLOAT_EQ(got[0].second, 2.2f);
}

}  // namespace
