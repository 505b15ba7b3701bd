#pragma once
// An item row card view without a display: its visual steps wait on the game clock as long as
// the real ones take.
#include <utility>

#include "rules/CardViewLogic.h"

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
        waits.After(static_cast<double>(YIELD_TIP_TIME), std::move(done));
    }
    void vwClearTip() override { tipShown = 0; }
    void vwShake(RunAction done) override {
        ++shakes;
        waits.After(static_cast<double>(SHAKE_TIME), std::move(done));
    }
    void vwGrey() override {}
    void vwSettleTip(RunAction done) override;
};
