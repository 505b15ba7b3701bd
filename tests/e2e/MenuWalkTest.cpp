// The menus in a real window under Xvfb, walked by a script of clicks on object paths: the start
// screen, the level list and its detail, a challenge, the settings' speed, back, continue and
// abandon. A failed click or an object that never shows fails the run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "WindowWalk.h"
#include "support/TestSupport.h"

namespace {

// Plays one scripted session in a windowed game, then judges it by what the session leaves behind.
// The text goes whole to WindowWalk::Run, and the exit status, panel list, save record and
// screenshots are then read through the same walk object. Each block of the script starts on the
// screen the block before it left, so reordering them breaks the walk. The last block has to end
// on the start screen with no run kept, because the checks look for that state.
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
    // An empty string means the window walk can run here; otherwise the text is the reason shown
    // for the skip.
    if (const std::string why = e2e::WindowWalk::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    e2e::WindowWalk walk;
    const int rc = walk.Run(kWalk);
    // The result is a wait status, not an exit code: on Linux exit code 1 arrives as 256.
    // WEXITSTATUS means something only after a normal exit, so a death by signal has to stop the
    // test here.
    ASSERT_TRUE(WIFEXITED(rc)) << walk.log();
    EXPECT_EQ(WEXITSTATUS(rc), 0) << walk.log();
    const std::string panels = walk.panels();
    // The newline ends the match at the full panel name. The next check omits it, so a LevelPanel
    // line with anything after the name fails too.
    EXPECT_NE(panels.find("panel StartPanel\n"), std::string::npos) << panels;
    EXPECT_EQ(panels.find("panel LevelPanel"), std::string::npos) << panels;
    // The abandoned run is gone from the record.
    const std::string saved = tvtest::ReadFile(walk.data() / "save.json");
    EXPECT_NE(saved.find("\"curLvlNum\": 0"), std::string::npos) << saved;
    // These names pair with the script's window-*.png screenshots; rename both together.
    for (const char* s : {"start", "levels", "detail", "settings", "continue"})
        EXPECT_TRUE(std::filesystem::exists(walk.shots() / ("window-" + std::string(s) + ".png")))
            << s;
}

}  // namespace
