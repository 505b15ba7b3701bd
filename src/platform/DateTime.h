#pragma once
// A wall-clock date-time without a zone, as ticks of 100 ns since 0001-01-01 00:00:00.
// Year 1 (the zero date) through year 9999.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tv {

class DateTime {
  public:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 86400 * TicksPerSecond;

    constexpr DateTime() = default;  // 0001-01-01 00:00:00, the zero date
    constexpr explicit DateTime(int64_t ticks) : ticks_(ticks) {}
    // Throws std::out_of_range for a date that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0);

    // 1970-01-01 00:00:00 as a wall-clock value (the Unix epoch written in UTC).
    static DateTime UnixEpoch();
    // Wall-clock UTC / device-local time of a Unix time in seconds (local uses TZ).
    static DateTime FromUnixUtc(double unixSeconds);
    static DateTime FromUnixLocal(int64_t unixSeconds);
    // The device's current local time (only the network clock's device-clock parts read this):
    // the wall clock, or the clock a test put in its place with DeviceClock (for the whole
    // process; none puts the wall clock back).
    static DateTime DeviceNow();
    static void DeviceClock(std::function<DateTime()> clock);
    // The local epoch: the Unix epoch as a wall-clock time of the device's time zone.
    static DateTime LocalEpoch();
    // Parses "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd"; throws std::runtime_error otherwise.
    static DateTime Parse(std::string_view text);

    int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfYear() const;
    int DayOfWeek() const;  // 0 Sunday ... 6 Saturday
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay); }

    DateTime AddSeconds(double s) const;
    DateTime AddDays(double d) const;
    DateTime AddTicks(int64_t t) const { return DateTime(ticks_ + t); }
    // Seconds from `other` to this (this - other).
    double SecondsSince(const DateTime& other) const {
        return static_cast<double>(ticks_ - other.ticks_) / TicksPerSecond;
    }

    // Custom formats: y.., M.., d.., H/HH, h/hh, m/mm, s/ss, f../F.. (fractions), t/tt, quoted
    // literals and backslash escapes; every other character is copied as it is.
    std::string ToString(std::string_view format = "yyyy-MM-dd HH:mm:ss") const;

    auto operator<=>(const DateTime&) const = default;

  private:
    int64_t ticks_ = 0;
};

}  // namespace tv
