/*
 * Shows the cards of the current run, counted per id, and opens their details. Opening the page
 * refreshes the head count, while a tab turning on calls isOnAct, which builds that tab's count if
 * it is missing and hands it to the list; each cell then makes a model of its own, so that a tap
 * has something to open. The run is looked up through LevelScreenLogic at each use, and without
 * one the numbers are zero and a new count is empty. The previews at the end set up a sample run
 * first.
 */
#include "ui/CampPanel.h"

#include <algorithm>

#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "foundation/SomeUtils.h"
#include "foundation/view/ViewHelpers.h"
#include "level_screen/CardViewSc.h"
#include "platform/SaveStore.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ui/EventSystem.h"
#include "platform/engine/core/ui/Layout.h"
#include "platform/engine/core/ui/ScrollRect.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"
#include "player/SaveData.h"
#include "rules/FoodModelObj.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelModel.h"
#include "rules/LevelScreenLogic.h"
#include "ui/CampSample.h"
#include "ui/CardDetail.h"
#include "ui/LevelPanel.h"
#include "ui/PanelPreviews.h"
#include "ui/SwitchBtnGroupSc.h"
#include "ui/UIMgr.h"

namespace {

std::string Times(int n) {
    return "×" + std::to_string(n);
}

}  // namespace

// ---- CampCount ----

void CampCount::Add(const FoodCardCfg& cfg) {
    // Adding ids 7, 3, 7 gives two entries: 7 with num 2, then 3 with num 1.
    auto it = at_.find(cfg.Id);
    if (it != at_.end()) {
        ++cards_[it->second].num;
        return;
    }
    // The size before the append is the index the new entry is about to get, so this must come
    // before emplace_back.
    at_.emplace(cfg.Id, cards_.size());
    cards_.emplace_back(cfg);
    cards_.back().num = 1;
}

// ---- CampFdCrdCell ----

CampFdCrdCell::CampFdCrdCell() = default;
CampFdCrdCell::~CampFdCrdCell() = default;

void CampFdCrdCell::Awake() {
    tv::SceneObject* n = gameObject().Find("numTxt");
    numTxt = n ? n->GetComponent<tv::Text>() : nullptr;
    fSc = gameObject().GetComponent<FoodCardSc>();
}

// Each activation blanks the number, so Init has to run after the cell is switched on for a count
// to show.
void CampFdCrdCell::OnEnable() {
    if (numTxt) numTxt->text("");
}

void CampFdCrdCell::Init(const std::any& obj, YListSc* _list) {
    YCellSc::Init(obj, _list);
    const CampFdCrdObj& c = data();
    // A single copy carries no number: num 3 gives "×3", num 1 an empty text.
    if (numTxt) numTxt->text(c.num > 1 ? Times(c.num) : std::string());
    if (!fSc) return;
    // A fresh model off the board: no slot, so no entry animation.
    std::unique_ptr<FoodModelObj> old = std::move(model_);
    // The previous model lives on in `old` until this function returns, so it outlasts the moment
    // when InitCard hands the picture to the new one.
    model_ = std::make_unique<FoodModelObj>();
    model_->InitCard(c.Id, fSc);
    fSc->InitFrame();
    if (fSc->tipNum) fSc->tipNum->gameObject().SetActive(false);
}

void CampFdCrdCell::OnClk() {
    if (!model_) return;
    tv::SomeUtilsVw::BtnClkEff(transform());
    DetailDadPanel::OpenDetail(model_.get());
}

// ---- CampPanel ----

const LevelModel* CampPanel::run() {
    LevelScreenLogic* lp = LevelScreenLogic::ins();
    return lp ? &lp->lvlMdl() : nullptr;
}

void CampPanel::Awake() {
    SlidePanel::Awake();
    tv::SceneObject* l = gameObject().Find(LIST_PATH);
    list = l ? l->GetComponent<YListSc>() : nullptr;
    tv::SceneObject* p = gameObject().Find(PEOPLE_TEXT_PATH);
    peopleText = p ? p->GetComponent<tv::Text>() : nullptr;
    gameObject().GetComponentsInChildren(tabs_, true);
    // The tabs hold the page weakly, so a tab that turns on after the page is gone does nothing.
    tv::Weak<CampPanel> self(this);
    for (ToggleBtnTxtSc* t : tabs_)
        t->onIsOn = [self](ToggleBtnTxtSc* tab) {
            if (CampPanel* c = self.get()) c->isOnAct(tab);
        };
}

void CampPanel::PopUp() {
    SlidePanel::PopUp();
    const LevelModel* m = run();
    if (peopleText) peopleText->text(Times(m ? m->currPeopleNum() : 0));
}

void CampPanel::isOnAct(ToggleBtnTxtSc* t) {
    if (!t || !list) return;
    const LevelModel* m = run();
    // Tabs are told apart by sibling order, not by name: 0 is the deck, 1 the cleared cards, and a
    // further tab changes nothing.
    const size_t place = t->gameObject().GetSiblingIndex();
    if (place == 0) {
        // Counted once per opening: a card gained while the page is open does not show until
        // OnExit has dropped the count.
        if (!ownedCrdDic) {
            ownedCrdDic.emplace();
            if (m)
                for (const FoodModelObj* f : m->currOwnedCards())
                    if (f && f->foodCfg()) ownedCrdDic->Add(*f->foodCfg());
            // Sorting moves the entries but leaves CampCount's id index at the old positions, so
            // no card may be added to this count afterwards.
            auto& v = ownedCrdDic->cards();
            std::stable_sort(v.begin(), v.end(), [](const CampFdCrdObj& a, const CampFdCrdObj& b) {
                return a.Id < b.Id;
            });
        }
        list->InitFirstCell<CampFdCrdCell>();
        list->Init(ownedCrdDic->cards());
    } else if (place == 1) {
        if (!clearedCrdDic) {
            clearedCrdDic.emplace();
            if (m) {
                const auto& foods = CfgMgr::Ins().foodCardCfgObjs;
                // An id without a food definition is skipped, and a repeated one raises the count
                // at the place of its first appearance.
                for (int id : m->clearedCrds())
                    if (auto it = foods.find(id); it != foods.end()) clearedCrdDic->Add(it->second);
            }
        }
        list->InitFirstCell<CampFdCrdCell>();
        list->Init(clearedCrdDic->cards());
    } else {
        return;
    }
    list->updateView();
    // A run with nothing cleared yet says so rather than showing a blank page.
    if (tv::SceneObject* e = gameObject().Find(EMPTY_TEXT_PATH))
        e->SetActive(place == 1 && clearedCrdDic && clearedCrdDic->cards().empty());
    // A new tab starts at the top of its list.
    if (tv::SceneObject* sv = gameObject().Find("Scroll View"))
        if (auto* sr = sv->GetComponent<tv::ScrollRect>()) {
            // The list was just refilled, so the layout is brought up to date before the position
            // is set: 1 means the top relative to the content's height. Leftover scroll speed
            // would carry the list away from there.
            tv::RebuildLayouts(*sv);
            sr->StopMovement();
            sr->verticalNormalizedPosition(1);
        }
}

void CampPanel::OnExit() {
    SlidePanel::OnExit();
    ownedCrdDic.reset();
    clearedCrdDic.reset();
    // Every tab off, so that the first tab's press at the next opening turns it on again.
    for (ToggleBtnTxtSc* t : tabs_)
        if (auto* tg = t->gameObject().GetComponent<tv::Toggle>()) tg->SetIsOnWithoutNotify(false);
}

void CampPanel::OnBtnClick() {
    SlidePanel::OnBtnClick();
    tv::SceneObject* b = curClickBtn.get();
    // While isAniLocking is set, the press effect from the base still plays but the dialog does
    // not open.
    if (!b || isAniLocking) return;
    if (b->name() == "PeopleBtn")
        if (CampDetailDlg* d = UIMgr::GU<CampDetailDlg>()) d->PopUp(std::any{});
}

// ---- CampDetailDlg ----

void CampDetailDlg::Awake() {
    DialogPanel::Awake();
    tv::SceneObject* a = gameObject().Find("peopleNum");
    peopleNum = a ? a->GetComponent<tv::Text>() : nullptr;
    tv::SceneObject* b = gameObject().Find("foodNeedNum");
    foodNeedNum = b ? b->GetComponent<tv::Text>() : nullptr;
}

void CampDetailDlg::PopUp(std::any obj) {
    DialogPanel::PopUp(obj);
    LevelScreenLogic* lp = LevelScreenLogic::ins();
    const LevelModel* m = lp ? &lp->lvlMdl() : nullptr;
    if (peopleNum) peopleNum->text(Times(m ? m->currPeopleNum() : 0));
    if (foodNeedNum) foodNeedNum->text(Times(m ? m->currFoodNeed() : 0));
}

void RegisterCampComponents(tv::ComponentRegistry& r) {
    r.Register<CampFdCrdCell>();
    r.Register<CampPanel>();
    r.Register<CampDetailDlg>();
    RegisterCardDetailComponents(r);
}

void InstallCampHooks() {
    CardViewSc::SetTapHook([](const CardTap& t) { DetailDadPanel::OpenDetail(t.model); });
    LevelPanel::SetBtnAction("camp", [](LevelPanel&) {
        if (CampPanel* p = UIMgr::GU<CampPanel>()) p->PopUp();
    });
}

// ---- previews ----

namespace {

CampSampleRun*& PreviewRun() {
    // One run per thread, owned by hand: FreshPreviewRun replaces it and DisposeCampPreview frees
    // it.
    thread_local CampSampleRun* run = nullptr;
    return run;
}

CampSampleRun& FreshPreviewRun() {
    // The old run goes first: its destructor clears the notice sink even if a newer run has set
    // it, so building the new run earlier would leave it without one.
    delete PreviewRun();
    PreviewRun() = new CampSampleRun();
    return *PreviewRun();
}

// Presses a tab of the camp page once the first tab's own press has run.
void PressTabLater(size_t place) {
    // The page is looked up when the delay ends, not now, and a place past the last tab presses
    // nothing.
    SomeUtils::WaitTimeCall(
        0.1f,
        [place] {
            CampPanel* p = UIMgr::GU<CampPanel>();
            tv::SceneObject* tabs = p ? p->gameObject().Find("tabs") : nullptr;
            if (tabs && place < tabs->childCount())
                tv::EventSystem::Ins().ClickObject(tabs->GetChild(place));
        },
        true);
}

}  // namespace

void DisposeCampPreview() {
    // Deleting null does nothing, so this may be called twice or before any preview was opened.
    delete PreviewRun();
    PreviewRun() = nullptr;
}

void RegisterCampPanelPreviews() {
    PanelPreviews::Add("CampPanel", "the camp page: the run's deck, each card once with its count",
                       [] {
                           FreshPreviewRun();
                           UIMgr::GU<CampPanel>()->PopUp();
                       });
    PanelPreviews::Add("CampPanelCleared", "the camp page's second tab: the cards cleared", [] {
        FreshPreviewRun();
        UIMgr::GU<CampPanel>()->PopUp();
        PressTabLater(1);
    });
    PanelPreviews::Add("CampDetailDlg", "the camp's people and food need", [] {
        FreshPreviewRun();
        UIMgr::GU<CampDetailDlg>()->PopUp(std::any{});
    });
    PanelPreviews::Add("FoodDetailPanel", "a food card's detail: text, named cards, keywords", [] {
        CampSampleRun& r = FreshPreviewRun();
        DetailDadPanel::OpenDetail(r.SampleFood(CampSampleRun::FoodId("fox")));
    });
    PanelPreviews::Add("ItemDetailPanel", "an item's detail: a statue in the row, with praying",
                       [] {
                           CampSampleRun& r = FreshPreviewRun();
                           DetailDadPanel::OpenDetail(r.statue);
                       });
    PanelPreviews::Add("ItemDetailBarrel", "the brewing barrel's detail, with pouring", [] {
        CampSampleRun& r = FreshPreviewRun();
        DetailDadPanel::OpenDetail(r.barrel);
    });
}
