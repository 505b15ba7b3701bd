// A soak of the real game: the bot plays level runs one after another through the real screens,
// headless (in the sanitizer build this runs the sanitizer binary), and at the end, back on the
// start screen, every view taken from the pool has been given back. A few runs in the suite;
// THORNVALE_SOAK_RUNS=N for a long soak.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "GameProcess.h"
#include "platform/SntpResponder.h"
#include "support/TestSupport.h"

namespace {

TEST(SoakTest, RunAfterRunThePoolIsBalancedAtTheEnd) {
    const char* v = std::getenv("THORNVALE_SOAK_RUNS");
    const int runs = v && std::atoi(v) > 0 ? std::atoi(v) : 3;
    tv::SntpResponder time;
    tvtest::TempDir dir;
    std::map<std::string, std::string> env{{"THORNVALE_TIME_SERVER", time.hostPort()},
                                           {"THORNVALE_DATA_DIR", (dir.path() / "data").string()},
                                           {"THORNVALE_LOGIN", "test"},
                                           {"THORNVALE_ASSETS", tvtest::AssetsDir().string()}};
    e2e::GameProcess game({"--headless", "--seed", "11", "--bot", std::to_string(runs)}, env,
                          dir.path());
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.Wait(60.0 * runs)) << "the soak did not end";
    const std::string out = game.out();
    const size_t summary = out.find("bot: runs ");
    std::printf("%s", summary == std::string::npos ? out.c_str() : out.c_str() + summary);
    ASSERT_EQ(game.exitCode(), 0) << out.substr(out.size() > 3000 ? out.size() - 3000 : 0)
                                  << game.err().substr(0, 3000);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        out, m, std::regex("pool: spawned (\\d+), despawned (\\d+), live (\\d+), lost (\\d+)")));
    EXPECT_GT(std::stoi(m[1]), 0);
    EXPECT_EQ(m[1], m[2]) << "every spawn given back";
    EXPECT_EQ(m[3], "0");
    EXPECT_EQ(m[4], "0");
    EXPECT_NE(out.find("bot: runs " + std::to_string(runs)), std::string::npos);
}

}  // namespace
