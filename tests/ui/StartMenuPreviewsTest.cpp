// The start screen, the level list, the level detail, the settings dialog and the network error of
// the startup through the software renderer, on sample records: what they show, the safe area and
// the tap targets. The pictures stay in build/screens/.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <functional>
#include <set>

#include "UIFixture.h"
#include "ads/AdMgr.h"
#include "ads/MediationAdMgr.h"
#include "ads/sdk/DeskAd.h"
#include "config/CfgMgr.h"
#include "foundation/NetworkTime.h"
#include "foundation/startup/MainSc.h"
#include "foundation/startup/StartupScene.h"
#include "platform/SaveStore.h"
#include "platform/SntpResponder.h"
#include "platform/engine/core/ui/EventSystem.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"
#include "platform/engine/sdl/app/App.h"
#include "platform/store/LoginSdk.h"
#include "rules/ThreadState.h"
#include "ui/LevelChoosePanel.h"
#include "ui/LvlDetailDlg.h"
#include "ui/PanelPreviews.h"
#include "ui/SettingDlg.h"
#include "ui/StartPanel.h"
#include "ui/TipDadDlg.h"

namespace {

struct Box {
    float x0, y0, x1, y1;
    bool Inside(const Box& o) const { return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1; }
};

Box WorldBox(const tv::SceneObject& o) {
    tv::Vec3 c[4];
    o.transform().GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

constexpr Box kSafe{-340, -620, 340, 620};

size_t Colours(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return 0;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return 0;
    std::set<uint32_t> c;
    for (int y = 4; y < s->h; y += 8)
        for (int x = 4; x < s->w; x += 8)
            c.insert(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                       y * s->pitch)[x] &
                     0xFFFFFF);
    SDL_FreeSurface(s);
    return c.size();
}

class StartMenuPreviewsTest : public uitest::UITest {
  protected:
    void SetUp() override {
        CfgMgr::Ins();
        UITest::SetUp();
        ResetThreadState(3, 1003);
        tv::AppOptions o;
        o.headless = true;
        app = std::make_unique<tv::App>(o);
        ASSERT_TRUE(app->Init());
        RegisterStartMenuPreviews();
        RegisterStartMenus();
    }
    void TearDown() override {
        store::LoginSdk::Shutdown();
        MainSc::loginSettings().reset();
        deskad::Service::Shutdown();
        app.reset();
        MediationAdMgr::Dispose();
        AdMgr::Dispose();
        ResetThreadState(3, 1003);
        UITest::TearDown();
        tv::SaveStore::SetCurrent(nullptr);
    }

    // Keeps the picture of what is on screen as build/screens/NAME.png; checks the texts and the
    // tap targets under `root` (those clipped away by a scroll view's viewport are not on screen).
    void Check(const std::string& name, tv::SceneObject* r) {
        for (int i = 0; i < 60; ++i) app->Frame(tv::App::kHeadlessFrame);
        ASSERT_TRUE(r && r->activeInHierarchy()) << name;
        const auto dir = std::filesystem::path(TV_BINARY_DIR) / "screens";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / (name + ".png")).string();
        ASSERT_TRUE(app->Screenshot(path));
        EXPECT_GT(Colours(path), 30u) << name;  // drawn, not blank

        tv::SceneObject* viewport = r->Find("Scroll View/Viewport");
        const Box view = viewport ? WorldBox(*viewport) : kSafe;
        auto onScreen = [&](tv::SceneObject& o) {
            return !viewport || !o.IsChildOf(viewport) || WorldBox(o).Inside(view);
        };
        std::vector<tv::Text*> texts;
        r->GetComponentsInChildren(texts);
        for (tv::Text* t : texts) {
            if (t->text().empty() || !onScreen(t->gameObject())) continue;
            EXPECT_TRUE(WorldBox(t->gameObject()).Inside(kSafe))
                << name << ": " << t->gameObject().path() << " \"" << t->text() << "\"";
        }
        std::vector<tv::Selectable*> taps;
        r->GetComponentsInChildren(taps);
        for (tv::Selectable* b : taps) {
            tv::SceneObject& o = b->gameObject();
            if (!onScreen(o) || WorldBox(o).x1 - WorldBox(o).x0 <= 0) continue;  // scaled away
            const Box box = WorldBox(o);
            EXPECT_GE(box.x1 - box.x0, 88) << name << ": " << o.path();
            EXPECT_GE(box.y1 - box.y0, 88) << name << ": " << o.path();
            EXPECT_TRUE(box.Inside(kSafe)) << name << ": " << o.path();
            tv::SceneObject* hit =
                tv::EventSystem::Ins().Raycast({(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2});
            EXPECT_TRUE(hit && (hit == &o || hit->IsChildOf(&o)))
                << name << ": " << o.path() << " is covered by " << (hit ? hit->path() : "nothing");
        }
    }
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

    std::unique_ptr<tv::App> app;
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

TEST_F(StartMenuPreviewsTest, NetworkErrorOfTheStartup) {
    tv::SaveStore::SetCurrent(std::make_shared<tv::MemorySaveStore>());
    tvtest::TempDir dataDir;
    store::LoginSettings login;  // the test account
    login.mode = store::LoginMode::TestUser;
    login.dir = dataDir.path();
    login.inlineWork = true;
    MainSc::loginSettings() = login;
    const std::string server = NetworkTime::Ins().TIME_SERVER_URL;
    {
        tv::SntpResponder r;
        NetworkTime::Ins().TIME_SERVER_URL = r.hostPort();
    }  // stopped: nothing answers
    StartupScene::Load();
    Check("NetworkError", &UIMgr::GU<TipDlg>()->gameObject());
    NetworkTime::Ins().TIME_SERVER_URL = server;
    NetworkTime::Ins().Reset();
    EXPECT_EQ(TextAt(&UIMgr::GU<TipDlg>()->gameObject(), "titleTxt"), "错误");
}

}  // namespace
