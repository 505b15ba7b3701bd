/*
 * Manages the diamond balance and the talent levels of food and item cards, both kept in the save
 * record. Raising a talent pays through DiamondLogic::ChangeNum and stores the new level only if
 * that succeeds; a reset adds up the prices of the levels held, pays them back and clears both
 * tables. Either request is turned down with a tip while a run is in progress, and either change
 * tells the offer rules to update.
 */
#include "rules/meta/TalentLogic.h"

#include <algorithm>

#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "platform/Format.h"
#include "player/SaveData.h"
#include "rules/RunScreens.h"
#include "rules/offers/AddCardRules.h"

namespace {

// Each thread has its own single listener, empty until set; onChanged replaces the previous one,
// and a null function removes it.
std::function<void()>& ChangedFn() {
    thread_local std::function<void()> f;
    return f;
}

template <class Map>
int LevelIn(const Map& m, int id) {
    auto it = m.find(id);
    // Cards never raised have no entry and count as level 0.
    return it == m.end() ? 0 : it->second;
}

}  // namespace

// ---- diamonds ----

bool DiamondLogic::ChangeNum(int num) {
    auto& sd = SaveData::Ins();
    // Only spending can be refused, and spending down to exactly 0 is allowed. A refusal leaves
    // the balance alone and does not call the listener.
    if (num < 0 && sd.diamond + num < 0) {
        RunNotice::Show("钻石不足", RunNotice::SHORT_TIME);
        return false;
    }
    sd.diamond += num;
    if (num >= 0) RunNotice::Show("钻石+" + tv::NumToStr(num), RunNotice::SHORT_TIME);
    // Called after the balance is updated, so the listener can read the new number.
    if (auto& f = ChangedFn()) f();
    return true;
}

int DiamondLogic::Num() {
    return SaveData::Ins().diamond;
}

void DiamondLogic::onChanged(std::function<void()> f) {
    ChangedFn() = std::move(f);
}

// ---- talents ----

bool TalentLogic::IsItem(const ICardCfg& cfg) {
    // The runtime type picks the table: anything that is not an item card is looked up among the
    // foods.
    return dynamic_cast<const ItemCardCfgObj*>(&cfg) != nullptr;
}

int TalentLogic::Level(const ICardCfg& cfg) {
    return IsItem(cfg) ? LevelIn(SaveData::Ins().itemTal, cfg.idCfg())
                       : LevelIn(SaveData::Ins().foodTal, cfg.idCfg());
}

// The price at index lvlNum pays for the step from lvlNum to lvlNum + 1; levels outside the range
// give 0.
int TalentLogic::Price(int lvlNum) {
    const auto& prices = CfgMgr::Ins().talentPrices;
    if (lvlNum >= MAX_LVL || lvlNum < 0 || lvlNum >= static_cast<int>(prices.size())) return 0;
    return prices[lvlNum];
}

std::string TalentLogic::LvlText(int lvlNum) {
    const auto& cols = CfgMgr::Ins().talentColors;
    const int i = std::clamp(lvlNum, 0, static_cast<int>(cols.size()) - 1);
    return tv::Fmt(LVL_TXT, cols.empty() ? std::string("FFFFFF") : cols[i], lvlNum, MAX_LVL);
}

bool TalentLogic::RunInProgress() {
    return SaveData::Ins().curLvlNum != 0;
}

// The lists point into the loaded tables instead of copying the cards, so they stay valid only
// while those tables are left in place.
TalentLogic::Lists TalentLogic::BuildLists() {
    auto& cfg = CfgMgr::Ins();
    auto& sd = SaveData::Ins();
    std::vector<const FoodCardCfgObj*> foods;
    std::vector<const ItemCardCfgObj*> items;
    for (const auto& [id, f] : cfg.foodCardCfgObjs)
        if (id != TheUtils::EMPTY_CRD_ID) foods.push_back(&f);
    for (const auto& [id, it] : cfg.itemCardCfgObjs) items.push_back(&it);

    // Cards that later levels unlock are hidden, up to the first level that unlocks no food.
    const int lvlCount = static_cast<int>(cfg.lvlCfgObjs.size());
    if (sd.passedLvlNum < lvlCount) {
        // The scan starts at the level after the last one passed: with 2 passed out of 5 it looks
        // at 3, 4 and 5. If level 4 has no foods it stops there, and the items of levels 4 and 5
        // stay visible.
        for (int l = sd.passedLvlNum + 1; l <= lvlCount; ++l) {
            auto li = cfg.lvlCfgObjs.find(l);
            if (li == cfg.lvlCfgObjs.end()) break;
            const auto& lvl = li->second;
            if (lvl.foodIdArr.empty()) break;
            auto hasId = [](const std::vector<int>& ids, int id) {
                return std::find(ids.begin(), ids.end(), id) != ids.end();
            };
            std::erase_if(
                foods, [&](const FoodCardCfgObj* f) { return hasId(lvl.foodIdArr, f->idCfg()); });
            std::erase_if(
                items, [&](const ItemCardCfgObj* i) { return hasId(lvl.itemIdArr, i->idCfg()); });
        }
    }
    // Higher talent levels come first and equal levels go by ascending id, which makes the order
    // independent of the map's. Level 3 with id 9 precedes level 1 with id 2, then level 1 with id
    // 5.
    auto byLevel = [](const auto* a, const auto* b) {
        const int la = Level(*a), lb = Level(*b);
        if (la != lb) return la > lb;
        return a->idCfg() < b->idCfg();
    };
    std::sort(foods.begin(), foods.end(), byLevel);
    std::sort(items.begin(), items.end(), byLevel);
    return {std::move(foods), std::move(items)};
}

void TalentLogic::ContinueLvlTip() {
    dialogs_.ShowTip("提示", "当前还有未完成的难度挑战，不可修改天赋！");
}

TalentLogic::RaiseResult TalentLogic::OnInnerBtnClk(const ICardCfg& cfg) {
    if (RunInProgress()) {
        ContinueLvlTip();
        return RaiseResult::RunInProgress;
    }
    const int lvl = Level(cfg);
    if (lvl >= MAX_LVL) return RaiseResult::AtMax;
    // Payment comes before any change to the talents, so a shortage leaves the level as it was;
    // ChangeNum has already shown the notice.
    if (!DiamondLogic::ChangeNum(-Price(lvl))) return RaiseResult::NoDiamonds;
    AddCardRules::NeedToUpdate();
    auto& sd = SaveData::Ins();
    if (IsItem(cfg))
        sd.itemTal[cfg.idCfg()] = lvl + 1;
    else
        sd.foodTal[cfg.idCfg()] = lvl + 1;
    return RaiseResult::Raised;
}

int TalentLogic::RefundTotal() {
    const auto& prices = CfgMgr::Ins().talentPrices;
    int refund = 0;
    auto add = [&](int lvl) {
        // A card at level 3 with prices 10, 20, 30, 40 gives back 10 + 20 + 30 = 60. The cap keeps
        // a stored level above the table's length from reading past its end.
        const int n = std::min<int>(lvl, static_cast<int>(prices.size()));
        for (int i = 0; i < n; ++i) refund += prices[i];
    };
    for (const auto& [id, lvl] : SaveData::Ins().foodTal) add(lvl);
    for (const auto& [id, lvl] : SaveData::Ins().itemTal) add(lvl);
    return refund;
}

void TalentLogic::ResetClk() {
    if (RunInProgress()) {
        ContinueLvlTip();
        return;
    }
    // The callback captures this, so the object must still exist when the dialog is answered.
    dialogs_.Ask("重置天赋", "是否重置所有天赋，并返还所有钻石？", [this] { DoReset(); });
}

int TalentLogic::DoReset() {
    // The total has to be taken before the tables are cleared, since it is worked out from the
    // levels in them. With no talents raised it is 0, and ChangeNum still shows its notice and
    // calls the listener.
    const int refund = RefundTotal();
    DiamondLogic::ChangeNum(refund);
    SaveData::Ins().foodTal.clear();
    SaveData::Ins().itemTal.clear();
    AddCardRules::NeedToUpdate();
    return refund;
}
