/*
 * Resolves card and level ids to their definitions and passes random-group draws on to the
 * configuration manager. Cards go through the manager's pointer-returning finders and levels
 * through a direct map search, but a miss throws with the id in the message either way.
 */
#include "rules/RunTables.h"

#include <stdexcept>
#include <string>

namespace {

template <class Map>
const typename Map::mapped_type& byId(const Map& table, int id, const char* what) {
    auto it = table.find(id);
    if (it == table.end())
        throw std::out_of_range(std::string("unknown ") + what + " id " + std::to_string(id));
    return it->second;
}

}  // namespace

const FoodCardCfgObj& FoodCfg(int id) {
    if (const FoodCardCfgObj* c = CfgMgr::Ins().FindFood(id)) return *c;
    throw std::out_of_range("unknown food card id " + std::to_string(id));
}
const ItemCardCfgObj& ItemCfg(int id) {
    if (const ItemCardCfgObj* c = CfgMgr::Ins().FindItem(id)) return *c;
    throw std::out_of_range("unknown item card id " + std::to_string(id));
}
const LvlCfgObj& LvlCfg(int id) {
    return byId(CfgMgr::Ins().lvlCfgObjs, id, "level");
}
int RanRes(int groupId) {
    return CfgMgr::Ins().getRanRes(groupId);
}
