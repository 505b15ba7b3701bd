#pragma once
// The network clock: one SNTP query at start; afterwards the time is the answer plus the time that
// has passed on the device. One instance for the process, created under a lock.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "platform/DateTime.h"

class NetworkTime {
  public:
    using Callback = std::function<void()>;

    static constexpr const char* DEFAULT_TIME_SERVER = "pool.ntp.org";
    static constexpr int RECEIVE_TIMEOUT_MS = 5000;

    static NetworkTime& Ins();
    // THORNVALE_TIME_SERVER when set ("host" or "host:port"), else DEFAULT_TIME_SERVER.
    static std::string ServerSetting();

    // The time server, "host" or "host:port" (port 123 when none is given).
    std::string TIME_SERVER_URL;
    // Receive timeout of the query.
    int receiveTimeoutMs = RECEIVE_TIMEOUT_MS;

    tv::DateTime initTime;       // network time of the query, wall clock of UTC+8
    tv::DateTime initLocalTime;  // device local clock when the answer was processed

    void succCall(Callback cb) { succCall_ = std::move(cb); }
    void failCall(Callback cb) { failCall_ = std::move(cb); }

    // Runs the query; then the success callback, or the failure callback when anything failed
    // (also when the success callback threw).
    void GetNetworkTime();
    void InitTime(Callback _succCall, Callback _failCall);

    // initTime + whole seconds of real time since the app started.
    tv::DateTime Now() const;
    int64_t NowStamp() const;
    // initTime + what the device clock has advanced since initLocalTime.
    tv::DateTime GetCurrentTime() const;
    // Midnight of GetCurrentTime()'s day moved by `day` days.
    tv::DateTime GetDay(int day) const;

    int64_t initTimeSec() const { return initTimeSec_; }
    // Why the last query failed (empty after a success).
    const std::string& lastError() const { return lastError_; }

    // Takes a transmit timestamp as the answer (steps after the reply has been checked).
    void ApplyTimestamp(uint32_t seconds, uint32_t fraction);
    // Takes the device clock (UTC, shown in UTC+8 like an answer) as the answer, where no query
    // is made.
    void UseDeviceClock();
    // Back to the state before any query (zero date); keeps the settings.
    void Reset();

  private:
    NetworkTime();

    Callback succCall_;
    Callback failCall_;
    int64_t initTimeSec_ = 0;
    std::string lastError_;

    static std::atomic<NetworkTime*> instance;
    static std::mutex locker;
};
