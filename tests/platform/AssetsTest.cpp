// The one assets lookup: the setting, beside the binary, the source tree; errors name the folders.
#include "platform/Assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/TestSupport.h"

using namespace tv;

namespace {

namespace fs = std::filesystem;

// Creates the two folders that the lookup requires of a usable root. They can stay empty, since
// these tests put no files in them.
void MakeAssets(const fs::path& dir) {
    fs::create_directories(dir / "Ferrox/JsonCfg");
    fs::create_directories(dir / "Img");
}

// All three candidates start out usable, so each result shows precedence. Removing the winner then
// exposes the next one in line.
TEST(AssetsTest, TheSettingThenBesideTheBinaryThenTheSourceTree) {
    tvtest::TempDir t;
    const fs::path env = t.path() / "env", beside = t.path() / "beside", source = t.path() / "src";
    MakeAssets(env);
    MakeAssets(beside);
    MakeAssets(source);
    EXPECT_EQ(SearchAssets(env.string(), beside, source).root, env);
    EXPECT_EQ(SearchAssets(std::nullopt, beside, source).root, beside);
    EXPECT_EQ(SearchAssets(std::string(), beside, source).root, beside);  // set but empty
    fs::remove_all(beside);
    EXPECT_EQ(SearchAssets(std::nullopt, beside, source).root, source);
    // With every candidate gone, the error must list each folder tried with its role, and also the
    // name of the setting that could have chosen one.
    const AssetsSearch none = SearchAssets(std::nullopt, beside, t.path() / "gone");
    EXPECT_FALSE(none.found());
    EXPECT_NE(none.error.find(beside.string() + " (beside the binary)"), std::string::npos)
        << none.error;
    EXPECT_NE(none.error.find((t.path() / "gone").string() + " (the source tree)"),
              std::string::npos)
        << none.error;
    EXPECT_NE(none.error.find("THORNVALE_ASSETS"), std::string::npos) << none.error;
}

// The source tree is usable in every case of the table, so a lookup that skipped the broken folder
// would succeed and fail the found() check.
TEST(AssetsTest, AChosenFolderThatCannotBeUsedIsAnErrorNotAFallThrough) {
    tvtest::TempDir t;
    const fs::path good = t.path() / "good", bad = t.path() / "bad";
    MakeAssets(good);
    fs::create_directories(bad / "Img");  // no tables
    tvtest::WriteFile(t.path() / "file", "x");
    struct Case {
        std::optional<std::string> env;
        fs::path beside;
        std::string named;
    };
    const Case cases[] = {
        {(t.path() / "missing").string(), good,
         (t.path() / "missing").string() + " (from THORNVALE_ASSETS) cannot be used: it does not "
                                           "exist"},
        {bad.string(), good,
         bad.string() + " (from THORNVALE_ASSETS) cannot be used: it has no Ferrox/JsonCfg/ "
                        "folder"},
        {(t.path() / "file").string(), good, "it is not a folder"},
        {std::nullopt, bad, bad.string() + " (beside the binary) cannot be used"},
    };
    for (const Case& c : cases) {
        const AssetsSearch s = SearchAssets(c.env, c.beside, good);
        EXPECT_FALSE(s.found()) << c.named;
        EXPECT_NE(s.error.find(c.named), std::string::npos) << s.error;
    }
    // Swaps what the folder lacks: it now has the tables but no Img, which must be reported as its
    // own reason.
    fs::remove_all(bad / "Img");
    fs::create_directories(bad / "Ferrox/JsonCfg");
    EXPECT_NE(SearchAssets(std::nullopt, good, bad).root, bad);
    // A folder beside the binary that does not exist is passed over, so the error here comes from
    // the source tree. One that exists but is incomplete stops the search, as in the table's last
    // case.
    EXPECT_NE(
        SearchAssets(std::nullopt, t.path() / "none", bad).error.find("it has no Img/ folder"),
        std::string::npos);
}

}  // namespace
