/*
 * Checks a calendar date type that counts ticks from the first day of year one: its fields, range
 * limits, text forms, arithmetic and Unix conversions. Local conversions depend on the process
 * time zone, so those tests set TZ through a scope object that restores it before the next zone is
 * tried.
 */
#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

namespace {

// Sets TZ for one test and puts the previous value back.
class TzScope {
  public:
    explicit TzScope(const char* tz) {
        // The flag keeps an unset TZ apart from one set to an empty string, so the destructor can
        // restore either state.
        if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
        setenv("TZ", tz, 1);
        // Makes the C library read the changed TZ; the destructor does the same after restoring
        // it.
        tzset();
    }
    ~TzScope() {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::string old_;
    bool had_ = false;
};

TEST(DateTimeTest, ZeroDateIsYearOne) {
    tv::DateTime zero;
    EXPECT_EQ(zero.Ticks(), 0);
    EXPECT_EQ(zero.ToString(), "0001-01-01 00:00:00");
    EXPECT_EQ(zero.DayOfWeek(), 1);  // Monday
    EXPECT_EQ(tv::DateTime(1, 1, 1), zero);
}

TEST(DateTimeTest, FieldsAndTicksRoundTrip) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
        // Two cases give day 60: 29 February 2000 is 31 + 29, and 1 March 1900 is 31 + 28 + 1,
        // because 1900 is not a leap year.
        int dayOfYear;
    } const cases[] = {
        {1970, 1, 1, 0, 0, 0, 0, 1},          {2000, 2, 29, 23, 59, 59, 999, 60},
        {2024, 12, 31, 12, 0, 1, 5, 366},     {1900, 3, 1, 6, 7, 8, 9, 60},
        {9999, 12, 31, 23, 59, 59, 999, 365},
    };
    for (const auto& c : cases) {
        tv::DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(t.Millisecond(), c.ms);
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear);
    }
    // A tick is 100 nanoseconds, so this is the 719162 days from year one to 1970 times
    // 864000000000 ticks a day.
    EXPECT_EQ(tv::DateTime::UnixEpoch().Ticks(), 621355968000000000LL);
}

TEST(DateTimeTest, InvalidDatesThrow) {
    EXPECT_THROW(tv::DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(tv::DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(tv::DateTime(2023, 13, 1), std::out_of_range);
    EXPECT_THROW(tv::DateTime(2023, 1, 1, 24), std::out_of_range);
    // The zero date is the lower limit, so stepping one second below it throws instead of going
    // negative.
    EXPECT_THROW(tv::DateTime().AddSeconds(-1), std::out_of_range);
}

TEST(DateTimeTest, FormatsAndParse) {
    tv::DateTime t(2025, 3, 7, 9, 5, 4, 32);
    EXPECT_EQ(t.ToString(), "2025-03-07 09:05:04");
    EXPECT_EQ(t.ToString("yyyy-MM-dd"), "2025-03-07");
    EXPECT_EQ(t.ToString("yyyyMMdd HH:mm:ss.fff"), "20250307 09:05:04.032");
    // Quoted text and a character after a backslash are copied as they stand, while single-letter
    // fields drop the leading zero.
    EXPECT_EQ(t.ToString("yy/M/d h tt 'at' H\\h"), "25/3/7 9 AM at 9h");
    // The parsed text has no milliseconds, so the 32 of t are taken off first, at 10000 ticks
    // each.
    EXPECT_EQ(tv::DateTime::Parse("2025-03-07 09:05:04"), t.AddTicks(-32 * 10000));
    EXPECT_EQ(tv::DateTime::Parse("2025-03-07"), t.Date());
    // Parsing is strict: missing leading zeros, a day the month lacks, empty text and a T
    // separator are all refused.
    for (const char* bad :
         {"2025-3-7", "2025-02-30", "2025-03-07 9:05:04", "", "2025-03-07T09:05:04"})
        EXPECT_THROW(tv::DateTime::Parse(bad), std::runtime_error) << bad;
}

TEST(DateTimeTest, AddRoundsToMilliseconds) {
    tv::DateTime t(2025, 1, 1);
    // 1.0004 seconds is 1000.4 ms and rounds down to 1000, leaving 0; 0.0015 seconds is 1.5 ms and
    // rounds up to 2.
    EXPECT_EQ(t.AddSeconds(1.0004).Millisecond(), 0);
    EXPECT_EQ(t.AddSeconds(0.0015).Millisecond(), 2);
    EXPECT_EQ(t.AddDays(1.5).ToString(), "2025-01-02 12:00:00");
    EXPECT_EQ(t.AddSeconds(-1).ToString(), "2024-12-31 23:59:59");
    EXPECT_DOUBLE_EQ(t.AddSeconds(90).SecondsSince(t), 90.0);
}

TEST(DateTimeTest, UnixConversionsFollowTheTimeZone) {
    EXPECT_EQ(tv::DateTime::FromUnixUtc(86400.5).ToString("yyyy-MM-dd HH:mm:ss.fff"),
              "1970-01-02 00:00:00.500");
    {
        TzScope tz("UTC-8");  // POSIX sign: eight hours east of UTC
        EXPECT_EQ(tv::DateTime::LocalEpoch().ToString(), "1970-01-01 08:00:00");
        // The same instant is 22:13:20 on 14 November in UTC, so the eight-hour shift also moves
        // the date.
        EXPECT_EQ(tv::DateTime::FromUnixLocal(1700000000).ToString(), "2023-11-15 06:13:20");
    }
    {
        TzScope tz("UTC");
        EXPECT_EQ(tv::DateTime::LocalEpoch(), tv::DateTime::UnixEpoch());
    }
    {
        // Five hours west of UTC, which puts the local epoch on the previous day and year.
        TzScope tz("EST5");
        EXPECT_EQ(tv::DateTime::LocalEpoch().ToString(), "1969-12-31 19:00:00");
    }
}

}  // namespace
