// The save loader's fuzz seed corpus as a plain test: ok-* files load as stored, bad-* files end
// in a new record, any other file (found by fuzzing) just must not crash.
#include <gtest/gtest.h>

#include <filesystem>

#include "SaveLoaderTarget.h"
#include "support/CorpusCheck.h"

TEST(SaveCorpusTest, EverySeedEndsInItsOutcome) {
    tvtest::ExpectCorpusOutcomes(
        std::filesystem::path(TV_SOURCE_DIR) / "fuzz" / "corpus" / "save_loader",
        tvfuzz::LoadSaveBytes);
}
