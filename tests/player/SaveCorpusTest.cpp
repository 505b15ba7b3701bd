// The save loader's fuzz seed corpus as a plain test: ok-* files load as stored, bad-* files end
// in a new record, any other file (found by fuzzing) just must not crash.
#include <gtest/gtest.h>

#include <filesystem>

#include "../../fuzz/SaveLoaderTarget.h"
#include "platform/Log.h"
#include "support/TestSupport.h"

TEST(SaveCorpus, EverySeedEndsInItsOutcome) {
    const auto dir = std::filesystem::path(TV_SOURCE_DIR) / "fuzz" / "corpus" / "save_loader";
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    tv::LogCapture quiet;
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        const std::string text = tvtest::ReadFile(e.path());
        const bool taken =
            tvfuzz::LoadSaveBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        if (name.rfind("ok-", 0) == 0) {
            EXPECT_TRUE(taken) << name;
        }
        if (name.rfind("bad-", 0) == 0) {
            EXPECT_FALSE(taken) << name;
        }
        ++files;
    }
    EXPECT_GE(files, 10);
}
