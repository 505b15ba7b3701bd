#pragma once
// The game's design tables. The process loads them once, on first use, and every thread reads
// that one set, which nothing changes afterwards. A thread that needs other tables (a check of
// other files, a test's own cards) loads its own set with Mine(); Ins() then gives that one.
#include <memory>
#include <string>
#include <vector>

#include "config/CardCfg.h"
#include "config/CfgMgrParent.h"
#include "config/LevelCfg.h"
#include "config/RandomCfg.h"

class CfgMgr : public CfgMgrParent {
  public:
    // This thread's tables: its own set when it has one, else the process's shared set (loaded
    // on the first call; a failure throws and the next call tries again).
    static const CfgMgr& Ins() {
        if (t_mine) return *t_mine;
        if (!t_shared) t_shared = Shared().get();  // the set lives as long as the process
        return *t_shared;
    }
    // This thread's own set, made empty on first use, to load (Init) or change by hand.
    static CfgMgr& Mine();
    // Drops this thread's own set: Ins() gives the shared one again.
    static void Dispose();
    // Whether Ins() gives the shared set (which never changes once loaded).
    static bool InsIsShared() { return !t_mine; }
    // The process's shared set.
    static std::shared_ptr<const CfgMgr> Shared();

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
    static thread_local CfgMgr* t_mine;          // this thread's own set (owned in CfgMgr.cpp)
    static thread_local const CfgMgr* t_shared;  // this thread's hold on the shared set
};
