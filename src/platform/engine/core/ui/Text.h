#pragma once
// A text label and the text layout service.
//
// Rich text (when `richText` is on): <color=#RRGGBB> / <color=#RRGGBBAA> ... </color>, <b> ... </b>
// and the inline placeholder <quad material=1 size=H width=R /> (an empty box H units high and
// H * R wide that sits on the line like a character; the rich text with icons puts a picture
// over it). Unknown tags are shown as written.
//
// Layout is done by a pluggable ITextLayout (the renderer installs the font-backed one); without
// one a fixed-advance fallback is used, so headless runs still get deterministic positions.
// The layout is computed lazily and cached until the text, the style or the rectangle width or
// height change; OnLayoutBuilt lets a subclass adjust the result (and place children) after each
// rebuild.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/ui/Graphic.h"

namespace tv {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };

// One piece of parsed rich text with a single style.
struct RichSpan {
    std::string text;  // UTF-8; empty for a placeholder
    Color color;
    bool bold = false;
    bool isQuad = false;
    float quadHeight = 0;  // placeholder box, layout units
    float quadWidth = 0;
    uint32_t source = 0;  // byte offset in the source text (a span is a contiguous piece of it)
};
// Splits `text` into styled spans. With rich off the whole text is one span.
void ParseRichText(std::string_view text, Color baseColor, bool baseBold, bool rich,
                   std::vector<RichSpan>& out);

struct TextLayoutRequest {
    std::string_view text;  // as stored in the label (markup included)
    std::string_view font;  // "" = the default CJK font
    int fontSize = 14;
    bool bold = false;
    bool richText = true;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       // wrap at `width`
    bool truncate = false;  // drop lines that do not fit `height`
    Vec2 size;              // the label's rectangle
    Vec2 pivot{0.5f, 0.5f};
    Color color;
};

// Positions are in the label's local space (relative to its pivot, y up).
struct GlyphQuad {
    uint32_t textIndex = 0;  // byte offset of the character in the label's text
    // Corners: 0 upper-left, 1 upper-right, 2 lower-right, 3 lower-left.
    Vec2 corners[4];
    int placeholder = -1;  // index of the <quad/> this quad stands for, or -1
};
// A run of same-styled characters on one line, ready to be drawn as one piece.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    Vec2 origin;  // upper-left corner of the run, local space
    float width = 0;
    float height = 0;  // line height
};
struct TextLayoutResult {
    std::vector<GlyphQuad> glyphs;   // visible characters and placeholders, in text order
    std::vector<Rect> placeholders;  // the boxes of the <quad/> tags, in tag order
    std::vector<TextRun> runs;
    int lineCount = 0;
    float preferredWidth = 0;   // width of the widest line (unwrapped when wrap is off)
    float preferredHeight = 0;  // height of all lines
    void Clear() {
        glyphs.clear();
        placeholders.clear();
        runs.clear();
        lineCount = 0;
        preferredWidth = preferredHeight = 0;
    }
};

class ITextLayout {
  public:
    virtual ~ITextLayout() = default;
    // Fills `out` (cleared by the caller). Must not keep references into `req`.
    virtual void Layout(const TextLayoutRequest& req, TextLayoutResult& out) = 0;
};

// Fixed advances: ASCII 0.5 x font size, everything else 1 x font size; line height 1.2 x size.
class FallbackTextLayout : public ITextLayout {
  public:
    void Layout(const TextLayoutRequest& req, TextLayoutResult& out) override;
};

// The service used by every label of this thread (null restores the fallback).
void SetTextLayout(std::shared_ptr<ITextLayout> layout);
ITextLayout& CurrentTextLayout();
// Bumped when the service changes, so labels lay out again.
uint64_t TextLayoutGeneration();

class Text : public Graphic {
    TV_COMPONENT(Text)
  public:
    const std::string& text() const { return text_; }
    void text(std::string t);
    int fontSize() const { return fontSize_; }
    void fontSize(int s);
    const std::string& font() const { return font_; }
    void font(std::string f);
    bool bold() const { return bold_; }
    void bold(bool b);
    bool richText() const { return richText_; }
    void richText(bool r);
    float lineSpacing() const { return lineSpacing_; }
    void lineSpacing(float s);
    TextAnchor alignment() const { return alignment_; }
    void alignment(TextAnchor a);
    HorizontalOverflow horizontalOverflow() const { return hOverflow_; }
    void horizontalOverflow(HorizontalOverflow o);
    VerticalOverflow verticalOverflow() const { return vOverflow_; }
    void verticalOverflow(VerticalOverflow o);
    // A dark rim drawn around the glyphs (not the colour emoji), `width` units wide; 0 = none.
    // Template keys "outline": "#RRGGBB[AA]" (width 2 unless "outlineWidth" is given).
    float outlineWidth() const { return outlineWidth_; }
    const Color& outlineColor() const { return outlineColor_; }
    void outline(Color c, float width) {
        outlineColor_ = c;
        outlineWidth_ = width;
    }

    // The current layout, rebuilt when out of date.
    const TextLayoutResult& layout();
    bool layoutDirty() const;
    float preferredWidth() { return layout().preferredWidth; }
    float preferredHeight() { return layout().preferredHeight; }
    void SetLayoutDirty() { layoutStale_ = true; }

    void ApplyProperties(const Json& j) override;

  protected:
    Text(const Text& o);
    // After each rebuild; a subclass may change `result` and place children.
    virtual void OnLayoutBuilt(TextLayoutResult& /*result*/) {}

  public:
    Text() = default;

  private:
    std::string text_;
    std::string font_;
    int fontSize_ = 14;
    bool bold_ = false;
    bool richText_ = true;
    float lineSpacing_ = 1.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalOverflow hOverflow_ = HorizontalOverflow::Wrap;
    VerticalOverflow vOverflow_ = VerticalOverflow::Truncate;
    Color outlineColor_{0, 0, 0, 1};
    float outlineWidth_ = 0;

    TextLayoutResult layout_;
    bool layoutStale_ = true;
    Vec2 layoutSize_{-1, -1};
    Vec2 layoutPivot_{-1, -1};
    uint64_t layoutGen_ = 0;
};

}  // namespace tv
