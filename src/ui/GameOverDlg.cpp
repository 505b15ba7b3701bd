/*
 * Turns a level into a diamond reward, shows the amount and pays it through the dialog's buttons.
 * PopUp fills reward_ and lvlCfgObj; OnBtnClick or the ad callback then calls the virtual
 * onRecClk, where the derived dialogs hand reward_ to GameOverRules with closeNow as the closing
 * step. Derived PopUps call the base first because they read the lvlCfgObj it sets, and
 * reward_.taken() blocks further presses.
 */
#include "ui/GameOverDlg.h"

#include <stdexcept>

#include "config/LevelCfg.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/engine/core/ui/Text.h"
#include "rules/LevelScreenLogic.h"
#include "ui/RewardDlgs.h"
#include "ui/RewardVideo.h"
#include "ui/UIMgr.h"

namespace {
tv::Text* LabelAt(tv::SceneObject& root, const char* path) {
    tv::SceneObject* o = root.Find(path);
    tv::Text* t = o ? o->GetComponentInChildren<tv::Text>(true) : nullptr;
    if (!t) tv::Log::Error(root.name() + ": no text label under \"" + path + "\"");
    return t;
}
}  // namespace

// ---- GameOverDlg ----

const LvlCfgObj& GameOverDlg::LevelOf(const std::any& obj) {
    // The pointer form of any_cast yields null on a type mismatch instead of throwing. The match
    // is exact, so an LvlCfgObj* without const is refused just like an empty value or a null
    // level.
    if (const auto* p = std::any_cast<const LvlCfgObj*>(&obj); p && *p) return **p;
    throw std::invalid_argument("a result dialog opens with a level (const LvlCfgObj*)");
}

LevelScreenLogic* GameOverDlg::screen() {
    LevelScreenLogic* lp = LevelScreenLogic::ins();
    if (!lp) tv::Log::Error("result dialog: no level screen");
    return lp;
}

void GameOverDlg::Awake() {
    DialogPanel::Awake();
    numTxt = LabelAt(gameObject(), "numTxt");
}

void GameOverDlg::PopUp(std::any obj) {
    // Checked before the base opens the dialog, so a bad value throws with nothing shown or
    // changed.
    const LvlCfgObj& lvl = LevelOf(obj);
    DialogPanel::PopUp(obj);
    lvlCfgObj = &lvl;
    reward_.Reset(GameOverRules::LevelDiamonds(lvl));
    drawNum();
}

void GameOverDlg::drawNum() {
    if (numTxt) numTxt->text("×" + std::to_string(reward_.num()));
}

void GameOverDlg::onRecClk() {
    reward_.Grant();
}

void GameOverDlg::closeNow() {
    CloseView();
}

void GameOverDlg::OnBtnClick() {
    DialogPanel::OnBtnClick();
    tv::SceneObject* b = curClickBtn.get();
    if (!b || reward_.taken()) return;
    if (b->name() == "receiveBtn") {
        onRecClk();
    } else if (b->name() == "adBtn") {
        // The reward counts only for the opening that played the ad.
        tv::Weak<GameOverDlg> self(this);
        // The dialog may be gone or opened again when the ad callback runs. The weak pointer
        // covers the first case, the opening number the second: an ad started in opening 3 does
        // nothing once openings() is 4.
        const uint64_t opening = openings();
        RewardVideo::Play([self, opening] {
            GameOverDlg* d = self.get();
            if (!d || d->openings() != opening || !d->reward_.Double()) return;
            d->drawNum();
            d->onRecClk();
        });
    }
}

// ---- PassLvlDlg ----

void PassLvlDlg::Awake() {
    GameOverDlg::Awake();
    endlessBtn = gameObject().Find("endlessBtn");
    if (!endlessBtn) tv::Log::Error("PassLvlDlg: no \"endlessBtn\"");
}

void PassLvlDlg::PopUp(std::any obj) {
    GameOverDlg::PopUp(obj);
    const GameOverRules::PassOpen o = GameOverRules::OpenPass(*lvlCfgObj);
    needUnlock = o.needUnlock;
    if (endlessBtn) endlessBtn->SetActive(o.endlessShown);
    // The receive button sits beside the endless button, or alone in the middle.
    if (tv::SceneObject* r = gameObject().Find("receiveBtn")) {
        tv::Vec3 p = r->transform().localPosition();
        // Mirrors the endless button about the centre: with that button at x 150, the receive
        // button goes to -150.
        const float x = endlessBtn ? -endlessBtn->transform().localPosition().x : 0.0f;
        r->transform().localPosition({o.endlessShown ? x : 0.0f, p.y, p.z});
    }
}

void PassLvlDlg::onRecClk() {
    LevelScreenLogic* lp = screen();
    if (!lp) return;
    // Copied before ReceivePass, which gets the callback that closes this dialog, so the later
    // test uses the value from the press.
    const bool unlock = needUnlock;
    if (!GameOverRules::ReceivePass(*lp, reward_, [this] { closeNow(); })) return;
    if (!unlock) return;
    // The card unlock dialog over the level list.
    if (UnlockCardDlg* dlg = UIMgr::GU<UnlockCardDlg>())
        dlg->PopUp(std::any{});
    else
        tv::Log::Warning("PassLvlDlg: no card unlock dialog");
}

void PassLvlDlg::OnBtnClick() {
    GameOverDlg::OnBtnClick();
    tv::SceneObject* b = curClickBtn.get();
    if (!b || b->name() != "endlessBtn" || reward_.taken()) return;
    if (LevelScreenLogic* lp = screen())
        GameOverRules::PassToEndless(*lp, reward_, [this] { closeNow(); });
}

// ---- EndlessOverDlg ----

void EndlessOverDlg::Awake() {
    GameOverDlg::Awake();
    contentTxt = LabelAt(gameObject(), "contentTxt");
}

void EndlessOverDlg::PopUp(std::any obj) {
    GameOverDlg::PopUp(obj);
    const GameOverRules::EndlessOpen o = GameOverRules::OpenEndlessOver(*lvlCfgObj);
    if (contentTxt) contentTxt->text(tv::Format(CONTENT, {o.week}));
    // The base has already set and drawn the level's own diamonds, so the endless amount must
    // replace them and be drawn again.
    reward_.Reset(o.diamondNum);
    drawNum();
}

void EndlessOverDlg::onRecClk() {
    if (LevelScreenLogic* lp = screen())
        GameOverRules::ReceiveEndless(*lp, reward_, [this] { closeNow(); });
}
