/*
 * Builds the first screen in a fixed order: canvas, notice sink, registrations, backdrop, and last
 * the object whose MainSc is handed back to the caller.
 */
#include "foundation/startup/StartupScene.h"

#include "foundation/RunNotice.h"
#include "foundation/startup/MainSc.h"
#include "foundation/startup/VerTxtSc.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ViewTemplate.h"
#include "ui/StartPanel.h"
#include "ui/TipWordTextSc.h"
#include "ui/UIMgr.h"
#include "ui/UIScene.h"

MainSc* StartupScene::Load() {
    UIScene::Load();
    RunNotice::sink(&TipWordNoticeSink::Ins());  // the game's one notice channel, for every screen
    RegisterStartMenus();
    // Registered ahead of Instantiate, so that a template naming this component can find its type.
    tv::ComponentRegistry::Ins().Register<VerTxtSc>();
    tv::ViewTemplate::Instantiate(BACKDROP, UIMgr::Ins().NormalTf.get());
    tv::SceneObject* main = tv::SceneObject::Create("Main");
    return main->AddComponent<MainSc>();
}
