/*
 * Prepares this thread's tables, save store and record for a sample, replacing the current store
 * and the SaveData instance.
 */
#include "ui/SampleRun.h"

#include <memory>

#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "platform/Random.h"
#include "platform/SaveStore.h"
#include "player/SaveData.h"

namespace sample {

void LoadTables() {
    CfgMgr::Ins();  // loaded on first use
    if (TheUtils::initFoods.empty()) TheUtils::Init();
}

SaveData& FreshRecord(std::shared_ptr<tv::SaveStore> store) {
    tv::SaveStore::SetCurrent(store ? std::move(store) : std::make_shared<tv::MemorySaveStore>());
    // The new store is already current here, so the instance made by the next Ins() loads from it
    // and not from the old one.
    SaveData::Dispose();
    SaveData& sd = SaveData::Ins();
    sd.Load();
    sd.InitOnce();
    return sd;
}

SaveData& RunRecord(int lvl, uint64_t seed, std::shared_ptr<tv::SaveStore> store) {
    tv::GlobalRandom().Seed(seed);
    tv::CosmeticRandom().Seed(seed + 1000);
    SaveData& sd = FreshRecord(std::move(store));
    sd.curLvlNum = lvl;
    return sd;
}

}  // namespace sample
