// Text layout: wrapping, alignment, tags and placeholder positions.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/engine/sdl/render/TextLayout.h"

namespace tv {
namespace {

// The characters laid out (placeholders left out).
std::vector<uint32_t> Cps(const FontLayoutResult& r) {
    std::vector<uint32_t> v;
    for (const LaidBox& b : r.chars)
        if (b.quad < 0) v.push_back(b.cp);
    return v;
}

TextStyle Style(float w, float h, int size = 30) {
    TextStyle s;
    s.width = w;
    s.height = h;
    s.fontSize = size;
    return s;
}

TEST(RenderLayoutTest, TagsAreRemovedAndColourApplied) {
    FontLayoutResult r;
    LayoutText("A<color=#FF0000>红</color><b>B</b>", Style(400, 60), r);
    ASSERT_EQ(Cps(r), (std::vector<uint32_t>{U'A', U'红', U'B'}));
    EXPECT_EQ(r.chars[1].byteIndex, 16u);
    EXPECT_TRUE(r.chars[2].bold);
    ASSERT_EQ(r.glyphs.size(), 3u);
    EXPECT_EQ(r.glyphs[0].r, 255);
    EXPECT_EQ(r.glyphs[0].g, 255);
    EXPECT_EQ(r.glyphs[1].r, 255);
    EXPECT_EQ(r.glyphs[1].g, 0);
    EXPECT_EQ(r.glyphs[1].b, 0);
    EXPECT_EQ(r.glyphs[2].g, 255);  // colour closed before <b>
    EXPECT_EQ(r.lineCount, 1);
}

TEST(RenderLayoutTest, UnknownTagsAndPlainModeStayText) {
    FontLayoutResult r;
    LayoutText("<x>", Style(400, 60), r);
    EXPECT_EQ(Cps(r).size(), 3u);
    TextStyle plain = Style(400, 60);
    plain.richText = false;
    LayoutText("<b>", plain, r);
    EXPECT_EQ(Cps(r).size(), 3u);
}

TEST(RenderLayoutTest, CjkWrapsBetweenCharactersAndKeepsPunctuation) {
    FontLayoutResult r;
    TextStyle s = Style(100, 200);
    LayoutText("一二三四五六七八，九", s, r);
    EXPECT_GT(r.lineCount, 1);
    // The comma never starts a line.
    for (size_t i = 1; i < r.chars.size(); ++i)
        if (r.chars[i].cp == U'，') {
            EXPECT_EQ(r.chars[i].line, r.chars[i - 1].line);
        }
    // Every line fits the width.
    for (size_t i = 0; i < r.chars.size(); ++i) EXPECT_LE(r.chars[i].x + r.chars[i].w, 101.0f);
}

TEST(RenderLayoutTest, LatinWrapsAtSpaces) {
    FontLayoutResult r;
    LayoutText("aaa bbb ccc", Style(60, 200, 20), r);
    ASSERT_EQ(r.chars.size(), 11u);
    EXPECT_GE(r.lineCount, 2);
    // A word is never split: each 'b' shares a line with the other b's.
    EXPECT_EQ(r.chars[4].line, r.chars[6].line);
    EXPECT_EQ(r.chars[8].line, r.chars[10].line);
    EXPECT_EQ(r.chars[4].x, 0.0f);  // the second line starts with the word
}

// The text of each line, '\n' and trailing blanks left out.
std::vector<std::u32string> LineTexts(const FontLayoutResult& r) {
    std::vector<std::u32string> v(static_cast<size_t>(r.lineCount));
    for (const LaidBox& b : r.chars)
        if (b.quad < 0 && b.cp != '\n')
            v[static_cast<size_t>(b.line)] += static_cast<char32_t>(b.cp);
    for (auto& l : v)
        while (!l.empty() && l.back() == U' ') l.pop_back();
    return v;
}

// A width that holds the first `fit` characters of `text` on a line and not one more.
float WidthFor(const std::string& text, size_t fit) {
    TextStyle s = Style(10000, 200);
    s.wrap = false;
    FontLayoutResult r;
    LayoutText(text, s, r);
    return r.chars[fit - 1].x + r.chars[fit - 1].w + 0.5f;
}

TEST(RenderLayoutTest, AWrappedLastLineKeepsCompanyAndANumberItsCountWord) {
    struct Case {
        std::string text;
        size_t fit;  // characters the first line holds when wrapped greedily
        std::vector<std::u32string> lines;
    } cases[] = {
        {"相邻的产量倍数+1", 7, {U"相邻的产量", U"倍数+1"}},  // not "+1" alone
        {"连续选1张添加到卡组", 9, {U"连续选1张添加", U"到卡组"}},
        {"每消除1张自身", 4, {U"每消除", U"1张自身"}},    // "1" stays with "张"
        {"一二三四五六七", 4, {U"一二三四", U"五六七"}},  // three pieces: as it was
        {"一二三四五\n六", 5, {U"一二三四五", U"六"}},    // a line of its own by '\n'
        {"a bbbbbbbb cc", 10, {U"a bbbbbbbb", U"cc"}},    // the word would not fit
    };
    for (const Case& c : cases) {
        FontLayoutResult r;
        const float w = WidthFor(c.text, c.fit);
        LayoutText(c.text, Style(w, 400), r);
        EXPECT_EQ(LineTexts(r), c.lines) << c.text;
        for (const LaidBox& b : r.chars) {
            if (b.cp == ' ') continue;  // a blank may hang past the edge
            EXPECT_LE(b.x + b.w, w + 0.01f) << c.text;
        }
    }
}

TEST(RenderLayoutTest, NewlineAndNoWrap) {
    FontLayoutResult r;
    TextStyle s = Style(10, 200);
    s.wrap = false;
    LayoutText("一二三\n四", s, r);
    EXPECT_EQ(r.lineCount, 2);
    EXPECT_GT(r.contentWidth, 10.0f);
}

// The pixels of an inked glyph, row by row.
std::vector<uint32_t> Pixels(const Glyph& g) {
    std::vector<uint32_t> v;
    SDL_Surface* s = g.page->surface();
    for (int y = g.sy; y < g.sy + g.sh; ++y)
        for (int x = g.sx; x < g.sx + g.sw; ++x)
            v.push_back(static_cast<const uint32_t*>(s->pixels)[y * s->pitch / 4 + x]);
    return v;
}

TEST(RenderLayoutTest, GlyphPixelsComeWhenFirstInkedAndWeightsShareNothing) {
    Fonts fonts;
    if (!fonts.cjkAvailable()) GTEST_SKIP() << "CJK font not installed";
    FontLayoutResult r;
    LayoutText("荆 <b>谷</b>谷", Style(400, 60), r, fonts);
    ASSERT_EQ(r.glyphs.size(), 3u);  // the blank has nothing to draw
    EXPECT_TRUE(fonts.pages().empty());
    for (const LaidGlyph& g : r.glyphs) EXPECT_EQ(g.glyph->page, nullptr);
    const Glyph& bold = fonts.Ink(*r.glyphs[1].glyph);
    EXPECT_EQ(&bold, r.glyphs[1].glyph);
    ASSERT_NE(bold.page, nullptr);
    EXPECT_GT(bold.w, 0);
    EXPECT_GT(bold.h, 0);
    EXPECT_EQ(fonts.pages().size(), 1u);
    const int x = bold.sx;
    EXPECT_EQ(fonts.Ink(bold).sx, x);  // rendered once
    // Regular after bold on the one face: the same metrics and pixels as from fonts that never
    // drew a bold glyph.
    const Glyph& regular = fonts.Ink(*r.glyphs[2].glyph);
    ASSERT_NE(regular.page, nullptr);
    EXPECT_GT(bold.advance, regular.advance);
    Fonts fresh;
    const Glyph& plain = fresh.Ink(fresh.GetGlyph(U'谷', 30, false));
    ASSERT_NE(plain.page, nullptr);
    EXPECT_EQ(regular.advance, plain.advance);
    EXPECT_EQ(regular.sw, plain.sw);
    EXPECT_EQ(regular.sh, plain.sh);
    EXPECT_EQ(Pixels(regular), Pixels(plain));
    EXPECT_EQ(fonts.Metrics(30, false).height, fresh.Metrics(30, false).height);
    EXPECT_EQ(Pixels(bold), Pixels(fresh.Ink(fresh.GetGlyph(U'谷', 30, true))));
}

TEST(RenderLayoutTest, Alignment) {
    struct Case {
        int h, v;
        float expectX, expectY;  // of the only character, for a 30-unit box in 300×300
    };
    FontLayoutResult r;
    LayoutText("一", Style(300, 300), r);
    float w = r.chars[0].w, hgt = r.contentHeight;
    const Case cases[] = {
        {0, 0, 0, 0}, {1, 1, (300 - w) / 2, (300 - hgt) / 2}, {2, 2, 300 - w, 300 - hgt}};
    for (const Case& c : cases) {
        TextStyle s = Style(300, 300);
        s.hAlign = c.h;
        s.vAlign = c.v;
        LayoutText("一", s, r);
        EXPECT_NEAR(r.chars[0].x, c.expectX, 0.01f) << c.h;
        EXPECT_NEAR(r.chars[0].y, c.expectY, 0.01f) << c.v;
    }
}

TEST(RenderLayoutTest, QuadPlaceholdersAreReportedInOrder) {
    FontLayoutResult r;
    LayoutText("A<quad material=1 size=0050 width=2.000 />B<quad size=20 width=1 />",
               Style(400, 200), r);
    ASSERT_EQ(r.quads.size(), 2u);
    EXPECT_FLOAT_EQ(r.quads[0].w, 100.0f);
    EXPECT_FLOAT_EQ(r.quads[0].h, 50.0f);
    EXPECT_FLOAT_EQ(r.quads[1].w, 20.0f);
    ASSERT_EQ(Cps(r).size(), 2u);   // A and B only
    ASSERT_EQ(r.chars.size(), 4u);  // in text order: A, box, B, box
    EXPECT_EQ(r.chars[1].quad, 0);
    EXPECT_EQ(r.chars[3].quad, 1);
    EXPECT_EQ(r.quads[0].byteIndex, 1u);
    EXPECT_NEAR(r.quads[0].x, r.chars[0].x + r.chars[0].w, 0.01f);
    EXPECT_NEAR(r.chars[2].x, r.quads[0].x + 100, 0.01f);
    EXPECT_NEAR(r.quads[1].x, r.chars[2].x + r.chars[2].w, 0.01f);
    // The line grew to hold the 50-high box, and it sits on the line.
    EXPECT_GE(r.contentHeight, 50.0f);
    EXPECT_GE(r.quads[0].y, 0.0f);
}

TEST(RenderLayoutTest, TruncateDropsLinesBelowTheRectangle) {
    FontLayoutResult r;
    TextStyle s = Style(400, 40);
    s.truncate = true;
    LayoutText("一\n二\n三", s, r);
    EXPECT_EQ(r.lineCount, 3);
    EXPECT_TRUE(r.chars[0].visible);
    EXPECT_FALSE(r.chars.back().visible);
    EXPECT_EQ(r.glyphs.size(), 1u);
}

TEST(RenderLayoutTest, InvalidUtf8DoesNotStop) {
    FontLayoutResult r;
    LayoutText(std::string("a\xFF"
                           "b"),
               Style(400, 60), r);
    ASSERT_EQ(Cps(r).size(), 3u);
    EXPECT_EQ(Cps(r)[1], 0xFFFDu);
}

}  // namespace
}  // namespace tv
