#pragma once
// SNTP client transport: the request packet, the checked reply parser and one blocking query over
// an IPv4 UDP socket with a receive timeout.
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace tv {

constexpr size_t kSntpPacketSize = 48;
constexpr uint16_t kSntpPort = 123;
// Seconds from 1900-01-01 (NTP era 0) to 1970-01-01.
constexpr uint64_t kNtpUnixOffset = 2'208'988'800ULL;

using SntpPacket = std::array<uint8_t, kSntpPacketSize>;

// A failed query: name lookup, socket, timeout or a reply that does not pass the checks.
class SntpError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class SntpCheck {
    Ok,
    Short,         // fewer than 48 bytes
    BadMode,       // not mode 4 (server)
    BadVersion,    // not version 3 or 4
    KissOfDeath,   // stratum 0
    BadStratum,    // stratum above 15
    Unsynced,      // leap indicator 3
    BadOriginate,  // originate timestamp is not our nonce
    ZeroTransmit,  // transmit timestamp is zero
};
const char* SntpCheckText(SntpCheck c);

struct SntpReply {
    SntpCheck check = SntpCheck::Short;
    uint8_t leap = 0, version = 0, mode = 0, stratum = 0;
    uint32_t seconds = 0;   // transmit timestamp, whole seconds (32-bit, era unknown)
    uint32_t fraction = 0;  // transmit timestamp, units of 2^-32 s
    std::string kissCode;   // reference id as text for a kiss-o'-death
    bool ok() const { return check == SntpCheck::Ok; }
};

// Client request: byte 0 = 0x1B (leap 0, version 3, mode 3), the nonce in the transmit timestamp.
SntpPacket MakeSntpRequest(uint64_t nonce);
// Checks a reply to the request that carried `nonce`. Never throws; any length is fine.
SntpReply ParseSntpReply(const uint8_t* data, size_t size, uint64_t nonce);

// Seconds since 1900-01-01 00:00:00 UTC of a 32-bit timestamp: a value with the top bit clear lies
// in era 1, counted from 2036-02-07 06:28:16 UTC.
uint64_t NtpSecondsSince1900(uint32_t seconds);
// s * 1000 + ((f * 1000) >> 32), with the era rule applied to s.
uint64_t NtpMillisSince1900(uint32_t seconds, uint32_t fraction);

struct HostPort {
    std::string host;
    uint16_t port = kSntpPort;
};
// "host" or "host:port"; throws SntpError on an empty host or a bad port.
HostPort ParseHostPort(const std::string& text, uint16_t defaultPort = kSntpPort);

// One query: look up `host` (IPv4, first address), send one request and wait for a reply from that
// address that passes the checks; replies that fail them are dropped. The wait ends `timeoutMs`
// after the request, however many replies came. Throws SntpError on every failure (also when
// `timeoutMs` is not positive).
SntpReply QuerySntp(const std::string& host, uint16_t port, int timeoutMs = 5000);

// 64 random bits for the request nonce (never 0).
uint64_t RandomNonce();

}  // namespace tv
