/*
 * Keeps one weak reference per thread to the holder object of the singleton components, and makes
 * a new holder once the old one is gone.
 */
#include "foundation/view/MonoSingletons.h"

#include <nlohmann/json.hpp>

#include "config/CfgMgrExample.h"
#include "foundation/YSingleton.h"
#include "platform/engine/core/ViewTemplate.h"

namespace tv {

namespace {
Weak<SceneObject>& Holder() {
    thread_local Weak<SceneObject> h;
    return h;
}
}  // namespace

SceneObject* MonoSingletonGO::go() {
    SceneObject* h = Holder().get();
    // An object already marked destroyed counts as missing, so GetOrCreate does not hand it out.
    return h && !h->isDestroyed() ? h : nullptr;
}

void MonoSingletonGO::go(SceneObject* holder) {
    Holder() = holder;
}

SceneObject& MonoSingletonGO::GetOrCreate() {
    if (SceneObject* h = go()) return *h;
    SceneObject* h = SceneObject::Create("MonoSingletonGO");
    Scene::Ins().DontDestroyOnLoad(h);
    Holder() = h;
    return *h;
}

void DemoMainParSc::ApplyProperties(const Json& j) {
    int p = static_cast<int>(demoPart);
    // p starts as the current part, so a missing number or one outside 0 to 2 changes nothing.
    if (props::Get(j, "demoPart", p) && p >= 0 && p <= 2) demoPart = static_cast<DemoPart>(p);
}

void DemoMainParSc::Start() {
    (void)YSingleton<CfgMgrExample>::Ins();
}

}  // namespace tv
