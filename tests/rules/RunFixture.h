#pragma once
// A level run on the headless screen, views, dialogs and offer screen, on a virtual clock and an
// in-memory save store.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/TheUtils.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/SaveStore.h"
#include "player/SaveData.h"
#include "rules/FoodModelObj.h"
#include "rules/HeadlessDialogs.h"
#include "rules/HeadlessLevelScreen.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelModel.h"
#include "rules/RunTables.h"
#include "rules/offers/HeadlessAddCardPanel.h"
#include "support/TableScope.h"

namespace rulestest {

// The shipped tables (loaded once for the process) and the constants read from them.
void EnsureConfig();

struct Game {
    // First, so that it goes last: the test cards a game installs (tc::Install) go with it.
    tvtest::TableScope tables;
    std::shared_ptr<tv::MemorySaveStore> store;
    HeadlessDialogs dialogs;
    HeadlessAddCardPanel offer;
    std::unique_ptr<HeadlessLevelScreen> screen;

    // A fresh game: clock, random seed, save record. `keepStore` continues on an earlier store.
    explicit Game(uint64_t seed = 1, std::shared_ptr<tv::MemorySaveStore> keepStore = nullptr);
    ~Game();

    LevelModel& m() { return screen->lvlMdl(); }
    SaveData& sd() { return SaveData::Ins(); }

    // Enters level `lvl` (a new run) or continues the stored run.
    void Start(int lvl);
    void Continue();

    // Advances the clock event by event until `pred` holds; false when it never did.
    bool RunUntil(const std::function<bool()>& pred, double maxSeconds = 600);
    // Advances the clock by `seconds` of real time.
    void Advance(double seconds) { tv::GameClock::Ins().Advance(seconds); }

    // Draw and play the round up to the open settle button.
    bool DrawToSettle();
    // Settle and collect, up to the next offer, meal or pass.
    bool SettleToSumEnd();

    // The deck replaced by these ids, dealt in this order at the next draw.
    void DeckInOrder(const std::vector<int>& ids);
    FoodModelObj* at(int pos) { return m().foodCards().at(pos); }
    int stock() { return m().currStockNum(); }
};

// The first food card id whose effect kind and special name match; 0 when the tables have none.
int FoodIdBy(EffectType kind, FoodSpName sp = FoodSpName::Nothing);
int ItemIdBy(SpecialItemName sp);
int ItemIdByEff(ItemEff eff);

}  // namespace rulestest
