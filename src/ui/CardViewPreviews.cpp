/*
 * Plays a level on the headless screen while drawing its board with real card views. The run's
 * constructor loads the tables if they are missing, sets up a sample record and the board,
 * connects dialogs and offer, and only then enters level 1. The preview starts such a run with the
 * sample deck, presses draw and ticks the scene past the deal. The current preview run sits in one
 * thread-local pointer until it is disposed of.
 */
#include "ui/CardViewPreviews.h"

#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "level_screen/CardBoard.h"
#include "level_screen/CardViewSc.h"
#include "platform/engine/core/Scene.h"
#include "player/SaveData.h"
#include "rules/LevelModel.h"
#include "ui/PanelPreviews.h"
#include "ui/SampleRun.h"
#include "ui/UIMgr.h"

IFoodCardView* CardBoardScreen::vwSpawnFoodCard() {
    // Falls back to the headless view when no board view can be spawned.
    if (FoodCardSc* v = FoodCardSc::SpawnOnBoard()) return v;
    return HeadlessLevelScreen::vwSpawnFoodCard();
}

CardBoardRun::CardBoardRun(tv::SceneObject* parent, const std::vector<int>& deck) {
    if (CfgMgr::Ins().lvlCfgObjs.empty() || TheUtils::initFoods.empty()) {
        CfgMgr::Mine().Init();
        TheUtils::Init();
    }
    sample::FreshRecord();
    board = CardBoard::Build(parent);
    screen = std::make_unique<CardBoardScreen>(offer, dialogs);
    dialogs.Attach(*screen);
    offer.Attach(*screen);
    // The sink and the current level screen are shared pointers into this run, set before OnEnter
    // so that entering the level already finds them; the destructor takes them back.
    RunNotice::sink(&dialogs);
    LevelScreenLogic::ins(screen.get());
    SaveData::Ins().curLvlNum = 1;
    screen->OnEnter(false);
    if (!deck.empty()) {
        screen->lvlMdl().BuildDeck(deck);
        // Always picking index 0 deals the cards in deck order instead of at random.
        screen->lvlMdl().dealPick([](int) { return 0; });
    }
}

CardBoardRun::~CardBoardRun() {
    // Cleared only if it is still this run's screen, and before that screen is destroyed.
    if (LevelScreenLogic::ins() == screen.get()) LevelScreenLogic::ins(nullptr);
    RunNotice::sink(nullptr);
    screen.reset();
}

namespace {

// Gives the first card with that effect and no special name, or 0.
int FoodOf(EffectType kind) {
    for (const auto& [id, c] : CfgMgr::Ins().foodCardCfgObjs)
        if (c.effEnumType == kind && c.specialName == FoodSpName::Nothing) return id;
    return 0;
}

// Kept for the life of the preview; the app leaves it to the end of the process.
CardBoardRun*& PreviewRun() {
    thread_local CardBoardRun* run = nullptr;
    return run;
}

}  // namespace

CardBoardRun* CardViewPreviewRun() {
    return PreviewRun();
}

void DisposeCardViewPreview() {
    delete PreviewRun();
    PreviewRun() = nullptr;
}

std::vector<int> SampleBoardDeck() {
    const int addNear = FoodOf(EffectType::AddNear);
    const auto& cfgs = CfgMgr::Ins().foodCardCfgObjs;
    int target = TheUtils::EMPTY_CRD_ID;
    if (auto it = cfgs.find(addNear); it != cfgs.end() && !it->second.effTargetArr.empty())
        target = it->second.effTargetArr.front();
    const int wand = FoodOf(EffectType::MagicWand);
    const int lamp = FoodOf(EffectType::LampFood);
    const int prob = FoodOf(EffectType::ClearSelfAddByProb);
    // An effect without a card gives id 0, and its slot takes the target card instead, so the deck
    // keeps nine entries with the add-near card fifth.
    auto or_ = [target](int id) { return id ? id : target; };
    return {or_(wand), target, or_(lamp), target, or_(addNear), target, or_(prob), target, target};
}

void RegisterCardViewPreviews() {
    PanelPreviews::Add("FoodCardSc", "nine card views on the board, dealt and playing", [] {
        if (CfgMgr::Ins().lvlCfgObjs.empty() || TheUtils::initFoods.empty()) {
            CfgMgr::Mine().Init();
            TheUtils::Init();
        }
        // The old run has to end first: its destructor clears the notice sink, which would
        // otherwise cut off the new run.
        DisposeCardViewPreview();
        PreviewRun() = new CardBoardRun(UIMgr::Ins().NormalTf.get(), SampleBoardDeck());
        PreviewRun()->screen->drawClk();
        // The deal plays out before the first frame; the cards' effects then play on screen.
        const double deal = static_cast<double>(LevelScreenLogic::DRAW_DELAY) +
                            static_cast<double>(FoodCardViewLogic::ENTRY_TIME);
        // A deal of 1.5 s takes 90 ticks at 60 per second, plus 3 to spare.
        for (int i = 0; i < static_cast<int>(deal * 60) + 3; ++i) tv::Scene::Ins().Tick(1.0 / 60);
    });
}
