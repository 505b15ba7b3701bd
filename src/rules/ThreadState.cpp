/*
 * Puts the thread's services back to their starting state one after another, the clock first. The
 * stamina service goes later, and its destructor may still ask the already reset clock to cancel
 * the step timer.
 */
#include "rules/ThreadState.h"

#include "foundation/EventManager.h"
#include "foundation/RunNotice.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "player/SaveData.h"
#include "rules/LevelScreenLogic.h"
#include "rules/meta/StrengthGOSc.h"
#include "rules/meta/TalentLogic.h"
#include "rules/offers/AddCardRules.h"

void ResetThreadState(uint64_t seed, uint64_t cosmeticSeed) {
    tv::GameClock::Ins().Reset();
    tv::GlobalRandom().Seed(seed);
    tv::CosmeticRandom().Seed(cosmeticSeed);
    SaveData::Dispose();
    RunNotice::sink(nullptr);
    LevelScreenLogic::ins(nullptr);
    AddCardRules::dataChanged() = false;
    DiamondLogic::onChanged(nullptr);
    StrengthGOSc::Dispose();
    EventManager::RemoveAllListener();
}
