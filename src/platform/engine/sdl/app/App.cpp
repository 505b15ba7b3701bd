/*
 * Runs the game on SDL: reads the command line and an optional test script, opens the window,
 * turns SDL events into pointer input, advances the scene and draws it. Init has to succeed before
 * Run, which calls Frame in a loop until a quit, a frame limit or the end of the script. Frame
 * handles events, lets the script act, ticks the scene and then draws, so input and script
 * commands show in the same frame. A headless run has no window or backend, uses a fixed time step
 * and draws only for screenshots, into an offscreen target. The script's waiting state is shared
 * with Run, which reads it to tell when a script is done; script failures end up in the exit code.
 */
#include "platform/engine/sdl/app/App.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/ui/EventSystem.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"
#include "platform/engine/sdl/render/FontTextLayout.h"
#include "platform/engine/sdl/render/Fonts.h"
#include "platform/engine/sdl/render/SdlBackend.h"

namespace tv {

namespace {

// Set while the program's statics are made, before main.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

const SDL_Color kBars{0, 0, 0, 255};
const SDL_Color kBackground{46, 52, 64, 255};

// Succeeds only if the whole text is one number: "12x", "+3", "" and values too big for long long
// fail. Negative numbers pass, so callers check the range themselves.
bool ParseInt(std::string_view s, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// from_chars also reads "inf" and "nan"; isfinite turns down the first and the >= 0 test the
// second. `out` may already be overwritten when this returns false, as with "-1" or "3x".
bool ParseSeconds(std::string_view s, double& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 0 && std::isfinite(out);
}

// Returns a view into the same storage, so the caller's text must outlive it. A carriage return is
// cut at the end, which lets scripts with CRLF line ends parse like the others.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

// Keeps SDL's order, which is its order of preference, and joins the names with commas as the
// driver hint expects. For example x11, wayland, dummy without a reachable Wayland gives "x11". An
// empty result means that no driver can show a window, which Init reports as an error.
std::string DisplayVideoDrivers(const std::vector<std::string>& compiled, bool waylandReachable) {
    std::string out;
    for (const std::string& d : compiled) {
        if (d == "offscreen" || d == "dummy" || d == "evdev") continue;
        // Without a socket to connect to, the Wayland probe only prints a misleading error.
        if (d == "wayland" && !waylandReachable) continue;
        out += (out.empty() ? "" : ",") + d;
    }
    return out;
}

const char* AppUsage() {
    return "usage: thornvale [--headless] [--frames N] [--screenshot FILE] [--script FILE] "
           "[--seed N] [--startup-report]\n";
}

// Returns nullopt with `error` filled at the first bad argument. `help` may be null; a help flag
// does not stop the parse, so a bad flag after it still fails. When a flag is repeated, the last
// value wins.
std::optional<AppOptions> ParseAppArgs(int argc, const char* const* argv, std::string& error,
                                       bool* help) {
    AppOptions o;
    if (help) *help = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the following argument whatever it looks like and moves `i` past it, so the loop
        // does not read it as a flag. This is what lets "--seed -5" work.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string_view v;
        long long n = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--startup-report") {
            o.startupReport = true;
        } else if (a == "--help" || a == "-h") {
            if (help) *help = true;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            // Checked while still a long long; the upper bound keeps the cast to int below from
            // overflowing.
            if (!ParseInt(v, n) || n < 0 || n > 100000000) {
                error = "--frames needs a whole number >= 0, not " + std::string(v);
                return std::nullopt;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, n)) {
                error = "--seed needs a whole number, not " + std::string(v);
                return std::nullopt;
            }
            // A negative seed wraps round to a large unsigned value, -1 becoming 2^64 - 1, so it
            // is still a usable and repeatable seed.
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--script") {
            if (!value(v)) return std::nullopt;
            o.script = v;
        } else {
            error = "unknown flag " + std::string(a);
            return std::nullopt;
        }
    }
    return o;
}

// One command a line; the first bad line fails the whole script, so nothing runs from a script
// with a mistake further down. Blank lines and # lines are skipped but counted, which keeps the
// line numbers in errors equal to those in the file.
std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, std::string& error) {
    std::vector<ScriptCommand> out;
    int lineNo = 0;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = Trim(text.substr(0, nl));
        // Without a newline this was the last line, and the empty view ends the loop.
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        ++lineNo;
        if (line.empty() || line.front() == '#') continue;
        // Only the first blank splits the line, so an argument keeps its inner blanks and object
        // names may contain them.
        size_t sp = line.find_first_of(" \t");
        std::string_view word = line.substr(0, sp);
        std::string_view arg =
            sp == std::string_view::npos ? std::string_view() : Trim(line.substr(sp));
        ScriptCommand c;
        c.line = lineNo;
        c.arg = arg;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        if (word == "click") {
            if (arg.empty()) return fail("click needs an object path");
            c.kind = ScriptCommand::Kind::Click;
        } else if (word == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            // A missing argument is caught here too, since an empty text does not parse as a
            // number.
            if (!ParseSeconds(arg, c.seconds))
                return fail("wait needs seconds, not '" + c.arg + "'");
        } else if (word == "waitfor") {
            c.kind = ScriptCommand::Kind::WaitFor;
            // The default timeout. "waitfor Main Menu 5" waits 5 s for "Main Menu"; "waitfor Menu"
            // waits 30 s. A name that itself ends in a number needs the time written out: "waitfor
            // Level 2 30" waits 30 s for "Level 2", while "waitfor Level 2" waits 2 s for "Level".
            c.seconds = 30;
            // A last word that is a number is the time; object names may hold blanks.
            const size_t sp2 = arg.find_last_of(" \t");
            // Parsed into a separate variable because a failed ParseSeconds may still write to its
            // output, which would spoil the default of 30.
            double secs = 0;
            if (sp2 != std::string_view::npos && ParseSeconds(Trim(arg.substr(sp2)), secs)) {
                c.seconds = secs;
                c.arg = Trim(arg.substr(0, sp2));
            }
            if (c.arg.empty()) return fail("waitfor needs an object path");
        } else if (word == "mark") {
            if (arg.empty()) return fail("mark needs a name");
            c.kind = ScriptCommand::Kind::Mark;
        } else if (word == "print") {
            if (arg.empty()) return fail("print needs an object path");
            c.kind = ScriptCommand::Kind::Print;
        } else if (word == "clickif") {
            if (arg.empty()) return fail("clickif needs an object path");
            c.kind = ScriptCommand::Kind::ClickIf;
        } else if (word == "screenshot") {
            if (arg.empty()) return fail("screenshot needs a file name");
            c.kind = ScriptCommand::Kind::Screenshot;
        } else if (word == "frames") {
            long long n = 0;
            if (!ParseInt(arg, n) || n < 0) return fail("frames needs a whole number");
            c.kind = ScriptCommand::Kind::Frames;
            c.frames = static_cast<int>(n);
        } else if (word == "window") {
            // Split at the first blank, so a third word stays in the height and makes ParseInt
            // fail. The limits are tested before the casts to int.
            const size_t sp2 = arg.find_first_of(" \t");
            long long w = 0, h = 0;
            if (sp2 == std::string_view::npos || !ParseInt(Trim(arg.substr(0, sp2)), w) ||
                !ParseInt(Trim(arg.substr(sp2)), h) || w < 100 || h < 100 || w > 8192 || h > 8192)
                return fail("window needs a width and a height in points (100 to 8192)");
            c.kind = ScriptCommand::Kind::Window;
            c.width = static_cast<int>(w);
            c.height = static_cast<int>(h);
        } else if (word == "pause" || word == "resume" || word == "quit") {
            if (!arg.empty()) return fail(std::string(word) + " takes no argument");
            c.kind = word == "pause"    ? ScriptCommand::Kind::Pause
                     : word == "resume" ? ScriptCommand::Kind::Resume
                                        : ScriptCommand::Kind::Quit;
        } else {
            return fail("unknown command '" + std::string(word) + "'");
        }
        out.push_back(std::move(c));
    }
    return out;
}

// The sink that App starts with: it passes pointer input on to the UI event system.
void SendToEventSystem(const PointerInput& p) {
    EventSystem& es = EventSystem::Ins();
    switch (p.kind) {
        case PointerInput::Kind::Down:
            es.PointerDown(p.position, p.pointerId);
            break;
        case PointerInput::Kind::Move:
            es.PointerMove(p.position, p.pointerId);
            break;
        case PointerInput::Kind::Up:
        // A cancelled pointer is released like a lifted one, so that the event system is not left
        // with a press that has no end.
        case PointerInput::Kind::Cancel:
            es.PointerUp(p.position, p.pointerId);
            break;
        case PointerInput::Kind::Wheel:
            // Only the vertical part of the wheel is passed on.
            es.Scroll(p.position, p.wheel.y);
            break;
    }
}

// The counter is read here, so the first-frame time includes Init. The script's mark command
// counts from the program's start instead and gives larger numbers.
App::App(AppOptions opts)
    : opts_(std::move(opts)),
      sink_(SendToEventSystem),
      startCounter_(SDL_GetPerformanceCounter()) {}

// Also cleans up after an Init that stopped halfway, which is why each step is guarded by a flag
// or a null check. The order matters: the backend was built on the renderer and goes before it,
// the renderer goes before its window, and SDL shuts down last.
App::~App() {
    if (servicesInstalled_) UninstallRenderServices();
    offscreen_.reset();
    backend_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlInit_) SDL_Quit();
}

// On false the cause has been logged and Run must not be called. The script is read before SDL
// starts, so a mistake in it is reported without a window flashing up.
bool App::Init() {
    if (opts_.seed) GlobalRandom().Seed(*opts_.seed);
    if (!opts_.script.empty()) {
        std::ifstream in(opts_.script, std::ios::binary);
        if (!in) {
            Log::Error("cannot read script " + opts_.script);
            return false;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        std::string err;
        auto cmds = ParseScript(ss.str(), err);
        if (!cmds) {
            Log::Error(opts_.script + ": " + err);
            return false;
        }
        script_.assign(cmds->begin(), cmds->end());
        // Kept apart from script_, which empties as commands run: Run must still know that there
        // was a script, even one holding nothing but comments.
        scriptLoaded_ = true;
    }
    EnsureTtfAndImage();
    // Done ahead of the headless return, so runs with and without a window both have these
    // services.
    InstallRenderServices();
    servicesInstalled_ = true;
    if (opts_.headless) return true;  // no video subsystem at all

    // Hints have to be set before the SDL calls that read them. With the two touch hints off, SDL
    // does not make up mouse events from touches or touches from the mouse, which would deliver
    // one press twice, as HandleEvent listens to both.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Unless a driver is asked for by name, only drivers that show a window on a screen: SDL's
    // off-screen and dummy drivers would run the game where nobody sees it.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as not set.
    std::string tried = asked && *asked ? asked : "";
    if (tried.empty()) {
        std::vector<std::string> compiled;
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
            compiled.emplace_back(SDL_GetVideoDriver(i));
        const char* wl = std::getenv("WAYLAND_DISPLAY");
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        // Either variable is enough, because a Wayland client falls back to a default socket name
        // in the runtime directory when no display is named.
        tried = DisplayVideoDrivers(compiled, (wl && *wl) || (runtime && *runtime));
        SDL_SetHint(SDL_HINT_VIDEODRIVER, tried.c_str());
    }
    // The empty list is tested first and skips SDL_Init: given an empty hint, SDL would pick a
    // driver by itself. In that case there is no SDL error to show either, hence the two texts in
    // the message.
    if (tried.empty() || SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(
            std::string("no display to open the game window on (") +
            (tried.empty() ? "this SDL has no video driver that shows a window" : SDL_GetError()) +
            "). Start it in a desktop session (DISPLAY or WAYLAND_DISPLAY set), or pass "
            "--headless to run without a window.");
        return false;
    }
    sdlInit_ = true;
    window_ = SDL_CreateWindow(opts_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               opts_.windowWidth, opts_.windowHeight,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("SDL_CreateWindow: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The software renderer is the fallback where no accelerated one with vsync can be made, as on
    // a machine without a usable graphics driver.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::Error(std::string("SDL_CreateRenderer: ") + SDL_GetError());
        return false;
    }
    // Zeroed so that, if the query fails, the flags read as "no vsync" and the name as null.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // Taken from the renderer that was really made, not from what was asked for; Run limits the
    // frame rate itself when this is false.
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info(std::string("renderer: ") + (info.name ? info.name : "?") +
              (vsync_ ? " (vsync)" : ""));
    backend_ = std::make_unique<SdlBackend>(renderer_);
    return true;
}

// Goes from window points to pixels of the render target, then through the letterbox to canvas
// units. On a high-DPI screen the first two differ: with a window 400 points wide and a target of
// 800 pixels, x = 100 becomes pixel 200. Without a window the point is returned as it came.
Vec2 App::WindowToCanvas(float wx, float wy) const {
    if (!window_ || !backend_) return {wx, wy};
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    Letterbox lb = backend_->letterbox();
    float px = wx * lb.targetW / static_cast<float>(std::max(ww, 1));
    float py = wy * lb.targetH / static_cast<float>(std::max(wh, 1));
    return {lb.CanvasX(px), lb.CanvasY(py)};
}

// Maps SDL's arbitrary finger ids to small slot numbers, with -1 marking a free slot. Fingers 70
// and 81 get slots 0 and 1; when 70 lifts, a new finger 92 takes slot 0 and 81 keeps slot 1. The
// list does not shrink.
int App::TouchId(int64_t finger) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == finger) return static_cast<int>(i);
    // Reached only once the finger is known to have no slot; taking a free slot sooner could give
    // a finger held in a later slot a second one.
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == -1) {
            fingers_[i] = finger;
            return static_cast<int>(i);
        }
    fingers_.push_back(finger);
    return static_cast<int>(fingers_.size() - 1);
}

void App::Pointer(PointerInput::Kind kind, float cx, float cy, int id) {
    if (!sink_) return;
    PointerInput p;
    p.kind = kind;
    p.position = {cx, cy};
    p.pointerId = id;
    sink_(p);
}

// SDL can report one change through several events, such as hidden and minimized; the early return
// makes sure the scene hears of it once.
void App::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    Scene::Ins().ApplicationPause(paused);
    GameClock::Ins().paused(paused);
}

void App::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            // Only sets the flag: Frame still empties the event queue, then returns before the
            // scene ticks.
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    quit_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Losing focus does not pause the game; the scene is told and decides what to
                    // do.
                    Scene::Ins().ApplicationFocus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Scene::Ins().ApplicationFocus(true);
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that come from a touch are dropped, since the finger events below
            // already carry it. The mouse is pointer 0.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            {
                Vec2 c =
                    WindowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                Pointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerInput::Kind::Down
                                                      : PointerInput::Kind::Up,
                        c.x, c.y, 0);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            {
                Vec2 c =
                    WindowToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                Pointer(PointerInput::Kind::Move, c.x, c.y, 0);
            }
            break;
        case SDL_MOUSEWHEEL:
            if (sink_) {
                int mx = 0, my = 0;
                // The position is asked for separately, in window points, so it takes the same
                // conversion as a click.
                SDL_GetMouseState(&mx, &my);
                PointerInput p;
                p.kind = PointerInput::Kind::Wheel;
                p.pointerId = 0;
                p.position = WindowToCanvas(static_cast<float>(mx), static_cast<float>(my));
                // The precise steps carry a high-resolution wheel's and a touchpad's fractions.
                // A "flipped" event already moves the way the player set the system to scroll
                // (natural scrolling); content follows that, as in every other window.
                p.wheel = {e.wheel.preciseX, e.wheel.preciseY};
                sink_(p);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 1, wh = 1;
            if (window_) SDL_GetWindowSize(window_, &ww, &wh);
            // Finger positions run from 0 to 1 across the window and are scaled to window points
            // first: 0.5 in a window 400 points wide is 200.
            Vec2 c = WindowToCanvas(e.tfinger.x * ww, e.tfinger.y * wh);
            int id = TouchId(e.tfinger.fingerId);
            auto kind = e.type == SDL_FINGERDOWN ? PointerInput::Kind::Down
                        : e.type == SDL_FINGERUP ? PointerInput::Kind::Up
                                                 : PointerInput::Kind::Move;
            // Shifted by one because id 0 belongs to the mouse; the first finger is pointer 1.
            Pointer(kind, c.x, c.y, id + 1);
            // Freed after the release is sent, so the next finger to touch can reuse the number.
            if (e.type == SDL_FINGERUP) fingers_[static_cast<size_t>(id)] = -1;
            break;
        }
        default:
            break;
    }
}

// Needs no screen position, so it works in headless runs as well. A failure is logged here, and
// the callers turn it into the exit code.
bool App::Click(std::string_view path) {
    SceneObject* obj = Scene::Ins().Find(path);
    if (!obj) {
        Log::Error("click: no active object " + std::string(path));
        return false;
    }
    // Pressed on the object itself, as a test would, whatever lies over it.
    if (!EventSystem::Ins().ClickObject(obj)) {
        Log::Error("click: nothing on " + std::string(path) + " takes a click");
        return false;
    }
    return true;
}

// Runs commands one after another until one needs time to pass; that one returns and the rest stay
// queued for a later frame. Clicks and prints in a row therefore happen within a single frame,
// before the scene ticks.
void App::StepScript() {
    if (!waitFor_.empty()) {
        if (Scene::Ins().Find(waitFor_)) {
            waitFor_.clear();
            // waitfor keeps its deadline in the same field as wait. Left in place, it would hold
            // back the next command until the timeout had run out, although the object is already
            // there.
            waitUntil_ = 0;
        } else if (appTime_ + 1e-9 >= waitUntil_ &&
                   std::chrono::steady_clock::now() >= waitForWallEnd_) {
            // Both clocks: what the game waits on may answer in real time (a sign-in, the disk).
            Log::Error("waitfor: nothing active at " + waitFor_ + " in time; the script stops");
            exitCode_ = 1;
            waitFor_.clear();
            script_.clear();
            return;
        } else {
            return;
        }
    }
    while (!script_.empty()) {
        // Added-up frame times can land a hair below the exact sum; the small slack keeps a wait
        // from lasting one frame too long.
        if (waitFrames_ > 0 || appTime_ + 1e-9 < waitUntil_) return;
        ScriptCommand c = script_.front();
        script_.pop_front();
        switch (c.kind) {
            case ScriptCommand::Kind::Click:
                if (!Click(c.arg)) exitCode_ = 1;
                break;
            case ScriptCommand::Kind::Mark:
                // Written to stderr, apart from what print sends to stdout. The frame number
                // counts finished frames, so a mark in the very first frame shows 0.
                std::fprintf(stderr, "mark %s after %.1f ms, frame %llu\n", c.arg.c_str(),
                             std::chrono::duration<double, std::milli>(
                                 std::chrono::steady_clock::now() - kProgramStart)
                                 .count(),
                             static_cast<unsigned long long>(frames_));
                break;
            case ScriptCommand::Kind::Print: {
                // A script can see what is shown, and that nothing is.
                SceneObject* o = Scene::Ins().Find(c.arg);
                const Text* t = o ? o->GetComponentInChildren<Text>(true) : nullptr;
                // The button is looked for on the object itself, the label also below it. A button
                // that can't be used prints as "print Shop/Buy: Buy [shut]"; an object without a
                // label prints an empty text.
                const Button* b = o ? o->GetComponent<Button>() : nullptr;
                if (!o)
                    std::printf("print %s (none)\n", c.arg.c_str());
                else
                    std::printf("print %s: %s%s\n", c.arg.c_str(), t ? t->text().c_str() : "",
                                b && !b->IsInteractable() ? " [shut]" : "");
                // Flushed at once, because output to a pipe is otherwise held back and a program
                // reading along would see the line late.
                std::fflush(stdout);
                break;
            }
            case ScriptCommand::Kind::ClickIf:
                // A missing object is no failure here, but one that is present and does not take
                // the click is.
                if (Scene::Ins().Find(c.arg) && !Click(c.arg)) exitCode_ = 1;
                break;
            case ScriptCommand::Kind::WaitFor:
                // If the object is already there, the script goes on within this frame.
                if (Scene::Ins().Find(c.arg)) break;
                waitFor_ = c.arg;
                waitUntil_ = appTime_ + c.seconds;
                waitForWallEnd_ = std::chrono::steady_clock::now() +
                                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(c.seconds));
                return;
            case ScriptCommand::Kind::Wait:
                // Counted in the app's own time, which also advances while paused, so "pause",
                // "wait 2", "resume" works. In a headless run it is a fixed number of frames,
                // however fast they run.
                waitUntil_ = appTime_ + c.seconds;
                return;
            case ScriptCommand::Kind::Frames:
                // Frame counts this down at its end, the current frame included: after "frames 3"
                // set in frame 10 the next command runs in frame 13. "frames 0" still ends the
                // step, so it acts like "frames 1".
                waitFrames_ = c.frames;
                return;
            case ScriptCommand::Kind::Screenshot:
                // Returning here keeps later commands from changing the scene before the picture
                // is taken.
                pendingScreenshot_ = c.arg;  // after this frame is drawn
                return;
            case ScriptCommand::Kind::Window:
                if (window_) {
                    SDL_SetWindowSize(window_, c.width, c.height);
                    return;  // the next frame is drawn at the new size
                }
                Log::Info("window: no window to resize (headless)");
                break;
            case ScriptCommand::Kind::Pause:
                SetPaused(true);
                break;
            case ScriptCommand::Kind::Resume:
                SetPaused(false);
                break;
            case ScriptCommand::Kind::Quit:
                // Frame has already passed its quit check, so the current frame is still ticked
                // and drawn; Run stops after it.
                quit_ = true;
                script_.clear();
                return;
        }
    }
}

// The list is built against the letterbox of the target it is drawn to, so it must not be reused
// for another target without a new Build.
void App::Draw(SdlBackend& target) {
    sceneRenderer_.Build(Scene::Ins(), target.letterbox(), list_);
    target.Begin(kBars, kBackground);
    target.Draw(list_);
}

// Draws the scene afresh instead of reading back the last frame, since SDL does not keep the back
// buffer's content after a present. Returns false if the offscreen target can't be made or the
// file can't be saved.
bool App::Screenshot(const std::string& path) {
    bool ok;
    if (backend_) {
        Draw(*backend_);
        ok = backend_->SavePng(path);
    } else {
        // Made on first use and kept for later pictures, so a headless run without screenshots
        // does not pay for it.
        if (!offscreen_) offscreen_ = SdlBackend::Offscreen(720, 1280);
        if (!offscreen_) return false;
        Draw(*offscreen_);
        ok = offscreen_->SavePng(path);
    }
    if (ok) Log::Info("screenshot " + path);
    return ok;
}

void App::Frame(double dt) {
    // False in a headless run, where there is no event queue to poll.
    if (sdlInit_) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(e);
    }
    if (quit_) return;
    StepScript();
    Scene::Ins().Tick(dt);
    appTime_ += dt;
    ++frames_;
    if (waitFrames_ > 0) --waitFrames_;
    // Taken after the tick, so it shows the effect of the commands before it. It also works while
    // paused, when the normal drawing below is skipped.
    if (!pendingScreenshot_.empty()) {
        if (!Screenshot(pendingScreenshot_)) exitCode_ = 1;
        pendingScreenshot_.clear();
    }
    if (backend_ && !paused_) {
        Draw(*backend_);
        backend_->Present();
        // About every ten seconds at 60 frames a second.
        if (frames_ % 600 == 0) {
            backend_->Prune();
            sceneRenderer_.Prune();
        }
    }
    // A negative value means not measured yet, so this is done once. A headless run presents
    // nothing and records the end of its first frame.
    if (firstPresentMs_ < 0 && (backend_ || opts_.headless)) {
        firstPresentMs_ = (SDL_GetPerformanceCounter() - startCounter_) * 1000.0 /
                          static_cast<double>(SDL_GetPerformanceFrequency());
        if (opts_.startupReport)
            std::fprintf(stderr, "first frame presented after %.1f ms\n", firstPresentMs_);
    }
}

// Call after Init has returned true. The result is 0 unless a script command or a screenshot
// failed.
int App::Run() {
    // --frames N ends the run after N frames; else a script ends it when done; else a headless
    // run draws one frame and a window stays until it is closed.
    const bool scripted = scriptLoaded_;
    // -1 means no limit. A given --frames also wins over a script and may cut it short.
    const int frames = opts_.frames >= 0 ? opts_.frames : (opts_.headless && !scripted ? 1 : -1);
    uint64_t last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!quit_) {
        // An empty queue alone does not end a scripted run: the last command has left it while its
        // wait, awaited object or screenshot may still be open. The frame count test gives even an
        // empty script one frame.
        if (frames >= 0) {
            if (frames_ >= static_cast<uint64_t>(frames)) break;
        } else if (scripted && frames_ > 0 && script_.empty() && waitFrames_ == 0 &&
                   waitFor_.empty() && appTime_ + 1e-9 >= waitUntil_ &&
                   pendingScreenshot_.empty()) {
            break;
        }
        double dt;
        if (opts_.headless) {
            // A constant step, independent of the machine's speed, makes headless runs repeatable.
            dt = kHeadlessFrame;
        } else {
            uint64_t now = SDL_GetPerformanceCounter();
            dt = (now - last) / freq;
            last = now;
            // Hardly any time has passed since `last` was read before the loop, so the first frame
            // gets a normal step instead of one near zero.
            if (frames_ == 0) dt = kHeadlessFrame;
            dt = std::min(dt, 0.1);  // a stall (debugger, drag) is not a leap in game time
        }
        uint64_t begin = SDL_GetPerformanceCounter();
        Frame(dt);
        // With vsync, presenting already waits for the screen. Without it, or while paused, when
        // nothing is presented, the loop would use a full processor core.
        if (!opts_.headless && (!vsync_ || paused_)) {
            double spent = (SDL_GetPerformanceCounter() - begin) / freq;
            double rest = kHeadlessFrame - spent;
            // Paused, the loop turns about 20 times a second, enough to notice the event that
            // resumes it.
            if (paused_) rest = 0.05;
            if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000));
        }
    }
    // Taken before the scene is told to quit, so the picture shows it as the last frame left it.
    if (!opts_.screenshot.empty() && !Screenshot(opts_.screenshot)) exitCode_ = 1;
    Scene::Ins().ApplicationQuit();
    return exitCode_;
}

}  // namespace tv
