#include "rules/HeadlessDialogs.h"

#include <algorithm>

#include "config/TheUtils.h"
#include "player/SaveData.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelModel.h"
#include "rules/LevelScreenLogic.h"
#include "rules/RunTables.h"

HeadlessDialogs::HeadlessDialogs() {
    if (!RunNotice::sink()) RunNotice::sink(this);
}

HeadlessDialogs::~HeadlessDialogs() {
    tv::GameClock::Ins().Cancel(pending_);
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
    SaveData::Ins().isEating(true);
    if (!autoEat) return;
    tv::GameClock::Ins().Cancel(pending_);
    pending_ = tv::GameClock::Ins().After(0, [this] { EatNow(); });
}

void HeadlessDialogs::EatNow() {
    // The eat button is made non-interactable by its press.
    if (!eatPanelOpen || !eatBtnInteractable || !lp_) return;
    eatBtnInteractable = false;
    if (pourBarrelsBeforeEat) {
        for (;;) {
            ItemModelObj* barrel =
                lp_->lvlMdl().GetItemByName(static_cast<int>(SpecialItemName::brewingBarrel));
            if (!barrel || !lp_->PourBarrel(barrel)) break;
        }
    }
    lp_->Eat();
}

void HeadlessDialogs::CloseEatPanel() {
    eatPanelOpen = false;
    tv::GameClock::Ins().Cancel(pending_);
}

void HeadlessDialogs::OpenPassLvlDlg(const LvlCfgObj& lvl) {
    ++passDlgOpened;
    SaveData& sd = SaveData::Ins();
    const int diamonds = lvl.Id * TheUtils::LVL_DIA_RATE;
    if (sd.passedLvlNum < lvl.Id)
        sd.passedLvlNum = std::min(sd.passedLvlNum + 1, TheUtils::MAX_LVL_NUM);
    const bool endlessOffered = lvl.foodIdArr.empty();
    const bool endless = endlessOffered && passChoice == PassChoice::Endless;
    if (passChoice == PassChoice::Wait) return;
    pending_ = tv::GameClock::Ins().After(0, [this, endless, diamonds] {
        SaveData& s = SaveData::Ins();
        if (endless) {
            s.passedLvlNum = std::max(s.passedLvlNum, s.curLvlNum);
            s.Save();
            lp_->lvlMdl().OpenEndless();
            CloseEatPanel();
        } else {
            diamondsGranted += diamonds;
            s.diamond += diamonds;
            lp_->Quit();
            s.curLvlNum = 0;
            s.Save();
            OpenLevelChoose();
        }
    });
}

void HeadlessDialogs::OpenEndlessOverDlg(const LvlCfgObj& lvl) {
    ++endlessOverOpened;
    SaveData& sd = SaveData::Ins();
    int diamonds = lvl.Id * TheUtils::LVL_DIA_RATE;
    const int bonus = static_cast<int>(static_cast<float>(sd.curWeekNum) *
                                       static_cast<float>(lvl.Id) * TheUtils::ENDLESS_DIA_RATE);
    diamonds += std::min(bonus, diamonds);
    int best = sd.endlessRec.contains(lvl.Id) ? sd.endlessRec.at(lvl.Id) : 0;
    sd.endlessRec[lvl.Id] = std::max(best, sd.curWeekNum);
    pending_ = tv::GameClock::Ins().After(0, [this, diamonds] {
        SaveData& s = SaveData::Ins();
        diamondsGranted += diamonds;
        s.diamond += diamonds;
        s.curLvlNum = 0;
        lp_->Quit();
        OpenLevelChoose();
    });
}

void HeadlessDialogs::ShowTipDlg(const std::string& title, const std::string&, RunAction onClose) {
    tipTitles.push_back(title);
    pending_ = tv::GameClock::Ins().After(0, [cb = std::move(onClose)] {
        if (cb) cb();
    });
}
