/*
 * Brings up the canvas that the panel managers search, together with the view pool. Load registers
 * the component types, then builds the canvas from its template; UIPoolSc, a component in that
 * template, reads its template list in ApplyProperties and hands it to the pool in Awake. UIMgr
 * takes its canvas and pool handles once, when constructed, so Load has to run before UIMgr is
 * first used.
 */
#include "ui/UIScene.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "level_screen/CardViewSc.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/ObjectPool.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/ViewTemplate.h"
#include "ui/AddCardPanel.h"
#include "ui/BasePanel.h"
#include "ui/CampPanel.h"
#include "ui/DialogPanel.h"
#include "ui/ItemCellSc.h"
#include "ui/LevelDialogs.h"
#include "ui/LevelPanel.h"
#include "ui/PoolPanel.h"
#include "ui/RewardDlgs.h"
#include "ui/SlidePanel.h"
#include "ui/SonTxtSc.h"
#include "ui/StartPanel.h"
#include "ui/SwitchBtnGroupSc.h"
#include "ui/TextProQuad.h"
#include "ui/TipDadDlg.h"
#include "ui/TipWordTextSc.h"
#include "ui/UIMaskMgr.h"
#include "ui/UISysDefine.h"
#include "ui/YListSc.h"
#include "ui/YScrollListSc.h"

void UIPoolSc::ApplyProperties(const tv::Json& j) {
    tv::props::Get(j, "pool", pool);
    // A list given in the data replaces the current one entirely. If "templates" is absent or is
    // not an object the current list stays, and entries whose value is not a string are skipped.
    if (auto it = j.find("templates"); it != j.end() && it->is_object()) {
        templates.clear();
        for (auto e = it->begin(); e != it->end(); ++e)
            if (e.value().is_string())
                templates.emplace_back(e.key(), e.value().get<std::string>());
    }
}

void UIPoolSc::Awake() {
    tv::ObjectPool& p = tv::ObjectPool::GetOrCreate(pool);
    // The pool is fetched or created by name and may already hold some of these templates; a name
    // it knows keeps its existing template, even if the path here differs.
    for (const auto& [name, path] : templates)
        if (!p.HasTemplate(name)) p.AddTemplateFromResource(name, path);
}

tv::SceneObject* UIScene::Load() {
    // Registration comes first because the view template names its components, and they can be
    // created by name only once the registry knows them.
    RegisterUIComponents();
    tv::Scene& scene = tv::Scene::Ins();
    if (tv::SceneObject* c = scene.Find(UISysDefine::SYS_CANVAS_NODE_NAME)) {
        // An existing canvas is reused only if both layers that UIMgr parents panels to are there.
        // Adding a second "Canvas" beside an incomplete one would make lookups by name ambiguous,
        // hence the exception.
        if (c->Find(UISysDefine::SYS_CANVAS_NORMAL_NODE_NAME) && c->Find("DialogUI")) return c;
        throw std::runtime_error("a Canvas without the UI layers is already in the scene");
    }
    return scene.AddRoot(tv::ViewTemplate::Load(SCENE_PATH));
}

void RegisterUIComponents(tv::ComponentRegistry& r) {
    RegisterLevelScreenComponents(r);
    r.Register<BasePanel>();
    r.Register<DialogPanel>();
    r.Register<SlidePanel>();
    r.Register<PoolPanel>();
    r.Register<TipDadDlg>();
    r.Register<TipDlg>();
    r.Register<YListSc>();
    r.Register<YCellParSc>();
    r.Register<StarListSc>();
    r.Register<SwitchBtnGroupSc>();
    r.Register<ToggleBtnTxtSc>();
    r.Register<ToggleBtnSc>();
    r.Register<SonTxtSc>();
    r.Register<ImgAndTxtSc>();
    r.Register<YScrollListSc>();
    r.Register<CellSc>();
    r.Register<LevelPanel>();
    r.Register<ItemCellSc>();
    r.Register<AddCardPanel>();
    r.Register<AddCardCell>();
    RegisterLevelDialogComponents(r);
    r.Register<TipWordTextSc>();
    r.Register<TipWordSc>();
    r.Register<UICamera>();
    r.Register<UIPoolSc>();
    RegisterStartMenuComponents(r);
    TextProQuad::RegisterTypes(r);
    RegisterMetaComponents(r);
    RegisterCampComponents(r);
}

void RegisterUIComponents() {
    tv::ComponentRegistry& r = tv::ComponentRegistry::Ins();
    // UIPoolSc stands for the whole set: if its name is registered, the full list is taken as
    // done. The overload with a parameter has no such check and registers into whichever registry
    // it is given.
    if (!r.Has(UIPoolSc::kTypeName)) RegisterUIComponents(r);
}
