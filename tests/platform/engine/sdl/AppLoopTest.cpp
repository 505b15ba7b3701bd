// The frame loop: virtual clock, pause and quit from SDL events, pointer mapping, scripts.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/ui/Image.h"
#include "platform/engine/sdl/app/App.h"
#include "platform/engine/sdl/app/Gallery.h"
#include "support/TestSupport.h"

namespace tv {
namespace {

// Runs the App frame loop without a player: the fixture's tests build a headless App, call Init,
// put objects on the Scene's canvas, then feed SDL events to HandleEvent and step time with Frame
// or Run. What happened is read back from a component's hook counts, the GameClock, a pointer sink
// or the gallery's click count. Scene and GameClock are reached through Ins() and outlive a single
// App, so the tests reset the engine around themselves. Scripts are judged by the exit code of
// Run. The last test opens a window on SDL's dummy driver to check how window points map to the
// canvas.
class HookCounter : public Component {
    TV_COMPONENT(HookCounter)
  public:
    HookCounter() = default;
    int pauses = 0, resumes = 0, quits = 0, updates = 0, focusLost = 0, focusGot = 0;

  protected:
    // The conditional yields the counter itself, not a copy, so one increment serves both
    // directions.
    void OnAppFocus(bool focused) override { ++(focused ? focusGot : focusLost); }
    void OnAppPause() override { ++pauses; }
    void OnAppResume() override { ++resumes; }
    void OnQuit() override { ++quits; }
    void Update() override { ++updates; }
};

// The event is zeroed first, so fields that no test sets, such as the window id, hold 0. A caller
// may overwrite the type afterwards, as the quit test does.
SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class AppLoopTest : public ::testing::Test {
  protected:
    // Reset on both sides of a test: the App is a local of the test body and is gone before
    // TearDown runs, while the scene and the clock are not.
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }
    // Returns a fresh copy, to which a test adds a frame limit or a script before it builds the
    // App.
    AppOptions Headless() {
        AppOptions o;
        o.headless = true;
        return o;
    }
};

TEST_F(AppLoopTest, HeadlessClockAdvancesOneSixtiethPerFrame) {
    AppOptions o = Headless();
    // The limit is what ends Run here: 60 frames of 1/60 s make 1 s of game time.
    o.frames = 60;
    App app(o);
    ASSERT_TRUE(app.Init());
    HookCounter* c = SceneObject::Create("c", Scene::Ins().canvas())->AddComponent<HookCounter>();
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.framesRun(), 60u);
    // Sixty added steps of 1/60 need not sum to exactly 1.0, hence the tolerance.
    EXPECT_NEAR(GameClock::Ins().time(), 1.0, 1e-6);
    EXPECT_EQ(c->updates, 60);
    EXPECT_EQ(c->quits, 1);  // the end of the run is a quit
}

TEST_F(AppLoopTest, MinimisedPausesTimersAndComponentsUntilRestored) {
    App app(Headless());
    ASSERT_TRUE(app.Init());
    HookCounter* c = SceneObject::Create("c", Scene::Ins().canvas())->AddComponent<HookCounter>();
    app.Frame(App::kHeadlessFrame);
    bool fired = false;
    // At 1/60 s a frame the timer is due after about three frames of running clock. The flag is
    // captured by reference, so it must live until the timer has fired.
    GameClock::Ins().After(0.05, [&] { fired = true; });
    app.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(GameClock::Ins().paused());
    EXPECT_EQ(c->pauses, 1);
    app.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));  // repeated: ignored
    EXPECT_EQ(c->pauses, 1);
    // Ten frames would be about 0.167 s, over three times the delay, so the timer stays silent
    // only if paused frames add no game time.
    for (int i = 0; i < 10; ++i) app.Frame(App::kHeadlessFrame);
    EXPECT_FALSE(fired);
    app.HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(GameClock::Ins().paused());
    EXPECT_EQ(c->resumes, 1);
    // Four frames give about 0.067 s. Three would land right on 0.05 s, where rounding could
    // decide the result.
    for (int i = 0; i < 4; ++i) app.Frame(App::kHeadlessFrame);
    EXPECT_TRUE(fired);
    // The app events of a phone do the same.
    SDL_Event bg{};
    // The counter is the same one, so each count goes from 1 to 2.
    bg.type = SDL_APP_DIDENTERBACKGROUND;
    app.HandleEvent(bg);
    EXPECT_EQ(c->pauses, 2);
    bg.type = SDL_APP_DIDENTERFOREGROUND;
    app.HandleEvent(bg);
    EXPECT_EQ(c->resumes, 2);
}

// Another window taking the focus is not the background: the game runs on.
TEST_F(AppLoopTest, FocusLossTellsComponentsAndKeepsTheClockRunning) {
    App app(Headless());
    ASSERT_TRUE(app.Init());
    HookCounter* c = SceneObject::Create("c", Scene::Ins().canvas())->AddComponent<HookCounter>();
    app.Frame(App::kHeadlessFrame);
    bool fired = false;
    GameClock::Ins().After(0.05, [&] { fired = true; });
    app.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    app.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));  // repeated: ignored
    EXPECT_EQ(c->focusLost, 1);
    EXPECT_FALSE(Scene::Ins().applicationFocused());
    EXPECT_FALSE(GameClock::Ins().paused());
    // No focus event comes before these frames: the timer has to fire while the window is still
    // unfocused.
    for (int i = 0; i < 4; ++i) app.Frame(App::kHeadlessFrame);
    EXPECT_TRUE(fired);
    EXPECT_EQ(c->pauses, 0);
    app.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(c->focusGot, 1);
    // Focus coming back is no resume, as nothing was paused.
    EXPECT_EQ(c->resumes, 0);
}

TEST_F(AppLoopTest, CloseAndTerminateQuitWithOnQuitOnce) {
    // Three ways to be told to stop. SDL_WINDOWEVENT stands for the window's close button, through
    // the event code set below.
    const Uint32 kinds[] = {SDL_QUIT, SDL_APP_TERMINATING, SDL_WINDOWEVENT};
    for (Uint32 kind : kinds) {
        // SetUp ran once for the whole test, so each kind needs its own reset to start with a new
        // scene and a count of 0.
        ResetEngine();
        App app(Headless());
        ASSERT_TRUE(app.Init());
        HookCounter* c =
            SceneObject::Create("c", Scene::Ins().canvas())->AddComponent<HookCounter>();
        SDL_Event e = WindowEvent(SDL_WINDOWEVENT_CLOSE);
        // The event is built as a window close and then given the type under test. The close code
        // matters only when the type stays SDL_WINDOWEVENT.
        e.type = kind;
        app.HandleEvent(e);
        EXPECT_TRUE(app.quitRequested()) << kind;
        // The quit is already requested, so Run steps no frame, yet it still tells the components
        // once and returns 0.
        EXPECT_EQ(app.Run(), 0);
        EXPECT_EQ(app.framesRun(), 0u);
        EXPECT_EQ(c->quits, 1) << kind;
    }
}

TEST_F(AppLoopTest, MouseAndTouchBecomePointerEvents) {
    App app(Headless());
    ASSERT_TRUE(app.Init());
    std::vector<PointerInput> got;
    // The sink records what HandleEvent passes on, in order, so the checks below can go by index.
    app.pointerSink([&](const PointerInput& p) { got.push_back(p); });
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    app.HandleEvent(e);
    e.button.which = SDL_TOUCH_MOUSEID;  // synthesised from a touch: the touch itself counts
    app.HandleEvent(e);
    // Back to an ordinary mouse id, or the release would be dropped like the press before it.
    e.button.which = 0;
    e.type = SDL_MOUSEBUTTONUP;
    app.HandleEvent(e);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    // SDL's finger ids can be any number. The finger comes out as pointer 1, next to the mouse's
    // 0, and its release must carry the same id as its press.
    f.tfinger.fingerId = 77;
    app.HandleEvent(f);
    f.type = SDL_FINGERUP;
    app.HandleEvent(f);
    // Five events went in and four came out: the press synthesised from a touch is missing.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].kind, PointerInput::Kind::Down);
    EXPECT_EQ(got[0].pointerId, 0);
    EXPECT_EQ(got[1].kind, PointerInput::Kind::Up);
    EXPECT_EQ(got[2].kind, PointerInput::Kind::Down);
    EXPECT_EQ(got[2].pointerId, 1);
    EXPECT_EQ(got[3].kind, PointerInput::Kind::Up);
    EXPECT_EQ(got[3].pointerId, 1);
}

// Wheel events become steps of the wheel: the precise value (a high-resolution wheel's or a
// touchpad's fraction), and the direction the system gives, "flipped" (natural scrolling) too.
TEST_F(AppLoopTest, WheelEventsKeepTheirFractionsAndTheSystemsDirection) {
    App app(Headless());
    ASSERT_TRUE(app.Init());
    std::vector<PointerInput> got;
    app.pointerSink([&](const PointerInput& p) { got.push_back(p); });
    struct Case {
        Sint32 y;
        float preciseY;
        Uint32 direction;
        float want;
    } cases[] = {
        {1, 1.0f, SDL_MOUSEWHEEL_NORMAL, 1.0f},      // a notch away from the player
        {-1, -1.0f, SDL_MOUSEWHEEL_NORMAL, -1.0f},   // a notch towards
        {-1, -1.0f, SDL_MOUSEWHEEL_FLIPPED, -1.0f},  // as natural scrolling has it
        {0, 0.25f, SDL_MOUSEWHEEL_NORMAL, 0.25f},    // a quarter notch
        {0, -0.1f, SDL_MOUSEWHEEL_FLIPPED, -0.1f},   // a touchpad's small step
    };
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        // The whole-number field stays 0 for less than a notch, so the last two cases would be
        // lost if the step were taken from it.
        e.wheel.y = c.y;
        e.wheel.preciseY = c.preciseY;
        // A flipped direction must not turn the sign round: -1 flipped is still expected as -1.
        e.wheel.direction = c.direction;
        // Emptied for each case, so that got[0] is the event of this case.
        got.clear();
        app.HandleEvent(e);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].kind, PointerInput::Kind::Wheel);
        EXPECT_FLOAT_EQ(got[0].wheel.y, c.want) << c.preciseY << " " << c.direction;
    }
}

TEST_F(AppLoopTest, ScriptClicksWaitsAndTakesScreenshots) {
    tvtest::TempDir dir;
    std::string shot = (dir.path() / "mid.png").string();
    tvtest::WriteFile(dir.path() / "s.txt", "click Canvas/Gallery/okBtn\nwait 0.5\nscreenshot " +
                                                shot + "\nclick Canvas/Gallery/okBtn\n");
    AppOptions o = Headless();
    o.script = (dir.path() / "s.txt").string();
    App app(o);
    ASSERT_TRUE(app.Init());
    // The gallery has to stand before Run, because the script's first command already clicks in
    // it.
    BuildGallery();
    // No frame limit is set: the run ends when the script is through.
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(GalleryClickCount(), 2);
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_GE(app.framesRun(), 30u);  // 0.5 s at 1/60 s a frame, then the last click
    // The wait takes 30 frames, which leaves up to three for the commands around it.
    EXPECT_LE(app.framesRun(), 33u);
}

// A script waits for what the game opens later, and clicks what may or may not be there.
TEST_F(AppLoopTest, ScriptWaitsForObjectsAndClicksThoseThatAreThere) {
    struct Case {
        std::string script;
        int code;
        int clicks;
    };
    // The object "late" appears after 1 s, within the 2 s that the first case allows. The second
    // case gives up after 0.2 s, ends the run with code 1 and never gets to its click. In the
    // third, a missing target is passed over and the next command still runs.
    const Case cases[] = {
        {"waitfor Canvas/late 2\nclick Canvas/Gallery/okBtn\n", 0, 1},
        {"waitfor Canvas/never 0.2\nclick Canvas/Gallery/okBtn\n", 1, 0},  // none: stops
        {"clickif Canvas/none\nclickif Canvas/Gallery/okBtn\n", 0, 1},
    };
    for (const Case& c : cases) {
        ResetEngine();
        tvtest::TempDir dir;
        tvtest::WriteFile(dir.path() / "s.txt", c.script);
        AppOptions o = Headless();
        o.script = (dir.path() / "s.txt").string();
        App app(o);
        ASSERT_TRUE(app.Init());
        BuildGallery();
        // Set before Run, so the second is counted in game time from the first frame on.
        GameClock::Ins().After(
            1.0, [] { SceneObject::Create("late", Scene::Ins().canvas())->AddComponent<Image>(); });
        // Compared as a difference, so clicks counted before this run do not matter.
        const int before = GalleryClickCount();
        EXPECT_EQ(app.Run(), c.code) << c.script;
        EXPECT_EQ(GalleryClickCount() - before, c.clicks) << c.script;
    }
    std::string error;
    // From here on only the parser is tested, without an App: these commands need an argument.
    EXPECT_FALSE(ParseScript("waitfor\n", error));
    EXPECT_FALSE(ParseScript("clickif\n", error));
    EXPECT_FALSE(ParseScript("mark\n", error));
    EXPECT_FALSE(ParseScript("print\n", error));
    EXPECT_TRUE(ParseScript("mark start-screen\n", error));
    EXPECT_FALSE(ParseScript("window 720\n", error));
    // Two numbers are not enough: a size this small is refused too.
    EXPECT_FALSE(ParseScript("window 20 20\n", error));
    auto win = ParseScript("window 720 1280\n", error);
    ASSERT_TRUE(win) << error;
    EXPECT_EQ((*win)[0].width, 720);
    EXPECT_EQ((*win)[0].height, 1280);
    auto ok = ParseScript("waitfor Canvas/x\nwaitfor Canvas/y 2.5\nwaitfor Canvas/Scroll View/c\n",
                          error);
    ASSERT_TRUE(ok) << error;
    // Without a time, waitfor allows 30 s.
    EXPECT_EQ((*ok)[0].seconds, 30);
    // A number at the end is taken off the path and becomes the time limit.
    EXPECT_EQ((*ok)[1].arg, "Canvas/y");
    EXPECT_EQ((*ok)[1].seconds, 2.5);
    EXPECT_EQ((*ok)[2].arg, "Canvas/Scroll View/c");  // a blank in a name is no time
    EXPECT_EQ((*ok)[2].seconds, 30);
}

// Unlike clickif, a plain click insists on its target: a missing one makes Run return 1.
TEST_F(AppLoopTest, ScriptClickOnMissingObjectFailsTheRun) {
    tvtest::TempDir dir;
    tvtest::WriteFile(dir.path() / "s.txt", "click Canvas/Gallery/nothing\n");
    AppOptions o = Headless();
    o.script = (dir.path() / "s.txt").string();
    App app(o);
    ASSERT_TRUE(app.Init());
    BuildGallery();
    EXPECT_EQ(app.Run(), 1);
}

}  // namespace
}  // namespace tv

namespace tv {
namespace {

// Sets environment variables for one scope and puts the old values back.
class EnvGuard {
  public:
    // A null value unsets the variable.
    void Set(const char* name, const char* value) {
        // The old value is copied before the change, since the pointer from getenv may not survive
        // a setenv. An unset variable is kept as nullopt, which differs from one set to an empty
        // text.
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvGuard() {
        // Newest first, so a variable set twice ends with its first value: from 1, set to 2 and
        // then 3, it goes back to 2 and then to 1.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A real window on SDL's dummy video driver (no display, no GL driver): points map to the canvas
// through the letterbox, and mouse events arrive in canvas coordinates. The display and session
// bus are hidden, so that SDL connects to neither and leaves nothing for a leak check to report.
TEST(AppWindowTest, WindowPointsMapToTheLetterboxedCanvas) {
    ResetEngine();
    // Declared outside the inner block, so the App is destroyed while the variables still hold,
    // and only then are the old values put back.
    EnvGuard env;
    env.Set("SDL_VIDEODRIVER", "dummy");
    env.Set("DISPLAY", nullptr);
    env.Set("WAYLAND_DISPLAY", nullptr);
    env.Set("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    {
        App app(AppOptions{});
        if (!app.Init()) GTEST_SKIP() << "no dummy video driver in this SDL build";
        // The window is 540 by 960 and the canvas 720 by 1280, a scale of 0.75. The window's
        // centre is the canvas origin, and its top left corner is (-270 / 0.75, 480 / 0.75) =
        // (-360, 640), with y pointing up.
        Vec2 centre = app.WindowToCanvas(270, 480);
        EXPECT_NEAR(centre.x, 0, 1e-3);
        EXPECT_NEAR(centre.y, 0, 1e-3);
        Vec2 topLeft = app.WindowToCanvas(0, 0);
        EXPECT_NEAR(topLeft.x, -360, 1e-3);
        EXPECT_NEAR(topLeft.y, 640, 1e-3);
        std::vector<PointerInput> got;
        app.pointerSink([&](const PointerInput& p) { got.push_back(p); });
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        // The bottom right corner, which gives (360, -640) by the same sum.
        e.button.x = 540;
        e.button.y = 960;
        app.HandleEvent(e);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_NEAR(got[0].position.x, 360, 1e-3);
        EXPECT_NEAR(got[0].position.y, -640, 1e-3);
        SceneObject::Create("box", Scene::Ins().canvas())->AddComponent<Image>();
        app.Frame(App::kHeadlessFrame);  // draws and presents on the window
        EXPECT_EQ(app.drawList().quadCount(), 1u);
        // A wider window: the canvas keeps its shape, centred between bars.
        SDL_SetWindowSize(app.window(), 1000, 900);
        app.Frame(App::kHeadlessFrame);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(app.window(), &ww, &wh);
        // The bar below is worked out for this width, so the test stops if the driver did not
        // grant it.
        ASSERT_EQ(ww, 1000);
        // The height decides the scale: 900 / 1280 is about 0.703, the canvas becomes 506.25 wide,
        // and each bar gets half of the rest, 246.875.
        const float bar = (1000 - 720 * 900 / 1280.0f) / 2;
        EXPECT_NEAR(app.WindowToCanvas(500, 450).x, 0, 1e-2);
        EXPECT_NEAR(app.WindowToCanvas(500, 450).y, 0, 1e-2);
        EXPECT_NEAR(app.WindowToCanvas(bar, 0).x, -360, 0.5);
        EXPECT_NEAR(app.WindowToCanvas(bar, 0).y, 640, 0.5);
        EXPECT_NEAR(app.WindowToCanvas(1000 - bar, 900).x, 360, 0.5);
    }
    ResetEngine();
}

}  // namespace
}  // namespace tv
