/*
 * Joins the talent rules to their page. Cells and the reset button pass presses to one TalentLogic
 * per thread, whose questions and refusals come back as TipDlg popups. A successful raise redraws
 * just the pressed cell, while a confirmed question rebuilds both card lists. Both tabs share a
 * single list object, which is refilled from the stored vectors whenever the tab changes.
 */
#include "ui/TalentPanel.h"

#include <optional>

#include "config/CfgMgr.h"
#include "platform/Format.h"
#include "platform/engine/core/ui/Layout.h"
#include "platform/engine/core/ui/ScrollRect.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"
#include "ui/CardDetail.h"
#include "ui/DiamondSc.h"
#include "ui/RewardDlgs.h"
#include "ui/TipDadDlg.h"
#include "ui/UIMgr.h"

namespace {

// The talent screen's questions and refusals as TipDlg.
class TipDlgTalentDialogs : public ITalentDialogs {
  public:
    void ShowTip(const std::string& title, const std::string& text) override {
        // The final false is what sets a plain tip apart from Ask, which passes true and then sets
        // a confirm callback.
        if (TipDlg* d = UIMgr::GU<TipDlg>()) d->PopUp(title, text, std::nullopt, false);
    }
    void Ask(const std::string& title, const std::string& text,
             std::function<void()> onConfirm) override {
        TipDlg* d = UIMgr::GU<TipDlg>();
        if (!d) return;
        d->PopUp(title, text, std::nullopt, true);
        // The closure takes over onConfirm, because the answer comes after Ask has returned.
        d->okCallBack([cb = std::move(onConfirm)] {
            // Declared first so that it is destroyed last, after the change and the redraws below.
            MenuNotices notices;
            cb();
            DiamondSc::UpdateAll();
            // The lists are ordered by level, so a change can move cards and calls for a rebuild.
            // The panel is looked up at the time of the answer and not captured when the question
            // is asked.
            if (TalentPanel* p = UIMgr::GU<TalentPanel>()) p->RefreshLists();
        });
    }
};

tv::Text* TextAt(tv::SceneObject& o, const char* path) {
    tv::SceneObject* c = o.Find(path);
    return c ? c->GetComponent<tv::Text>() : nullptr;
}

}  // namespace

TalentLogic& TalentPanel::Logic() {
    // The order matters: logic is built on dialogs, and thread-local objects are destroyed in
    // reverse, so dialogs outlives it.
    thread_local TipDlgTalentDialogs dialogs;
    thread_local TalentLogic logic(dialogs);
    return logic;
}

// ---- TalentCell ----

void TalentCell::Awake() {
    tv::SceneObject& o = gameObject();
    card = o.Find("card");
    lvlUpBtn = o.Find("lvlUpBtn");
    lvlNumTxt = TextAt(o, "lvlNumTxt");
    maxTxt = o.Find("maxTxt");
    priceTxt = lvlUpBtn ? TextAt(*lvlUpBtn, "priceTxt") : nullptr;
}

void TalentCell::Init(const std::any& obj, YListSc* _list) {
    YCellSc<const ICardCfg*>::Init(obj, _list);
    InitInnerBtn();
    if (_data) gameObject().name(CellName(_data->idCfg()));
    if (auto* pic = card ? card->GetComponent<CardBtnCell>() : nullptr)
        pic->Init(std::any(_data), nullptr);
    // A cell without a card is drawn as level 0.
    lvlNum = _data ? TalentLogic::Level(*_data) : 0;
    updateModel();
    updateView();
}

// Run this after lvlNum changes and before updateView, which prints the stored price and does not
// work it out.
void TalentCell::updateModel() {
    price = TalentLogic::Price(lvlNum);
}

void TalentCell::updateView() {
    if (lvlNumTxt) lvlNumTxt->text(TalentLogic::LvlText(lvlNum));
    if (priceTxt) priceTxt->text(tv::NumToStr(price));
    const bool canRaise = lvlNum < TalentLogic::MAX_LVL;
    if (lvlUpBtn) lvlUpBtn->SetActive(canRaise);
    if (maxTxt) maxTxt->SetActive(!canRaise);
}

void TalentCell::OnInnerBtnClk() {
    YCellSc<const ICardCfg*>::OnInnerBtnClk();
    if (!_data) return;
    MenuNotices notices;
    if (TalentPanel::Logic().OnInnerBtnClk(*_data) != TalentLogic::RaiseResult::Raised) return;
    // The level is read back from the rules and not counted up here. The lists are not rebuilt, so
    // the card keeps its place, even across tab switches, until RefreshLists or the next PopUp.
    lvlNum = TalentLogic::Level(*_data);
    updateModel();
    updateView();
}

// ---- TalentPanel ----

void TalentPanel::Awake() {
    SlidePanel::Awake();
    tv::SceneObject& o = gameObject();
    if (tv::SceneObject* c = o.Find("Scroll View/Viewport/Content")) {
        list = c->GetComponent<YListSc>();
        // Taken before any scrolling, as the place scrollTop puts the content back to.
        contentTop_ = c->transform().localPosition();
    }
    if (tv::SceneObject* s = o.Find("Scroll View")) scroll_ = s->GetComponent<tv::ScrollRect>();
    const char* names[2] = {"tabs/foodTab", "tabs/itemTab"};
    for (int i = 0; i < 2; ++i) {
        tv::SceneObject* t = o.Find(names[i]);
        tabs_[i] = t ? t->GetComponent<tv::Toggle>() : nullptr;
        if (!tabs_[i]) continue;
        tv::Weak<TalentPanel> self(this);
        tabs_[i]->onValueChanged.Add([self, i](bool on) {
            // A toggle going off is ignored, so a switch fills the list only for the tab that went
            // on.
            if (TalentPanel* p = self.get(); p && on) p->ShowTab(i);
        });
    }
}

tv::Toggle* TalentPanel::tab(int i) const {
    return i == FOOD || i == ITEM ? tabs_[i] : nullptr;
}

void TalentPanel::PopUp() {
    SlidePanel::PopUp();
    // Built before a tab is chosen, since ShowTab fills the list from these vectors and does not
    // refresh them.
    auto lists = TalentLogic::BuildLists();
    foodLst = std::move(lists.foodLst);
    itemLst = std::move(lists.itemLst);
    tv::Toggle* first = tab(FOOD);
    // A toggle that is already on reports no change when set to on again, so ShowTab is then
    // called directly. Calling it in both cases would fill the list twice.
    if (first && !first->isOn())
        first->isOn(true);  // its listener shows the tab
    else
        ShowTab(FOOD);
}

void TalentPanel::RefreshLists() {
    auto lists = TalentLogic::BuildLists();
    foodLst = std::move(lists.foodLst);
    itemLst = std::move(lists.itemLst);
    // The vectors are renewed even while the page is hidden; only the redraw is skipped. Unlike
    // ShowTab, this does not call scrollTop.
    if (!list || !gameObject().activeInHierarchy()) return;
    if (curTab_ == ITEM)
        list->Init(std::vector<const ICardCfg*>(itemLst.begin(), itemLst.end()));
    else
        list->Init(std::vector<const ICardCfg*>(foodLst.begin(), foodLst.end()));
}

void TalentPanel::ShowTab(int tabNum) {
    // Any number other than ITEM counts as the food tab, and the choice is kept even when there is
    // no list to fill.
    curTab_ = tabNum == ITEM ? ITEM : FOOD;
    if (!list) return;
    list->InitFirstCell<TalentCell>();
    // The list takes one element type for both tabs, so the pointers are copied into a vector of
    // ICardCfg pointers; the cards themselves are not copied.
    if (curTab_ == ITEM)
        list->Init(std::vector<const ICardCfg*>(itemLst.begin(), itemLst.end()));
    else
        list->Init(std::vector<const ICardCfg*>(foodLst.begin(), foodLst.end()));
    scrollTop();
}

void TalentPanel::scrollTop() {
    // Movement left over from a swipe would otherwise carry the content away again after it is put
    // back.
    if (scroll_) scroll_->StopMovement();
    if (!list) return;
    tv::SceneObject& content = list->gameObject();
    content.transform().localPosition(contentTop_);
    tv::RebuildLayouts(content);
}

void TalentPanel::ContinueLvlTip() {
    Logic().ContinueLvlTip();
}

void TalentPanel::OnBtnClick() {
    SlidePanel::OnBtnClick();
    tv::SceneObject* b = curClickBtn.get();
    if (!b || b->name() != RESET_BTN || isAniLocking) return;  // not while sliding away
    Logic().ResetClk();
}
