// The scene renderer: what is drawn, in which order, clipped and coloured how.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/engine/core/Scene.h"
#include "platform/engine/core/ui/Graphic.h"
#include "platform/engine/core/ui/Image.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"
#include "platform/engine/sdl/render/FontTextLayout.h"
#include "platform/engine/sdl/render/SceneRenderer.h"
#include "platform/engine/sdl/render/SdlBackend.h"

namespace tv {
namespace {

class RenderSceneTest : public ::testing::Test {
  protected:
    // The engine is emptied before the render services go in, and the target comes last. A failed
    // assertion here keeps the test body from running. TearDown empties the engine again while the
    // services are still installed.
    void SetUp() override {
        ResetEngine();
        InstallRenderServices();
        target = SdlBackend::Offscreen(720, 1280);
        ASSERT_TRUE(target);
    }
    void TearDown() override {
        ResetEngine();
        UninstallRenderServices();
    }

    // `pos` is relative to the parent and marks the centre of the box: a 100-wide box at 0 covers
    // x from -50 to 50. Without a sprite the box is drawn as a plain rectangle of colour `c`.
    Image* Box(const char* name, SceneObject* parent, Vec2 pos, Vec2 size, Color c) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->transform().sizeDelta(size);
        o->transform().localPosition(Vec3(pos));
        Image* img = o->AddComponent<Image>();
        img->color(c);
        return img;
    }
    // Pixel at canvas point (x, y), as 0xRRGGBB.
    uint32_t At(float x, float y) {
        // Canvas points have their origin in the middle, so the letterbox has to turn them into
        // target pixels before the read.
        Letterbox lb = target->letterbox();
        uint32_t px = 0;
        SDL_Rect r{static_cast<int>(lb.TargetX(x)), static_cast<int>(lb.TargetY(y)), 1, 1};
        // Copies a single pixel back from the target; the row length of 4 bytes is one ARGB8888
        // pixel. The alpha is masked off below, so expected values need just the colour.
        SDL_RenderReadPixels(target->renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
        return px & 0xFFFFFF;
    }
    // Rebuilds the whole draw list from the scene as it stands and clears the target to black
    // before drawing. A change made to an object therefore shows after the next Render, and a
    // point nothing covers reads as 0x000000.
    void Render() {
        renderer.Build(Scene::Ins(), target->letterbox(), list);
        target->Begin({0, 0, 0, 255}, {0, 0, 0, 255});
        target->Draw(list);
    }

    // Members are destroyed in reverse order, so the list and the renderer are gone before the
    // target.
    std::unique_ptr<SdlBackend> target;
    SceneRenderer renderer;
    DrawList list;
};

TEST_F(RenderSceneTest, ChildOrderIsDrawingOrderAndInactiveIsSkipped) {
    SceneObject* canvas = Scene::Ins().canvas();
    Box("red", canvas, {0, 0}, {100, 100}, Color(1, 0, 0));
    Box("green", canvas, {30, 0}, {100, 100}, Color(0, 1, 0));
    Image* hidden = Box("blue", canvas, {0, 200}, {50, 50}, Color(0, 0, 1));
    hidden->gameObject().SetActive(false);
    Render();
    // Red covers x from -50 to 50 and green from -20 to 80. At -40 there is red alone, while at 10
    // the two overlap.
    EXPECT_EQ(At(-40, 0), 0xFF0000u);
    EXPECT_EQ(At(10, 0), 0x00FF00u);  // the later child covers the earlier one
    EXPECT_EQ(At(0, 200), 0x000000u);
    hidden->gameObject().SetActive(true);
    Render();
    EXPECT_EQ(At(0, 200), 0x0000FFu);
}

TEST_F(RenderSceneTest, RectMaskClipsDescendants) {
    SceneObject* canvas = Scene::Ins().canvas();
    Image* view = Box("viewport", canvas, {0, 0}, {100, 100}, Color(0.2f, 0.2f, 0.2f));
    view->gameObject().AddComponent<RectMask>();
    Box("content", &view->gameObject(), {0, 0}, {300, 40}, Color(1, 1, 0));
    Render();
    // The content reaches from -150 to 150 but the mask ends at 50, so x = 80 is inside the
    // content and still black. At y = 40 the content (20 up and down) has ended and the viewport
    // shows: 0.2 × 255 = 51 = 0x33.
    EXPECT_EQ(At(0, 0), 0xFFFF00u);
    EXPECT_EQ(At(45, 0), 0xFFFF00u);
    EXPECT_EQ(At(80, 0), 0x000000u);  // outside the mask
    EXPECT_EQ(At(0, 40), 0x333333u);  // the mask's own image is drawn
}

TEST_F(RenderSceneTest, AlphaAndCanvasGroupAndGrey) {
    SceneObject* canvas = Scene::Ins().canvas();
    Box("half", canvas, {-200, 0}, {50, 50}, Color(1, 1, 1, 0.5f));
    Image* grouped = Box("grouped", canvas, {0, 0}, {50, 50}, Color(1, 1, 1));
    grouped->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
    Image* grey = Box("grey", canvas, {200, 0}, {100, 100}, Color::white());
    grey->sprite("Img/ui/btnRed");
    Render();
    uint32_t half = At(-200, 0);
    // White at half alpha over black gives 127.5; the tolerance of 2 allows for rounding in the
    // blend.
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 128, 2);
    EXPECT_EQ(At(0, 0), 0u);
    uint32_t red = At(200, 0);
    // The exact shade of the picture is left open; red must merely exceed blue by more than 50, so
    // that equal channels after grey(true) prove a change.
    EXPECT_GT((red >> 16) & 0xFF, (red & 0xFF) + 50);
    grey->grey(true);
    Render();
    uint32_t g = At(200, 0);
    EXPECT_EQ((g >> 16) & 0xFF, g & 0xFF);
    EXPECT_EQ((g >> 8) & 0xFF, g & 0xFF);
}

TEST_F(RenderSceneTest, DisabledButtonIsDrawnWithItsTint) {
    Image* img = Box("btn", Scene::Ins().canvas(), {0, 0}, {80, 80}, Color::white());
    Button* btn = img->gameObject().AddComponent<Button>();
    Render();
    EXPECT_EQ(At(0, 0), 0xFFFFFFu);
    btn->interactable(false);
    Render();
    // The tint itself is not fixed here: the blue channel has to be visibly below the 0xFF it had
    // while the button was enabled.
    EXPECT_LT(At(0, 0) & 0xFF, 0xF0u);
}

TEST_F(RenderSceneTest, TextIsDrawnInItsColourAndCachedUntilItChanges) {
    SceneObject* o = SceneObject::Create("label", Scene::Ins().canvas());
    o->transform().sizeDelta({300, 80});
    Text* t = o->AddComponent<Text>();
    t->text("荆棘谷");
    t->fontSize(60);
    t->color(Color(1, 0, 0));
    t->alignment(TextAnchor::MiddleCenter);
    Render();
    // One quad for each of the three characters.
    size_t quads = list.quadCount();
    EXPECT_EQ(quads, 3u);
    int red = 0;
    // Samples the 300×80 rectangle every 2 units, 6000 points in all. Just the pure text colour
    // counts, so blended edge pixels are left out and the limit of 50 stays far below the sample
    // count.
    for (float x = -150; x < 150; x += 2)
        for (float y = -40; y < 40; y += 2) red += At(x, y) == 0xFF0000u;
    EXPECT_GT(red, 50);
    t->color(Color(0, 1, 0));  // colour only: the cached layout is kept
    Render();
    EXPECT_EQ(renderer.cachedTextCount(), 1u);
    int green = 0;
    for (float x = -150; x < 150; x += 2)
        for (float y = -40; y < 40; y += 2) green += At(x, y) == 0x00FF00u;
    EXPECT_GT(green, 50);
    // New text needs a new layout. The tags give no quads, so three characters plus one make 4.
    t->text("荆棘谷<color=#0000FF>蓝</color>");
    Render();
    EXPECT_EQ(list.quadCount(), 4u);
}

TEST_F(RenderSceneTest, LabelsLayOutWithTheFonts) {
    SceneObject* o = SceneObject::Create("label", Scene::Ins().canvas());
    o->transform().sizeDelta({200, 100});
    Text* t = o->AddComponent<Text>();
    t->fontSize(40);
    // The box is size × width = 50 × 2 = 100 wide and 50 high; the leading zeros of 0050 do not
    // change the number.
    t->text("A<quad material=1 size=0050 width=2.000 />B");
    const TextLayoutResult& r = t->layout();
    ASSERT_EQ(r.placeholders.size(), 1u);
    EXPECT_FLOAT_EQ(r.placeholders[0].width, 100);
    EXPECT_FLOAT_EQ(r.placeholders[0].height, 50);
    // The placeholder takes a place among the glyphs: A, box, B. textIndex is a byte offset into
    // the text with its tags, so B sits right after the whole tag.
    ASSERT_EQ(r.glyphs.size(), 3u);
    EXPECT_EQ(r.glyphs[1].placeholder, 0);
    EXPECT_EQ(r.glyphs[2].textIndex,
              std::string("A<quad material=1 size=0050 width=2.000 />").size());
    // Upper-left alignment: the first character starts at the rectangle's left edge (x = -100).
    EXPECT_FLOAT_EQ(r.glyphs[0].corners[0].x, -100);
    // The rectangle is 100 high around its centre and y points up, so its top edge is at 50.
    EXPECT_NEAR(r.glyphs[0].corners[0].y, 50, 0.01);
    EXPECT_GT(r.preferredWidth, 100);
    EXPECT_EQ(r.lineCount, 1);
}

}  // namespace
}  // namespace tv
