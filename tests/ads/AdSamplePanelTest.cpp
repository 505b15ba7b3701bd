// The sample panel with one ad button, on the shipped templates.
#include <gtest/gtest.h>

#include "ads/AdMgr.h"
#include "ads/AdSamplePanel.h"
#include "ads/MediationAdMgr.h"
#include "ads/sdk/DeskAd.h"
#include "platform/engine/core/ui/Text.h"
#include "ui/PanelPreviews.h"
#include "ui/UIFixture.h"

namespace {

// Opens the panel through its preview and plays the ad with real clicks, so the button, the ad
// manager, the service and the notices are tested together.
class AdSamplePanelTest : public uitest::UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        RegisterAdPanelPreviews();
        std::string error;
        ASSERT_TRUE(PanelPreviews::Show("AdSample", error)) << error;
        // Default settings, put in before any time has run and so before the first load.
        deskad::Service::Get()->settings(deskad::Settings{});
        panel = scene().Find("Canvas/UINormal/AdSamplePanel");
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        // The service stops before the UI and the managers it reports to are torn down.
        deskad::Service::Shutdown();
        uitest::ResetUI();
        MediationAdMgr::Dispose();
        AdMgr::Dispose();
        UITest::TearDown();
    }
    // Frames of 0.1 s; after each the service's reports reach the main thread.
    void RunSettled(double seconds) {
        // Counting whole frames avoids the drift of adding 0.1 repeatedly: 5.3 s gives exactly 53
        // frames.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            scene().Tick(0.1);
            deskad::Service::Get()->WaitIdle();
            scene().Tick(0);
        }
    }
    bool NoticeShown(const std::string& text) {
        tv::SceneObject* canvas = scene().Find("Canvas");
        for (size_t i = 0; i < canvas->childCount(); ++i) {
            tv::SceneObject* c = canvas->GetChild(i);
            // Notices are found by the start of their name. Inactive ones are skipped, since one
            // that is hidden may still hold an old text.
            if (c->name().rfind("TipWordText", 0) != 0 || !c->activeSelf()) continue;
            if (auto* t = c->GetComponentInChildren<tv::Text>(); t && t->text() == text)
                return true;
        }
        return false;
    }

    tv::LogCapture quiet;
    tv::SceneObject* panel = nullptr;
};

TEST_F(AdSamplePanelTest, TheAdButtonPlaysAnAdThatAddsFood) {
    auto* sample = panel->GetComponent<AdSamplePanel>();
    ASSERT_NE(sample, nullptr);
    // The first ad is cached after 3.5 s: 2 s of waiting and 1.5 s of loading.
    RunSettled(4);
    ASSERT_TRUE(AdMgr::Ins().adCached);
    // The stock label shows the food icon in its text.
    tv::SceneObject* icon = panel->Find("foodTxt/Image-food");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->activeSelf());

    ASSERT_TRUE(Click(panel->Find("adBtn")));
    tv::SceneObject* overlay = scene().Find(deskad::RewardVideoAd::kOverlayName);
    ASSERT_NE(overlay, nullptr);
    // Just past the 5 s after which the reward is granted.
    RunSettled(5.3);
    EXPECT_EQ(sample->food, AdSamplePanel::REWARD_FOOD);
    EXPECT_TRUE(NoticeShown("食物+5"));
    ASSERT_TRUE(Click(overlay->Find("adFrame/closeBtn")));
    RunSettled(0.2);
    EXPECT_EQ(scene().Find(deskad::RewardVideoAd::kOverlayName), nullptr);
    // A second press right away is refused with the manager's notice.
    ASSERT_TRUE(Click(panel->Find("adBtn")));
    EXPECT_TRUE(NoticeShown("广告还没准备好!"));
    // Still 1, because the refused second press is not counted.
    EXPECT_EQ(AdMgr::Ins().iData->AdTimes(), 1);
}

}  // namespace
