#pragma once
// The level screen, card views and dialogs without a display: every visual step only waits, on
// the game clock, as long as the real one takes, and reports in the same order. The rules tests
// and the simulator run whole levels on these.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rules/CardViewLogic.h"
#include "rules/LevelScreenLogic.h"
#include "rules/RunScreens.h"

class HeadlessLevelScreen;

class HeadlessFoodCardView : public FoodCardViewLogic {
  public:
    explicit HeadlessFoodCardView(HeadlessLevelScreen& owner) : owner_(owner) {}
    bool inUse = false;
    int multiTips = 0;     // multiplier tips shown
    int lastMultiTip = 0;  // the multiplier the last one showed

  protected:
    void vwDraw() override {}
    void vwEntry(RunAction done) override { waits.After(ENTRY_TIME, std::move(done)); }
    void vwArrow(bool, int, RunAction done) override { waits.After(ARROW_TIME, std::move(done)); }
    void vwShake(RunAction done) override { waits.After(SHAKE_TIME, std::move(done)); }
    void vwWand(RunAction done) override { waits.After(WAND_TIME, std::move(done)); }
    void vwCross(RunAction done) override {
        if (done) waits.After(CROSS_TIME, std::move(done));
    }
    void vwOutline() override {}
    void vwMultiTip(int multi, RunAction done) override {
        ++multiTips;
        lastMultiTip = multi;
        waits.After(MULTI_TIP_TIME, std::move(done));
    }
    void vwFly(IFoodCardView*, CardVec3, RunAction done) override {
        waits.After(FLY_TIME, std::move(done));
    }
    void vwYieldTip(int, RunAction done) override { waits.After(YIELD_TIP_TIME, std::move(done)); }
    void vwSettleTip(RunAction done) override { waits.After(SETTLE_TIME, std::move(done)); }
    void vwLeave(bool cleared, RunAction done) override {
        waits.After(cleared ? FADE_TIME : LEAVE_TIME, std::move(done));
    }
    void vwRelease() override;

  private:
    HeadlessLevelScreen& owner_;
};

class HeadlessItemCardView : public ItemCardViewLogic {
  public:
    int tipShown = 0;  // the tip on the card: 0 none, else its number
    int tipsRisen = 0;
    int shakes = 0;

  protected:
    void vwCounters() override {}
    void vwPile() override {}
    void vwTipAtRest(int num) override { tipShown = num; }
    void vwTipRise(int num, RunAction done) override {
        tipShown = num;
        ++tipsRisen;
        waits.After(YIELD_TIP_TIME, std::move(done));
    }
    void vwClearTip() override { tipShown = 0; }
    void vwShake(RunAction done) override {
        ++shakes;
        waits.After(SHAKE_TIME, std::move(done));
    }
    void vwGrey() override {}
    void vwSettleTip(RunAction done) override;
};

class HeadlessLevelScreen : public LevelScreenLogic {
  public:
    static constexpr float SETTLE_RISE_TIME = 0.3f;
    static constexpr float ARRIVAL_TIME = 1.5f;
    static constexpr float BANNER_IN_TIME = 2.0f;
    static constexpr float BANNER_OUT_TIME = 2.5f;

    HeadlessLevelScreen(IOfferScreen& offer, IRunDialogs& dialogs);
    ~HeadlessLevelScreen() override;

    void ReleaseFoodView(HeadlessFoodCardView* v);
    // Views taken from the pool and not yet given back.
    int foodViewsInUse() const { return inUse_; }
    const std::vector<std::unique_ptr<HeadlessItemCardView>>& itemViews() const {
        return itemViews_;
    }
    int counterRedraws() const { return counterRedraws_; }
    int settlementSum() const { return settlementSum_; }
    int lastEatTip() const { return lastEatTip_; }
    int bannersShown() const { return bannersShown_; }
    int arrivals() const { return arrivals_; }

  protected:
    void vwButtons() override {}
    void vwCounters() override { ++counterRedraws_; }
    void vwSettlement(bool, int sum) override { settlementSum_ = sum; }
    void vwSettlementRise(RunAction done) override { After(SETTLE_RISE_TIME, std::move(done)); }
    void vwEatTip(int num) override { lastEatTip_ = num; }
    void vwItemList(const std::vector<ItemModelObj*>& items) override;
    void vwArrivalSlide(int, RunAction done) override {
        ++arrivals_;
        After(ARRIVAL_TIME, std::move(done));
    }
    void vwBannerIn(const std::string&, RunAction done) override {
        ++bannersShown_;
        After(BANNER_IN_TIME, std::move(done));
    }
    void vwBannerOut(RunAction done) override { After(BANNER_OUT_TIME, std::move(done)); }
    void vwOfferBtn(bool) override {}
    IFoodCardView* vwSpawnFoodCard() override;

  private:
    std::deque<HeadlessFoodCardView> foodViews_;
    std::vector<HeadlessFoodCardView*> freeViews_;
    std::vector<std::unique_ptr<HeadlessItemCardView>> itemViews_;
    int inUse_ = 0;
    int counterRedraws_ = 0;
    int settlementSum_ = 0;
    int lastEatTip_ = 0;
    int bannersShown_ = 0;
    int arrivals_ = 0;
};

// The meal page, the result dialogs, the tip dialog, the level list and the notices. Each dialog
// answers on the game clock, as a player pressing its button would, by the policy set here.
class HeadlessDialogs : public IRunDialogs, public INoticeSink {
  public:
    enum class PassChoice { Endless, Receive, Wait };

    HeadlessDialogs();
    ~HeadlessDialogs() override;

    void Attach(LevelScreenLogic& lp) { lp_ = &lp; }
    // Pour every brewing barrel before eating (the meal page lists them).
    bool pourBarrelsBeforeEat = true;
    // The pass dialog's answer; endless is taken only where the dialog offers it. Wait: the
    // dialog stays open.
    PassChoice passChoice = PassChoice::Receive;
    // False: the meal page waits for EatNow() instead of eating by itself.
    bool autoEat = true;
    void EatNow();

    // IRunDialogs
    void OpenEatPanel() override;
    void CloseEatPanel() override;
    void OpenPassLvlDlg(const LvlCfgObj& lvl) override;
    void OpenEndlessOverDlg(const LvlCfgObj& lvl) override;
    void ShowTipDlg(const std::string& title, const std::string& text, RunAction onClose) override;
    void OpenLevelChoose() override { ++levelChooseOpened; }
    void CloseLevelScreen() override { ++levelScreenClosed; }
    // INoticeSink
    void Show(const std::string& str, float time) override;

    bool eatPanelOpen = false;
    bool eatBtnInteractable = false;
    int eatPanelOpened = 0;
    int passDlgOpened = 0;
    int endlessOverOpened = 0;
    int levelChooseOpened = 0;
    int levelScreenClosed = 0;
    int diamondsGranted = 0;
    std::vector<std::string> tipTitles;
    std::deque<std::string> notices;  // the latest notices, oldest first (at most 256 kept)

  private:
    tv::TimerHandle pending_;
    LevelScreenLogic* lp_ = nullptr;
};
