#pragma once
// .NET-style composite formatting: "{0}", "{1:d2}", "{0:0000}", "{1:0.000}", "{0:F2}", "{{" / "}}".
// Items are {index[,alignment][:format]}. Standard formats D, F, N, E, G, R, X; custom formats
// with 0 / # placeholders, '.', ',' grouping, '%' and quoted literals. Fixed and custom formats
// round half away from zero on 15 (double) or 7 (float) significant digits.
// Numbers without a format print an int in decimal, a float with up to 7 and a double with up to
// 15 significant digits, no trailing zeros.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace tv {

using FormatArg = std::variant<int, int64_t, float, double, std::string, bool>;

// Throws std::runtime_error on a malformed format or an index without an argument.
std::string Format(std::string_view fmt, std::span<const FormatArg> args);
std::string Format(std::string_view fmt, std::initializer_list<FormatArg> args);

// Any integer type, float, double, bool, string or string literal as a format argument.
template <class A>
FormatArg ToFormatArg(const A& a) {
    if constexpr (std::is_same_v<A, bool>) {
        return FormatArg(a);
    } else if constexpr (std::is_same_v<A, char>) {
        return FormatArg(std::string(1, a));
    } else if constexpr (std::is_integral_v<A>) {
        if constexpr (sizeof(A) < sizeof(int) || (sizeof(A) == sizeof(int) && std::is_signed_v<A>))
            return FormatArg(static_cast<int>(a));
        else
            return FormatArg(static_cast<int64_t>(a));
    } else if constexpr (std::is_same_v<A, float> || std::is_same_v<A, double>) {
        return FormatArg(a);
    } else if constexpr (std::is_floating_point_v<A>) {
        return FormatArg(static_cast<double>(a));
    } else {
        return FormatArg(std::string(std::string_view(a)));
    }
}

template <class... A>
std::string Fmt(std::string_view fmt, const A&... a) {
    return Format(fmt, {ToFormatArg(a)...});
}

// The default text of a number.
std::string NumToStr(int v);
std::string NumToStr(int64_t v);
// Up to 7 significant digits: 0.2f -> "0.2", 1.0f -> "1", 1e-5f -> "1E-05", 1e7f -> "1E+07".
std::string NumToStr(float v);
// Up to 15 significant digits, the same notation rule (scientific below 1E-05 and from 1E+15).
std::string NumToStr(double v);

}  // namespace tv
