#pragma once
// The panel manager: makes each panel from its view template the first time it is asked for,
// keeps that one instance, places it in its layer and hands it out by class. Pool panels (strict
// subclasses of PoolPanel) are spawned anew from the UI pool at every request instead.
//
//   PoolPanel subclass   spawned from uiPool under "DialogUI"   a new one per request
//   DialogPanel          "DialogUI", keeping its world placement   one, cached
//   any other BasePanel  "UINormal", keeping its local placement   one, cached
//
// The key of a panel, and the name of its template under "Ferrox/Prefab/UIPanel/", is its class
// name (T::kTypeName). It reads the scene ("Canvas", its layers, the pool "UI_POOL_NAME") once,
// when it is first used. It neither opens nor closes panels by itself.
#include <string>
#include <type_traits>
#include <unordered_map>

#include "foundation/YSingleton.h"
#include "platform/Log.h"
#include "platform/engine/core/ObjectPool.h"
#include "platform/engine/core/SceneObject.h"
#include "ui/BasePanel.h"
#include "ui/DialogPanel.h"
#include "ui/PoolPanel.h"

class UIMgr : public YSingleton<UIMgr> {
  public:
    static inline const std::string UI_POOL_NAME = "UI_POOL_NAME";

    UIMgr();

    // "Canvas"; the floating tips are spawned directly under it.
    tv::Weak<tv::SceneObject> canvasTf;
    // "UINormal": full screens.
    tv::Weak<tv::SceneObject> NormalTf;
    // "DialogUI": dialogs, pool panels and their masks.
    tv::Weak<tv::SceneObject> dialogUI;
    // The one pool of views; null when the scene has none.
    tv::ObjectPool* uiPool = nullptr;

    template <class T>
    static T* GU() {
        return Ins().GetUI<T>();
    }

    // The panel, made on first use; null when it cannot be made.
    template <class T>
    T* GetUI();
    // OnEnter of the panel; logs "面板为空！！" when there is none.
    template <class T>
    void ShowPanel();
    template <class T>
    void ClosePanel();
    // DestoryPanel, and forgets it: the next request loads a fresh one.
    template <class T>
    void Destroy();

    void Init() {}

    // Whether a panel of that key is cached (for tests and tools).
    bool IsCached(const std::string& key) const { return uiCacheDics.count(key) != 0; }

  private:
    template <class T>
    static constexpr void CheckPanelClass() {
        static_assert(std::is_base_of_v<BasePanel, T>, "panels derive from BasePanel");
        // Its own registry name, or the key would be a base class's.
        static_assert(std::is_same_v<decltype(&T::typeName), const char* (T::*)() const>,
                      "a panel class declares TV_COMPONENT(ItsName)");
    }
    BasePanel* loadUIPanel(const std::string& tName);
    BasePanel* loadUIPanelToCachDic(const std::string& typeName);

    std::unordered_map<std::string, tv::Weak<BasePanel>> uiCacheDics;
};

template <class T>
T* UIMgr::GetUI() {
    CheckPanelClass<T>();
    const std::string key = T::kTypeName;
    if constexpr (std::is_base_of_v<PoolPanel, T> && !std::is_same_v<PoolPanel, T>) {
        tv::SceneObject* o = uiPool ? uiPool->Spawn(key, dialogUI.get()) : nullptr;
        return o ? o->GetComponent<T>() : nullptr;
    } else {
        try {
            if (!uiCacheDics.count(key)) loadUIPanel(key);
            auto it = uiCacheDics.find(key);
            if (it == uiCacheDics.end()) return nullptr;
            return dynamic_cast<T*>(it->second.get());
        } catch (...) {
            return nullptr;
        }
    }
}

template <class T>
void UIMgr::ShowPanel() {
    T* p = GetUI<T>();
    if (!p) {
        tv::Log::Info("面板为空！！");
        return;
    }
    p->OnEnter();
}

template <class T>
void UIMgr::ClosePanel() {
    if (T* p = GetUI<T>()) p->OnExit();
}

template <class T>
void UIMgr::Destroy() {
    if (T* p = GetUI<T>()) p->DestoryPanel();
    uiCacheDics.erase(T::kTypeName);
}
