#pragma once
// Date conversions against the local epoch: the Unix epoch as a wall-clock time of the device's
// time zone (TZ).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/DateTime.h"

class TimeHelper {
  public:
    static constexpr const char* TIME_FORMAT = "yyyy-MM-dd HH:mm:ss";

    // Seconds from the local epoch to `time`, rounded to the nearest second, halves to even.
    static int64_t DateTimeSecs(const tv::DateTime& time);
    // The same difference truncated towards zero and clamped to 32 bits, in decimal.
    static std::string ConvertDateTime(const tv::DateTime& time);
    // The local epoch plus `timeStamp`, a decimal text of whole seconds; throws on a bad text.
    static tv::DateTime GetTime(std::string_view timeStamp);
    static tv::DateTime SecToDate(int64_t timeStamp);
    // `d` when its hour is 0, else midnight of its day.
    static tv::DateTime GetStartDateTime(const tv::DateTime& d);
    // `d` when its hour is 23, else 23:59:59 of its day.
    static tv::DateTime GetEndDateTime(const tv::DateTime& d);
};
