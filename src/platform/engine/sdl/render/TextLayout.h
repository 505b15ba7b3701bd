#pragma once
// Rich-text layout: wrap, alignment, <color=#RRGGBB[AA]>, <b>, <i>, <size=N> and the inline
// placeholder <quad size=N width=R .../> (an empty box N high and N×R wide). Reports where every
// character and every placeholder landed. Coordinates are design units from the top-left of the
// label's rectangle, y down. The result keeps its storage between calls.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/sdl/render/Fonts.h"

namespace tv {

struct TextStyle {
    float width = 160, height = 30;  // the label's rectangle
    int fontSize = 30;
    bool bold = false;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool richText = true;
    bool wrap = true;       // horizontal overflow: wrap (else one line per '\n')
    bool truncate = false;  // vertical overflow: drop lines below the rectangle
    float lineSpacing = 1.0f;
    int hAlign = 0;  // 0 left, 1 centre, 2 right
    int vAlign = 0;  // 0 top, 1 middle, 2 bottom
};

struct LaidGlyph {
    const Glyph* glyph = nullptr;  // its pixels and size come with Fonts::Ink
    float x = 0, y = 0;            // top-left of the drawn box
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool base = true;  // in the style's colour (no <color> tag), so a new colour needs no relayout
};

struct LaidBox {
    float x = 0, y = 0, w = 0, h = 0;
    int line = 0;
    bool visible = true;     // false when the line was truncated away
    uint32_t cp = 0;         // the character (0 for a placeholder)
    uint32_t byteIndex = 0;  // where it starts in the source text
    int quad = -1;           // index of the placeholder it is, or -1
    bool bold = false;
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct FontLayoutResult {
    std::vector<LaidGlyph> glyphs;  // what to draw
    std::vector<LaidBox> chars;     // characters and placeholders in text order (tags removed)
    std::vector<LaidBox> quads;     // one per placeholder, in tag order
    float contentWidth = 0, contentHeight = 0;  // the widest line, the height of all lines
    int lineCount = 0;
    void Clear();
};

// Lays `text` out in `style`; fills `out`, reusing its storage.
void LayoutText(std::string_view text, const TextStyle& style, FontLayoutResult& out,
                Fonts& fonts = Fonts::Ins());

// Decodes one UTF-8 codepoint at `i` (advancing it); invalid bytes give U+FFFD.
uint32_t DecodeUtf8(std::string_view s, size_t& i);

}  // namespace tv
