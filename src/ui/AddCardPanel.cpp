/*
 * Draws an offer of cards and hands the player's presses to the `rules_` object, which decides
 * what they do. Calls run both ways: PopUp, ClosePanel and Recover go straight to the rules, which
 * were given this panel as their view and use its Show, Slide and Play methods. Awake must have
 * looked up the child objects, and Attach must have linked a level screen, before a choice or a
 * button press counts. The panel owns the card models on show, while the list cells hold plain
 * pointers to them. Registration at the end ties the panel to the level screen, the unlock dialog
 * and the previews.
 */
#include "ui/AddCardPanel.h"

#include <typeinfo>

#include "config/CardCfg.h"
#include "config/CfgMgr.h"
#include "foundation/RunNotice.h"
#include "foundation/view/ViewHelpers.h"
#include "level_screen/CardViewSc.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/tween/Tween.h"
#include "platform/engine/core/ui/Image.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"
#include "player/SaveData.h"
#include "rules/FoodModelObj.h"
#include "rules/ItemModelObj.h"
#include "ui/CardDetail.h"
#include "ui/LevelPanel.h"
#include "ui/PanelPreviews.h"
#include "ui/RewardDlgs.h"
#include "ui/RewardVideo.h"
#include "ui/SampleRun.h"
#include "ui/TextPro.h"
#include "ui/TextProQuad.h"
#include "ui/UIMgr.h"

namespace {

constexpr const char* ICON_DIR = "Img/ico/";

// Accepts null, so callers can pass the result of a Find or of an emptied weak reference without
// testing it.
void SetActive(tv::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

// Rich text with inline icons: processed at once when the label is shown, else when it shows.
void SetRich(tv::SceneObject* o, const std::string& s) {
    if (!o) return;
    if (auto* t = o->GetComponent<tv::Text>()) t->text(s);
    if (auto* q = o->GetComponent<TextProQuad>(); q && o->activeInHierarchy()) q->SetTextProText(s);
}

// Compares the exact type, so a class derived from ItemCardCfgObj gives null too. Null is tested
// first because typeid on a dereferenced null pointer throws.
const ItemCardCfgObj* AsItemCfg(const ICardCfg* c) {
    return c && typeid(*c) == typeid(ItemCardCfgObj) ? static_cast<const ItemCardCfgObj*>(c)
                                                     : nullptr;
}

}  // namespace

// ---- AddCardCell ----

void AddCardCell::Init(const std::any& obj, YListSc* _list) {
    // Runs first, since `_data`, read below, belongs to the base class, which receives `obj` here.
    YCellSc<CardModel*>::Init(obj, _list);
    InitInnerBtn();
    tv::SceneObject& o = gameObject();
    tv::SceneObject* choose = o.Find("ChooseBtn");
    // Reset before the early return, so a cell initialised again does not keep the hidden button
    // or the label that an earlier card left.
    SetActive(choose, true);
    SetActive(o.Find("onlyTxt"), false);
    CardModel* m = _data;
    const ICardCfg* cfg = m ? m->cfg() : nullptr;
    if (!cfg) return;
    const bool isItem = m->asItem() != nullptr;
    if (auto* frame = o.Find("card/cardFrame"))
        if (auto* img = frame->GetComponent<tv::Image>())
            img->sprite(isItem ? "Img/other/ItemCard" : "Img/other/foodCard");
    // The rim marks cards of two stars or more; a one-star card has it switched off.
    if (auto* rim = o.Find("rim")) rim->SetActive(cfg->starNumCfg() >= 2);
    if (auto* stars = o.Find("card/starList"))
        if (auto* sl = stars->GetComponent<StarListSc>()) sl->setStarNum(cfg->starNumCfg());
    if (auto* n = o.Find("card/nameText"))
        if (auto* t = n->GetComponent<tv::Text>()) t->text(cfg->nameCfg());
    if (auto* i = o.Find("card/img"))
        if (auto* img = i->GetComponent<tv::Image>()) img->sprite(ICON_DIR + cfg->iconNameCfg());
    SetRich(o.Find("card/tipTxt"), cfg->TipTxt());
    tv::SceneObject* foodAdd = o.Find("card/foodAddTxt");
    // A food card ends here, with its extra line hidden when there is no text for it. The one-only
    // check below is therefore reached by items, or by a food model without a config.
    if (const FoodModelObj* f = m->asFood(); f && f->foodCfg()) {
        const std::string line = FoodAddLine(*f->foodCfg());
        SetActive(foodAdd, !line.empty());
        if (!line.empty()) SetRich(foodAdd, line);
        return;
    }
    SetActive(foodAdd, false);
    // Found through the parents, so a cell placed outside an AddCardPanel keeps its choose button.
    const AddCardPanel* panel = o.GetComponentInParent<AddCardPanel>();
    if (panel && !panel->takeable(*cfg)) {
        SetActive(choose, false);
        SetActive(o.Find("onlyTxt"), true);
    }
}

// Reads back the button state that Init left instead of asking the rules again. activeSelf looks
// at the button alone, so the answer holds even while the page around it is hidden.
bool AddCardCell::takeable() const {
    const tv::SceneObject* b = gameObject().Find("ChooseBtn");
    return b && b->activeSelf();
}

// ---- AddCardPanel ----

AddCardPanel::AddCardPanel() : rules_(*this) {}

// Unlinks only while the level screen still points at this page; another page attached since then
// stays in place.
AddCardPanel::~AddCardPanel() {
    // The level screen must not call a page that is gone.
    if (LevelPanel* lp = level_.get(); lp && &lp->offerScreen() == this) lp->offerScreen(nullptr);
}

// Gives null after a logged warning when the path is missing, so each caller has to cope with a
// missing object.
tv::SceneObject* AddCardPanel::find(const std::string& path) const {
    tv::SceneObject* o = gameObject().Find(path);
    if (!o) tv::Log::Warning(tv::Format("AddCardPanel: no object \"{0}\"", {path}));
    return o;
}

void AddCardPanel::Awake() {
    SlidePanel::Awake();
    auto list = [this](const char* path) -> YListSc* {
        tv::SceneObject* o = find(path);
        return o ? o->GetComponent<YListSc>() : nullptr;
    };
    auto text = [this](const char* path) -> tv::Text* {
        tv::SceneObject* o = find(path);
        return o ? o->GetComponentInChildren<tv::Text>(true) : nullptr;
    };
    titleTxt_ = text("titleTxt");
    // Remembered because ShowFromCard moves the title to x 0 for a series and needs the laid-out
    // position to put it back.
    if (titleTxt_) titleX_ = titleTxt_->transform().localPosition().x;
    refrshNumTxt_ = text("refrshNumTxt");
    refreshBtn_ = find("refreshBtn");
    adBtn_ = find("adBtn");
    foodCardList_ = list("foodCardList");
    itemCardList_ = list("itemCardList");
    fromCard_ = find("fromCard");
    fromTxt_ = text("fromCard/fromTxt");
    closeBtn_ = find("CloseBtn");
    itemTip_ = find("itemTip");
    foodTip_ = find("foodTip");
    jumpBtn_ = find("JumpBtn");
    // The list callbacks hold a weak reference, so a press that arrives after the panel is gone
    // does nothing.
    tv::Weak<AddCardPanel> self(this);
    for (YListSc* l : {foodCardList_, itemCardList_}) {
        if (!l) continue;
        l->InitFirstCell<AddCardCell>();
        l->innerBtnClkCall([self](YCellParSc* c) {
            if (AddCardPanel* p = self.get()) p->OnChooseClk(dynamic_cast<AddCardCell*>(c));
        });
        l->cellClkCall([self](YCellParSc* c) {
            if (AddCardPanel* p = self.get()) p->OnCellClk(dynamic_cast<AddCardCell*>(c));
        });
        // Both lists start hidden; ShowOffer switches on the one that fits the offer.
        l->gameObject().SetActive(false);
    }
}

// Links both directions: the panel and its rules learn the level and its logic, and the level
// learns which page shows its offers. acting() needs `level_`, so buttons and choices are ignored
// while no level is linked.
void AddCardPanel::Attach(LevelPanel& lp) {
    level_ = &lp;
    rules_.Attach(lp.logic());
    lp.offerScreen(this);
}

// Cells of the list in use, empty while no list has been chosen. Cells of another class are
// skipped.
std::vector<AddCardCell*> AddCardPanel::cells() const {
    std::vector<AddCardCell*> out;
    if (!currList_) return out;
    for (YCellParSc* c : currList_->viewList())
        if (auto* a = dynamic_cast<AddCardCell*>(c)) out.push_back(a);
    return out;
}

// The gate for buttons and choices: no slide may be running, and both the level screen and the
// host must exist. Taps on a card for its details do not pass through it.
bool AddCardPanel::acting() const {
    return !isAniLocking && level_.get() && host();
}

// ---- IOfferScreen ----

void AddCardPanel::PopUp(AddCardType aType, const ICardCfg* cfg, bool isContinue,
                         RunAction onCloseCall) {
    rules_.PopUp(aType, cfg, isContinue, std::move(onCloseCall));
}

void AddCardPanel::ClosePanel() {
    rules_.ClosePanel();
}

void AddCardPanel::Recover() {
    rules_.Recover();
}

// ---- IAddCardView ----

void AddCardPanel::SlideIn() {
    // Over the level screen, whichever was made first.
    gameObject().SetAsLastSibling();
    // Qualified because this class's own PopUp, which takes an offer, hides the base one.
    SlidePanel::PopUp();
    // A slide-out cut short by this opening leaves no lock behind.
    isAniLocking = false;
}

void AddCardPanel::SlideOut() {
    // A page that is already inactive has nothing to slide, so it goes straight to the exit work.
    if (!gameObject().activeSelf()) {
        OnExit();
        return;
    }
    closeView();
}

// Hides the list but keeps `currList_` and the models, which last until the next ShowOffer
// replaces them.
void AddCardPanel::OnExit() {
    SlidePanel::OnExit();
    if (currList_) currList_->gameObject().SetActive(false);
}

void AddCardPanel::ShowTitle(const std::string& txt, const std::string& col) {
    if (!titleTxt_) return;
    titleTxt_->text(txt);
    // A colour string that does not parse leaves the title in its previous colour.
    if (auto c = tv::Color::FromHex(col)) titleTxt_->color(*c);
}

// Without `cfg` this is a plain offer, and `type` picks the tip to show. With `cfg` it is a
// series, and `type` picks the view component that draws the source card.
void AddCardPanel::ShowFromCard(const ICardCfg* cfg, AddCardType type) {
    if (!cfg) {
        SetActive(itemTip_.get(), type == AddCardType::Item);
        SetActive(foodTip_.get(), type == AddCardType::Food);
        SetActive(fromCard_.get(), false);
        SetActive(closeBtn_.get(), true);
        placeTitle(titleX_);
        return;
    }
    // A statue's series is answered here: the page does not slide away meanwhile.
    SetActive(itemTip_.get(), false);
    SetActive(foodTip_.get(), false);
    SetActive(closeBtn_.get(), false);
    placeTitle(0);  // centred where no slide-away button sits beside it
    tv::SceneObject* from = fromCard_.get();
    SetActive(from, true);
    tv::SceneObject* card = from ? from->Find("Card") : nullptr;
    if (card) {
        CardViewSc* v = nullptr;
        if (type == AddCardType::Item)
            v = card->GetComponent<ItemCrdViewSc>();
        else
            v = card->GetComponent<FoodCardSc>();
        if (v) {
            // Drawing a card puts it at full size; here it is shown small.
            const tv::Vec3 scale = card->transform().localScale();
            v->InitCfg(cfg->nameCfg(), cfg->iconNameCfg());
            v->InitFrame();
            card->transform().localScale(scale);
        }
    }
    drawFromTxt(cfg);
}

void AddCardPanel::placeTitle(float x) {
    if (!titleTxt_) return;
    tv::Vec3 p = titleTxt_->transform().localPosition();
    p.x = x;
    titleTxt_->transform().localPosition(p);
}

// Shows the pick now being made, one more than rdmTimes(). For a statue with effNum 3 and
// rdmTimes() 1 the text ends in 第2/3张. Any other card counts as a series of one, and an effNum of
// zero or less is also shown as 1. A null `cfg` leaves the text alone.
void AddCardPanel::drawFromTxt(const ICardCfg* cfg) {
    if (!fromTxt_ || !cfg) return;
    const ItemCardCfgObj* item = AsItemCfg(cfg);
    const int total = item && item->itemEff == ItemEff::StatueLike ? item->effNum : 1;
    fromTxt_->text(tv::Format("{0}：第{1}/{2}张",
                              {cfg->nameCfg(), rules_.rdmTimes() + 1, total > 0 ? total : 1}));
}

// Swaps the visible list, builds one model per id and gives the cells pointers to them. `models_`
// keeps the ownership, and moving a unique_ptr into it does not change the address already stored
// in `shown`.
void AddCardPanel::ShowOffer(AddCardType type, const std::vector<int>& ids) {
    YListSc* want = type == AddCardType::Item ? itemCardList_ : foodCardList_;
    YListSc* other = type == AddCardType::Item ? foodCardList_ : itemCardList_;
    if (other) other->gameObject().SetActive(false);
    currList_ = want;
    // The previous cards' models go once the cells show the new ones.
    std::vector<std::unique_ptr<CardModel>> old = std::move(models_);
    models_.clear();
    std::vector<CardModel*> shown;
    for (int id : ids) {
        std::unique_ptr<CardModel> m;
        if (type == AddCardType::Item)
            m = std::make_unique<ItemModelObj>();
        else
            m = std::make_unique<FoodModelObj>();
        m->InitCard(id, nullptr);
        shown.push_back(m.get());
        models_.push_back(std::move(m));
    }
    if (!want) return;
    // Switched on before Init, because SetRich processes inline icons at once only for a label
    // that is active in the hierarchy.
    want->gameObject().SetActive(true);
    want->Init(shown);
    // A statue series counts its picks.
    drawFromTxt(rules_.currCfg);
}

// Killing a tween leaves the scale wherever it stood, and a refresh stopped during its opening gap
// would leave the card hidden, so full size is set by hand. The kill finds the refresh sequence
// because PlayRefreshAni sets the same transform as its target.
void AddCardPanel::StopTweens() {
    for (AddCardCell* c : cells()) {
        tv::Tweens::Kill(&c->transform());
        c->transform().localScale({1, 1, 1});
    }
}

// Each card is hidden, waits REFRESH_GAP, then grows from half to full size with a bounce. The
// earlier sequence is killed first, so two quick refreshes never drive the same scale together.
void AddCardPanel::PlayRefreshAni() {
    for (AddCardCell* c : cells()) {
        tv::Transform& tf = c->transform();
        tv::Tweens::Kill(&tf);
        tv::SomeExFunVw::HideScale(tf);
        tv::Sequence s = tv::Tweens::NewSequence();
        s.AppendInterval(REFRESH_GAP)
            .Append(
                tv::Tweens::FloatTo(0.5f, 1.0f, REFRESH_GROW,
                                    [cell = tv::Weak<tv::SceneObject>(&c->gameObject())](float v) {
                                        // The cell may be destroyed while the tween runs, so it is
                                        // looked up again at every step.
                                        if (tv::SceneObject* o = cell.get())
                                            o->transform().localScale({v, v, 1});
                                    })
                    .SetEase(tv::Ease::OutBounce))
            .SetTarget(&tf)
            .SetUpdate(true);
    }
}

void AddCardPanel::UpdateRefreshView(int refreshNum, bool showAdBtn) {
    if (refrshNumTxt_) refrshNumTxt_->text(tv::Format("剩余刷新次数：{0}", {refreshNum}));
    SetActive(adBtn_.get(), showAdBtn);
}

// The reward comes back later through a callback. It is dropped if the panel has gone by then,
// since `rules_` is part of the panel and goes with it.
void AddCardPanel::PlayVdAd(std::function<void()> reward) {
    tv::Weak<AddCardPanel> self(this);
    RewardVideo::Play([self, reward = std::move(reward)] {
        if (self.get() && reward) reward();
    });
}

// ---- presses ----

void AddCardPanel::OnBtnClick() {
    // The base handling runs even when acting() then stops the press. Names not listed below,
    // CloseBtn among them, get nothing more than that.
    SlidePanel::OnBtnClick();
    tv::SceneObject* b = curClickBtn.get();
    if (!b || !acting()) return;
    const std::string& n = b->name();
    if (n == "JumpBtn") {
        rules_.jump();
    } else if (n == "refreshBtn") {
        rules_.refresh();
    } else if (n == "adBtn") {
        rules_.adRefresh();
    }
}

// Needs a pending offer as well as acting(), whereas the buttons in OnBtnClick test acting()
// alone.
void AddCardPanel::OnChooseClk(AddCardCell* cell) {
    if (!cell || !acting() || !rules_.pending()) return;
    CardModel* m = cell->data();
    if (const ICardCfg* cfg = m ? m->cfg() : nullptr) rules_.OnChooseClk(*cfg);
}

// Passes a tap on the card itself to the hook shared with the other card views. Nothing is chosen
// here, and without a hook the tap is ignored.
void AddCardPanel::OnCellClk(AddCardCell* cell) {
    CardModel* m = cell ? cell->data() : nullptr;
    const CardViewSc::TapHook& h = CardViewSc::tapHook();
    if (!m || !m->cfg() || !h) return;
    CardTap t;
    t.cfgId = m->cfg()->idCfg();
    t.isItem = m->asItem() != nullptr;
    t.model = m;
    // Called through a copy, because `h` refers to the shared hook and a handler that replaced it
    // would destroy the function while it runs.
    const CardViewSc::TapHook copy = h;
    copy(t);
}

// ---- registration ----

namespace {

// A sample run of level 1 (seed 7) with an offer of the given cards shown as a stored offer.
void ShowSample(AddCardType type, const std::vector<int>& ids, const std::vector<int>& held,
                int statue = 0) {
    sample::LoadTables();
    sample::RunRecord(1);
    LevelPanel* lp = UIMgr::GU<LevelPanel>();
    AddCardPanel* p = UIMgr::GU<AddCardPanel>();
    if (!lp || !p) return;
    // The run is entered before the held cards are added to its logic.
    lp->OnEnter(false);
    // Cards held from before: taken without their notice, which would float over the offer.
    INoticeSink* notices = RunNotice::sink();
    RunNotice::sink(nullptr);
    // Ids are looked up among the item cards only, and an unknown one is skipped.
    for (int id : held)
        if (auto it = CfgMgr::Ins().itemCardCfgObjs.find(id);
            it != CfgMgr::Ins().itemCardCfgObjs.end())
            lp->logic().AddCard(it->second);
    RunNotice::sink(notices);
    // Stored before PopUp, which is called with isContinue true and no cards of its own.
    SaveData::Ins().curAddCrd = ids;
    if (statue > 0) {
        // A series already one pick in, as a continued run shows it.
        SaveData::Ins().addFromCfg = statue;
        SaveData::Ins().addFromType = static_cast<int>(AddCardType::Item);
        SaveData::Ins().addRdmTms = 1;
    }
    p->PopUp(type, nullptr, true, nullptr);
}

}  // namespace

// Installs the hooks that connect this page to the rest of the game. UIMgr is asked for the page
// when a hook runs, not here, so each hook handles getting none.
void RegisterAddCardPanel() {
    LevelPanel::AddSetup([](LevelPanel& lp) {
        if (AddCardPanel* p = UIMgr::GU<AddCardPanel>()) p->Attach(lp);
    });
    // A passed level's cards join the pool of the offer screen in use.
    UnlockCardDlg::offerPool() = [](const std::vector<int>& food, const std::vector<int>& item) {
        AddCardPanel* p = UIMgr::GU<AddCardPanel>();
        // Without a page there is no rules object to add the cards to, so the static NeedToUpdate
        // is called instead.
        if (!p) {
            AddCardRules::NeedToUpdate();
            return;
        }
        p->rules().AddItemCrdPool(item);
        p->rules().AddFoodCrdPool(food);
    };
    PanelPreviews::Add("AddCardPanel", "the food card offer: clover, wheat and mushroom", [] {
        ShowSample(AddCardType::Food, {24, 2, 22}, {});
    });
    PanelPreviews::Add("AddCardPanelItem",
                       "the item card offer, its one-only refresh contract already held", [] {
                           // Card 12 is both held and offered, so the preview can show the cell
                           // state where onlyTxt replaces the choose button.
                           ShowSample(AddCardType::Item, {12, 19, 5}, {12});
                       });
    PanelPreviews::Add("AddCardPanelStatue", "a statue's series of food offers, second pick", [] {
        // The offer is of food, while its source, 19, is an item; ShowSample stores that source
        // type separately.
        ShowSample(AddCardType::Food, {30, 13, 8}, {}, 19);
    });
}
