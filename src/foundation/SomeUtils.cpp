/*
 * Parses the "|" lists and single numbers of the configuration, hashes text and schedules delayed
 * callbacks. The list functions cut their text with one splitter and pass the pieces to the strict
 * parsers, which throw on malformed or out-of-range text instead of returning a default. The timed
 * calls funnel into WaitTimeCallRe, which schedules on the game clock and returns a handle that
 * can cancel the callback.
 */
#include "foundation/SomeUtils.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/Md5.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

[[noreturn]] void BadNumber(std::string_view text, const char* what) {
    throw std::runtime_error(std::string(what) + ": \"" + std::string(text) + "\"");
}

// Keeps empty pieces, so the result has at least one element: "" gives one empty piece and "2|3|"
// gives "2", "3" and "". The pieces are views into str and must not outlive its text.
std::vector<std::string_view> SplitBar(std::string_view str) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        size_t bar = str.find('|', start);
        if (bar == std::string_view::npos) {
            pieces.push_back(str.substr(start));
            return pieces;
        }
        pieces.push_back(str.substr(start, bar - start));
        start = bar + 1;
    }
}

}  // namespace

int64_t SomeUtils::ParseInt64(std::string_view text) {
    std::string_view s = TrimBlanks(text);
    bool neg = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        neg = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) BadNumber(text, "not an integer");
    uint64_t v = 0;
    // The magnitude is built unsigned because the negative side reaches one further: 2^63 is
    // allowed after a minus, 2^63 - 1 otherwise.
    const uint64_t limit = neg ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    for (char c : s) {
        if (c < '0' || c > '9') BadNumber(text, "not an integer");
        uint64_t d = static_cast<uint64_t>(c - '0');
        // Tests before multiplying, so v * 10 + d cannot pass the limit. With limit
        // 9223372036854775807 and d = 8 the bound is 922337203685477579, so a v of
        // 922337203685477580 is refused.
        if (v > (limit - d) / 10) BadNumber(text, "integer out of range");
        v = v * 10 + d;
    }
    return neg ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
}

int SomeUtils::ParseInt(std::string_view text) {
    int64_t v = ParseInt64(text);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        BadNumber(text, "integer out of range");
    return static_cast<int>(v);
}

double SomeUtils::ParseDouble(std::string_view text) {
    // [blanks][sign](digits[.digits]|.digits)[(e|E)[sign]digits][blanks]
    std::string_view s = TrimBlanks(text);
    // The grammar is checked by hand because strtod alone would also take hexadecimal, "inf",
    // "nan" and trailing text. The digits lambda advances i and returns how many digits it passed,
    // so "5." and ".5" pass while "." fails.
    size_t i = 0;
    auto digits = [&]() {
        size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i - from;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t intDigits = digits(), fracDigits = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        fracDigits = digits();
    }
    if (intDigits + fracDigits == 0) BadNumber(text, "not a number");
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (digits() == 0) BadNumber(text, "not a number");
    }
    if (i != s.size()) BadNumber(text, "not a number");
    // strtod needs a terminating null, which a view does not promise.
    std::string copy(s);
    errno = 0;
    double v = std::strtod(copy.c_str(), nullptr);
    // Only overflow is an error: "1e999" throws, while a value too small for a double comes back
    // as strtod's tiny or zero result.
    if (errno == ERANGE && std::isinf(v)) BadNumber(text, "number out of range");
    return v;
}

std::vector<int> SomeUtils::SpliteCfg(std::string_view str) {
    if (str == "0") return {};
    std::vector<int> out;
    for (std::string_view piece : SplitBar(str)) out.push_back(ParseInt(piece));
    return out;
}

std::vector<int> SomeUtils::SplitCfgToLst(std::string_view str) {
    std::vector<std::string_view> pieces = SplitBar(str);
    // One empty piece at most is dropped, so "2||" still throws on the empty piece left in the
    // middle.
    if (pieces.back().empty()) pieces.pop_back();
    std::vector<int> out;
    out.reserve(pieces.size());
    for (std::string_view piece : pieces) out.push_back(ParseInt(piece));
    return out;
}

std::vector<double> SomeUtils::SpliteCfgToDb(std::string_view str) {
    std::vector<double> out;
    for (std::string_view piece : SplitBar(str)) out.push_back(ParseDouble(piece));
    return out;
}

std::string SomeUtils::Md5Sum(std::string_view strToEncrypt) {
    return tv::Md5Hex(strToEncrypt);
}

std::string SomeUtils::GetMd5Str1(std::string_view ConvertString) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto bytes = tv::Md5Bytes(ConvertString);
    std::string s;
    // Eight bytes from the middle of the digest, two digits each, give 16 characters.
    for (size_t i = 4; i < 12; ++i) {
        s += kHex[bytes[i] >> 4];
        s += kHex[bytes[i] & 15];
    }
    return s;
}

void SomeUtils::WaitOneFrame(SomeCallBack call) {
    WaitTimeCall(static_cast<float>(WAIT_ONE_FRAME_TIME), std::move(call), false);
}

void SomeUtils::WaitTimeCall(float time, std::function<void()> call, bool ingoreTimeScale) {
    WaitTimeCallRe(time, std::move(call), ingoreTimeScale);
}

WaitHandle SomeUtils::WaitTimeCallRe(float time, std::function<void()> call, bool ingoreTimeScale) {
    auto run = [call = std::move(call)]() {
        // An empty std::function would throw when called, so it is skipped; the timer still runs
        // its full time.
        if (call) call();
    };
    return WaitHandle(
        tv::GameClock::Ins().Schedule(static_cast<double>(time), ingoreTimeScale, std::move(run)));
}
