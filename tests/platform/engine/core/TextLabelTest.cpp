#include <gmock/gmock.h>

#include "platform/engine/core/ui/Text.h"
#include "support/EngineFixture.h"

using namespace tv;

using TextLabelTest = EngineTest;

TEST_F(TextLabelTest, RichTextSpans) {
    std::vector<RichSpan> spans;
    const std::string src =
        "A<color=#FF0000>红<b>字</b></color><quad material=1 size=0050 width=2.000 />B<u>";
    ParseRichText(src, Color::white(), false, true, spans);
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[0].text, "A");
    EXPECT_EQ(spans[1].text, "红");
    EXPECT_EQ(spans[1].color, Color::red());
    EXPECT_FALSE(spans[1].bold);
    EXPECT_EQ(spans[2].text, "字");
    EXPECT_TRUE(spans[2].bold);
    EXPECT_TRUE(spans[3].isQuad);
    EXPECT_FLOAT_EQ(spans[3].quadHeight, 50);
    EXPECT_FLOAT_EQ(spans[3].quadWidth, 100);
    EXPECT_EQ(spans[4].text, "B<u>");  // unknown tags stay as written
    EXPECT_EQ(spans[4].source, src.find("B<u>"));
    EXPECT_EQ(spans[3].source, src.find("<quad"));
    ParseRichText("<b>x</b>", Color::white(), false, false, spans);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].text, "<b>x</b>");
}

// A label that records the placeholder boxes of each layout, as the rich text with icons does.
class QuadLabel : public Text {
    TV_COMPONENT(QuadLabel)
  public:
    QuadLabel() = default;
    std::vector<Rect> boxes;
    int builds = 0;

  protected:
    void OnLayoutBuilt(TextLayoutResult& r) override {
        ++builds;
        boxes = r.placeholders;
    }
};

TEST_F(TextLabelTest, FallbackLayoutPlacesCharactersAndPlaceholders) {
    SceneObject* o = SceneObject::Create("tip");
    o->transform().sizeDelta({400, 100});
    auto* t = o->AddComponent<QuadLabel>();
    t->fontSize(60);
    t->text("A<quad material=1 size=0050 width=2.000 />B");
    const TextLayoutResult& r = t->layout();
    ASSERT_EQ(r.glyphs.size(), 3u);
    EXPECT_EQ(r.glyphs[0].textIndex, 0u);
    EXPECT_EQ(r.glyphs[1].placeholder, 0);
    EXPECT_EQ(r.glyphs[2].textIndex, t->text().size() - 1);
    ASSERT_EQ(t->boxes.size(), 1u);
    // Upper-left alignment: A is 30 wide from the left edge (-200); the box follows it.
    EXPECT_FLOAT_EQ(t->boxes[0].x, -170);
    EXPECT_FLOAT_EQ(t->boxes[0].width, 100);
    EXPECT_FLOAT_EQ(t->boxes[0].height, 50);
    EXPECT_FLOAT_EQ(r.preferredWidth, 160);
    EXPECT_EQ(r.lineCount, 1);
    // Cached until something changes; a new width lays out again.
    t->layout();
    EXPECT_EQ(t->builds, 1);
    o->transform().sizeDelta({100, 300});
    EXPECT_EQ(t->layout().lineCount, 3);  // wraps at 100
    EXPECT_EQ(t->builds, 2);
    // The frame's layout pass runs it without any renderer.
    t->text("中文");
    scene().Tick(0.016);
    EXPECT_EQ(t->builds, 3);
}

TEST_F(TextLabelTest, AlignmentAndTruncation) {
    SceneObject* o = SceneObject::Create("l");
    o->transform().sizeDelta({200, 50});
    auto* t = o->AddComponent<Text>();
    t->fontSize(20);
    t->alignment(TextAnchor::MiddleCenter);
    t->text("ab");
    const TextLayoutResult& r = t->layout();
    ASSERT_EQ(r.runs.size(), 1u);
    EXPECT_FLOAT_EQ(r.runs[0].origin.x, -10);
    EXPECT_FLOAT_EQ(r.runs[0].origin.y, 12);
    t->text("一二三四五六七八九十一二");  // 12 wide characters: two lines of 10 + 2
    t->lineSpacing(1.5f);
    EXPECT_EQ(t->layout().lineCount, 1);  // the second line does not fit 50 high
    t->verticalOverflow(VerticalOverflow::Overflow);
    EXPECT_EQ(t->layout().lineCount, 2);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 72);
}
