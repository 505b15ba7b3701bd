/*
 * Reads one tag of rich text markup into a RichTag. ReadRichTag cuts the body out between '<' and
 * '>' and compares it with the known forms, while the helpers pull a colour, a number or a quad
 * attribute out of views into the same text. Nothing is kept between calls, so nesting and the
 * pairing of opening and closing tags are left to the caller.
 */
#include "platform/engine/core/ui/RichText.h"

#include <charconv>
#include <utility>

namespace tv {

namespace {

// Each end is stripped on its own, so a lone quote or a mixed pair is accepted too. The second
// emptiness check matters for a value that is a single quote character.
std::string_view Unquote(std::string_view v) {
    if (!v.empty() && (v.front() == '"' || v.front() == '\'')) v.remove_prefix(1);
    if (!v.empty() && (v.back() == '"' || v.back() == '\'')) v.remove_suffix(1);
    return v;
}

int HexVal(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseColour(std::string_view v, uint32_t& rgba) {
    v = Unquote(v);
    if (!v.empty() && v[0] == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return false;
        uint32_t val = 0;
        for (char c : v) {
            const int h = HexVal(c);
            if (h < 0) return false;
            val = val * 16 + static_cast<uint32_t>(h);
        }
        // Six digits get an opaque alpha appended: #FF8000 reads as 0xFF8000 and becomes
        // 0xFF8000FF. Eight digits already carry their alpha.
        rgba = v.size() == 6 ? (val << 8) | 0xFF : val;
        return true;
    }
    static const std::pair<const char*, uint32_t> names[] = {
        {"white", 0xFFFFFFFF},  {"black", 0x000000FF}, {"red", 0xFF0000FF},
        {"green", 0x008000FF},  {"blue", 0x0000FFFF},  {"yellow", 0xFFFF00FF},
        {"orange", 0xFFA500FF}, {"grey", 0x808080FF},  {"gray", 0x808080FF}};
    for (const auto& [n, c] : names)
        if (v == n) {
            rgba = c;
            return true;
        }
    return false;
}

bool ParseFloat(std::string_view v, float& out) {
    v = Unquote(v);
    if (v.empty()) return false;
    auto res = std::from_chars(v.data(), v.data() + v.size(), out);
    // The whole value must be used up, so "12px" fails although from_chars can read the 12.
    return res.ec == std::errc() && res.ptr == v.data() + v.size();
}

// Value of attribute `name` inside a tag body such as "quad material=1 size=0050 width=2.000 /".
std::string_view Attr(std::string_view body, std::string_view name) {
    size_t pos = 0;
    while ((pos = body.find(name, pos)) != std::string_view::npos) {
        // The name must open the body or follow a space, otherwise "size" would also match inside
        // "fontsize=".
        const bool startOk = pos == 0 || body[pos - 1] == ' ';
        const size_t eq = pos + name.size();
        if (startOk && eq < body.size() && body[eq] == '=') {
            size_t end = body.find_first_of(" /", eq + 1);
            if (end == std::string_view::npos) end = body.size();
            return body.substr(eq + 1, end - eq - 1);
        }
        pos = eq;
    }
    return {};
}

}  // namespace

bool ReadRichTag(std::string_view text, size_t at, RichTag& tag) {
    if (at >= text.size() || text[at] != '<') return false;
    const size_t close = text.find('>', at + 1);
    if (close == std::string_view::npos) return false;
    const std::string_view body = text.substr(at + 1, close - at - 1);
    // The result is reset before the body is recognised, so a false return can leave it
    // overwritten. Use it only after true.
    tag = RichTag{};
    tag.end = close + 1;
    if (body == "b") {
        tag.kind = RichTagKind::Bold;
    } else if (body == "/b") {
        tag.kind = RichTagKind::EndBold;
    } else if (body == "i") {
        tag.kind = RichTagKind::Italic;
    } else if (body == "/i") {
        tag.kind = RichTagKind::EndItalic;
    } else if (body.rfind("color=", 0) == 0) {
        if (!ParseColour(body.substr(6), tag.rgba)) return false;
        tag.kind = RichTagKind::Color;
    } else if (body == "/color") {
        tag.kind = RichTagKind::EndColor;
    } else if (body.rfind("size=", 0) == 0) {
        // Written as a negated comparison so that a NaN is refused along with zero and negative
        // sizes.
        if (!ParseFloat(body.substr(5), tag.size) || !(tag.size > 0)) return false;
        tag.kind = RichTagKind::Size;
    } else if (body == "/size") {
        tag.kind = RichTagKind::EndSize;
    } else if (body.rfind("quad", 0) == 0 &&
               (body.size() == 4 || body[4] == ' ' || body[4] == '/')) {
        tag.kind = RichTagKind::Quad;
        tag.hasSize = ParseFloat(Attr(body, "size"), tag.size);
        if (!tag.hasSize) tag.size = 0;
        // A failed parse may already have stored a leading number, as with "2x", so the default is
        // put back here.
        if (!ParseFloat(Attr(body, "width"), tag.widthRatio)) tag.widthRatio = 1;
    } else {
        return false;
    }
    return true;
}

}  // namespace tv
