#pragma once
// The design tables as the run reads them: definitions by id and draws from the random groups.
#include "config/CfgMgr.h"

// Definitions by id; an unknown id throws std::out_of_range.
const FoodCardCfgObj& FoodCfg(int id);
const ItemCardCfgObj& ItemCfg(int id);
const LvlCfgObj& LvlCfg(int id);
// One draw from a random group.
int RanRes(int groupId);
