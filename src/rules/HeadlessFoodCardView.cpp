/*
 * Hands a released board card view back to its screen's pool.
 */
#include "rules/HeadlessFoodCardView.h"

#include "rules/HeadlessLevelScreen.h"

void HeadlessFoodCardView::vwRelease() {
    owner_.ReleaseFoodView(this);
}
