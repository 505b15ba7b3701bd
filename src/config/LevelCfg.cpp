/*
 * Turns a row of the level table into a level object. The copy has to come first, because the list
 * parsing and the error texts read the copied members.
 */
#include "config/LevelCfg.h"

#include <stdexcept>

#include "foundation/SomeUtils.h"

namespace {

// Runs `parse` and passes its value on; a std::exception is rethrown with the place added, such
// as: table "Level" row Id 3 field "addFoodIds": and the original reason.
template <class F>
auto Field(int id, const char* field, F&& parse) {
    try {
        return parse();
    } catch (const std::exception& e) {
        throw std::runtime_error("table \"Level\" row Id " + std::to_string(id) + " field \"" +
                                 field + "\": " + e.what());
    }
}

}  // namespace

LvlCfgObj::LvlCfgObj(const LevelCfg& cfg) {
    SomeUtils::CopyFieldObjToObj(cfg, *this);
    foodIdArr = Field(Id, "addFoodIds", [&] { return SomeUtils::SpliteCfg(addFoodIds); });
    itemIdArr = Field(Id, "addItemIds", [&] { return SomeUtils::SpliteCfg(addItemIds); });
    addPeopleArr =
        Field(Id, "addPeopleRule", [&] { return SomeUtils::SplitCfgToLst(addPeopleRule); });
    nameStr = "难度" + std::to_string(Id);
}

int LvlCfgObj::totalPeople() const {
    int sum = 0;
    for (int n : addPeopleArr) sum += n;
    return sum;
}
