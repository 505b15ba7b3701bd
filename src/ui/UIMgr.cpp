/*
 * Builds panels from their templates and caches them by class name for the header's GetUI,
 * ShowPanel and ClosePanel. The constructor takes its canvas, layer and pool handles from the
 * scene once, so the canvas has to be loaded before this manager is first used. A panel is cached
 * just after it passes the checks and sits in its layer.
 */
#include "ui/UIMgr.h"

#include "platform/Log.h"
#include "platform/engine/core/Scene.h"
#include "ui/PanelLog.h"
#include "ui/UISysDefine.h"
#include "ui/YResource.h"

UIMgr::UIMgr() {
    tv::SceneObject* canvas = tv::Scene::Ins().Find(UISysDefine::SYS_CANVAS_NODE_NAME);
    canvasTf = canvas;
    if (canvas) {
        NormalTf = canvas->Find(UISysDefine::SYS_CANVAS_NORMAL_NODE_NAME);
        dialogUI = canvas->Find("DialogUI");
    }
    uiPool = tv::ObjectPool::Get(UI_POOL_NAME);
}

BasePanel* UIMgr::loadUIPanel(const std::string& tName) {
    std::unique_ptr<tv::SceneObject> tmpl =
        YResource::LoadRes<tv::SceneObject>(tName, YResource::MatchMode::UIPanel);
    tv::SceneObject* canvas = canvasTf.get();
    // Creating the clone runs the panel's creation step (its buttons are wired then).
    tv::SceneObject* clone = tmpl ? tv::SceneObject::Attach(std::move(tmpl), nullptr) : nullptr;
    // The clone exists as a scene root by now, so a missing canvas means destroying it here;
    // otherwise it would stay in the scene with no owner.
    if (!canvas || !clone) {
        panellog::CloneMissing("UIMgr", tName);
        if (clone) tv::SceneObject::Destroy(clone);
        return nullptr;
    }
    BasePanel* panel = clone->GetComponent<BasePanel>();
    if (!panel) {
        panellog::NoBasePanel("UIMgr", tName);
        // Not left behind as a stray root of the scene.
        tv::SceneObject::Destroy(clone);
        return nullptr;
    }
    // The second SetParent argument chooses which placement survives: true keeps the world
    // placement for dialogs, false keeps the local one, so a full screen is laid out relative to
    // its layer.
    if (dynamic_cast<DialogPanel*>(panel))
        clone->SetParent(dialogUI.get(), true);
    else
        clone->SetParent(NormalTf.get(), false);
    clone->SetActive(false);
    // Failed loads return before this point and leave no entry, so the next request tries again.
    uiCacheDics[tName] = panel;
    return panel;
}

BasePanel* UIMgr::loadUIPanelToCachDic(const std::string& typeName) {
    auto it = uiCacheDics.find(typeName);
    if (it != uiCacheDics.end()) return it->second.get();
    return loadUIPanel(typeName);
}
