#pragma once
// The frame loop of the game: an SDL2 window (540×960, resizable, high-DPI aware, vsync) showing
// the 720×1280 canvas letterboxed, mouse and touch mapped to canvas coordinates, pause and resume
// from the window and app events, quit from window close or app termination. Headless mode has no
// display at all and a virtual clock of 1/60 s per frame; it draws through SDL's software
// renderer when a screenshot is asked for. Dev flags: --headless, --frames N, --screenshot FILE,
// --script FILE, --seed N.
#include <SDL2/SDL_events.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/sdl/render/DrawList.h"
#include "platform/engine/sdl/render/SceneRenderer.h"

struct SDL_Window;

namespace tv {

class SdlBackend;
class SceneObject;

struct AppOptions {
    bool headless = false;
    int frames = -1;         // frames to run; <0: until quit (headless: until the script ends)
    std::string screenshot;  // written after the last frame
    std::string script;      // a file of commands (see ScriptCommand)
    std::optional<uint64_t> seed;
    bool startupReport = false;  // print the time to the first presented frame
    int windowWidth = 540, windowHeight = 960;
    std::string title = "Thornvale";
};

// Parses the dev flags. nullopt with `error` set on a bad flag; `help` set for --help.
std::optional<AppOptions> ParseAppArgs(int argc, const char* const* argv, std::string& error,
                                       bool* help = nullptr);
const char* AppUsage();

// The video drivers of `compiled` (SDL's names, in its order of preference) that show a window on
// a screen, comma-separated: never the off-screen or dummy drivers; Wayland only when
// `waylandReachable` (WAYLAND_DISPLAY or XDG_RUNTIME_DIR set).
std::string DisplayVideoDrivers(const std::vector<std::string>& compiled, bool waylandReachable);

// A pointer event in canvas coordinates (origin at the centre, y up).
struct PointerInput {
    enum class Kind { Down, Move, Up, Wheel, Cancel };
    Kind kind = Kind::Move;
    Vec2 position;
    int pointerId = 0;  // 0 the mouse, 1.. touches
    Vec2 wheel;         // scroll amount for Wheel (y > 0: away from the user)
};

// One line of a script: "click Canvas/Gallery/okBtn", "wait 0.5", "screenshot out.png",
// "frames 10" (run that many frames), "pause" / "resume" (the app goes to the background and
// comes back), "quit" (the app ends as when its window is closed), "waitfor PATH [SECONDS]" (until
// an active object is at PATH; 30 s unless given, of game time and of real time both, then the
// run fails), "clickif PATH"
// (a click when something is there, else nothing), "mark NAME" (prints "mark NAME after X ms,
// frame N" to stderr: the time since the program started), "print PATH" (prints "print PATH: TEXT"
// to stdout, the first text at or under the active object at PATH, "[shut]" after it for a button
// that takes no click; "print PATH (none)" when nothing active is there), "window W H" (the
// window is resized to W x H points, as by dragging its edge; nothing headless). Blank lines and
// lines starting with '#' are skipped.
struct ScriptCommand {
    enum class Kind {
        Click,
        Wait,
        Screenshot,
        Frames,
        Pause,
        Resume,
        Quit,
        WaitFor,
        ClickIf,
        Mark,
        Print,
        Window
    };
    Kind kind = Kind::Wait;
    std::string arg;
    double seconds = 0;
    int frames = 0;
    int width = 0, height = 0;  // "window"
    int line = 0;
};
// Parses a whole script; nullopt with `error` ("line 3: ...") when a line is not understood.
std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, std::string& error);

class App {
  public:
    static constexpr double kHeadlessFrame = 1.0 / 60.0;

    explicit App(AppOptions opts);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // SDL, the window and renderer (or nothing in headless mode), the render services, the script.
    // False (logged) on failure.
    bool Init();
    // Runs until the frames are done, the script has ended or the app is closed; then OnQuit.
    // Returns the process exit code.
    int Run();

    // One frame: events (windowed), script step, scene tick by `dt`, draw and present (windowed).
    void Frame(double dt);
    void HandleEvent(const SDL_Event& e);
    // Builds the draw list of the scene for the target and draws it to a PNG: the window's own
    // pixels when windowed, else an off-screen software target of 720×1280.
    bool Screenshot(const std::string& path);
    // A press and release on the active object at `path` (from the scene's roots), through the
    // event system. False (logged) when there is no such object or nothing there takes a click.
    bool Click(std::string_view path);
    // Window coordinates (points) to canvas coordinates.
    Vec2 WindowToCanvas(float wx, float wy) const;

    // Where pointer events go: the engine's event system unless replaced (tests).
    using PointerSink = std::function<void(const PointerInput&)>;
    void pointerSink(PointerSink s) { sink_ = std::move(s); }

    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }
    uint64_t framesRun() const { return frames_; }
    double firstPresentMs() const { return firstPresentMs_; }
    int exitCode() const { return exitCode_; }
    const DrawList& drawList() const { return list_; }
    SDL_Window* window() const { return window_; }
    bool headless() const { return opts_.headless; }

  private:
    void Draw(SdlBackend& target);
    void StepScript();
    void SetPaused(bool paused);
    void Pointer(PointerInput::Kind kind, float targetX, float targetY, int id);
    int TouchId(int64_t finger);

    AppOptions opts_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlBackend> backend_;
    std::unique_ptr<SdlBackend> offscreen_;
    SceneRenderer sceneRenderer_;
    DrawList list_;
    PointerSink sink_;
    std::deque<ScriptCommand> script_;
    bool scriptLoaded_ = false;
    double appTime_ = 0, waitUntil_ = 0;
    std::string waitFor_;  // a path the script waits for, until waitUntil_ and waitForWallEnd_
    std::chrono::steady_clock::time_point waitForWallEnd_;
    int waitFrames_ = 0;
    bool quit_ = false, paused_ = false, vsync_ = false, sdlInit_ = false;
    bool servicesInstalled_ = false;
    int exitCode_ = 0;
    uint64_t frames_ = 0;
    double firstPresentMs_ = -1;
    uint64_t startCounter_ = 0;
    std::vector<int64_t> fingers_;
    std::string pendingScreenshot_;
};

}  // namespace tv
