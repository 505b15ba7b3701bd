/*
 * Pins the text that numbers and composite format strings turn into: plain number conversion
 * first, then items with index, width and format, then malformed input. Many cases sit in tables
 * of input and wanted text. Fmt takes its arguments inline while Format takes a span of FormatArg,
 * and both are held to the same item syntax.
 */
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct FloatCase {
    float v;
    const char* text;
};

// Digits that round away are dropped, so 0.1f + 0.2f gives 0.3. 16777216 has eight digits and is
// rounded to 1.677722E+07. Negative zero loses its sign.
TEST(NumToStrTest, FloatPrintsUpToSevenSignificantDigits) {
    const FloatCase cases[] = {
        {0.2f, "0.2"},
        {1.0f, "1"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1e-5f, "1E-05"},
        {1e-4f, "0.0001"},
        {0.1f + 0.2f, "0.3"},
        {-2.5f, "-2.5"},
        {123456.7f, "123456.7"},
        {1234567.0f, "1234567"},
        {1e7f, "1E+07"},
        {16777216.0f, "1.677722E+07"},
        {3.14159265f, "3.141593"},
        {0.15f * 100, "15"},
        {1.0f / 3, "0.3333333"},
    };
    for (const auto& c : cases) EXPECT_EQ(tv::NumToStr(c.v), c.text) << c.text;
}

// Fifteen digits hide the binary noise of 0.1 + 0.2 but show that of a widened float, so a float
// must stay a float to print short.
TEST(NumToStrTest, DoublePrintsUpToFifteenSignificantDigits) {
    struct Case {
        double v;
        const char* text;
    } const cases[] = {
        {0.1 + 0.2, "0.3"},
        {15.000000000000002, "15"},
        {1.0 / 3, "0.333333333333333"},
        {1e-5, "1E-05"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {static_cast<double>(0.2f), "0.200000002980232"},  // a float widened
        {-0.25, "-0.25"},
    };
    for (const auto& c : cases) EXPECT_EQ(tv::NumToStr(c.v), c.text) << c.text;
    EXPECT_EQ(tv::NumToStr(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(tv::NumToStr(std::nan("")), "NaN");
}

// Halves round away from zero: 0.125 gives 0.13 and 2.5 gives 3. 1.005 must give 1.01 although the
// nearest double lies just below it, so rounding cannot work on the exact binary value.
TEST(FormatTest, CompositeItems) {
    struct Case {
        std::string got, want;
    } const cases[] = {
        {tv::Fmt("{0}", 42), "42"},
        {tv::Fmt("{1}/{0}", 3, 5), "5/3"},
        {tv::Fmt("{0:d2}:{1:d2}", 9, 59), "09:59"},
        {tv::Fmt("{0:d2}", 123), "123"},
        {tv::Fmt("{0:D3}", -7), "-007"},
        {tv::Fmt("{0:0000}", 50), "0050"},
        {tv::Fmt("{0:0000}", 12345), "12345"},
        {tv::Fmt("{0:0000}", 49.5f), "0050"},
        {tv::Fmt("{0:0.000}", 2.0f), "2.000"},
        {tv::Fmt("{0:0.000}", 1.0 / 3), "0.333"},
        {tv::Fmt("{0:0.00}", 1.005), "1.01"},
        {tv::Fmt("{0:0.##}", 1.0), "1"},
        {tv::Fmt("{0:0.##}", 0.125), "0.13"},
        {tv::Fmt("{0:#.##}", 0.5), ".5"},
        {tv::Fmt("{0:#,##0}", 1234567), "1,234,567"},
        {tv::Fmt("{0:0%}", 0.15), "15%"},
        {tv::Fmt("{0:F2}", 2.5f), "2.50"},
        {tv::Fmt("{0:F0}", 2.5), "3"},
        {tv::Fmt("{0:F}", 7), "7.00"},
        {tv::Fmt("{0:F2}", -0.001), "0.00"},
        {tv::Fmt("{0:N1}", 12345.67), "12,345.7"},
        {tv::Fmt("{0:X}", 255), "FF"},
        {tv::Fmt("{0:E2}", 12345.0), "1.23E+004"},
        {tv::Fmt("{0:G3}", 12345.0), "1.23E+04"},
        {tv::Fmt("{0:R}", 0.1f), "0.1"},
        {tv::Fmt("{0,4}|{1,-3}|", 7, 8), "   7|8  |"},
        {tv::Fmt("{{{0}}}", 1), "{1}"},
        {tv::Fmt("<color={0}>{1}</color>", "#FF00BE", std::string("添加")),
         "<color=#FF00BE>添加</color>"},
        {tv::Fmt("{0} {1}", true, 0.2f), "True 0.2"},
        {tv::Fmt("{0}", size_t{3000000000}), "3000000000"},
        {tv::Fmt("no items"), "no items"},
        {tv::Fmt("{0}{1}", 'x', std::string_view("y")), "xy"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(FormatTest, MalformedFormatsThrow) {
    // The argument is a double, so {0:d2}, which works for integers, must throw here, and {1}
    // points past the one argument.
    const char* bad[] = {"{1}", "{0", "}", "{x}", "{}", "{0:Q}", "{0:d2}"};
    for (const char* f : bad) EXPECT_THROW(tv::Fmt(f, 1.5), std::runtime_error) << f;
}

TEST(FormatTest, SpanTakesAnyNumberOfArguments) {
    std::vector<tv::FormatArg> args;
    std::string fmt, want;
    // Items run from {19} down to {0} while the arguments run upwards, so the first piece wants
    // 190 and a mix-up of position and index would show.
    for (int i = 0; i < 20; ++i) {
        args.emplace_back(i * 10);
        fmt += "{" + std::to_string(19 - i) + "},";
        want += std::to_string((19 - i) * 10) + ",";
    }
    EXPECT_EQ(tv::Format(fmt, args), want);
    EXPECT_EQ(tv::Format("{19:d3}|{0}", args), "190|0");
    EXPECT_THROW(tv::Format("{20}", args), std::runtime_error);
    EXPECT_EQ(tv::Format("x{{}}", std::span<const tv::FormatArg>{}), "x{}");
}

}  // namespace
