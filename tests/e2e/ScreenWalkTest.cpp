// The maintainers' screen walk (scripts/walk-screens.sh) run headless on the built game: every
// screen and dialog reached from its buttons, each stage's script ending where it should.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TestSupport.h"

namespace {

TEST(ScreenWalkTest, EveryScreenAndDialogIsReachedFromItsButtons) {
    const auto script = tvtest::SourceDir() / "scripts" / "walk-screens.sh";
    const auto bin = tvtest::BinaryDir() / "app" / "thornvale";
    const auto tool = tvtest::BinaryDir() / "app" / "thornvale-tool";
    if (!std::filesystem::exists(bin) || !std::filesystem::exists(tool))
        GTEST_SKIP() << "thornvale / thornvale-tool are not built in " << tvtest::BinaryDir();
    tvtest::TempDir dir;
    const auto out = dir.path() / "shots", log = dir.path() / "log.txt";
    const std::string cmd = "env WALK_HEADLESS=1 ASAN_OPTIONS=detect_leaks=0 THORNVALE_BIN='" +
                            bin.string() + "' THORNVALE_TOOL='" + tool.string() + "' '" +
                            script.string() + "' '" + out.string() + "' > '" + log.string() +
                            "' 2>&1";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc)) << tvtest::ReadFile(log);
    ASSERT_EQ(WEXITSTATUS(rc), 0) << tvtest::ReadFile(log);
    const std::string said = tvtest::ReadFile(log);
    EXPECT_NE(said.find("walk: every stage passed"), std::string::npos) << said;
    // A screenshot of each screen the walk names as its stages' ends.
    for (const char* shot :
         {"1-first-07-board-detail", "1-first-08-camp", "1-first-11-camp-people",
          "1-first-13-offer-detail", "1-first-17-item-detail", "2-continue-02-abandoned",
          "3-fail-02-failed", "4-pass-03-unlock", "4-pass-06-talents", "4-pass-11-stamina",
          "5-endless-01-pass-endless", "6-endless-over-01-endless-over"})
        EXPECT_TRUE(std::filesystem::exists(out / (std::string(shot) + ".png"))) << shot;
}

}  // namespace
