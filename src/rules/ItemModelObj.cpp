/*
 * Carries an item card through a run. InitCard binds its definition and view, AddToLevel registers
 * it with the screen and finds its place in the row, and EffectModel and TriggerEff work out its
 * yield. The yield is left in _totalAddFood, which belongs to the base class, and an item marked
 * as cleared is taken off the row after AddToLvLFood. The view is optional, so the rules run the
 * same without one.
 */
#include "rules/ItemModelObj.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>

#include "config/TheUtils.h"
#include "foundation/DisplayText.h"
#include "foundation/SomeUtils.h"
#include "player/SaveData.h"
#include "rules/FoodModelObj.h"
#include "rules/LevelModel.h"
#include "rules/LevelScreenLogic.h"
#include "rules/RunTables.h"

namespace {

// The item's special name read from its icon name, ignoring case; Nothing when none matches.
SpecialItemName ParseItemNameIgnoreCase(const std::string& icoName) {
    for (const auto& m : YUtils::EnumTexts<SpecialItemName>::members) {
        const std::string_view name = m.name;
        // Names of different length cannot match, and the check keeps the loop below within both
        // strings.
        if (name.size() != icoName.size()) continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(name[i])) ==
                   std::tolower(static_cast<unsigned char>(icoName[i]));
        if (same) return m.value;
    }
    return SpecialItemName::Nothing;
}

}  // namespace

int ItemModelObj::id() const {
    return _itemCfg ? _itemCfg->Id : 0;
}

// A positive id loads a definition and resets the pile to 1. Zero or a negative id keeps the
// present definition and only binds the view, which is how the item list attaches its cells;
// without a definition that throws.
void ItemModelObj::InitCard(int cfgId, ICardModelView* v) {
    if (cfgId > 0) {
        _itemCfg = &ItemCfg(cfgId);
        _cfg = _itemCfg;
        _pileUpNum = 1;
        // The first target value is a percentage: 25 gives a starting share of 0.25.
        if (_itemCfg->specialName == SpecialItemName::pickle)
            _picklePer =
                static_cast<double>(static_cast<float>(_itemCfg->effTargetArr.at(0)) / 100.0f);
    } else if (!_itemCfg) {
        throw std::invalid_argument("item card id " + std::to_string(cfgId) +
                                    " given to an item without a definition");
    }
    // A view that is not an item view leaves _itemView as it was, though the base class still
    // receives it.
    if (v) {
        if (IItemCardView* iv = v->asItemView()) _itemView = iv;
    }
    CardModel::InitCard(cfgId, v);
}

// Puts back every field to its starting value, so that nothing of the former item reaches the next
// one. A field added to the class needs a line here too.
void ItemModelObj::ResetForReuse() {
    lp = nullptr;
    _cfg = nullptr;
    view = nullptr;
    _addNum = 0;
    _totalAddFood = 0;
    _willBeCleared = false;
    _itemCfg = nullptr;
    _itemView = nullptr;
    _pileUpNum = 1;
    itemIndex = -1;
    _roundNum = 0;
    _picklePer = 0.25;
    _totalCutFood = 0;
}

void ItemModelObj::DetachView() {
    _itemView = nullptr;
    view = nullptr;
}

// Call it once the item is in the row; before that the search fails, itemIndex becomes -1 and
// inLevel() is false. The passive kind is read from the icon name, not from specialName.
void ItemModelObj::AddToLevel() {
    if (!lp) lp = LevelScreenLogic::ins();
    const SpecialItemName name = ParseItemNameIgnoreCase(_itemCfg->icoName);
    switch (name) {
        case SpecialItemName::driedLeaves:
        case SpecialItemName::refreshContract:
        case SpecialItemName::pickaxe:
        case SpecialItemName::whip:
        case SpecialItemName::fishingNet:
        case SpecialItemName::gunSight:
        case SpecialItemName::chickHouse:
        case SpecialItemName::handMap:
            lp->SetHaveItem(static_cast<int>(name), this);
            break;
        case SpecialItemName::lockPick:
            lp->lockPickModel(this);
            break;
        default:
            break;
    }
    const auto& row = lp->lvlMdl().itemCards();
    auto it = std::find(row.begin(), row.end(), this);
    itemIndex = it == row.end() ? -1 : static_cast<int>(it - row.begin());
}

// A further pickle goes into ripening and leaves the pile count alone.
void ItemModelObj::AddNum() {
    if (_itemCfg->specialName == SpecialItemName::pickle) {
        TriggerEff();
        return;
    }
    _pileUpNum += 1;
    if (_itemView) _itemView->UpdateView();
}

void ItemModelObj::EffectModel() {
    if (!lp) lp = LevelScreenLogic::ins();
    const ItemCardCfgObj& c = *_itemCfg;
    bool showCount = false;
    if (c.itemEff == ItemEff::SameContract) {
        // With targets 3 and 5 and a pile of 2, three equal board cards yield 2 * 5 = 10.
        if (theSameNum() >= c.effTargetArr.at(0)) {
            _totalAddFood = _pileUpNum * c.effTargetArr.at(1);
            if (_itemView) _itemView->TriggerEffView();
        }
    } else if (c.itemEff == ItemEff::AddFood) {
        const int n = c.effTargetArr.at(0);
        // The counter runs from 1 to n and pays on n. With n = 3 the third call pays, and the
        // fourth makes it 4, which wraps to 1. The calls between only refresh the count on the
        // view.
        _roundNum += 1;
        if (_roundNum > n) _roundNum = 1;
        if (_roundNum == n) {
            _totalAddFood = _pileUpNum * c.effTargetArr.at(1);
            lp->AddWaitAni(this);
            if (_itemView) _itemView->TriggerEffView();
        } else {
            showCount = true;
        }
    }
    const bool barrel = c.specialName == SpecialItemName::brewingBarrel;
    if (barrel) {
        // The barrel takes 1 per call whatever its pile, and _totalCutFood keeps the running
        // total.
        _totalAddFood = -1;
        _totalCutFood += 1;
    }
    if ((showCount || barrel) && _itemView) _itemView->EffectView();
}

void ItemModelObj::TriggerEff() {
    if (_itemCfg->icoName == "pickle") {
        _picklePer +=
            static_cast<double>(static_cast<float>(_itemCfg->effTargetArr.at(0)) / 100.0f);
        if (_picklePer == 1.0) {
            _willBeCleared = true;
            _totalAddFood = _itemCfg->effNum;
        }
    }
    if (_itemView) _itemView->TriggerEffView();
}

void ItemModelObj::Settle() {
    CardModel::Settle();
}

void ItemModelObj::AddToLvLFood() {
    CardModel::AddToLvLFood();
    // The removal waits one frame on the model's timers, so the item is not taken away while its
    // own method is still running.
    if (_willBeCleared && lp) {
        LevelScreenLogic* screen = lp;
        ItemModelObj* self = this;
        screen->lvlMdl().After(SomeUtils::WAIT_ONE_FRAME_TIME,
                               [screen, self] { screen->RemoveItem(self); });
    }
}

// Tallies the board in one pass without allocating. Ids 4, 7, 4, 4, 7 give 3; an empty board, or
// no screen yet, gives 0.
int ItemModelObj::theSameNum() const {
    if (!lp) return 0;
    const auto& board = lp->lvlMdl().foodCards();
    std::array<int, 9> ids{};
    std::array<int, 9> counts{};
    int kinds = 0, best = 0;
    // Positions start at 1, and stopping at 9 bounds the number of kinds to what the two arrays
    // hold.
    for (size_t p = 1; p < board.size() && p <= 9; ++p) {
        const FoodModelObj* f = board[p];
        if (!f || f->isEmptyCard()) continue;
        const int fid = f->id();
        int k = 0;
        while (k < kinds && ids[k] != fid) ++k;
        // The search ended without a match, so this id takes the next slot, whose count is still
        // 0.
        if (k == kinds) {
            ids[kinds++] = fid;
        }
        best = std::max(best, ++counts[k]);
    }
    return best;
}
