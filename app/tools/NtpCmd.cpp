// `ntp HOST[:PORT]`: one network time query; `ntp-serve [--port P]`: the loopback time responder.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ToolCommand.h"
#include "foundation/NetworkTime.h"
#include "platform/SntpResponder.h"

namespace {

int RunNtp(const std::vector<std::string>& args) {
    if (args.size() > 1) {
        std::fprintf(stderr, "usage: thornvale-tool ntp [HOST[:PORT]]\n");
        return 2;
    }
    NetworkTime& nt = NetworkTime::Ins();
    if (!args.empty()) nt.TIME_SERVER_URL = args[0];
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

ToolCommand::Registrar ntpCmd("ntp", "ntp [HOST[:PORT]]   one network time query; prints initTime",
                              RunNtp);
ToolCommand::Registrar ntpServeCmd(
    "ntp-serve",
    "ntp-serve [--port P]   loopback time responder; prints 127.0.0.1:PORT, runs until stopped",
    RunNtpServe);

}  // namespace
