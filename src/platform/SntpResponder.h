#pragma once
// A small SNTP responder on a loopback UDP port, with configurable odd answers. The tests use it,
// and `thornvale-tool ntp-serve` runs it in the foreground where no time server can be reached.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace tv {

enum class SntpAnswer {
    Normal,          // the host clock, stratum 2, leap 0
    Timestamp,       // a set transmit timestamp
    Short,           // a truncated reply of `length` bytes (may be 0)
    WrongMode,       // mode 3 instead of 4
    KissOfDeath,     // stratum 0, reference id "RATE"
    WrongOriginate,  // originate timestamp not echoed
    Late,            // answers after `delayMs`
    Silent,          // never answers
    WrongSource,     // answers from another port
    Unsynced,        // leap indicator 3
};

struct SntpBehaviour {
    SntpAnswer answer = SntpAnswer::Normal;
    uint32_t seconds = 0;   // Timestamp
    uint32_t fraction = 0;  // Timestamp
    size_t length = 48;     // Short; for others the reply is padded to this length when larger
    int delayMs = 0;        // Late
    uint8_t version = 4;
    uint8_t stratum = 2;
    // Datagrams that fail a client's checks, sent ahead of the answer, `junkGapMs` apart.
    int junkFirst = 0;
    int junkGapMs = 0;
};

class SntpResponder {
  public:
    // Binds `address`:`port` (0 picks a free port) and starts answering on a thread of its own.
    explicit SntpResponder(uint16_t port = 0, const std::string& address = "127.0.0.1");
    ~SntpResponder();
    SntpResponder(const SntpResponder&) = delete;
    SntpResponder& operator=(const SntpResponder&) = delete;

    uint16_t port() const { return port_; }
    std::string hostPort() const;  // "127.0.0.1:PORT", a THORNVALE_TIME_SERVER value
    void behaviour(const SntpBehaviour& b);
    SntpBehaviour behaviour() const;
    int requests() const { return requests_.load(); }
    void Stop();

  private:
    void Loop();

    int fd_ = -1;
    int altFd_ = -1;  // for WrongSource
    std::string address_;
    uint16_t port_ = 0;
    mutable std::mutex mutex_;
    SntpBehaviour behaviour_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

// The current host time as a 32-bit NTP timestamp (seconds wrap into era 1 after 2036).
void NtpNow(uint32_t& seconds, uint32_t& fraction);

}  // namespace tv
