/*
 * Gives the camp and card detail tests a scene, a restartable run and static readers that turn
 * scene objects into comparable strings. Setup goes from the card tables to the scene to the
 * hooks; Start then builds a run and points the global notice sink at the fixture's recorder.
 * Teardown ends the run first, clears the global hooks and the sink, and leaves the scene for
 * last.
 */
#pragma once
// The camp page's and the card details' tests: the UI scene and a sample run in memory, notices
// recorded, and helpers to read what the player sees.
#include <memory>
#include <string>
#include <vector>

#include "UIFixture.h"
#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "foundation/RunNotice.h"
#include "level_screen/CardViewSc.h"
#include "platform/Random.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"
#include "ui/CampPanel.h"
#include "ui/CampSample.h"
#include "ui/CardDetail.h"
#include "ui/LevelPanel.h"

namespace camptest {

// Keeps the texts in order of arrival and ignores the float argument.
struct Notices : INoticeSink {
    std::vector<std::string> shown;
    void Show(const std::string& str, float) override { shown.push_back(str); }
};

class CampTest : public uitest::UITest {
  protected:
    void SetUp() override {
        CfgMgr::Ins();
        // The tables outlive a single test, so Init runs only while the list is still empty.
        if (TheUtils::initFoods.empty()) TheUtils::Init();
        UITest::SetUp();
        ASSERT_TRUE(LoadScene());
        InstallCampHooks();
    }
    void TearDown() override {
        run.reset();
        LevelPanel::ClearHooks();
        CardViewSc::SetTapHook({});
        // The sink points into this fixture object; left set, a later notice would be written to a
        // destroyed recorder.
        RunNotice::sink(nullptr);
        UITest::TearDown();
    }
    // A fresh sample run (the earlier one ended), its notices recorded.
    CampSampleRun& Start(const std::vector<int>* deck = nullptr,
                         const std::vector<int>* cleared = nullptr, uint64_t seed = 7) {
        // Without this reset, the assignment below would build the new run while the old one was
        // alive and destroy the old one afterwards.
        run.reset();
        // Seeded before the run is built, so that random draws made during construction repeat
        // too.
        tv::GlobalRandom().Seed(seed);
        run = std::make_unique<CampSampleRun>(deck, cleared);
        // Emptied after construction, so notices from the earlier run or from building this one do
        // not count.
        notices.shown.clear();
        RunNotice::sink(&notices);
        return *run;
    }

  public:
    static std::string TextAt(tv::SceneObject* root, const std::string& path) {
        tv::SceneObject* o = root ? root->Find(path) : nullptr;
        auto* t = o ? o->GetComponentInChildren<tv::Text>(true) : nullptr;
        return t ? t->text() : "<none>";
    }
    // The active cells of a list, in order.
    static std::vector<tv::SceneObject*> Cells(YListSc* list) {
        std::vector<tv::SceneObject*> out;
        for (YCellParSc* c : list->viewList())
            if (c->gameObject().activeInHierarchy()) out.push_back(&c->gameObject());
        return out;
    }
    // A cell can carry both kinds of view. The food view counts only when it has a model;
    // otherwise the item view's name is read.
    static std::string CardName(tv::SceneObject* cell) {
        auto* v = cell->GetComponent<FoodCardSc>();
        if (v && v->shownModel()) return v->nameText->text();
        auto* iv = cell->GetComponent<ItemCrdViewSc>();
        return iv && iv->nameText ? iv->nameText->text() : "<none>";
    }

  protected:
    // The detail dialogs open now, newest last.
    std::vector<DetailDadPanel*> OpenDetails() {
        std::vector<DetailDadPanel*> out;
        tv::SceneObject* layer = UIMgr::Ins().dialogUI.get();
        for (size_t i = 0; layer && i < layer->childCount(); ++i)
            if (auto* d = layer->GetChild(i)->GetComponent<DetailDadPanel>();
                d && d->gameObject().activeSelf())
                out.push_back(d);
        return out;
    }
    static const ICardCfg& Food(int id) { return CfgMgr::Ins().foodCardCfgObjs.at(id); }
    static const ICardCfg& Item(int id) { return CfgMgr::Ins().itemCardCfgObjs.at(id); }

    // Null until Start is called.
    std::unique_ptr<CampSampleRun> run;
    Notices notices;
};

}  // namespace camptest
