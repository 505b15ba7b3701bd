// The SNTP reply parser's fuzz seed corpus as a plain test: ok-* files are accepted, bad-* files
// refused, any other file (found by fuzzing) just must not crash.
#include <gtest/gtest.h>

#include <filesystem>

#include "SntpReplyTarget.h"
#include "support/CorpusCheck.h"

TEST(SntpCorpusTest, EverySeedEndsInItsOutcome) {
    tvtest::ExpectCorpusOutcomes(
        std::filesystem::path(TV_SOURCE_DIR) / "fuzz" / "corpus" / "sntp_reply",
        tvfuzz::ParseSntpBytes);
}
