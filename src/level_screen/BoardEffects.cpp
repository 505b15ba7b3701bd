/*
 * Runs the board's short effects and the two black screen fades by tweening the object each
 * component sits on. Enabling the object or calling its start method builds a sequence through
 * Play, whose completion runs the end action, hands the object back to the pool or starts the next
 * stage. The plain black fade chains two sequences through fadeBack and fadeEnd, while the text
 * banner stays black after the first until FadeOut is called. Both fades share one darkestAct per
 * thread, so a second fade on that thread sees the same action.
 */
#include "level_screen/BoardEffects.h"

#include <cmath>

#include "level_screen/CardBoard.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ui/Image.h"
#include "platform/engine/core/ui/Text.h"

// ---- one sequence at a time ----

tv::Sequence& TweenEffectSc::Play(tv::Action atEnd) {
    s.Kill();
    s = tv::Tweens::NewSequence();
    return s.OnComplete([this, atEnd = std::move(atEnd)] {
        // Cleared before atEnd runs, because atEnd may call Play again, as fadeBack does; clearing
        // afterwards would wipe the new sequence.
        s = tv::Sequence();
        if (atEnd) atEnd();
    });
}

void TweenEffectSc::Despawn() {
    CardBoard::Despawn(&gameObject());
}

void TweenEffectSc::OnDisable() {
    s.Kill();
}

// ---- arrow ----

void ArrowAniSc::startToMove(tv::Vec3 target, tv::Action onEnd) {
    tv::Transform& tf = transform();
    startV = tf.localPosition();
    // The poke covers a fifth of the way: from x 0 to a target at x 200 the arrow goes to x 40 and
    // back.
    endV = startV + (target - startV) * 0.2f;
    const tv::Vec3 d = target - startV;
    // Angle of the direction in degrees, so a target straight above gives 90.
    const float angle = std::atan2(d.y, d.x) * 180.0f / 3.1415927f;
    tf.localEulerAngles({0, 0, angle});
    Play([this, onEnd = std::move(onEnd)] {
        Despawn();
        if (onEnd) onEnd();
    })
        .Append(tv::Tweens::LocalMove(tf, endV, 0.2f))
        .Append(tv::Tweens::LocalMove(tf, startV, 0.5f))
        .SetLoops(2);
}

// ---- red cross ----

void CrossAniSc::OnEnable() {
    if (imgs.empty()) gameObject().GetComponentsInChildren<tv::Image>(imgs, true);
    Play([this] {
        // The action is read from _call at the end, not captured at the start, because vwCross
        // sets it after the spawn, when the blinking may already be set up. It is moved out first
        // so that it runs once.
        tv::Action call = std::move(_call);
        _call = nullptr;
        if (call) call();
        Despawn();
    })
        .AppendCallback([this] {
            for (tv::Image* im : imgs) im->alpha(1);
        })
        .AppendInterval(0.2f)
        .AppendCallback([this] {
            for (tv::Image* im : imgs) im->alpha(0);
        })
        .AppendInterval(0.2f)
        .SetLoops(4);
}

void CrossAniSc::OnDisable() {
    TweenEffectSc::OnDisable();
    // A cross disabled in mid-blink must not carry its action into its next use.
    _call = nullptr;
}

// ---- wand ----

void RotateWandSc::OnEnable() {
    if (!img) img = gameObject().GetComponentInChildren<tv::Image>(true);
    tv::Vec3 e = transform().localEulerAngles();
    e.z += 45;
    transform().localEulerAngles(e);
}

void RotateWandSc::Init(const std::string& icoName, int angle, tv::Action callBack) {
    if (img) img->sprite("Img/ico/" + icoName);
    tv::Transform& tf = transform();
    const float a = static_cast<float>(angle) * 3.1415927f / 180.0f;
    const tv::Vec3 p = tf.localPosition();
    // The strike goes against the direction of the angle: angle 0 moves the wand LEN to the left,
    // angle 90 moves it LEN down.
    const tv::Vec3 hit = p - tv::Vec3{std::cos(a), std::sin(a), 0} * LEN;
    // Only callBack runs at the end; the wand stays spawned until its card's vwRelease despawns
    // it.
    Play(std::move(callBack))
        .Append(tv::Tweens::LocalRotate(tf, {0, 0, static_cast<float>(angle)}, 0.4f))
        .Append(tv::Tweens::LocalMove(tf, hit, 0.4f).SetEase(tv::Ease::OutExpo))
        .AppendInterval(0.1f)
        .Append(tv::Tweens::LocalMove(tf, p, 0));
}

// ---- green outline ----

void GreenOutLineSc::OnEnable() {
    if (!img) img = gameObject().GetComponentInChildren<tv::Image>(true);
    if (!img) return;
    // Fade and scale start from full alpha and size, since the previous run left the outline
    // transparent and enlarged.
    img->alpha(1);
    transform().localScale({1, 1, 1});
    Play([this] { Despawn(); })
        .Append(tv::Tweens::Fade(*img, 0, time))
        .Join(tv::Tweens::Scale(transform(), 1.2f, time));
}

void GreenOutLineSc::OnDisable() {
    TweenEffectSc::OnDisable();
    if (img) img->alpha(1);
    transform().localScale({1, 1, 1});
}

// ---- after-image ----

void AfterImgSc::OnEnable() {
    if (!img) img = gameObject().GetComponentInChildren<tv::Image>(true);
    if (img) img->alpha(1);
}

void AfterImgSc::Update() {
    if (!img) return;
    // The step is per frame and not scaled by time: from alpha 1 the image lasts about 200 frames,
    // whatever the frame rate.
    const float a = img->alpha() - FADE_STEP;
    if (a <= 0) {
        CardBoard::Despawn(&gameObject());
        return;
    }
    img->alpha(a);
}

// ---- grass ----

void GrassAniSc::OnEnable() {
    tv::Transform& tf = transform();
    // Stretches in 0.2 s, snaps back with a zero-length step and rests 0.5 s. It loops without
    // end, so there is no end action and the base OnDisable stops it.
    Play(nullptr)
        .Append(tv::Tweens::ScaleY(tf, 1.3f, 0.2f))
        .Append(tv::Tweens::ScaleY(tf, 1, 0))
        .AppendInterval(0.5f)
        .SetLoops(-1)
        .SetUpdate(true);
}

// ---- arrival banner ----

void AddPeopelSc::Awake() {
    txt = gameObject().GetComponentInChildren<tv::Text>(true);
}

void AddPeopelSc::PlayAni(int num, tv::Action callBack) {
    if (!txt) txt = gameObject().GetComponentInChildren<tv::Text>(true);
    if (txt) txt->text("×" + std::to_string(num));
    tv::Transform& tf = transform();
    tv::Tweens::Kill(&tf);
    tv::Tweens::LocalMoveX(tf, 0, SLIDE_TIME).OnComplete([&tf, cb = std::move(callBack)] {
        // Only x goes back to rest, and it does so before the callback, which therefore finds the
        // banner already out of the way.
        tv::Vec3 p = tf.localPosition();
        p.x = REST_X;
        tf.localPosition(p);
        if (cb) cb();
    });
}

// ---- black fades ----

tv::Action& BlackScrnEffSc::darkestAct() {
    thread_local tv::Action act;
    return act;
}

tv::SceneObject* BlackScrnEffSc::Show(tv::SceneObject* parent) {
    return CardBoard::Spawn(PoolName::BlackScreenEff, parent);
}

void BlackScrnEffSc::OnEnable() {
    if (!img) img = gameObject().GetComponent<tv::Image>();
    transform().localPosition({});
    if (!img) return;
    img->color(tv::Color(0, 0, 0, 0));
    Play([this] { fadeBack(); }).Append(tv::Tweens::Fade(*img, 1, startFadeTime()));
}

void BlackScrnEffSc::fadeBack() {
    // Runs a copy, so the action may replace darkestAct while it is running; the stored one is
    // cleared in fadeEnd.
    tv::Action act = darkestAct();
    if (act) act();
    if (!img) return;
    Play([this] { fadeEnd(); }).Append(tv::Tweens::Fade(*img, 0, fadeTime()));
}

void BlackScrnEffSc::fadeEnd() {
    darkestAct() = nullptr;
    Despawn();
}

BlackScrnTxtEffSc* BlackScrnTxtEffSc::Spawn(tv::SceneObject* parent, const std::string& str,
                                            tv::Action atDarkest) {
    tv::SceneObject* o = CardBoard::Spawn(PoolName::BlackScrnTxtEff, parent);
    auto* b = o ? o->GetComponent<BlackScrnTxtEffSc>() : nullptr;
    if (!b) {
        tv::Log::Error("week banner: no BlackScrnTxtEff template");
        // Without a banner the action runs at once, so a caller waiting for the darkest moment
        // still goes on.
        if (atDarkest) atDarkest();
        return nullptr;
    }
    // Set after the spawn, yet in time: fadeBack reads both only once the fade to black is over.
    b->str = str;
    b->callBack = std::move(atDarkest);
    return b;
}

void BlackScrnTxtEffSc::OnEnable() {
    if (!txt) txt = gameObject().GetComponentInChildren<tv::Text>(true);
    if (txt) {
        txt->text("");
        txt->alpha(0);
    }
    BlackScrnEffSc::OnEnable();
}

void BlackScrnTxtEffSc::fadeBack() {
    // The darkest moment: the text shows and the screen goes on; FadeOut lightens it again.
    if (txt) {
        txt->text(str);
        txt->alpha(1);
    }
    // No new sequence starts here, so the screen stays black until FadeOut. The callback is taken
    // out first so that it runs once.
    tv::Action cb = std::move(callBack);
    callBack = nullptr;
    if (cb) cb();
}

void BlackScrnTxtEffSc::FadeOut(tv::Action done) {
    outDone = std::move(done);
    tv::Sequence& q = Play([this] { fadeEnd(); });
    q.AppendInterval(HOLD_TIME);
    if (txt) q.Append(tv::Tweens::Fade(*txt, 0, fadeTime()));
    // Copied when FadeOut is called; an action put in darkestAct later is not run by this fade.
    tv::Action act = darkestAct();
    q.InsertCallback(HOLD_TIME, [act] {
        if (act) act();
    });
    // Inserted at the same moment as the text fade, so both run side by side and the total stays
    // 1.5 + 1 = 2.5 s.
    if (img) q.Insert(HOLD_TIME, tv::Tweens::Fade(*img, 0, fadeTime()));
}

void BlackScrnTxtEffSc::fadeEnd() {
    darkestAct() = nullptr;
    // Moved out before Despawn, so the pooled banner keeps no old action when done runs.
    tv::Action done = std::move(outDone);
    outDone = nullptr;
    Despawn();
    if (done) done();
}

void TipTxtEvtSc::earthWorm() {
    tv::Log::Debug("12121");
}
