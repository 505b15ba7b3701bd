/*
 * Handles the settings dialog of a running level: the speed toggles act on the level model at
 * once, and two buttons leave the run, one for the level choice and the other for the start
 * screen. Both close the dialog first, then end the run if a level panel exists, then open the
 * next screen.
 */
#include "ui/SettingDlg.h"

#include <vector>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ui/Text.h"
#include "rules/LevelModel.h"
#include "ui/LevelChoosePanel.h"
#include "ui/LevelPanel.h"
#include "ui/StartPanel.h"
#include "ui/SwitchBtnGroupSc.h"
#include "ui/UIMgr.h"

namespace {
void CollectToggles(tv::SceneObject& o, std::vector<ToggleBtnTxtSc*>& out) {
    if (auto* t = o.GetComponent<ToggleBtnTxtSc>()) out.push_back(t);
    for (size_t i = 0; i < o.childCount(); ++i) CollectToggles(*o.GetChild(i), out);
}
}  // namespace

void SettingDlg::OnSpeedToggle(ToggleBtnTxtSc* t) {
    // The choice is read from the toggle's label, so the label must equal FAST_TXT exactly; a
    // missing toggle or text means normal speed.
    const bool fast = t && t->mText && t->mText->text() == FAST_TXT;
    if (LevelPanel* p = LevelPanel::Ins()) p->lvlMdl().SpeedUpTurnOn(fast);
}

void SettingDlg::Awake() {
    DialogPanel::Awake();
    std::vector<ToggleBtnTxtSc*> toggles;
    CollectToggles(gameObject(), toggles);
    for (ToggleBtnTxtSc* t : toggles) t->onIsOn = &SettingDlg::OnSpeedToggle;
}

void SettingDlg::PopUp(std::any obj) {
    DialogPanel::PopUp(std::move(obj));
    // Cleared at each opening, because the same dialog object can be opened again.
    left_ = false;
}

void SettingDlg::OnBtnClick() {
    DialogPanel::OnBtnClick();
    tv::SceneObject* b = curClickBtn.get();
    // Once a leaving button has worked, further presses are ignored until the next PopUp, so a run
    // is not ended twice.
    if (!b || left_) return;
    const std::string& n = b->name();
    if (n == "AbandonBtn") {
        left_ = true;
        CloseView();
        if (LevelPanel* p = LevelPanel::Ins()) {
            p->logic().Quit();
            p->OnExit();  // left for good, whichever dialogs the run has
        }
        if (LevelChoosePanel* l = UIMgr::GU<LevelChoosePanel>()) l->PopUp();
    } else if (n == "BackBtn") {
        left_ = true;
        CloseView();
        if (LevelPanel* p = LevelPanel::Ins()) {
            p->lvlMdl().CachQuit();
            p->OnExit();
        }
        UIMgr::Ins().ShowPanel<StartPanel>();
    }
}
