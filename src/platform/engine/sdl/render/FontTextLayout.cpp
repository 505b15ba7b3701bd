/*
 * Translates label settings into a TextStyle, runs LayoutText on them, and converts the boxes it
 * returns from y down, measured from the top left, to the label's local space with y up around its
 * pivot. The result holds a quad per visible character and also runs of text that share line,
 * colour and weight. InstallRenderServices makes this the layout that labels use and lets Image
 * ask for picture sizes.
 */
#include "platform/engine/sdl/render/FontTextLayout.h"

#include "platform/engine/core/ui/Image.h"
#include "platform/engine/sdl/render/Resources.h"

namespace tv {

namespace {

// Relies on the anchors being numbered row by row in threes: value 5 gives hAlign 2 and vAlign 1.
void Align(TextAnchor a, TextStyle& s) {
    int i = static_cast<int>(a);
    s.hAlign = i % 3;
    s.vAlign = i / 3;
}

// Clamps before scaling so that the cast cannot overflow, and adds a half to round: 0.5 becomes
// 128.
uint8_t Channel(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

// Writes one to four bytes by the size of the code point; U+98DF, for instance, becomes E9 A3 9F.
// The value is expected to be a valid code point.
void AppendUtf8(std::string& s, uint32_t cp) {
    if (cp < 0x80) {
        s.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

TextStyle StyleOf(const TextLayoutRequest& req) {
    TextStyle s;
    s.width = req.size.x;
    s.height = req.size.y;
    s.fontSize = req.fontSize;
    s.bold = req.bold;
    s.r = Channel(req.color.r);
    s.g = Channel(req.color.g);
    s.b = Channel(req.color.b);
    s.a = Channel(req.color.a);
    s.richText = req.richText;
    s.wrap = req.wrap;
    s.truncate = req.truncate;
    s.lineSpacing = req.lineSpacing;
    Align(req.alignment, s);
    return s;
}

// Must fill the same fields as the overload above, or a label would be laid out differently
// depending on which path its style came by.
TextStyle StyleOf(const Text& t, Vec2 size) {
    TextStyle s;
    s.width = size.x;
    s.height = size.y;
    s.fontSize = t.fontSize();
    s.bold = t.bold();
    Color c = t.color();
    s.r = Channel(c.r);
    s.g = Channel(c.g);
    s.b = Channel(c.b);
    s.a = Channel(c.a);
    s.richText = t.richText();
    s.wrap = t.horizontalOverflow() == HorizontalOverflow::Wrap;
    s.truncate = t.verticalOverflow() == VerticalOverflow::Truncate;
    s.lineSpacing = t.lineSpacing();
    Align(t.alignment(), s);
    return s;
}

void FontTextLayout::Layout(const TextLayoutRequest& req, TextLayoutResult& out) {
    // scratch_ is reused from call to call, so its contents hold only until the next Layout on
    // this object.
    LayoutText(req.text, StyleOf(req), scratch_);
    // For a 200×50 label with a centred pivot, left is -100 and top is 25; a box at y = 5 with
    // height 20 then spans 20 down to 0.
    const float left = -req.size.x * req.pivot.x;
    const float top = req.size.y * (1 - req.pivot.y);
    out.lineCount = scratch_.lineCount;
    out.preferredWidth = scratch_.contentWidth;
    out.preferredHeight = scratch_.contentHeight;
    for (const LaidBox& q : scratch_.quads)
        out.placeholders.push_back({left + q.x, top - q.y - q.h, q.w, q.h});
    TextRun* run = nullptr;
    int runLine = -1;
    for (const LaidBox& b : scratch_.chars) {
        // Line breaks have no quad, but a placeholder's box is kept whatever its code point is.
        if (!b.visible || (b.quad < 0 && b.cp == '\n')) continue;
        GlyphQuad g;
        g.textIndex = b.byteIndex;
        g.placeholder = b.quad;
        float x0 = left + b.x, x1 = x0 + b.w, y1 = top - b.y, y0 = y1 - b.h;
        g.corners[0] = {x0, y1};
        g.corners[1] = {x1, y1};
        g.corners[2] = {x1, y0};
        g.corners[3] = {x0, y0};
        out.glyphs.push_back(g);
        if (b.quad >= 0) {
            // A placeholder interrupts the text, so what follows it needs a run with its own
            // origin.
            run = nullptr;
            continue;
        }
        Color c(b.r / 255.0f, b.g / 255.0f, b.b / 255.0f, b.a / 255.0f);
        // Exact comparison of colours works here, as both sides come from the same byte values by
        // the same division.
        if (!run || runLine != b.line || run->bold != b.bold || !(run->color == c)) {
            out.runs.push_back({});
            // Taken again after each push_back, since growing the vector can move the earlier
            // runs.
            run = &out.runs.back();
            run->color = c;
            run->bold = b.bold;
            run->origin = {x0, y1};
            run->height = b.h;
            runLine = b.line;
        }
        AppendUtf8(run->text, b.cp);
        // Measured to the right edge of the latest character, so spacing between characters is
        // included.
        run->width = x1 - run->origin.x;
    }
}

void InstallRenderServices() {
    SetTextLayout(std::make_shared<FontTextLayout>());
    Image::SetSpriteSizeProvider([](const std::string& path) -> std::optional<Vec2> {
        PictureRef p = Resources::Ins().LoadPicture(path);
        // No size is reported for a picture that cannot be loaded, rather than a size of zero.
        if (!p) return std::nullopt;
        return Vec2(static_cast<float>(p->width()), static_cast<float>(p->height()));
    });
}

void UninstallRenderServices() {
    SetTextLayout(nullptr);
    Image::SetSpriteSizeProvider(nullptr);
}

}  // namespace tv
