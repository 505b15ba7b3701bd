/*
 * Lays out UTF-8 text, with optional rich-text tags, as glyph positions, character boxes and
 * placeholder boxes. LayoutText works in four passes: tags and characters become items with a
 * width, items are cut into lines, lines get their heights, and alignment then places everything
 * with y running down. The passes share per-thread scratch arrays that the next call on that
 * thread overwrites. The result holds its own boxes but points at the glyphs that Fonts returned.
 */
#include "platform/engine/sdl/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/ui/RichText.h"

namespace tv {

namespace {

// One character, line feed or placeholder. A line feed keeps a null glyph and no advance. base is
// true while no colour tag is open.
struct Item {
    uint32_t cp = 0;  // 0 for a placeholder
    bool quad = false;
    int size = 30;
    bool bold = false;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float quadH = 0, quadW = 0;
    uint32_t byteIndex = 0;
    bool base = true;
    float advance = 0;
    const Glyph* glyph = nullptr;
};

// Lines cover the items in order without gaps, and a line feed belongs to the line it ends.
struct Line {
    size_t first = 0, last = 0;  // items [first, last)
    float width = 0;             // without trailing blanks
    float ascent = 0, height = 0;
};

struct Scratch {
    std::vector<Item> items;
    std::vector<Line> lines;
    std::vector<int> sizeStack;
    std::vector<uint32_t> colourStack;
    std::vector<char> breakAt;
};

Scratch& TheScratch() {
    // Reusing the arrays keeps their capacity from call to call. A nested LayoutText on the same
    // thread would overwrite them.
    thread_local Scratch s;
    return s;
}

bool IsBlank(uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000;
}

// Characters after which a line may break without a blank (CJK ideographs, kana, full-width).
bool IsBreakableCjk(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) || cp >= 0x1F000;
}

// Closing punctuation that should not start a line.
bool NoLineStart(uint32_t cp) {
    // The full-width marks also fall in the ranges of IsBreakableCjk, so line breaking has to test
    // for both.
    static const uint32_t list[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F, 0xFF1A,
                                    0xFF1B, 0xFF09, 0x300D, 0x300F, 0x3011, ',',    '.',
                                    '!',    '?',    ')',    ':',    ';',    0x201D, 0x2019};
    for (uint32_t c : list)
        if (c == cp) return true;
    return false;
}

}  // namespace

void FontLayoutResult::Clear() {
    glyphs.clear();
    chars.clear();
    quads.clear();
    contentWidth = contentHeight = 0;
    lineCount = 0;
}

uint32_t DecodeUtf8(std::string_view s, size_t& i) {
    // The caller must ensure i < s.size(). Each call moves i by at least one byte, so a decoding
    // loop always ends.
    auto c = static_cast<unsigned char>(s[i]);
    auto cont = [&](size_t k) -> int {
        if (i + k >= s.size()) return -1;
        auto b = static_cast<unsigned char>(s[i + k]);
        return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
    };
    if (c < 0x80) {
        ++i;
        return c;
    }
    // n is the number of continuation bytes the lead byte announces, or 0 for a byte that cannot
    // start a character.
    int n = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
    if (n == 0) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte. For C3 A9, n is 1 and the mask 0x1F, which leaves
    // 3, and (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = c & (0x3F >> n);
    for (int k = 1; k <= n; ++k) {
        int b = cont(static_cast<size_t>(k));
        if (b < 0) {
            // A broken or cut-off sequence skips just its first byte, so a valid character right
            // after it is still read.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | static_cast<uint32_t>(b);
    }
    i += static_cast<size_t>(n) + 1;
    return cp;
}

void LayoutText(std::string_view text, const TextStyle& st, FontLayoutResult& out, Fonts& fonts) {
    out.Clear();
    Scratch& sc = TheScratch();
    auto& items = sc.items;
    auto& lines = sc.lines;
    items.clear();
    lines.clear();
    sc.sizeStack.clear();
    sc.colourStack.clear();

    int size = st.fontSize < 1 ? 1 : st.fontSize;
    int boldDepth = 0;
    // Packed as 0xRRGGBBAA, the order in which push unpacks it. A colour tag replaces all of it,
    // alpha included.
    uint32_t colour =
        (uint32_t(st.r) << 24) | (uint32_t(st.g) << 16) | (uint32_t(st.b) << 8) | st.a;

    // Stamps the character with the size, weight and colour in force. The byte index refers to the
    // source text, tags included.
    auto push = [&](uint32_t cp, size_t at) {
        Item it;
        it.cp = cp;
        it.byteIndex = static_cast<uint32_t>(at);
        it.size = size;
        it.bold = st.bold || boldDepth > 0;
        it.r = colour >> 24;
        it.g = (colour >> 16) & 0xFF;
        it.b = (colour >> 8) & 0xFF;
        it.a = colour & 0xFF;
        it.base = sc.colourStack.empty();
        if (cp != '\n') {
            // The address is kept in the result, so the glyph must stay in place for as long as
            // the layout is used.
            it.glyph = &fonts.GetGlyph(cp, it.size, it.bold);
            it.advance = it.glyph->advance;
        }
        items.push_back(it);
    };

    // 1. Tags into items.
    RichTag tag;
    for (size_t i = 0; i < text.size();) {
        // A '<' that starts no readable tag falls through and is laid out as an ordinary
        // character.
        if (st.richText && text[i] == '<' && ReadRichTag(text, i, tag)) {
            switch (tag.kind) {
                case RichTagKind::Bold:
                    ++boldDepth;
                    break;
                case RichTagKind::EndBold:
                    // Bold nests by count, and a closing tag without an opening one is ignored, as
                    // with the two stacks below.
                    if (boldDepth > 0) --boldDepth;
                    break;
                case RichTagKind::Italic:  // no italic face: the text stays upright
                case RichTagKind::EndItalic:
                    break;
                case RichTagKind::Color:
                    sc.colourStack.push_back(colour);
                    colour = tag.rgba;
                    break;
                case RichTagKind::EndColor:
                    if (!sc.colourStack.empty()) {
                        colour = sc.colourStack.back();
                        sc.colourStack.pop_back();
                    }
                    break;
                case RichTagKind::Size:
                    sc.sizeStack.push_back(size);
                    size = static_cast<int>(std::lround(tag.size));
                    break;
                case RichTagKind::EndSize:
                    if (!sc.sizeStack.empty()) {
                        size = sc.sizeStack.back();
                        sc.sizeStack.pop_back();
                    }
                    break;
                case RichTagKind::Quad: {
                    // Without a size of its own the placeholder is as high as the current font
                    // size. Size 40 with ratio 1.5 gives a box 60 wide.
                    const float qs = tag.hasSize ? tag.size : static_cast<float>(size);
                    Item it;
                    it.quad = true;
                    it.size = size;
                    it.quadH = qs;
                    it.quadW = qs * tag.widthRatio;
                    it.advance = it.quadW;
                    it.byteIndex = static_cast<uint32_t>(i);
                    items.push_back(it);
                    break;
                }
            }
            i = tag.end;
            continue;
        }
        size_t at = i;
        uint32_t cp = DecodeUtf8(text, i);
        // Dropping the carriage return makes "\r\n" a single line break.
        if (cp == '\r') continue;
        push(cp, at);
    }

    // 2. Lines: greedy, breaking after blanks, between CJK characters and around placeholders.
    // breakAt[k]: a line may start at item k.
    auto& breakAt = sc.breakAt;
    // One slot more than there are items, because the wrapping loop reads breakAt[k + 1] for the
    // last item too.
    breakAt.assign(items.size() + 1, 0);
    for (size_t k = 0; k + 1 < items.size(); ++k) {
        const Item& it = items[k];
        const Item& next = items[k + 1];
        // "ab数" may break before 数, while "ab，" may not break before the comma. A placeholder has
        // cp 0 and so skips the punctuation test.
        if ((!it.quad && IsBlank(it.cp)) || it.quad || IsBreakableCjk(it.cp) ||
            ((next.quad || IsBreakableCjk(next.cp)) && !(next.cp && NoLineStart(next.cp))))
            breakAt[k + 1] = 1;
        // A number keeps the count word after it: "1张", "3份".
        if (!it.quad && it.cp >= '0' && it.cp <= '9' && !next.quad && IsBreakableCjk(next.cp))
            breakAt[k + 1] = 0;
    }
    const float maxW = st.width;
    auto widthOf = [&](size_t first, size_t end) {
        float w = 0, trailing = 0;
        for (size_t k = first; k < end; ++k) {
            const Item& it = items[k];
            if (it.cp == '\n' && !it.quad) continue;
            w += it.advance;
            // Adds up the blanks at the end and starts over at anything else. With advances of 10,
            // "ab" plus two blanks gives 40 - 20 = 20.
            trailing = (!it.quad && IsBlank(it.cp)) ? trailing + it.advance : 0;
        }
        return w - trailing;
    };
    size_t lineStart = 0;
    float x = 0;
    size_t lastBreak = 0;  // index where the next line would start; 0 = none on this line
    auto finishLine = [&](size_t end, size_t next) {
        Line ln;
        ln.first = lineStart;
        ln.last = end;
        ln.width = widthOf(lineStart, end);
        lines.push_back(ln);
        lineStart = next;
        lastBreak = 0;
        x = 0;
    };
    // A paragraph's wrapped last line of fewer than three pieces (a "+1" alone, an icon, a word
    // of two characters) takes pieces from the line before it, as far as they fit: "数+1" or
    // "倍数+1" rather than "+1".
    auto keepLastLineCompany = [&](size_t paragraphFirstLine) {
        // Without wrapping, or when the paragraph has a single line, there is no line to take
        // from.
        if (!st.wrap || lines.size() < paragraphFirstLine + 2) return;
        Line& last = lines.back();
        Line& prev = lines[lines.size() - 2];
        size_t end = last.last;
        while (end > last.first && !items[end - 1].quad &&
               (items[end - 1].cp == '\n' || IsBlank(items[end - 1].cp)))
            --end;
        if (end == last.first) return;
        int pieces = 1;
        // Counts the pieces between allowed breaks. "+1" has no break inside, so it is one piece.
        for (size_t k = last.first + 1; k < end; ++k) pieces += breakAt[k];
        for (; pieces < 3; ++pieces) {
            // Finds the last break inside the previous line and moves what follows it down. With
            // 20 per ideograph, 10 for other characters and a width of 80, "任意倍数" and "+1" become
            // "任意" and "倍数+1".
            size_t at = prev.last - 1;
            while (at > prev.first && !breakAt[at]) --at;
            // Stops before the previous line would become empty or the last one too wide. The 0.01
            // absorbs rounding in the summed advances.
            if (at <= prev.first || widthOf(at, last.last) > maxW + 0.01f) return;
            prev.last = at;
            prev.width = widthOf(prev.first, at);
            last.first = at;
            last.width = widthOf(at, last.last);
        }
    };
    size_t paragraphLine = 0;
    for (size_t k = 0; k < items.size(); ++k) {
        const Item& it = items[k];
        if (it.cp == '\n' && !it.quad) {
            // The line feed closes its line and the paragraph, so the next paragraph's first line
            // is the one added after it.
            finishLine(k + 1, k + 1);
            keepLastLineCompany(paragraphLine);
            paragraphLine = lines.size();
            continue;
        }
        bool blank = !it.quad && IsBlank(it.cp);
        // Blanks never wrap but hang over the edge. Requiring k > lineStart leaves at least one
        // item on a line, so an item wider than the box still gets placed.
        if (st.wrap && !blank && x + it.advance > maxW + 0.01f && k > lineStart) {
            // With no allowed break on this line, the word itself is cut before item k.
            size_t at = lastBreak > lineStart ? lastBreak : k;
            // Keep closing punctuation with the character before it.
            if (at == k && !it.quad && NoLineStart(it.cp) && k - 1 > lineStart) at = k - 1;
            finishLine(at, at);
            // Items after the break move to the new line, so their advances count again. For "foo
            // bar" at 10 each and width 60, the r overflows, the line starts at b, and x restarts
            // at 20.
            for (size_t j = lineStart; j < k; ++j) x += items[j].advance;
        }
        x += it.advance;
        if (breakAt[k + 1]) lastBreak = k + 1;
    }
    // Empty text still yields one line, and a final line feed yields an empty line after it, so
    // "a\n" has two.
    if (lineStart < items.size() || lines.empty() || (items.size() && items.back().cp == '\n')) {
        finishLine(items.size(), items.size());
        keepLastLineCompany(paragraphLine);
    }

    // 3. Line heights.
    FontMetrics base = fonts.Metrics(st.fontSize, st.bold);
    float total = 0;
    for (Line& ln : lines) {
        float asc = 0, desc = 0, skip = 0;
        for (size_t k = ln.first; k < ln.last; ++k) {
            const Item& it = items[k];
            FontMetrics m = fonts.Metrics(it.size, it.bold);
            if (it.quad) {
                // A placeholder stands on the baseline, so its whole height counts as ascent, and
                // the font's descent is added below it.
                asc = std::max(asc, it.quadH);
                desc = std::max(desc, m.descent);
            } else {
                asc = std::max(asc, m.ascent);
                desc = std::max(desc, m.descent);
                skip = std::max(skip, m.lineSkip);
            }
        }
        // A line without items takes its height from the label's base font.
        if (asc == 0 && desc == 0) {
            asc = base.ascent;
            desc = base.descent;
            skip = base.lineSkip;
        }
        ln.ascent = asc;
        ln.height = std::max(asc + desc, skip) * st.lineSpacing;
        total += ln.height;
        out.contentWidth = std::max(out.contentWidth, ln.width);
    }
    out.contentHeight = total;
    out.lineCount = static_cast<int>(lines.size());

    // 4. Placement.
    float y = st.vAlign == 1 ? (st.height - total) * 0.5f : st.vAlign == 2 ? st.height - total : 0;
    int lineNo = 0;
    for (const Line& ln : lines) {
        // Truncation hides whole lines that do not fit. Their boxes are still reported, marked as
        // not visible, but they add no glyphs.
        bool visible = !st.truncate || (y >= -0.01f && y + ln.height <= st.height + 0.01f);
        // The line width leaves out trailing blanks, so they do not shift centred or right-aligned
        // text.
        float lx = st.hAlign == 1 ? (maxW - ln.width) * 0.5f : st.hAlign == 2 ? maxW - ln.width : 0;
        float baseline = y + ln.ascent;
        for (size_t k = ln.first; k < ln.last; ++k) {
            const Item& it = items[k];
            if (it.quad) {
                LaidBox q{lx, baseline - it.quadH, it.quadW, it.quadH, lineNo, visible};
                q.byteIndex = it.byteIndex;
                // The box's index in out.quads, taken before it is appended. The same box goes
                // into chars, which keeps that list in text order.
                q.quad = static_cast<int>(out.quads.size());
                out.quads.push_back(q);
                out.chars.push_back(q);
            } else {
                // A character's box spans the full line height, whatever its font size.
                LaidBox c{lx, y, it.advance, ln.height, lineNo, visible};
                c.cp = it.cp;
                c.byteIndex = it.byteIndex;
                c.bold = it.bold;
                c.r = it.r;
                c.g = it.g;
                c.b = it.b;
                c.a = it.a;
                out.chars.push_back(c);
                if (visible && it.glyph && it.glyph->ink && it.a > 0) {
                    FontMetrics m = fonts.Metrics(it.size, it.bold);
                    const Glyph& g = *it.glyph;
                    // Glyph offsets count from the top of the glyph's own font, so mixed sizes
                    // share a baseline. With a line ascent of 40, a font of ascent 20 starts 20
                    // below the line's top.
                    float top = baseline - m.ascent;
                    out.glyphs.push_back(
                        {&g, lx + g.ox, top + g.oy, it.r, it.g, it.b, it.a, it.base});
                }
            }
            if (it.cp != '\n' || it.quad) lx += it.advance;
        }
        y += ln.height;
        ++lineNo;
    }
}

}  // namespace tv
