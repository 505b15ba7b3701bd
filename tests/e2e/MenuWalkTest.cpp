// The menus in a real window under Xvfb, walked by a script of clicks on object paths: the start
// screen, the level list and its detail, a challenge, the settings' speed, back, continue and
// abandon. A failed click or an object that never shows fails the run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/SntpResponder.h"
#include "support/TestSupport.h"

namespace {

constexpr const char* kWalk = R"(# start screen -> level list -> back
waitfor Canvas/UINormal/StartPanel/startBtn
screenshot SHOTS/window-start.png
click Canvas/UINormal/StartPanel/startBtn
waitfor Canvas/UINormal/LevelChoosePanel/Scroll View/Viewport/Content/lvl1 10
wait 0.6
screenshot SHOTS/window-levels.png
click Canvas/UINormal/LevelChoosePanel/CloseBtn
waitfor Canvas/UINormal/StartPanel/startBtn
wait 0.4
# the level detail, closed, opened again, and a challenge
click Canvas/UINormal/StartPanel/startBtn
waitfor Canvas/UINormal/LevelChoosePanel/Scroll View/Viewport/Content/lvl1 10
wait 0.6
click Canvas/UINormal/LevelChoosePanel/Scroll View/Viewport/Content/lvl1
waitfor Canvas/DialogUI/LvlDetailDlg/challengeBtn
wait 0.4
screenshot SHOTS/window-detail.png
click Canvas/DialogUI/LvlDetailDlg/CloseBtn
wait 0.4
click Canvas/UINormal/LevelChoosePanel/Scroll View/Viewport/Content/lvl1
waitfor Canvas/DialogUI/LvlDetailDlg/challengeBtn
wait 0.4
click Canvas/DialogUI/LvlDetailDlg/challengeBtn
waitfor Canvas/UINormal/LevelPanel/settingBtn
wait 1
# the settings: fast, normal, back to the start screen with the run kept
click Canvas/UINormal/LevelPanel/settingBtn
waitfor Canvas/DialogUI/SettingDlg/BackBtn
wait 0.4
click Canvas/DialogUI/SettingDlg/speedGroup/fastTgl
click Canvas/DialogUI/SettingDlg/speedGroup/normalTgl
screenshot SHOTS/window-settings.png
click Canvas/DialogUI/SettingDlg/BackBtn
waitfor Canvas/UINormal/StartPanel/startBtn
wait 0.4
screenshot SHOTS/window-continue.png
# continue the run, then abandon it: the level list opens
click Canvas/UINormal/StartPanel/startBtn
waitfor Canvas/UINormal/LevelPanel/settingBtn
wait 1
click Canvas/UINormal/LevelPanel/settingBtn
waitfor Canvas/DialogUI/SettingDlg/AbandonBtn
wait 0.4
click Canvas/DialogUI/SettingDlg/AbandonBtn
waitfor Canvas/UINormal/LevelChoosePanel/CloseBtn
wait 0.6
click Canvas/UINormal/LevelChoosePanel/CloseBtn
waitfor Canvas/UINormal/StartPanel/startBtn
wait 0.4
)";

TEST(MenuWalkTest, EveryMenuButtonWorksInARealWindow) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed; the real-window walk is skipped";
    const auto bin = tvtest::BinaryDir() / "app" / "thornvale";
    if (!std::filesystem::exists(bin)) GTEST_SKIP() << "thornvale is not built: " << bin;
    tvtest::TempDir dir;
    const auto shots = tvtest::BinaryDir() / "screens";
    std::filesystem::create_directories(shots);
    std::string walk = kWalk;
    for (size_t p; (p = walk.find("SHOTS")) != std::string::npos;)
        walk.replace(p, 5, shots.string());
    tvtest::WriteFile(dir.path() / "walk.txt", walk);
    tv::SntpResponder server;
    const auto log = dir.path() / "log.txt", out = dir.path() / "out.txt";
    const std::string cmd =
        "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 "
        "THORNVALE_LOGIN=test "
        "THORNVALE_DATA_DIR='" +
        (dir.path() / "data").string() + "' THORNVALE_TIME_SERVER='" + server.hostPort() +
        "' xvfb-run -a -s '-screen 0 1024x1024x24' '" + bin.string() + "' --script '" +
        (dir.path() / "walk.txt").string() + "' --report-panels > '" + out.string() + "' 2> '" +
        log.string() + "'";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc)) << tvtest::ReadFile(log);
    EXPECT_EQ(WEXITSTATUS(rc), 0) << tvtest::ReadFile(log);
    const std::string panels = tvtest::ReadFile(out);
    EXPECT_NE(panels.find("panel StartPanel\n"), std::string::npos) << panels;
    EXPECT_EQ(panels.find("panel LevelPanel"), std::string::npos) << panels;
    // The abandoned run is gone from the record.
    const std::string saved = tvtest::ReadFile(dir.path() / "data" / "save.json");
    EXPECT_NE(saved.find("\"curLvlNum\": 0"), std::string::npos) << saved;
    for (const char* s : {"start", "levels", "detail", "settings", "continue"})
        EXPECT_TRUE(std::filesystem::exists(shots / ("window-" + std::string(s) + ".png"))) << s;
}

}  // namespace
