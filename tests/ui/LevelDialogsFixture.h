#pragma once
// A level screen on the real meal page and result dialogs, on a record in memory whose every write
// is kept, with a stand-in ad player; clicks go to objects by path.
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UIFixture.h"
#include "config/CfgMgr.h"
#include "config/LevelCfg.h"
#include "config/TheUtils.h"
#include "platform/Random.h"
#include "platform/SaveStore.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"
#include "player/SaveData.h"
#include "rules/LevelModel.h"
#include "rules/sim/SimPolicy.h"
#include "ui/LevelChoosePanel.h"
#include "ui/LevelDialogs.h"
#include "ui/LevelPanel.h"
#include "ui/RewardVideo.h"
#include "ui/SampleRun.h"

namespace dlgtest {

// What one write of the record held.
struct Written {
    int passedLvlNum = 0, curLvlNum = 0, diamond = 0, eatOpen = 0;
    nlohmann::json endlessRec;
};

class RecordingStore : public tv::MemorySaveStore {
  public:
    void Write(const std::string& label, const std::string& text) override {
        tv::MemorySaveStore::Write(label, text);
        const nlohmann::json j = nlohmann::json::parse(text);
        writes.push_back({j.value("passedLvlNum", -1), j.value("curLvlNum", -1),
                          j.value("diamond", -1), j.value("eatOpen", -1),
                          j.value("endlessRec", nlohmann::json::object())});
    }
    std::vector<Written> writes;
};

class LevelDialogsTest : public uitest::UITest {
  protected:
    void SetUp() override {
        CfgMgr::Ins();
        if (TheUtils::initFoods.empty()) TheUtils::Init();
        UITest::SetUp();
        LevelPanel::ClearHooks();
        ASSERT_TRUE(LoadScene());
        RewardVideo::Install([this](RewardVideo::Reward r) {
            ++adsPlayed;
            pendingAd = std::move(r);
        });
    }
    void TearDown() override {
        if (LevelPanel* p = LevelPanel::Ins()) {
            p->logic().CancelTimers();
            p->lvlMdl().CancelTimers();
        }
        RewardVideo::Install(nullptr);
        UITest::TearDown();
    }

    // A new run of `lvl` with `passed` levels passed, on the real dialogs.
    LevelPanel* Enter(int lvl, int passed) {
        tv::GameClock::Ins().Reset();
        store = std::make_shared<RecordingStore>();
        sample::RunRecord(lvl, 5, store).passedLvlNum = passed;
        LevelPanel* p = UIMgr::GU<LevelPanel>();
        if (!p) return nullptr;
        p->runDialogs(&LevelDialogs::Ins());
        p->headlessOffer().policy(
            [this, p](const OfferInfo& info) { return greedy.ChooseOffer(info, p->lvlMdl()); });
        p->OnEnter(false);
        if (auto* list = UIMgr::GU<LevelChoosePanel>()) list->OnExit();
        store->writes.clear();
        return p;
    }
    // The week's meal with `stock` in store, in week `week`; the eat button pressed.
    void EatInWeek(LevelPanel* p, int week, int stock) {
        SaveData::Ins().curWeekNum = week;
        p->lvlMdl().currStockNum(stock);
        LevelDialogs::Ins().OpenEatPanel();
        Run(0.5);
        ASSERT_TRUE(Click(Find("EatPanel/all/eatBtn")));
        Run(1.3);  // the meal takes 1 s of game time
    }

    // An object under the canvas by path from its panel's root ("PassLvlDlg/adBtn").
    tv::SceneObject* Find(const std::string& path) {
        tv::SceneObject* c = UIMgr::Ins().canvasTf.get();
        for (const char* layer : {"DialogUI/", "UINormal/"})
            if (tv::SceneObject* o = c->Find(layer + path)) return o;
        return nullptr;
    }
    bool Shown(const std::string& path) {
        tv::SceneObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    std::string Label(const std::string& path) {
        tv::SceneObject* o = Find(path);
        tv::Text* t = o ? o->GetComponentInChildren<tv::Text>(true) : nullptr;
        return t ? t->text() : "<none>";
    }
    bool LevelListShown() { return Shown("LevelChoosePanel"); }
    // The ad finishes and rewards.
    void FinishAd() {
        if (auto r = std::exchange(pendingAd, nullptr)) r();
    }

    std::shared_ptr<RecordingStore> store;
    GreedyPolicy greedy;
    int adsPlayed = 0;
    RewardVideo::Reward pendingAd;
};

}  // namespace dlgtest
