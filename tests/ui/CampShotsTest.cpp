// Pictures of the camp page and the card details through the software renderer, kept in
// build/screens/: each shows its content inside the safe area, and every button and card cell is
// big enough to tap and not covered by anything.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <array>
#include <filesystem>
#include <functional>
#include <set>

#include "CampFixture.h"
#include "platform/engine/core/ui/EventSystem.h"
#include "platform/engine/sdl/app/App.h"
#include "ui/PanelPreviews.h"
#include "ui/TextPro.h"

namespace {

using camptest::CampTest;

struct Shot {
    const char* preview;
    const char* panel;  // the shown panel's object name
    std::function<void(tv::SceneObject&, SDL_Surface*)> content;
};

void PrintTo(const Shot& s, std::ostream* os) {
    *os << s.preview;
}

class CampShotsTest : public CampTest, public testing::WithParamInterface<Shot> {
  protected:
    void SetUp() override {
        // The preview loads the UI scene itself.
        CfgMgr::Ins();
        if (TheUtils::initFoods.empty()) TheUtils::Init();
        UITest::SetUp();
        InstallCampHooks();
        tv::AppOptions o;
        o.headless = true;
        app = std::make_unique<tv::App>(o);
        ASSERT_TRUE(app->Init());
        RegisterCampPanelPreviews();
    }
    void TearDown() override {
        DisposeCampPreview();
        app.reset();
        CampTest::TearDown();
    }
    std::unique_ptr<tv::App> app;
};

std::array<float, 4> Rect(const tv::SceneObject& o) {
    tv::Vec3 c[4];
    o.transform().GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

uint32_t Pixel(SDL_Surface* s, float x, float y) {
    const int px = static_cast<int>(x + 360), py = static_cast<int>(640 - y);
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                             py * s->pitch)[px] &
           0xFFFFFF;
}

tv::SceneObject* Panel(const char* name) {
    tv::SceneObject* found = nullptr;
    for (auto* layer : {UIMgr::Ins().dialogUI.get(), UIMgr::Ins().NormalTf.get()})
        for (size_t i = 0; layer && i < layer->childCount(); ++i) {
            tv::SceneObject* o = layer->GetChild(i);
            if (o->activeInHierarchy() && o->name().rfind(name, 0) == 0) found = o;
        }
    return found;
}

// Red over blue: parchment; blue over red: the item card's face.
bool Warm(uint32_t px) {
    return ((px >> 16) & 0xFF) > (px & 0xFF);
}

void CardsShown(tv::SceneObject& root, SDL_Surface*) {
    auto* list = root.GetComponent<CampPanel>()->list;
    ASSERT_GE(CampTest::Cells(list).size(), 3u);
    for (tv::SceneObject* c : CampTest::Cells(list)) EXPECT_NE(CampTest::CardName(c), "<none>");
}

std::function<void(tv::SceneObject&, SDL_Surface*)> Face(bool food) {
    return [food](tv::SceneObject& root, SDL_Surface* s) {
        auto* d = root.GetComponent<DetailDadPanel>();
        ASSERT_TRUE(d && d->iCardCfg);
        EXPECT_FALSE(d->tipTxt->text().empty());
        EXPECT_EQ(d->tipTxt->text().find('['), std::string::npos) << "a tag left as text";
        // The large card's face, beside its icon.
        const tv::Vec3 c = d->card->transform().position();
        EXPECT_EQ(Warm(Pixel(s, c.x - 190, c.y)), food);
    };
}

const Shot kShots[] = {
    {"CampPanel", "CampPanel", CardsShown},
    {"CampPanelCleared", "CampPanel", CardsShown},
    {"CampDetailDlg", "CampDetailDlg",
     [](tv::SceneObject& root, SDL_Surface*) {
         EXPECT_EQ(CampTest::TextAt(&root, "peopleNum").rfind("×", 0), 0u);
         EXPECT_EQ(CampTest::TextAt(&root, "foodNeedNum").rfind("×", 0), 0u);
     }},
    {"FoodDetailPanel", "FoodDetailPanel", Face(true)},
    {"ItemDetailPanel", "ItemDetailPanel", Face(false)},
    {"ItemDetailBarrel", "ItemDetailPanel", Face(false)},
};

TEST_P(CampShotsTest, ShowsItsContentInsideTheSafeAreaWithTappableTargets) {
    const Shot& shot = GetParam();
    const auto dir = std::filesystem::path(TV_BINARY_DIR) / "screens";
    std::filesystem::create_directories(dir);
    std::string error;
    ASSERT_TRUE(PanelPreviews::Show(shot.preview, error)) << error;
    for (int i = 0; i < 60; ++i) app->Frame(tv::App::kHeadlessFrame);
    tv::SceneObject* root = Panel(shot.panel);
    ASSERT_TRUE(root);

    std::vector<tv::Text*> texts;
    root->GetComponentsInChildren(texts);
    for (tv::Text* t : texts) {
        if (t->text().empty() || !t->gameObject().activeInHierarchy()) continue;
        auto r = Rect(t->gameObject());
        EXPECT_TRUE(r[0] >= -340 && r[2] <= 340 && r[1] >= -620 && r[3] <= 620)
            << t->gameObject().name() << " \"" << t->text() << "\"";
    }
    // Buttons and card cells: big enough, and the topmost thing at their centre.
    std::vector<tv::SceneObject*> targets;
    std::vector<tv::Button*> buttons;
    root->GetComponentsInChildren(buttons);
    for (tv::Button* b : buttons) targets.push_back(&b->gameObject());
    std::vector<YCellParSc*> cells;
    root->GetComponentsInChildren(cells);
    for (YCellParSc* c : cells)
        if (dynamic_cast<CardBtnCell*>(c) || dynamic_cast<CampFdCrdCell*>(c))
            targets.push_back(&c->gameObject());
    for (tv::SceneObject* o : targets) {
        if (!o->activeInHierarchy()) continue;
        auto r = Rect(*o);
        EXPECT_GE(r[2] - r[0], 88) << o->name();
        EXPECT_GE(r[3] - r[1], 88) << o->name();
        tv::SceneObject* hit =
            tv::EventSystem::Ins().Raycast({(r[0] + r[2]) / 2, (r[1] + r[3]) / 2});
        EXPECT_TRUE(hit && (hit == o || hit->IsChildOf(o))) << o->name() << " is covered";
    }

    const std::string path = (dir / (std::string(shot.preview) + ".png")).string();
    ASSERT_TRUE(app->Screenshot(path));
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_TRUE(raw);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->w, 720);
    std::set<uint32_t> colours;
    for (int y = -636; y < 640; y += 8)
        for (int x = -356; x < 360; x += 8)
            colours.insert(Pixel(s, static_cast<float>(x), static_cast<float>(y)));
    EXPECT_GT(colours.size(), 40u) << "drawn, not blank";
    shot.content(*root, s);
    SDL_FreeSurface(s);
}

INSTANTIATE_TEST_SUITE_P(Previews, CampShotsTest, testing::ValuesIn(kShots),
                         [](const testing::TestParamInfo<Shot>& i) {
                             return std::string(i.param.preview);
                         });

}  // namespace
