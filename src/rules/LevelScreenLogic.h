#pragma once
// The level screen's side of the run (LevelPanel): the draw delay, the count of board animations,
// the settle gate, the round collection, the meal deduction, the arrival and week banners, the
// item row and the passive items in play. The real LevelPanel and the headless screen derive from
// it and only supply the visual steps (the vw* hooks); every timing decision is made here.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/ActionList.h"
#include "platform/Clock.h"
#include "rules/CardModelViews.h"
#include "rules/OwnedTimers.h"
#include "rules/RunScreens.h"

class LevelModel;
class CardModel;
class ItemModelObj;
class ICardCfg;

class LevelScreenLogic {
  public:
    static constexpr int FOOD_CRD_NUM = 9;
    static constexpr float SETTLEMENT_FLY = 74.0f;
    static constexpr float DRAW_DELAY = 0.7f;
    static constexpr float OPEN_SETTLE_DELAY = 0.3f;
    static constexpr float COLLECT_DELAY = 0.8f;
    static constexpr float COLLECT_RISE = 0.3f;
    static constexpr float EAT_TIME = 1.0f;
    static constexpr float ARRIVAL_SLIDE = 1.5f;
    static constexpr float ARRIVAL_NOTICE = 3.0f;
    static constexpr float BANNER_WAIT = 1.0f;
    static constexpr float BANNER_FADE_IN = 2.0f;
    static constexpr float BANNER_HOLD_AND_FADE = 2.5f;
    static constexpr int ITEM_NAME_SLOTS = 12;  // SpecialItemName values 0..11

    LevelScreenLogic(IOfferScreen& offer, IRunDialogs& dialogs);
    virtual ~LevelScreenLogic();
    LevelScreenLogic(const LevelScreenLogic&) = delete;
    LevelScreenLogic& operator=(const LevelScreenLogic&) = delete;

    // The enabled screen of this thread (LevelPanel.ins); set by OnEnter.
    static LevelScreenLogic* ins();
    static void ins(LevelScreenLogic* s);

    LevelModel& lvlMdl() { return *lvlMdl_; }
    const LevelModel& lvlMdl() const { return *lvlMdl_; }
    IOfferScreen& offer() { return offer_; }
    IRunDialogs& dialogs() { return dialogs_; }
    bool isContinue() const { return _isContinue; }

    // Entering the screen: start (false) or continue (true) a run.
    void OnEnter(bool isContinue);

    // Buttons.
    void drawClk();     // "drawBtn"
    void settleClk();   // "settleBtn"
    bool allowToClk();  // false, with the tip "请先选择卡牌", while an offer is slid away
    bool allowUseItem() const { return !offerBtnShown_; }
    void openAddCardUIBtnClk() { offer_.Recover(); }  // "openAddCardUIBtn"
    // "settingBtn": the settings dialog opens only while the run allows it.
    bool allowSetting() const;

    // Contract with the run.
    void OpenDraw();
    void CloseDraw();
    void updateView() { vwCounters(); }
    void eatView(int num, RunAction callBack);
    void InitItemList();  // the item list re-initialised with the run's item row
    void PlayAddPeople(int num, RunAction callBack);                  // addPeopelSc.PlayAni
    void ShowWeekBanner(const std::string& str, RunAction callBack);  // BlackScrnTxtEffSc
    IFoodCardView* SpawnFoodCardView() { return vwSpawnFoodCard(); }

    // Card models and views.
    void AddWaitAni(CardModel* c);
    void WaitToSettle(CardModel* c);
    bool awaits(const CardModel* c) const;  // whether `c` is among waitAnis()
    void AddFood(int num);
    void OnOneAniEnd();
    void OnOneAinStart() { ++_aniIsPlayingNum; }
    std::span<CardModel* const> waitAnis() const { return {waitAnis_.data(), waitN_}; }
    int aniIsPlayingNum() const { return _aniIsPlayingNum; }

    // Passive items in play.
    ItemModelObj* GetHaveItem(int specialName) const;
    template <class E>
    ItemModelObj* GetHaveItem(E name) const {
        return GetHaveItem(static_cast<int>(name));
    }
    void SetHaveItem(int specialName, ItemModelObj* item);
    ItemModelObj* lockPickModel() const { return lockPickModel_; }
    void lockPickModel(ItemModelObj* m) { lockPickModel_ = m; }
    void ClearHaveItems();

    // Offer button ("openAddCardUIBtn"): shown while an offer is pending.
    void ShowOfferBtn(bool shown);
    bool offerBtnShown() const { return offerBtnShown_; }

    // Others.
    void addFoodDirectly(int num);
    void RemoveItem(ItemModelObj* im);
    void UpdateItemListView() { InitItemList(); }
    void AddCard(const ICardCfg& cfg);
    void NewRound();
    void newWeek();
    void Eat();
    void Quit();
    ItemModelObj* findSameItem(int id);
    ItemModelObj* GetItemByName(int specialName);
    // The run's rules for adding an item card from a definition or an id.
    void addItem(const ICardCfg& cfg);
    ItemModelObj* creatNewItem(int id);

    // Using an item by hand (the item detail): false when refused.
    bool PrayAtStatue(ItemModelObj* item);  // "祈 祷"
    bool PourBarrel(ItemModelObj* item);    // "倒 酒"

    // Multicast listeners; the handle removes one.
    using Listeners = tv::ActionList<>;
    Listeners::Handle AddOnDrawBack(Listeners::Listener l) { return onDrawBack_.Add(std::move(l)); }
    void RemoveOnDrawBack(Listeners::Handle h) { onDrawBack_.Remove(h); }
    Listeners::Handle AddOnItemClear(Listeners::Listener l) {
        return onItemClear_.Add(std::move(l));
    }
    void RemoveOnItemClear(Listeners::Handle h) { onItemClear_.Remove(h); }

    // A game-time wait owned by the screen; cancelled when the run closes.
    template <class F>
    tv::TimerHandle After(double delay, F&& cb) {
        return timers_.After(delay, std::forward<F>(cb));
    }
    // Cancels every wait of the screen (the run closed).
    virtual void CancelTimers();

    // Screen state the views show.
    bool drawBtnShown() const { return drawShown_; }
    bool drawBtnInteractable() const { return drawInteractable_; }
    bool settleBtnShown() const { return settleShown_; }
    bool settleBtnInteractable() const { return settleInteractable_; }
    bool settlementShown() const { return settlementShown_; }
    // True from a draw until the settle button opens: the time a yield may open the settle.
    bool inRoundEffects() const { return inRoundEffects_; }

  protected:
    // Visual steps; `done` runs when the animation has ended.
    virtual void vwButtons() = 0;  // draw/settle button state changed
    virtual void vwCounters() = 0;
    virtual void vwSettlement(bool shown, int sum) = 0;
    virtual void vwSettlementRise(RunAction done) = 0;  // 0.3 s, then done
    virtual void vwEatTip(int num) = 0;                 // the "-num" tip (2.2 s, no report)
    virtual void vwItemList(const std::vector<ItemModelObj*>& items) = 0;
    virtual void vwArrivalSlide(int num, RunAction done) = 0;             // 1.5 s
    virtual void vwBannerIn(const std::string& str, RunAction done) = 0;  // 2 s to black
    virtual void vwBannerOut(RunAction done) = 0;                         // 2.5 s to clear
    virtual void vwOfferBtn(bool shown) = 0;
    virtual IFoodCardView* vwSpawnFoodCard() = 0;

  private:
    void drawNewCard();
    void openSettle();
    // The waits are calls of their own, so that the hot callers stay small.
    [[gnu::noinline]] void openSettleSoon();
    [[gnu::noinline]] void growWaits();
    [[gnu::noinline]] void collectSoon();
    void sumToTotal();
    void sumEnd();

    IOfferScreen& offer_;
    IRunDialogs& dialogs_;
    std::unique_ptr<LevelModel> lvlMdl_;
    bool _isContinue = false;
    int _aniIsPlayingNum = 0;
    bool isWaiting = false;
    bool inRoundEffects_ = false;
    bool yieldsCounted_ = false;
    std::vector<CardModel*> waitAnis_;  // the first waitN_ wait, the rest is room
    size_t waitN_ = 0;
    std::array<ItemModelObj*, ITEM_NAME_SLOTS> haveItems_{};
    ItemModelObj* lockPickModel_ = nullptr;
    bool drawShown_ = false, drawInteractable_ = false;
    bool settleShown_ = false, settleInteractable_ = false;
    bool settlementShown_ = false;
    bool offerBtnShown_ = false;
    Listeners onDrawBack_, onItemClear_;
    OwnedTimers timers_;
    // What an arrival slide or a week banner goes on with, kept here so that the steps' callbacks
    // hold only a pointer. A chain that never ends (its run closed) keeps its record.
    struct Chain {
        std::string text;
        int num = 0;
        RunAction done;
        Chain* next = nullptr;  // free records
    };
    Chain* takeChain();
    RunAction giveBack(Chain* c);  // the chain's continuation; the record is free again
    std::vector<std::unique_ptr<Chain>> chains_;
    Chain* freeChains_ = nullptr;
};
