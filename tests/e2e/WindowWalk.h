// A --script walk of the built game in a real window under Xvfb: the script (SHOTS stands for
// the screenshot folder, build/screens) on a data dir of its own, the test account signed in, a
// time server of its own, stdout (--report-panels) and stderr kept.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/SntpResponder.h"
#include "support/TestSupport.h"

namespace e2e {

class WindowWalk {
  public:
    // Why a walk cannot run here (no xvfb-run, the game not built); empty when it can.
    static std::string Unavailable() {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            return "xvfb-run is not installed; the real-window walk is skipped";
        if (!std::filesystem::exists(Game())) return "thornvale is not built: " + Game().string();
        return "";
    }

    // Runs `script` with `env` ("NAME=value ..." words) on top of the walk's own; the status
    // std::system gives.
    int Run(std::string script, const std::string& env = "") {
        std::filesystem::create_directories(shots());
        for (size_t p; (p = script.find("SHOTS")) != std::string::npos;)
            script.replace(p, 5, shots().string());
        tvtest::WriteFile(dir_.path() / "walk.txt", script);
        tv::SntpResponder server;
        const std::string cmd =
            "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 "
            "THORNVALE_LOGIN=test " +
            (env.empty() ? "" : env + " ") + "THORNVALE_DATA_DIR='" + data().string() +
            "' THORNVALE_TIME_SERVER='" + server.hostPort() +
            "' xvfb-run -a -s '-screen 0 1024x1024x24' '" + Game().string() + "' --script '" +
            (dir_.path() / "walk.txt").string() + "' --report-panels > '" +
            (dir_.path() / "out.txt").string() + "' 2> '" + (dir_.path() / "log.txt").string() +
            "'";
        return std::system(cmd.c_str());
    }

    // The game's data dir (made by the game, or by the test to start from a record).
    std::filesystem::path data() const { return dir_.path() / "data"; }
    static std::filesystem::path shots() { return tvtest::BinaryDir() / "screens"; }
    // What the game printed: the panels shown (stdout), the log (stderr).
    std::string panels() const { return tvtest::ReadFile(dir_.path() / "out.txt"); }
    std::string log() const { return tvtest::ReadFile(dir_.path() / "log.txt"); }

  private:
    static std::filesystem::path Game() { return tvtest::BinaryDir() / "app" / "thornvale"; }

    tvtest::TempDir dir_;
};

}  // namespace e2e
