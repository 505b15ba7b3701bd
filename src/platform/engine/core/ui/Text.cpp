/*
 * Splits marked-up text into styled spans, lays them out as glyph boxes and caches the result in
 * each Text. Text::layout fills a request from its fields and hands it to the thread's current
 * layout: the one given to SetTextLayout, or else the fallback here. The fallback parses the
 * spans, breaks them into lines, then aligns the kept lines and emits glyph quads, placeholder
 * boxes and runs. Setters and a change of layout only make the cache out of date; the rebuild
 * waits for the next layout() call.
 */
#include "platform/engine/core/ui/Text.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/ViewTemplate.h"
#include "platform/engine/core/ui/RichText.h"

namespace tv {

// ---- rich text ----

void ParseRichText(std::string_view text, Color baseColor, bool baseBold, bool rich,
                   std::vector<RichSpan>& out) {
    out.clear();
    // Plain text gives exactly one span, even when empty. Rich text that is empty or holds nothing
    // but style tags gives none.
    if (!rich) {
        RichSpan all;
        all.text = std::string(text);
        all.color = baseColor;
        all.bold = baseBold;
        out.push_back(std::move(all));
        return;
    }
    // The base colour stays at the bottom of the stack, so back() is valid throughout and a stray
    // closing tag has no effect. Bold needs just a depth: in <b><b>x</b>y</b> the y is still bold.
    std::vector<Color> colors{baseColor};
    int boldDepth = 0;
    std::string cur;
    size_t curStart = 0;
    // Closes the gathered text with the style in force, so it has to run before a tag changes that
    // style. Otherwise the text in front of the tag would take the new look.
    auto flush = [&] {
        if (cur.empty()) return;
        RichSpan sp;
        sp.text = cur;
        sp.color = colors.back();
        sp.bold = baseBold || boldDepth > 0;
        sp.source = static_cast<uint32_t>(curStart);
        out.push_back(std::move(sp));
        cur.clear();
    };
    // Splits 0xRRGGBBAA into channels from 0 to 1: 0xFFA500FF gives 1, 165 / 255 (about 0.65), 0
    // and 1.
    auto colorOf = [](uint32_t rgba) {
        auto ch = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xFF) / 255.0f; };
        return Color{ch(24), ch(16), ch(8), ch(0)};
    };
    RichTag tag;
    size_t i = 0;
    while (i < text.size()) {
        // A '<' that starts no valid tag falls through and is kept as an ordinary character.
        if (text[i] == '<' && ReadRichTag(text, i, tag)) {
            switch (tag.kind) {
                case RichTagKind::Color:
                    flush();
                    colors.push_back(colorOf(tag.rgba));
                    break;
                case RichTagKind::EndColor:
                    flush();
                    if (colors.size() > 1) colors.pop_back();
                    break;
                case RichTagKind::Bold:
                    flush();
                    ++boldDepth;
                    break;
                case RichTagKind::EndBold:
                    flush();
                    if (boldDepth > 0) --boldDepth;
                    break;
                case RichTagKind::Quad: {
                    flush();
                    RichSpan q;
                    q.isQuad = true;
                    q.color = colors.back();
                    // A quad with size=50 and width=2 is 50 high and 100 wide. Without a size both
                    // come out as 0.
                    q.quadHeight = tag.size;
                    q.quadWidth = q.quadHeight * tag.widthRatio;
                    q.source = static_cast<uint32_t>(i);
                    out.push_back(q);
                    break;
                }
                case RichTagKind::Italic:  // no italic face; sizes are the renderer's
                case RichTagKind::EndItalic:
                case RichTagKind::Size:
                case RichTagKind::EndSize:
                    break;
            }
            i = tag.end;
            continue;
        }
        // The span's source is a byte index into the original text, tags included: in "<b>hi</b>"
        // the span "hi" starts at 3.
        if (cur.empty()) curStart = i;
        cur.push_back(text[i]);
        ++i;
    }
    flush();
}

// ---- fallback layout ----

namespace {
// Takes the sequence length from the lead byte: 0xC3 gives 2, 0xE2 gives 3. A continuation or
// invalid byte counts as 1, so a loop that steps by this result keeps moving forward.
size_t Utf8Len(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}

// One placed character or quad before alignment. x counts from the start of its line, line and
// span are indexes, and placeholder is -1 for text.
struct LaidChar {
    uint32_t index;
    float x, w, h;
    int line;
    int span;
    int placeholder;
    bool newline;
};
}  // namespace

void FallbackTextLayout::Layout(const TextLayoutRequest& req, TextLayoutResult& out) {
    std::vector<RichSpan> spans;
    ParseRichText(req.text, req.color, req.bold, req.richText, spans);
    const float fs = static_cast<float>(req.fontSize);
    const float baseLine = fs * 1.2f * req.lineSpacing;
    std::vector<LaidChar> chars;
    // Starts with one line, so empty text still reports one line and its height.
    std::vector<float> lineW{0}, lineH{baseLine};
    int placeholder = 0;
    for (size_t si = 0; si < spans.size(); ++si) {
        const RichSpan& sp = spans[si];
        if (sp.isQuad) {
            const uint32_t idx = sp.source;
            float w = sp.quadWidth, h = sp.quadHeight;
            // An empty line takes the box whatever its width, so one wider than the rectangle
            // doesn't leave a blank line before it. The 0.01 absorbs rounding in the summed
            // widths.
            if (req.wrap && lineW.back() > 0 && lineW.back() + w > req.size.x + 0.01f) {
                lineW.push_back(0);
                lineH.push_back(baseLine);
            }
            chars.push_back({idx, lineW.back(), w, h, static_cast<int>(lineW.size() - 1),
                             static_cast<int>(si), placeholder++, false});
            lineW.back() += w;
            // A tall quad raises its whole line, but a small one can't shrink it below the base
            // height.
            lineH.back() = std::max(lineH.back(), h);
            continue;
        }
        for (size_t i = 0; i < sp.text.size();) {
            const size_t n = Utf8Len(static_cast<unsigned char>(sp.text[i]));
            const uint32_t idx = sp.source + static_cast<uint32_t>(i);
            // A line break yields no glyph, just a new line, so a trailing one adds an empty line
            // to the height.
            if (sp.text[i] == '\n') {
                lineW.push_back(0);
                lineH.push_back(baseLine);
                i += n;
                continue;
            }
            // Widths are estimates: half the font size for a single-byte character, the full size
            // for the rest. At size 20 in a width of 35, three letters take 30 and the fourth,
            // reaching 40, wraps. Breaks fall between any two characters, not between words.
            const float w = n == 1 ? fs * 0.5f : fs;
            if (req.wrap && lineW.back() > 0 && lineW.back() + w > req.size.x + 0.01f) {
                lineW.push_back(0);
                lineH.push_back(baseLine);
            }
            chars.push_back({idx, lineW.back(), w, fs, static_cast<int>(lineW.size() - 1),
                             static_cast<int>(si), -1, false});
            lineW.back() += w;
            i += n;
        }
    }
    int lines = static_cast<int>(lineW.size());
    if (req.truncate) {
        float h = 0;
        int fit = 0;
        for (int l = 0; l < lines; ++l) {
            // Drops whole lines, but keeps the first even if it is too tall. In a height of 50,
            // lines of 24 reach 24 and 48, and the third would reach 72, so two remain.
            if (h + lineH[l] > req.size.y + 0.01f && fit > 0) break;
            h += lineH[l];
            ++fit;
        }
        lines = fit;
    }
    float total = 0;
    for (int l = 0; l < lines; ++l) total += lineH[l];
    float maxW = 0;
    for (int l = 0; l < lines; ++l) maxW = std::max(maxW, lineW[l]);
    out.lineCount = lines;
    out.preferredWidth = maxW;
    out.preferredHeight = total;

    const int a = static_cast<int>(req.alignment);
    // The nine alignments run row by row, three to a row: value 5 gives column 2 and row 1, which
    // is right and middle.
    const int hcol = a % 3, vrow = a / 3;
    // Positions are relative to the pivot with y pointing up: a 200 by 100 rectangle with its
    // pivot at the centre has left = -100 and top = 50.
    const float left = -req.size.x * req.pivot.x, top = req.size.y * (1 - req.pivot.y);
    float y0 = top;
    // Text 48 high in a height of 100 leaves 52, so a top of 50 drops by 26 to 24. Text taller
    // than the rectangle makes the difference negative and sticks out evenly at both ends.
    if (vrow == 1) y0 = top - (req.size.y - total) * 0.5f;
    if (vrow == 2) y0 = top - (req.size.y - total);
    // One entry more than there are lines, so lineTop[l + 1] is also the bottom of line l.
    std::vector<float> lineTop(static_cast<size_t>(lines) + 1, y0);
    for (int l = 0; l < lines; ++l) lineTop[l + 1] = lineTop[l] - lineH[l];
    auto lineX = [&](int l) {
        const float free = req.size.x - lineW[l];
        return left + (hcol == 0 ? 0 : hcol == 1 ? free * 0.5f : free);
    };
    // Sized for all quads, including those on dropped lines. These keep an empty Rect, so the
    // placeholder numbers still match their positions here.
    out.placeholders.assign(static_cast<size_t>(placeholder), Rect{});
    for (const LaidChar& c : chars) {
        if (c.line >= lines) continue;
        const float x = lineX(c.line) + c.x;
        // Boxes stand on the bottom of their line: a 20 high character in a 24 high line leaves
        // its 4 spare units above.
        const float bottom = lineTop[c.line + 1];
        GlyphQuad g;
        g.textIndex = c.index;
        g.placeholder = c.placeholder;
        // Corners go clockwise from the top left.
        g.corners[0] = {x, bottom + c.h};
        g.corners[1] = {x + c.w, bottom + c.h};
        g.corners[2] = {x + c.w, bottom};
        g.corners[3] = {x, bottom};
        // Glyphs and runs are appended, so the caller must pass a cleared result, as Text::layout
        // does.
        out.glyphs.push_back(g);
        if (c.placeholder >= 0)
            out.placeholders[static_cast<size_t>(c.placeholder)] = {x, bottom, c.w, c.h};
    }
    // Runs: same span, same line, consecutive.
    for (size_t i = 0; i < chars.size();) {
        const LaidChar& c = chars[i];
        if (c.line >= lines || c.placeholder >= 0) {
            ++i;
            continue;
        }
        size_t j = i;
        float w = 0;
        std::string text;
        // A run ends at a new line, a new span or a quad, so each one has a single style and one
        // unbroken stretch of width.
        while (j < chars.size() && chars[j].line == c.line && chars[j].span == c.span &&
               chars[j].placeholder < 0) {
            const size_t n = Utf8Len(static_cast<unsigned char>(req.text[chars[j].index]));
            text.append(req.text.substr(chars[j].index, n));
            w += chars[j].w;
            ++j;
        }
        const RichSpan& sp = spans[static_cast<size_t>(c.span)];
        out.runs.push_back(
            {text, sp.color, sp.bold, {lineX(c.line) + c.x, lineTop[c.line]}, w, lineH[c.line]});
        i = j;
    }
}

namespace {
struct LayoutService {
    std::shared_ptr<ITextLayout> custom;
    FallbackTextLayout fallback;
    uint64_t generation = 1;
};
LayoutService& Service() {
    // Each thread has its own layout and generation, so SetTextLayout affects just the thread that
    // calls it.
    thread_local LayoutService s;
    return s;
}
}  // namespace

void SetTextLayout(std::shared_ptr<ITextLayout> layout) {
    Service().custom = std::move(layout);
    // The new number makes every Text laid out on this thread see its cache as out of date,
    // without keeping a list of them. Passing null brings the fallback back.
    ++Service().generation;
}
ITextLayout& CurrentTextLayout() {
    auto& s = Service();
    return s.custom ? *s.custom : static_cast<ITextLayout&>(s.fallback);
}
uint64_t TextLayoutGeneration() {
    return Service().generation;
}

// ---- Text ----

Text::Text(const Text& o)
    : Graphic(o),
      text_(o.text_),
      font_(o.font_),
      fontSize_(o.fontSize_),
      bold_(o.bold_),
      richText_(o.richText_),
      lineSpacing_(o.lineSpacing_),
      alignment_(o.alignment_),
      hOverflow_(o.hOverflow_),
      vOverflow_(o.vOverflow_),
      outlineColor_(o.outlineColor_),
      outlineWidth_(o.outlineWidth_) {}

// Setting an equal value returns early and keeps the cached layout. Any field that goes into the
// request needs this stale mark, or layout() would go on returning the old result.
#define TV_TEXT_SETTER(name, field, type) \
    void Text::name(type v) {             \
        if (field == v) return;           \
        field = std::move(v);             \
        layoutStale_ = true;              \
        Touch();                          \
    }
TV_TEXT_SETTER(text, text_, std::string)
TV_TEXT_SETTER(fontSize, fontSize_, int)
TV_TEXT_SETTER(font, font_, std::string)
TV_TEXT_SETTER(bold, bold_, bool)
TV_TEXT_SETTER(richText, richText_, bool)
TV_TEXT_SETTER(lineSpacing, lineSpacing_, float)
TV_TEXT_SETTER(alignment, alignment_, TextAnchor)
TV_TEXT_SETTER(horizontalOverflow, hOverflow_, HorizontalOverflow)
TV_TEXT_SETTER(verticalOverflow, vOverflow_, VerticalOverflow)
#undef TV_TEXT_SETTER

bool Text::layoutDirty() const {
    if (layoutStale_ || layoutGen_ != TextLayoutGeneration()) return true;
    const Transform& tf = gameObject().transform();
    // Size and pivot belong to the transform and change without passing through a setter here, so
    // they are compared with the values of the last build.
    return tf.size() != layoutSize_ || tf.pivot() != layoutPivot_;
}

const TextLayoutResult& Text::layout() {
    if (!layoutDirty()) return layout_;
    const Transform& tf = gameObject().transform();
    TextLayoutRequest req;
    req.text = text_;
    req.font = font_;
    req.fontSize = fontSize_;
    req.bold = bold_;
    req.richText = richText_;
    req.lineSpacing = lineSpacing_;
    req.alignment = alignment_;
    req.wrap = hOverflow_ == HorizontalOverflow::Wrap;
    req.truncate = vOverflow_ == VerticalOverflow::Truncate;
    req.size = tf.size();
    req.pivot = tf.pivot();
    req.color = color();
    // The old glyphs and runs must go first, because the fallback adds to whatever is there.
    layout_.Clear();
    CurrentTextLayout().Layout(req, layout_);
    // The cache is marked current before OnLayoutBuilt runs, so a layout() call from that hook
    // returns the new result instead of building again.
    layoutStale_ = false;
    layoutSize_ = req.size;
    layoutPivot_ = req.pivot;
    layoutGen_ = TextLayoutGeneration();
    OnLayoutBuilt(layout_);
    return layout_;
}

void Text::ApplyProperties(const Json& j) {
    Graphic::ApplyProperties(j);
    std::string s;
    // Values go through the setters, so a changed one marks the layout stale.
    if (props::Get(j, "text", s)) text(s);
    if (props::Get(j, "font", s)) font(s);
    int n;
    if (props::Get(j, "fontSize", n)) fontSize(n);
    bool b;
    if (props::Get(j, "bold", b)) bold(b);
    if (props::Get(j, "richText", b)) richText(b);
    float f;
    if (props::Get(j, "lineSpacing", f)) lineSpacing(f);
    if (props::Get(j, "alignment", s)) {
        static const char* names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                      "LowerLeft",  "LowerCenter",  "LowerRight"};
        // The position in the table is the TextAnchor value. An unknown name leaves the alignment
        // as it was.
        for (int i = 0; i < 9; ++i)
            if (s == names[i]) alignment(static_cast<TextAnchor>(i));
    }
    if (props::Get(j, "horizontalOverflow", s))
        horizontalOverflow(s == "Overflow" ? HorizontalOverflow::Overflow
                                           : HorizontalOverflow::Wrap);
    if (props::Get(j, "verticalOverflow", s))
        verticalOverflow(s == "Overflow" ? VerticalOverflow::Overflow : VerticalOverflow::Truncate);
    Color c;
    // A colour keeps the present width if that is positive and otherwise takes 2, so that it
    // shows. An explicit outlineWidth is applied afterwards and has the last word.
    if (props::Get(j, "outline", c)) outline(c, outlineWidth_ > 0 ? outlineWidth_ : 2);
    if (props::Get(j, "outlineWidth", f)) outline(outlineColor_, f);
}

}  // namespace tv
