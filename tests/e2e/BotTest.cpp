// The bot of the real game where the game refuses it: out of stamina with the day's ads used up,
// it waits for the stamina to refill instead of pressing the refused ad again and again.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>

#include "GameProcess.h"
#include "platform/SntpResponder.h"
#include "support/TestSupport.h"

namespace {

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Today as the game's clock has it (the host's time at UTC+8), "yyyy-MM-dd".
std::string GameToday() {
    const std::time_t t =
        std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()) + 8 * 3600;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char day[16];
    std::strftime(day, sizeof day, "%Y-%m-%d", &tm);
    return day;
}

TEST(BotTest, OutOfStaminaWithTheDaysAdsUsedUpItWaitsForTheRefill) {
    tv::SntpResponder time;
    tvtest::TempDir dir;
    const auto data = dir.path() / "data";
    std::filesystem::create_directories(data);
    // No stamina, 40 s to the next point, every ad of today played. The save time is later
    // today, so the start counts no time away.
    const std::string today = GameToday();
    tvtest::WriteFile(data / "save.json",
                      R"({"curStrnNum": 0, "strnCntTime": 560, "adTimes": 15, "saveTime": ")" +
                          today + R"( 23:59:59"})");
    std::map<std::string, std::string> env{{"THORNVALE_TIME_SERVER", time.hostPort()},
                                           {"THORNVALE_DATA_DIR", data.string()},
                                           {"THORNVALE_LOGIN", "test"},
                                           {"THORNVALE_ASSETS", tvtest::AssetsDir().string()}};
    e2e::GameProcess game({"--headless", "--seed", "10", "--bot", "1"}, env, dir.path());
    ASSERT_TRUE(game.Start());
    const bool ended = game.Wait(120);
    if (GameToday() != today) GTEST_SKIP() << "the day turned during the run: its ads came back";
    ASSERT_TRUE(ended) << "the bot did not end in two minutes: "
                       << game.out().substr(game.out().size() > 2000 ? game.out().size() - 2000
                                                                     : 0);
    const std::string out = game.out();
    EXPECT_EQ(game.exitCode(), 0) << out.substr(out.size() > 3000 ? out.size() - 3000 : 0)
                                  << game.err().substr(0, 2000);
    // One press of the ad, refused with the game's own notice, then the wait.
    EXPECT_EQ(Count(out, "bot: click stamina ad"), 1);
    EXPECT_NE(out.find("bot: out of stamina and the stamina ad refused: \"今日广告次数达上限\" "
                       "(ads today 15 of 15)"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("bot: waiting for stamina (0/5, the next point in 00:"), std::string::npos);
    EXPECT_NE(out.find("bot: stamina 1/5 after waiting"), std::string::npos);
    EXPECT_EQ(Count(out, "bot: click 挑战"), 2);
    EXPECT_NE(out.find("bot: runs 1 "), std::string::npos);
    EXPECT_NE(out.find("bot: stamina: ads watched 0, waits for the refill 1"), std::string::npos);
}

}  // namespace
