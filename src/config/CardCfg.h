#pragma once
// Card rows of the tables "FoodCard" and "ItemCard" and the card definitions built from them.
#include <string>

#include "config/CardEnums.h"
#include "config/ICardCfg.h"

// The members that both card rows end with, in table order.
template <class V, class Row>
void VisitCardRowTail(V& v, Row& row) {
    v("Tip", row.Tip);
    v("colorTip", row.colorTip);
    v("introTip", row.introTip);
    v("icoName", row.icoName);
    v("effectType", row.effectType);
    v("effTarget", row.effTarget);
    v("effNum", row.effNum);
    v("talProbility", row.talProbility);
}

// One row of the table "FoodCard".
struct FoodCardCfg {
    static constexpr const char* CLASS_NAME = "FoodCardCfg";
    // Members that a row must write ("0" for none).
    static constexpr const char* REQUIRED_MEMBERS[] = {"effTarget", "colorTip"};

    int Id = 0;
    std::string Name;
    int foodAdd = 0;
    int starNum = 0;
    std::string Tip;
    std::string colorTip;
    std::string introTip;
    std::string icoName;
    int effectType = 0;
    std::string effTarget;
    int effNum = 0;
    float talProbility = 0;

    template <class V>
    void VisitFields(V& v) {
        v("Id", Id);
        v("Name", Name);
        v("foodAdd", foodAdd);
        v("starNum", starNum);
        VisitCardRowTail(v, *this);
    }
};

// One row of the table "ItemCard".
struct ItemCardCfg {
    static constexpr const char* CLASS_NAME = "ItemCardCfg";
    static constexpr const char* REQUIRED_MEMBERS[] = {"effTarget", "colorTip"};

    int Id = 0;
    std::string Name;
    int starNum = 0;
    int only = 0;  // not 0: the player may hold it once
    std::string Tip;
    std::string colorTip;
    std::string introTip;
    std::string icoName;
    int effectType = 0;
    std::string effTarget;
    int effNum = 0;
    float talProbility = 0;

    template <class V>
    void VisitFields(V& v) {
        v("Id", Id);
        v("Name", Name);
        v("starNum", starNum);
        v("only", only);
        VisitCardRowTail(v, *this);
    }
};

// Row accessors shared by both definitions.
template <class Row>
class CardCfgObjBase : public Row, public ICardCfg {
  public:
    const std::string& effTargetCfg() const override { return this->effTarget; }
    const std::string& colorTipCfg() const override { return this->colorTip; }
    const std::string& TipTxt() const override { return this->Tip; }
    void TipTxt(std::string value) override { this->Tip = std::move(value); }
    const std::string& nameCfg() const override { return this->Name; }
    const std::string& iconNameCfg() const override { return this->icoName; }
    int idCfg() const override { return this->Id; }
    const std::string& introTipCfg() const override { return this->introTip; }
    int starNumCfg() const override { return this->starNum; }
    float talProbilityCfg() const override { return this->talProbility; }
};

class FoodCardCfgObj : public CardCfgObjBase<FoodCardCfg> {
  public:
    FoodCardCfgObj() = default;
    explicit FoodCardCfgObj(const FoodCardCfg& cfg);
    // Only the row's fields (the collection screen's own copies).
    FoodCardCfgObj(const FoodCardCfg& cfg, bool noInit);
    const FoodCardCfgObj* asFood() const override { return this; }

    EffectType effEnumType{};  // 0 for none and for the empty card
    FoodSpName specialName = FoodSpName::Nothing;
};

class ItemCardCfgObj : public CardCfgObjBase<ItemCardCfg> {
  public:
    ItemCardCfgObj() = default;
    explicit ItemCardCfgObj(const ItemCardCfg& cfg);
    const ItemCardCfgObj* asItem() const override { return this; }

    ItemEff itemEff{};
    SpecialItemName specialName = SpecialItemName::Nothing;
    bool isOnly = false;
};
