#pragma once
// A board card view without a display: every visual step only waits, on the game clock, as long
// as the real one takes, and reports in the same order.
#include <utility>

#include "rules/CardViewLogic.h"

class HeadlessLevelScreen;

class HeadlessFoodCardView : public FoodCardViewLogic {
  public:
    explicit HeadlessFoodCardView(HeadlessLevelScreen& owner) : owner_(owner) {}
    bool inUse = false;
    int multiTips = 0;     // multiplier tips shown
    int lastMultiTip = 0;  // the multiplier the last one showed

  protected:
    void vwDraw() override {}
    void vwEntry(RunAction done) override {
        waits.After(static_cast<double>(ENTRY_TIME), std::move(done));
    }
    void vwArrow(bool, int, RunAction done) override {
        waits.After(static_cast<double>(ARROW_TIME), std::move(done));
    }
    void vwShake(RunAction done) override {
        waits.After(static_cast<double>(SHAKE_TIME), std::move(done));
    }
    void vwWand(RunAction done) override {
        waits.After(static_cast<double>(WAND_TIME), std::move(done));
    }
    void vwCross(RunAction done) override {
        if (done) waits.After(static_cast<double>(CROSS_TIME), std::move(done));
    }
    void vwOutline() override {}
    void vwMultiTip(int multi, RunAction done) override {
        ++multiTips;
        lastMultiTip = multi;
        waits.After(static_cast<double>(MULTI_TIP_TIME), std::move(done));
    }
    void vwFly(IFoodCardView*, CardVec3, RunAction done) override {
        waits.After(static_cast<double>(FLY_TIME), std::move(done));
    }
    void vwYieldTip(int, RunAction done) override {
        waits.After(static_cast<double>(YIELD_TIP_TIME), std::move(done));
    }
    void vwSettleTip(RunAction done) override {
        waits.After(static_cast<double>(SETTLE_TIME), std::move(done));
    }
    void vwLeave(bool cleared, RunAction done) override {
        waits.After(static_cast<double>(cleared ? FADE_TIME : LEAVE_TIME), std::move(done));
    }
    void vwRelease() override;

  private:
    HeadlessLevelScreen& owner_;
};
