// The ntp command as a program: one query against the loopback responder, its line and status.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "ToolRunner.h"
#include "platform/SntpResponder.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

using RunResult = tvtest::ToolRun;

RunResult RunNtp(const std::string& args, const std::string& env = "") {
    return tvtest::RunTool("ntp", args, "env -u THORNVALE_TIME_SERVER " + env);
}

// Seconds since 1970 of a "yyyy-MM-dd HH:mm:ss" line (read as UTC), or -1.
long long ParseLine(const std::string& line) {
    std::tm tm{};
    char rest = 0;
    if (std::sscanf(line.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                    &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &rest) != 7 ||
        rest != '\n' || line.size() != 20)
        return -1;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    return static_cast<long long>(timegm(&tm));
}

class NtpToolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(tvtest::ToolPath())) GTEST_SKIP() << "thornvale-tool is not built";
    }
};

TEST_F(NtpToolTest, TheResponderTimeInUtcPlus8) {
    tv::SntpResponder responder;
    const long long before = static_cast<long long>(std::time(nullptr));
    const RunResult r = RunNtp("'" + responder.hostPort() + "'");
    const long long after = static_cast<long long>(std::time(nullptr));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const long long shown = ParseLine(r.out);
    ASSERT_NE(shown, -1) << r.out;
    // The host clock, shown on the wall clock of UTC+8, to whole seconds.
    EXPECT_GE(shown, before + 8 * 3600 - 1) << r.out;
    EXPECT_LE(shown, after + 8 * 3600 + 1) << r.out;
    EXPECT_EQ(responder.requests(), 1);
}

TEST_F(NtpToolTest, ASetTimestampAndTheServerSetting) {
    tv::SntpResponder responder;
    tv::SntpBehaviour b;
    b.answer = tv::SntpAnswer::Timestamp;
    b.seconds = 3913153445u;  // 2024-01-02 03:04:05 UTC
    b.fraction = 0x80000000u;
    responder.behaviour(b);
    const RunResult r = RunNtp("'" + responder.hostPort() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "2024-01-02 11:04:05\n");
    // Without an argument the server comes from THORNVALE_TIME_SERVER.
    const RunResult d = RunNtp("", "THORNVALE_TIME_SERVER='" + responder.hostPort() + "'");
    EXPECT_EQ(d.status, 0) << d.err;
    EXPECT_EQ(d.out, r.out);
    EXPECT_EQ(responder.requests(), 2);
}

TEST_F(NtpToolTest, FailuresExitOneWithTheReason) {
    tv::SntpResponder silent;
    tv::SntpBehaviour b;
    b.answer = tv::SntpAnswer::Silent;
    silent.behaviour(b);
    tv::SntpResponder kiss;
    b.answer = tv::SntpAnswer::KissOfDeath;
    kiss.behaviour(b);
    struct Case {
        std::string server;
        std::string reason;
    };
    const Case cases[] = {
        {silent.hostPort(), "no answer within 200 ms"},
        {kiss.hostPort(), "RATE"},
        {"no-such-host.invalid", "cannot resolve 'no-such-host.invalid'"},
        {"127.0.0.1:99999", "bad port in '127.0.0.1:99999'"},
        {":123", "no host name in ':123'"},
    };
    for (const Case& c : cases) {
        // A short receive timeout; the 5-second default is tested with the network clock.
        const RunResult r = RunNtp("--timeout 200 '" + c.server + "'");
        EXPECT_EQ(r.status, 1) << c.server;
        EXPECT_EQ(r.out, "") << c.server;
        // One line, naming the server and the reason; the failure is not told twice.
        EXPECT_EQ(r.err.rfind("ntp " + c.server + ": ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    EXPECT_EQ(silent.requests(), 1);
}

}  // namespace
