/*
 * Answers lookups by id from the loaded tables and turns an item's icon name into its special
 * name. The three definition getters share one checked search, so an unknown id ends in an
 * exception naming the kind and the id, while an icon name that matches nothing yields Nothing.
 */
#include "rules/RulesData.h"

#include <cctype>
#include <stdexcept>
#include <string>

#include "foundation/DisplayText.h"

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
const std::vector<int>& StartFoods() {
    return TheUtils::START_FOODS;
}
int MaxLvlNum() {
    return TheUtils::MAX_LVL_NUM;
}

SpecialItemName ParseItemNameIgnoreCase(const std::string& icoName) {
    for (const auto& m : YUtils::EnumTexts<SpecialItemName>::members) {
        const std::string_view name = m.name;
        if (name.size() != icoName.size()) continue;
        bool same = true;
        // The casts keep bytes above 127 from reaching tolower as negative values, which would be
        // undefined behaviour. The loop ends at the first differing character.
        for (size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(name[i])) ==
                   std::tolower(static_cast<unsigned char>(icoName[i]));
        if (same) return m.value;
    }
    return SpecialItemName::Nothing;
}
