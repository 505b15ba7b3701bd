// The SNTP reply parser's fuzz seed corpus as a plain test: ok-* files are accepted, bad-* files
// refused, any other file (found by fuzzing) just must not crash.
#include <gtest/gtest.h>

#include <filesystem>

#include "../../fuzz/SntpReplyTarget.h"
#include "support/TestSupport.h"

TEST(SntpCorpus, EverySeedEndsInItsOutcome) {
    const auto dir = std::filesystem::path(TV_SOURCE_DIR) / "fuzz" / "corpus" / "sntp_reply";
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        const std::string bytes = tvtest::ReadFile(e.path());
        const bool ok =
            tvfuzz::ParseSntpBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        if (name.rfind("ok-", 0) == 0) {
            EXPECT_TRUE(ok) << name;
        }
        if (name.rfind("bad-", 0) == 0) {
            EXPECT_FALSE(ok) << name;
        }
        ++files;
    }
    EXPECT_GE(files, 10);
}
