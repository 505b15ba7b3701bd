/*
 * Builds a level run in memory for the camp previews and takes it down again. The constructor
 * loads the config if needed, resets the record, attaches the dialogs and offer to a headless
 * screen, makes that screen the current one and enters level 1; the deck, cleared cards and two
 * sample items follow. The destructor withdraws the globals before it frees the screen.
 */
#include "ui/CampSample.h"

#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "player/SaveData.h"
#include "rules/FoodModelObj.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelModel.h"
#include "ui/SampleRun.h"
#include "ui/TipWordTextSc.h"

int CampSampleRun::FoodId(const char* icoName) {
    for (const auto& [id, c] : CfgMgr::Ins().foodCardCfgObjs)
        if (c.icoName == icoName) return id;
    // 0 stands for "not found"; the sample lists below leave such names out.
    return 0;
}

std::vector<int> CampSampleRun::sampleDeck() const {
    std::vector<int> d(TheUtils::START_FOODS.begin(), TheUtils::START_FOODS.end());
    for (const char* n : {"fox", "pheasant", "pheasant", "rabbit", "hen", "fish", "fish", "fish",
                          "magicWand", "foodLamp"})
        if (int id = FoodId(n)) d.push_back(id);
    return d;
}

std::vector<int> CampSampleRun::sampleCleared() const {
    // Pheasant appears twice with rabbit between, so the cleared tab shows it first, with "×2".
    std::vector<int> d;
    for (const char* n : {"pheasant", "rabbit", "pheasant", "hen", "foodLamp"})
        if (int id = FoodId(n)) d.push_back(id);
    return d;
}

CampSampleRun::CampSampleRun(const std::vector<int>* deck, const std::vector<int>* cleared) {
    if (CfgMgr::Ins().lvlCfgObjs.empty() || TheUtils::initFoods.empty()) {
        CfgMgr::Mine().Init();
        TheUtils::Init();
    }
    sample::FreshRecord();
    screen = std::make_unique<HeadlessLevelScreen>(offer, dialogs);
    dialogs.Attach(*screen);
    offer.Attach(*screen);
    LevelScreenLogic::ins(screen.get());
    SaveData::Ins().curLvlNum = 1;
    screen->OnEnter(false);
    RunNotice::sink(&TipWordNoticeSink::Ins());
    screen->lvlMdl().BuildDeck(deck ? *deck : sampleDeck());
    SaveData::Ins().clearedCrds = cleared ? *cleared : sampleCleared();
    const ItemCardCfgObj* statueCfg = nullptr;
    const ItemCardCfgObj* barrelCfg = nullptr;
    for (const auto& [id, c] : CfgMgr::Ins().itemCardCfgObjs) {
        if (!statueCfg && c.itemEff == ItemEff::StatueLike) statueCfg = &c;
        if (!barrelCfg && c.specialName == SpecialItemName::brewingBarrel) barrelCfg = &c;
    }
    if (statueCfg) {
        screen->lvlMdl().addItem(*statueCfg);
        // The item is looked up again because the previews need the screen's own object; it stays
        // null if the screen has none.
        statue = screen->findSameItem(statueCfg->Id);
    }
    if (barrelCfg) {
        screen->lvlMdl().addItem(*barrelCfg);
        barrel = screen->findSameItem(barrelCfg->Id);
        if (barrel) barrel->totalCutFood(BARREL_CUT);
    }
}

CampSampleRun::~CampSampleRun() {
    // Another screen may have become current since, and it is left in place.
    if (LevelScreenLogic::ins() == screen.get()) LevelScreenLogic::ins(nullptr);
    if (RunNotice::sink() == &TipWordNoticeSink::Ins() || RunNotice::sink() == &dialogs)
        RunNotice::sink(nullptr);
    screen.reset();
}

FoodModelObj* CampSampleRun::SampleFood(int id) {
    auto m = std::make_unique<FoodModelObj>();
    m->InitCard(id, nullptr);
    // The run owns the model, so the returned pointer is valid until the run is destroyed.
    foods_.push_back(std::move(m));
    return foods_.back().get();
}
