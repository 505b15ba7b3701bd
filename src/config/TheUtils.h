#pragma once
// Game-wide constants around cards and levels, the keyword and pool enumerations, and the card
// lists open for offers from the start.
#include <string>
#include <vector>

#include "foundation/DisplayText.h"

class TheUtils {
  public:
    static constexpr const char* NAME_COL = "#00FFE2";
    static constexpr const char* KEY_WORD_COL = "#FF00BE";
    static constexpr const char* FOOD_ICO_NAME = "food";
    static constexpr int EMPTY_CRD_ID = 1;
    static constexpr int MAX_DRAW_NUM = 5;
    static constexpr int ALL_FOOD_RND_ID = 16;
    static constexpr int ALL_ITEM_RND_ID = 17;
    static constexpr int LVL_DIA_RATE = 5;
    static constexpr float ENDLESS_DIA_RATE = 0.13f;
    static constexpr int ADD_STRN_TIME = 600;
    static constexpr int MAX_STRN_NUM = 5;
    static constexpr int DAILY_ADD_DIA_TIMES = 10;
    static constexpr int ADD_DIAMOND_NUMS = 100;

    // The keywords of card texts; their display texts explain them.
    enum class KeyWordTxt : int {
        消除 = 0,
        相邻 = 1,
        添加 = 2,
    };

    // View templates kept in the object pool, spawned under the member's name.
    enum class PoolName : int {
        FoodCard = 0,
        AddFoodTip = 1,
        greenArrow = 2,
        redArrow = 3,
        MultiTip = 4,
        redCross = 5,
        AfterImgCrd = 6,
        RotateWand = 7,
        GreenOutLine = 8,
        CutFoodTip = 9,
        BlackScrnTxtEff = 10,
    };

    // Filled by Init (per thread, like the managers).
    static inline thread_local std::vector<int> initFoods;
    static inline thread_local std::vector<int> initItems;
    static inline thread_local int MAX_LVL_NUM = 0;
    // Seven empty cards, card 4 and card 8.
    static inline const std::vector<int> START_FOODS = {1, 1, 1, 1, 1, 1, 1, 4, 8};

    // After CfgMgr::Init. Throws std::runtime_error on an empty level table.
    static void Init();

    // The floating notice "食物+" and the amount, for a short notice's time.
    static void AddFoodTipTxt(int num);

    // No level follows the highest passed one, or that level unlocks no food card.
    static bool isUnlockAllCrd();
};

YUTILS_ENUM_TEXTS(TheUtils::KeyWordTxt,
                  {TheUtils::KeyWordTxt::消除, "消除",
                   "消除后这张卡永远从卡组中移除，不会再被抽到。"},
                  {TheUtils::KeyWordTxt::相邻, "相邻",
                   "抽卡时位于这张牌上，下，左，右位置的卡牌视作和它相邻。"},
                  {TheUtils::KeyWordTxt::添加, "添加", "在卡组中新增一张卡，下次有概率再抽到。"})

YUTILS_ENUM_TEXTS(TheUtils::PoolName, {TheUtils::PoolName::FoodCard, "FoodCard"},
                  {TheUtils::PoolName::AddFoodTip, "AddFoodTip"},
                  {TheUtils::PoolName::greenArrow, "greenArrow"},
                  {TheUtils::PoolName::redArrow, "redArrow"},
                  {TheUtils::PoolName::MultiTip, "MultiTip"},
                  {TheUtils::PoolName::redCross, "redCross"},
                  {TheUtils::PoolName::AfterImgCrd, "AfterImgCrd"},
                  {TheUtils::PoolName::RotateWand, "RotateWand"},
                  {TheUtils::PoolName::GreenOutLine, "GreenOutLine"},
                  {TheUtils::PoolName::CutFoodTip, "CutFoodTip"},
                  {TheUtils::PoolName::BlackScrnTxtEff, "BlackScrnTxtEff"})
