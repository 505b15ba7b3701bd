/*
 * Supplies the level screen with card views. Board views are reused from freeViews_ or built when
 * it is empty, and come back through ReleaseFoodView; item cells are only added, and are bound to
 * the row again on each list update.
 */
#include "rules/HeadlessLevelScreen.h"

#include "rules/ItemModelObj.h"
#include "rules/LevelModel.h"

HeadlessLevelScreen::HeadlessLevelScreen(IOfferScreen& offer, IRunDialogs& dialogs)
    : LevelScreenLogic(offer, dialogs) {
    freeViews_.reserve(32);
}

HeadlessLevelScreen::~HeadlessLevelScreen() {
    // Pending callbacks can point at the screen or its model, so both sets of timers go first.
    CancelTimers();
    lvlMdl().CancelTimers();
}

IFoodCardView* HeadlessLevelScreen::vwSpawnFoodCard() {
    HeadlessFoodCardView* v;
    if (!freeViews_.empty()) {
        v = freeViews_.back();
        freeViews_.pop_back();
    } else {
        // A deque growing at its end leaves its elements in place, so views handed out earlier
        // stay valid.
        foodViews_.emplace_back(*this);
        v = &foodViews_.back();
    }
    v->inUse = true;
    ++inUse_;
    return v;
}

void HeadlessLevelScreen::ReleaseFoodView(HeadlessFoodCardView* v) {
    // A repeated release is ignored; otherwise the view would be listed twice and handed to two
    // cards.
    if (!v->inUse) return;
    v->inUse = false;
    --inUse_;
    freeViews_.push_back(v);
}

void HeadlessLevelScreen::vwItemList(const std::vector<ItemModelObj*>& items) {
    while (itemViews_.size() < items.size())
        itemViews_.push_back(std::make_unique<HeadlessItemCardView>());
    // The cells beyond the row are disabled: their tips and shakes go.
    for (size_t i = items.size(); i < itemViews_.size(); ++i) itemViews_[i]->KillCard();
    // The id -1 keeps each item's definition and only binds the view.
    for (size_t i = 0; i < items.size(); ++i) items[i]->InitCard(-1, itemViews_[i].get());
}
