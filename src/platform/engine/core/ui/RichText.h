#pragma once
// The rich-text tags, read in one place for the label and the renderer's layout:
//   <b> </b>  <i> </i>  <color=#RRGGBB> <color=#RRGGBBAA> <color=name> </color>
//   <size=N> </size>  <quad size=N width=R .../> (an inline box N high and N×R wide)
// Values may be quoted. Anything else, and a tag with a bad value, is not a tag: it shows as
// written.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tv {

enum class RichTagKind : uint8_t {
    Bold,
    EndBold,
    Italic,
    EndItalic,
    Color,
    EndColor,
    Size,
    EndSize,
    Quad
};

struct RichTag {
    RichTagKind kind = RichTagKind::Bold;
    size_t end = 0;        // the index just past the tag's '>'
    uint32_t rgba = 0;     // Color: 0xRRGGBBAA
    float size = 0;        // Size: the new size (> 0); Quad: the box height when hasSize
    bool hasSize = false;  // Quad: whether size= was given
    float widthRatio = 1;  // Quad: width= (1 when absent or bad)
};

// Reads the tag that starts at text[at] (a '<'); false when none starts there.
bool ReadRichTag(std::string_view text, size_t at, RichTag& tag);

}  // namespace tv
