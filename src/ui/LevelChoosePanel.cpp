/*
 * Turns the save record's passedLvlNum into pointers to level table rows and hands them to the
 * list found in Awake. Each cell takes one row, reads its status from SaveData during Init, and on
 * a tap passes the same pointer on to LvlDetailDlg. A change in the record therefore shows only
 * after the cells are filled again.
 */
#include "ui/LevelChoosePanel.h"

#include "config/CfgMgr.h"
#include "platform/Format.h"
#include "platform/engine/core/ui/Layout.h"
#include "platform/engine/core/ui/ScrollRect.h"
#include "platform/engine/core/ui/Text.h"
#include "player/SaveData.h"
#include "ui/LvlDetailDlg.h"
#include "ui/StartPanel.h"
#include "ui/UIMgr.h"

void LevelChoosePanel::Awake() {
    SlidePanel::Awake();
    if (tv::SceneObject* c = gameObject().Find(LIST_PATH)) list = c->GetComponent<YListSc>();
}

void LevelChoosePanel::PopUp() {
    SlidePanel::PopUp();
    dList.clear();
    const auto& lvls = CfgMgr::Ins().lvlCfgObjs;
    const int last = SaveData::Ins().passedLvlNum + 1;
    // With passedLvlNum 3 this looks up keys 1 to 4. Keys absent from the table are skipped, so
    // once the last level is passed there is no extra cell.
    for (int key = 1; key <= last; ++key) {
        auto it = lvls.find(key);
        if (it != lvls.end()) dList.push_back(&it->second);
    }
    if (!list) return;
    list->InitFirstCell<ChooseCellSc>();
    list->Init(dList);
    // Opened at the newest level, the next to take on: with many passed it lies below the fold.
    tv::RebuildLayouts(gameObject());
    if (tv::SceneObject* view = gameObject().Find("Scroll View"))
        if (auto* scroll = view->GetComponent<tv::ScrollRect>()) {
            scroll->StopMovement();
            scroll->verticalNormalizedPosition(0);
        }
}

void LevelChoosePanel::OnBtnClick() {
    SlidePanel::OnBtnClick();
    tv::SceneObject* b = curClickBtn.get();
    if (b && b->name() == DialogPanel::CLOSE_BTN_NAME) UIMgr::Ins().ShowPanel<StartPanel>();
}

void ChooseCellSc::Awake() {
    greenPassBtn = gameObject().Find("greenPassBtn");
    txt = gameObject().GetComponentInChildren<tv::Text>(true);
}

std::string ChooseCellSc::CellTxt(const LvlCfgObj& lvl) {
    const SaveData& sd = SaveData::Ins();
    std::string status;
    // The unpassed test comes first, so an endless record counts only for a passed level. With
    // passedLvlNum 3, level 4 reads as not passed, while level 2 with a record of 7 shows week 7.
    if (sd.passedLvlNum < lvl.Id) {
        status = "(未通关)";
    } else if (auto it = sd.endlessRec.find(lvl.Id); it != sd.endlessRec.end()) {
        status = tv::Fmt("无尽记录\n第{0}周", it->second);
    } else {
        status = "(已通关)";
    }
    return tv::Fmt("难度-{0}\n\n{1}", lvl.Id, status);
}

void ChooseCellSc::Init(const std::any& obj, YListSc* _list) {
    YCellSc::Init(obj, _list);
    const LvlCfgObj* lvl = data();
    if (!lvl) return;
    gameObject().name(CellName(lvl->Id));
    if (greenPassBtn) greenPassBtn->SetActive(SaveData::Ins().passedLvlNum >= lvl->Id);
    if (txt) txt->text(CellTxt(*lvl));
}

void ChooseCellSc::OnClk() {
    YCellSc::OnClk();
    if (!data()) return;
    if (LvlDetailDlg* d = UIMgr::GU<LvlDetailDlg>()) d->PopUp(std::any(data()));
}
