#pragma once
// The tables and the save record as the run reads them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "player/SaveData.h"

inline constexpr int EMPTY_CARD_ID = 1;
inline constexpr double WAIT_ONE_FRAME = 0.06;

inline SaveData& Sd() {
    return SaveData::Ins();
}

// Definitions by id; an unknown id throws.
const FoodCardCfgObj& FoodCfg(int id);
const ItemCardCfgObj& ItemCfg(int id);
const LvlCfgObj& LvlCfg(int id);
// One draw from a random group.
int RanRes(int groupId);
const std::vector<int>& StartFoods();
int MaxLvlNum();
// The item's special name read from its icon name, ignoring case; Nothing when none matches.
SpecialItemName ParseItemNameIgnoreCase(const std::string& icoName);

inline uint64_t AddOnSave(std::function<void()> act) {
    return Sd().addOnSave(std::move(act));
}
inline void RemoveOnSave(uint64_t h) {
    Sd().RemoveOnSave(h);
}
