// The sim command's progress: quiet without a terminal; on one, a progress line, and Ctrl-C ends
// a long run with the figures of the runs done.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>

#include "ToolRunner.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class SimProgressTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(tvtest::ToolPath())) GTEST_SKIP() << "thornvale-tool is not built";
    }
};

// Reads the terminal's output until `until` has appeared (or, for "", the end); the deadline only
// keeps a broken program from hanging the suite.
bool ReadTerminal(int fd, std::string& out, const std::string& until) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!until.empty() && out.find(until) != std::string::npos) return true;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0) continue;
        char buf[4096];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return until.empty();  // EIO once the program has ended
        out.append(buf, size_t(n));
    }
    return false;
}

TEST_F(SimProgressTest, NoProgressLineWithoutATerminal) {
    const tvtest::ToolRun r = tvtest::RunTool("sim", "--runs 3");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("level 1: 3 runs"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
}

TEST_F(SimProgressTest, ProgressOnATerminalAndCtrlCPrintsTheRunsDone) {
    int terminal = -1;
    const std::string tool = tvtest::ToolPath().string();
    const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::execl(tool.c_str(), tool.c_str(), "sim", "--runs", "2000000000", "--threads", "2",
                (char*)nullptr);
        ::_exit(127);
    }
    std::string out;
    const bool progress = ReadTerminal(terminal, out, " left");
    ::kill(pid, SIGINT);
    ReadTerminal(terminal, out, "");
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(terminal);
    ASSERT_TRUE(progress) << out;
    EXPECT_NE(out.find(" runs/s, "), std::string::npos) << out;
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 130) << out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex("level 1: (\\d+) runs, pass rate"))) << out;
    const long long done = std::stoll(m[1]);
    EXPECT_GT(done, 0);
    EXPECT_LT(done, 2000000000);
    EXPECT_NE(out.find("interrupted after " + m[1].str() + " of 2000000000 runs"),
              std::string::npos)
        << out;
}

}  // namespace
