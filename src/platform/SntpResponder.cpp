/*
 * Runs a UDP time server on its own thread that answers each request according to the current
 * behaviour setting, from a plain clock reply to deliberately wrong ones. The constructor binds
 * two sockets, reads back the port and starts Loop, which polls, receives, builds a reply from
 * NtpNow and sends it. Callers change the behaviour under a mutex while the thread runs, and Loop
 * copies it once per request. Stop must join the thread before the sockets are closed, an order
 * the destructor keeps.
 */
#include "platform/SntpResponder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/Sntp.h"

namespace tv {

namespace {

// Writes the high byte first, as network order wants, whatever the host's own byte order:
// 0x01020304 becomes 01 02 03 04.
void Put32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// The caller owns the returned descriptor. Each failure after the socket exists closes it before
// throwing, so nothing leaks.
int BindUdp(const std::string& address, uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (fd < 0) throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1) {
        ::close(fd);
        throw std::runtime_error("bad IPv4 address '" + address + "'");
    }
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        // The text is taken before close, which may itself change errno.
        const std::string err = std::strerror(errno);
        ::close(fd);
        throw std::runtime_error("bind " + address + ":" + std::to_string(port) + ": " + err);
    }
    return fd;
}

}  // namespace

void NtpNow(uint32_t& seconds, uint32_t& fraction) {
    using namespace std::chrono;
    const auto ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    const uint64_t unixSec = uint64_t(ns / 1'000'000'000);
    const uint64_t sub = uint64_t(ns % 1'000'000'000);
    seconds = uint32_t(unixSec + kNtpUnixOffset);  // wraps into era 1 as the protocol does
    // sub is below 10^9, under 2^30, so the shift by 32 fits in 64 bits. Half a second,
    // 500,000,000 ns, gives 2^31.
    fraction = uint32_t((sub << 32) / 1'000'000'000);
}

SntpResponder::SntpResponder(uint16_t port, const std::string& address) : address_(address) {
    fd_ = BindUdp(address, port);
    try {
        // Port 0 lets the system pick a second port. If this throws, the destructor does not run
        // for the half-built object, so fd_ has to be closed here.
        altFd_ = BindUdp(address, 0);
    } catch (...) {
        ::close(fd_);
        throw;
    }
    sockaddr_in bound{};
    socklen_t len = sizeof bound;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&bound), &len);
    // When port 0 was asked for, this is the only way to learn the real port.
    port_ = ntohs(bound.sin_port);
    // Started last, because Loop uses both sockets straight away.
    thread_ = std::thread([this] { Loop(); });
}

SntpResponder::~SntpResponder() {
    Stop();
    if (fd_ >= 0) ::close(fd_);
    if (altFd_ >= 0) ::close(altFd_);
}

void SntpResponder::Stop() {
    // Loop checks the flag between polls and inside its waits, so the join is short. The joinable
    // test makes a second call harmless.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

std::string SntpResponder::hostPort() const {
    return address_ + ":" + std::to_string(port_);
}

void SntpResponder::behaviour(const SntpBehaviour& b) {
    std::lock_guard<std::mutex> lock(mutex_);
    behaviour_ = b;
}

SntpBehaviour SntpResponder::behaviour() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return behaviour_;
}

void SntpResponder::Loop() {
    uint8_t in[1536];
    while (!stop_) {
        pollfd pfd{fd_, POLLIN, 0};
        // The 10 ms timeout bounds how long an idle loop takes to notice stop_.
        const int pr = ::poll(&pfd, 1, 10);
        if (pr <= 0) continue;
        sockaddr_in from{};
        socklen_t fromLen = sizeof from;
        const ssize_t n =
            ::recvfrom(fd_, in, sizeof in, 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (n < 0) continue;
        // Counted before the answer is chosen, so silently ignored requests count too.
        ++requests_;
        // One copy serves the whole reply, so a change made meanwhile applies from the next
        // request.
        const SntpBehaviour b = behaviour();
        if (b.answer == SntpAnswer::Silent) continue;

        // At least 48 bytes, which keeps every fixed offset below in range even when length is 0.
        std::vector<uint8_t> out(std::max<size_t>(kSntpPacketSize, b.length), 0);
        uint32_t s = 0, f = 0;
        NtpNow(s, f);
        const uint8_t mode = b.answer == SntpAnswer::WrongMode ? 3 : 4;
        const uint8_t leap = b.answer == SntpAnswer::Unsynced ? 3 : 0;
        // Leap takes the top two bits, version the next three, mode the low three: 0, 4 and 4 give
        // 0x24.
        out[0] = uint8_t((leap << 6) | ((b.version & 7) << 3) | mode);
        out[1] = b.answer == SntpAnswer::KissOfDeath ? 0 : b.stratum;
        out[2] = 6;             // poll
        out[3] = uint8_t(-20);  // precision
        if (b.answer == SntpAnswer::KissOfDeath) {
            std::memcpy(&out[12], "RATE", 4);
        } else {
            std::memcpy(&out[12], "LOCL", 4);
        }
        Put32(&out[16], s - 16);  // reference timestamp
        // A shorter request has no full transmit field to echo, so originate stays zero.
        if (n >= ssize_t(kSntpPacketSize)) {
            std::memcpy(&out[24], &in[40], 8);  // originate = the request's transmit
        }
        if (b.answer == SntpAnswer::WrongOriginate) out[31] ^= 0x5A;
        Put32(&out[32], s);
        Put32(&out[36], f);
        // Only the transmit time is replaced; the receive time at offset 32 keeps the host clock.
        if (b.answer == SntpAnswer::Timestamp) {
            s = b.seconds;
            f = b.fraction;
        }
        Put32(&out[40], s);
        Put32(&out[44], f);
        size_t size = out.size();
        // Capped at 47, so the reply is truncated even with the default length of 48.
        if (b.answer == SntpAnswer::Short) size = std::min(b.length, kSntpPacketSize - 1);
        if (b.answer == SntpAnswer::Late) {
            const auto until =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(b.delayMs);
            // Sleeps in short slices so that Stop need not wait out the whole delay. Requests
            // arriving meanwhile queue in the socket.
            while (!stop_ && std::chrono::steady_clock::now() < until) {
                ::usleep(5000);
            }
        }
        for (int j = 0; j < b.junkFirst && !stop_; ++j) {
            // In turn: too short, client mode, not our request, kiss-o'-death.
            std::vector<uint8_t> junk = out;
            size_t junkSize = junk.size();
            switch (j % 4) {
                case 0:
                    junkSize = 7;
                    break;
                case 1:
                    junk[0] = uint8_t((junk[0] & ~7) | 3);
                    break;
                case 2:
                    junk[31] ^= 0x5A;
                    break;
                default:
                    junk[1] = 0;
                    std::memcpy(&junk[12], "RATE", 4);
            }
            ::sendto(fd_, junk.data(), junkSize, 0, reinterpret_cast<sockaddr*>(&from), fromLen);
            const auto until =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(b.junkGapMs);
            while (!stop_ && std::chrono::steady_clock::now() < until) ::usleep(2000);
        }
        const int outFd = b.answer == SntpAnswer::WrongSource ? altFd_ : fd_;
        ::sendto(outFd, out.data(), size, 0, reinterpret_cast<sockaddr*>(&from), fromLen);
    }
}

}  // namespace tv
