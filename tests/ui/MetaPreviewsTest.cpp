// The talent screen and the reward dialogs through the software renderer, on their previews' sample
// record: what they show, the safe area, the tap targets. The pictures stay in build/screens/.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "UIFixture.h"
#include "platform/engine/core/ui/EventSystem.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"
#include "platform/engine/sdl/app/App.h"
#include "player/SaveData.h"
#include "rules/ThreadState.h"
#include "ui/PanelPreviews.h"
#include "ui/RewardDlgs.h"
#include "ui/TalentPanel.h"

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

class MetaPreviewsTest : public uitest::UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        ResetThreadState(3, 1003);
        tv::AppOptions o;
        o.headless = true;
        app = std::make_unique<tv::App>(o);
        ASSERT_TRUE(app->Init());
        RegisterMetaPanelPreviews();
    }
    void TearDown() override {
        app.reset();
        ResetThreadState(3, 1003);
        UITest::TearDown();
    }

    // Shows the preview, lets it settle, keeps its picture; checks the texts and the tap targets
    // under `root` (those clipped away inside a scroll view's viewport are not on screen).
    void Check(const char* name, tv::SceneObject* (*root)()) {
        std::string error;
        ASSERT_TRUE(PanelPreviews::Show(name, error)) << error;
        for (int i = 0; i < 60; ++i) app->Frame(tv::App::kHeadlessFrame);
        tv::SceneObject* r = root();
        ASSERT_TRUE(r && r->activeInHierarchy()) << name;

        const auto dir = std::filesystem::path(TV_BINARY_DIR) / "screens";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / (std::string(name) + ".png")).string();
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
            if (!onScreen(o)) continue;
            const Box box = WorldBox(o);
            EXPECT_GE(box.x1 - box.x0, 88) << name << ": " << o.path();
            EXPECT_GE(box.y1 - box.y0, 88) << name << ": " << o.path();
            EXPECT_TRUE(box.Inside(kSafe)) << name << ": " << o.path();
            // A tap on its middle reaches it: nothing lies over it.
            tv::SceneObject* hit =
                tv::EventSystem::Ins().Raycast({(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2});
            EXPECT_TRUE(hit && (hit == &o || hit->IsChildOf(&o)))
                << name << ": " << o.path() << " is covered by " << (hit ? hit->path() : "nothing");
        }
    }

    static std::string TextAt(tv::SceneObject* root, const char* path) {
        tv::SceneObject* o = root->Find(path);
        auto* t = o ? o->GetComponent<tv::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }

    std::unique_ptr<tv::App> app;
};

TEST_F(MetaPreviewsTest, TalentScreen) {
    Check("TalentPanel", [] { return &UIMgr::GU<TalentPanel>()->gameObject(); });
    TalentPanel* p = UIMgr::GU<TalentPanel>();
    tv::SceneObject& o = p->gameObject();
    EXPECT_EQ(TextAt(&o, "DiamondSc/numTxt"), "2860");
    ASSERT_GE(p->list->viewList().size(), 4u);
    // The raised cards first: the top one at level 10 without its button.
    auto* top = dynamic_cast<TalentCell*>(p->list->viewList()[0]);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->lvlNum, 10);
    EXPECT_FALSE(top->lvlUpBtn->activeSelf());
    EXPECT_NE(TextAt(&top->gameObject(), "card/cardFrame/nameText"), "");
}

TEST_F(MetaPreviewsTest, DiamondDialog) {
    Check("AddDiamondDlg", [] { return &UIMgr::GU<AddDiamondDlg>()->gameObject(); });
    tv::SceneObject* o = &UIMgr::GU<AddDiamondDlg>()->gameObject();
    EXPECT_EQ(TextAt(o, "todayTimes"), "3/10");
    EXPECT_EQ(TextAt(o, "diamondNumTxt"), "+100");
    EXPECT_EQ(TextAt(o, "DiamondSc/numTxt"), "2860");
}

TEST_F(MetaPreviewsTest, StaminaDialog) {
    Check("AddStrenthDlg", [] { return &UIMgr::GU<AddStrenthDlg>()->gameObject(); });
    tv::SceneObject* o = &UIMgr::GU<AddStrenthDlg>()->gameObject();
    EXPECT_EQ(TextAt(o, "StrenthUI/numTxt"), "0/5");
    // 600 - 168 s to the next point, less the second the step may have counted since.
    const std::string left = TextAt(o, "StrenthUI/timeTxt");
    EXPECT_TRUE(left == "07:12" || left == "07:11") << left;
}

TEST_F(MetaPreviewsTest, UnlockDialog) {
    Check("UnlockCardDlg", [] { return &UIMgr::GU<UnlockCardDlg>()->gameObject(); });
    EXPECT_EQ(UIMgr::GU<UnlockCardDlg>()->btnList->viewList().size(), 5u);  // level 3: 3 + 2
}

// The counters on the list cards ("0/2", "50%") carry a dark rim, so they read on the blue face.
TEST_F(MetaPreviewsTest, ListCardCountersReadOnTheBlueItemCards) {
    std::string error;
    ASSERT_TRUE(PanelPreviews::Show("TalentPanel", error)) << error;
    for (int i = 0; i < 30; ++i) app->Frame(tv::App::kHeadlessFrame);
    TalentPanel* p = UIMgr::GU<TalentPanel>();
    ASSERT_TRUE(Click(p->gameObject().Find("tabs/itemTab")));
    for (int i = 0; i < 30; ++i) app->Frame(tv::App::kHeadlessFrame);
    const std::string path =
        (std::filesystem::path(TV_BINARY_DIR) / "screens" / "TalentItems.png").string();
    ASSERT_TRUE(app->Screenshot(path));
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_TRUE(raw);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_TRUE(s);
    auto luma = [s](float x, float y) {
        const uint32_t px = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(s->pixels) +
            static_cast<int>(640 - y) * s->pitch)[static_cast<int>(x + 360)];
        return static_cast<int>(((px >> 16) & 0xFF) + ((px >> 8) & 0xFF) + (px & 0xFF));
    };
    const Box view = WorldBox(*p->gameObject().Find("Scroll View/Viewport"));
    int counters = 0;
    for (YCellParSc* c : p->list->viewList()) {
        tv::SceneObject* frame = c->gameObject().Find("card/cardFrame");
        tv::SceneObject* num = frame ? frame->Find("tipNum") : nullptr;
        auto* t = num ? num->GetComponent<tv::Text>() : nullptr;
        if (!t || !num->activeInHierarchy() || t->text().empty()) continue;
        const Box card = WorldBox(*frame), box = WorldBox(*num);
        if (!card.Inside(view)) continue;
        ++counters;
        const int face = luma(card.x0 + 16, (card.y0 + card.y1) / 2);
        int darkest = 3 * 255;
        for (float y = box.y0 + 1; y < box.y1; y += 1)
            for (float x = box.x0 + 1; x < box.x1; x += 1) darkest = std::min(darkest, luma(x, y));
        EXPECT_GT(face, 420) << c->gameObject().path();          // the blue face
        EXPECT_LT(darkest, face / 3) << c->gameObject().path();  // the rim around the digits
    }
    EXPECT_GE(counters, 2);
    SDL_FreeSurface(s);
}

}  // namespace
