/*
 * Asks a time server for the time with one UDP packet and checks what comes back. QuerySntp
 * resolves the host, sends a request carrying a random number, and passes each datagram to the
 * parser until one is accepted or the time is up. The number ties a reply to its request: the
 * server must echo it. The accepted reply holds raw NTP seconds and fraction, which separate
 * helpers turn into a count from 1900.
 */
#include "platform/Sntp.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>

namespace tv {

namespace {

// Each byte is widened before the shift, because a byte of 0x80 or more moved up 24 places would
// not fit a signed int. The bytes 0, 0, 1, 2 give 258.
uint32_t Be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint64_t Be64(const uint8_t* p) {
    return (uint64_t(Be32(p)) << 32) | Be32(p + 4);
}

std::string ErrnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Closes the descriptor on each way out of QuerySntp, including the throws.
class Socket {
  public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

const char* SntpCheckText(SntpCheck c) {
    switch (c) {
        case SntpCheck::Ok:
            return "ok";
        case SntpCheck::Short:
            return "reply shorter than 48 bytes";
        case SntpCheck::BadMode:
            return "reply is not in server mode";
        case SntpCheck::BadVersion:
            return "reply version is not 3 or 4";
        case SntpCheck::KissOfDeath:
            return "kiss-o'-death (stratum 0)";
        case SntpCheck::BadStratum:
            return "reply stratum above 15";
        case SntpCheck::Unsynced:
            return "server clock not synchronised (leap indicator 3)";
        case SntpCheck::BadOriginate:
            return "originate timestamp does not match the request";
        case SntpCheck::ZeroTransmit:
            return "transmit timestamp is zero";
    }
    return "unknown";
}

SntpPacket MakeSntpRequest(uint64_t nonce) {
    SntpPacket p{};
    // Leap 0, version 3, mode 3 (client), in the bit layout that ParseSntpReply takes apart: 00
    // 011 011.
    p[0] = 0x1B;
    // The number goes, high byte first, where a client's transmit timestamp belongs. A server
    // copies that field into the originate timestamp, bytes 24 to 31 of its reply.
    for (int i = 0; i < 8; ++i) p[40 + i] = uint8_t(nonce >> (56 - 8 * i));
    return p;
}

SntpReply ParseSntpReply(const uint8_t* data, size_t size, uint64_t nonce) {
    SntpReply r;
    if (data == nullptr || size < kSntpPacketSize) {
        r.check = SntpCheck::Short;
        return r;
    }
    // The fields are filled before the checks, so a refused reply still shows what it held. The
    // first failing check decides the result.
    r.leap = data[0] >> 6;
    r.version = (data[0] >> 3) & 7;
    r.mode = data[0] & 7;
    r.stratum = data[1];
    r.seconds = Be32(data + 40);
    r.fraction = Be32(data + 44);
    if (r.mode != 4) {
        r.check = SntpCheck::BadMode;
    } else if (r.version != 3 && r.version != 4) {
        r.check = SntpCheck::BadVersion;
    } else if (r.stratum == 0) {
        // Tested before the leap indicator, so a kiss packet that also says leap 3 is still
        // reported as a kiss. Its four-byte code may be padded with zeros, hence the filter for
        // printable characters.
        r.check = SntpCheck::KissOfDeath;
        for (int i = 12; i < 16; ++i) {
            const char ch = char(data[i]);
            if (ch >= 0x20 && ch < 0x7F) r.kissCode += ch;
        }
    } else if (r.stratum > 15) {
        r.check = SntpCheck::BadStratum;
    } else if (r.leap == 3) {
        r.check = SntpCheck::Unsynced;
    } else if (Be64(data + 24) != nonce) {
        r.check = SntpCheck::BadOriginate;
    } else if (r.seconds == 0 && r.fraction == 0) {
        r.check = SntpCheck::ZeroTransmit;
    } else {
        r.check = SntpCheck::Ok;
    }
    return r;
}

// The 32-bit count wraps in 2036. A clear top bit is taken to mean after the wrap, so 0 becomes
// 4294967296 while 0x80000000 stays 2147483648. This places times from 1968 to 2104.
uint64_t NtpSecondsSince1900(uint32_t seconds) {
    const bool era1 = (seconds & 0x8000'0000u) == 0;
    return uint64_t(seconds) + (era1 ? (uint64_t(1) << 32) : 0);
}

// The fraction counts 2^-32 seconds: 0x80000000 * 1000 >> 32 is 500. The product needs 64 bits,
// and the shift rounds down.
uint64_t NtpMillisSince1900(uint32_t seconds, uint32_t fraction) {
    return NtpSecondsSince1900(seconds) * 1000 + ((uint64_t(fraction) * 1000) >> 32);
}

HostPort ParseHostPort(const std::string& text, uint16_t defaultPort) {
    HostPort hp;
    hp.port = defaultPort;
    const auto colon = text.rfind(':');
    if (colon == std::string::npos) {
        hp.host = text;
    } else {
        hp.host = text.substr(0, colon);
        const std::string port = text.substr(colon + 1);
        unsigned long v = 0;
        // At most five digits, so stoul cannot overflow. "host:99999" gets past this and fails the
        // range test below; "host:" fails here, and does not fall back to the default port.
        bool good = !port.empty() && port.size() <= 5;
        for (char c : port) {
            if (c < '0' || c > '9') good = false;
        }
        if (good) v = std::stoul(port);
        if (!good || v == 0 || v > 65535) throw SntpError("bad port in '" + text + "'");
        hp.port = uint16_t(v);
    }
    if (hp.host.empty()) throw SntpError("no host name in '" + text + "'");
    return hp;
}

// Zero is drawn again, so a reply whose originate field was left blank can never match.
uint64_t RandomNonce() {
    std::random_device rd;
    uint64_t v = 0;
    while (v == 0) v = (uint64_t(rd()) << 32) ^ rd();
    return v;
}

SntpReply QuerySntp(const std::string& host, uint16_t port, int timeoutMs) {
    // SO_RCVTIMEO of 0 would wait for ever.
    if (timeoutMs <= 0) throw SntpError("receive timeout must be positive");
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_protocol = IPPROTO_UDP;
    addrinfo* res = nullptr;
    const int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &res);
    if (rc != 0 || res == nullptr) {
        throw SntpError("cannot resolve '" + host + "': " + ::gai_strerror(rc));
    }
    // The hints allow IPv4 only, so the result fits this structure. The lookup was given no
    // service, so the port is filled in afterwards, in network byte order.
    sockaddr_in addr{};
    std::memcpy(&addr, res->ai_addr, sizeof addr);
    ::freeaddrinfo(res);
    addr.sin_port = htons(port);

    Socket sock(::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP));
    if (sock.fd() < 0) throw SntpError(ErrnoText("socket"));
    // A connected datagram socket only receives from the queried address and port.
    if (::connect(sock.fd(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        throw SntpError(ErrnoText("connect"));
    }
    const uint64_t nonce = RandomNonce();
    const SntpPacket req = MakeSntpRequest(nonce);
    if (::send(sock.fd(), req.data(), req.size(), 0) != ssize_t(req.size())) {
        throw SntpError(ErrnoText("send"));
    }
    // One request; a reply that fails the checks is dropped and the wait goes on, until a valid
    // one comes or the time after the request is up.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string lastBad;
    for (;;) {
        // Worked out anew each turn, so dropped replies do not extend the wait. Rounding up
        // matters: 300 ns left becomes 1 microsecond, where rounding down would give 0, which as a
        // receive timeout means no limit.
        const auto left = std::chrono::ceil<std::chrono::microseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            throw SntpError(lastBad.empty()
                                ? "no answer within " + std::to_string(timeoutMs) + " ms"
                                : "no valid answer within " + std::to_string(timeoutMs) +
                                      " ms; the last one dropped: " + lastBad);
        }
        timeval tv{};
        tv.tv_sec = static_cast<time_t>(left.count() / 1000000);
        tv.tv_usec = static_cast<suseconds_t>(left.count() % 1000000);
        if (::setsockopt(sock.fd(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) != 0) {
            throw SntpError(ErrnoText("setsockopt"));
        }
        uint8_t buf[1536];
        // With MSG_TRUNC the result is the datagram's real length, which may exceed the buffer;
        // the min below limits it to the bytes actually held.
        const ssize_t n = ::recv(sock.fd(), buf, sizeof buf, MSG_TRUNC);
        if (n < 0) {
            // A timeout or a signal goes back to the top, where the deadline test decides whether
            // to give up.
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            throw SntpError(ErrnoText("recv"));
        }
        const size_t got = std::min(size_t(n), sizeof buf);
        SntpReply reply = ParseSntpReply(buf, got, nonce);
        if (reply.ok()) return reply;
        // Kept so that the final error can say why the last reply was dropped, and not just that
        // time ran out.
        lastBad = std::string("bad reply from ") + host + ": " + SntpCheckText(reply.check);
        if (reply.check == SntpCheck::KissOfDeath && !reply.kissCode.empty()) {
            lastBad += " " + reply.kissCode;
        }
    }
}

}  // namespace tv
