#pragma once
// UI tests run on a copy of the shipped view templates in a temp assets root, to which a test adds
// templates of its own; the UI scene ("Canvas", its layers and the pool) is loaded from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/engine/core/AssetRoot.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/ObjectPool.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/tween/Tween.h"
#include "platform/engine/core/ui/EventSystem.h"
#include "support/TestSupport.h"
#include "ui/MessageTip.h"
#include "ui/UIMaskMgr.h"
#include "ui/UIMgr.h"
#include "ui/UIMgrOld.h"
#include "ui/UIScene.h"

namespace uitest {

inline void ResetUI() {
    MessageTip::Dispose();
    UIMgr::Dispose();
    UIMgrOld::Dispose();
    UIMaskMgr::Dispose();
    tv::ResetEngine();
}

class UITest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetUI();
        std::filesystem::create_directories(assets.path() / "Ferrox");
        std::filesystem::copy(tvtest::AssetsDir() / "Ferrox" / "Prefab",
                              assets.path() / "Ferrox" / "Prefab",
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy(tvtest::AssetsDir() / "Img", assets.path() / "Img",
                              std::filesystem::copy_options::recursive);  // the icon table
        tv::AssetRoot::Set(assets.path());
        RegisterUIComponents();
    }
    void TearDown() override {
        ResetUI();
        tv::AssetRoot::Set(tv::AssetsRoot());
    }

    // Writes a template under the temp assets root ("Ferrox/Prefab/UIPanel/X").
    void Template(const std::string& path, const std::string& json) {
        auto p = assets.path() / (path + ".json");
        std::filesystem::create_directories(p.parent_path());
        tvtest::WriteFile(p, json);
    }
    // A panel template: a root of that name with the given components and children (JSON text).
    void PanelTemplate(const std::string& name, const std::string& components,
                       const std::string& children = "[]", const std::string& size = "[600, 400]") {
        Template("Ferrox/Prefab/UIPanel/" + name,
                 R"({"name": ")" + name + R"(", "rect": {"size": )" + size +
                     R"(}, "components": )" + components + R"(, "children": )" + children + "}");
    }
    tv::SceneObject* LoadScene() { return UIScene::Load(); }

    tv::Scene& scene() { return tv::Scene::Ins(); }
    tv::GameClock& clock() { return tv::GameClock::Ins(); }
    tv::ObjectPool& pool() { return *tv::ObjectPool::Get(UIMgr::UI_POOL_NAME); }
    // Frames of 1/60 s of real time.
    void Run(double seconds) {
        const int n = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < n; ++i) scene().Tick(1.0 / 60);
    }
    bool Click(tv::SceneObject* o) { return tv::EventSystem::Ins().ClickObject(o); }

    tvtest::TempDir assets;
};

// A button child named `name` with a label.
inline std::string ButtonJson(const std::string& name, const std::string& pos = "[0, 0, 0]") {
    return R"({"name": ")" + name +
           R"(", "rect": {"size": [200, 96]}, "transform": {"position": )" + pos +
           R"(}, "components": [{"type": "Image"}, {"type": "Button"}], "children": [{"name": "Text", "rect": {"size": [190, 90]}, "components": [{"type": "Text", "raycastTarget": false}]}]})";
}

}  // namespace uitest
