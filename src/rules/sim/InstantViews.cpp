#include "rules/sim/InstantViews.h"

#include "rules/FoodModelObj.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelModel.h"

InstantFoodCardView::InstantFoodCardView(InstantLevelScreen& owner) : owner_(owner) {
    waits.endAtOnce(&owner.steps());
}

void InstantFoodCardView::vwCross(RunAction done) {
    if (!done) return;
    // A strawberry lamp's item comes after a wait of the rules of up to a second. The lamp's
    // cross lasts as long as a timed one, so the item is in the row before the yields are
    // counted and the settle opens, as with the timed views.
    const FoodModelObj* m = modelObj();
    if (m && static_cast<EffectType>(m->effType()) == EffectType::LampStrawberry) {
        waits.AfterOnClock(static_cast<double>(CROSS_TIME), std::move(done));
        return;
    }
    end(std::move(done));
}

void InstantFoodCardView::vwRelease() {
    owner_.ReleaseFoodView(this);
}

InstantItemCardView::InstantItemCardView(InstantLevelScreen& owner) : owner_(owner) {
    waits.endAtOnce(&owner.steps());
}

void InstantItemCardView::vwSettleTip(RunAction done) {
    // The tip flies on the screen's layer: the cell may be redrawn or disabled meanwhile.
    owner_.EndStep(std::move(done));
}

InstantLevelScreen::InstantLevelScreen(IOfferScreen& offer, IRunDialogs& dialogs)
    : LevelScreenLogic(offer, dialogs) {}

InstantLevelScreen::~InstantLevelScreen() {
    CancelTimers();
    lvlMdl().CancelTimers();
}

void InstantLevelScreen::CancelTimers() {
    token_.drop();
    LevelScreenLogic::CancelTimers();
}

IFoodCardView* InstantLevelScreen::vwSpawnFoodCard() {
    InstantFoodCardView* v = freeViews_;
    if (v) {
        freeViews_ = v->nextFree;
    } else {
        foodViews_.emplace_back(*this);
        v = &foodViews_.back();
    }
    v->inUse = true;
    return v;
}

void InstantLevelScreen::ReleaseFoodView(InstantFoodCardView* v) {
    if (!v->inUse) return;
    v->inUse = false;
    v->nextFree = freeViews_;
    freeViews_ = v;
}

void InstantLevelScreen::vwItemList(const std::vector<ItemModelObj*>& items) {
    while (itemViews_.size() < items.size())
        itemViews_.push_back(std::make_unique<InstantItemCardView>(*this));
    // The cells beyond the row are disabled: their steps go.
    for (size_t i = items.size(); i < itemViews_.size(); ++i) itemViews_[i]->KillCard();
    for (size_t i = 0; i < items.size(); ++i) items[i]->InitCard(-1, itemViews_[i].get());
}
