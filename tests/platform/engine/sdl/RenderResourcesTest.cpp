// Resource loading: assets root, text, PNG pictures, emoji icons, painted pictures, grey copies.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "platform/Assets.h"
#include "platform/engine/sdl/render/Fonts.h"
#include "platform/engine/sdl/render/ProceduralPictures.h"
#include "platform/engine/sdl/render/Resources.h"
#include "support/TestSupport.h"

namespace tv {
namespace {

// Reads one pixel as 0xAARRGGBB. The pitch counts bytes, so the row offset is added to a byte
// pointer first; after the cast to 32-bit values, x counts whole pixels. Nothing checks the range:
// x and y must lie inside the picture.
uint32_t PixelAt(const Picture& p, int x, int y) {
    SDL_Surface* s = p.surface();
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                             y * s->pitch)[x];
}

class RenderResourcesTest : public ::testing::Test {
  protected:
    // The resource loader is one shared instance that outlives the test, so its root is pointed at
    // this test's temporary folder here and put back in TearDown.
    void SetUp() override { Resources::Ins().root(dir.path()); }
    void TearDown() override { Resources::Ins().root(AssetsRoot()); }
    // `rel` is relative to the temporary root, and missing parent folders are created. A failed
    // assertion in here ends this helper but not the test that called it.
    void WritePng(const std::string& rel, int w, int h, uint32_t argb) {
        std::filesystem::create_directories((dir.path() / rel).parent_path());
        EnsureTtfAndImage();
        SDL_Surface* s = NewArgbSurface(w, h);
        SDL_FillRect(s, nullptr, argb);
        ASSERT_EQ(IMG_SavePNG(s, (dir.path() / rel).string().c_str()), 0);
        SDL_FreeSurface(s);
    }
    tvtest::TempDir dir;
};

TEST_F(RenderResourcesTest, TextByPathWithoutExtension) {
    // The three files differ in extension and place, yet each is asked for below without its
    // extension.
    tvtest::WriteFile(dir.path() / "Ferrox/JsonCfg/Level.json", "[1]");
    tvtest::WriteFile(dir.path() / "notes.txt", "hello");
    tvtest::WriteFile(dir.path() / "Ferrox/Prefab/UIPanel/X.json", "{}");
    EXPECT_EQ(Resources::Ins().LoadText("Ferrox/JsonCfg/Level").value_or(""), "[1]");
    EXPECT_EQ(Resources::Ins().LoadText("notes").value_or(""), "hello");
    EXPECT_FALSE(Resources::Ins().LoadText("missing").has_value());
    EXPECT_EQ(Resources::Ins().LoadTemplateText("Ferrox/Prefab/UIPanel/X").value_or(""), "{}");
}

TEST_F(RenderResourcesTest, PngWinsOverPaintedPicture) {
    PictureRef painted = Resources::Ins().LoadPicture("Img/other/foodCard");
    ASSERT_TRUE(painted);
    EXPECT_TRUE(painted->border().any());
    WritePng("Img/other/foodCard.png", 12, 7, 0xFF00FF00);
    // Without this the next load of the same name could return the painted picture kept from the
    // first load, and the new PNG would not be seen.
    Resources::Ins().ClearCache();
    PictureRef png = Resources::Ins().LoadPicture("Img/other/foodCard");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 12);
    EXPECT_EQ(png->height(), 7);
    EXPECT_EQ(PixelAt(*png, 3, 3), 0xFF00FF00u);
    EXPECT_EQ(Resources::Ins().LoadPicture("Img/other/foodCard"), png);  // cached
}

TEST_F(RenderResourcesTest, EveryPaintedPictureHasPixels) {
    // The temporary root holds no PNG here, so each listed name has to be painted by code.
    for (const std::string& name : ProceduralPictures::Names()) {
        PictureRef p = Resources::Ins().LoadPicture(name);
        ASSERT_TRUE(p) << name;
        int opaque = 0;
        // Counts pixels with an alpha above zero; the comparison adds 1 or 0.
        for (int y = 0; y < p->height(); ++y)
            for (int x = 0; x < p->width(); ++x) opaque += (PixelAt(*p, x, y) >> 24) > 0;
        EXPECT_GT(opaque, 0) << name;
    }
}

TEST_F(RenderResourcesTest, IconsComeFromPngElseEmoji) {
    // An entry may be a plain string or an object with an "emoji" field; both forms are loaded
    // below.
    tvtest::WriteFile(dir.path() / "Img/ico/icons.json",
                      R"({"apple": "🍎", "heart": {"emoji": "❤️"}})");
    // "bread" has no entry in icons.json, so its picture can come from the PNG alone.
    WritePng("Img/ico/bread.png", 5, 5, 0xFF112233);
    PictureRef bread = Resources::Ins().LoadPicture("Img/ico/bread");
    ASSERT_TRUE(bread);
    EXPECT_EQ(bread->width(), 5);
    EXPECT_EQ(Resources::Ins().IconEmoji("apple"), "🍎");
    EXPECT_EQ(Resources::Ins().IconEmoji("nothing"), "");
    EXPECT_FALSE(Resources::Ins().LoadPicture("Img/ico/nothing"));
    // The checks above need no emoji font, so they run on each machine before the test may be
    // skipped.
    if (!Fonts::Ins().emojiAvailable()) GTEST_SKIP() << "emoji font not installed";
    PictureRef apple = Resources::Ins().LoadPicture("Img/ico/apple");
    ASSERT_TRUE(apple);
    EXPECT_GT(apple->width(), 64);
    // A colour glyph: some pixel is clearly red.
    bool red = false;
    for (int y = 0; y < apple->height() && !red; ++y)
        for (int x = 0; x < apple->width() && !red; ++x) {
            uint32_t p = PixelAt(*apple, x, y);
            // Nearly opaque, red above 180 and green below 100; blue is not looked at. The first
            // such pixel ends both loops.
            red = (p >> 24) > 200 && ((p >> 16) & 0xFF) > 180 && ((p >> 8) & 0xFF) < 100;
        }
    EXPECT_TRUE(red);
    EXPECT_TRUE(Resources::Ins().LoadPicture("Img/ico/heart"));
}

TEST_F(RenderResourcesTest, GreyCopyIsMadeOnceAndIsGrey) {
    // Pure red with alpha 0xC0 (192). The grey value must come out as 76 with the alpha kept; had
    // the colour been scaled by alpha, it would be about 57.
    WritePng("Img/p.png", 4, 4, 0xC0FF0000);
    PictureRef p = Resources::Ins().LoadPicture("Img/p");
    ASSERT_TRUE(p);
    PictureRef g1 = Resources::Ins().GreyOf(p);
    PictureRef g2 = Resources::Ins().GreyOf(p);
    ASSERT_TRUE(g1);
    EXPECT_EQ(g1, g2);
    uint32_t px = PixelAt(*g1, 1, 1);
    EXPECT_EQ(px >> 24, 0xC0u);
    EXPECT_EQ((px >> 16) & 0xFF, (px >> 8) & 0xFF);
    EXPECT_EQ((px >> 8) & 0xFF, px & 0xFF);
    EXPECT_EQ(px & 0xFF, 76u);  // 0.299 × 255
    // No file of this name exists under the temporary root, so the grey material is recognised by
    // its name.
    MaterialRef m = Resources::Ins().LoadMaterial("Img/UIGreyMaterial");
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->grey);
    EXPECT_FALSE(Resources::Ins().LoadMaterial("Img/Other"));
}

}  // namespace
}  // namespace tv
