/*
 * Clears the tip, then waits on the level screen, or finishes at once without one.
 */
#include "rules/HeadlessItemCardView.h"

#include "rules/LevelScreenLogic.h"

void HeadlessItemCardView::vwSettleTip(RunAction done) {
    tipShown = 0;
    if (LevelScreenLogic* lp = LevelScreenLogic::ins())
        lp->After(static_cast<double>(SETTLE_TIME), std::move(done));
    else if (done)
        done();
}
