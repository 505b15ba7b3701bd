// The previews through the software renderer, headless: the message dialog in both modes over its
// mask, and a list with stars.
#include "ui/PanelPreviews.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <set>

#include "UIFixture.h"
#include "platform/engine/core/ui/Graphic.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/sdl/app/App.h"
#include "ui/TipDadDlg.h"
#include "ui/YListSc.h"

namespace {

// Owns a screenshot converted to 32-bit ARGB, so that a pixel can be read as one integer whatever
// format the file had. If loading fails, s stays null, and the reading methods do not check for
// that.
struct Png {
    SDL_Surface* s = nullptr;
    explicit Png(const std::string& path) {
        if (SDL_Surface* raw = IMG_Load(path.c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Png() {
        if (s) SDL_FreeSurface(s);
    }
    // The pixel at a canvas point (origin at the centre, y up; the picture is 720 x 1280).
    uint32_t at(float x, float y) const {
        // Shifts the origin to the top left corner and flips y: the centre (0, 0) is pixel (360,
        // 640) and (-356, -636) is pixel (4, 1276). There is no bounds check, so the point must
        // lie on the picture.
        int px = static_cast<int>(x + 360), py = static_cast<int>(640 - y);
        // The pitch counts bytes, so the row is found through a byte pointer before the column is
        // indexed in 32-bit pixels. The mask drops alpha, which leaves plain RGB to compare.
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                 py * s->pitch)[px] &
               0xFFFFFF;
    }
    int MaxLuma(const tv::Rect& r) const;
    // Samples every eighth pixel both ways, 90 x 160 points, which is enough to tell a drawn
    // screen from a blank one.
    size_t Colours() const {
        std::set<uint32_t> c;
        for (int y = -636; y < 640; y += 8)
            for (int x = -356; x < 360; x += 8) c.insert(at(x, y));
        return c.size();
    }
};

int Channel(uint32_t p, int shift) {
    return (p >> shift) & 0xFF;
}
// An unweighted sum of the three channels, from 0 for black to 765 for white; the brightness
// limits in the tests are on this scale.
int Luma(uint32_t p) {
    return Channel(p, 16) + Channel(p, 8) + Channel(p, 0);
}
// Looks at every second pixel, starting one unit inside the edges; a rectangle no more than one
// unit wide or high yields 0.
int Png::MaxLuma(const tv::Rect& r) const {
    int m = 0;
    for (float y = r.y + 1; y < r.y + r.height; y += 2)
        for (float x = r.x + 1; x < r.x + r.width; x += 2) m = std::max(m, Luma(at(x, y)));
    return m;
}
// The tolerance applies to each channel separately: 0x2B (43) with a tolerance of 14 accepts 29 to
// 57.
bool Near(uint32_t p, int r, int g, int b, int tol) {
    return std::abs(Channel(p, 16) - r) <= tol && std::abs(Channel(p, 8) - g) <= tol &&
           std::abs(Channel(p, 0) - b) <= tol;
}

// Corners 0 and 2 are opposite ones, so their difference gives the size. With y pointing up, the
// rectangle's x and y are its lower left corner, and an object scaled to nothing has zero width.
tv::Rect WorldRect(const tv::SceneObject& o) {
    tv::Vec3 c[4];
    o.transform().GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// Keeps 20 units free on each side of the 720 x 1280 canvas: 360 - 20 = 340 and 640 - 20 = 620.
bool InSafeArea(const tv::Rect& r) {
    return r.x >= -340 && r.x + r.width <= 340 && r.y >= -620 && r.y + r.height <= 620;
}

class PanelPreviewsTest : public uitest::UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        tv::AppOptions o;
        o.headless = true;
        app = std::make_unique<tv::App>(o);
        ASSERT_TRUE(app->Init());
        RegisterUIPanelPreviews();
    }
    void TearDown() override {
        app.reset();
        UITest::TearDown();
    }
    // Each frame gets the same fixed step, so a given count advances the animations equally on
    // every run.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Frame(tv::App::kHeadlessFrame);
    }
    // Failures are only recorded here, and the object is returned even when its s is null. Reusing
    // a name overwrites the earlier picture.
    std::unique_ptr<Png> Shot(const char* name) {
        std::string path = (shots.path() / name).string();
        EXPECT_TRUE(app->Screenshot(path));
        auto png = std::make_unique<Png>(path);
        EXPECT_TRUE(png->s);
        return png;
    }
    // Takes one picture with the dialog open and one after it closes, so the mask is judged by
    // comparing the same points in both.
    void CheckDialog(bool twoButtons) {
        std::string error;
        ASSERT_TRUE(PanelPreviews::Show(twoButtons ? "TipDlgConfirm" : "TipDlg", error)) << error;
        Frames(40);  // the bounce is over
        TipDlg* dlg = UIMgr::GU<TipDlg>();
        ASSERT_TRUE(dlg->gameObject().activeInHierarchy());
        auto png = Shot("dlg.png");
        ASSERT_TRUE(png->s);
        EXPECT_GT(png->Colours(), 20u);  // not blank

        tv::Rect box = WorldRect(dlg->gameObject());
        EXPECT_TRUE(InSafeArea(box))
            << box.x << "," << box.y << " " << box.width << "x" << box.height;
        int buttons = 0;
        std::vector<tv::Button*> all;
        dlg->gameObject().GetComponentsInChildren(all);
        for (tv::Button* b : all) {
            tv::Rect r = WorldRect(b->gameObject());
            if (r.width <= 0) continue;  // scaled away
            ++buttons;
            EXPECT_GE(r.width, 88) << b->name();
            EXPECT_GE(r.height, 88) << b->name();
            EXPECT_TRUE(InSafeArea(r)) << b->name();
        }
        // With one button, the other may still be found among the components, but its zero width
        // keeps it out of the count.
        EXPECT_EQ(buttons, twoButtons ? 2 : 1);

        // The box is drawn in the dialog colour; outside it the mask dims the backdrop.
        EXPECT_TRUE(Near(png->at(box.x + 12, box.y + box.height * 0.5f), 0x2B, 0x2E, 0x45, 14));
        // A point 100 units below the box, where only the mask lies over the backdrop; it is read
        // again once the dialog has closed.
        const uint32_t dimmed = png->at(0, box.y - 100);
        // The backdrop's caption does not show through the mask: the dialog looks as in the game.
        tv::SceneObject* backdrop = scene().Find("Canvas/UINormal/Backdrop");
        ASSERT_TRUE(backdrop);
        tv::SceneObject* caption = backdrop->Find("note");
        ASSERT_TRUE(caption);
        const tv::Rect under = WorldRect(*caption);
        // The brightest caption sample may exceed the pixel 4 units to its left by 6 at most,
        // about 2 per channel, so the text has to blend into the dimmed backdrop.
        EXPECT_LE(png->MaxLuma(under), Luma(png->at(under.x - 4, under.y + under.height / 2)) + 6);
        dlg->OnExit();
        Frames(1);
        auto clear = Shot("clear.png");
        // The mask must at least halve the brightness: a dimmed value of 60 requires more than 120
        // here.
        EXPECT_GT(Luma(clear->at(0, box.y - 100)), Luma(dimmed) * 2);
        EXPECT_GT(clear->MaxLuma(under), 400);  // the caption is back
    }
    std::unique_ptr<tv::App> app;
    tvtest::TempDir shots;
};

TEST_F(PanelPreviewsTest, MessageDialogWithOneButtonOverItsMask) {
    CheckDialog(false);
}

TEST_F(PanelPreviewsTest, MessageDialogWithTwoButtonsOverItsMask) {
    CheckDialog(true);
}

TEST_F(PanelPreviewsTest, ListCellsShowTheirStarsInGold) {
    std::string error;
    ASSERT_TRUE(PanelPreviews::Show("StarList", error)) << error;
    Frames(2);
    auto png = Shot("stars.png");
    ASSERT_TRUE(png->s);
    EXPECT_GT(png->Colours(), 20u);
    auto* list = scene().Find("Canvas/UINormal/StarListSample/list")->GetComponent<YListSc>();
    ASSERT_EQ(list->viewList().size(), 5u);
    std::vector<int> gold;
    for (YCellParSc* c : list->viewList()) {
        tv::Rect cell = WorldRect(c->gameObject());
        EXPECT_TRUE(InSafeArea(cell));
        tv::Rect r = WorldRect(*c->gameObject().Find("stars"));
        int n = 0;
        // Near adds 1 for each sample close to the star colour, so n grows with the gold area and
        // stands in for the number of stars.
        for (float y = r.y + 1; y < r.y + r.height; y += 2)
            for (float x = r.x + 1; x < r.x + r.width; x += 2)
                n += Near(png->at(x, y), 0xF2, 0xC1, 0x4E, 24);
        gold.push_back(n);
    }
    // The sample rows hold 1, 2, 3, 0 and 5 stars.
    EXPECT_GT(gold[0], 20);
    // The limits sit below the ideal ratios to leave room for edge pixels: two stars to one is 2
    // against 1.5, three to two is 1.5 against 1.25, and five to three is about 1.67 against 1.5.
    EXPECT_GT(gold[1], gold[0] * 3 / 2);
    EXPECT_GT(gold[2], gold[1] * 5 / 4);
    EXPECT_EQ(gold[3], 0);
    EXPECT_GT(gold[4], gold[2] * 3 / 2);
}

TEST(PanelPreviewsFlagTest, PanelFlagIsTakenOutOfTheArguments) {
    char a0[] = "thornvale", a1[] = "--headless", a2[] = "--panel", a3[] = "TipDlg";
    char* argv[] = {a0, a1, a2, a3};
    std::vector<char*> rest;
    std::string name, error;
    ASSERT_TRUE(PanelPreviews::TakeFlag(4, argv, rest, name, error));
    EXPECT_EQ(name, "TipDlg");
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_STREQ(rest[1], "--headless");
    name.clear();
    // A count of 3 ends the arguments at --panel, so the flag has no value even though the array
    // holds one more entry.
    EXPECT_FALSE(PanelPreviews::TakeFlag(3, argv, rest, name, error));
    EXPECT_EQ(error, "--panel needs a value");
}

TEST_F(PanelPreviewsTest, UnknownNameListsThePreviews) {
    std::string error;
    EXPECT_FALSE(PanelPreviews::Show("NoSuchPanel", error));
    // The message for an unknown name has to include the registered names, so finding one of them
    // is enough.
    EXPECT_NE(error.find("TipDlgConfirm"), std::string::npos);
}

}  // namespace
