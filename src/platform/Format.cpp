/*
 * Builds text from format strings with numbered items such as {0,8:N2}, independent of the
 * locale's decimal point. Format splits the string into literals and items, turns each argument
 * into a Value and has FormatOne choose between plain, standard and custom formatting. Numbers
 * then mostly pass through Decimal, a string of digits with a point position, so rounding and
 * layout work on decimal digits and not on binary fractions. NumToStr uses the same path for
 * numbers without a pattern. Malformed formats throw std::runtime_error quoting the format string.
 */
#include "platform/Format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace tv {
namespace {

[[noreturn]] void Bad(std::string_view fmt, const std::string& why) {
    throw std::runtime_error("format \"" + std::string(fmt) + "\": " + why);
}

// A number as decimal digits: value = 0.d1d2d3... * 10^point (digits without trailing zeros;
// empty digits is zero).
struct Decimal {
    bool neg = false;
    std::string digits;
    int point = 0;
    bool isZero() const { return digits.empty(); }
};

// Restores the normal form after digits have changed. Trailing zeros can go without a trace, but
// each leading zero removed moves the point: "05" with point 1 becomes "5" with point 0. The sign
// is left alone, so a value rounded to zero can still have `neg` set.
void StripZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
    if (d.digits.empty()) d.point = 0;
}

Decimal FromInt(int64_t v) {
    Decimal d;
    d.neg = v < 0;
    // Negating in unsigned arithmetic gives the right magnitude even for INT64_MIN, whose positive
    // value does not fit in int64_t.
    uint64_t u = d.neg ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    d.digits = std::to_string(u);
    d.point = static_cast<int>(d.digits.size());
    StripZeros(d);
    return d;
}

// The value rounded (to nearest, as printf does) to `precision` significant digits.
Decimal FromFloating(double v, int precision) {
    Decimal d;
    d.neg = std::signbit(v);
    char buf[64];
    // The e form has one digit before the point, hence precision - 1. For 12.5 the exponent is 1,
    // and adding 1 gives point 2, as Decimal places the point before the first digit.
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, std::fabs(v));
    const char* e = buf;
    while (*e && *e != 'e') {
        // Picks out digits only, so whatever decimal separator the locale uses is skipped.
        if (*e >= '0' && *e <= '9') d.digits += *e;
        ++e;
    }
    d.point = (*e == 'e' ? std::atoi(e + 1) : 0) + 1;
    StripZeros(d);
    // Negative zero prints without a sign.
    if (d.isZero()) d.neg = false;
    return d;
}

// Rounds half away from zero to `frac` digits after the decimal point.
void RoundToFraction(Decimal& d, int frac) {
    if (d.isZero()) return;
    int keep = d.point + frac;  // digits that stay
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The first dropped place lies above the first digit, so the value is under a tenth of the
    // last kept unit and becomes zero. With keep at 0 it may still round up: 0.05 to one place
    // gives 0.1.
    if (keep < 0) {
        d.digits.clear();
        StripZeros(d);
        return;
    }
    bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // Each kept digit was a 9, or none was kept, so the carry makes a new leading digit:
            // 9.99 to one place turns "99" into "100" and point 1 into 2, which is 10.
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    StripZeros(d);
}

void RoundToSignificant(Decimal& d, int sig) {
    // Passing sig - point makes `keep` equal to `sig`; the fraction count may be negative, which
    // rounds within the integer digits.
    if (!d.isZero()) RoundToFraction(d, sig - d.point);
}

// Integer digits of a decimal ("0" for none) and the fraction digits (exactly `frac` of them).
std::string IntDigits(const Decimal& d) {
    if (d.point <= 0) return "0";
    std::string s = d.digits.substr(0, std::min<size_t>(d.point, d.digits.size()));
    // Restores the zeros that StripZeros removed: "12" with point 4 is 1200.
    s.append(d.point - s.size(), '0');
    return s;
}

std::string FracDigits(const Decimal& d, int frac) {
    std::string s;
    for (int i = 0; i < frac; ++i) {
        // Positions outside the stored digits are zeros: for 0.05 the index starts at -1, which
        // gives '0' and then '5'.
        int idx = d.point + i;
        s += (idx >= 0 && idx < static_cast<int>(d.digits.size())) ? d.digits[idx] : '0';
    }
    return s;
}

std::string Group(const std::string& intDigits) {
    std::string out;
    int n = static_cast<int>(intDigits.size());
    for (int i = 0; i < n; ++i) {
        out += intDigits[i];
        // A comma follows a digit when a multiple of three digits remains, so 1234567 becomes
        // 1,234,567.
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

std::string Exponent(int e, int minDigits, bool plusSign) {
    std::string s = std::to_string(std::abs(e));
    if (static_cast<int>(s.size()) < minDigits) s.insert(0, minDigits - s.size(), '0');
    if (e < 0) return "-" + s;
    return plusSign ? "+" + s : s;
}

// "G": fixed notation for an exponent in (-5, precision), else d.dddE+xx.
std::string General(Decimal d, int precision, char e) {
    if (d.isZero()) return "0";
    std::string sign = d.neg ? "-" : "";
    int exp = d.point - 1;
    if (exp > -5 && exp < precision) {
        std::string in = IntDigits(d);
        int frac = static_cast<int>(d.digits.size()) - d.point;
        if (frac <= 0) return sign + in;
        return sign + in + "." + FracDigits(d, frac);
    }
    std::string m(1, d.digits[0]);
    if (d.digits.size() > 1) m += "." + d.digits.substr(1);
    return sign + m + e + Exponent(exp, 2, true);
}

// An argument reduced to four kinds; `kind` tells which of the fields holds the value. Floats are
// widened into `f` but keep their own kind, because they are printed with fewer digits.
struct Value {
    enum Kind { Int, Float, Double, Text } kind;
    int64_t i = 0;
    double f = 0;
    std::string s;
};

Value ToValue(const FormatArg& a) {
    Value v{Value::Int, 0, 0, {}};
    // The case numbers must follow the order of the alternatives in FormatArg; std::get throws
    // when index and type disagree.
    switch (a.index()) {
        case 0:
            v.i = std::get<int>(a);
            break;
        case 1:
            v.i = std::get<int64_t>(a);
            break;
        case 2:
            v.kind = Value::Float;
            v.f = static_cast<double>(std::get<float>(a));
            break;
        case 3:
            v.kind = Value::Double;
            v.f = std::get<double>(a);
            break;
        case 4:
            v.kind = Value::Text;
            v.s = std::get<std::string>(a);
            break;
        default:
            v.kind = Value::Text;
            v.s = std::get<bool>(a) ? "True" : "False";
            break;
    }
    return v;
}

// Handles NaN and infinities ahead of the digit code, which has no form for them. Returns false,
// with `out` untouched, for other values.
bool NonFinite(const Value& v, std::string& out) {
    if (v.kind == Value::Int || v.kind == Value::Text || std::isfinite(v.f)) return false;
    out = std::isnan(v.f) ? "NaN" : (v.f < 0 ? "-Infinity" : "Infinity");
    return true;
}

// The digits fixed and custom formats work on: 15 significant digits for a double, 7 for a
// float, all of an integer.
Decimal Digits(const Value& v) {
    if (v.kind == Value::Int) return FromInt(v.i);
    return FromFloating(v.f, v.kind == Value::Float ? 7 : 15);
}

// Formats by a letter and a precision, where -1 means that none was given and each letter applies
// its own default.
std::string Standard(std::string_view fmt, const Value& v, char kind, int prec) {
    // Clears the ASCII lowercase bit so that both cases share a branch; `kind` keeps the case for
    // the hex digits and the exponent letter.
    char upper = static_cast<char>(kind & ~0x20);
    switch (upper) {
        case 'D': {
            if (v.kind != Value::Int) Bad(fmt, "D needs an integer");
            Decimal d = FromInt(v.i);
            std::string in = IntDigits(d);
            // The padding counts digits without the sign: -5 with D3 is "-005".
            if (static_cast<int>(in.size()) < prec) in.insert(0, prec - in.size(), '0');
            return (d.neg ? "-" : "") + in;
        }
        case 'X': {
            if (v.kind != Value::Int) Bad(fmt, "X needs an integer");
            char buf[32];
            // Negative values that fit in 32 bits print as 32-bit patterns, whichever integer type
            // they came in: -1 is FFFFFFFF, not sixteen Fs.
            uint64_t u = v.i < 0 && v.i >= INT32_MIN && v.i <= INT32_MAX
                             ? static_cast<uint32_t>(v.i)
                             : static_cast<uint64_t>(v.i);
            std::snprintf(buf, sizeof buf, kind == 'X' ? "%llX" : "%llx",
                          static_cast<unsigned long long>(u));
            std::string s = buf;
            if (static_cast<int>(s.size()) < prec) s.insert(0, prec - s.size(), '0');
            return s;
        }
        case 'F':
        case 'N': {
            if (prec < 0) prec = 2;
            Decimal d = Digits(v);
            RoundToFraction(d, prec);
            std::string in = IntDigits(d);
            if (upper == 'N') in = Group(in);
            // A small negative value may have been rounded to zero; the second test keeps -0.001
            // with F2 from printing "-0.00".
            std::string s = (d.neg && !d.isZero() ? "-" : "") + in;
            if (prec > 0) s += "." + FracDigits(d, prec);
            return s;
        }
        case 'E': {
            if (prec < 0) prec = 6;
            Decimal d = v.kind == Value::Int ? FromInt(v.i) : FromFloating(v.f, prec + 1);
            // Floating values arrive already rounded to the needed digits; the next step matters
            // for integers, which come with their full digits. 1250000 with E1 becomes 1.3E+006.
            RoundToSignificant(d, prec + 1);
            std::string s = d.neg ? "-" : "";
            s += d.isZero() ? '0' : d.digits[0];
            if (prec > 0) {
                s += '.';
                for (int i = 1; i <= prec; ++i)
                    s += i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
            }
            char e = kind == 'E' ? 'E' : 'e';
            return s + e + Exponent(d.isZero() ? 0 : d.point - 1, 3, true);
        }
        case 'G':
        case 'R': {
            char e = kind == 'g' ? 'e' : 'E';
            if (v.kind == Value::Int) {
                Decimal d = FromInt(v.i);
                if (upper == 'G' && prec > 0) {
                    RoundToSignificant(d, prec);
                    return General(d, prec, e);
                }
                // An int64_t has at most 19 digits, so this precision keeps integers in fixed
                // notation.
                return General(d, 19, e);
            }
            int defPrec = v.kind == Value::Float ? 7 : 15;
            if (upper == 'R') {
                // Shortest text that reads back as the same value.
                int maxPrec = v.kind == Value::Float ? 9 : 17;
                // Tries growing precision until the text reads back equal: 0.1 succeeds at 15
                // digits, one third needs 16. The last precision is accepted without that
                // condition.
                for (int p = defPrec; p <= maxPrec; ++p) {
                    Decimal d = FromFloating(v.f, p);
                    std::string s = General(d, p, e);
                    bool same = v.kind == Value::Float
                                    ? std::strtof(s.c_str(), nullptr) == static_cast<float>(v.f)
                                    : std::strtod(s.c_str(), nullptr) == v.f;
                    // Formats again with the default precision, so the switch to an exponent comes
                    // at the same size however many digits were needed.
                    if (same || p == maxPrec) return General(d, defPrec, e);
                }
            }
            int p = prec > 0 ? prec : defPrec;
            return General(FromFloating(v.f, p), p, e);
        }
        default:
            Bad(fmt, std::string("unsupported format '") + kind + "'");
    }
}

// Custom numeric formats: 0 and # digit placeholders, one '.', ',' grouping, '%', quoted
// literals and backslash escapes.
std::string Custom(std::string_view fmt, std::string_view pattern, const Value& v) {
    struct Piece {
        enum Kind { Lit, IntPh, FracPh, Point, Percent } kind;
        std::string text;
    };
    std::vector<Piece> pieces;
    int intPh = 0, minInt = 0, fracPh = 0, minFrac = 0, percent = 0;
    bool seenPoint = false, seenZero = false, grouping = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '0' || c == '#') {
            if (seenPoint) {
                ++fracPh;
                // The position of the last '0' sets the minimum, so "0.0#0" requires three
                // fraction digits.
                if (c == '0') minFrac = fracPh;
                pieces.push_back({Piece::FracPh, {}});
            } else {
                ++intPh;
                if (c == '0') seenZero = true;
                // From the first '0' on, a '#' also demands a digit: "0#" prints at least two.
                if (seenZero) ++minInt;
                pieces.push_back({Piece::IntPh, {}});
            }
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            pieces.push_back({Piece::Point, {}});
        } else if (c == ',' && !seenPoint && intPh > 0) {
            grouping = true;
        } else if (c == '%') {
            ++percent;
            pieces.push_back({Piece::Percent, {}});
        } else if (c == '\'' || c == '"') {
            size_t end = pattern.find(c, i + 1);
            if (end == std::string_view::npos) Bad(fmt, "unterminated quote");
            pieces.push_back({Piece::Lit, std::string(pattern.substr(i + 1, end - i - 1))});
            i = end;
        } else if (c == '\\') {
            if (++i >= pattern.size()) Bad(fmt, "dangling escape");
            pieces.push_back({Piece::Lit, std::string(1, pattern[i])});
        } else if (c == ';') {
            Bad(fmt, "format sections are not supported");
        } else {
            pieces.push_back({Piece::Lit, std::string(1, c)});
        }
    }

    Decimal d = Digits(v);
    // Each percent sign multiplies by 100 by moving the point. This must precede the rounding:
    // 0.256 with "0%" becomes 25.6 and then 26%.
    if (!d.isZero()) d.point += 2 * percent;
    RoundToFraction(d, fracPh);
    std::string in = IntDigits(d);
    // A lone zero is not a digit to show unless a '0' asks for it, so 0.5 is ".5" under "#.##" and
    // "0.5" under "0.##".
    if (in == "0") in.clear();
    if (static_cast<int>(in.size()) < minInt) in.insert(0, minInt - in.size(), '0');
    std::string frac = FracDigits(d, fracPh);
    while (static_cast<int>(frac.size()) > minFrac && frac.back() == '0') frac.pop_back();

    // The sign goes ahead of the whole pattern, literals included: -5 with "$0" is "-$5".
    std::string out = d.neg && !d.isZero() ? "-" : "";
    int n = static_cast<int>(in.size());
    int intSeen = 0, fracSeen = 0;
    auto emitDigit = [&](int idx) {
        out += in[idx];
        int left = n - 1 - idx;
        if (grouping && left > 0 && left % 3 == 0) out += ',';
    };
    for (const Piece& p : pieces) {
        switch (p.kind) {
            case Piece::Lit:
                out += p.text;
                break;
            case Piece::Percent:
                out += '%';
                break;
            case Piece::Point:
                // No point is left standing alone: 3 with "0.##" is "3".
                if (!frac.empty()) out += '.';
                break;
            case Piece::IntPh: {
                // The first placeholder takes every digit that has no placeholder of its own.
                int idx = n - intPh + intSeen;
                if (intSeen == 0)
                    for (int k = 0; k < idx; ++k) emitDigit(k);
                if (idx >= 0) emitDigit(idx);
                ++intSeen;
                break;
            }
            case Piece::FracPh:
                if (fracSeen < static_cast<int>(frac.size())) out += frac[fracSeen];
                ++fracSeen;
                break;
        }
    }
    return out;
}

// Text, NaN and infinities ignore the pattern.
std::string FormatOne(std::string_view fmt, const Value& v, std::string_view pattern) {
    if (v.kind == Value::Text) return v.s;
    std::string special;
    if (NonFinite(v, special)) return special;
    if (pattern.empty()) {
        if (v.kind == Value::Int) return std::to_string(v.i);
        return v.kind == Value::Float ? NumToStr(static_cast<float>(v.f)) : NumToStr(v.f);
    }
    // A letter with up to two digits is a standard format; anything else is custom.
    char c = pattern[0];
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    // "N2" and "D10" qualify; a single unknown letter does too and makes Standard throw, while
    // longer words fall through to Custom.
    if (letter && pattern.size() <= 3) {
        bool digits = true;
        for (size_t i = 1; i < pattern.size(); ++i)
            digits = digits && pattern[i] >= '0' && pattern[i] <= '9';
        if (digits) {
            int prec = pattern.size() > 1 ? std::atoi(std::string(pattern.substr(1)).c_str()) : -1;
            return Standard(fmt, v, c, prec);
        }
    }
    return Custom(fmt, pattern, v);
}

}  // namespace

std::string Format(std::string_view fmt, std::initializer_list<FormatArg> args) {
    return Format(fmt, std::span<const FormatArg>(args.begin(), args.size()));
}

std::string Format(std::string_view fmt, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(fmt.size() + 16);
    const FormatArg* argv = args.data();
    size_t argc = args.size();
    for (size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        if (c == '}') {
            if (i + 1 < fmt.size() && fmt[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            Bad(fmt, "unmatched '}'");
        }
        if (c != '{') {  // literal text up to the next brace, in one piece
            const size_t end = fmt.find_first_of("{}", i + 1);
            const size_t stop = end == std::string_view::npos ? fmt.size() : end;
            out.append(fmt.data() + i, stop - i);
            // The loop's own ++i then lands on the brace.
            i = stop - 1;
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The item ends at the first closing brace, so a pattern cannot contain one, not even in
        // quotes.
        size_t close = fmt.find('}', i + 1);
        if (close == std::string_view::npos) Bad(fmt, "unmatched '{'");
        std::string_view item = fmt.substr(i + 1, close - i - 1);
        i = close;
        std::string_view pattern;
        // The pattern is split off before the comma is looked for, since it may have commas of its
        // own, as in {0:#,##0}.
        if (size_t colon = item.find(':'); colon != std::string_view::npos) {
            pattern = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int align = 0;
        if (size_t comma = item.find(','); comma != std::string_view::npos) {
            std::string a(item.substr(comma + 1));
            char* end = nullptr;
            long al = std::strtol(a.c_str(), &end, 10);
            if (a.empty() || *end != '\0') Bad(fmt, "bad alignment");
            align = static_cast<int>(al);
            item = item.substr(0, comma);
        }
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        if (item.empty()) Bad(fmt, "missing argument index");
        size_t index = 0;
        for (char d : item) {
            if (d < '0' || d > '9') Bad(fmt, "bad argument index");
            index = index * 10 + static_cast<size_t>(d - '0');
            // Checked after each digit, so a long run of digits cannot overflow the index.
            if (index > 1000000) Bad(fmt, "bad argument index");
        }
        if (index >= argc) Bad(fmt, "no argument " + std::to_string(index));
        std::string text = FormatOne(fmt, ToValue(argv[index]), pattern);
        // A positive alignment pads on the left and a negative one on the right. The width counts
        // bytes, and longer text is kept whole.
        size_t width = static_cast<size_t>(std::abs(align));
        if (text.size() < width) {
            if (align > 0)
                text.insert(0, width - text.size(), ' ');
            else
                text.append(width - text.size(), ' ');
        }
        out += text;
    }
    return out;
}

std::string NumToStr(int v) {
    return std::to_string(v);
}
std::string NumToStr(int64_t v) {
    return std::to_string(v);
}

std::string NumToStr(float v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v < 0 ? "-Infinity" : "Infinity");
    return General(FromFloating(static_cast<double>(v), 7), 7, 'E');
}

// At 15 digits the sum 0.1 + 0.2 prints as 0.3; use the R format where the text must read back as
// the same value.
std::string NumToStr(double v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v < 0 ? "-Infinity" : "Infinity");
    return General(FromFloating(v, 15), 15, 'E');
}

}  // namespace tv
