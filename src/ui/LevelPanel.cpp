/*
 * Ties a level run's logic to the objects on screen. Awake looks those objects up by path and
 * builds a Screen, whose vw overrides call back into the panel's draw and play methods; button
 * presses travel the other way, into logic_. The run is given the two forwarders, so its offer
 * screen and dialogs can be swapped while it lives. logic_ is null until Awake, so the delegating
 * calls and OnEnter need Awake first. The arrival and banner methods wrap their end callbacks in
 * guard, which compares runEpoch_ with its value at the start. The later functions serve
 * development: a preview, flag parsing and a direct level start.
 */
#include "ui/LevelPanel.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "config/CfgMgr.h"
#include "config/ICardCfg.h"
#include "config/LevelCfg.h"
#include "config/TheUtils.h"
#include "foundation/NetworkTime.h"
#include "level_screen/BoardEffects.h"
#include "level_screen/CardBoard.h"
#include "level_screen/CardViewSc.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "platform/engine/core/ObjectPool.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/tween/Tween.h"
#include "platform/engine/core/ui/Graphic.h"
#include "platform/engine/core/ui/Image.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"
#include "player/SaveData.h"
#include "rules/ItemModelObj.h"
#include "rules/LevelModel.h"
#include "rules/meta/StrengthGOSc.h"
#include "rules/sim/SimPolicy.h"
#include "ui/ItemCellSc.h"
#include "ui/PanelPreviews.h"
#include "ui/SampleRun.h"
#include "ui/SonTxtSc.h"
#include "ui/TipWordTextSc.h"
#include "ui/UIMgr.h"
#include "ui/UIScene.h"
#include "ui/YListSc.h"

namespace {
// The panel whose Awake ran last. The destructor clears it on a match alone, so the end of an
// older panel leaves a newer one in place.
LevelPanel* g_created = nullptr;

constexpr int COUNTER_FONT = 34;
// An even distance below COUNTER_FONT, so steps of 2 land on it exactly. With an odd gap the last
// step would pass below the minimum.
constexpr int COUNTER_MIN_FONT = 22;
constexpr float COUNTER_MARGIN = 8;

// A counter's number at its full size, smaller when a long number would reach its box's edge.
void SetCounter(tv::Text* t, const std::string& s) {
    if (!t) return;
    t->text(s);
    const float room = t->gameObject().transform().size().x - COUNTER_MARGIN;
    int size = COUNTER_FONT;
    // Starting again from the full size lets a number that became shorter grow back. The loop then
    // tries 34, 32 and so on down to 22, where a number that is still too wide stays as it is.
    t->fontSize(size);
    while (size > COUNTER_MIN_FONT && t->preferredWidth() > room) t->fontSize(size -= 2);
}

struct Hooks {
    std::vector<LevelPanel::Setup> setups;
    std::vector<std::pair<std::string, LevelPanel::BtnAction>> actions;
};
// Built on a thread's first use, so a hook can be added before any panel exists. Hooks added on
// one thread are not seen by another.
Hooks& hooks() {
    thread_local Hooks h;
    return h;
}
// The pointer leads into the actions vector, so a later SetBtnAction can overwrite or move what it
// points at; copy the action before calling it. An entry holding an empty function counts as not
// set.
const LevelPanel::BtnAction* btnAction(const std::string& name) {
    for (auto& [n, a] : hooks().actions)
        if (n == name && a) return &a;
    return nullptr;
}
}  // namespace

// The run holds these for good; they pass every call on to the screens plugged in now.
struct LevelPanel::OfferFwd : IOfferScreen {
    // Not null once the panel's constructor has run: offerScreen(nullptr) puts the panel's own
    // offer_ here. The forwarding calls rely on that and don't test it.
    IOfferScreen* to = nullptr;
    void PopUp(AddCardType aType, const ICardCfg* cfg, bool isContinue,
               RunAction onCloseCall) override {
        to->PopUp(aType, cfg, isContinue, std::move(onCloseCall));
    }
    void AddCloverMulti(float f) override { to->AddCloverMulti(f); }
    void ClosePanel() override { to->ClosePanel(); }
    void Recover() override { to->Recover(); }
};

// Works as OfferFwd does: a swap takes effect at the next call, even in a run already open.
struct LevelPanel::DialogsFwd : IRunDialogs {
    IRunDialogs* to = nullptr;
    void OpenEatPanel() override { to->OpenEatPanel(); }
    void CloseEatPanel() override { to->CloseEatPanel(); }
    void OpenPassLvlDlg(const LvlCfgObj& lvl) override { to->OpenPassLvlDlg(lvl); }
    void OpenEndlessOverDlg(const LvlCfgObj& lvl) override { to->OpenEndlessOverDlg(lvl); }
    void ShowTipDlg(const std::string& title, const std::string& text, RunAction onClose) override {
        to->ShowTipDlg(title, text, std::move(onClose));
    }
    void OpenLevelChoose() override { to->OpenLevelChoose(); }
    void CloseLevelScreen() override { to->CloseLevelScreen(); }
};

// The run's screen side, its visual steps played by the panel.
class LevelPanel::Screen : public LevelScreenLogic {
  public:
    Screen(LevelPanel& p, IOfferScreen& o, IRunDialogs& d) : LevelScreenLogic(o, d), p_(p) {}
    // Cancels here and not in the base destructor, where the override below could no longer be
    // reached. It writes to the panel's runEpoch_, so the panel's members must still be alive.
    ~Screen() override {
        CancelTimers();
        lvlMdl().CancelTimers();
    }
    void CancelTimers() override {
        LevelScreenLogic::CancelTimers();
        // Moving the epoch on turns the view callbacks made by guard so far into no-ops, as the
        // base call knows nothing of them.
        ++p_.runEpoch_;
    }

  protected:
    void vwButtons() override { p_.drawButtons(); }
    void vwCounters() override { p_.drawCounters(); }
    void vwSettlement(bool shown, int sum) override { p_.drawSettlement(shown, sum); }
    void vwSettlementRise(RunAction done) override { p_.riseSettlement(std::move(done)); }
    void vwEatTip(int num) override { p_.playEatTip(num); }
    void vwItemList(const std::vector<ItemModelObj*>& items) override { p_.drawItemList(items); }
    void vwArrivalSlide(int num, RunAction done) override { p_.playArrival(num, std::move(done)); }
    void vwBannerIn(const std::string& str, RunAction done) override {
        p_.bannerIn(str, std::move(done));
    }
    void vwBannerOut(RunAction done) override { p_.bannerOut(std::move(done)); }
    void vwOfferBtn(bool shown) override {
        if (p_.openAddCardUIBtn_) p_.openAddCardUIBtn_->SetActive(shown);
    }
    IFoodCardView* vwSpawnFoodCard() override { return p_.spawnFoodCard(); }

  private:
    LevelPanel& p_;
};

LevelPanel::LevelPanel()
    : offerFwd_(std::make_unique<OfferFwd>()), dialogsFwd_(std::make_unique<DialogsFwd>()) {
    offerFwd_->to = &offer_;
    dialogsFwd_->to = &dialogs_;
}

void LevelPanel::offerScreen(IOfferScreen* o) {
    offerFwd_->to = o ? o : &offer_;
}
void LevelPanel::runDialogs(IRunDialogs* d) {
    dialogsFwd_->to = d ? d : &dialogs_;
}
IOfferScreen& LevelPanel::offerScreen() const {
    return *offerFwd_->to;
}
IRunDialogs& LevelPanel::runDialogs() const {
    return *dialogsFwd_->to;
}

void LevelPanel::AddSetup(Setup s) {
    // An empty setup is dropped, since Awake calls each one without a test and calling an empty
    // std::function throws.
    if (s) hooks().setups.push_back(std::move(s));
}

void LevelPanel::SetBtnAction(const std::string& btnName, BtnAction act) {
    // Replacing in place keeps one entry for a name. Clearing leaves the entry behind with an
    // empty function, which btnAction passes over.
    for (auto& [n, a] : hooks().actions)
        if (n == btnName) {
            a = std::move(act);
            return;
        }
    hooks().actions.emplace_back(btnName, std::move(act));
}

void LevelPanel::ClearHooks() {
    hooks() = Hooks{};
}

LevelPanel::~LevelPanel() {
    // Must go first. Members are destroyed in reverse order of declaration, so runEpoch_ and the
    // weak object pointers would end before logic_, while the Screen's destructor still uses the
    // panel.
    logic_.reset();
    if (g_created == this) g_created = nullptr;
}

LevelPanel* LevelPanel::Ins() {
    return g_created;
}

LevelScreenLogic& LevelPanel::logic() {
    return *logic_;
}
LevelModel& LevelPanel::lvlMdl() {
    return logic_->lvlMdl();
}
bool LevelPanel::isContinue() const {
    return logic_->isContinue();
}
bool LevelPanel::allowToClk() {
    return logic_->allowToClk();
}
bool LevelPanel::allowUseItem() const {
    return logic_->allowUseItem();
}
void LevelPanel::OpenDraw() {
    logic_->OpenDraw();
}
void LevelPanel::CloseDraw() {
    logic_->CloseDraw();
}
void LevelPanel::addFoodDirectly(int num) {
    logic_->addFoodDirectly(num);
}
void LevelPanel::updateView() {
    logic_->updateView();
}

// A missing object is logged and gives null instead of failing, so a scene that lacks a part still
// runs; users of the result test it.
tv::SceneObject* LevelPanel::find(const std::string& path) const {
    tv::SceneObject* o = gameObject().Find(path);
    if (!o) tv::Log::Warning(tv::Format("LevelPanel: no object \"{0}\"", {path}));
    return o;
}

tv::Text* LevelPanel::text(const std::string& path) const {
    tv::SceneObject* o = find(path);
    return o ? o->GetComponentInChildren<tv::Text>(true) : nullptr;
}

void LevelPanel::Awake() {
    BasePanel::Awake();
    g_created = this;
    foodStoreUI_ = find("foodStoreUI");
    foodStockNum_ = text("foodStoreUI/foodStockNum");
    foodNeedUI_ = find("foodNeedUI");
    foodNeedNum_ = text("foodNeedUI/foodNeedNum");
    foodSettlement_ = find("foodSettlement");
    foodSettlementNum_ = text("foodSettlement/foodSettlementNum");
    drawBtn_ = find("drawBtn");
    drawBtnTxt_ = drawBtn_ ? drawBtn_->GetComponentInChildren<tv::Text>(true) : nullptr;
    settleBtn_ = find("settleBtn");
    aniLayer_ = find("aniLayer");
    trailLayer_ = find("trailLayer");
    cardLayer_ = find("cardLayer");
    itemScroll_ = find("itemScroll");
    itemEmptyTxt_ = find("itemScroll/emptyTxt");
    if (tv::SceneObject* c = find("itemScroll/Viewport/Content"))
        itemList_ = c->GetComponent<YListSc>();
    lvlTxt_ = text("diffcultUI/Text");
    passLvlTxt_ = text("passLvlWeek/Text");
    weekTxt_ = text("weekTime/Text");
    peopleNum_ = text("people/peopleNum");
    roundTxt_ = text("roundNum/Text");
    addPeople_ = find("AddPeople");
    addPeopelSc_ = addPeople_ ? addPeople_->GetComponent<AddPeopelSc>() : nullptr;
    camp_ = find("camp");
    openAddCardUIBtn_ = find("openAddCardUIBtn");
    // The run gets the forwarders and not offer_ and dialogs_ themselves; otherwise a screen
    // plugged in by a setup below would never be called.
    logic_ = std::make_unique<Screen>(*this, *offerFwd_, *dialogsFwd_);
    // The display-free screens answer to the logic, so they can be attached once it exists and
    // before a setup or an entry makes use of them.
    dialogs_.Attach(*logic_);
    offer_.Attach(*logic_);
    // A copy: a setup may add another.
    const std::vector<Setup> setups = hooks().setups;
    // Setups come last in Awake, so they find the objects looked up and the logic ready.
    for (const Setup& s : setups) s(*this);
}

// Takes the board origin from the card template placed in the scene, then destroys the template so
// that it isn't left lying among the dealt cards.
void LevelPanel::initPoint() {
    tv::SceneObject* tpl = cardLayer_ ? cardLayer_->Find(FOOD_CARD) : nullptr;
    if (!tpl || tpl->isDestroyed()) return;  // a later entry keeps the origin read first
    startP_ = tpl->transform().localPosition();
    // A flag of its own, because a template at the zero position is a valid origin and looks the
    // same as an unread startP_.
    startPRead_ = true;
    FoodCardSc::SetStartP(startP_);
    tv::SceneObject::Destroy(tpl);
}

// Prepares what the run draws on before the logic enters: the notice sink, the origin, the board's
// layers and the first item cell. The level's labels follow, since the level row is read from the
// entered run.
void LevelPanel::OnEnter(bool isContinue) {
    BasePanel::OnEnter();
    RunNotice::sink(&TipWordNoticeSink::Ins());
    initPoint();
    // The start position is shared by the food cards of all panels. On a later entry initPoint
    // returns early, so this panel's value is put back here.
    if (startPRead_) FoodCardSc::SetStartP(startP_);
    // The board is shared too, and must point at this panel's layers before the logic starts to
    // place cards.
    CardBoard& board = CardBoard::Ins();
    board.cardLayer = cardLayer_;
    board.aniLayer = aniLayer_;
    board.trailLayer = trailLayer_;
    board.camp = camp_;
    board.settlementPos = foodSettlement_;
    // A run cut short can leave its views on: guard then drops the arrival callback that would
    // have hidden addPeople_.
    if (foodSettlement_) foodSettlement_->SetActive(false);
    if (addPeople_) addPeople_->SetActive(false);
    if (itemList_) itemList_->InitFirstCell<ItemCellSc>();
    logic_->OnEnter(isContinue);
    // Without a level row the labels keep their former text.
    if (const LvlCfgObj* lvl = lvlMdl().lvlCfgObj()) {
        if (lvlTxt_) lvlTxt_->text(lvl->nameStr);
        if (passLvlTxt_) passLvlTxt_->text(tv::Format("第{0}周通关", {lvl->passLvlNum}));
    }
    updateView();
}

void LevelPanel::OnExit() {
    BasePanel::OnExit();  // the notice sink stays: the menus show notices too
}

// Sends the press on by the button's name. drawBtn is passed on without a test here, while
// settleBtn and settingBtn first ask the logic.
void LevelPanel::OnBtnClick() {
    BasePanel::OnBtnClick();
    tv::SceneObject* b = curClickBtn.get();
    if (!b) return;
    const std::string& n = b->name();
    if (n == "drawBtn") {
        logic_->drawClk();
    } else if (n == "settleBtn") {
        // The button stays interactable while an offer is pending: the logic refuses with the tip.
        if (logic_->settleBtnInteractable()) logic_->settleClk();
    } else if (n == "openAddCardUIBtn") {
        logic_->openAddCardUIBtnClk();
    } else if (n == "camp" || n == "commnBtn" || (n == "settingBtn" && logic_->allowSetting())) {
        // The screens these open are plugged in from above (SetBtnAction).
        if (const BtnAction* a = btnAction(n)) {
            const BtnAction act = *a;  // the action may replace itself
            act(*this);
        }
    }
}

// Gives the world position, or the zero vector when the object is missing.
tv::Vec3 LevelPanel::campPos() const {
    return camp_ ? camp_->transform().position() : tv::Vec3{};
}

tv::Vec3 LevelPanel::settlementPos() const {
    return foodSettlement_ ? foodSettlement_->transform().position() : tv::Vec3{};
}

void LevelPanel::drawButtons() {
    if (drawBtn_) {
        drawBtn_->SetActive(logic_->drawBtnShown());
        if (auto* b = drawBtn_->GetComponent<tv::Button>())
            b->interactable(logic_->drawBtnInteractable());
    }
    if (settleBtn_) {
        settleBtn_->SetActive(logic_->settleBtnShown());
        if (auto* b = settleBtn_->GetComponent<tv::Button>())
            b->interactable(logic_->settleBtnInteractable());
    }
}

void LevelPanel::drawCounters() {
    const LevelModel& m = lvlMdl();
    SetCounter(foodStockNum_, std::to_string(m.currStockNum()));
    // The week comes from the saved record, while the other counters come from the level model.
    if (weekTxt_) weekTxt_->text(tv::Format("第{0}周", {SaveData::Ins().curWeekNum}));
    if (peopleNum_) peopleNum_->text("×" + std::to_string(m.currPeopleNum()));
    SetCounter(foodNeedNum_, std::to_string(m.currFoodNeed()));
    if (roundTxt_) roundTxt_->text(tv::Format("{0}/{1}", {m.currDrawNum(), m.maxDrawNum()}));
}

void LevelPanel::drawSettlement(bool shown, int sum) {
    if (!foodSettlement_) return;
    // Activates the object on the change from hidden to shown, so a sum that grows while it is up
    // just rewrites the number: 12 is drawn as "+12".
    if (shown && !foodSettlement_->activeSelf()) foodSettlement_->SetActive(true);
    if (!shown) foodSettlement_->SetActive(false);
    if (foodSettlementNum_) foodSettlementNum_->text("+" + std::to_string(sum));
}

void LevelPanel::riseSettlement(RunAction done) {
    if (!foodSettlement_) {
        // With no object to move, a wait as long as the rise calls done, so the run keeps its
        // pace.
        logic_->After(static_cast<double>(LevelScreenLogic::COLLECT_RISE), std::move(done));
        return;
    }
    tv::Transform& tf = foodSettlement_->transform();
    // The resting place is taken before the tween starts, for by the end the transform stands
    // SETTLEMENT_FLY higher. Without the return, each round would begin where the last one
    // stopped.
    const tv::Vec3 from = tf.position();
    tv::Tweens::MoveY(tf, from.y + SETTLEMENT_FLY, LevelScreenLogic::COLLECT_RISE)
        .SetEase(tv::Ease::InBack)
        .SetTarget(&tf)
        .OnComplete([this, from, done = std::move(done)] {
            if (done) done();
            // Back down at once, for the next round.
            if (foodSettlement_) foodSettlement_->transform().position(from);
        });
}

// Flies "-num" from the stock to the need counter. It is display alone: no callback waits for it,
// so giving up early holds nothing back.
void LevelPanel::playEatTip(int num) {
    if (num <= 0) return;  // an empty stock gives nothing to carry over ("-0")
    tv::ObjectPool* pool = UIMgr::Ins().uiPool;
    tv::SceneObject* tip = pool ? pool->Spawn(CUT_FOOD_TIP, &gameObject()) : nullptr;
    if (!tip || !foodStoreUI_ || !foodNeedUI_) {
        // The tip was already taken from the pool when an end point turns out to be missing, so it
        // has to go back.
        if (tip) pool->Despawn(tip);
        return;
    }
    auto* it = tip->GetComponent<ImgAndTxtSc>();
    tv::Text* t = it ? it->txt : tip->GetComponentInChildren<tv::Text>(true);
    tv::Image* img = it ? it->img : tip->GetComponent<tv::Image>();
    if (t) {
        // A tip reused from the pool still has the end state of its last flight, alpha 0 and scale
        // 2, so alpha, scale and position are all set anew.
        t->alpha(1.0f);
        t->text("-" + std::to_string(num));
    }
    if (img) img->alpha(1.0f);
    tv::Transform& tf = tip->transform();
    tf.localScale(tv::Vec3{1, 1, 1});
    tf.position(foodStoreUI_->transform().position());
    // The tip moves from 0 to 1 second and grows to double size from 1 to 2. The fades start at
    // 1.2 and last 1 second, so the sequence ends at 2.2 and the tip is despawned then.
    tv::Sequence s = tv::Tweens::NewSequence();
    s.Append(
        tv::Tweens::Move(tf, foodNeedUI_->transform().position(), 1.0f).SetEase(tv::Ease::InBack));
    s.Append(tv::Tweens::Scale(tf, 2.0f, 1.0f).SetEase(tv::Ease::OutExpo));
    if (t) s.Insert(1.2f, tv::Tweens::Fade(*t, 0.0f, 1.0f));
    if (img) s.Insert(1.2f, tv::Tweens::Fade(*img, 0.0f, 1.0f));
    s.SetTarget(&tf).OnComplete([tip] {
        // The pool is fetched again and the panel isn't captured, so this end doesn't depend on
        // the panel still being there.
        if (tv::ObjectPool* p = UIMgr::Ins().uiPool) p->Despawn(tip);
    });
}

void LevelPanel::drawItemList(const std::vector<ItemModelObj*>& items) {
    if (!itemList_) return;
    itemList_->Init(items);
    // An empty row says what it is for.
    if (tv::SceneObject* e = itemEmptyTxt_.get()) e->SetActive(items.empty());
    // Cells past the row let go of the models they showed.
    tv::SceneObject& holder = itemList_->gameObject();
    // Starts one child past the item count: with 3 items, children 0 to 3 are left alone and those
    // from 4 on are released.
    for (size_t k = items.size() + 1; k < holder.childCount(); ++k)
        if (auto* c = holder.GetChild(k)->GetComponent<ItemCellSc>()) c->Release();
}

// Remembers the epoch at the moment of wrapping. A callback made at epoch 4 does nothing once
// CancelTimers has moved the epoch to 5, so an old run's animation can't push the next run
// forward. The wrapper reads the panel, which must still exist when it is called.
RunAction LevelPanel::guard(RunAction a) {
    return [this, epoch = runEpoch_, a = std::move(a)] {
        if (epoch == runEpoch_ && a) a();
    };
}

void LevelPanel::playArrival(int num, RunAction done) {
    if (!addPeopelSc_) {
        // Stands in for the slide with a wait of equal length.
        logic_->After(static_cast<double>(LevelScreenLogic::ARRIVAL_SLIDE), std::move(done));
        return;
    }
    // It rests off the screen's edge, hidden, and slides in from there.
    tv::Transform& tf = addPeopelSc_->transform();
    tv::Vec3 p = tf.localPosition();
    // Just x is reset; y and z keep the layout's values.
    p.x = AddPeopelSc::REST_X;
    tf.localPosition(p);
    addPeople_->SetActive(true);
    addPeopelSc_->PlayAni(num, guard([this, done = std::move(done)] {
                              // Hidden before done, which may go straight on to the run's next
                              // step.
                              if (addPeople_) addPeople_->SetActive(false);
                              if (done) done();
                          }));
}

void LevelPanel::bannerIn(const std::string& str, RunAction done) {
    tv::SceneObject* canvas = UIMgr::Ins().canvasTf.get();
    // Placed on the shared canvas when there is one, otherwise under this panel.
    BlackScrnTxtEffSc* b =
        BlackScrnTxtEffSc::Spawn(canvas ? canvas : &gameObject(), str, guard(std::move(done)));
    // Held weakly, so a banner destroyed in the meantime reads as null in bannerOut, which then
    // waits instead of fading.
    banner_ = b ? &b->gameObject() : nullptr;
}

void LevelPanel::bannerOut(RunAction done) {
    tv::SceneObject* o = banner_.get();
    auto* b = o ? o->GetComponent<BlackScrnTxtEffSc>() : nullptr;
    // Forgotten before the fade starts, so a second call doesn't fade the same banner again, and a
    // banner shown from done is not lost by a late reset.
    banner_.reset();
    if (!b) {
        logic_->After(static_cast<double>(LevelScreenLogic::BANNER_HOLD_AND_FADE), std::move(done));
        return;
    }
    b->FadeOut(guard(std::move(done)));
}

IFoodCardView* LevelPanel::spawnFoodCard() {
    if (FoodCardSc* v = FoodCardSc::SpawnOnBoard()) return v;
    // The logic gets a usable view or an exception, never null.
    throw std::runtime_error("the level screen's pool has no \"FoodCard\" view");
}

// ---- preview ----

void RegisterLevelPanelPreviews() {
    PanelPreviews::Add("LevelPanel", "the level screen: level 1, seed 7, after the first deal", [] {
        // The tables and the record come before the panel, whose entry reads the level from them.
        sample::LoadTables();
        sample::RunRecord(1);
        LevelPanel* p = UIMgr::GU<LevelPanel>();
        if (!p) return;
        p->OnEnter(false);
        p->logic().drawClk();
        // The deal plays out before the first frame: the preview shows the board as it stays.
        LevelScreenLogic& l = p->logic();
        // Stops as soon as the settle button can be pressed. The bound is 3600 ticks of 1/60
        // second, one simulated minute, so a deal that never gets there can't hang the preview.
        for (int i = 0; i < 60 * 60 && !(l.settleBtnShown() && l.settleBtnInteractable()); ++i)
            tv::Scene::Ins().Tick(1.0 / 60);
    });
}

// ---- dev entry ----

namespace {
bool ReadInt(const char* s, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    // Refuses an empty string, trailing characters ("7x" stops at the x) and values outside 0 to
    // 1000000. strtol clamps an overflowing number to the limits of long, which this range refuses
    // too, and the bound makes the cast to int lossless. A refusal leaves out untouched.
    if (!s[0] || *end || v < 0 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

// Arguments it doesn't know go to rest in their order: "app --level 3 --speed 4 x" gives level 3,
// speed 4 and rest {app, x}. A repeated flag overwrites the earlier value. After a failure, rest
// and out may be partly filled.
bool TakeLevelFlags(int argc, char** argv, std::vector<char*>& rest, LevelStart& out,
                    std::string& error) {
    rest.clear();
    bool speedGiven = false;
    for (int i = 0; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (i > 0 && (a == "--level" || a == "--speed")) {
            int v = 0;
            if (i + 1 >= argc || !ReadInt(argv[i + 1], v)) {
                error = std::string(a) + " needs a number";
                return false;
            }
            // Steps over the value, which would otherwise land in rest.
            ++i;
            if (a == "--level") {
                if (v < 1) {
                    error = "--level needs a level number from 1";
                    return false;
                }
                out.level = v;
            } else {
                if (v != 1 && v != 4) {
                    error = "--speed is 1 or 4";
                    return false;
                }
                out.speed = v;
                // Needed because an explicit --speed 1 equals the default and couldn't be told
                // from no flag at all.
                speedGiven = true;
            }
            continue;
        }
        if (i > 0 && a == "--continue") {
            out.isContinue = true;
            continue;
        }
        rest.push_back(argv[i]);
    }
    // Tested after the loop, so the flags may come in any order.
    if ((out.isContinue || speedGiven) && out.level == 0) {
        error = "--continue and --speed go with --level N";
        return false;
    }
    return true;
}

const char* LevelFlagsUsage() {
    return "  --level N            start level N (levels 1 to N-1 are marked passed)\n"
           "  --continue           with --level: continue the stored run of that level\n"
           "  --speed 1|4          with --level: the game speed\n";
}

// Sets up clock, store, record and stamina in that order, then the scene and the panel, as each
// step builds on those before it.
bool StartLevel(const LevelStart& s, std::string& error) {
    if (s.level > TheUtils::MAX_LVL_NUM) {
        error = tv::Format("there are levels 1 to {0}", {TheUtils::MAX_LVL_NUM});
        return false;
    }
    // No time query here: the device clock stands in, so the record's save time stays a real
    // date and the stamina counts from it.
    NetworkTime::Ins().UseDeviceClock();
    tv::SaveStore::SetCurrent(std::make_shared<tv::FileSaveStore>(tv::FileSaveStore::DefaultDir()));
    // Drops a record already in memory, so that what is used from here on is loaded from the store
    // just set.
    SaveData::Dispose();
    SaveData::Ins().Load();
    SaveData::Ins().InitOnce();
    StrengthGOSc::Ins().InitOnce(TheUtils::ADD_STRN_TIME, TheUtils::MAX_STRN_NUM, &SaveData::Ins());
    if (s.isContinue) {
        // The record names one current level; a run of another level can't be continued.
        if (SaveData::Ins().curLvlNum != s.level) {
            error = tv::Format("no stored run of level {0} in {1}",
                               {s.level, tv::FileSaveStore::DefaultDir().string()});
            return false;
        }
    } else {
        // The maximum keeps progress already made: starting level 3 turns 0 passed levels into 2,
        // but leaves 5 at 5.
        SaveData::Ins().passedLvlNum = std::max(SaveData::Ins().passedLvlNum, s.level - 1);
        SaveData::Ins().curLvlNum = s.level;
        SaveData::Ins().Save();
    }
    UIScene::Load();
    LevelPanel* p = UIMgr::GU<LevelPanel>();
    if (!p) {
        error = "the level screen cannot be made";
        return false;
    }
    // The offers are answered by the simulator's greedy player until the offer screen exists.
    static GreedyPolicy greedy;
    // Set before OnEnter, so an offer that comes up on entry already has its answer. It affects
    // the display-free offer screen alone.
    p->headlessOffer().policy(
        [p](const OfferInfo& info) { return greedy.ChooseOffer(info, p->lvlMdl()); });
    p->OnEnter(s.isContinue);
    // A stored run the rules refuse was dropped and the level list opened instead.
    if (p->lvlMdl().runOpen()) p->lvlMdl().SpeedUpTurnOn(s.speed == 4);
    // Also true when no run is open: the level list that came up instead counts as a start.
    return true;
}
