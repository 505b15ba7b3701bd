#include "ui/EatPanel.h"

#include <algorithm>
#include <optional>

#include "config/CardCfg.h"
#include "level_screen/CardViewSc.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"
#include "player/SaveData.h"
#include "rules/GameOverRules.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelModel.h"
#include "rules/LevelScreenLogic.h"
#include "ui/CardDetail.h"
#include "ui/TextProQuad.h"
#include "ui/TipDadDlg.h"
#include "ui/UIMgr.h"

namespace {

// Sets a label's text; inline icons where the label has a TextProQuad.
void SetLabel(tv::Text* t, const std::string& s) {
    if (!t) return;
    if (auto* q = t->gameObject().GetComponent<TextProQuad>())
        q->SetTextProText(s);
    else
        t->text(s);
}

tv::Text* LabelAt(tv::SceneObject& root, const char* path) {
    tv::SceneObject* o = root.Find(path);
    return o ? o->GetComponentInChildren<tv::Text>(true) : nullptr;
}

// What a barrel gives when poured: its food cut so far times its rate.
int PourYield(const ItemModelObj& im) {
    const ItemCardCfgObj* c = im.itemCfg();
    const int rate = c && !c->effTargetArr.empty() ? c->effTargetArr.at(0) : 0;
    return im.totalCutFood() * rate;
}

}  // namespace

// ---- BarrelCellSc ----

void BarrelCellSc::Init(const std::any& obj, YListSc* _list) {
    YCellSc<ItemModelObj*>::Init(obj, _list);
    InitInnerBtn();
    ItemModelObj* im = data();
    // The card is drawn from the definition: the model stays bound to its cell in the item row.
    auto* card = gameObject().GetComponentInChildren<ItemCrdViewSc>(true);
    if (card && im && im->itemCfg()) {
        card->InitCfg(im->itemCfg()->nameCfg(), im->itemCfg()->iconNameCfg());
        card->InitFrame();
        if (card->tipNum) card->tipNum->text(std::to_string(im->totalCutFood()));
    }
    if (tv::SceneObject* t = gameObject().Find("holdTxt"); t && im)
        SetLabel(t->GetComponent<tv::Text>(),
                 tv::Format(HOLD_TXT, {im->totalCutFood(), PourYield(*im)}));
}

void BarrelCellSc::OnClk() {
    YCellSc<ItemModelObj*>::OnClk();
    if (data()) DetailDadPanel::OpenDetail(data());
}

void BarrelCellSc::OnInnerBtnClk() {
    YCellSc<ItemModelObj*>::OnInnerBtnClk();
    ItemModelObj* barrel = data();
    TipDlg* dlg = UIMgr::GU<TipDlg>();
    if (!barrel || !dlg) return;
    dlg->PopUp(ItemDetailPanel::CLEAR_TITLE, ItemDetailPanel::CLEAR_ASK, std::nullopt, true);
    // Poured only if the barrel is still in the row (PourBarrel looks it up there first) and no
    // offer is slid away; the page redraws when it leaves the row.
    dlg->okCallBack([barrel] {
        if (LevelScreenLogic* lp = LevelScreenLogic::ins()) lp->PourBarrel(barrel);
    });
}

// ---- EatPanel ----

EatPanel::~EatPanel() {
    unsubscribe();
}

void EatPanel::Awake() {
    SlidePanel::Awake();
    tv::SceneObject& root = gameObject();
    if (tv::SceneObject* b = root.Find("all/eatBtn")) eatBtn = b->GetComponent<tv::Button>();
    if (tv::SceneObject* c = root.Find("all/itemScroll/Viewport/Content"))
        itemList = c->GetComponent<YListSc>();
    if (!eatBtn) tv::Log::Error("EatPanel: no button \"all/eatBtn\"");
    if (!itemList) tv::Log::Error("EatPanel: no list \"all/itemScroll/Viewport/Content\"");
    if (itemList) itemList->InitFirstCell<BarrelCellSc>();
    titleTxt_ = LabelAt(root, "all/titleTxt");
    needTxt_ = LabelAt(root, "all/needTxt");
    emptyTxt_ = root.Find("all/itemScroll/emptyTxt");
    barrelTxt_ = root.Find("all/barrelTxt");
}

void EatPanel::PopUp() {
    SlidePanel::PopUp();
    if (eatBtn) eatBtn->interactable(true);
    atMeal_[1] = -1;
    GameOverRules::OpenEat();
    unsubscribe();
    if (LevelScreenLogic* lp = LevelScreenLogic::ins()) {
        subscribed_ = lp;
        onItemClear_ = lp->AddOnItemClear([this] { updateView(); });
    }
    updateView();
}

void EatPanel::OnExit() {
    SlidePanel::OnExit();
    unsubscribe();
}

void EatPanel::unsubscribe() {
    // Only while that screen still lives (it leaves ins() when it goes).
    if (subscribed_ && subscribed_ == LevelScreenLogic::ins())
        subscribed_->RemoveOnItemClear(onItemClear_);
    subscribed_ = nullptr;
    onItemClear_ = {};
}

void EatPanel::updateView() {
    LevelScreenLogic* lp = LevelScreenLogic::ins();
    items_ = lp ? GameOverRules::Barrels(lp->lvlMdl()) : std::vector<ItemModelObj*>{};
    if (itemList) itemList->Init(items_);
    // The pour hint with barrels to pour, else the note that there are none.
    if (emptyTxt_) emptyTxt_->SetActive(items_.empty());
    if (barrelTxt_) barrelTxt_->SetActive(!items_.empty());
    std::fill(shown_, shown_ + 3, -1);
    if (titleTxt_) titleTxt_->text(tv::Format(TITLE, {SaveData::Ins().curWeekNum}));
    drawNeed();
}

void EatPanel::drawNeed() {
    LevelScreenLogic* lp = LevelScreenLogic::ins();
    if (!needTxt_) return;
    if (atMeal_[1] >= 0) {
        // Eaten: the counters above run on (the need drops to what is still missing), the line
        // keeps what the meal was.
        if (shown_[0] == -2) return;
        shown_[0] = -2;
        const int people = atMeal_[0], need = atMeal_[1], stock = atMeal_[2];
        SetLabel(needTxt_, stock >= need ? tv::Format(FED_TXT, {people, need, stock - need})
                                         : tv::Format(SHORT_TXT, {people, need, stock}));
        return;
    }
    if (!lp) return;
    const LevelModel& m = lp->lvlMdl();
    const int now[3] = {m.currPeopleNum(), m.currFoodNeed(), m.currStockNum()};
    if (std::equal(now, now + 3, shown_)) return;
    std::copy(now, now + 3, shown_);
    SetLabel(needTxt_, tv::Format(NEED_TXT, {now[0], now[1], now[2]}));
}

void EatPanel::Update() {
    drawNeed();
}

void EatPanel::OnBtnClick() {
    SlidePanel::OnBtnClick();
    tv::SceneObject* b = curClickBtn.get();
    if (!b || b->name() != "eatBtn" || !eatBtn || !eatBtn->interactable()) return;
    eatBtn->interactable(false);
    if (LevelScreenLogic* lp = LevelScreenLogic::ins()) {
        const LevelModel& m = lp->lvlMdl();
        atMeal_[0] = m.currPeopleNum();
        atMeal_[1] = m.currFoodNeed();
        atMeal_[2] = m.currStockNum();
        lp->Eat();
        drawNeed();
    }
}
