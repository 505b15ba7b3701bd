#pragma once
// The talent screen's and the reward dialogs' tests: the UI scene on the shipped tables, a fresh
// record in memory, and an ad network that plays only when told and reports only what the test
// says.
#include <string>
#include <vector>

#include "UIFixture.h"
#include "ads/AdMgr.h"
#include "ads/IAdSdk.h"
#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "foundation/RunNotice.h"
#include "platform/SaveStore.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"
#include "player/SaveData.h"
#include "rules/ThreadState.h"
#include "rules/meta/StrengthGOSc.h"
#include "ui/RewardVideo.h"
#include "ui/SampleRun.h"
#include "ui/TipWordTextSc.h"

namespace metatest {

struct FakeAds : IAdSdk {
    int played = 0;
    int loads = 0;
    void PlayVideo() override { ++played; }
    void LoadAd() override { ++loads; }
};

class MetaTest : public uitest::UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        ResetThreadState(5, 1005);
        sample::LoadTables();
        sample::FreshRecord();
        LoadScene();
        AdMgr::Ins().Init(&SaveData::Ins(), &ads);
        AdMgr::Ins().OnAdCache();
    }
    void TearDown() override {
        RewardVideo::Install(nullptr);
        AdMgr::Dispose();
        ResetThreadState(5, 1005);
        UITest::TearDown();
    }
    SaveData& sd() { return SaveData::Ins(); }

    // The ad shown now gives its reward and closes; the next one is ready at once.
    void RewardAd() {
        AdMgr::Ins().OnReward();
        AdMgr::Ins().OnAdClose();
        ReadyNextAd();
    }
    void ReadyNextAd() {
        AdMgr::Ins().allowPlay = true;
        AdMgr::Ins().OnAdCache();
    }

    // The floating notices on screen now, oldest first.
    std::vector<std::string> Notices() {
        std::vector<std::string> out;
        tv::SceneObject* canvas = UIMgr::Ins().canvasTf.get();
        if (!canvas) return out;
        for (size_t i = 0; i < canvas->childCount(); ++i) {
            tv::SceneObject* c = canvas->GetChild(i);
            if (!c->activeSelf() || !c->GetComponent<TipWordTextSc>()) continue;
            if (auto* t = c->GetComponentInChildren<tv::Text>(true)) out.push_back(t->text());
        }
        return out;
    }
    bool Showing(const std::string& notice) {
        for (const auto& n : Notices())
            if (n == notice) return true;
        return false;
    }

    static std::string TextOf(tv::SceneObject* root, const char* path) {
        tv::SceneObject* o = root ? root->Find(path) : nullptr;
        auto* t = o ? o->GetComponent<tv::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    bool ClickPath(tv::SceneObject* root, const char* path) {
        tv::SceneObject* o = root ? root->Find(path) : nullptr;
        EXPECT_TRUE(o) << path;
        return o && Click(o);
    }

    FakeAds ads;
};

}  // namespace metatest
