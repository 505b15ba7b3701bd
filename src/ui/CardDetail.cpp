/*
 * Opens card details from the UI pool and fills their labels, pictures and lists from the card's
 * definition. OpenDetail picks the dialog by the model's kind; the base PopUp takes the definition
 * out of the std::any, and the derived PopUp then adds its own part. A cell in a detail's card
 * list owns a model and opens a further detail from it, so details nest. Using an item of the
 * run's row asks first, and the running LevelScreenLogic acts only after the item has been found
 * in the row again.
 */
#include "ui/CardDetail.h"

#include <algorithm>

#include "config/CardCfg.h"
#include "config/TheUtils.h"
#include "foundation/RunNotice.h"
#include "foundation/SomeUtils.h"
#include "foundation/view/ViewHelpers.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/ObjectPool.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ui/Image.h"
#include "platform/engine/core/ui/Text.h"
#include "rules/FoodModelObj.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelModel.h"
#include "rules/LevelScreenLogic.h"
#include "ui/TextPro.h"
#include "ui/TextProQuad.h"
#include "ui/TipDadDlg.h"
#include "ui/TipWordTextSc.h"
#include "ui/UIMgr.h"

namespace {

// Gives null when the object, the path or the component is missing, so a template may leave out
// parts; the callers store the null and test it before use.
template <class T>
T* Child(tv::SceneObject* o, const char* path) {
    tv::SceneObject* c = o ? o->Find(path) : nullptr;
    return c ? c->GetComponent<T>() : nullptr;
}

// any_cast matches the exact type, so `obj` must hold a CardModel*, not a pointer to a derived
// model; anything else, or a null model, gives null.
const ICardCfg* CfgOf(const std::any& obj) {
    if (const auto* p = std::any_cast<CardModel*>(&obj); p && *p) return (*p)->cfg();
    return nullptr;
}

// The run's item row holds `item` (compared by address only).
bool InRow(const ItemModelObj* item) {
    LevelScreenLogic* lp = LevelScreenLogic::ins();
    // Without a level screen there is no row, so no item counts as owned.
    if (!item || !lp) return false;
    const auto& row = lp->lvlMdl().itemCards();
    return std::find(row.begin(), row.end(), item) != row.end();
}

// Goes through the notice sink when one is set, and straight to the tip text otherwise, so the
// message also shows where no sink was installed.
void Notice(const std::string& s) {
    if (RunNotice::sink())
        RunNotice::Show(s, ItemDetailPanel::NOTICE_TIME);
    else
        TipWordTextSc::Show(s, ItemDetailPanel::NOTICE_TIME);
}

// The rest look of a card picture: no grey, full opacity, scale 1, no small number.
void RestLook(CardViewSc& v) {
    if (v.img) {
        v.img->material("");
        v.img->alpha(1);
    }
    if (v.nameText) v.nameText->alpha(1);
    if (v.cardFrameImg) v.cardFrameImg->alpha(1);
    if (v.tipNum) {
        v.tipNum->alpha(1);
        v.tipNum->text("");
    }
    v.transform().localScale({1, 1, 1});
}

// A negative count is drawn as no stars.
void FillStars(StarListSc* list, int n) {
    if (list) list->setStarNum(std::max(0, n));
}

// An empty name gives an empty sprite path instead of the bare folder; a name "x" gives
// "Img/ico/x".
void SetIcon(tv::Image* img, const std::string& icoName) {
    if (img) img->sprite(icoName.empty() ? std::string() : DetailDadPanel::ICON_DIR + icoName);
}

}  // namespace

// ---- DetailCrdVwSc ----

void DetailCrdVwSc::Awake() {
    CardViewSc::Awake();
    starList = Child<StarListSc>(&gameObject(), "starList");
}

void DetailCrdVwSc::Show(const ICardCfg& c) {
    InitCfg(c.nameCfg(), c.iconNameCfg());
    // The definition's class picks the frame: items get the item frame, everything else the food
    // frame.
    if (cardFrameImg)
        cardFrameImg->sprite(dynamic_cast<const ItemCardCfgObj*>(&c) ? "Img/other/ItemCard"
                                                                     : "Img/other/foodCard");
    FillStars(starList, c.starNumCfg());
}

// ---- DetailDadPanel ----

DetailDadPanel* DetailDadPanel::OpenDetail(CardModel* cm) {
    // Checked before a dialog is spawned, so a model without a definition takes none from the
    // pool.
    if (!cm || !cm->cfg()) return nullptr;
    DetailDadPanel* p = nullptr;
    if (cm->asItem())
        p = UIMgr::GU<ItemDetailPanel>();
    else
        p = UIMgr::GU<FoodDetailPanel>();
    if (!p) {
        tv::Log::Error("no card detail dialog in the UI pool");
        return nullptr;
    }
    // `cm` is already typed CardModel*, which is the exact type CfgOf looks for in the std::any.
    p->PopUp(std::any(cm));
    return p;
}

std::string DetailDadPanel::KeyWordText(const std::string& keyWord) {
    TheUtils::KeyWordTxt kw{};
    std::string explanation;
    // A word that does not parse leaves the explanation empty; the cell then shows the coloured
    // word followed by an empty line.
    if (YUtils::EnumTryParse(keyWord, kw)) explanation = YUtils::SomeExFun::DisTxt(kw);
    return tv::Format(KEY_WORD_FORMAT, {TheUtils::KEY_WORD_COL, keyWord, explanation});
}

void DetailDadPanel::Awake() {
    PoolPanel::Awake();
    tv::SceneObject* c = gameObject().Find("card");
    card = c;
    nameText = Child<tv::Text>(c, "nameText");
    img = Child<tv::Image>(c, "img");
    tipTxt = Child<TextPro>(c, "tipTxt");
    starList = Child<StarListSc>(c, "starList");
    tipNum = Child<tv::Text>(c, "tipNum");
    introTip = Child<tv::Text>(&gameObject(), "introTip");
    btnList = Child<YListSc>(&gameObject(), "btnList");
    keyWordList = Child<YListSc>(&gameObject(), "keyWordList");
    if (tipNum) tipNum->text("");
    if (keyWordList) {
        // PopUp may move the list, so the template's position is kept here; each opening starts
        // from it and not from where the last one left the list.
        keyWordListAt_ = keyWordList->transform().localPosition();
        // The cell's data is the keyword string; for data of another type the label keeps its
        // text.
        keyWordList->onInit([](YCellParSc* cell) {
            const auto* kw = std::any_cast<std::string>(&cell->getDataObj());
            auto* t = cell->gameObject().GetComponentInChildren<tv::Text>(true);
            if (kw && t) t->text(KeyWordText(*kw));
        });
    }
}

void DetailDadPanel::OnEnter() {
    PoolPanel::OnEnter();
}

void DetailDadPanel::SetRich(TextPro* label, const std::string& text) {
    if (label) label->text(text);
}

void DetailDadPanel::PopUp(std::any obj) {
    PoolPanel::PopUp(obj);
    iCardCfg = CfgOf(obj);
    if (!iCardCfg) return;
    const ICardCfg& c = *iCardCfg;
    // A card object with its own view draws itself, frame included; otherwise the loose labels
    // found in Awake are filled one by one.
    if (auto* v = card ? card->GetComponent<DetailCrdVwSc>() : nullptr) {
        v->Show(c);
    } else {
        FillStars(starList, c.starNumCfg());
        if (nameText) nameText->text(c.nameCfg());
        SetIcon(img, c.iconNameCfg());
    }
    // A pooled dialog may still carry the number of the last item; ItemDetailPanel writes it again
    // after this call when the card has one.
    if (tipNum) tipNum->text("");
    SetRich(tipTxt, c.TipTxt());
    if (introTip) introTip->text(c.introTipCfg());
    if (btnList) {
        btnList->gameObject().SetActive(!c.tipCardCfgs.empty());
        btnList->InitFirstCell<CardBtnCell>();
        btnList->Init(c.tipCardCfgs);
    }
    if (keyWordList) {
        // Without named cards the explanations take the place of their row.
        tv::Vec3 p = keyWordListAt_;
        // Lines up the top edges, given centred pivots: with the row at y 100 and 200 high, and
        // the keyword list 300 high, y becomes 100 + 100 - 150 = 50, and both tops lie at 200.
        if (btnList && c.tipCardCfgs.empty())
            p.y = btnList->transform().localPosition().y + btnList->transform().size().y * 0.5f -
                  keyWordList->transform().size().y * 0.5f;
        keyWordList->transform().localPosition(p);
        keyWordList->InitFirstCell<YCellParSc>();
        keyWordList->Init(c.tipKeyWords);
    }
}

// The despawn comes last, after the base exit and after the definition is dropped, so the dialog
// goes back to the pool without a card.
void DetailDadPanel::OnExit() {
    PoolPanel::OnExit();
    iCardCfg = nullptr;
    if (tv::ObjectPool* pool = UIMgr::Ins().uiPool) pool->Despawn(&gameObject());
}

std::string FoodAddLine(const FoodCardCfgObj& cfg) {
    // A foodAdd of 3 gives "每次获取3份[food]"; zero or less gives an empty string, which callers take
    // as the sign to hide the label.
    if (cfg.foodAdd <= 0) return {};
    return tv::Format(FoodDetailPanel::FOOD_ADD_TIP, {cfg.foodAdd});
}

// ---- FoodDetailPanel ----

void FoodDetailPanel::Awake() {
    DetailDadPanel::Awake();
    foodAddTxt = Child<TextPro>(card.get(), "foodAddTxt");
}

void FoodDetailPanel::PopUp(std::any obj) {
    DetailDadPanel::PopUp(obj);
    // Reads iCardCfg, so the base PopUp must run first. The cast gives null for a definition that
    // is not a food, and the yield line is then hidden.
    cfg = dynamic_cast<const FoodCardCfgObj*>(iCardCfg);
    const std::string line = cfg ? FoodAddLine(*cfg) : std::string();
    if (foodAddTxt) foodAddTxt->gameObject().SetActive(!line.empty());
    if (!line.empty()) SetRich(foodAddTxt, line);
}

// ---- ItemDetailPanel ----

void ItemDetailPanel::Awake() {
    DetailDadPanel::Awake();
    tv::SceneObject* b = gameObject().Find("clearBtn");
    clearBtn = b;
    clearTxt = b ? b->GetComponentInChildren<tv::Text>(true) : nullptr;
    closeBtn_ = gameObject().Find(CLOSE_BTN_NAME);
    holdTxt_ = gameObject().Find("holdTxt");
    // Hidden until PopUp finds a use for the item.
    if (b) b->SetActive(false);
}

// Looks the item up on every call. rowItem_ may outlive its item, so callers that need to
// dereference it go through here.
ItemModelObj* ItemDetailPanel::itemModel() const {
    return InRow(rowItem_) ? rowItem_ : nullptr;
}

void ItemDetailPanel::PopUp(std::any obj) {
    DetailDadPanel::PopUp(obj);
    // The dialog is reused, so the use and the row item of an earlier opening are cleared before
    // this card is examined.
    use_ = Use::None;
    rowItem_ = nullptr;
    if (tv::SceneObject* h = holdTxt_.get()) h->SetActive(false);
    // Kept apart from the pointer: onItemClear compares it with the id of the item then found at
    // that address.
    itemId_ = iCardCfg ? iCardCfg->idCfg() : 0;
    ItemModelObj* item = nullptr;
    if (const auto* p = std::any_cast<CardModel*>(&obj); p && *p) item = (*p)->asItem();
    const ItemCardCfgObj* c = item ? item->itemCfg() : nullptr;
    if (c) {
        // An item from a list or an offer leaves rowItem_ null. It still gets its use button, but
        // a tap only shows the "not owned" notice.
        if (item->inLevel()) rowItem_ = item;
        if (c->itemEff == ItemEff::StatueLike) {
            use_ = Use::Pray;
        } else if (c->specialName == SpecialItemName::brewingBarrel) {
            use_ = Use::Pour;
            if (tipNum) tipNum->text(std::to_string(item->totalCutFood()));
            // The first effect target is the food given per unit held: with 4 units and a rate of
            // 3 the line names 4 and 12. An empty array counts as rate 0.
            const int rate = c->effTargetArr.empty() ? 0 : c->effTargetArr.front();
            if (tv::SceneObject* h = holdTxt_.get()) {
                h->SetActive(true);
                const std::string t =
                    tv::Fmt(HOLD_TXT, item->totalCutFood(), item->totalCutFood() * rate);
                // The label may be either kind of text component; the quad one is preferred.
                if (auto* q = h->GetComponent<TextProQuad>())
                    q->SetTextProText(t);
                else if (auto* l = h->GetComponent<tv::Text>())
                    l->text(t);
            }
        }
    }
    if (clearTxt) clearTxt->text(use_ == Use::Pray ? PRAY_TXT : use_ == Use::Pour ? POUR_TXT : "");
    LevelScreenLogic* lp = LevelScreenLogic::ins();
    // In a run the button shows only while items may be used. Without a run it shows as well, and
    // the tap then answers with the notice.
    const bool shown = use_ != Use::None && (!lp || lp->allowUseItem());
    if (clearBtn) clearBtn->SetActive(shown);
    // Must follow the SetActive above, since the placement reads the button's active state.
    placeButtons();
}

void ItemDetailPanel::placeButtons() {
    // The close button moves aside for the use button.
    tv::SceneObject* close = closeBtn_.get();
    if (!close) return;
    tv::Vec3 p = close->transform().localPosition();
    const bool use = clearBtn && clearBtn->activeSelf();
    // Only x changes, and it is set outright rather than shifted, so repeated openings do not push
    // the button further aside.
    p.x = use ? -150.0f : 0.0f;
    close->transform().localPosition(p);
}

// Clears the number, use button and hold line, which belong to one item, before the dialog is
// shown again for another card.
void ItemDetailPanel::OnDisable() {
    DetailDadPanel::OnDisable();
    if (tipNum) tipNum->text("");
    if (clearBtn) clearBtn->SetActive(false);
    if (tv::SceneObject* h = holdTxt_.get()) h->SetActive(false);
}

void ItemDetailPanel::OnBtnClick() {
    DetailDadPanel::OnBtnClick();
    tv::SceneObject* b = curClickBtn.get();
    // Other buttons are left to the base handling above; a card without a use has nothing to ask.
    if (!b || b->name() != "clearBtn" || use_ == Use::None) return;
    // Only a null test: the pointer is not followed here, and whether the item is still in the row
    // is settled when the question is answered.
    if (!rowItem_) {
        Notice(NOT_OWNED_TIP);
        return;
    }
    TipDlg* dlg = UIMgr::GU<TipDlg>();
    if (!dlg) return;
    dlg->PopUp(CLEAR_TITLE, CLEAR_ASK, std::nullopt, true);
    tv::Weak<ItemDetailPanel> self(this);
    // The dialog can be closed and reopened from the pool while the question is open. A question
    // asked in opening 3 is ignored once the dialog is at opening 4, so the answer cannot reach
    // another card; the weak pointer covers a dialog that is gone.
    const uint64_t opening = openings();
    dlg->okCallBack([self, opening] {
        ItemDetailPanel* d = self.get();
        if (d && d->openings() == opening && d->gameObject().activeSelf()) d->onItemClear();
    });
}

void ItemDetailPanel::onItemClear() {
    LevelScreenLogic* lp = LevelScreenLogic::ins();
    ItemModelObj* item = itemModel();
    // The item left the row (or another took its place) while the question was open.
    if (!lp || !item || item->cfg()->idCfg() != itemId_) {
        CloseView();
        return;
    }
    // The use is copied and the item held in a local before closing, so the action does not depend
    // on the dialog's state after CloseView.
    const Use use = use_;
    CloseView();
    if (use == Use::Pray)
        lp->PrayAtStatue(item);
    else if (use == Use::Pour)
        lp->PourBarrel(item);
}

// ---- card cells ----

CardBtnCell::CardBtnCell() = default;
// Defined here because the header only declares CardModel, and deleting it through the unique_ptr
// needs the full type.
CardBtnCell::~CardBtnCell() = default;

void CardBtnCell::show(const ICardCfg* c, bool reset) {
    auto* food = gameObject().GetComponent<FoodCardSc>();
    auto* item = gameObject().GetComponent<ItemCrdViewSc>();
    // The old model lives until this method returns, so the views are bound to the new model, or
    // to none, before it is destroyed. If the needed view is missing, model_ stays null and a tap
    // does nothing.
    std::unique_ptr<CardModel> old = std::move(model_);
    if (!c) {
        if (food) food->Init(nullptr);
        if (item) item->Init(nullptr);
        return;
    }
    // The picture at rest first, so that the model's own counters stay drawn.
    if (dynamic_cast<const FoodCardCfgObj*>(c)) {
        // Both views draw on the same children, so the one not used is unbound before the other
        // starts to draw.
        if (item) item->Init(nullptr);
        if (!food) return;
        if (reset) RestLook(*food);
        auto m = std::make_unique<FoodModelObj>();
        m->InitCard(c->idCfg(), food);
        model_ = std::move(m);
        food->InitFrame();
    } else {
        if (food) food->Init(nullptr);
        if (!item) return;
        if (reset) RestLook(*item);
        auto m = std::make_unique<ItemModelObj>();
        m->InitCard(c->idCfg(), item);
        model_ = std::move(m);
        item->InitFrame();
    }
}

void CardBtnCell::Init(const std::any& obj, YListSc* _list) {
    YCellSc::Init(obj, _list);
    const ICardCfg* c = data();
    // Hides the children and not the cell itself, so an empty entry keeps its cell active; a
    // reused cell gets them back with its next card.
    for (size_t i = 0; i < gameObject().childCount(); ++i)
        gameObject().GetChild(i)->SetActive(c != nullptr);
    show(c, true);
}

void CardBtnCell::OnClk() {
    if (!model_) return;
    tv::SomeUtilsVw::BtnClkEff(transform());
    // The cell keeps ownership of the model; the detail receives a plain pointer.
    DetailDadPanel::OpenDetail(model_.get());
}

void FoodCardBtnCell::Init(const std::any& obj, YListSc* _list) {
    // Calls YCellSc::Init and not CardBtnCell::Init, which skips the switching of the children and
    // the rest look.
    YCellSc::Init(obj, _list);
    // Null when the entry is not a food definition; show still draws the entry by its own kind.
    cfg = dynamic_cast<const FoodCardCfgObj*>(data());
    show(data(), false);
}

// ---- FdCdDetailSc ----

void FdCdDetailSc::Awake() {
    tv::SceneObject* o = &gameObject();
    nameText = Child<tv::Text>(o, "nameText");
    img = Child<tv::Image>(o, "img");
    tipTxt = Child<TextPro>(o, "tipTxt");
    foodAddTxt = Child<TextPro>(o, "foodAddTxt");
    starList = Child<StarListSc>(o, "starList");
}

void FdCdDetailSc::Init(const FoodCardCfgObj* _cfg) {
    cfg = _cfg;
    // A null definition is stored, but the block keeps the texts it had.
    if (!cfg) return;
    FillStars(starList, cfg->starNum);
    if (nameText) nameText->text(cfg->Name);
    SetIcon(img, cfg->icoName);
    if (foodAddTxt) {
        const std::string line = FoodAddLine(*cfg);
        foodAddTxt->gameObject().SetActive(!line.empty());
        if (!line.empty()) foodAddTxt->text(line);
    }
    if (tipTxt) tipTxt->text(cfg->Tip);
}

void RegisterCardDetailComponents(tv::ComponentRegistry& r) {
    // DetailDadPanel is abstract and gets no entry; only its two dialogs can be built from a
    // template.
    r.Register<DetailCrdVwSc>();
    r.Register<FoodDetailPanel>();
    r.Register<ItemDetailPanel>();
    r.Register<CardBtnCell>();
    r.Register<FoodCardBtnCell>();
    r.Register<FdCdDetailSc>();
}
