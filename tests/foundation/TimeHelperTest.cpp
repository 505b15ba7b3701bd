/*
 * Checks the conversions between local dates and second stamps, and the start and end times worked
 * out for a day. The expected texts depend on the time zone, so a fixture sets TZ to a fixed
 * offset before a test and puts the old value back after it.
 */
#include "foundation/TimeHelper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

namespace {

// Runs each test in UTC+8 (POSIX writes the offset with the opposite sign).
class TimeHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The value is copied to a string because the setenv below may invalidate the pointer from
        // getenv. had_ tells an unset variable from an empty one.
        if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
        setenv("TZ", "UTC-8", 1);
        tzset();
    }
    void TearDown() override {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::string old_;
    bool had_ = false;
};

TEST_F(TimeHelperTest, SecondsFromTheLocalEpochRoundHalfToEven) {
    const tv::DateTime epoch(1970, 1, 1, 8, 0, 0);
    EXPECT_EQ(tv::DateTime::LocalEpoch(), epoch);
    struct Case {
        double offset;
        int64_t secs;
        const char* truncated;
    } const cases[] = {
        {0, 0, "0"},      {0.5, 0, "0"},    {1.5, 2, "1"},
        {2.5, 2, "2"},    {-0.5, 0, "0"},   {-1.5, -2, "-1"},
        {-1.6, -2, "-1"}, {59.4, 59, "59"}, {1e9, 1000000000, "1000000000"},
    };
    for (const auto& c : cases) {
        tv::DateTime t = epoch.AddSeconds(c.offset);
        // Two roundings are compared. DateTimeSecs takes halves to the even number, so 1.5 and 2.5
        // both give 2, while ConvertDateTime cuts toward zero, so -1.6 gives "-1".
        EXPECT_EQ(TimeHelper::DateTimeSecs(t), c.secs) << c.offset;
        EXPECT_EQ(TimeHelper::ConvertDateTime(t), c.truncated) << c.offset;
    }
    // Dates outside the 32-bit range are clamped to its nearest end and do not wrap.
    EXPECT_EQ(TimeHelper::ConvertDateTime(tv::DateTime(2100, 1, 1)), "2147483647");
    EXPECT_EQ(TimeHelper::ConvertDateTime(tv::DateTime()), "-2147483648");
    EXPECT_EQ(TimeHelper::DateTimeSecs(tv::DateTime(2023, 11, 15, 6, 13, 20)), 1700000000);
}

TEST_F(TimeHelperTest, StampsToDates) {
    EXPECT_EQ(TimeHelper::GetTime("1700000000").ToString(TimeHelper::TIME_FORMAT),
              "2023-11-15 06:13:20");
    // -28800 s is eight hours before the epoch, which is local midnight in UTC+8. The spaces
    // around the number are accepted.
    EXPECT_EQ(TimeHelper::GetTime(" -28800 "), tv::DateTime(1970, 1, 1));
    EXPECT_EQ(TimeHelper::SecToDate(-62135625600), tv::DateTime());  // the zero date
    EXPECT_EQ(TimeHelper::SecToDate(0), tv::DateTime::LocalEpoch());
    EXPECT_EQ(TimeHelper::SecToDate(86400).ToString("yyyy-MM-dd"), "1970-01-02");
    EXPECT_THROW(TimeHelper::GetTime("12a"), std::runtime_error);
    EXPECT_THROW(TimeHelper::GetTime(""), std::runtime_error);
    // One second below the zero date has no representation, so it throws.
    EXPECT_THROW(TimeHelper::SecToDate(-62135625601), std::out_of_range);
    EXPECT_THROW(TimeHelper::SecToDate(INT64_MAX), std::out_of_range);
}

TEST_F(TimeHelperTest, StartAndEndOfDay) {
    struct Case {
        tv::DateTime in;
        const char* start;
        const char* end;
    } const cases[] = {
        {tv::DateTime(2025, 5, 1, 0, 30), "2025-05-01 00:30:00", "2025-05-01 23:59:59"},
        {tv::DateTime(2025, 5, 1, 14, 30), "2025-05-01 00:00:00", "2025-05-01 23:59:59"},
        {tv::DateTime(2025, 5, 1, 23, 10), "2025-05-01 00:00:00", "2025-05-01 23:10:00"},
    };
    for (const auto& c : cases) {
        // 14:30 is widened to the whole day. 00:30 stays as its own start, and 23:10 stays as its
        // own end.
        EXPECT_EQ(TimeHelper::GetStartDateTime(c.in).ToString(), c.start);
        EXPECT_EQ(TimeHelper::GetEndDateTime(c.in).ToString(), c.end);
    }
}

}  // namespace
