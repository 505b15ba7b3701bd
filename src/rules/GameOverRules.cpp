/*
 * Works out what passing a level or ending endless play pays and carries out the choices made in
 * those dialogs. An Open function computes the amount and updates the record in memory; a later
 * call pays or gives up the Reward and moves the game on. Reward's taken flag is the gate: each
 * closing function tries it first and stops if it is already set, so a second press changes
 * nothing.
 */
#include "rules/GameOverRules.h"

#include <algorithm>

#include "config/CardCfg.h"
#include "config/LevelCfg.h"
#include "config/TheUtils.h"
#include "player/SaveData.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelModel.h"
#include "rules/LevelScreenLogic.h"
#include "rules/meta/TalentLogic.h"

namespace GameOverRules {

void OpenEat() {
    SaveData::Ins().isEating(true);
}

std::vector<ItemModelObj*> Barrels(const LevelModel& m) {
    std::vector<ItemModelObj*> out;
    for (ItemModelObj* im : m.itemCards())
        if (im && im->itemCfg() && im->itemCfg()->specialName == SpecialItemName::brewingBarrel)
            out.push_back(im);
    return out;
}

int LevelDiamonds(const LvlCfgObj& lvl) {
    return lvl.Id * TheUtils::LVL_DIA_RATE;
}

// The fraction is cut off: at a rate of 0.5, week 3 on level 5 gives 7.5, so 7. The cap means an
// endless result pays at most twice the base.
int EndlessBonus(int week, int lvlId, int base) {
    const int bonus = static_cast<int>(static_cast<float>(week) * static_cast<float>(lvlId) *
                                       TheUtils::ENDLESS_DIA_RATE);
    return std::min(bonus, base);
}

bool Reward::Double() {
    if (taken_) return false;
    num_ *= 2;
    return true;
}

bool Reward::Grant() {
    if (taken_) return false;
    // Set before paying, so a call arriving during ChangeNum is refused.
    taken_ = true;
    DiamondLogic::ChangeNum(num_);
    return true;
}

PassOpen OpenPass(const LvlCfgObj& lvl) {
    SaveData& sd = SaveData::Ins();
    PassOpen o;
    o.diamondNum = LevelDiamonds(lvl);
    if (sd.passedLvlNum < lvl.Id) {
        sd.passedLvlNum = std::min(sd.passedLvlNum + 1, TheUtils::MAX_LVL_NUM);
        o.needUnlock = true;
    }
    o.endlessShown = lvl.foodIdArr.empty();
    // The raised passedLvlNum stays; only the unlock dialog is dropped.
    if (o.endlessShown) o.needUnlock = false;
    return o;
}

void SaveLvl() {
    SaveData& sd = SaveData::Ins();
    // Replaying an old level never lowers the record: with 7 passed and level 3 current, it stays
    // 7.
    sd.passedLvlNum = std::max(sd.passedLvlNum, sd.curLvlNum);
    sd.Save();
}

bool ReceivePass(LevelScreenLogic& lp, Reward& r, const std::function<void()>& closeDlg) {
    if (!r.Grant()) return false;
    if (closeDlg) closeDlg();
    lp.Quit();
    SaveData& sd = SaveData::Ins();
    // Cleared after Quit and before Save, so the stored record shows no run in progress.
    sd.curLvlNum = 0;
    sd.Save();
    lp.dialogs().OpenLevelChoose();
    return true;
}

bool Reward::Forgo() {
    if (taken_) return false;
    taken_ = true;
    return true;
}

bool PassToEndless(LevelScreenLogic& lp, Reward& r, const std::function<void()>& closeDlg) {
    if (!r.Forgo()) return false;
    if (closeDlg) closeDlg();
    // SaveLvl reads curLvlNum, which is kept here because the run goes on.
    SaveLvl();
    lp.lvlMdl().OpenEndless();
    lp.dialogs().CloseEatPanel();
    return true;
}

EndlessOpen OpenEndlessOver(const LvlCfgObj& lvl) {
    SaveData& sd = SaveData::Ins();
    EndlessOpen o;
    o.week = sd.curWeekNum;
    const int base = LevelDiamonds(lvl);
    o.diamondNum = base + EndlessBonus(o.week, lvl.Id, base);
    // A level without a record counts as 0, and at() would throw for it.
    const int best = sd.endlessRec.contains(lvl.Id) ? sd.endlessRec.at(lvl.Id) : 0;
    sd.endlessRec[lvl.Id] = std::max(best, o.week);
    return o;
}

bool ReceiveEndless(LevelScreenLogic& lp, Reward& r, const std::function<void()>& closeDlg) {
    if (!r.Grant()) return false;
    if (closeDlg) closeDlg();
    SaveData::Ins().curLvlNum = 0;
    lp.lvlMdl().ClearLvl();
    lp.dialogs().OpenLevelChoose();
    return true;
}

}  // namespace GameOverRules
