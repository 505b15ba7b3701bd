/*
 * Sets up and steers a complete level run for the tests on a virtual clock. The Game constructor
 * resets the shared state, chooses the save store, loads the record and wires screen, dialogs and
 * offer together; Start or Continue then enters the level. RunUntil moves from one due event to
 * the next, and the draw and settle helpers press a button and wait through it. Clock and save
 * record are singletons, so games must live one after another.
 */
#include "RunFixture.h"

#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "player/SaveData.h"
#include "rules/ThreadState.h"

namespace rulestest {

void EnsureConfig() {
    CfgMgr::Ins();
    if (TheUtils::initFoods.empty()) TheUtils::Init();
}

Game::Game(uint64_t seed, std::shared_ptr<tv::MemorySaveStore> keepStore) {
    ResetThreadState(seed);
    store = keepStore ? keepStore : std::make_shared<tv::MemorySaveStore>();
    // Has to precede Load, which reads the record from the current store.
    tv::SaveStore::SetCurrent(store);
    EnsureConfig();
    SaveData::Ins().Load();
    SaveData::Ins().InitOnce();
    screen = std::make_unique<HeadlessLevelScreen>(offer, dialogs);
    dialogs.Attach(*screen);
    offer.Attach(*screen);
    RunNotice::sink(&dialogs);
    LevelScreenLogic::ins(screen.get());
}

Game::~Game() {
    screen.reset();
    ResetThreadState();
}

void Game::Start(int lvl) {
    SaveData::Ins().curLvlNum = lvl;
    screen->OnEnter(false);
}

void Game::Continue() {
    screen->OnEnter(true);
}

bool Game::RunUntil(const std::function<bool()>& pred, double maxSeconds) {
    const double start = tv::GameClock::Ins().realtimeSinceStartup();
    while (!pred()) {
        if (tv::GameClock::Ins().realtimeSinceStartup() - start > maxSeconds) return false;
        // With no event left nothing can change any more, so the condition is asked one last time.
        if (!tv::GameClock::Ins().AdvanceToNextDue()) return pred();
    }
    return true;
}

bool Game::DrawToSettle() {
    screen->drawClk();
    return RunUntil([this] { return screen->settleBtnShown() && screen->settleBtnInteractable(); });
}

bool Game::SettleToSumEnd() {
    const int before = m().currDrawNum();
    (void)before;
    screen->settleClk();
    return RunUntil([this] {
        return !screen->settlementShown() && !screen->settleBtnInteractable() && m().allowSetting();
    });
}

void Game::DeckInOrder(const std::vector<int>& ids) {
    m().BuildDeck(ids);
    m().dealPick([](int) { return 0; });
}

int FoodIdBy(EffectType kind, FoodSpName sp) {
    for (const auto& [id, c] : CfgMgr::Ins().foodCardCfgObjs) {
        if (c.effEnumType == kind && c.specialName == sp) return id;
    }
    return 0;
}

int ItemIdBy(SpecialItemName sp) {
    for (const auto& [id, c] : CfgMgr::Ins().itemCardCfgObjs)
        if (c.specialName == sp) return id;
    return 0;
}

int ItemIdByEff(ItemEff eff) {
    // Items with a special name are passed over even when their effect matches.
    for (const auto& [id, c] : CfgMgr::Ins().itemCardCfgObjs)
        if (c.itemEff == eff && c.specialName == SpecialItemName::Nothing) return id;
    return 0;
}

}  // namespace rulestest
