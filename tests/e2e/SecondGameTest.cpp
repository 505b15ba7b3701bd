// Two games on one data dir: the second is refused with its dialog and touches nothing, while the
// first plays on and keeps writing its record.
#include <gtest/gtest.h>

#include <string>

#include "GameProcess.h"
#include "GameRecord.h"
#include "platform/SntpResponder.h"
#include "support/TestSupport.h"

namespace {

// Runs two headless game processes against one data dir and judges the second by its exit code and
// error output, the first by still running and leaving a readable record. The first must have
// written its record before the second starts, so that there is a game in progress to disturb.
TEST(SecondGameTest, ASecondGameOnTheSameDataDirIsRefusedAndTheFirstPlaysOn) {
    tv::SntpResponder time;
    tvtest::TempDir dir;
    const auto data = dir.path() / "data";
    std::map<std::string, std::string> env{{"THORNVALE_TIME_SERVER", time.hostPort()},
                                           {"THORNVALE_DATA_DIR", data.string()},
                                           {"THORNVALE_LOGIN", "test"},
                                           {"THORNVALE_ASSETS", tvtest::AssetsDir().string()}};
    std::filesystem::create_directories(dir.path() / "first");
    std::filesystem::create_directories(dir.path() / "second");
    // A thousand bot runs keep the first game busy well past the second one's short life.
    e2e::GameProcess first({"--headless", "--seed", "4", "--bot", "1000"}, env,
                           dir.path() / "first");
    ASSERT_TRUE(first.Start());
    // Until the first has written its record.
    for (int i = 0; i < 500 && !std::filesystem::exists(data / "save.json"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop above gives up after 500 waits of 10 ms, about 5 seconds, so this tells a written
    // record from a timeout.
    ASSERT_TRUE(std::filesystem::exists(data / "save.json"));

    tvtest::WriteFile(dir.path() / "second.txt", "waitfor Canvas/DialogUI/TipDlg 30\n");
    // The same env gives both processes the same data dir; only their last argument differs.
    e2e::GameProcess second({"--headless", "--script", (dir.path() / "second.txt").string()}, env,
                            dir.path() / "second");
    ASSERT_TRUE(second.Start());
    ASSERT_TRUE(second.Wait(60));
    EXPECT_EQ(second.exitCode(), 0) << second.err().substr(0, 2000);
    const std::string err = second.err();
    EXPECT_NE(err.find("another Thornvale is already running on the data dir"), std::string::npos)
        << err.substr(0, 2000);
    EXPECT_EQ(err.find("In Load"), std::string::npos) << "the second game read the record";
    EXPECT_EQ(err.find("存档"), std::string::npos) << "the second game wrote the record";

    // False from Wait means the process was still running after 0.3 seconds.
    EXPECT_FALSE(first.Wait(0.3)) << "the first game stopped: " << first.out();
    // Killed before the read, so nothing is writing while the record is checked.
    first.Kill();
    std::string error;
    EXPECT_TRUE(e2e::ReadRecord(data, error)) << error;
}

}  // namespace
