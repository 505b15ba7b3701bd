/*
 * Floats short notices up the screen and recycles them through the UI pool. FloatNotice spawns a
 * label under the canvas, sets its text and a small random x, and starts Rise, which moves it and
 * returns it to the pool at the end. ShowIn and MoveAfloat call Rise again to put a notice on
 * another path. All of this needs UIMgr's pool; without it a notice is logged and dropped.
 */
#include "ui/TipWordTextSc.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/engine/core/ObjectPool.h"
#include "platform/engine/core/tween/Tween.h"
#include "platform/engine/core/ui/Text.h"
#include "ui/UIMgr.h"

namespace {

constexpr float RISE_TO = 300;

void Rise(tv::SceneObject* o, float fromY, float toY, float time) {
    tv::Transform& tf = o->transform();
    // A notice may already be rising, as in ShowIn and MoveAfloat. Two tweens would fight over its
    // y, and the earlier one would despawn it too soon.
    tv::Tweens::Kill(&tf);
    const tv::Vec3 p = tf.localPosition();
    tf.localPosition({p.x, fromY, 0});
    tv::Weak<tv::SceneObject> self(o);
    tv::Tweens::LocalMoveY(tf, toY, time).OnComplete([self] {
        // Both the notice and the pool may be gone by the time the tween ends, so each is looked
        // up here.
        tv::SceneObject* s = self.get();
        if (tv::ObjectPool* pool = tv::ObjectPool::Get(UIMgr::UI_POOL_NAME); pool && s)
            pool->Despawn(s);
    });
}

tv::SceneObject* FloatNotice(const std::string& templateName, const std::string& str, float time) {
    UIMgr& mgr = UIMgr::Ins();
    if (!mgr.uiPool) {
        tv::Log::Error("notice \"" + str + "\": no pool " + UIMgr::UI_POOL_NAME);
        return nullptr;
    }
    tv::SceneObject* o = mgr.uiPool->Spawn(templateName, mgr.canvasTf.get());
    if (!o) return nullptr;
    if (tv::Text* t = o->GetComponentInChildren<tv::Text>(true)) t->text(str);
    o->transform().localPosition({tv::CosmeticRandom().Range(-5.0f, 5.0f), 0, 0});
    Rise(o, 0, RISE_TO, time);
    return o;
}

}  // namespace

tv::SceneObject* TipWordTextSc::Show(const std::string& str, float _time) {
    return FloatNotice(TIP_WORD_NM, str, _time);
}

tv::SceneObject* TipWordTextSc::ShowIn(const std::string& str, float time, float fromY, float toY) {
    tv::SceneObject* o = FloatNotice(TIP_WORD_NM, str, time);
    // Replaces the standard rise that FloatNotice has just started.
    if (o) Rise(o, fromY, toY, time);
    return o;
}

TipWordNoticeSink& TipWordNoticeSink::Ins() {
    thread_local TipWordNoticeSink sink;
    return sink;
}

tv::SceneObject* TipWordSc::Show(const std::string& str, float _time) {
    return FloatNotice(TIP_WORD_NM, str, _time);
}

float TipWordTextSc::MoveAfloat(float fromY, float toY, float time) {
    UIMgr& mgr = UIMgr::Ins();
    tv::SceneObject* canvas = mgr.canvasTf.get();
    float least = 1;
    if (!canvas) return least;
    for (size_t i = 0; i < canvas->childCount(); ++i) {
        tv::SceneObject* o = canvas->GetChild(i);
        if (!o->activeSelf() || (o->name() != TIP_WORD_NM && o->name() != TipWordSc::TIP_WORD_NM))
            continue;
        // Keeps how far it has risen and the time it has left.
        const float done = std::clamp(o->transform().localPosition().y / RISE_TO, 0.0f, 1.0f);
        // A notice at y 120 has done = 0.4. In a lane from 100 to 400 with time 2 it restarts at
        // 220 and takes 1.2 to reach 400.
        Rise(o, fromY + (toY - fromY) * done, toY, time * (1 - done));
        least = std::min(least, done);
    }
    return least;
}
