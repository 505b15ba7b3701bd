#pragma once
// Screens through the software renderer, as a player sees them: a headless app on the UI tests'
// scene, its pictures kept as build/screens/<name>.png and read back, and the checks every
// screen must pass (texts inside the safe area, tap targets big enough and not covered).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "UIFixture.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ui/EventSystem.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"
#include "platform/engine/sdl/app/App.h"

namespace uitest {

// A rectangle of the design canvas (720 × 1280 around the origin).
struct Box {
    float x0, y0, x1, y1;
    bool Inside(const Box& o) const { return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1; }
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};

inline Box WorldBox(const tv::SceneObject& o) {
    tv::Vec3 c[4];
    o.transform().GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// Where everything a player must read or tap lies.
inline constexpr Box kSafeArea{-340, -620, 340, 620};

inline bool InSafeArea(const tv::SceneObject& o) {
    return WorldBox(o).Inside(kSafeArea);
}

// Every text under `root` that shows something.
inline std::vector<tv::Text*> ShownTexts(const tv::SceneObject& root) {
    std::vector<tv::Text*> texts, shown;
    root.GetComponentsInChildren(texts);
    for (tv::Text* t : texts)
        if (!t->text().empty()) shown.push_back(t);
    return shown;
}

inline void ExpectInSafeArea(const tv::SceneObject& o, const std::string& what) {
    EXPECT_TRUE(InSafeArea(o)) << what;
}

// Big enough to tap: 88 × 88 at the least.
inline void ExpectTapSize(const tv::SceneObject& o, const std::string& what) {
    const Box b = WorldBox(o);
    EXPECT_GE(b.width(), 88) << what;
    EXPECT_GE(b.height(), 88) << what;
}

// A tap on its middle reaches `o`: nothing lies over it.
inline void ExpectUncovered(tv::SceneObject& o, const std::string& what) {
    const Box b = WorldBox(o);
    tv::SceneObject* hit = tv::EventSystem::Ins().Raycast({(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2});
    EXPECT_TRUE(hit && (hit == &o || hit->IsChildOf(&o)))
        << what << " is covered by " << (hit ? hit->path() : "nothing");
}

// A picture of the screen, read back as ARGB8888.
class Picture {
  public:
    Picture() = default;
    explicit Picture(SDL_Surface* s) : s_(s, SDL_FreeSurface) {}
    explicit operator bool() const { return s_ != nullptr; }
    SDL_Surface* get() const { return s_.get(); }
    int width() const { return s_->w; }
    // The RGB at canvas point (x, y).
    uint32_t At(float x, float y) const {
        const int px = static_cast<int>(x + 360), py = static_cast<int>(640 - y);
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s_->pixels) +
                                                 py * s_->pitch)[px] &
               0xFFFFFF;
    }
    // How many colours a grid `step` apart over `box` meets; by default the whole canvas.
    size_t Colours(Box box = {-356, -636, 360, 640}, float step = 8) const {
        std::set<uint32_t> c;
        for (float y = box.y0; y < box.y1; y += step)
            for (float x = box.x0; x < box.x1; x += step) c.insert(At(x, y));
        return c.size();
    }

  private:
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s_{nullptr, SDL_FreeSurface};
};

// Keeps what `app` shows as build/screens/<name>.png and reads it back; empty when either fails.
inline Picture Shoot(tv::App& app, const std::string& name) {
    const auto dir = std::filesystem::path(TV_BINARY_DIR) / "screens";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / (name + ".png")).string();
    if (!app.Screenshot(path)) return {};
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return Picture(s);
}

// A UI test with a headless app that draws through the software renderer.
class ShotTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        OpenApp();
    }
    void TearDown() override {
        app.reset();
        UITest::TearDown();
    }

    // A new headless app in place of the one there.
    void OpenApp() {
        app.reset();
        tv::AppOptions o;
        o.headless = true;
        app = std::make_unique<tv::App>(o);
        ASSERT_TRUE(app->Init());
    }
    void Frames(int n = 60) {
        for (int i = 0; i < n; ++i) app->Frame(tv::App::kHeadlessFrame);
    }
    Picture Shoot(const std::string& name) { return uitest::Shoot(*app, name); }

    // The screen after a second of frames, under the object `root` then gives: its picture is
    // drawn, not blank; its texts lie inside the safe area; every tap target is big enough,
    // inside the safe area and not covered. What a scroll view's viewport clips away is not on
    // screen, nor (with `skipScaledAway`) a target scaled to nothing.
    void CheckScreen(const std::string& name, const std::function<tv::SceneObject*()>& rootFn,
                     bool skipScaledAway = false) {
        Frames();
        tv::SceneObject* root = rootFn();
        ASSERT_TRUE(root && root->activeInHierarchy()) << name;
        const Picture pic = Shoot(name);
        ASSERT_TRUE(pic) << name;
        EXPECT_GT(pic.Colours(), 30u) << name;  // drawn, not blank

        tv::SceneObject* viewport = root->Find("Scroll View/Viewport");
        const Box view = viewport ? WorldBox(*viewport) : kSafeArea;
        auto onScreen = [&](tv::SceneObject& o) {
            return !viewport || !o.IsChildOf(viewport) || WorldBox(o).Inside(view);
        };
        for (tv::Text* t : ShownTexts(*root))
            if (onScreen(t->gameObject()))
                ExpectInSafeArea(t->gameObject(),
                                 name + ": " + t->gameObject().path() + " \"" + t->text() + "\"");
        std::vector<tv::Selectable*> taps;
        root->GetComponentsInChildren(taps);
        for (tv::Selectable* b : taps) {
            tv::SceneObject& o = b->gameObject();
            if (!onScreen(o) || (skipScaledAway && WorldBox(o).width() <= 0)) continue;
            const std::string what = name + ": " + o.path();
            ExpectTapSize(o, what);
            ExpectInSafeArea(o, what);
            ExpectUncovered(o, what);
        }
    }

    std::unique_ptr<tv::App> app;
};

}  // namespace uitest
