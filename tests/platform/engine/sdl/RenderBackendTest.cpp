// Draw lists, letterboxing and the software backend.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "platform/engine/sdl/render/Primitives.h"
#include "platform/engine/sdl/render/Resources.h"
#include "platform/engine/sdl/render/SdlBackend.h"
#include "support/TestSupport.h"

namespace tv {
namespace {

// Follows canvas rectangles to pixels: AddPictureQuads places them through a Letterbox and adds
// quads to a DrawList, which SdlBackend then draws in software on an offscreen target. The first
// tests look at numbers and batches alone, the later ones read back what was drawn. ReadPixel is
// therefore called after Draw, and it masks off alpha so that colours compare as plain RRGGBB.
// Begin comes before each Draw, and one list can be drawn more than once.
uint32_t ReadPixel(SdlBackend& b, int x, int y) {
    uint32_t px = 0;
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(b.renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    return px & 0xFFFFFFu;
}

TEST(RenderLetterboxTest, FitsAndMapsBothWays) {
    struct Case {
        int w, h;
        float scale, ox, oy;
    };
    // The canvas is 720 by 1280. A target 1000 wide has 280 to spare, so 140 goes to each side;
    // one 1480 high has 200, so 100 goes above and below.
    const Case cases[] = {{720, 1280, 1, 0, 0},
                          {540, 960, 0.75f, 0, 0},
                          {1000, 1280, 1, 140, 0},
                          {720, 1480, 1, 0, 100}};
    for (const Case& c : cases) {
        Letterbox lb = Letterbox::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(lb.scale, c.scale) << c.w;
        EXPECT_FLOAT_EQ(lb.offsetX, c.ox) << c.w;
        EXPECT_FLOAT_EQ(lb.offsetY, c.oy) << c.w;
        // Canvas origin at the centre of the target, y up.
        EXPECT_FLOAT_EQ(lb.TargetX(0), c.w / 2.0f);
        EXPECT_FLOAT_EQ(lb.TargetY(0), c.h / 2.0f);
        EXPECT_LT(lb.TargetY(100), lb.TargetY(0));
        EXPECT_NEAR(lb.CanvasX(lb.TargetX(-123)), -123, 1e-3);
        EXPECT_NEAR(lb.CanvasY(lb.TargetY(321)), 321, 1e-3);
    }
}

TEST(RenderDrawListTest, BatchesByPictureAndClip) {
    DrawList list;
    Letterbox lb = Letterbox::Fit(720, 1280);
    Mat4 id;
    // Without a picture the quad is plain colour. The next one shares the null picture and the
    // clip, so it joins the same batch.
    AddPictureQuads(list, lb, id, {0, 0, 10, 10}, nullptr, {255, 0, 0, 255});
    AddPictureQuads(list, lb, id, {20, 0, 10, 10}, nullptr, {0, 255, 0, 255});
    EXPECT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.quadCount(), 2u);
    // The clip is in target pixels, while quads are given in canvas units. The next one lands at x
    // 0 to 10 and y 30 to 40, outside the clip, and is not even added.
    list.PushClip(500, 500, 600, 600);
    AddPictureQuads(list, lb, id, {-360, 600, 10, 10}, nullptr, {0, 0, 255, 255});  // outside
    EXPECT_EQ(list.quadCount(), 2u);
    list.PopClip();
    AddPictureQuads(list, lb, id, {0, 0, 10, 10}, nullptr, {0, 0, 0, 0});  // invisible
    EXPECT_EQ(list.quadCount(), 2u);
    PictureRef card = Resources::Ins().LoadPicture("Img/other/foodCard");
    ASSERT_TRUE(card);
    AddPictureQuads(list, lb, id, {0, 0, 200, 260}, card.get(), {255, 255, 255, 255});
    // The two plain quads plus nine for the card, whose different picture also starts a second
    // batch.
    EXPECT_EQ(list.quadCount(), 11u);  // nine slices
    EXPECT_EQ(list.batches().size(), 2u);
}

TEST(RenderBackendSoftwareTest, DrawsFlippedClippedAndSaves) {
    auto b = SdlBackend::Offscreen(720, 1280);
    ASSERT_TRUE(b);
    DrawList list;
    Letterbox lb = b->letterbox();
    Mat4 id;
    // A red square in the upper half (canvas y > 0 is up, so target y < 640).
    AddPictureQuads(list, lb, id, {-50, 200, 100, 100}, nullptr, {255, 0, 0, 255});
    // A green one clipped to its left half.
    list.PushClip(lb.TargetX(-300), lb.TargetY(-100), lb.TargetX(-250), lb.TargetY(-200));
    // The square covers canvas x from -300 to -200 and the clip ends at -250, so target columns 60
    // to 110 stay and 110 to 160 are cut.
    AddPictureQuads(list, lb, id, {-300, -200, 100, 100}, nullptr, {0, 255, 0, 255});
    list.PopClip();
    // The second colour is the canvas background, read back below as 0x0A141E, which is 10, 20,
    // 30.
    b->Begin({0, 0, 0, 255}, {10, 20, 30, 255});
    b->Draw(list);
    // The centre is (360, 640), so canvas y 250 is row 390, inside the red square. Were y not
    // flipped, the red would show at row 890, which the next check expects to be background.
    EXPECT_EQ(ReadPixel(*b, 360, 640 - 250), 0xFF0000u);
    EXPECT_EQ(ReadPixel(*b, 360, 640 + 250), 0x0A141Eu);
    EXPECT_EQ(ReadPixel(*b, 360 - 275, 640 + 150), 0x00FF00u);
    EXPECT_EQ(ReadPixel(*b, 360 - 225, 640 + 150), 0x0A141Eu);
    tvtest::TempDir dir;
    std::string path = (dir.path() / "shot.png").string();
    ASSERT_TRUE(b->SavePng(path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 720);
    EXPECT_EQ(s->h, 1280);
    SDL_FreeSurface(s);
}

TEST(RenderBackendSoftwareTest, TextureFollowsPictureVersion) {
    auto b = SdlBackend::Offscreen(64, 64);
    ASSERT_TRUE(b);
    auto pic = std::make_shared<Picture>("p", NewArgbSurface(4, 4));
    SDL_FillRect(pic->surface(), nullptr, 0xFFFF0000);
    DrawList list;
    // On 64 by 64 the scale is 0.05, so the canvas covers only columns 14 to 50; the pixel read at
    // column 25 lies inside it.
    Letterbox lb = b->letterbox();
    Mat4 id;
    AddPictureQuads(list, lb, id, {-360, -640, 720, 1280}, pic.get(), {255, 255, 255, 255});
    b->Begin({0, 0, 0, 255}, {0, 0, 0, 255});
    b->Draw(list);
    EXPECT_EQ(ReadPixel(*b, 25, 32), 0xFF0000u);
    SDL_FillRect(pic->surface(), nullptr, 0xFF0000FF);
    // Called after the new pixels are written; the same list is then drawn again and has to show
    // blue.
    pic->Touch();
    b->Begin({0, 0, 0, 255}, {0, 0, 0, 255});
    b->Draw(list);
    EXPECT_EQ(ReadPixel(*b, 25, 32), 0x0000FFu);
    // The changed picture still has one texture, not a second beside the first.
    EXPECT_EQ(b->textureCount(), 1u);
}

}  // namespace
}  // namespace tv
