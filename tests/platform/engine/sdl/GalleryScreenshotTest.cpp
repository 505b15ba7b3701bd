// The gallery through the software renderer, headless and in a real window under Xvfb.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/engine/core/Scene.h"
#include "platform/engine/core/ui/Text.h"
#include "platform/engine/sdl/app/App.h"
#include "platform/engine/sdl/app/Gallery.h"
#include "platform/engine/sdl/render/Fonts.h"
#include "platform/engine/sdl/render/SdlBackend.h"
#include "support/TestSupport.h"

namespace tv {
namespace {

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
    uint32_t at(int x, int y) const {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                 y * s->pitch)[x] &
               0xFFFFFF;
    }
};

// Pixels inside the label's rectangle that are reddish (the label is drawn in red).
int RedPixels(const Png& png, const SceneObject& label) {
    Vec3 c[4];
    label.transform().GetWorldCorners(c);
    Letterbox lb = Letterbox::Fit(png.s->w, png.s->h);
    int x0 = static_cast<int>(lb.TargetX(c[0].x)), x1 = static_cast<int>(lb.TargetX(c[2].x));
    int y0 = static_cast<int>(lb.TargetY(c[2].y)), y1 = static_cast<int>(lb.TargetY(c[0].y));
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(png.s->h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(png.s->w, x1); ++x) {
            uint32_t p = png.at(x, y);
            int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF;
            n += r > 200 && r > g + 80;
        }
    return n;
}

TEST(GalleryScreenshotTest, HeadlessPngShowsTheGallery) {
    ResetEngine();
    AppOptions o;
    o.headless = true;
    App app(o);
    ASSERT_TRUE(app.Init());
    SceneObject* gallery = BuildGallery();
    ASSERT_TRUE(gallery);
    for (int i = 0; i < 30; ++i) app.Frame(App::kHeadlessFrame);
    tvtest::TempDir dir;
    std::string path = (dir.path() / "g.png").string();
    ASSERT_TRUE(app.Screenshot(path));
    Png png(path);
    ASSERT_TRUE(png.s);
    EXPECT_EQ(png.s->w, 720);
    EXPECT_EQ(png.s->h, 1280);
    std::set<uint32_t> colours;
    for (int y = 0; y < 1280; y += 8)
        for (int x = 0; x < 720; x += 8) colours.insert(png.at(x, y));
    EXPECT_GT(colours.size(), 100u);  // not blank

    // The red label's pixels are there, and go when its text does.
    SceneObject* label = gallery->Find("size40");
    ASSERT_TRUE(label);
    if (!Fonts::Ins().cjkAvailable()) GTEST_SKIP() << "CJK font not installed";
    int withText = RedPixels(png, *label);
    EXPECT_GT(withText, 200);
    label->GetComponent<Text>()->text("");
    std::string path2 = (dir.path() / "g2.png").string();
    ASSERT_TRUE(app.Screenshot(path2));
    Png png2(path2);
    EXPECT_LT(RedPixels(png2, *label), withText / 20);
    ResetEngine();
}

// The real window: thornvale under Xvfb runs 120 frames, writes a screenshot and exits 0.
TEST(GalleryWindowTest, RunsUnderXvfb) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed; the real-window smoke test is skipped";
    auto bin = tvtest::BinaryDir() / "app" / "thornvale";
    if (!std::filesystem::exists(bin)) GTEST_SKIP() << "thornvale is not built: " << bin;
    tvtest::TempDir dir;
    auto shot = dir.path() / "x.png";
    // The X, GL and D-Bus client libraries keep a few allocations to the end of the process;
    // leak checking of a sanitizer build is left to the in-process tests.
    // No driver named and no Wayland: the game picks the X11 display of Xvfb by itself.
    std::string cmd =
        "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 "
        "xvfb-run -a -s '-screen 0 1024x1024x24' '" +
        bin.string() + "' --gallery --frames 120 --screenshot '" + shot.string() + "' > '" +
        (dir.path() / "log.txt").string() + "' 2>&1";
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc)) << tvtest::ReadFile(dir.path() / "log.txt");
    EXPECT_EQ(WEXITSTATUS(rc), 0) << tvtest::ReadFile(dir.path() / "log.txt");
    Png png(shot.string());
    ASSERT_TRUE(png.s) << tvtest::ReadFile(dir.path() / "log.txt");
    EXPECT_EQ(png.s->w, 540);
    EXPECT_EQ(png.s->h, 960);
    std::set<uint32_t> colours;
    for (int y = 0; y < png.s->h; y += 8)
        for (int x = 0; x < png.s->w; x += 8) colours.insert(png.at(x, y));
    EXPECT_GT(colours.size(), 50u);
}

// What a player meets without a display or without assets: a clear line and a non-zero exit, not
// a game running where nobody sees it (the frame count only bounds the run if the check failed).
TEST(GalleryWindowTest, NoDisplayOrNoAssetsIsAClearError) {
    auto bin = tvtest::BinaryDir() / "app" / "thornvale";
    if (!std::filesystem::exists(bin)) GTEST_SKIP() << "thornvale is not built: " << bin;
    tvtest::TempDir dir;
    const std::string missing = (dir.path() / "missing").string();
    struct Case {
        std::string env, args, said;
    };
    const Case cases[] = {
        {"env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER", "",
         "no display to open the game window on"},
        {"env THORNVALE_ASSETS='" + missing + "'", "--headless",
         missing + " (from THORNVALE_ASSETS) cannot be used: it does not exist"},
    };
    for (const Case& c : cases) {
        const auto log = dir.path() / "log.txt";
        const std::string cmd = c.env + " ASAN_OPTIONS=detect_leaks=0 '" + bin.string() + "' " +
                                c.args + " --frames 30 > '" + log.string() + "' 2>&1";
        const int rc = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(rc)) << c.said;
        EXPECT_EQ(WEXITSTATUS(rc), 1) << tvtest::ReadFile(log);
        EXPECT_NE(tvtest::ReadFile(log).find(c.said), std::string::npos) << tvtest::ReadFile(log);
    }
}

}  // namespace
}  // namespace tv
