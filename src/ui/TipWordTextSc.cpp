#include "ui/TipWordTextSc.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/engine/core/ObjectPool.h"
#include "platform/engine/core/tween/Tween.h"
#include "platform/engine/core/ui/Text.h"
#include "ui/UIMgr.h"

namespace {

tv::SceneObject* FloatNotice(const std::string& templateName, const std::string& str, float time) {
    UIMgr& mgr = UIMgr::Ins();
    if (!mgr.uiPool) {
        tv::Log::Error("notice \"" + str + "\": no pool " + UIMgr::UI_POOL_NAME);
        return nullptr;
    }
    tv::SceneObject* o = mgr.uiPool->Spawn(templateName, mgr.canvasTf.get());
    if (!o) return nullptr;
    if (tv::Text* t = o->GetComponentInChildren<tv::Text>(true)) t->text(str);
    tv::Transform& tf = o->transform();
    tv::Tweens::Kill(&tf);
    tf.localPosition({tv::CosmeticRandom().Range(-5.0f, 5.0f), 0, 0});
    tv::Weak<tv::SceneObject> self(o);
    tv::Tweens::LocalMoveY(tf, 300, time).OnComplete([self] {
        tv::SceneObject* s = self.get();
        if (tv::ObjectPool* pool = tv::ObjectPool::Get(UIMgr::UI_POOL_NAME); pool && s)
            pool->Despawn(s);
    });
    return o;
}

}  // namespace

tv::SceneObject* TipWordTextSc::Show(const std::string& str, float _time) {
    return FloatNotice(TIP_WORD_NM, str, _time);
}

TipWordNoticeSink& TipWordNoticeSink::Ins() {
    thread_local TipWordNoticeSink sink;
    return sink;
}

tv::SceneObject* TipWordSc::Show(const std::string& str, float _time) {
    return FloatNotice(TIP_WORD_NM, str, _time);
}
