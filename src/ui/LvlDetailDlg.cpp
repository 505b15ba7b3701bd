/*
 * Fills the dialog from a level row and turns a press of the challenge button into a new run. The
 * stamina point is paid first; then the dialog closes, the record takes the level and the level
 * screen is entered. challenge does nothing until PopUp has set data.
 */
#include "ui/LvlDetailDlg.h"

#include <stdexcept>
#include <string>

#include "config/LevelCfg.h"
#include "config/TheUtils.h"
#include "platform/Format.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ui/Text.h"
#include "player/SaveData.h"
#include "rules/meta/StrengthGOSc.h"
#include "ui/LevelChoosePanel.h"
#include "ui/LevelPanel.h"
#include "ui/MenuLinks.h"
#include "ui/TipWordTextSc.h"
#include "ui/UIMgr.h"

namespace {
tv::Text* ChildText(tv::SceneObject& o, const char* name) {
    tv::SceneObject* c = o.Find(name);
    return c ? c->GetComponentInChildren<tv::Text>(true) : nullptr;
}
}  // namespace

void LvlDetailDlg::Awake() {
    DialogPanel::Awake();
    passTxt = ChildText(gameObject(), "passTxt");
    diamondNumTxt = ChildText(gameObject(), "diamondNumTxt");
    titleTxt = ChildText(gameObject(), "titleTxt");
}

void LvlDetailDlg::PopUp(std::any obj) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing. The type must
    // match exactly, so even a non-const LvlCfgObj* is refused.
    const LvlCfgObj* const* row = std::any_cast<const LvlCfgObj*>(&obj);
    if (!row || !*row) throw std::invalid_argument("LvlDetailDlg: the data is not a level row");
    DialogPanel::PopUp(obj);
    data = *row;
    accepted_ = false;
    if (passTxt) passTxt->text(tv::Fmt("坚持到第{0}周", data->passLvlNum));
    if (diamondNumTxt) diamondNumTxt->text("×" + std::to_string(data->Id * TheUtils::LVL_DIA_RATE));
    if (titleTxt) titleTxt->text("难度-" + std::to_string(data->Id));
}

void LvlDetailDlg::OnBtnClick() {
    DialogPanel::OnBtnClick();
    tv::SceneObject* b = curClickBtn.get();
    if (b && b->name() == "challengeBtn") challenge();
}

void LvlDetailDlg::challenge() {
    if (!data || accepted_) return;
    // A refusal leaves accepted_ false, so the button works again once there is stamina.
    if (!StrengthGOSc::Ins().changeStrenNum(-1)) {
        MenuLinks::OpenStaminaDlg();
        return;
    }
    accepted_ = true;
    CloseView();
    // Written before OnEnter, so the record already names this level when the run starts.
    SaveData::Ins().curLvlNum = data->Id;
    if (LevelPanel* p = UIMgr::GU<LevelPanel>()) p->OnEnter(false);
    UIMgr::Ins().ClosePanel<LevelChoosePanel>();
    TipWordTextSc::Show("体力-1", 2.2f);
}
