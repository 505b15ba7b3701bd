// The real game, end to end: the built binary, headless, played by its bot from the first start
// (the sign-in dialog) through the start screen, a challenge, whole weeks with offers and meals, to
// the end of the run and back to the start screen.
#include <gtest/gtest.h>

#include <string>

#include "GameProcess.h"
#include "GameRecord.h"
#include "platform/SntpResponder.h"
#include "support/TestSupport.h"

namespace {

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(EndToEndTest, TheBotSignsInPlaysALevelAndComesBackToTheStartScreen) {
    tv::SntpResponder time;
    tvtest::TempDir dir;
    const auto data = dir.path() / "data";
    std::map<std::string, std::string> env{{"THORNVALE_TIME_SERVER", time.hostPort()},
                                           {"THORNVALE_DATA_DIR", data.string()},
                                           {"THORNVALE_LOGIN", "dialog"},
                                           {"THORNVALE_ASSETS", tvtest::AssetsDir().string()}};
    // A seed whose run of level 1 the bot passes (it passes some, not all).
    e2e::GameProcess game({"--headless", "--seed", "10", "--bot", "1"}, env, dir.path());
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.Wait(120)) << "the game did not end in two minutes";
    const std::string out = game.out();
    std::printf("%s", out.c_str());
    EXPECT_EQ(game.exitCode(), 0) << game.err().substr(0, 2000);
    // The first start signs in through the dialog, and the sign-in is kept.
    EXPECT_EQ(Count(out, "bot: click 登录"), 1);
    EXPECT_TRUE(std::filesystem::exists(data / "login.json"));
    EXPECT_EQ(Count(out, "bot: click 开始游戏"), 1);
    EXPECT_EQ(Count(out, "bot: click level 1"), 1);
    EXPECT_EQ(Count(out, "bot: click 挑战"), 1);
    // Whole weeks: draws, settles and offers, a meal at the end of each, the items taken.
    EXPECT_GE(Count(out, "bot: click draw"), 20);
    EXPECT_EQ(Count(out, "bot: click draw"), Count(out, "bot: click settle"));
    EXPECT_GE(Count(out, "bot: click take offer"), 5);
    EXPECT_EQ(Count(out, "bot: week "), 5);
    EXPECT_EQ(Count(out, "bot: click eat ("), 6);
    EXPECT_EQ(Count(out, "bot: click PassLvlDlg receive"), 1);
    EXPECT_EQ(Count(out, "item cards seen 0"), 0) << "the run took item cards";
    EXPECT_NE(out.find("bot: run ended with a pass"), std::string::npos);
    EXPECT_EQ(Count(out, "bot: click back to the start"), 1);
    EXPECT_NE(out.find("bot: done: the start screen is back"), std::string::npos);
    EXPECT_NE(out.find("pool: spawned"), std::string::npos);
    // The run has ended: its end was written, with the stamina it cost.
    std::string error;
    auto rec = e2e::ReadRecord(data, error);
    ASSERT_TRUE(rec) << error;
    EXPECT_EQ((*rec)["curLvlNum"], 0);
    EXPECT_EQ((*rec)["passedLvlNum"], 1);
    EXPECT_GT((*rec)["diamond"].get<int>(), 0);
}

}  // namespace
