/*
 * Turns the effects of card models into visual steps and tells the level screen when they are
 * over. For a food card, InitPosView plays the entry and runs the model's effect; EffectView and
 * BeEffectView play its own effect and the hits it takes, each raising a flag that the matching
 * end clears, and aniEnd reports once both flags are down. An item card shakes or raises a tip,
 * then reports its yield with WaitToSettle. Delays and steps started through waits are cancelled
 * by KillCard.
 */
#include "rules/CardViewLogic.h"

#include <algorithm>
#include <exception>

#include "foundation/SomeUtils.h"
#include "platform/Log.h"
#include "rules/FoodModelObj.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelScreenLogic.h"
#include "rules/RunTables.h"

void ViewWaits::onClock(double delay, RunAction cb) {
    timers_.After(delay, std::move(cb));
}

// ---- food card ----

const std::array<CardVec3, 4> FoodCardViewLogic::RAN_POS = {
    CardVec3{-40, 40, 0}, CardVec3{40, 40, 0}, CardVec3{0, -40, 0}, CardVec3{-40, -60, 0}};

CardVec3 FoodCardViewLogic::FlyOffset(int i) {
    if (i < 0) i = 0;
    if (i < 4) return RAN_POS[i];
    // Later cards take the same four places again, each round a little closer to the card, so
    // that every one stays over the board.
    const CardVec3 base = RAN_POS[i % 4];
    // For i = 5 the base is (40, 40) and k is 1 / (1 + 1) = 0.5; the round is odd, so x gets 10
    // more and the result is (30, 20). For i = 8, k is 1/3 and nothing is added, giving about
    // (-13.3, 13.3).
    const float k = 1.0f / static_cast<float>(1 + i / 4);
    return CardVec3{base.x * k + 10.0f * static_cast<float>((i / 4) % 2), base.y * k, 0};
}

void FoodCardViewLogic::Init(CardModel* model) {
    mObj = model ? model->asFood() : nullptr;
    vwDraw();
}

void FoodCardViewLogic::InitPosView() {
    // Opens a new cycle: with allAniEnd_ down, the next aniEnd that finds both flags clear reports
    // the card.
    allAniEnd_ = false;
    isEffAniPlaying_ = false;
    isBeEffAniPlaying_ = false;
    waits.Step([this](RunAction d) { vwEntry(std::move(d)); },
               [this] {
                   if (!mObj) return;
                   try {
                       mObj->EffectModel();
                   } catch (const std::exception& e) {
                       tv::Log::Error(std::string("card effect failed: ") + e.what());
                       // The card still reports, so the round goes on without its effect.
                       effAniEnd();
                   }
               });
}

void FoodCardViewLogic::EffectView() {
    isEffAniPlaying_ = true;
    // Needs a bound model. Each branch has to lead to effAniEnd, directly or at the end of a step,
    // or isEffAniPlaying_ stays up and the card does not report.
    switch (static_cast<EffectType>(mObj->effType())) {
        case EffectType::AddNear:
            nearAnimate(false);
            break;
        case EffectType::ClearNearAddSelf:
        case EffectType::ClearNearAdd:
            nearAnimate(true);
            vwDraw();
            break;
        case EffectType::RndmAddFd:
            shakeCrd(Shake::ThenEnd);
            break;
        case EffectType::CountClearAdd:
            vwDraw();
            if (mObj->clearCountNum() == 0) {
                // The cross gets no end action here, because the flight, or effAniEnd when there
                // is no target, does the reporting.
                beClearAni(nullptr);
                if (!mObj->targetList().empty())
                    flyOneCard(mObj->targetList().front(), CardVec3{}, End::Eff);
                else
                    effAniEnd();
            } else {
                effAniEnd();
            }
            break;
        case EffectType::LampDouble:
            nearAnimate(false);
            beClearAni(nullptr);
            break;
        case EffectType::MagicWand:
            shakeCrd(Shake::ThenWand);
            break;
        case EffectType::LampFood:
        case EffectType::LampStrawberry:
            beClearAni([this] { effAniEnd(); });
            break;
        case EffectType::BeClearAdd:
            effAniEnd();
            break;
        case EffectType::ClearSelfAddByProb:
        case EffectType::LampRecover:
        case EffectType::LampLucky:
        case EffectType::BeClearHouse:
            addNewCard();
            break;
        default:
            effAniEnd();
            break;
    }
}

void FoodCardViewLogic::nearAnimate(bool red) {
    const auto& targets = mObj->targetList();
    if (targets.empty()) {
        effAniEnd();
        return;
    }
    // Each arrow calls effAniEnd when it ends. The repeats do no harm: once the first check has
    // reported, allAniEnd_ stops the later ones.
    for (FoodModelObj* t : targets)
        waits.Step([this, red, t](RunAction d) { vwArrow(red, t->posId(), std::move(d)); },
                   [this] { effAniEnd(); });
}

void FoodCardViewLogic::afterShake() {
    waits.Step([this](RunAction d) { vwWand(std::move(d)); },
               [this] {
                   effAniEnd();
                   // The wand's own definition goes to its targets as the origin of the hit.
                   const FoodCardCfgObj* wand = mObj->foodCfg();
                   for (FoodModelObj* t : mObj->targetList()) t->BeEffectModel(wand);
               });
}

void FoodCardViewLogic::beClearAni(RunAction act) {
    vwCross(std::move(act));
}

void FoodCardViewLogic::addNewCard() {
    if (mObj->targetList().empty()) {
        effAniEnd();
        return;
    }
    // Crossed out without an end action, since the flights report for the card.
    if (mObj->willBeCleard()) beClearAni(nullptr);
    flyAll(End::Eff);
}

void FoodCardViewLogic::flyAll(End e) {
    const auto& targets = mObj->targetList();
    if (targets.size() == 1) {
        flyOneCard(targets.front(), CardVec3{}, e);
        return;
    }
    for (size_t i = 0; i < targets.size(); ++i) {
        FoodModelObj* fm = targets[i];
        if (i == 0) {
            flyOneCard(fm, FlyOffset(0), e);
            continue;
        }
        // Packs the target's index and the kind of end into one int. For i = 3 with End::BeEff it
        // is 3 * 2 + 1 = 7; later 7 / 2 gives back 3 and the odd remainder gives BeEff. That
        // flight starts after 0.2 * 3 = 0.6 s.
        const int idx = static_cast<int>(i) * 2 + (e == End::Eff ? 0 : 1);
        waits.After(static_cast<double>(FLY_STEP * static_cast<float>(i)), [this, idx] {
            const size_t k = static_cast<size_t>(idx / 2);
            // The list is read again when the delay ends, so a flight whose target is no longer
            // there is skipped.
            if (!mObj || k >= mObj->targetList().size()) return;
            flyOneCard(mObj->targetList()[k], FlyOffset(static_cast<int>(k)),
                       idx % 2 == 0 ? End::Eff : End::BeEff);
        });
    }
}

void FoodCardViewLogic::flyOneCard(FoodModelObj* fm, CardVec3 offset, End e) {
    LevelScreenLogic* lp = LevelScreenLogic::ins();
    IFoodCardView* fv = lp ? lp->SpawnFoodCardView() : nullptr;
    if (fv) {
        fm->Init(-1, 0, fv);
        // Remembered while in the air, so that KillCard can release the view if this card goes
        // before the flight ends.
        flights_.push_back(fv);
    }
    // Without a level screen or a spawned view, fv is null and the step still runs, so the end is
    // reported either way.
    waits.Step([this, fv, offset](RunAction d) { vwFly(fv, offset, std::move(d)); },
               [this, fv, e] {
                   if (fv) {
                       auto it = std::find(flights_.begin(), flights_.end(), fv);
                       // Taken off the list before it is killed, so releaseFlights cannot kill the
                       // same view again.
                       if (it != flights_.end()) flights_.erase(it);
                       fv->KillCard();
                   }
                   end(e);
               });
}

void FoodCardViewLogic::releaseFlights() {
    for (IFoodCardView* v : flights_) v->KillCard();
    flights_.clear();
}

void FoodCardViewLogic::shakeCrd(Shake then) {
    if (shaking_) return;  // a running shake keeps its own end; this one is dropped
    shaking_ = true;
    waits.Step([this](RunAction d) { vwShake(std::move(d)); },
               [this, then] {
                   shaking_ = false;
                   if (then == Shake::ThenEnd)
                       effAniEnd();
                   else
                       afterShake();
               });
}

void FoodCardViewLogic::effAniEnd() {
    isEffAniPlaying_ = false;
    // The flag drops now but the check comes a frame later. A hit landing in between raises
    // isBeEffAniPlaying_, so aniEnd holds the report back until the hit has ended too.
    waits.After(SomeUtils::WAIT_ONE_FRAME_TIME, [this] { aniEnd(); });
}

void FoodCardViewLogic::beEffAniEnd() {
    isBeEffAniPlaying_ = false;
    waits.After(SomeUtils::WAIT_ONE_FRAME_TIME, [this] { aniEnd(); });
}

void FoodCardViewLogic::aniEnd() {
    if (!isEffAniPlaying_ && !isBeEffAniPlaying_ && !allAniEnd_) {
        // Set before the call, so the other checks still waiting in this cycle report nothing.
        allAniEnd_ = true;
        if (LevelScreenLogic* lp = LevelScreenLogic::ins()) lp->OnOneAniEnd();
    }
}

void FoodCardViewLogic::BeEffectView() {
    isBeEffAniPlaying_ = true;
    // A card that has already reported announces a new start and will report again. One that has
    // not is still in its cycle, and a second start would have no end to match it.
    if (allAniEnd_) {
        allAniEnd_ = false;
        if (LevelScreenLogic* lp = LevelScreenLogic::ins()) lp->OnOneAinStart();
    }
    const FoodCardCfgObj* origin = mObj->originCfg();
    const EffectType k = origin ? origin->effEnumType : EffectType{};
    switch (k) {
        case EffectType::ClearNearAddSelf:
            beClearAni(nullptr);
            // A card that adds cards when eaten flies them out; with none it still reports.
            if (static_cast<EffectType>(mObj->effType()) == EffectType::BeClearAdd &&
                !mObj->targetList().empty())
                flyAll(End::BeEff);
            else
                beEffAniEnd();
            break;
        case EffectType::ClearNearAdd:
            // Unlike the case above, the hit lasts as long as the cross, whose end reports it.
            beClearAni([this] { beEffAniEnd(); });
            break;
        case EffectType::MagicWand:
            vwOutline();
            multiTip();
            break;
        case EffectType::AddNear:
        case EffectType::LampDouble:
            multiTip();
            break;
        default:
            beEffAniEnd();
            break;
    }
}

void FoodCardViewLogic::multiTip() {
    // A hit dropped here needs no end of its own: the shared tip calls beEffAniEnd, which lowers
    // the flag this hit raised.
    if (tipPending_) return;  // the pending tip shows the multiplier when it is made
    tipPending_ = true;
    waits.After(static_cast<double>(MULTI_TIP_DELAY), [this] {
        waits.Step([this](RunAction d) { vwMultiTip(mObj ? mObj->multiNum() : 1, std::move(d)); },
                   [this] {
                       beEffAniEnd();
                       tipPending_ = false;
                   });
    });
}

void FoodCardViewLogic::CountFoodView() {
    // The board's yields are counted by the round's last ended animation. When nothing waits
    // after it, the yield tips' ends would follow it in card order with nothing between but the
    // count of the other cards, which neither reads nor changes the settle wait list: each card
    // stops waiting now.
    if (waits.lastEnd()) {
        // The test is lastEnd and not noneWaiting because the count itself runs inside an end, so
        // the steps are not idle at this point.
        if (mObj) mObj->WaitToSettle();
        return;
    }
    waits.Step([this](RunAction d) { vwYieldTip(mObj->totalAddFood(), std::move(d)); },
               [this] {
                   if (mObj) mObj->WaitToSettle();
               });
}

void FoodCardViewLogic::SettleView() {
    // The player's settle: with nothing waiting, the settle tips' ends would come next, before
    // anything reads the round's sum, in card order: each card adds to it now.
    if (waits.noneWaiting()) {
        // Here the call comes from the player and not from an end, so nothing at all may be
        // waiting or running.
        if (mObj) mObj->AddToLvLFood();
        return;
    }
    waits.Step([this](RunAction d) { vwSettleTip(std::move(d)); },
               [this] {
                   if (mObj) mObj->AddToLvLFood();
               });
}

void FoodCardViewLogic::drawBack() {
    // With nothing else waiting, the leave's end would be the next thing to run and nothing
    // before it could tell the card apart: it goes now.
    if (waits.noneWaiting()) {
        KillCard();
        return;
    }
    // Chooses how the card leaves: a cleared card fades, another goes to the camp.
    const bool cleared = mObj && mObj->willBeCleard();
    waits.Step([this, cleared](RunAction d) { vwLeave(cleared, std::move(d)); },
               [this] { KillCard(); });
}

void FoodCardViewLogic::KillCard() {
    // Waits go first, so that no end runs on a view without its model. The cancelled flights can
    // no longer release their views, so releaseFlights does it next.
    waits.CancelAll();
    releaseFlights();
    shaking_ = false;
    tipPending_ = false;
    isEffAniPlaying_ = false;
    isBeEffAniPlaying_ = false;
    // Counts as already ended: the card sends no report for the cycle that was cut short, and a
    // later InitPosView opens a new one.
    allAniEnd_ = true;
    mObj = nullptr;
    vwRelease();
}

// ---- item card ----

void ItemCardViewLogic::Init(CardModel* model) {
    itemM_ = model ? model->asItem() : nullptr;
    vwClearTip();
    if (!itemM_) return;
    const int total = itemM_->totalAddFood();
    // A yield that is already there gets no rising tip, whose end would report it, so the card
    // reports at once.
    if (total != 0) {
        vwTipAtRest(total);
        itemM_->WaitToSettle();
    }
    vwCounters();
    vwPile();
}

void ItemCardViewLogic::EffectView() {
    const ItemCardCfgObj* c = itemM_->itemCfg();
    if (c->itemEff == ItemEff::AddFood) vwCounters();
    if (c->specialName == SpecialItemName::brewingBarrel) {
        // The tip follows the shake directly, without the vwClearTip that CountFoodView does
        // first.
        shakeCrd(After::TipAni);
        vwCounters();
    }
}

void ItemCardViewLogic::TriggerEffView() {
    const ItemCardCfgObj* c = itemM_->itemCfg();
    const SpecialItemName name = c->specialName;
    if (name == SpecialItemName::pickle) {
        vwCounters();
        // At a picklePer of 0.5, for example, the card only shakes, a frame later, and reports no
        // yield. At exactly 1.0 it turns grey and the end of the shake leads through CountFoodView
        // to WaitToSettle.
        if (itemM_->picklePer() != 1.0) {
            waits.After(SomeUtils::WAIT_ONE_FRAME_TIME, [this] { shakeCrd(After::None); });
        } else {
            vwGrey();
            shakeCrd(After::CountFood);
        }
    }
    if (name == SpecialItemName::lockPick) shakeCrd(After::None);
    switch (c->itemEff) {
        case ItemEff::AddFood:
            shakeCrd(After::CountFood);
            vwCounters();
            break;
        case ItemEff::SameContract:
            shakeCrd(After::CountFood);
            break;
        case ItemEff::StatueLike:
            vwGrey();
            break;
        default:
            break;
    }
}

void ItemCardViewLogic::shakeCrd(After then) {
    if (shaking_) return;  // dropped with its end action
    shaking_ = true;
    waits.Step([this](RunAction d) { vwShake(std::move(d)); },
               [this, then] {
                   shaking_ = false;
                   // Init can bind a null model during the shake without cancelling it, and the
                   // tip needs a model.
                   if (!itemM_) return;
                   if (then == After::CountFood)
                       CountFoodView();
                   else if (then == After::TipAni)
                       addFoodTipAni();
               });
}

void ItemCardViewLogic::CountFoodView() {
    vwClearTip();
    addFoodTipAni();
}

void ItemCardViewLogic::addFoodTipAni() {
    // Captured by value, so the end reports the model the tip was raised for even if Init binds
    // another one meanwhile.
    ItemModelObj* m = itemM_;
    waits.Step([this, m](RunAction d) { vwTipRise(m->totalAddFood(), std::move(d)); },
               [m] { m->WaitToSettle(); });
}

void ItemCardViewLogic::SettleView() {
    // The tip leaves the cell for the screen's layer: the flight ends with this model even when
    // the cell is redrawn or disabled meanwhile.
    ItemModelObj* m = itemM_;
    // Called directly and not through waits.Step, so a view that ends its steps at once is asked
    // to play this one too and must call the end itself.
    vwSettleTip([m] { m->AddToLvLFood(); });
}

void ItemCardViewLogic::KillCard() {
    // The model stays bound, unlike in the food card; only the waits, the shake guard and the tip
    // are dropped.
    waits.CancelAll();
    shaking_ = false;
    vwClearTip();
}
