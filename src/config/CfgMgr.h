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

    // The definition of card `id`, or null. The shared set looks it up in lists by id made when
    // it is loaded (nothing changes it afterwards); any other set searches its tables, which may
    // have been changed by hand.
    const FoodCardCfgObj* FindFood(int id) const {
        if (static_cast<size_t>(id) < foodById_.size()) return foodById_[static_cast<size_t>(id)];
        auto it = foodCardCfgObjs.find(id);
        return it == foodCardCfgObjs.end() ? nullptr : &it->second;
    }
    const ItemCardCfgObj* FindItem(int id) const {
        if (static_cast<size_t>(id) < itemById_.size()) return itemById_[static_cast<size_t>(id)];
        auto it = itemCardCfgObjs.find(id);
        return it == itemCardCfgObjs.end() ? nullptr : &it->second;
    }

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
    // Fills foodById_ and itemById_ (for the shared set, once loaded).
    void IndexById();
    std::vector<const FoodCardCfgObj*> foodById_;  // by id up to the largest; empty: search
    std::vector<const ItemCardCfgObj*> itemById_;
    static thread_local CfgMgr* t_mine;          // this thread's own set (owned in CfgMgr.cpp)
    static thread_local const CfgMgr* t_shared;  // this thread's hold on the shared set
};
