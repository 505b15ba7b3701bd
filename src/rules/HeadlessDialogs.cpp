/*
 * Plays the player's part in the dialogs of a run. Opening a dialog raises a counter or stores its
 * title, and schedules the answer on the game clock with zero delay. A meal goes through EatNow,
 * which pours the barrels if asked and then calls Eat on the attached screen. The pass and endless
 * answers go through GameOverRules with the reward set when the dialog opened; Attach must come
 * before they run, since they dereference lp_.
 */
#include "rules/HeadlessDialogs.h"

#include "rules/GameOverRules.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelModel.h"
#include "rules/LevelScreenLogic.h"
#include "rules/RunTables.h"

HeadlessDialogs::HeadlessDialogs() {
    // The sink is shared and the first instance to register keeps it; a later one leaves it in
    // place.
    if (!RunNotice::sink()) RunNotice::sink(this);
}

HeadlessDialogs::~HeadlessDialogs() {
    tv::GameClock::Ins().Cancel(pending_);
    // Only its own registration is cleared, so destroying a second instance does not cut off the
    // first.
    if (RunNotice::sink() == this) RunNotice::sink(nullptr);
}

void HeadlessDialogs::Show(const std::string& str, float) {
    if (notices.size() >= 256) notices.pop_front();
    notices.push_back(str);
}

void HeadlessDialogs::OpenEatPanel() {
    eatPanelOpen = true;
    eatBtnInteractable = true;
    ++eatPanelOpened;
    GameOverRules::OpenEat();
    if (!autoEat) return;
    // Reopening the page replaces an automatic meal still waiting.
    tv::GameClock::Ins().Cancel(pending_);
    pending_ = tv::GameClock::Ins().After(0, [this] { EatNow(); });
}

void HeadlessDialogs::EatNow() {
    // The eat button is made non-interactable by its press.
    if (!eatPanelOpen || !eatBtnInteractable || !lp_) return;
    eatBtnInteractable = false;
    if (pourBarrelsBeforeEat) {
        for (ItemModelObj* barrel : GameOverRules::Barrels(lp_->lvlMdl()))
            if (!lp_->PourBarrel(barrel)) break;
    }
    lp_->Eat();
}

void HeadlessDialogs::CloseEatPanel() {
    eatPanelOpen = false;
    tv::GameClock::Ins().Cancel(pending_);
}

void HeadlessDialogs::OpenPassLvlDlg(const LvlCfgObj& lvl) {
    ++passDlgOpened;
    const GameOverRules::PassOpen o = GameOverRules::OpenPass(lvl);
    if (o.needUnlock) ++unlockOpened;
    reward_.Reset(o.diamondNum);
    if (passChoice == PassChoice::Wait) return;
    const bool endless = o.endlessShown && passChoice == PassChoice::Endless;
    pending_ = tv::GameClock::Ins().After(0, [this, endless] {
        if (endless) {
            GameOverRules::PassToEndless(*lp_, reward_, nullptr);
        } else {
            // Read first, so the count does not depend on what ReceivePass does to reward_.
            const int num = reward_.num();
            if (GameOverRules::ReceivePass(*lp_, reward_, nullptr)) diamondsGranted += num;
        }
    });
}

void HeadlessDialogs::OpenEndlessOverDlg(const LvlCfgObj& lvl) {
    ++endlessOverOpened;
    reward_.Reset(GameOverRules::OpenEndlessOver(lvl).diamondNum);
    pending_ = tv::GameClock::Ins().After(0, [this] {
        const int num = reward_.num();
        if (GameOverRules::ReceiveEndless(*lp_, reward_, nullptr)) diamondsGranted += num;
    });
}

void HeadlessDialogs::ShowTipDlg(const std::string& title, const std::string&, RunAction onClose) {
    tipTitles.push_back(title);
    pending_ = tv::GameClock::Ins().After(0, [cb = std::move(onClose)] {
        if (cb) cb();
    });
}
