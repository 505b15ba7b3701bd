#pragma once
// The level screen and card views the simulator plays on. None of them plays an animation: every
// visual step, and every wait of a card view, ends at the instant it starts, after the game
// clock's timers due then (InstantSteps). Only the waits of the rules themselves (the screen's,
// the run's, the dialogs' and the offer's) take game time. The headless views that wait out each
// animation (Headless.h) stay for the rules tests; a differential test keeps both giving the same
// games.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "rules/CardViewLogic.h"
#include "rules/InstantSteps.h"
#include "rules/LevelScreenLogic.h"

class InstantLevelScreen;

class InstantFoodCardView final : public FoodCardViewLogic {
  public:
    explicit InstantFoodCardView(InstantLevelScreen& owner);
    bool inUse = false;
    InstantFoodCardView* nextFree = nullptr;  // the screen's free views, latest first
    // The entry takes no time either, so the run's wait for it is none.
    float beforeEffTime() const override { return 0; }

  protected:
    void vwDraw() override {}
    void vwEntry(RunAction done) override { end(std::move(done)); }
    void vwArrow(bool, int, RunAction done) override { end(std::move(done)); }
    void vwShake(RunAction done) override { end(std::move(done)); }
    void vwWand(RunAction done) override { end(std::move(done)); }
    void vwCross(RunAction done) override;
    void vwOutline() override {}
    void vwMultiTip(int, RunAction done) override { end(std::move(done)); }
    void vwFly(IFoodCardView*, CardVec3, RunAction done) override { end(std::move(done)); }
    void vwYieldTip(int, RunAction done) override { end(std::move(done)); }
    void vwSettleTip(RunAction done) override { end(std::move(done)); }
    void vwLeave(bool, RunAction done) override { end(std::move(done)); }
    void vwRelease() override;

  private:
    void end(RunAction&& done) { waits.After(0, std::move(done)); }
    InstantLevelScreen& owner_;
};

class InstantItemCardView final : public ItemCardViewLogic {
  public:
    explicit InstantItemCardView(InstantLevelScreen& owner);

  protected:
    void vwCounters() override {}
    void vwPile() override {}
    void vwTipAtRest(int) override {}
    void vwTipRise(int, RunAction done) override { waits.After(0, std::move(done)); }
    void vwClearTip() override {}
    void vwShake(RunAction done) override { waits.After(0, std::move(done)); }
    void vwGrey() override {}
    void vwSettleTip(RunAction done) override;

  private:
    InstantLevelScreen& owner_;
};

class InstantLevelScreen final : public LevelScreenLogic {
  public:
    InstantLevelScreen(IOfferScreen& offer, IRunDialogs& dialogs);
    ~InstantLevelScreen() override;

    void ReleaseFoodView(InstantFoodCardView* v);
    InstantSteps& steps() { return steps_; }
    // A step of the screen itself; dropped with the screen's waits.
    void EndStep(RunAction done) { steps_.End(&token_, std::move(done)); }
    void CancelTimers() override;

  protected:
    void vwButtons() override {}
    void vwCounters() override {}
    void vwSettlement(bool, int) override {}
    void vwSettlementRise(RunAction done) override { EndStep(std::move(done)); }
    void vwEatTip(int) override {}
    void vwItemList(const std::vector<ItemModelObj*>& items) override;
    void vwArrivalSlide(int, RunAction done) override { EndStep(std::move(done)); }
    void vwBannerIn(const std::string&, RunAction done) override { EndStep(std::move(done)); }
    void vwBannerOut(RunAction done) override { EndStep(std::move(done)); }
    void vwOfferBtn(bool) override {}
    IFoodCardView* vwSpawnFoodCard() override;

  private:
    InstantSteps steps_;  // first: the views below hold tokens it refers to
    InstantSteps::Token token_;
    std::deque<InstantFoodCardView> foodViews_;
    InstantFoodCardView* freeViews_ = nullptr;
    std::vector<std::unique_ptr<InstantItemCardView>> itemViews_;
};
