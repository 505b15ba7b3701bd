/*
 * Draws the level screen's food and item cards and plays their animations, each reporting its end
 * through a done action. Food cards come from the pool through SpawnOnBoard and end with
 * vwRelease, which cancels what is still running before the view is pooled again. Two things keep
 * an old animation from touching a reused view: own() collects tweens to be killed, and guard()
 * voids actions made during an earlier use. When an effect template is missing, a plain delay
 * usually stands in for it, so the caller keeps its timing. Item cards redraw in place and keep
 * their tip as a child until it settles.
 */
#include "level_screen/CardViewSc.h"

#include <exception>

#include "config/CardCfg.h"
#include "config/ICardCfg.h"
#include "config/TheUtils.h"
#include "foundation/view/ViewHelpers.h"
#include "level_screen/BoardEffects.h"
#include "level_screen/CardBoard.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ui/Image.h"
#include "platform/engine/core/ui/Text.h"
#include "rules/FoodModelObj.h"
#include "rules/ItemModelObj.h"

namespace {

// One swing up and down takes 0.14 s, so a whole shake of SHAKE_LOOPS swings lasts 0.7 s.
constexpr float SHAKE_STEP = 0.07f;
constexpr int SHAKE_LOOPS = 5;
constexpr const char* ICON_DIR = "Img/ico/";

// Finds a named child and its component; null when either is missing, which callers must test for.
template <class T>
T* Child(tv::SceneObject& o, const char* name) {
    tv::SceneObject* c = o.Find(name);
    return c ? c->GetComponent<T>() : nullptr;
}

void SetTipText(tv::SceneObject* tip, const std::string& s) {
    if (!tip) return;
    if (auto* t = tip->GetComponentInChildren<tv::Text>(true)) t->text(s);
}

void KillTip(tv::SceneObject* tip) {
    if (!tip) return;
    // The tip's tweens target its transform, among them the long-running shake; left alive they
    // would go on moving the tip after the pool hands it out again.
    tv::Tweens::Kill(&tip->transform());
    CardBoard::Despawn(tip);
}

}  // namespace

// ---- list cells ----

void ICardViewExtension::ShakeCrd(ICardView& card, tv::Action act) {
    tv::Transform& tf = card.gTransf();
    // The loop ends on the low point, so the starting height is kept and put back: from y 200 the
    // card swings to 210 and 190 and is then set to 200. Only y is restored, so a sideways move
    // made meanwhile survives.
    const float y = tf.position().y;
    tv::Sequence s = tv::Tweens::NewSequence();
    s.Append(tv::Tweens::MoveY(tf, y + 10, SHAKE_STEP))
        .Append(tv::Tweens::MoveY(tf, y - 10, SHAKE_STEP))
        .SetLoops(SHAKE_LOOPS)
        .SetTarget(&tf)
        .OnComplete([&tf, y, act = std::move(act)] {
            tv::Vec3 p = tf.position();
            p.y = y;
            tf.position(p);
            if (act) act();
        });
}

// ---- base view ----

namespace {
CardViewSc::TapHook& TapHookRef() {
    // One hook per thread, shared by the card views rather than stored in each.
    thread_local CardViewSc::TapHook h;
    return h;
}
}  // namespace

void CardViewSc::SetTapHook(TapHook h) {
    TapHookRef() = std::move(h);
}

const CardViewSc::TapHook& CardViewSc::tapHook() {
    return TapHookRef();
}

void CardViewSc::OnPointerClick(tv::PointerEventData& e) {
    CardModel* m = shownModel();
    const TapHook& h = tapHook();
    // Without a model or a hook the event is left unused.
    if (!m || !h) return;
    e.used = true;
    tv::SomeExFunVw::ButtonClkAni(transform());
    CardTap t;
    t.cfgId = m->cfg() ? m->cfg()->idCfg() : 0;
    t.isItem = m->asItem() != nullptr;
    t.model = m;
    t.view = this;
    // Calling h itself would destroy the running function if the hook called SetTapHook.
    const TapHook copy = h;  // the hook may replace itself
    copy(t);
}

// Accepts two template layouts: parts directly under the card or inside cardFrame. A part found in
// neither stays null, so the drawing code tests each one.
void CardViewSc::Awake() {
    tv::SceneObject& o = gameObject();
    cardFrameImg = Child<tv::Image>(o, "cardFrame");
    nameText = Child<tv::Text>(o, "nameText");
    if (!nameText) nameText = Child<tv::Text>(o, "cardFrame/nameText");
    img = Child<tv::Image>(o, "img");
    if (!img) img = Child<tv::Image>(o, "cardFrame/img");
    tipNum = Child<tv::Text>(o, "tipNum");
    if (!tipNum) tipNum = Child<tv::Text>(o, "cardFrame/tipNum");
}

void CardViewSc::OnDisable() {
    killShake();
}

// Undoes what animations leave behind on a reused view: the grey material of vwCross and vwGrey,
// the icon hidden by vwWand, the faded parts of vwLeave and the shrunken scale. It also empties
// tipNum, so it must run before the counters are written.
void CardViewSc::resetView() {
    if (img) {
        img->material("");
        img->alpha(1);
    }
    if (nameText) nameText->alpha(1);
    if (cardFrameImg) cardFrameImg->alpha(1);
    if (tipNum) {
        tipNum->alpha(1);
        tipNum->text("");
    }
    transform().localScale({1, 1, 1});
}

void CardViewSc::drawCfg(const std::string& name, const std::string& icoName) {
    if (nameText) nameText->text(name);
    // An empty icon name is passed on as an empty path, not as the bare icon folder.
    if (img) img->sprite(icoName.empty() ? std::string() : ICON_DIR + icoName);
}

void CardViewSc::InitCfg(const std::string& name, const std::string& icoName) {
    resetView();
    drawCfg(name, icoName);
}

void CardViewSc::shakeView(tv::Action done) {
    // The done of a call made during a shake is dropped without being run.
    if (shakeS.IsActive()) return;  // a running shake keeps its own end
    tv::Transform& tf = transform();
    const float y = tf.position().y;
    shakeS = tv::Tweens::NewSequence();
    shakeS.Append(tv::Tweens::MoveY(tf, y + 10, SHAKE_STEP))
        .Append(tv::Tweens::MoveY(tf, y - 10, SHAKE_STEP))
        .SetLoops(SHAKE_LOOPS)
        .OnComplete([this, y, done = std::move(done)] {
            // Cleared before done runs, so that done can start another shake and IsActive does not
            // see the finished one.
            shakeS = tv::Sequence();
            tv::Vec3 p = transform().position();
            p.y = y;
            transform().position(p);
            if (done) done();
        });
}

void CardViewSc::killShake() {
    shakeS.Kill();
    shakeS = tv::Sequence();
}

void CardViewSc::clearTip() {
    KillTip(addFoodTip_.get());
    addFoodTip_.reset();
}

void CardViewSc::tipShakeInPlace() {
    // A 0.2 s shake looped 9999 times, about 33 minutes, so in practice it lasts until killed. The
    // tip's transform is set as target because KillTip and the settle methods stop it through
    // that.
    if (tv::SceneObject* tip = addFoodTip_.get())
        tv::Tweens::ShakePosition(tip->transform(), 0.2f, {0, 5, 0}, 10, 90, true)
            .SetLoops(9999)
            .SetTarget(&tip->transform());
}

// Wraps an action so that it runs only while the view is in the same use as now: use_ is captured
// here and compared at the call. If it was 3 here and is 4 then, the action is skipped. An empty
// action comes back empty, so later tests of done still work. The current use_ is read through
// this, so the view object must still exist at the call.
tv::Action CardViewSc::guard(tv::Action a) {
    if (!a) return a;
    return [this, use = use_, a = std::move(a)] {
        if (use == use_) a();
    };
}

// Stops the tweens registered with own(). Tweens on tips, arrows and crosses are not in this list;
// they end by themselves or through their target.
void CardViewSc::killOwned() {
    for (tv::Tween& t : owned_) t.Kill();
    owned_.clear();
}

// ---- food card ----

tv::Vec3& FoodCardSc::START_P() {
    // Centre of slot 1, local to the card layer. The reference is writable, and a change moves the
    // slots computed afterwards on this thread.
    thread_local tv::Vec3 p{-170, 170, 0};
    return p;
}

FoodCardSc* FoodCardSc::SpawnOnBoard() {
    tv::SceneObject* o = CardBoard::Spawn(PoolName::FoodCard, CardBoard::Ins().cardLayer.get());
    auto* v = o ? o->GetComponent<FoodCardSc>() : nullptr;
    if (o && !v) {
        tv::Log::Error("the FoodCard template has no FoodCardSc");
        // A spawned object without the component goes straight back, since the caller gets null
        // and could not release it.
        CardBoard::Despawn(o);
    }
    return v;
}

void FoodCardSc::Awake() {
    CardViewSc::Awake();
    if (tv::SceneObject* f = gameObject().Find("cardFrame"))
        cardWH_ = static_cast<int>(f->transform().size().x);
}

// Slots count from 1, three to a row, left to right and then downwards. Slot 5 gives i = 4, so
// column 1 and row 1: one step right of START_P and one step down. Ids below 1 are not checked.
tv::Vec3 FoodCardSc::getV3ById(int id) const {
    const int i = id - 1;
    const float step = static_cast<float>(cardWH_ + GAP);
    return START_P() +
           tv::Vec3{static_cast<float>(i % 3) * step, -static_cast<float>(i / 3) * step, 0};
}

tv::Vec3 FoodCardSc::slotWorld(int id) const {
    tv::SceneObject* layer = CardBoard::Ins().cardLayer.get();
    const tv::Vec3 local = getV3ById(id);
    // Without the layer the local position is returned unconverted.
    return layer ? layer->transform().TransformPoint(local) : local;
}

// Gives this card's position in the layer's local space. The offset is added after the conversion,
// so it is in the layer's units.
tv::Vec3 FoodCardSc::localIn(tv::SceneObject* layer, tv::Vec3 offset) const {
    const tv::Vec3 w = transform().position();
    const tv::Vec3 l = layer ? layer->transform().InverseTransformPoint(w) : w;
    return l + offset;
}

CardModel* FoodCardSc::shownModel() const {
    return modelObj();
}

void FoodCardSc::InitFrame() {
    if (cardFrameImg) cardFrameImg->sprite("Img/other/foodCard");
}

void FoodCardSc::vwDraw() {
    resetView();
    FoodModelObj* m = modelObj();
    const FoodCardCfgObj* c = m ? m->foodCfg() : nullptr;
    if (!c) return;
    drawCfg(c->Name, c->icoName);
    if (!tipNum) return;
    // Either rule writes the same label. The clear count comes second and replaces the permanent
    // bonus when both apply.
    if (m->foreverAdd() > 0) {
        tipNum->color(tv::Color(0.2f, 0.85f, 0.3f, 1));
        tipNum->text(std::to_string(m->foreverAdd()));
    }
    if (c->effEnumType == EffectType::CountClearAdd) {
        tipNum->color(tv::Color(0, 0xA9 / 255.0f, 1, 1));
        tipNum->text(std::to_string(m->clearCountNum()));
    }
}

// Pops out of the camp at a tenth of its size, flies to the middle slot, grows there and then
// moves to its own slot: 1.4 s with the pauses. The same random shift is used at the camp and in
// the middle, so cards entering together do not lie exactly on top of each other.
void FoodCardSc::vwEntry(RunAction done) {
    tv::Transform& tf = transform();
    tf.localScale({0.1f, 0.1f, 0.1f});
    tv::Rng& r = tv::CosmeticRandom();
    const tv::Vec3 off{r.Range(-20.0f, 20.0f), r.Range(-20.0f, 20.0f), 0};
    tf.position(CardBoard::WorldPos(CardBoard::Ins().camp) + off);
    // Read once at the start, so a slot change during the entry is not followed. Without a model
    // the card stays in the middle slot, 5.
    const int pos = modelObj() ? modelObj()->posId() : 5;
    tv::Sequence s = tv::Tweens::NewSequence();
    s.Append(tv::Tweens::LocalMove(tf, getV3ById(5) + off, 0.2f))
        .AppendInterval(0.4f)
        .Append(tv::Tweens::Scale(tf, 1, 0.2f).SetEase(tv::Ease::OutBounce))
        .AppendInterval(0.2f)
        .Append(tv::Tweens::LocalMove(tf, getV3ById(pos), 0.2f))
        .AppendInterval(0.2f)
        .OnComplete(guard(std::move(done)));
    // Owned, so that vwRelease can stop the entry before the view is reused.
    own(s);
}

void FoodCardSc::vwArrow(bool red, int targetPos, RunAction done) {
    tv::SceneObject* layer = CardBoard::Ins().aniLayer.get();
    tv::SceneObject* a = CardBoard::Spawn(red ? PoolName::redArrow : PoolName::greenArrow, layer);
    auto* arrow = a ? a->GetComponent<ArrowAniSc>() : nullptr;
    if (!arrow) {
        // No arrow to wait for: the delay keeps the caller's steps at the same pace.
        own(tv::Tweens::Delay(ARROW_TIME).OnComplete(guard(std::move(done))));
        return;
    }
    a->transform().localPosition(localIn(layer));
    const tv::Vec3 w = slotWorld(targetPos);
    // startToMove subtracts the arrow's local position from the target, so the slot must first be
    // brought into the same layer's space.
    const tv::Vec3 target = layer ? layer->transform().InverseTransformPoint(w) : w;
    // The arrow plays its own sequence and outlives a released card; the guard keeps its end from
    // reaching the next use.
    arrow->startToMove(target, guard(std::move(done)));
}

void FoodCardSc::vwShake(RunAction done) {
    shakeView(guard(std::move(done)));
}

void FoodCardSc::vwWand(RunAction done) {
    tv::SceneObject* w = CardBoard::Spawn(PoolName::RotateWand, &gameObject());
    auto* wand = w ? w->GetComponent<RotateWandSc>() : nullptr;
    if (!wand) {
        own(tv::Tweens::Delay(WAND_TIME).OnComplete(guard(std::move(done))));
        return;
    }
    // Remembered because the wand does not return itself to the pool; vwRelease does that.
    wand_ = w;
    w->transform().localPosition(img ? img->transform().localPosition() : tv::Vec3{});
    // Without a model or its config the wand gets an empty icon name, and without a model also
    // angle 0.
    FoodModelObj* m = modelObj();
    wand->Init(m && m->foodCfg() ? m->foodCfg()->icoName : std::string(),
               m ? static_cast<int>(m->RotateAngle()) : 0, guard(std::move(done)));
    // The wand now shows this icon in place of the card's own, which stays hidden until the next
    // resetView.
    if (img) img->alpha(0);
}

void FoodCardSc::vwCross(RunAction done) {
    tv::SceneObject* layer = CardBoard::Ins().aniLayer.get();
    tv::SceneObject* c = CardBoard::Spawn(PoolName::redCross, layer);
    if (auto* cross = c ? c->GetComponent<CrossAniSc>() : nullptr) {
        c->transform().localPosition(localIn(layer));
        cross->CallBack(guard(std::move(done)));
    } else if (done) {
        own(tv::Tweens::Delay(CROSS_TIME).OnComplete(guard(std::move(done))));
    }
    // Applied whether or not the cross was spawned, and kept until the next resetView.
    if (img) img->material(GREY_MATERIAL);
}

void FoodCardSc::vwOutline() {
    tv::SceneObject* layer = CardBoard::Ins().aniLayer.get();
    // Nothing to wait for here: the outline starts when enabled and returns itself to the pool.
    if (tv::SceneObject* o = CardBoard::Spawn(PoolName::GreenOutLine, layer))
        o->transform().localPosition(localIn(layer));
}

void FoodCardSc::vwMultiTip(int multi, RunAction done) {
    tv::SceneObject* layer = CardBoard::Ins().aniLayer.get();
    tv::SceneObject* tip = CardBoard::Spawn(PoolName::MultiTip, layer);
    if (!tip) {
        own(tv::Tweens::Delay(MULTI_TIP_TIME).OnComplete(guard(std::move(done))));
        return;
    }
    SetTipText(tip, "x" + std::to_string(multi));
    tv::Transform& tf = tip->transform();
    // A random sideways shift of up to 30 keeps tips shown in quick succession from covering each
    // other fully.
    const tv::Vec3 p = transform().position() + START_OFFSET +
                       tv::Vec3{tv::CosmeticRandom().Range(-30.0f, 30.0f), 0, 0};
    tf.position(p);
    // Held weakly, as the tip may be gone before its rise ends. Only done is guarded: if the card
    // is released first, the tip still finishes and goes back to the pool.
    tv::Weak<tv::SceneObject> wt(tip);
    tv::Tweens::MoveY(tf, p.y + 90, MULTI_TIP_TIME)
        .SetTarget(&tf)
        .OnComplete([wt, done = guard(std::move(done))] {
            if (tv::SceneObject* t = wt.get()) CardBoard::Despawn(t);
            if (done) done();
        });
}

void FoodCardSc::vwFly(IFoodCardView* flyView, CardVec3 offset, RunAction done) {
    auto* fv = dynamic_cast<FoodCardSc*>(flyView);
    // A null view, or one that is not a FoodCardSc, only costs the time of the flight.
    if (!fv) {
        own(tv::Tweens::Delay(FLY_TIME).OnComplete(guard(std::move(done))));
        return;
    }
    tv::SceneObject* layer = CardBoard::Ins().aniLayer.get();
    tv::Transform& tf = fv->transform();
    // The position is not carried over to the new parent, because the next line sets it from this
    // card.
    fv->gameObject().SetParent(layer, false);
    tf.localPosition(localIn(layer, {offset.x, offset.y, offset.z}));
    tf.localScale({0.1f, 0.1f, 0.1f});
    const tv::Vec3 camp = CardBoard::WorldPos(CardBoard::Ins().camp);
    tv::Sequence s = tv::Tweens::NewSequence();
    s.Append(tv::Tweens::Scale(tf, 0.7f, 0.5f).SetEase(tv::Ease::OutElastic))
        .AppendInterval(0.2f)
        .AppendInterval(0.2f)
        .AppendCallback([fv] { fv->Fly(); })
        .Append(tv::Tweens::Move(tf, camp, 0.5f))
        .Join(tv::Tweens::Scale(tf, 0.1f, 0.5f))
        .OnComplete([fv, done = guard(std::move(done))] {
            fv->FlyStop();
            if (done) done();
        });
    // Owned by the flying view, so releasing that view stops the flight. Releasing this card only
    // voids done.
    fv->own(s);
}

void FoodCardSc::Update() {
    if (!isFlying) return;
    timeDelta += tv::GameClock::Ins().deltaTime();
    // Leaves an after-image once more than 0.02 s has gathered. At 60 frames a second that is
    // every second frame: 0.017 is too little, 0.033 is enough. The rest is dropped, so there is
    // at most one image a frame.
    if (timeDelta <= 0.02f) return;
    timeDelta = 0;
    tv::SceneObject* layer = CardBoard::Ins().trailLayer.get();
    if (tv::SceneObject* a = CardBoard::Spawn(PoolName::AfterImgCrd, layer)) {
        // Takes the card's current scale, so the trail shrinks along with the card.
        a->transform().localScale(transform().localScale());
        a->transform().localPosition(localIn(layer));
    }
}

void FoodCardSc::vwYieldTip(int num, RunAction done) {
    // A card keeps one tip; without this the earlier one would lose its reference and go on
    // shaking.
    clearTip();
    tv::SceneObject* layer = CardBoard::Ins().aniLayer.get();
    tv::SceneObject* tip = CardBoard::Spawn(PoolName::AddFoodTip, layer);
    if (!tip) {
        own(tv::Tweens::Delay(YIELD_TIP_TIME).OnComplete(guard(std::move(done))));
        return;
    }
    addFoodTip_ = tip;
    SetTipText(tip, "+" + std::to_string(num));
    tv::Transform& tf = tip->transform();
    tf.localScale({0.4f, 0.4f, 0.4f});
    // Comes to rest at the card's top, left of the corner label, clear of the card above.
    const tv::Vec3 p = transform().position() + FOOD_TIP_END - tv::Vec3{0, END_OFFSET.y, 0};
    tf.position(p);
    tv::Sequence s = tv::Tweens::NewSequence();
    s.Append(tv::Tweens::MoveY(tf, p.y + END_OFFSET.y, YIELD_TIP_TIME))
        .Join(tv::Tweens::Scale(tf, 1, YIELD_TIP_TIME))
        .SetEase(tv::Ease::OutBounce)
        .SetTarget(&tf)
        .OnComplete(guard([this, done = std::move(done)] {
            tipShakeInPlace();
            if (done) done();
        }));
}

void FoodCardSc::vwSettleTip(RunAction done) {
    tv::SceneObject* tip = addFoodTip_.get();
    if (!tip) {
        own(tv::Tweens::Delay(SETTLE_TIME).OnComplete(guard(std::move(done))));
        return;
    }
    tv::Transform& tf = tip->transform();
    // Ends the rise or the shake first; otherwise it would pull against the move to the counter.
    tv::Tweens::Kill(&tf);
    tv::Weak<tv::SceneObject> wt(tip);
    tv::Tweens::Move(tf, CardBoard::WorldPos(CardBoard::Ins().settlementPos), SETTLE_TIME)
        .SetTarget(&tf)
        .OnComplete(guard([this, wt, done = std::move(done)] {
            if (tv::SceneObject* t = wt.get()) CardBoard::Despawn(t);
            addFoodTip_.reset();
            // An exception from done is logged here and does not reach the tween code that called
            // it.
            try {
                if (done) done();
            } catch (const std::exception& e) {
                tv::Log::Error(std::string("settle failed: ") + e.what());
            }
        }));
}

void FoodCardSc::vwLeave(bool cleared, RunAction done) {
    tv::Sequence s = tv::Tweens::NewSequence();
    if (cleared) {
        // An empty step for the fades to join, so they start together whichever parts the card
        // has.
        s.AppendInterval(0);
        if (img) s.Join(tv::Tweens::Fade(*img, 0, FADE_TIME));
        if (nameText) s.Join(tv::Tweens::Fade(*nameText, 0, FADE_TIME));
        if (cardFrameImg) s.Join(tv::Tweens::Fade(*cardFrameImg, 0, FADE_TIME));
        if (tipNum) s.Join(tv::Tweens::Fade(*tipNum, 0, FADE_TIME));
        s.AppendInterval(0);
        // Fills up to FADE_TIME when no part could be faded: with a duration of 0 the whole time
        // is added, so done does not come early.
        if (s.Duration(false) < FADE_TIME) s.AppendInterval(FADE_TIME - s.Duration(false));
    } else {
        tv::Transform& tf = transform();
        // A card that was not cleared goes back to the camp, shrinking as it moves.
        s.Append(tv::Tweens::Move(tf, CardBoard::WorldPos(CardBoard::Ins().camp), LEAVE_TIME))
            .Join(tv::Tweens::Scale(tf, 0.1f, LEAVE_TIME));
    }
    s.OnComplete(guard(std::move(done)));
    own(s);
}

// Ends this use of the view. newUse comes first, so that guarded actions are void before anything
// is stopped, and the despawn comes last, when no tween or tip is tied to the card. Arrows,
// crosses and multiplier tips already under way play on.
void FoodCardSc::vwRelease() {
    newUse();
    killOwned();
    killShake();
    clearTip();
    isFlying = false;
    timeDelta = 0;
    // The wand is a child of the card and must go back on its own, or it would stay attached when
    // the card is reused.
    if (tv::SceneObject* w = wand_.get()) CardBoard::Despawn(w);
    wand_.reset();
    tv::Tweens::Kill(&transform());
    CardBoard::Despawn(&gameObject());
}

void FoodCardSc::OnDisable() {
    CardViewSc::OnDisable();
    // Keeps Update from leaving a trail if the card is disabled in mid-flight and later enabled
    // again.
    isFlying = false;
}

// ---- item cards ----

CardModel* ItemCrdViewSc::shownModel() const {
    return itemM();
}

void ItemCrdViewSc::InitFrame() {
    if (cardFrameImg) cardFrameImg->sprite("Img/other/ItemCard");
}

void ItemCrdViewSc::UpdatePickleTipVw() {
    ItemModelObj* m = itemM();
    if (!m || !tipNum) return;
    // The model's value is multiplied by 100 for display, so 0.5 stands for fifty percent.
    tipNum->text(tv::Fmt("{0}%", m->picklePer() * 100));
}

void ItemCrdViewSc::vwCounters() {
    ItemModelObj* m = itemM();
    const ItemCardCfgObj* c = m ? m->itemCfg() : nullptr;
    if (!c) return;
    // Compared by address: the same model object counts as already drawn, even if its contents
    // have changed.
    if (m != drawnFor_) {
        // A new model: drawn afresh; later redraws keep a grey icon and only renew the counters.
        drawnFor_ = m;
        resetView();
        drawCfg(c->Name, c->icoName);
    }
    if (!tipNum) return;
    // Shows progress towards the first target value: round 2 of 5 reads "2/5". The special names
    // below overwrite it when they apply.
    if (c->itemEff == ItemEff::AddFood && !c->effTargetArr.empty())
        tipNum->text(tv::Fmt("{0}/{1}", m->roundNum(), c->effTargetArr.front()));
    if (c->specialName == SpecialItemName::brewingBarrel)
        tipNum->text(std::to_string(m->totalCutFood()));
    else if (c->specialName == SpecialItemName::pickle)
        UpdatePickleTipVw();
}

tv::SceneObject* ItemCrdViewSc::spawnTip(int num) {
    clearTip();
    tv::SceneObject* tip =
        CardBoard::Spawn(num >= 0 ? PoolName::AddFoodTip : PoolName::CutFoodTip, &gameObject());
    if (!tip) return nullptr;
    addFoodTip_ = tip;
    SetTipText(tip, num >= 0 ? "+" + std::to_string(num) : std::to_string(num));
    return tip;
}

// Shows the tip as if it had already risen, at full size and shaking, with no animation to wait
// for.
void ItemCrdViewSc::vwTipAtRest(int num) {
    if (tv::SceneObject* tip = spawnTip(num)) {
        tip->transform().localScale({1, 1, 1});
        tip->transform().localPosition(START_OFFSET + END_OFFSET);
        tipShakeInPlace();
    }
}

void ItemCrdViewSc::vwTipRise(int num, RunAction done) {
    tv::SceneObject* tip = spawnTip(num);
    if (!tip) {
        own(tv::Tweens::Delay(YIELD_TIP_TIME).OnComplete(std::move(done)));
        return;
    }
    tv::Transform& tf = tip->transform();
    tf.localScale({0.4f, 0.4f, 0.4f});
    tf.localPosition(START_OFFSET);
    tv::Sequence s = tv::Tweens::NewSequence();
    // Climbs to the height that vwTipAtRest sets directly. The target lets clearTip stop the rise
    // together with the tip.
    s.Append(tv::Tweens::LocalMoveY(tf, START_OFFSET.y + END_OFFSET.y, YIELD_TIP_TIME))
        .Join(tv::Tweens::Scale(tf, 1, YIELD_TIP_TIME))
        .SetEase(tv::Ease::OutBounce)
        .SetTarget(&tf)
        .OnComplete([this, done = guard(std::move(done))] {
            tipShakeInPlace();
            if (done) done();
        });
}

void ItemCrdViewSc::vwGrey() {
    if (img) img->material(GREY_MATERIAL);
}

void ItemCrdViewSc::vwSettleTip(RunAction done) {
    // The tip leaves the card for the screen's layer, so the cell may be redrawn meanwhile.
    tv::SceneObject* tip = addFoodTip_.get();
    // The card gives up the tip before the move, so a later clearTip or spawnTip on this cell
    // cannot take it away in flight.
    addFoodTip_.reset();
    if (!tip) {
        // Neither owned nor guarded, like the move below: done must arrive even if the cell is
        // disabled or shows another card by then.
        tv::Tweens::Delay(SETTLE_TIME).OnComplete(std::move(done));
        return;
    }
    tv::Transform& tf = tip->transform();
    tv::Tweens::Kill(&tf);
    // Keeps the world position, so the tip does not jump when it changes parent.
    tip->SetParent(CardBoard::Ins().aniLayer.get(), true);
    tv::Weak<tv::SceneObject> wt(tip);
    tv::Tweens::Move(tf, CardBoard::WorldPos(CardBoard::Ins().settlementPos), SETTLE_TIME)
        .SetTarget(&tf)
        .OnComplete([wt, done = std::move(done)] {
            if (tv::SceneObject* t = wt.get()) CardBoard::Despawn(t);
            try {
                if (done) done();
            } catch (const std::exception& e) {
                tv::Log::Error(std::string("settle failed: ") + e.what());
            }
        });
}

// Both pile parts are optional; vwPile copes with either being absent.
void ItemCrdCellVwSc::Awake() {
    ItemCrdViewSc::Awake();
    if (tv::SceneObject* n = gameObject().Find("numTxt")) numTxt = n->GetComponent<tv::Text>();
    if (tv::SceneObject* b = gameObject().Find("numBg")) numBg = b;
}

void ItemCrdCellVwSc::vwPile() {
    if (!numTxt) return;
    ItemModelObj* m = itemM();
    const int n = m ? m->pileUpNum() : 0;
    // The count appears only from two upwards: 3 reads "×3", while 1, 0 or no model leaves the
    // text empty and hides the background.
    numTxt->text(n <= 1 ? std::string() : "×" + std::to_string(n));
    if (tv::SceneObject* b = numBg.get()) b->SetActive(n > 1);
}

void ItemCrdCellVwSc::OnDisable() {
    ItemCrdViewSc::OnDisable();
    // Comes before KillCard, so actions guarded during this showing are already void when the card
    // is dropped.
    newUse();
    KillCard();
}

// ---- registration ----

void RegisterLevelScreenComponents(tv::ComponentRegistry& r) {
    // Lists the concrete components only; the bases CardViewSc and TweenEffectSc are not
    // registered. A new view or effect of this screen needs its own line here.
    r.Register<FoodCardSc>();
    r.Register<ItemCrdViewSc>();
    r.Register<ItemCrdCellVwSc>();
    r.Register<ArrowAniSc>();
    r.Register<CrossAniSc>();
    r.Register<RotateWandSc>();
    r.Register<GreenOutLineSc>();
    r.Register<AfterImgSc>();
    r.Register<GrassAniSc>();
    r.Register<AddPeopelSc>();
    r.Register<BlackScrnEffSc>();
    r.Register<BlackScrnTxtEffSc>();
    r.Register<TipTxtEvtSc>();
}
