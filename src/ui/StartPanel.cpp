#include "ui/StartPanel.h"

#include <exception>

#include "config/CfgMgr.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ui/Text.h"
#include "player/SaveData.h"
#include "ui/LevelChoosePanel.h"
#include "ui/LevelPanel.h"
#include "ui/LvlDetailDlg.h"
#include "ui/MenuLinks.h"
#include "ui/RewardVideo.h"
#include "ui/SettingDlg.h"
#include "ui/StrenthUITxtSc.h"
#include "ui/TipWordTextSc.h"
#include "ui/UIMgr.h"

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
    if (sd.curLvlNum != 0 && lvls.find(sd.curLvlNum) == lvls.end()) {
        // A stored run of a level the tables no longer have cannot be continued: it is dropped
        // (the rest of the record stays) rather than keeping the game from starting.
        tv::Log::Error(
            tv::Fmt("the stored run's level {0} is not in the level table", sd.curLvlNum));
        sd.curLvlNum = 0;
        sd.Init();
        sd.Save();
        TipWordTextSc::Show(BROKEN_RUN_TIP, 2.2f);
    }
    if (startTxt) {
        if (sd.curLvlNum != 0)
            startTxt->text(tv::Fmt("继续游戏\n({0})", lvls.find(sd.curLvlNum)->second.nameStr));
        else
            startTxt->text("开始游戏");
    }
    if (talentBtn) talentBtn->SetActive(sd.passedLvlNum > 0);
}

bool StartPanel::ContinueRun() {
    LevelPanel* p = UIMgr::GU<LevelPanel>();
    if (!p) return true;
    try {
        p->OnEnter(true);
        return true;
    } catch (const std::exception& e) {
        // A stored run the rules refuse (an edited record, tables changed since) is dropped
        // rather than played; the rest of the record stays.
        tv::Log::Error(std::string("the stored run cannot be continued: ") + e.what());
        UIMgr::Ins().ClosePanel<LevelPanel>();
        SaveData& sd = SaveData::Ins();
        sd.curLvlNum = 0;
        sd.Init();
        sd.Save();
        TipWordTextSc::Show(BROKEN_RUN_TIP, 2.2f);
        return false;
    }
}

void StartPanel::OnBtnClick() {
    BasePanel::OnBtnClick();
    tv::SceneObject* b = curClickBtn.get();
    if (!b) return;
    const std::string& n = b->name();
    if (n == "startBtn") {
        if (SaveData::Ins().curLvlNum != 0) {
            if (!ContinueRun()) {
                if (LevelChoosePanel* p = UIMgr::GU<LevelChoosePanel>()) p->PopUp();
            }
        } else if (LevelChoosePanel* p = UIMgr::GU<LevelChoosePanel>()) {
            p->PopUp();
        }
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
        if (SettingDlg* d = UIMgr::GU<SettingDlg>()) d->PopUp(std::any{});
    });
}
