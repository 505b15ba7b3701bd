/*
 * Converts between wall-clock dates and whole seconds counted from the local epoch, and finds the
 * start and end of a day. All arithmetic is done on ticks, and GetTime goes through SecToDate, so
 * both share its range check.
 */
#include "foundation/TimeHelper.h"

#include <limits>

#include "foundation/SomeUtils.h"

int64_t TimeHelper::DateTimeSecs(const tv::DateTime& time) {
    const int64_t diff = time.Ticks() - tv::DateTime::LocalEpoch().Ticks();
    const int64_t tps = tv::DateTime::TicksPerSecond;
    int64_t q = diff / tps, r = diff % tps;
    // Turns the truncated division into a floor, so r is never negative: -1.5 s becomes q = -2
    // with half a second left. The tie rule below then keeps the even -2, as 2.5 s stays 2 and 3.5
    // s becomes 4.
    if (r < 0) {
        r += tps;
        --q;
    }
    if (r * 2 > tps || (r * 2 == tps && (q & 1) != 0)) ++q;
    return q;
}

std::string TimeHelper::ConvertDateTime(const tv::DateTime& time) {
    const int64_t secs = (time.Ticks() - tv::DateTime::LocalEpoch().Ticks()) /
                         tv::DateTime::TicksPerSecond;  // truncates towards zero
    const int64_t lo = std::numeric_limits<int32_t>::min(),
                  hi = std::numeric_limits<int32_t>::max();
    return std::to_string(secs < lo ? lo : secs > hi ? hi : secs);
}

tv::DateTime TimeHelper::GetTime(std::string_view timeStamp) {
    return SecToDate(SomeUtils::ParseInt64(timeStamp));
}

tv::DateTime TimeHelper::SecToDate(int64_t timeStamp) {
    const tv::DateTime epoch = tv::DateTime::LocalEpoch();
    const int64_t maxSecs = 400'000'000'000LL;  // beyond year 9999 either way
    // This coarse bound comes first so that the multiplication below cannot overflow 64 bits; the
    // exact calendar range is checked on the ticks.
    if (timeStamp > maxSecs || timeStamp < -maxSecs)
        throw std::out_of_range("time stamp out of range: " + std::to_string(timeStamp));
    const int64_t ticks = epoch.Ticks() + timeStamp * tv::DateTime::TicksPerSecond;
    if (ticks < 0 || ticks > tv::DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999)
        throw std::out_of_range("time stamp out of range: " + std::to_string(timeStamp));
    return tv::DateTime(ticks);
}

tv::DateTime TimeHelper::GetStartDateTime(const tv::DateTime& d) {
    if (d.Hour() == 0) return d;
    return d.Date();
}

tv::DateTime TimeHelper::GetEndDateTime(const tv::DateTime& d) {
    if (d.Hour() == 23) return d;
    return d.Date().AddTicks(86399 * tv::DateTime::TicksPerSecond);
}
