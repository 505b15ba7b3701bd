#pragma once
// The game's design tables, loaded once at start and read-only afterwards.
#include <string>
#include <vector>

#include "config/CardCfg.h"
#include "config/CfgMgrParent.h"
#include "config/LevelCfg.h"
#include "config/RandomCfg.h"
#include "foundation/YSingleton.h"

class CfgMgr : public CfgMgrParent, public YSingleton<CfgMgr> {
  public:
    CfgMgr() = default;
    // Definitions point at each other; the manager stays where it was made.
    CfgMgr(const CfgMgr&) = delete;
    CfgMgr& operator=(const CfgMgr&) = delete;

    CfgDic<RandomCfg> rDic;
    CfgDic<FoodCardCfg> foodCard;
    CfgDic<ItemCardCfg> itemCard;
    std::vector<FoodCardCfg> foodCfgList;
    std::vector<ItemCardCfg> itemCfgList;
    CfgDic<FoodCardCfgObj> foodCardCfgObjs;
    CfgDic<ItemCardCfgObj> itemCardCfgObjs;
    std::vector<ICardCfg*> allCards;  // every item card, then every food card
    CfgDic<LevelCfg> levelCfgs;
    CfgDic<LvlCfgObj> lvlCfgObjs;
    std::vector<int> talentPrices;
    std::vector<std::string> talentColors;
    std::vector<double> talentRate;

    // Loads every table; any failure leaves with an exception naming the table, row and field.
    // Tables that break an integrity rule of the check (CfgCheck) fail too, with the check's
    // messages, unless `integrity` is false. A second call starts from empty tables.
    void Init(bool integrity = true);
    void initFoodCardCfg();
    void initItemCardCfg();
    void initAllCard();
    void iniTalent();

  private:
    void clearAll();
};
