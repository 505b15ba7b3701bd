// The check command as a program: its output line and exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "ToolRunner.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

using RunResult = tvtest::ToolRun;

RunResult RunCheck(const std::string& args, const std::string& env = "") {
    return tvtest::RunTool("check", args, env);
}

class CheckToolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running.
        if (!fs::exists(tvtest::ToolPath())) GTEST_SKIP() << "thornvale-tool is not built";
    }
};

TEST_F(CheckToolTest, TheShippedTablesPass) {
    const RunResult r = RunCheck("'" + tvtest::AssetsDir().string() + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    // rfind with position 0 matches at the start alone, so this asks for output that begins with
    // "ok: ".
    EXPECT_EQ(r.out.rfind("ok: ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find(" food cards, "), std::string::npos);
    EXPECT_NE(r.out.find(" random groups\n"), std::string::npos);
    // Without an argument the environment's assets are checked.
    const RunResult d = RunCheck("", "THORNVALE_ASSETS='" + tvtest::AssetsDir().string() + "'");
    EXPECT_EQ(d.status, 0) << d.out;
    // Equal output shows that the argument and the environment variable lead to the same tables.
    EXPECT_EQ(d.out, r.out);
}

TEST_F(CheckToolTest, ABrokenTableListsEveryProblem) {
    tvtest::TempDir dir;
    // The fixture is copied first because the test edits a table, and the source tree must stay as
    // it is.
    fs::copy(tvtest::SourceDir() / "tests/config/fixtures/minimal", dir.path(),
             fs::copy_options::recursive);
    const fs::path food = dir.path() / "Ferrox/JsonCfg/FoodCard.json";
    // ordered_json keeps the keys in file order, so the rewritten table differs in content just by
    // the two edits below.
    auto j = nlohmann::ordered_json::parse(tvtest::ReadFile(food));
    for (auto& row : j) {
        if (row["Id"] == 5) row["effTarget"] = "0";  // AddNear without targets
        if (row["Id"] == 8) row["effNum"] = 77;      // strawberry lamp, no such item
    }
    tvtest::WriteFile(food, j.dump(1));
    // Both broken rows must be named by this single run, so the check may not stop at the first
    // problem. Each message is matched up to its colon, which leaves the wording after it free to
    // change.
    const RunResult r = RunCheck("'" + dir.str() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("FoodCard row Id 5 effTarget: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("FoodCard row Id 8 effNum: "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("ok:"), std::string::npos);
}

TEST_F(CheckToolTest, AMissingFolderFailsCleanly) {
    const RunResult r = RunCheck("/nonexistent/assets");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("not found"), std::string::npos) << r.out;
}

}  // namespace
