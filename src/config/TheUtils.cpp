/*
 * Loads the starting card lists and the last level's number for the calling thread, and links the
 * notice and unlock questions to the services behind them.
 */
#include "config/TheUtils.h"

#include <stdexcept>

#include "config/CfgMgr.h"
#include "config/ConstCfg.h"
#include "config/OfferOdds.h"
#include "foundation/RunNotice.h"
#include "foundation/SomeUtils.h"
#include "player/SaveData.h"

void TheUtils::Init() {
    initFoods = SomeUtils::SplitCfgToLst(ConstCfg::INIT_FOOD_CARDS);
    initItems = SomeUtils::SplitCfgToLst(ConstCfg::INIT_ITEM_CARDS);
    const auto& lvls = CfgMgr::Ins().lvlCfgObjs;
    // Must precede the lookup below, since an empty table has no last entry to step back to.
    if (lvls.empty()) throw std::runtime_error("table \"Level\": no levels");
    MAX_LVL_NUM = std::prev(lvls.end())->first;
}

void TheUtils::AddFoodTipTxt(int num) {
    if (RunNotice::Wanted()) RunNotice::Show("食物+" + std::to_string(num), RunNotice::SHORT_TIME);
}

bool TheUtils::isUnlockAllCrd() {
    return OfferOdds::AllUnlocked(CfgMgr::Ins(), GameData<SaveData>::Ins().passedLvlNum);
}
