/*
 * Checks rich text reading at two levels. Single tags are read at a given offset from a table of
 * accepted and refused spellings, and a whole string is then split into styled spans. For a tag,
 * the yes-or-no answer is compared first, and the output fields count only when the tag was
 * accepted.
 */
#include "platform/engine/core/ui/RichText.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/core/ui/Text.h"

using namespace tv;

TEST(RichTextTest, ReadsEachTagAndRefusesBadOnes) {
    struct Case {
        const char* text;
        bool tag;
        RichTagKind kind;
        uint32_t rgba;
        float size;
        float widthRatio;
    };
    // Six colour digits get an opaque alpha, so #FF0000 reads as 0xFF0000FF, while eight digits
    // are taken whole. A quad without a usable width keeps the ratio 1, as width=wide shows.
    const Case cases[] = {
        {"<b>x", true, RichTagKind::Bold, 0, 0, 1},
        {"</i>", true, RichTagKind::EndItalic, 0, 0, 1},
        {"<color=#FF0000>", true, RichTagKind::Color, 0xFF0000FF, 0, 1},
        {"<color=#11223344>", true, RichTagKind::Color, 0x11223344, 0, 1},
        {"<color='gray'>", true, RichTagKind::Color, 0x808080FF, 0, 1},
        {"<size=\"24\">", true, RichTagKind::Size, 0, 24, 1},
        {"<quad material=1 size=0050 width=2.000 />", true, RichTagKind::Quad, 0, 50, 2},
        {"<quad/>", true, RichTagKind::Quad, 0, 0, 1},
        {"<quad size=40 width=wide/>", true, RichTagKind::Quad, 0, 40, 1},
        {"<color=FF0000>", false, {}, 0, 0, 1},  // a colour needs its '#'
        {"<color=#FF00>", false, {}, 0, 0, 1},
        {"<size=0>", false, {}, 0, 0, 1},
        {"<size=12px>", false, {}, 0, 0, 1},
        {"<quadrant>", false, {}, 0, 0, 1},
        {"<u>", false, {}, 0, 0, 1},
        {"<b", false, {}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        RichTag t;
        ASSERT_EQ(ReadRichTag(c.text, 0, t), c.tag) << c.text;
        // A refused row stops here, so its remaining columns are fillers.
        if (!c.tag) continue;
        EXPECT_EQ(t.kind, c.kind) << c.text;
        EXPECT_EQ(t.end, std::string(c.text).find('>') + 1) << c.text;
        if (c.kind == RichTagKind::Color) {
            EXPECT_EQ(t.rgba, c.rgba) << c.text;
        }
        if (c.kind == RichTagKind::Size || c.kind == RichTagKind::Quad) {
            EXPECT_FLOAT_EQ(t.size, c.size) << c.text;
            EXPECT_FLOAT_EQ(t.widthRatio, c.widthRatio) << c.text;
        }
    }
    RichTag t;
    EXPECT_TRUE(ReadRichTag("ab<b>", 2, t));
    // The end is counted from the start of the string, not from the offset: 2 plus the three
    // characters of <b> gives 5.
    EXPECT_EQ(t.end, 5u);
    EXPECT_FALSE(ReadRichTag("ab<b>", 0, t));  // no tag starts there
}

// The label drops every tag the renderer understands, so both see the same characters.
TEST(RichTextTest, TheLabelDropsTheRenderersTags) {
    std::vector<RichSpan> spans;
    ParseRichText("<size=40>大<i>字</i></size><color=red>红</color>", Color::white(), false, true,
                  spans);
    std::string shown;
    for (const RichSpan& s : spans) shown += s.text;
    EXPECT_EQ(shown, "大字红");
    ASSERT_FALSE(spans.empty());
    EXPECT_EQ(spans.back().color, Color::red());
}
