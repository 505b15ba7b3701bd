#pragma once
// The menus around a run on the shipped templates and tables: an in-memory record, the stamina
// service on a fixed clock, the UI scene and the menus' links into the level screen.
#include <functional>
#include <memory>
#include <string>

#include "UIFixture.h"
#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "platform/SaveStore.h"
#include "platform/engine/core/ui/Text.h"
#include "player/SaveData.h"
#include "rules/ThreadState.h"
#include "rules/meta/StrengthGOSc.h"
#include "ui/LevelPanel.h"
#include "ui/SampleRun.h"
#include "ui/StartPanel.h"

namespace uitest {

class MenuTest : public UITest {
  protected:
    void SetUp() override {
        CfgMgr::Ins();  // loaded on first use
        if (TheUtils::initFoods.empty()) TheUtils::Init();
        UITest::SetUp();
        ResetThreadState(3, 4);
        LevelPanel::ClearHooks();
        store = std::make_shared<tv::MemorySaveStore>();
        sample::FreshRecord(store);
        ASSERT_TRUE(LoadScene());
        RegisterStartMenus();
    }
    void TearDown() override {
        UITest::TearDown();
        LevelPanel::ClearHooks();
        ResetThreadState(3, 4);
        tv::SaveStore::SetCurrent(nullptr);
    }
    // Starts the stamina service on the record with `points` and `counted` seconds to the next.
    void Stamina(int points, int counted = 0) {
        SaveData& sd = SaveData::Ins();
        sd.curStrnNum = points;
        sd.strnCntTime = counted;
        sd.saveTime.clear();
        StrengthGOSc::Ins().SetNowFunc([] { return int64_t{0}; });
        StrengthGOSc::Ins().InitOnce(TheUtils::ADD_STRN_TIME, TheUtils::MAX_STRN_NUM, &sd);
    }
    const LvlCfgObj* Lvl(int id) { return &CfgMgr::Ins().lvlCfgObjs.at(id); }

    tv::SceneObject* Panel(const std::string& name) {
        for (tv::SceneObject* layer : {UIMgr::Ins().NormalTf.get(), UIMgr::Ins().dialogUI.get()})
            if (tv::SceneObject* o = layer ? layer->Find(name) : nullptr) return o;
        return nullptr;
    }
    bool Shown(const std::string& name) {
        tv::SceneObject* o = Panel(name);
        return o && o->activeInHierarchy();
    }
    // The first label at or under `path` of the panel.
    std::string Label(const std::string& panel, const std::string& path) {
        tv::SceneObject* p = Panel(panel);
        tv::SceneObject* o = p ? (path.empty() ? p : p->Find(path)) : nullptr;
        tv::Text* t = o ? o->GetComponentInChildren<tv::Text>(true) : nullptr;
        return t ? t->text() : "<none>";
    }
    bool Press(const std::string& panel, const std::string& path) {
        tv::SceneObject* p = Panel(panel);
        tv::SceneObject* o = p ? p->Find(path) : nullptr;
        return o && Click(o);
    }
    // Whether a label showing `s` is active anywhere under `o`.
    static bool HasText(const tv::SceneObject& o, const std::string& s) {
        if (!o.activeInHierarchy()) return false;
        if (auto* t = o.GetComponent<tv::Text>(); t && t->text() == s) return true;
        for (size_t i = 0; i < o.childCount(); ++i)
            if (HasText(*o.GetChild(i), s)) return true;
        return false;
    }
    bool TipShown(const std::string& s) { return HasText(*UIMgr::Ins().canvasTf.get(), s); }

    std::shared_ptr<tv::MemorySaveStore> store;
};

}  // namespace uitest
