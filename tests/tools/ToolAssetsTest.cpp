// The tool finds the assets as the game does, and says where it looked when it cannot.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ToolRunner.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class ToolAssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(tvtest::ToolPath())) GTEST_SKIP() << "thornvale-tool is not built";
        // A copy of the tool in a folder of its own, so that "beside the binary" is ours.
        fs::create_directories(bin());
        fs::copy_file(tvtest::ToolPath(), tool());
    }
    fs::path bin() const { return dir.path() / "bin"; }
    fs::path tool() const { return bin() / "thornvale-tool"; }
    tvtest::ToolRun Run(const std::string& args, const std::string& env = "") const {
        tvtest::ToolRun r;
        tvtest::TempDir errDir;
        const fs::path errFile = errDir.path() / "stderr";
        const std::string cmd = "env -u THORNVALE_ASSETS " + env + " '" + tool().string() + "' " +
                                args + " 2>'" + errFile.string() + "'";
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return r;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
        const int st = pclose(p);
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        r.err = tvtest::ReadFile(errFile);
        return r;
    }
    tvtest::TempDir dir;
};

TEST_F(ToolAssetsTest, TheSourceTreeThenAFolderBesideTheBinary) {
    // Nothing beside the copy: the source tree's assets, which the build named.
    const tvtest::ToolRun source = Run("check");
    EXPECT_EQ(source.status, 0) << source.err;
    EXPECT_EQ(source.out.rfind("ok: ", 0), 0u) << source.out;
    // A folder beside the binary comes first: here the small fixture, which holds fewer cards.
    fs::copy(tvtest::SourceDir() / "tests/config/fixtures/minimal", bin() / "assets",
             fs::copy_options::recursive);
    const tvtest::ToolRun beside = Run("check");
    EXPECT_EQ(beside.status, 0) << beside.err;
    EXPECT_EQ(beside.out.rfind("ok: ", 0), 0u) << beside.out;
    EXPECT_NE(beside.out, source.out);
}

TEST_F(ToolAssetsTest, AMissingOrBrokenFolderIsAnErrorNamingIt) {
    fs::create_directories(bin() / "assets" / "Img");  // no tables
    const std::string beside = (bin() / "assets").string();
    const std::string missing = (dir.path() / "missing").string();
    struct Case {
        std::string args, env, named;
    };
    const Case cases[] = {
        {"check", "", beside + " (beside the binary) cannot be used: it has no Ferrox/JsonCfg/"},
        {"sim --runs 1", "", beside + " (beside the binary) cannot be used"},
        {"check", "THORNVALE_ASSETS='" + missing + "'",
         missing + " (from THORNVALE_ASSETS) cannot be used: it does not exist"},
        {"sim --runs 1 --level all", "THORNVALE_ASSETS='" + missing + "'",
         missing + " (from THORNVALE_ASSETS)"},
    };
    for (const Case& c : cases) {
        const tvtest::ToolRun r = Run(c.args, c.env);
        EXPECT_EQ(r.status, 1) << c.args << ": " << r.out << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << c.args << ": " << r.err;
    }
}

}  // namespace
