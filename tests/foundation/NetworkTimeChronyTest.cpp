// Debian's chronyd serving on a loopback port as a real peer of the SNTP client and the network
// clock.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "foundation/NetworkTime.h"
#include "platform/DateTime.h"
#include "platform/Sntp.h"
#include "platform/SntpResponder.h"
#include "support/TestSupport.h"

using namespace tv;

namespace {

// TV_CHRONYD names the daemon that ./test.sh unpacked for this test; then it must serve. Without
// it an installed chronyd is used where there is one.
const char* FindChronyd(bool& required) {
    const char* given = std::getenv("TV_CHRONYD");
    required = given && *given;
    if (required) return given;
    for (const char* p : {"/usr/sbin/chronyd", "/usr/bin/chronyd", "/sbin/chronyd"}) {
        if (::access(p, X_OK) == 0) return p;
    }
    return nullptr;
}

uint16_t FreeUdpPort() {
    SntpResponder probe;  // binds 127.0.0.1:0
    return probe.port();
}

class Chronyd {
  public:
    Chronyd(const char* exe, const tvtest::TempDir& dir, uint16_t port) {
        // Everything chronyd writes stays in `dir`: nothing under /run/chrony or /var/lib/chrony
        // (which a fresh install may not have, and which a running system chronyd owns). No
        // command sockets at all.
        const std::string conf = dir.str() + "/chrony.conf";
        tvtest::WriteFile(conf, "port " + std::to_string(port) +
                                    "\n"
                                    "bindaddress 127.0.0.1\n"
                                    "cmdport 0\n"
                                    "bindcmdaddress /\n"
                                    "local stratum 8\n"
                                    "allow 127.0.0.1\n"
                                    "pidfile " +
                                    dir.str() + "/chronyd.pid\n" + "driftfile " + dir.str() +
                                    "/drift\n");
        const std::string log = dir.str() + "/chronyd.log";
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setpgid(0, 0);
            FILE* out = std::freopen(log.c_str(), "w", stderr);
            (void)out;
            // -x: no clock control. As root it stays root (no _chrony user needed); any other
            // user needs -U, which lifts the root check: this config needs no privilege.
            if (::geteuid() == 0) {
                ::execl(exe, exe, "-d", "-x", "-f", conf.c_str(), "-u", "root", (char*)nullptr);
            } else {
                ::execl(exe, exe, "-d", "-x", "-U", "-f", conf.c_str(), (char*)nullptr);
            }
            ::_exit(127);
        }
    }
    ~Chronyd() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int st = 0;
            ::waitpid(pid_, &st, 0);
        }
    }
    bool running() {
        int st = 0;
        return pid_ > 0 && ::waitpid(pid_, &st, WNOHANG) == 0;
    }

  private:
    pid_t pid_ = -1;
};

}  // namespace

TEST(NetworkTimeChronyTest, RealPeerAnswersSynchronised) {
    bool required = false;
    const char* exe = FindChronyd(required);
    if (!exe)
        GTEST_SKIP() << "no chronyd: ./test.sh unpacks one and names it in TV_CHRONYD; the "
                        "real-peer test is skipped";
    ASSERT_EQ(::access(exe, X_OK), 0) << "TV_CHRONYD names " << exe << ", which cannot be run";
    tvtest::TempDir dir;
    const uint16_t port = FreeUdpPort();
    Chronyd chronyd(exe, dir, port);

    SntpReply reply;
    std::string lastError;
    bool answered = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!answered && std::chrono::steady_clock::now() < deadline) {
        if (!chronyd.running()) break;
        try {
            reply = QuerySntp("127.0.0.1", port, 200);
            answered = true;
        } catch (const SntpError& e) {
            lastError = e.what();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    if (!answered) {
        ASSERT_FALSE(required) << exe << " did not serve (" << lastError
                               << "); log: " << tvtest::ReadFile(dir.path() / "chronyd.log");
        GTEST_SKIP() << "chronyd could not serve here (" << lastError
                     << "); log: " << tvtest::ReadFile(dir.path() / "chronyd.log");
    }
    EXPECT_EQ(reply.mode, 4);
    EXPECT_EQ(reply.leap, 0);
    EXPECT_EQ(reply.stratum, 8);
    uint32_t s = 0, f = 0;
    NtpNow(s, f);
    EXPECT_LE(NtpSecondsSince1900(s) - NtpSecondsSince1900(reply.seconds), 2u);

    // The network clock over the same peer: the host's UTC time as a UTC+8 wall clock.
    NetworkTime& nt = NetworkTime::Ins();
    const std::string keepServer = nt.TIME_SERVER_URL;
    nt.TIME_SERVER_URL = "127.0.0.1:" + std::to_string(port);
    int succ = 0, fail = 0;
    nt.InitTime([&] { ++succ; }, [&] { ++fail; });
    nt.TIME_SERVER_URL = keepServer;
    nt.succCall(nullptr);
    nt.failCall(nullptr);
    EXPECT_EQ(succ, 1) << nt.lastError();
    EXPECT_EQ(fail, 0);
    const DateTime expected =
        DateTime::FromUnixUtc(double(std::time(nullptr))).AddSeconds(8 * 3600);
    EXPECT_LT(std::abs(nt.initTime.SecondsSince(expected)), 3.0) << nt.initTime.ToString();
    nt.Reset();
}
