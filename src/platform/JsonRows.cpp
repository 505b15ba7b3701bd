/*
 * Reads JSON text in two ways and turns a fault into a JsonRowsError that names the place in the
 * data. JsonText is a pull reader: its caller peeks at a value, reads or skips it, and steps
 * through containers with NextElement and NextMember, while the shared Where supplies the path for
 * messages. ParseJson instead builds a whole ordered tree by passing Builder to the nlohmann SAX
 * parser; Builder keeps a stack of open containers and works out the place from that. Both ways
 * limit nesting to kMaxJsonDepth.
 */
#include "platform/JsonRows.h"

#include <charconv>
#include <cstring>
#include <functional>

namespace tv::jsonrows {

// Joins the first depth entries of segs into a path: fields and members are separated by dots,
// other keys become ["key"] and the rest become [index]. A field "a" followed by index 2 gives:
// field "a[2]". The result is empty when there is neither a row nor a path.
std::string Where::Location() const {
    std::string s;
    // SIZE_MAX means that no row is current. The position counts from zero but is printed from
    // one, so row 0 without an Id reads "row #1".
    if (rows && row != SIZE_MAX)
        s = rowHasId ? "row Id " + std::to_string(rowId) : "row #" + std::to_string(row + 1);
    std::string path;
    for (size_t i = 0; i < depth; ++i) {
        const Seg& g = segs[i];
        if (g.field || g.isMember) {
            if (!path.empty()) path += '.';
            path += g.field ? std::string(g.field) : Prefix(g.key);
        } else if (g.isKey) {
            path += "[\"" + Prefix(g.key) + "\"]";
        } else {
            path += "[" + std::to_string(g.index) + "]";
        }
    }
    // A deep path keeps its two ends.
    if (path.size() > 100) path = path.substr(0, 48) + "..." + path.substr(path.size() - 48);
    // The space goes in only when a row name comes before the field.
    if (!path.empty()) s += (s.empty() ? "" : " ") + std::string("field \"") + path + "\"";
    return s;
}

// Builds "context place: what (at byte N)" and always ends by throwing. A pos of SIZE_MAX leaves
// the byte part out, for faults that have no position in the text.
void Where::Fail(const std::string& what, size_t pos) const {
    std::string msg(context);
    const std::string where = Location();
    if (!where.empty()) msg += " " + where;
    msg += ": " + what;
    if (pos != SIZE_MAX) msg += " (at byte " + std::to_string(pos) + ")";
    throw JsonRowsError(msg);
}

// ---- the text reader ----

JsonText::JsonText(std::string_view text, Where& w)
    : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), w_(w) {
    // A byte order mark is allowed at the start.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) p_ += 3;
}

// The offset counts from begin_, which stays at the start of the text even when a byte order mark
// was skipped, so it matches the offset in the whole input.
void JsonText::Fail(const std::string& what) const {
    w_.Fail(what, static_cast<size_t>(p_ - begin_));
}

// Judges by the first byte alone and consumes only white space. A misspelt word such as "tru"
// still counts as Bool here and is refused by ReadBool.
JsonText::Kind JsonText::Peek() {
    SkipSpace();
    if (p_ >= end_) Fail("invalid JSON: the text ends where a value should follow");
    switch (*p_) {
        case 'n':
            return Kind::Null;
        case 't':
        case 'f':
            return Kind::Bool;
        case '"':
            return Kind::String;
        case '[':
            return Kind::Array;
        case '{':
            return Kind::Object;
        default:
            if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) return Kind::Number;
            Fail("invalid JSON: unexpected character " + DescribeNext());
    }
}

namespace {
// Moves p only on a full match, which lets ReadBool try a second word at the same place. The
// length test must come first, or the view would reach past end.
bool Literal(const char*& p, const char* end, std::string_view word) {
    if (static_cast<size_t>(end - p) < word.size() || std::string_view(p, word.size()) != word)
        return false;
    p += word.size();
    return true;
}
}  // namespace

void JsonText::ReadNull() {
    SkipSpace();
    if (!Literal(p_, end_, "null")) Fail("invalid JSON: expected null");
}

bool JsonText::ReadBool() {
    SkipSpace();
    if (Literal(p_, end_, "true")) return true;
    if (Literal(p_, end_, "false")) return false;
    Fail("invalid JSON: expected true or false");
}

// Checks the JSON number grammar first, then converts the part it scanned. A non-negative integer
// comes back as UInt, a negative one as Int, and a number with a fraction, an exponent or too many
// digits as Float. The text member is a view into the input, so it is valid only as long as that
// buffer.
JsonText::Number JsonText::ReadNumber() {
    SkipSpace();
    const char* s = p_;
    auto digit = [this] { return p_ < end_ && *p_ >= '0' && *p_ <= '9'; };
    const bool neg = p_ < end_ && *p_ == '-';
    if (neg) ++p_;
    if (!digit()) Fail("invalid JSON: a number needs a digit");
    // A leading zero ends the integer part. For "012" the number is 0, and the remaining "12" is
    // left for the next read to refuse.
    if (*p_ == '0') {
        ++p_;
    } else {
        while (digit()) ++p_;
    }
    bool isFloat = false;
    if (p_ < end_ && *p_ == '.') {
        ++p_;
        if (!digit()) Fail("invalid JSON: a digit must follow the decimal point");
        while (digit()) ++p_;
        isFloat = true;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
        ++p_;
        if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
        if (!digit()) Fail("invalid JSON: a digit must follow the exponent");
        while (digit()) ++p_;
        isFloat = true;
    }
    Number n;
    n.text = std::string_view(s, static_cast<size_t>(p_ - s));
    if (!isFloat) {
        uint64_t u = 0;
        bool overflow = false;
        for (const char* q = s + (neg ? 1 : 0); q < p_; ++q) {
            const uint64_t d = static_cast<uint64_t>(*q - '0');
            // Tests u * 10 + d against the 64-bit limit without computing it, since the sum itself
            // could wrap. With u = 1844674407370955161 the digit 5 still fits, giving UINT64_MAX,
            // while the digit 6 makes the right side 1844674407370955160 and counts as overflow.
            if (u > (UINT64_MAX - d) / 10) {
                overflow = true;
                break;
            }
            u = u * 10 + d;
        }
        if (!overflow && !neg) {
            n.type = Number::Type::UInt;
            n.u = u;
            return n;
        }
        // A negative magnitude may reach 2^63, one more than the largest int64_t, so that value is
        // mapped to INT64_MIN directly instead of being cast and negated. "-0" becomes the integer
        // 0, and -9223372036854775809 goes on to the floating-point path.
        if (!overflow && u <= (uint64_t(1) << 63)) {
            n.type = Number::Type::Int;
            n.i = u == (uint64_t(1) << 63) ? INT64_MIN : -static_cast<int64_t>(u);
            return n;
        }
        // Beyond 64 bits: read as a floating-point number, as JSON parsers do.
    }
    n.type = Number::Type::Float;
    const auto r = std::from_chars(s, p_, n.d);
    // from_chars gives the same error for both ends of the range and leaves n.d unchanged, so
    // strtod is asked which end it was: 1e400 gives infinity, 1e-400 gives 0. It needs a
    // terminated string, hence the copy.
    if (r.ec == std::errc::result_out_of_range) {
        // Too small gives 0; too large is refused.
        const double v = std::strtod(std::string(n.text).c_str(), nullptr);
        if (!std::isfinite(v)) {
            // The reported byte is the one just after the number, although p_ goes back to the
            // number's start.
            const char* at = p_;
            p_ = s;
            w_.Fail("number out of range: " + Prefix(n.text), static_cast<size_t>(at - begin_));
        }
        n.d = v;
    } else if (r.ec != std::errc() || r.ptr != p_) {
        Fail("invalid JSON: bad number " + Prefix(n.text));
    }
    return n;
}

namespace {
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Writes one code point as one to four bytes: 0x20AC becomes E2 82 AC. It checks nothing, so the
// caller must already have ruled out surrogates and values above 0x10FFFF.
void PutUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
}  // namespace

// Decodes a string into out; p_ must be on the opening quote, which is skipped unchecked. Each
// round appends a run of plain ASCII in one go, then deals with the byte that stopped it: the
// closing quote, an escape, a UTF-8 sequence or an error. After a failure out holds the part
// decoded so far.
void JsonText::StringInto(std::string& out) {
    out.clear();
    ++p_;  // the opening quote
    for (;;) {
        const char* run = p_;
        while (p_ < end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
            ++p_;
        }
        out.append(run, static_cast<size_t>(p_ - run));
        if (p_ >= end_) Fail("invalid JSON: a string is not closed");
        const auto c = static_cast<unsigned char>(*p_);
        if (c == '"') {
            ++p_;
            return;
        }
        if (c < 0x20) Fail("invalid JSON: a control character inside a string");
        if (c == '\\') {
            // Makes sure that p_[1] can be read when the backslash is the last byte.
            if (end_ - p_ < 2) Fail("invalid JSON: a string is not closed");
            const char e = p_[1];
            p_ += 2;
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out += e;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    // Advances p_ only when all four digits are good, so a failure is reported at
                    // the first digit's place.
                    auto hex4 = [this](uint32_t& v) {
                        if (end_ - p_ < 4) return false;
                        v = 0;
                        for (int i = 0; i < 4; ++i) {
                            const int h = Hex(p_[i]);
                            if (h < 0) return false;
                            v = v * 16 + static_cast<uint32_t>(h);
                        }
                        p_ += 4;
                        return true;
                    };
                    uint32_t cp = 0;
                    if (!hex4(cp)) Fail("invalid JSON: \\u needs four hex digits");
                    if (cp >= 0xDC00 && cp <= 0xDFFF) Fail("invalid JSON: a lone low surrogate");
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        uint32_t lo = 0;
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
                            Fail("invalid JSON: a high surrogate without its low half");
                        p_ += 2;
                        if (!hex4(lo) || lo < 0xDC00 || lo > 0xDFFF)
                            Fail("invalid JSON: a high surrogate without its low half");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    }
                    PutUtf8(out, cp);
                    break;
                }
                default:
                    // Steps back to the backslash so that the error offset points at the escape
                    // itself.
                    p_ -= 2;
                    Fail("invalid JSON: unknown escape in a string");
            }
            continue;
        }
        // A UTF-8 sequence: shortest form, no surrogates, at most U+10FFFF.
        size_t len = 0;
        // The limits apply to the second byte only; later bytes may be anything from 80 to BF. The
        // narrowed limits refuse ED A0 80, which would be the surrogate U+D800, and F4 90 80 80,
        // which would lie above U+10FFFF. Lead bytes C0, C1 and F5 upwards, and a stray
        // continuation byte, reach the error branch.
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            Fail("invalid JSON: invalid UTF-8 in a string");
        }
        // Must come before the loop, which reads up to len bytes ahead.
        if (static_cast<size_t>(end_ - p_) < len) Fail("invalid JSON: invalid UTF-8 in a string");
        for (size_t i = 1; i < len; ++i) {
            const auto b = static_cast<unsigned char>(p_[i]);
            const unsigned char l = i == 1 ? lo : 0x80, h = i == 1 ? hi : 0xBF;
            if (b < l || b > h) Fail("invalid JSON: invalid UTF-8 in a string");
        }
        out.append(p_, len);
        p_ += len;
    }
}

// The result refers to str_ and lasts only until the next ReadString, or a Skip that passes over a
// string. Member names go to key_, so NextMember leaves it alone.
const std::string& JsonText::ReadString() {
    SkipSpace();
    if (p_ >= end_ || *p_ != '"') Fail("invalid JSON: expected a string");
    StringInto(str_);
    return str_;
}

void JsonText::Expect(char c, const char* what) {
    SkipSpace();
    if (p_ >= end_ || *p_ != c) Fail(std::string("invalid JSON: expected ") + what);
    ++p_;
}

// Enters a container without looking at the bracket, so the caller must already know from Peek
// which kind follows. depth_ is raised before first_ and object_ are written: the outermost
// container uses entry 1, and both arrays need an entry at index kMaxJsonDepth.
void JsonText::Open(bool object) {
    SkipSpace();
    if (depth_ >= kMaxJsonDepth)
        Fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    ++p_;  // the bracket
    ++depth_;
    first_[depth_] = true;
    object_[depth_] = object;
}

void JsonText::BeginArray() {
    Open(false);
}
void JsonText::BeginObject() {
    Open(true);
}

// Returns true with the reader in front of an element, which the caller must read or skip before
// calling again. Returns false once it has consumed the closing bracket and left the array. "[1,]"
// gets true after the comma, and the value read that follows then fails on the bracket.
bool JsonText::NextElement() {
    SkipSpace();
    if (p_ < end_ && *p_ == ']') {
        ++p_;
        --depth_;
        return false;
    }
    if (!first_[depth_]) Expect(',', "',' or ']' in an array");
    first_[depth_] = false;
    return true;
}

// Works like NextElement, but also reads the name into key_ and passes the colon, leaving the
// reader in front of the value. A comma before the closing brace is refused here, because a name
// must follow it.
bool JsonText::NextMember() {
    SkipSpace();
    if (p_ < end_ && *p_ == '}') {
        ++p_;
        --depth_;
        return false;
    }
    if (!first_[depth_]) Expect(',', "',' or '}' in an object");
    first_[depth_] = false;
    SkipSpace();
    if (p_ >= end_ || *p_ != '"') Fail("invalid JSON: expected a member name");
    StringInto(key_);
    Expect(':', "':' after a member name");
    return true;
}

// Passes over one value of any kind with a loop instead of recursion, so nesting does not use up
// the call stack. The skipped text is still fully checked, and str_ and key_ may be overwritten.
// For "[[],1]" the inner array closes at once, the outer one steps on to 1, then closes and brings
// depth_ back to base.
void JsonText::Skip() {
    const size_t base = depth_;
    do {
        switch (Peek()) {
            case Kind::Null:
                ReadNull();
                break;
            case Kind::Bool:
                ReadBool();
                break;
            case Kind::Number:
                ReadNumber();
                break;
            case Kind::String:
                ReadString();
                break;
            case Kind::Array:
                BeginArray();
                break;
            case Kind::Object:
                BeginObject();
                break;
        }
        // Close what has ended, down to a container with a next value.
        while (depth_ > base && !(object_[depth_] ? NextMember() : NextElement())) {
        }
    } while (depth_ > base);
}

// Call it after the outermost value has been read; only white space may remain.
void JsonText::End() {
    SkipSpace();
    if (p_ != end_) Fail("invalid JSON: text after the end of the value");
}

// Words the next value for an error message. It never fails itself and moves p_ over white space
// only, so the caller's error offset still points at that value.
std::string JsonText::DescribeNext() {
    SkipSpace();
    if (p_ >= end_) return "the end of the text";
    const std::string_view rest(p_, static_cast<size_t>(end_ - p_));
    switch (*p_) {
        case '"': {
            // An unclosed string is quoted to the end of the text, with Prefix keeping it short.
            const size_t close = rest.find('"', 1);
            return "string \"" +
                   Prefix(rest.substr(
                       1, close == std::string_view::npos ? std::string_view::npos : close - 1)) +
                   "\"";
        }
        case '[':
            return "array";
        case '{':
            return "object";
        case 't':
        case 'f':
            return "boolean " + std::string(rest.substr(0, *p_ == 't' ? 4 : 5));
        case 'n':
            return "null";
        default: {
            size_t n = 0;
            while (n < rest.size() && n < 40 &&
                   std::string_view("+-.eE0123456789").find(rest[n]) != std::string_view::npos)
                ++n;
            if (n > 0) return "number " + std::string(rest.substr(0, n));
            return "'" + Prefix(rest.substr(0, 1), 1) + "'";
        }
    }
}

// Shortens to at most max bytes, not characters, and then adds the dots. s[cut] is the first byte
// dropped; while it is a continuation byte the cut moves left. For 61 C3 A9 with max 2 the cut
// falls back to 1, and the result is "a...".
std::string Prefix(std::string_view s, size_t max) {
    if (s.size() <= max) return std::string(s);
    size_t cut = max;
    // Not inside a UTF-8 sequence: back up over continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return std::string(s.substr(0, cut)) + "...";
}

// Finds the shortest text of 6 to 9 significant digits that reads back as the same float, and
// returns it as a double. 0.1f thus becomes 0.1 instead of 0.10000000149011612. Nine digits are
// enough for any finite float, so the loop ends with a match.
double FloatForJson(float f) {
    if (!std::isfinite(f)) return static_cast<double>(f);
    char buf[32];
    for (int p = 6; p <= 9; ++p) {
        std::snprintf(buf, sizeof buf, "%.*g", p, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    return std::strtod(buf, nullptr);
}

namespace {

using OJson = nlohmann::ordered_json;
// The ordered object is a vector of members underneath; its own lookups search it member by
// member, so the builder works on the vector.
using Members = std::vector<std::pair<const std::string, OJson>, OJson::object_t::allocator_type>;
// The cast relies on the library's ordered object deriving from exactly this vector type. get_ref
// throws if the value is not an object.
Members& MembersOf(OJson& v) {
    return static_cast<Members&>(v.get_ref<OJson::object_t&>());
}
const Members& MembersOf(const OJson& v) {
    return static_cast<const Members&>(v.get_ref<const OJson::object_t&>());
}

// Builds the value as the parser reports it. Members go straight to the end of their object;
// a name seen before is found through an index of the object's members, so the build stays
// linear where the library's ordered object searches every member.
class Builder {
  public:
    // root and the context text are referred to, not copied, so both must outlive the builder.
    Builder(OJson& root, std::string_view context, bool rows)
        : root_(root), context_(context), rows_(rows) {}

    // The value events return true, which tells the library to go on; a fault leaves by exception
    // instead.
    bool null() { return Put(OJson(nullptr)); }
    bool boolean(bool v) { return Put(OJson(v)); }
    bool number_integer(int64_t v) { return Put(OJson(v)); }
    bool number_unsigned(uint64_t v) { return Put(OJson(v)); }
    bool number_float(double v, const std::string&) { return Put(OJson(v)); }
    bool string(std::string& v) { return Put(OJson(std::move(v))); }
    bool binary(OJson::binary_t&) { Fail(0, "binary values are not JSON text"); }

    bool start_object(size_t) { return Open(OJson::object()); }
    bool start_array(size_t) { return Open(OJson::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    // Prepares the slot that the next value event will fill. The lookup has to run before the name
    // is moved into the new member.
    bool key(std::string& k) {
        Frame& f = frames_.back();
        Members& obj = MembersOf(*f.value);
        const size_t at = FindMember(f, k);
        if (at != SIZE_MAX) {
            // Named twice: the member keeps its place and takes the later value.
            obj[at].second = nullptr;
            f.slot = &obj[at].second;
            return true;
        }
        obj.emplace_back(std::move(k), nullptr);
        // Runs after the insertion, because k has been moved from and the index hashes the stored
        // name.
        Index(f, obj.size() - 1);
        f.slot = &obj.back().second;
        return true;
    }

    template <class E>
    bool parse_error(size_t pos, const std::string&, const E& ex) {
        // The library's text quotes the token it stopped at, which may be a whole long string.
        std::string what = ex.what();
        // Drops the library's "[json.exception...] " tag, leaving the plain description.
        if (const size_t close = what.find("] ");
            what.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
            what = what.substr(close + 2);
        if (ex.id == 406) {  // a number beyond the double range
            // Takes the number from between the quotes in the library's message, or leaves it
            // empty if there is no quote.
            const size_t q = what.find('\'');
            std::string num = q == std::string::npos ? "" : what.substr(q + 1);
            if (!num.empty() && num.back() == '\'') num.pop_back();
            Fail(pos, "number out of range: " + Prefix(num, 40));
        }
        Fail(pos, "invalid JSON: " + Prefix(what, 160));
    }

  private:
    // One open container. value points into the parent's storage; that stays valid because the
    // parent gains no element or member while a child is open.
    struct Frame {
        OJson* value;
        OJson* slot = nullptr;        // objects: where the value of the current member goes
        std::vector<uint32_t> index;  // objects: member positions by name hash, once large
    };
    // Marks an unused index entry, so it can never stand for a member position.
    static constexpr uint32_t kFree = UINT32_MAX;
    static constexpr size_t kSmall = 8;

    static size_t Hash(std::string_view k) { return std::hash<std::string_view>{}(k); }

    // Returns the member's position, or SIZE_MAX if the name is new. Small objects are searched in
    // order; larger ones probe the index from the name's hash onwards. Names are compared because
    // different names can share an entry. The probe ends because at least half of the entries are
    // free.
    size_t FindMember(Frame& f, const std::string& k) const {
        const Members& obj = MembersOf(*f.value);
        if (f.index.empty()) {
            for (size_t i = 0; i < obj.size(); ++i)
                if (obj[i].first == k) return i;
            return SIZE_MAX;
        }
        const size_t mask = f.index.size() - 1;
        for (size_t i = Hash(k) & mask;; i = (i + 1) & mask) {
            const uint32_t e = f.index[i];
            if (e == kFree) return SIZE_MAX;
            if (obj[e].first == k) return e;
        }
    }
    // Keeps the index of an object's members at most half full, once it has a few.
    void Index(Frame& f, size_t pos) {
        const Members& obj = MembersOf(*f.value);
        if (obj.size() <= kSmall) return;
        // The ninth member creates a table of 32 entries, and the seventeenth doubles it to 64.
        // Sizes stay powers of two so that the mask can replace a division. A new size changes
        // where names belong, so all members are placed again.
        if (obj.size() * 2 > f.index.size()) {
            size_t n = 32;
            while (n < obj.size() * 2) n *= 2;
            f.index.assign(n, kFree);
            for (size_t i = 0; i < obj.size(); ++i) Place(f, obj, i);
        } else {
            Place(f, obj, pos);
        }
    }
    // Puts a position in the first free entry from its hash. The name must not be in the table yet
    // and a free entry must exist, or the loop would not end.
    static void Place(Frame& f, const Members& obj, size_t pos) {
        const size_t mask = f.index.size() - 1;
        size_t i = Hash(obj[pos].first) & mask;
        while (f.index[i] != kFree) i = (i + 1) & mask;
        f.index[i] = static_cast<uint32_t>(pos);
    }

    // Where the next value goes.
    OJson* Target() {
        // The outermost value goes to root. In an object the slot was set by key(); an array grows
        // by a null that the caller overwrites at once.
        if (frames_.empty()) return &root_;
        Frame& f = frames_.back();
        if (f.value->is_object()) return f.slot;
        auto& arr = f.value->get_ref<OJson::array_t&>();
        arr.emplace_back(nullptr);
        return &arr.back();
    }
    bool Put(OJson&& v) {
        *Target() = std::move(v);
        return true;
    }
    // Stores the empty container in its final place first, so that its children are built there
    // directly. The depth check comes before Target, which would add an array element and shift
    // the index in the message.
    bool Open(OJson&& v) {
        if (frames_.size() >= kMaxJsonDepth)
            Fail(SIZE_MAX, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        OJson* t = Target();
        *t = std::move(v);
        frames_.push_back(Frame{t, nullptr, {}});
        return true;
    }
    // The value is already in place, so only the frame goes. The parent's slot stays on this
    // member until the next key.
    bool Close() {
        frames_.pop_back();
        return true;
    }

    // "row Id 3 field \"a.b[2]\"" for the value being read, as far as the parser got.
    std::string Location() const {
        std::string row, path;
        for (size_t d = 0; d < frames_.size(); ++d) {
            const OJson& v = *frames_[d].value;
            if (v.is_array()) {
                // An element still open is the last one; else the fault is in the next.
                const bool inside = d + 1 < frames_.size();
                // With rows off, a fault after "[[1,2],[3," gives "[1][1]": the outer array has an
                // open child at 1, the inner one is waiting for its element 1.
                const size_t i = inside ? v.size() - 1 : v.size();
                if (d == 0 && rows_)
                    row = inside ? RowName(v.back(), i) : "row #" + std::to_string(i + 1);
                else
                    path += "[" + std::to_string(i) + "]";
            } else if (!v.empty()) {
                // Searching all members is acceptable here, as it happens only when an error is
                // reported.
                const Members& obj = MembersOf(v);
                const std::string* name = nullptr;
                for (const auto& kv : obj)  // the member being read holds the current slot
                    if (&kv.second == frames_[d].slot) name = &kv.first;
                if (!name) continue;
                if (!path.empty()) path += '.';
                path += Prefix(*name, 40);
            }
        }
        // A deep path keeps its two ends.
        if (path.size() > 100) path = path.substr(0, 48) + "..." + path.substr(path.size() - 48);
        std::string s = row;
        if (!path.empty()) s += (s.empty() ? "" : " ") + std::string("field \"") + path + "\"";
        return s;
    }

    [[noreturn]] void Fail(size_t pos, const std::string& what) const {
        std::string msg(context_);
        const std::string where = Location();
        if (!where.empty()) msg += " " + where;
        msg += ": " + what;
        // A pos of 0 also leaves the byte part out, since binary() passes 0 for want of a
        // position.
        if (pos != SIZE_MAX && pos != 0) msg += " (at byte " + std::to_string(pos) + ")";
        throw JsonRowsError(msg);
    }

    OJson& root_;
    std::string_view context_;
    bool rows_;
    // The open containers, outermost first; empty before the root container opens and after it
    // closes.
    std::vector<Frame> frames_;
};

}  // namespace

}  // namespace tv::jsonrows

namespace tv {

// Parses one complete JSON text into a tree that keeps member order. rows affects only messages:
// it makes the outermost array's elements count as rows. The result of sax_parse can be ignored
// because parse_error throws, so a partly built root is never returned.
nlohmann::ordered_json ParseJson(std::string_view text, std::string_view context, bool rows) {
    nlohmann::ordered_json root;
    jsonrows::Builder b(root, context, rows);
    nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &b);
    return root;
}

}  // namespace tv
