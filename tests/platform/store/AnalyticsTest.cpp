/*
 * Checks that tracked events reach the analytics file as one exact JSON line each, and that
 * nothing is written when tracking is off or the properties are not a JSON object. The tracker is
 * static state, so Start sets it up on the test's own temporary folder and TearDown shuts it down.
 * Results are judged by reading the file back.
 */
#include "platform/store/Analytics.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/TestSupport.h"

namespace {

class AnalyticsTest : public ::testing::Test {
  protected:
    void TearDown() override { store::Analytics::Shutdown(); }
    void Start(bool enabled = true) {
        store::AnalyticsConfig c;
        c.enabled = enabled;
        c.channel = "desktop";
        c.gameVersion = "1.2.0";
        store::Analytics::Init(c, dir.path());
    }
    std::string File() {
        auto p = store::Analytics::FilePath(dir.path());
        // A file that was never created reads as "", the same as an empty one.
        return std::filesystem::exists(p) ? tvtest::ReadFile(p) : "";
    }
    tvtest::TempDir dir;
};

TEST_F(AnalyticsTest, EachEventIsOneLineWithItsUserAndPropertiesAsGiven) {
    Start();
    EXPECT_TRUE(store::Analytics::TrackEvent("boot", "{}"));
    store::Analytics::SetUser("u42");
    EXPECT_EQ(store::Analytics::user(), "u42");
    EXPECT_TRUE(store::Analytics::TrackEvent("ad_click", "{\"a\":\"1\"}"));
    EXPECT_EQ(File(),
              "{\"user\":null,\"event\":\"boot\",\"properties\":{},\"channel\":\"desktop\","
              "\"version\":\"1.2.0\"}\n"
              "{\"user\":\"u42\",\"event\":\"ad_click\",\"properties\":{\"a\":\"1\"},"
              "\"channel\":\"desktop\",\"version\":\"1.2.0\"}\n");
    struct stat st {};
    ASSERT_EQ(::stat(store::Analytics::FilePath(dir.path()).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(AnalyticsTest, LinesAreAppendedAcrossRuns) {
    Start();
    store::Analytics::TrackEvent("a", "{}");
    store::Analytics::Shutdown();
    Start();
    store::Analytics::TrackEvent("b", "{}");
    const std::string f = File();
    EXPECT_EQ(std::count(f.begin(), f.end(), '\n'), 2);
    EXPECT_LT(f.find("\"a\""), f.find("\"b\""));
}

TEST_F(AnalyticsTest, NothingIsWrittenWhenDisabledOrNotAnObject) {
    EXPECT_FALSE(store::Analytics::TrackEvent("x", "{}"));  // not set up
    Start(false);
    EXPECT_FALSE(store::Analytics::TrackEvent("x", "{}"));
    // Init is called again without a Shutdown; from here tracking is on, so the refusals below
    // come from the properties alone.
    Start();
    // The last value holds two complete objects: text after the first one is refused too.
    for (const char* bad : {"", "[1]", "\"a\"", "{\"a\":", "{} {}"})
        EXPECT_FALSE(store::Analytics::TrackEvent("x", bad)) << bad;
    EXPECT_EQ(File(), "");
}

}  // namespace
