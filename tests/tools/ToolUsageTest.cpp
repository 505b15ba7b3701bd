// The tool's manners on every command: --help, unknown flags, missing values, one usage exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ToolRunner.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Runs the built tool once per command line and checks the exit status, stdout and stderr that
// come back. Help must end with 0 and print to stdout, while a bad command line must end with 2,
// leave stdout empty and name the offending word on stderr. Arguments pass through a shell, so
// quoting in the tables below is the shell's, and an environment prefix can be put in front of the
// tool.
class ToolUsageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(tvtest::ToolPath())) GTEST_SKIP() << "thornvale-tool is not built";
    }
};

// Every name here must have its own line in the top help. The search adds a space after the name,
// so the line of ntp-serve cannot stand in for a missing ntp.
const char* const kCommands[] = {"check", "ntp", "ntp-serve", "save", "sim"};

TEST_F(ToolUsageTest, HelpOnTheToolAndOnEveryCommand) {
    const tvtest::ToolRun top = tvtest::RunTool("--help", "");
    EXPECT_EQ(top.status, 0);
    for (const char* c : kCommands) {
        EXPECT_NE(top.out.find(std::string("\n  ") + c + " "), std::string::npos) << top.out;
        for (const char* flag : {"--help", "-h"}) {
            // --help wins wherever it stands: nothing is run, resolved or read.
            const tvtest::ToolRun r = tvtest::RunTool(c, std::string("--timeout 1 ") + flag);
            EXPECT_EQ(r.status, 0) << c << " " << flag << ": " << r.err;
            // A result of 0 from rfind with start 0 means the text begins with the usage line, so
            // nothing may be printed before it.
            EXPECT_EQ(r.out.rfind(std::string("usage: thornvale-tool ") + c, 0), 0u) << r.out;
            EXPECT_NE(r.out.find("  --help "), std::string::npos) << r.out;
            EXPECT_EQ(r.err, "") << c;
        }
        const tvtest::ToolRun h = tvtest::RunTool("help", c);
        EXPECT_EQ(h.status, 0) << c;
        // Both spellings must give the same text byte for byte, so the help of a command has to
        // come out alike by either way in.
        EXPECT_EQ(h.out, tvtest::RunTool(c, "--help").out) << c;
    }
    // Without a command: the list of commands on stderr, a usage error.
    const tvtest::ToolRun none = tvtest::RunTool("", "");
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, top.out);
}

TEST_F(ToolUsageTest, BadCommandLinesAreUsageErrors) {
    struct Case {
        const char* command;
        const char* args;
        const char* message;
    };
    // Each message is looked for as a part of stderr, so a row may give just the telling end, such
    // as got '2s'. The shell turns '' into an empty argument, which is how --port receives a value
    // of no characters rather than no value at all.
    const Case cases[] = {
        {"ntp", "--bogus", "unknown option '--bogus'"},  // never a host name
        {"ntp", "-x 127.0.0.1", "unknown option '-x'"},
        {"ntp", "a b", "too many operands at 'b'"},
        {"ntp", "--timeout", "--timeout needs a value (MS)"},
        {"ntp", "--timeout 0 127.0.0.1:1",
         "--timeout needs a whole number from 1 to 600000, got '0'"},
        {"ntp", "--timeout 2s 127.0.0.1:1", "got '2s'"},
        {"ntp", "--timeout=-5 127.0.0.1:1", "got '-5'"},
        {"ntp-serve", "--port ''", "--port needs a whole number from 0 to 65535, got ''"},
        {"ntp-serve", "--port 70000", "got '70000'"},
        {"ntp-serve", "--port", "--port needs a value (P)"},
        {"ntp-serve", "extra", "takes no operand, got 'extra'"},
        {"check", "--verbose", "unknown option '--verbose'"},  // never a table folder
        {"check", "a b", "too many operands at 'b'"},
        {"save", "--dir x", "unknown option '--dir'"},
        {"sim", "--levle 2", "unknown option '--levle'"},
        {"sim", "--level --runs 5", "--level needs a value (N|all)"},
        {"sim", "--runs 0", "--runs needs a whole number from 1 to"},
        {"sim", "--runs 5x", "got '5x'"},
        {"sim", "--seed -1", "--seed needs a whole number from 0 to"},
        {"sim", "--level 0", "--level needs a whole number from 1 to"},
        {"sim", "--level two", "got 'two'"},
        {"sim", "--threads 0", "--threads needs a whole number from 1 to 256"},
        {"sim", "--policy clever", "unknown policy 'clever' (random, greedy, expert)"},
        {"sim", "--json=yes", "--json takes no value"},
        {"sim", "--force 5 --ban nosuchcard", "--ban: no card named 'nosuchcard'"},
        {"sim", "level 1", "takes no operand, got 'level'"},
        {"bogus", "", "unknown command 'bogus'"},
    };
    for (const Case& c : cases) {
        const tvtest::ToolRun r =
            tvtest::RunTool(c.command, c.args, "env -u THORNVALE_TIME_SERVER");
        const std::string what = std::string(c.command) + " " + c.args;
        EXPECT_EQ(r.status, 2) << what << ": " << r.err;
        EXPECT_EQ(r.out, "") << what;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << what << ": " << r.err;
        // An unknown command has no usage line of its own to look for, so that row checks the
        // message alone.
        if (std::string(c.command) != "bogus") {
            EXPECT_NE(r.err.find(std::string("usage: thornvale-tool ") + c.command),
                      std::string::npos)
                << what << ": " << r.err;
        }
    }
}

TEST_F(ToolUsageTest, AfterTwoDashesAnOperandMayLookLikeAFlag) {
    tvtest::TempDir dir;
    fs::copy(tvtest::SourceDir() / "tests/config/fixtures/minimal", dir.path() / "-tables",
             fs::copy_options::recursive);
    // The operand has to be relative, since an absolute path starts with a slash and would never
    // look like a flag. Hence the cd in front of the tool: the shell enters the temporary folder
    // first, and -tables is then found from there.
    const tvtest::ToolRun r = tvtest::RunTool("check", "-- -tables", "cd '" + dir.str() + "' &&");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out.rfind("ok: ", 0), 0u) << r.out;
}

}  // namespace
