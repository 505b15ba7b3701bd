// The start screen, the level list, the level detail, the settings dialog and the network error of
// the startup through the software renderer, on sample records: what they show, the safe area and
// the tap targets. The pictures stay in build/screens/.
#include <functional>

#include "ShotFixture.h"
#include "ads/AdMgr.h"
#include "ads/MediationAdMgr.h"
#include "ads/sdk/DeskAd.h"
#include "config/CfgMgr.h"
#include "foundation/NetworkTime.h"
#include "foundation/startup/MainSc.h"
#include "foundation/startup/StartupScene.h"
#include "platform/SaveStore.h"
#include "platform/SntpResponder.h"
#include "platform/engine/core/ui/Text.h"
#include "platform/store/LoginSdk.h"
#include "rules/ThreadState.h"
#include "ui/LevelChoosePanel.h"
#include "ui/LvlDetailDlg.h"
#include "ui/PanelPreviews.h"
#include "ui/SettingDlg.h"
#include "ui/StartPanel.h"
#include "ui/TipDadDlg.h"

namespace {

class StartMenuPreviewsTest : public uitest::ShotTest {
  protected:
    // The previews and menus are registered after the base set-up, so the app and the scene are
    // there by then, and the thread state is reset before either registration.
    void SetUp() override {
        CfgMgr::Ins();
        ShotTest::SetUp();
        ResetThreadState(3, 1003);
        RegisterStartMenuPreviews();
        RegisterStartMenus();
    }
    // The login and ad services stop before the app goes, and the ad managers are disposed after
    // it. The base resets `app` again, which does nothing on an empty pointer. The current store
    // is cleared last, so the memory store of the network error test does not reach the next test.
    void TearDown() override {
        store::LoginSdk::Shutdown();
        MainSc::loginSettings().reset();
        deskad::Service::Shutdown();
        app.reset();
        MediationAdMgr::Dispose();
        AdMgr::Dispose();
        ResetThreadState(3, 1003);
        ShotTest::TearDown();
        tv::SaveStore::SetCurrent(nullptr);
    }

    // Keeps the picture of what is on screen as build/screens/NAME.png; checks the texts and the
    // tap targets under `root`.
    void Check(const std::string& name, tv::SceneObject* r) {
        // CheckScreen asks for the root only after its 60 frames, so `r` has to outlive them. The
        // last argument leaves out tap targets whose world width is 0, such as a dialog button
        // scaled away, which would otherwise fail the 88 × 88 check.
        CheckScreen(
            name, [r] { return r; }, true);
    }
    // The root comes as a function because the panel is to be looked up after Show has set the
    // sample up; a preview that fails to show returns here with its error and nothing is drawn.
    void Preview(const char* name, const std::function<tv::SceneObject*()>& root) {
        std::string error;
        ASSERT_TRUE(PanelPreviews::Show(name, error)) << error;
        Check(name, root());
    }
    static std::string TextAt(tv::SceneObject* root, const char* path) {
        tv::SceneObject* o = root->Find(path);
        auto* t = o ? o->GetComponentInChildren<tv::Text>(true) : nullptr;
        return t ? t->text() : "<none>";
    }
};

TEST_F(StartMenuPreviewsTest, StartScreenWithARun) {
    Preview("StartPanel", [] { return &UIMgr::GU<StartPanel>()->gameObject(); });
    tv::SceneObject* o = &UIMgr::GU<StartPanel>()->gameObject();
    EXPECT_EQ(TextAt(o, "startBtn"), "继续游戏\n(难度3)");
    EXPECT_EQ(TextAt(o, "StrenthUI/numTxt"), "3/5");
    EXPECT_TRUE(o->Find("talentBtn")->activeSelf());
}

TEST_F(StartMenuPreviewsTest, StartScreenOfANewPlayer) {
    Preview("StartPanelNew", [] { return &UIMgr::GU<StartPanel>()->gameObject(); });
    tv::SceneObject* o = &UIMgr::GU<StartPanel>()->gameObject();
    EXPECT_EQ(TextAt(o, "startBtn"), "开始游戏");
    EXPECT_FALSE(o->Find("talentBtn")->activeSelf());
}

TEST_F(StartMenuPreviewsTest, LevelList) {
    Preview("LevelChoosePanel", [] { return &UIMgr::GU<LevelChoosePanel>()->gameObject(); });
    EXPECT_EQ(UIMgr::GU<LevelChoosePanel>()->list->viewList().size(), 3u);
}

TEST_F(StartMenuPreviewsTest, LevelDetail) {
    Preview("LvlDetailDlg", [] { return &UIMgr::GU<LvlDetailDlg>()->gameObject(); });
    EXPECT_EQ(TextAt(&UIMgr::GU<LvlDetailDlg>()->gameObject(), "diamondNumTxt"), "×15");
}

TEST_F(StartMenuPreviewsTest, Settings) {
    Preview("SettingDlg", [] { return &UIMgr::GU<SettingDlg>()->gameObject(); });
}

// Everything the startup reads is put in place before Load: the memory store, the test login with
// its work done inline, and a time server that does not answer. The dialog is looked up after
// Load, since the startup is what raises it.
TEST_F(StartMenuPreviewsTest, NetworkErrorOfTheStartup) {
    tv::SaveStore::SetCurrent(std::make_shared<tv::MemorySaveStore>());
    tvtest::TempDir dataDir;
    store::LoginSettings login;  // the test account
    login.mode = store::LoginMode::TestUser;
    login.dir = dataDir.path();
    login.inlineWork = true;
    MainSc::loginSettings() = login;
    // NetworkTime is a shared instance that outlives this test, so its address is kept here to be
    // put back below.
    const std::string server = NetworkTime::Ins().TIME_SERVER_URL;
    {
        // The responder lends a real local address and ends with the block, which leaves the
        // address pointing at a port where it no longer listens.
        tv::SntpResponder r;
        NetworkTime::Ins().TIME_SERVER_URL = r.hostPort();
    }  // stopped: nothing answers
    StartupScene::Load();
    Check("NetworkError", &UIMgr::GU<TipDlg>()->gameObject());
    // A failed ASSERT inside Check returns from the helper and not from this body, so the address
    // is restored even when the screen fails its checks.
    NetworkTime::Ins().TIME_SERVER_URL = server;
    NetworkTime::Ins().Reset();
    EXPECT_EQ(TextAt(&UIMgr::GU<TipDlg>()->gameObject(), "titleTxt"), "错误");
}

}  // namespace
