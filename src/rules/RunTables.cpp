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
    return byId(CfgMgr::Ins().foodCardCfgObjs, id, "food card");
}
const ItemCardCfgObj& ItemCfg(int id) {
    return byId(CfgMgr::Ins().itemCardCfgObjs, id, "item card");
}
const LvlCfgObj& LvlCfg(int id) {
    return byId(CfgMgr::Ins().lvlCfgObjs, id, "level");
}
int RanRes(int groupId) {
    return CfgMgr::Ins().getRanRes(groupId);
}
