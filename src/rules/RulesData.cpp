#include "rules/RulesData.h"

#include <cctype>

#include "foundation/DisplayText.h"

const FoodCardCfgObj& FoodCfg(int id) {
    return CfgMgr::Ins().foodCardCfgObjs.at(id);
}
const ItemCardCfgObj& ItemCfg(int id) {
    return CfgMgr::Ins().itemCardCfgObjs.at(id);
}
const LvlCfgObj& LvlCfg(int id) {
    return CfgMgr::Ins().lvlCfgObjs.at(id);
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
        for (size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(name[i])) ==
                   std::tolower(static_cast<unsigned char>(icoName[i]));
        if (same) return m.value;
    }
    return SpecialItemName::Nothing;
}
