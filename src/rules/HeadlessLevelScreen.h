/*
 * Stands in for the drawn screen by overriding its visual hooks. Hooks with a callback pass it to
 * After with a duration constant, and those without one return directly, some keeping a count or
 * the last value for the getters. Board views circulate between vwSpawnFoodCard and
 * ReleaseFoodView, while item views match the item row by index.
 */
#pragma once
// The level screen without a display: its visual steps wait on the game clock for the durations
// LevelScreenLogic gives them. The rules tests and the simulator run whole levels on it.
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rules/HeadlessFoodCardView.h"
#include "rules/HeadlessItemCardView.h"
#include "rules/LevelScreenLogic.h"
#include "rules/RunScreens.h"

class HeadlessLevelScreen : public LevelScreenLogic {
  public:
    HeadlessLevelScreen(IOfferScreen& offer, IRunDialogs& dialogs);
    ~HeadlessLevelScreen() override;

    // Called by a board view from its vwRelease; a view not in use is ignored.
    void ReleaseFoodView(HeadlessFoodCardView* v);
    // Views taken from the pool and not yet given back.
    int foodViewsInUse() const { return inUse_; }
    // Can be longer than the current row, since cells beyond it are kept for later rows.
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
    // Keeps the latest sum and does not add up: 5 and then 8 leaves 8.
    void vwSettlement(bool, int sum) override { settlementSum_ = sum; }
    void vwSettlementRise(RunAction done) override {
        After(static_cast<double>(COLLECT_RISE), std::move(done));
    }
    void vwEatTip(int num) override { lastEatTip_ = num; }
    void vwItemList(const std::vector<ItemModelObj*>& items) override;
    void vwArrivalSlide(int, RunAction done) override {
        ++arrivals_;
        After(static_cast<double>(ARRIVAL_SLIDE), std::move(done));
    }
    void vwBannerIn(const std::string&, RunAction done) override {
        ++bannersShown_;
        After(static_cast<double>(BANNER_FADE_IN), std::move(done));
    }
    void vwBannerOut(RunAction done) override {
        After(static_cast<double>(BANNER_HOLD_AND_FADE), std::move(done));
    }
    void vwOfferBtn(bool) override {}
    IFoodCardView* vwSpawnFoodCard() override;

  private:
    // Owns the board views and never shrinks, so its size is the most that were in use at once.
    std::deque<HeadlessFoodCardView> foodViews_;
    // Views of foodViews_ waiting for reuse, the last one released taken first.
    std::vector<HeadlessFoodCardView*> freeViews_;
    std::vector<std::unique_ptr<HeadlessItemCardView>> itemViews_;
    // Equals the size of foodViews_ less that of freeViews_.
    int inUse_ = 0;
    int counterRedraws_ = 0;
    int settlementSum_ = 0;
    int lastEatTip_ = 0;
    int bannersShown_ = 0;
    int arrivals_ = 0;
};
