/*
 * Checks that a whole-file read returns the exact bytes, and that an empty file stays distinct
 * from a missing path or a folder, which give nullopt.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/FileText.h"
#include "support/TestSupport.h"

namespace {

TEST(FileTextTest, ReadsEveryByteOrNothing) {
    tvtest::TempDir dir;
    std::string bytes;
    // 7 shares no factor with 256, so the pattern covers all byte values.
    for (int i = 0; i < 70000; ++i) bytes.push_back(static_cast<char>(i * 7 % 256));  // NULs too
    tvtest::WriteFile(dir.path() / "big.bin", bytes);
    tvtest::WriteFile(dir.path() / "empty", "");
    EXPECT_EQ(tv::ReadFileText(dir.path() / "big.bin"), bytes);
    EXPECT_EQ(tv::ReadFileText(dir.path() / "empty"), std::string());
    EXPECT_EQ(tv::ReadFileText(dir.path() / "missing"), std::nullopt);
    EXPECT_EQ(tv::ReadFileText(dir.path()), std::nullopt);  // a folder
}

}  // namespace
