#include "config/TheUtils.h"

#include <stdexcept>

#include "config/CfgMgr.h"
#include "config/ConstCfg.h"
#include "config/OfferOdds.h"
#include "foundation/SomeUtils.h"
#include "platform/Log.h"
#include "player/SaveData.h"

namespace {

TheUtils::TipSink& Sink() {
    thread_local TheUtils::TipSink sink;
    return sink;
}

}  // namespace

void TheUtils::Init() {
    initFoods = SomeUtils::SplitCfgToLst(ConstCfg::INIT_FOOD_CARDS);
    initItems = SomeUtils::SplitCfgToLst(ConstCfg::INIT_ITEM_CARDS);
    const auto& lvls = CfgMgr::Ins().lvlCfgObjs;
    if (lvls.empty()) throw std::runtime_error("table \"Level\": no levels");
    MAX_LVL_NUM = std::prev(lvls.end())->first;
}

void TheUtils::tipSink(TipSink sink) {
    Sink() = std::move(sink);
}

void TheUtils::AddFoodTipTxt(int num) {
    const std::string txt = "食物+" + std::to_string(num);
    if (Sink())
        Sink()(txt, 2.2f);
    else
        tv::Log::Info(txt);
}

bool TheUtils::isUnlockAllCrd() {
    return OfferOdds::AllUnlocked(CfgMgr::Ins(), GameData<SaveData>::Ins().passedLvlNum);
}
