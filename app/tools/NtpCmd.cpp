// `ntp [--timeout MS] [HOST[:PORT]]`: one network time query; `ntp-serve [--port P]`: the
// loopback time responder.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "ToolCommand.h"
#include "foundation/NetworkTime.h"
#include "platform/Log.h"
#include "platform/SntpResponder.h"

namespace {

// Holds both ends of a network time exchange as two commands. RunNtp points the shared NetworkTime
// instance at a server, makes one query and prints the time or the reason it failed. RunNtpServe
// answers such queries on the loopback address until a signal sets the stop flag that its loop
// polls.
int RunNtp(const ToolArgs& args) {
    // 0 would mean no timeout at all on the socket.
    const long long timeoutMs =
        args.number("--timeout", 1, 600000, NetworkTime::RECEIVE_TIMEOUT_MS);
    NetworkTime& nt = NetworkTime::Ins();
    if (!args.operands().empty()) nt.TIME_SERVER_URL = args.operands()[0];
    nt.receiveTimeoutMs = int(timeoutMs);
    // Starts as false, so the query counts as failed unless the success callback has run by the
    // time InitTime returns.
    bool ok = false;
    // The failure is printed once, below, with the server it was asked.
    tv::Log::Sink keep = tv::Log::SetSink({});
    nt.InitTime([&] { ok = true; }, [&] { ok = false; });
    tv::Log::SetSink(std::move(keep));
    if (!ok) {
        std::fprintf(stderr, "ntp %s: %s\n", nt.TIME_SERVER_URL.c_str(), nt.lastError().c_str());
        return 1;
    }
    std::printf("%s\n", nt.initTime.ToString("yyyy-MM-dd HH:mm:ss").c_str());
    return 0;
}

std::atomic<bool> gStop{false};
// Setting an atomic flag is about all a signal handler may do. The loop in RunNtpServe sees it at
// its next check, at most about 100 ms later.
void OnSignal(int) {
    gStop = true;
}

int RunNtpServe(const ToolArgs& args) {
    const long long port = args.number("--port", 0, 65535, 0);
    tv::SntpResponder responder(uint16_t(port), "127.0.0.1");
    struct sigaction sa {};
    // The handlers are in place before the address is printed, so a launcher that stops the
    // process as soon as it has read the line still gets the count and exit code 0.
    sa.sa_handler = OnSignal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // The one line a launcher reads: a THORNVALE_TIME_SERVER value.
    std::printf("%s\n", responder.hostPort().c_str());
    // A piped stdout is buffered in full. Without the flush the line would sit in the buffer while
    // the loop runs, and the launcher would wait for it.
    std::fflush(stdout);
    while (!gStop) ::usleep(100 * 1000);
    responder.Stop();
    std::fprintf(stderr, "ntp-serve: %d requests answered\n", responder.requests());
    return 0;
}

ToolCommand::Registrar ntpCmd({
    .name = "ntp",
    .summary = "one network time query; prints the time (UTC+8) or why it failed",
    .flags = {{"--timeout", "MS", "receive timeout in milliseconds, 1 to 600000 (default 5000)"}},
    .operands = "[HOST[:PORT]]",
    .minOperands = 0,
    .maxOperands = 1,
    .details = "The server is HOST[:PORT] (port 123 unless given), else THORNVALE_TIME_SERVER,\n"
               "else pool.ntp.org. Prints \"yyyy-MM-dd HH:mm:ss\" and exits 0, or one line\n"
               "naming the server and the reason and exits 1.",
    .run = RunNtp,
});
ToolCommand::Registrar ntpServeCmd({
    .name = "ntp-serve",
    .summary = "a loopback time responder; prints 127.0.0.1:PORT, runs until stopped",
    .flags = {{"--port", "P", "UDP port on 127.0.0.1, 0 to 65535 (default 0: any free port)"}},
    .operands = "",
    .minOperands = 0,
    .maxOperands = 0,
    .details = "The printed line is a THORNVALE_TIME_SERVER value. Stops on Ctrl-C or SIGTERM.",
    .run = RunNtpServe,
});

}  // namespace
