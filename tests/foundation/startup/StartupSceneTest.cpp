// The real startup in its own process: the game binary, headless, on an empty data dir, with the
// time server set by THORNVALE_TIME_SERVER.
#include "foundation/startup/StartupScene.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/SntpResponder.h"
#include "support/TestSupport.h"

namespace {

struct Result {
    int code = -1;
    std::string out, err;
};

// Runs the game until `until` shows (the sign-in and the time query answer in real time, so a
// fixed frame count could end first), then 30 frames more.
Result RunGame(const std::string& server, const tvtest::TempDir& dir, const std::string& until) {
    const auto bin = tvtest::BinaryDir() / "app" / "thornvale";
    const auto out = dir.path() / "out.txt", err = dir.path() / "err.txt";
    const auto script = dir.path() / "script.txt";
    tvtest::WriteFile(script, "waitfor " + until + " 20\nframes 30\n");
    const std::string cmd = "env THORNVALE_DATA_DIR='" + (dir.path() / "data").string() +
                            "' THORNVALE_LOGIN=test THORNVALE_TIME_SERVER='" + server +
                            "' ASAN_OPTIONS=detect_leaks=0 '" + bin.string() +
                            "' --headless --script '" + script.string() + "' --report-panels > '" +
                            out.string() + "' 2> '" + err.string() + "'";
    Result r;
    const int rc = std::system(cmd.c_str());
    r.code = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.out = tvtest::ReadFile(out);
    r.err = tvtest::ReadFile(err);
    return r;
}

class StartupSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(tvtest::BinaryDir() / "app" / "thornvale"))
            GTEST_SKIP() << "thornvale is not built";
    }
};

TEST_F(StartupSceneTest, WithoutATimeAnswerOnlyTheErrorDialogShows) {
    std::string dead;
    {
        tv::SntpResponder r;
        dead = r.hostPort();
    }  // stopped: nothing answers on that port any more
    tvtest::TempDir dir;
    const Result r = RunGame(dead, dir, "Canvas/DialogUI/TipDlg");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("panel TipDlg\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("panel StartPanel"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("timeFail"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("gameStart"), std::string::npos) << r.err;
    // The first start made the record before it asked for the time.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "save.json"));
}

TEST_F(StartupSceneTest, WithATimeAnswerTheStartScreenShows) {
    tv::SntpResponder server;
    tvtest::TempDir dir;
    const Result r = RunGame(server.hostPort(), dir, "Canvas/UINormal/StartPanel");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("panel StartPanel\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("panel TipDlg"), std::string::npos) << r.out;
    EXPECT_EQ(server.requests(), 1);
    // Quitting wrote the record with the network time.
    const std::string saved = tvtest::ReadFile(dir.path() / "data" / "save.json");
    EXPECT_EQ(saved.find("\"saveTime\": \"0001"), std::string::npos) << saved;
}

}  // namespace
