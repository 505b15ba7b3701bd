/*
 * Keeps a UTC+8 time that is set once and then carried forward by local clocks. ApplyTimestamp and
 * UseDeviceClock each store the start time, the device time at that moment and the start in
 * seconds; these three belong together and must be changed together. Now and NowStamp add the
 * app's running time to the start, while GetCurrentTime and GetDay add the device clock's advance.
 */
#include "foundation/NetworkTime.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "foundation/TimeHelper.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Sntp.h"

std::atomic<NetworkTime*> NetworkTime::instance{nullptr};
std::mutex NetworkTime::locker;

NetworkTime& NetworkTime::Ins() {
    // The acquire pairs with the release store below, so a thread that sees the pointer also sees
    // the finished object. The second load can be relaxed because the lock already orders it.
    NetworkTime* p = instance.load(std::memory_order_acquire);
    if (p == nullptr) {
        std::lock_guard<std::mutex> lock(locker);
        p = instance.load(std::memory_order_relaxed);
        if (p == nullptr) {
            p = new NetworkTime();  // lives as long as the process
            instance.store(p, std::memory_order_release);
        }
    }
    return *p;
}

std::string NetworkTime::ServerSetting() {
    const char* env = std::getenv("THORNVALE_TIME_SERVER");
    // A variable that is set but empty counts as not set.
    return env && *env ? std::string(env) : std::string(DEFAULT_TIME_SERVER);
}

NetworkTime::NetworkTime() : TIME_SERVER_URL(ServerSetting()) {}

void NetworkTime::ApplyTimestamp(uint32_t seconds, uint32_t fraction) {
    const uint64_t ms = tv::NtpMillisSince1900(seconds, fraction);
    constexpr int64_t ticksPerMs = tv::DateTime::TicksPerSecond / 1000;
    const tv::DateTime epoch1900(1900, 1, 1);
    // NTP counts from 1900 in UTC; the 8 * 3600 seconds move the result to UTC+8.
    initTime =
        epoch1900.AddTicks(int64_t(ms) * ticksPerMs + 8 * 3600 * tv::DateTime::TicksPerSecond);
    initLocalTime = tv::DateTime::DeviceNow();
    initTimeSec_ = TimeHelper::DateTimeSecs(initTime);
}

void NetworkTime::UseDeviceClock() {
    const double unix =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    initTime = tv::DateTime::FromUnixUtc(unix).AddTicks(8 * 3600 * tv::DateTime::TicksPerSecond);
    initLocalTime = tv::DateTime::DeviceNow();
    initTimeSec_ = TimeHelper::DateTimeSecs(initTime);
    lastError_.clear();
}

// The callbacks stay registered, along with the server and the timeout.
void NetworkTime::Reset() {
    initTime = tv::DateTime();
    initLocalTime = tv::DateTime();
    initTimeSec_ = 0;
    lastError_.clear();
}

void NetworkTime::GetNetworkTime() {
    try {
        const tv::HostPort hp = tv::ParseHostPort(TIME_SERVER_URL);
        const tv::SntpReply reply = tv::QuerySntp(hp.host, hp.port, receiveTimeoutMs);
        ApplyTimestamp(reply.seconds, reply.fraction);
        lastError_.clear();
        // Runs inside the try: if it throws, the new time stays applied, but the error is recorded
        // and the failure callback runs too.
        if (succCall_) succCall_();
    } catch (const std::exception& e) {
        lastError_ = e.what();
        tv::Log::Warning(std::string("network time: ") + e.what());
        if (failCall_) failCall_();
    } catch (...) {
        lastError_ = "unknown error";
        tv::Log::Warning("network time: unknown error");
        if (failCall_) failCall_();
    }
}

// Stores the callbacks before the query, which calls them before it returns. They also serve later
// GetNetworkTime calls.
void NetworkTime::InitTime(Callback _succCall, Callback _failCall) {
    succCall_ = std::move(_succCall);
    failCall_ = std::move(_failCall);
    GetNetworkTime();
}

tv::DateTime NetworkTime::Now() const {
    const double real = tv::GameClock::Ins().realtimeSinceStartup();
    // Whole seconds only: 12.9 seconds of running time add 12.
    return initTime.AddTicks(int64_t(std::trunc(real)) * tv::DateTime::TicksPerSecond);
}

int64_t NetworkTime::NowStamp() const {
    return initTimeSec_ + int64_t(std::trunc(tv::GameClock::Ins().realtimeSinceStartup()));
}

tv::DateTime NetworkTime::GetCurrentTime() const {
    // Subtracting two device readings cancels the device's own offset: 10:00 at the answer and
    // 10:05 now add five minutes, whatever zone it shows.
    return initTime.AddTicks(tv::DateTime::DeviceNow().Ticks() - initLocalTime.Ticks());
}

tv::DateTime NetworkTime::GetDay(int day) const {
    return GetCurrentTime().Date().AddDays(day);
}
