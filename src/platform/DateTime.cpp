/*
 * Converts between calendar fields and one count of 100 ns ticks since 0001-01-01, and parses and
 * prints such values. Fields become ticks through a day number relative to 1970, shifted by the
 * days from year 1; the getters go the other way and work the date out of the ticks at each call.
 * Ranges are checked by the constructor from fields and by the Add functions that take a double,
 * while the constructor from raw ticks takes its value as it is. The replaceable device clock is
 * the only mutable shared state, and a mutex guards it.
 */
#include "platform/DateTime.h"

#include <cmath>
#include <ctime>
#include <functional>
#include <mutex>
#include <stdexcept>

namespace tv {
namespace {

constexpr int64_t TicksPerMs = 10'000;
constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t UnixEpochDays = 719'162;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // January and February count as part of the year before, so a leap day comes last in the
    // shifted year and the month lengths need no leap case.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days since 1 March, with March as month 0: January is month 10, and (153 * 10 + 2) / 5 = 306
    // days lie before it.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days; 719468 moves day 0 from 0000-03-01 to 1970-01-01. That
    // date has era 4 and doe 135080, and 4 * 146097 + 135080 - 719468 is 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    int y, m, d;
};

// The inverse of DaysFromCivil, with the same years starting in March. Day 0 gives era 4, yoe 369,
// doy 306 and mp 10, hence 1970-01-01.
Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365; otherwise the last day of a leap cycle would
    // land in the next year. Day 1460 becomes 1459, still year 3.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Expects a month from 1 to 12, since it indexes the table directly.
int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Drops the time of day and rebases the day number from year 1 to 1970, which CivilFromDays counts
// from.
Civil CivilOf(int64_t ticks) {
    return CivilFromDays(ticks / DateTime::TicksPerDay - UnixEpochDays);
}

int64_t CheckedTicks(int64_t ticks) {
    if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("date-time out of range");
    return ticks;
}

// Adds a span rounded to whole milliseconds (half away from zero).
int64_t AddRounded(int64_t ticks, double value, double msPerUnit) {
    // The cast below cuts toward zero, so half a unit is added first: 1.6 ms becomes 2.1 and then
    // 2, -1.6 becomes -2.1 and then -2.
    double ms = value * msPerUnit + (value >= 0 ? 0.5 : -0.5);
    // Must come before the cast, which is undefined for a double that does not fit. Written as a
    // negated comparison so that NaN fails too; the limit also keeps the product and the sum of
    // ticks within 64 bits.
    if (!(std::fabs(ms) < 3.2e14)) throw std::out_of_range("date-time span out of range");
    return CheckedTicks(ticks + static_cast<int64_t>(ms) * TicksPerMs);
}

// struct tm counts years from 1900 and months from 0. A leap second (60) becomes 59, because the
// constructor would reject it.
DateTime FromTm(const std::tm& t, int ms) {
    return DateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                    t.tm_sec > 59 ? 59 : t.tm_sec, ms);
}

const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};
const char* const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                             "Thursday", "Friday", "Saturday"};

std::string Padded(int64_t v, int width) {
    std::string s = std::to_string(v);
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
    return s;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   int millisecond) {
    // The month is tested before DaysInMonth runs, so a bad month never reaches its table.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        throw std::out_of_range("date-time does not exist: " + std::to_string(year) + "-" +
                                std::to_string(month) + "-" + std::to_string(day) + " " +
                                std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                                std::to_string(second));
    int64_t days = DaysFromCivil(year, month, day) + UnixEpochDays;
    ticks_ = days * TicksPerDay + (hour * 3600LL + minute * 60LL + second) * TicksPerSecond +
             millisecond * TicksPerMs;
}

DateTime DateTime::UnixEpoch() {
    return DateTime(UnixEpochDays * TicksPerDay);
}

// Goes through AddSeconds, so fractions are rounded to whole milliseconds.
DateTime DateTime::FromUnixUtc(double unixSeconds) {
    return UnixEpoch().AddSeconds(unixSeconds);
}

DateTime DateTime::FromUnixLocal(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) throw std::out_of_range("unix time out of range");
    return FromTm(local, 0);
}

namespace {
std::mutex g_deviceClockLock;
std::function<DateTime()> g_deviceClock;  // none: the wall clock
}  // namespace

void DateTime::DeviceClock(std::function<DateTime()> clock) {
    std::lock_guard<std::mutex> lock(g_deviceClockLock);
    g_deviceClock = std::move(clock);
}

DateTime DateTime::DeviceNow() {
    std::function<DateTime()> clock;
    {
        std::lock_guard<std::mutex> lock(g_deviceClockLock);
        // The function is copied under the lock and called after its release, so a clock that
        // itself calls DeviceClock does not deadlock.
        clock = g_deviceClock;
    }
    if (clock) return clock();
    std::timespec ts{};
    std::timespec_get(&ts, TIME_UTC);
    std::tm local{};
    localtime_r(&ts.tv_sec, &local);
    // Nanoseconds are cut, not rounded, which keeps the value at 999 or less.
    return FromTm(local, static_cast<int>(ts.tv_nsec / 1'000'000));
}

DateTime DateTime::LocalEpoch() {
    return FromUnixLocal(0);
}

DateTime DateTime::Parse(std::string_view text) {
    auto fail = [&]() -> DateTime {
        throw std::runtime_error("not a date-time: \"" + std::string(text) + "\"");
    };
    // Reads exactly `len` digits; signs and spaces fail, so each field has a fixed width and
    // position.
    auto num = [&](size_t pos, size_t len, int& out) {
        if (pos + len > text.size()) return false;
        out = 0;
        for (size_t i = pos; i < pos + len; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    int y, mo, d, h = 0, mi = 0, s = 0;
    // The length alone tells the two accepted forms apart: 10 characters for a date, 19 with a
    // time. The hour, minute and second stay 0 for a date.
    if (!(text.size() == 10 || text.size() == 19)) return fail();
    if (!num(0, 4, y) || text[4] != '-' || !num(5, 2, mo) || text[7] != '-' || !num(8, 2, d))
        return fail();
    if (text.size() == 19 && (text[10] != ' ' || !num(11, 2, h) || text[13] != ':' ||
                              !num(14, 2, mi) || text[16] != ':' || !num(17, 2, s)))
        return fail();
    try {
        return DateTime(y, mo, d, h, mi, s);
    } catch (const std::out_of_range&) {
        // Well-formed text for a date that does not exist, such as 2023-02-29, gives the same
        // error type as malformed text.
        return fail();
    }
}

int DateTime::Year() const {
    return CivilOf(ticks_).y;
}
int DateTime::Month() const {
    return CivilOf(ticks_).m;
}
int DateTime::Day() const {
    return CivilOf(ticks_).d;
}
int DateTime::Hour() const {
    return static_cast<int>(ticks_ / (3600 * TicksPerSecond) % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ / (60 * TicksPerSecond) % 60);
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ / TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ticks_ / TicksPerMs % 1000);
}

int DateTime::DayOfYear() const {
    Civil c = CivilOf(ticks_);
    // Both day numbers come from the same year, so the leap day is counted when it has passed; 1
    // January is day 1.
    return static_cast<int>(DaysFromCivil(c.y, c.m, c.d) - DaysFromCivil(c.y, 1, 1)) + 1;
}

int DateTime::DayOfWeek() const {
    return static_cast<int>((ticks_ / TicksPerDay + 1) % 7);  // 0001-01-01 was a Monday
}

DateTime DateTime::AddSeconds(double s) const {
    return DateTime(AddRounded(ticks_, s, 1000.0));
}
DateTime DateTime::AddDays(double d) const {
    return DateTime(AddRounded(ticks_, d, 86'400'000.0));
}

// Walks the format in runs of one repeated character; the length of the run selects the width or
// the name form. Quotes and backslashes move `i` themselves and skip the common step at the end of
// the loop.
std::string DateTime::ToString(std::string_view format) const {
    Civil c = CivilOf(ticks_);
    std::string out;
    for (size_t i = 0; i < format.size();) {
        char ch = format[i];
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == ch) ++run;
        int n = static_cast<int>(run);
        switch (ch) {
            case 'y':
                // One or two letters print the year within its century; longer runs print the full
                // year, padded to the run, so year 5 under "yyyy" is "0005".
                out += n == 1   ? std::to_string(c.y % 100)
                       : n == 2 ? Padded(c.y % 100, 2)
                                : Padded(c.y, n);
                break;
            case 'M':
                out += n >= 4   ? std::string(kMonths[c.m - 1])
                       : n == 3 ? std::string(kMonths[c.m - 1], 3)
                                : Padded(c.m, n);
                break;
            case 'd':
                out += n >= 4   ? std::string(kDays[DayOfWeek()])
                       : n == 3 ? std::string(kDays[DayOfWeek()], 3)
                                : Padded(c.d, n);
                break;
            case 'H':
                out += Padded(Hour(), std::min(n, 2));
                break;
            case 'h':
                // On the 12-hour clock both 0 and 12 print as 12.
                out += Padded(Hour() % 12 == 0 ? 12 : Hour() % 12, std::min(n, 2));
                break;
            case 'm':
                out += Padded(Minute(), std::min(n, 2));
                break;
            case 's':
                out += Padded(Second(), std::min(n, 2));
                break;
            case 't':
                out +=
                    (Hour() < 12 ? std::string("AM") : std::string("PM")).substr(0, n > 1 ? 2 : 1);
                break;
            case 'f':
            case 'F': {
                if (n > 7) throw std::runtime_error("date-time format: too many 'f'");
                int64_t frac = ticks_ % TicksPerSecond;
                // The fraction has seven digits; dropping the last ones truncates. With 1234567
                // and "fff" four divisions leave 123.
                for (int k = n; k < 7; ++k) frac /= 10;
                std::string digits = Padded(frac, n);
                if (ch == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // When 'F' has trimmed the whole fraction away, the point written just before
                    // it goes too: "ss.FFF" at a whole second prints only the seconds.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case '\'':
            case '"': {
                size_t end = format.find(ch, i + 1);
                if (end == std::string_view::npos)
                    throw std::runtime_error("date-time format: unterminated quote");
                out += format.substr(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            case '\\':
                if (i + 1 < format.size()) out += format[i + 1];
                i += 2;
                continue;
            default:
                out.append(run, ch);
                break;
        }
        i += run;
    }
    return out;
}

}  // namespace tv
