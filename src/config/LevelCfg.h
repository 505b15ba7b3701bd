#pragma once
// Rows of the level table and the derived level objects.
#include <string>
#include <vector>

// One row of the table "Level".
struct LevelCfg {
    static constexpr const char* CLASS_NAME = "LevelCfg";

    int Id = 0;
    int passLvlNum = 0;         // weeks to survive to pass
    std::string addPeopleRule;  // newcomers of week 1, 2, ... ("|" list)
    std::string addFoodIds;     // food cards unlocked by passing, "0" for none
    std::string addItemIds;     // item cards unlocked by passing, "0" for none

    template <class V>
    void VisitFields(V& v) {
        v("Id", Id);
        v("passLvlNum", passLvlNum);
        v("addPeopleRule", addPeopleRule);
        v("addFoodIds", addFoodIds);
        v("addItemIds", addItemIds);
    }
};

class LvlCfgObj : public LevelCfg {
  public:
    LvlCfgObj() = default;
    // Throws std::runtime_error naming the level and the field when a list is malformed.
    explicit LvlCfgObj(const LevelCfg& cfg);

    std::vector<int> foodIdArr;
    std::vector<int> itemIdArr;
    std::vector<int> addPeopleArr;
    std::string nameStr;  // "难度" + Id

    // Every entry of addPeopleArr, whatever passLvlNum is.
    int totalPeople() const;
};
