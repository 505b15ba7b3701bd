#include "rules/offers/HeadlessAddCardPanel.h"

#include "rules/LevelScreenLogic.h"

HeadlessAddCardPanel::HeadlessAddCardPanel(OfferPolicy policy)
    : rules_(*this), policy_(std::move(policy)) {}

HeadlessAddCardPanel::~HeadlessAddCardPanel() {
    if (decision_) tv::GameClock::Ins().Cancel(decision_);
}

void HeadlessAddCardPanel::Attach(LevelScreenLogic& lp) {
    attached_ = &lp;
    rules_.Attach(lp);
}

void HeadlessAddCardPanel::PopUp(AddCardType aType, const ICardCfg* cfg, bool isContinue,
                                 RunAction onCloseCall) {
    rules_.PopUp(aType, cfg, isContinue, std::move(onCloseCall));
}

void HeadlessAddCardPanel::ClosePanel() {
    if (decision_) tv::GameClock::Ins().Cancel(decision_);
    decision_ = {};
    rules_.ClosePanel();
}

void HeadlessAddCardPanel::ShowOffer(AddCardType /*type*/, const std::vector<int>& /*ids*/) {
    rules_.Info(info_);
    ++offersShown_;
    // The choice comes once the screen is up, never from inside the rules' own step.
    if (!decision_) decision_ = tv::GameClock::Ins().After(0.0, [this] { decide(); });
}

void HeadlessAddCardPanel::PlayVdAd(std::function<void()> reward) {
    if (adPlayer_) adPlayer_(reward);
}

void HeadlessAddCardPanel::decide() {
    decision_ = {};
    if (!rules_.pending() || !policy_) return;
    info_.refreshNum = rules_.currRefreshNum();
    const OfferAction a = policy_(info_);
    // A refused action must not stall the run: the offer is skipped instead.
    if (!Act(a) && rules_.pending()) rules_.jump();
}

bool HeadlessAddCardPanel::Act(const OfferAction& a) {
    if (!rules_.pending()) return false;
    switch (a.kind) {
        case OfferAction::Take: {
            if (a.index < 0 || a.index >= static_cast<int>(info_.cards.size())) return false;
            const ICardCfg* c = info_.cards[a.index];
            if (!c || !rules_.CanTake(*c)) return false;
            rules_.OnChooseClk(*c);
            return true;
        }
        case OfferAction::Skip:
            rules_.jump();
            return true;
        case OfferAction::Refresh:
            return rules_.refresh();
        case OfferAction::Ad: {
            if (rules_.currRefreshNum() > 0) return false;  // the ad button shows only at 0
            const int before = rules_.currRefreshNum();
            rules_.adRefresh();
            if (rules_.currRefreshNum() == before) return false;
            // Same offer, now with refreshes: ask again.
            if (!decision_) decision_ = tv::GameClock::Ins().After(0.0, [this] { decide(); });
            return true;
        }
        case OfferAction::UseItem: {
            LevelScreenLogic* lp = attached_;
            if (!lp || !a.item || !lp->allowUseItem()) return false;
            return lp->PrayAtStatue(a.item) || lp->PourBarrel(a.item);
        }
    }
    return false;
}
