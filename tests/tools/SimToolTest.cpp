// The simulator as a program on tables that break the check's rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "ToolRunner.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Each case copies the small fixture tables into a temporary folder, changes one cell of
// FoodCard.json and runs the built tool's sim command with THORNVALE_ASSETS pointing there. The
// edit has to come before Sim(), because the tool is a separate process that reads the files for
// itself. The two cases pin the two outcomes of a broken rule: status 1 with nothing on stdout, or
// a warning on stderr with the three runs still played.
class SimToolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(tvtest::ToolPath())) GTEST_SKIP() << "thornvale-tool is not built";
        fs::copy(tvtest::SourceDir() / "tests/config/fixtures/minimal", dir.path(),
                 fs::copy_options::recursive);
    }
    // The ordered JSON type keeps each row's keys in file order when the table is written back. An
    // id that matches no row changes no value and raises no error.
    void EditFood(int id, const std::function<void(nlohmann::ordered_json&)>& fn) {
        const fs::path food = dir.path() / "Ferrox/JsonCfg/FoodCard.json";
        auto j = nlohmann::ordered_json::parse(tvtest::ReadFile(food));
        for (auto& row : j)
            if (row["Id"] == id) fn(row);
        tvtest::WriteFile(food, j.dump(1));
    }
    tvtest::ToolRun Sim() {
        return tvtest::RunTool("sim", "--level 1 --runs 3", "THORNVALE_ASSETS='" + dir.str() + "'");
    }
    tvtest::TempDir dir;
};

TEST_F(SimToolTest, TablesThatBreakAnIntegrityRuleAreNotPlayed) {
    EditFood(8, [](auto& row) { row["effNum"] = 77; });  // strawberry lamp, no such item
    const tvtest::ToolRun r = Sim();
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("sim: FoodCard row Id 8 effNum: LampStrawberry: 77 is no item card"),
              std::string::npos)
        << r.err;
}

TEST_F(SimToolTest, TablesThatBreakADesignRuleArePlayedWithAWarning) {
    EditFood(5, [](auto& row) { row["effTarget"] = "0"; });  // AddNear without targets
    const tvtest::ToolRun r = Sim();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("sim: warning: FoodCard row Id 5 effTarget: AddNear: no target card ids"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.out.find("level 1: 3 runs"), std::string::npos) << r.out;
}

}  // namespace
