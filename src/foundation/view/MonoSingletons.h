#pragma once
// Single instances that are scene components.
//   YMonoSingleton<T>   Ins is the component while it is enabled, null otherwise.
//   MonoSgltnGOPrnt<T>  Ins makes the component on first need, on the shared holder object
//                       "MonoSingletonGO" (kept across scene changes); all such singletons share
//                       that holder.
// Per thread, as every single instance of the game.
#include <string>

#include "foundation/StepMgr.h"
#include "platform/Log.h"
#include "platform/engine/core/Scene.h"

namespace tv {

template <class T>
class YMonoSingleton : public Component {
  public:
    static T* Ins() { return ins_(); }

  protected:
    void OnEnable() override { ins_() = static_cast<T*>(this); }
    void OnDisable() override { ins_() = nullptr; }

  private:
    static T*& ins_() {
        thread_local T* p = nullptr;
        return p;
    }
};

class MonoSingletonGO {
  public:
    // The holder object, or null when it was never made or has been destroyed.
    static SceneObject* go();
    static void go(SceneObject* holder);
    // The holder, made (and kept across scene changes) when missing.
    static SceneObject& GetOrCreate();
};

template <class T>
class MonoSgltnGOPrnt : public Component {
  public:
    static T& Ins() {
        if (T* t = instance().get()) return *t;
        SceneObject& holder = MonoSingletonGO::GetOrCreate();
        T* t = holder.AddComponent<T>();
        instance() = t;
        return *t;
    }
    static bool HasIns() { return instance().get() != nullptr; }
    static bool& destroyOnLoad() {
        thread_local bool d = false;
        return d;
    }
    // Subscribes OnActiveSceneChanged to the scene's change notification. (The handler is not
    // called OnSceneChanged: that name is the per-component hook every component already has.)
    static uint64_t AddSceneChangedEvent() {
        return Scene::Ins().AddSceneChangedListener(
            [](const std::string& a, const std::string& b) { OnActiveSceneChanged(a, b); });
    }
    static void OnActiveSceneChanged(const std::string&, const std::string&) {
        if (!destroyOnLoad()) return;
        T* t = instance().get();
        if (!t) return;
        SceneObject::Destroy(t);
        Scene::Ins().FlushDestroyed();
        Log::Info(instance().get() == nullptr ? "True" : "False");
    }

  protected:
    static Weak<T>& instance() {
        thread_local Weak<T> w;
        return w;
    }
};

// Touches the example configuration manager when it starts.
class DemoMainParSc : public Component {
    TV_COMPONENT(DemoMainParSc)
  public:
    DemoPart demoPart = DemoPart::第1阶段;
    void ApplyProperties(const Json& j) override;

  protected:
    void Start() override;
};

}  // namespace tv
