/*
 * Draws the start screen from the save record and routes its presses by the name of the pressed
 * object. The record's curLvlNum decides both the start button's label and where the button leads,
 * 0 meaning that no run is stored. The functions at the end register the menu components and hook
 * the settings dialog into the level screen.
 */
#include "ui/StartPanel.h"

#include "config/CfgMgr.h"
#include "platform/Format.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ui/Text.h"
#include "player/SaveData.h"
#include "rules/LevelModel.h"
#include "ui/LevelChoosePanel.h"
#include "ui/LevelPanel.h"
#include "ui/LvlDetailDlg.h"
#include "ui/MenuLinks.h"
#include "ui/RewardVideo.h"
#include "ui/SettingDlg.h"
#include "ui/StrenthUITxtSc.h"
#include "ui/TipWordTextSc.h"
#include "ui/UIMgr.h"

// Returns a reference, so the flag is set by assigning to the result. Awake reads it once, so a
// later change does not affect a panel that is already awake.
bool& StartPanel::showTestBtn() {
    thread_local bool show = false;
    return show;
}

void StartPanel::Awake() {
    BasePanel::Awake();
    startBtn = gameObject().Find("startBtn");
    startTxt = startBtn ? startBtn->GetComponentInChildren<tv::Text>(true) : nullptr;
    talentBtn = gameObject().Find("talentBtn");
    if (tv::SceneObject* test = gameObject().Find("testBtn")) test->SetActive(showTestBtn());
}

void StartPanel::OnEnter() {
    BasePanel::OnEnter();
    updateView();
}

void StartPanel::updateView() {
    SaveData& sd = SaveData::Ins();
    const auto& lvls = CfgMgr::Ins().lvlCfgObjs;
    // The label names the stored run's level: a run of a level the tables no longer have is
    // dropped here rather than keeping the game from starting.
    if (sd.curLvlNum != 0 && lvls.find(sd.curLvlNum) == lvls.end())
        LevelModel::DropStoredRun(LevelModel::StoredRunProblem());
    // Tests curLvlNum again, since the drop above is expected to clear it. The lookup below uses
    // its result unchecked and relies on any number still set being in the tables.
    if (startTxt) {
        if (sd.curLvlNum != 0)
            startTxt->text(tv::Fmt("继续游戏\n({0})", lvls.find(sd.curLvlNum)->second.nameStr));
        else
            startTxt->text("开始游戏");
    }
    if (talentBtn) talentBtn->SetActive(sd.passedLvlNum > 0);
}

void StartPanel::OnBtnClick() {
    BasePanel::OnBtnClick();
    tv::SceneObject* b = curClickBtn.get();
    if (!b) return;
    const std::string& n = b->name();
    if (n == "startBtn") {
        if (SaveData::Ins().curLvlNum != 0) {
            // A stored run the rules refuse is dropped by the run's load, which opens the list.
            if (LevelPanel* p = UIMgr::GU<LevelPanel>()) p->OnEnter(true);
        } else if (LevelChoosePanel* p = UIMgr::GU<LevelChoosePanel>()) {
            p->PopUp();
        }
        // Leaves only after the next screen has been asked to open, whichever branch was taken.
        OnExit();
    } else if (n == "talentBtn") {
        MenuLinks::OpenTalent();
    } else if (n == "testBtn") {
        RewardVideo::Play([] { TipWordTextSc::Show("testBtn", 2.2f); });
    }
}

void RegisterStartMenuComponents(tv::ComponentRegistry& r) {
    r.Register<StartPanel>();
    r.Register<LevelChoosePanel>();
    r.Register<ChooseCellSc>();
    r.Register<LvlDetailDlg>();
    r.Register<SettingDlg>();
    r.Register<StrenthUITxtSc>();
}

void RegisterStartMenus() {
    LevelPanel::SetBtnAction("settingBtn", [](LevelPanel&) {
        // The dialog is fetched at each press and not while wiring, so none has to exist when the
        // action is registered.
        if (SettingDlg* d = UIMgr::GU<SettingDlg>()) d->PopUp(std::any{});
    });
}
