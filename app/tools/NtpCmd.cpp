// `ntp [--timeout MS] HOST[:PORT]`: one network time query; `ntp-serve [--port P]`: the loopback
// time responder.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ToolCommand.h"
#include "foundation/NetworkTime.h"
#include "platform/SntpResponder.h"

namespace {

int NtpUsage() {
    std::fprintf(stderr, "usage: thornvale-tool ntp [--timeout MS] [HOST[:PORT]]\n");
    return 2;
}

int RunNtp(const std::vector<std::string>& args) {
    long timeoutMs = NetworkTime::RECEIVE_TIMEOUT_MS;
    std::vector<std::string> servers;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--timeout") {
            if (i + 1 >= args.size()) return NtpUsage();
            char* end = nullptr;
            errno = 0;
            timeoutMs = std::strtol(args[++i].c_str(), &end, 10);
            // 0 would mean no timeout at all on the socket.
            if (args[i].empty() || *end || errno || timeoutMs < 1 || timeoutMs > 600000) {
                std::fprintf(stderr, "ntp: bad timeout '%s' (1 to 600000 ms)\n", args[i].c_str());
                return 2;
            }
        } else {
            servers.push_back(args[i]);
        }
    }
    if (servers.size() > 1) return NtpUsage();
    NetworkTime& nt = NetworkTime::Ins();
    if (!servers.empty()) nt.TIME_SERVER_URL = servers[0];
    nt.receiveTimeoutMs = int(timeoutMs);
    bool ok = false;
    nt.InitTime([&] { ok = true; }, [&] { ok = false; });
    if (!ok) {
        std::fprintf(stderr, "ntp %s: %s\n", nt.TIME_SERVER_URL.c_str(), nt.lastError().c_str());
        return 1;
    }
    std::printf("%s\n", nt.initTime.ToString("yyyy-MM-dd HH:mm:ss").c_str());
    return 0;
}

std::atomic<bool> gStop{false};
void OnSignal(int) {
    gStop = true;
}

int RunNtpServe(const std::vector<std::string>& args) {
    long port = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--port" && i + 1 < args.size()) {
            char* end = nullptr;
            port = std::strtol(args[++i].c_str(), &end, 10);
            if (!end || *end || port < 0 || port > 65535) {
                std::fprintf(stderr, "ntp-serve: bad port '%s'\n", args[i].c_str());
                return 2;
            }
        } else {
            std::fprintf(stderr, "usage: thornvale-tool ntp-serve [--port P]\n");
            return 2;
        }
    }
    tv::SntpResponder responder(uint16_t(port), "127.0.0.1");
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // The one line a launcher reads: a THORNVALE_TIME_SERVER value.
    std::printf("%s\n", responder.hostPort().c_str());
    std::fflush(stdout);
    while (!gStop) ::usleep(100 * 1000);
    responder.Stop();
    std::fprintf(stderr, "ntp-serve: %d requests answered\n", responder.requests());
    return 0;
}

ToolCommand::Registrar ntpCmd(
    "ntp", "ntp [--timeout MS] [HOST[:PORT]]   one network time query (5000 ms); prints initTime",
    RunNtp);
ToolCommand::Registrar ntpServeCmd(
    "ntp-serve",
    "ntp-serve [--port P]   loopback time responder; prints 127.0.0.1:PORT, runs until stopped",
    RunNtpServe);

}  // namespace
