// The meal page and the result dialogs as a player sees them: their previews through the software
// renderer, kept as build/screens/<Name>.png, with their content and the safe area checked.
#include "ui/LevelDialogs.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <array>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "UIFixture.h"
#include "config/CfgMgr.h"
#include "config/TheUtils.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"
#include "platform/engine/sdl/app/App.h"
#include "rules/LevelModel.h"
#include "ui/LevelPanel.h"
#include "ui/PanelPreviews.h"

namespace {

class LevelDialogsShotTest : public uitest::UITest {
  protected:
    void SetUp() override {
        CfgMgr::Ins();
        if (TheUtils::initFoods.empty()) TheUtils::Init();
        UITest::SetUp();
        LevelPanel::ClearHooks();
        tv::AppOptions o;
        o.headless = true;
        app = std::make_unique<tv::App>(o);
        ASSERT_TRUE(app->Init());
        RegisterLevelDialogPreviews();
    }
    void TearDown() override {
        if (LevelPanel* p = LevelPanel::Ins()) {
            p->logic().CancelTimers();
            p->lvlMdl().CancelTimers();
        }
        app.reset();
        UITest::TearDown();
    }
    std::unique_ptr<tv::App> app;
};

uint32_t Pixel(SDL_Surface* s, int x, int y) {
    const int px = x + 360, py = 640 - y;
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                             py * s->pitch)[px] &
           0xFFFFFF;
}

std::array<float, 4> Rect(const tv::SceneObject& o) {
    tv::Vec3 c[4];
    o.transform().GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

bool ShowsText(const tv::SceneObject& root, const std::string& s) {
    std::vector<tv::Text*> texts;
    root.GetComponentsInChildren(texts);
    for (tv::Text* t : texts)
        if (t->gameObject().activeInHierarchy() && t->text().find(s) != std::string::npos)
            return true;
    return false;
}

TEST_F(LevelDialogsShotTest, EachDialogShowsItsContentInsideTheSafeArea) {
    struct Case {
        const char* preview;
        const char* panel;
        std::vector<std::string> texts;  // shown somewhere on the panel
    };
    const Case cases[] = {
        {"EatPanel", "UINormal/EatPanel", {"第1周结束", "库存12份", "已酿4份", "已酿7份", "开 饭"}},
        {"PassLvlDlg", "DialogUI/PassLvlDlg", {"挑战成功", "×15", "双倍", "领 取"}},
        {"PassLvlDlgEndless", "DialogUI/PassLvlDlg", {"×50", "无尽模式", "领 取"}},
        {"EndlessOverDlg", "DialogUI/EndlessOverDlg", {"本次无尽模式坚持到：第20周", "×15"}},
    };
    const auto dir = std::filesystem::path(TV_BINARY_DIR) / "screens";
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preview);
        std::string error;
        ASSERT_TRUE(PanelPreviews::Show(c.preview, error)) << error;
        for (int i = 0; i < 60; ++i) app->Frame(tv::App::kHeadlessFrame);
        tv::SceneObject* root = UIMgr::Ins().canvasTf->Find(c.panel);
        ASSERT_TRUE(root && root->activeInHierarchy());
        for (const std::string& s : c.texts) EXPECT_TRUE(ShowsText(*root, s)) << s;

        // Texts and buttons on show lie inside the safe area; buttons are big enough to tap.
        std::vector<tv::Text*> texts;
        root->GetComponentsInChildren(texts);
        for (tv::Text* t : texts) {
            if (t->text().empty() || !t->gameObject().activeInHierarchy()) continue;
            auto r = Rect(t->gameObject());
            EXPECT_TRUE(r[0] >= -340 && r[2] <= 340 && r[1] >= -620 && r[3] <= 620)
                << t->gameObject().name() << " \"" << t->text() << "\"";
        }
        // A dialog keeps its texts (its diamond counter too) inside its own panel.
        if (root->name() != "EatPanel") {
            const auto panel = Rect(*root);
            for (tv::Text* t : texts) {
                if (t->text().empty() || !t->gameObject().activeInHierarchy()) continue;
                auto r = Rect(t->gameObject());
                EXPECT_TRUE(r[0] >= panel[0] && r[2] <= panel[2] && r[1] >= panel[1] &&
                            r[3] <= panel[3])
                    << t->gameObject().name() << " \"" << t->text() << "\"";
            }
        }
        std::vector<tv::Button*> buttons;
        root->GetComponentsInChildren(buttons);
        for (tv::Button* b : buttons) {
            if (!b->gameObject().activeInHierarchy()) continue;
            auto r = Rect(b->gameObject());
            EXPECT_GE(r[2] - r[0], 88) << b->gameObject().name();
            EXPECT_GE(r[3] - r[1], 88) << b->gameObject().name();
            EXPECT_TRUE(r[0] >= -340 && r[2] <= 340 && r[1] >= -620 && r[3] <= 620)
                << b->gameObject().name();
        }

        const std::string path = (dir / (std::string(c.preview) + ".png")).string();
        ASSERT_TRUE(app->Screenshot(path));
        SDL_Surface* raw = IMG_Load(path.c_str());
        ASSERT_TRUE(raw);
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        ASSERT_TRUE(s);
        ASSERT_EQ(s->w, 720);
        std::set<uint32_t> colours;
        for (int y = -636; y < 640; y += 8)
            for (int x = -356; x < 360; x += 8) colours.insert(Pixel(s, x, y));
        EXPECT_GT(colours.size(), 40u);  // drawn, not blank
        // The dialog's panel colour (#2B2E45) shows in its middle.
        const uint32_t mid = Pixel(s, 300, root->name() == "EatPanel" ? -520 : 150);
        EXPECT_LT((mid >> 16) & 0xFF, 0x60) << std::hex << mid;
        EXPECT_GT(mid & 0xFF, (mid >> 16) & 0xFF) << std::hex << mid;  // blue over red
        SDL_FreeSurface(s);

        if (LevelPanel* p = LevelPanel::Ins()) {
            p->logic().CancelTimers();
            p->lvlMdl().CancelTimers();
        }
        app.reset();
        uitest::ResetUI();
        tv::AppOptions o;
        o.headless = true;
        app = std::make_unique<tv::App>(o);
        ASSERT_TRUE(app->Init());
        LevelPanel::ClearHooks();
    }
}

}  // namespace
