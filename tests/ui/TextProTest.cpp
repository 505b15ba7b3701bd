// Inline images of rich-text labels, measured against the real font layout.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/ViewTemplate.h"
#include "platform/engine/core/ui/EventSystem.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/sdl/render/FontTextLayout.h"
#include "platform/engine/sdl/render/Fonts.h"
#include "platform/engine/sdl/render/Resources.h"
#include "ui/SerializationDict.h"
#include "ui/TextPro.h"
#include "ui/TextProQuad.h"

using namespace tv;

namespace {

// Widths and heights with simple ratios: x is 2 to 1, wide is 5 to 1 and broader than the 400-unit
// label it is tried in, tall is 1 to 5 and higher than the 500 its case expects.
const std::map<std::string, Vec2> kPictures = {
    {"T/x", {100, 50}}, {"T/wide", {1000, 200}}, {"T/tall", {200, 1000}}};

// The helpers read their values through the label stored here, so a test that builds its object
// from a template must set label itself before calling them.
class TextProTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetEngine();
        InstallRenderServices();
        // The expected positions are computed from real glyph advances, so the tests mean nothing
        // without the font. The skip leaves SetUp early, yet TearDown still runs.
        if (!Fonts::Ins().cjkAvailable()) GTEST_SKIP() << "CJK font not installed";
        // Test pictures of fixed sizes; every other picture from the resource loader.
        Image::SetSpriteSizeProvider([](const std::string& path) -> std::optional<Vec2> {
            auto it = kPictures.find(path);
            if (it != kPictures.end()) return it->second;
            PictureRef p = Resources::Ins().LoadPicture(path);
            // No size is reported for a picture that cannot be loaded. The food icon goes through
            // this branch, so tests read its size back instead of assuming one.
            if (!p) return std::nullopt;
            return Vec2(static_cast<float>(p->width()), static_cast<float>(p->height()));
        });
        TextProQuad::RegisterTypes();
    }
    void TearDown() override {
        ResetEngine();
        UninstallRenderServices();
    }

    // An inactive label of width `w` and font size `size`, upper-left aligned; Show() shows it.
    TextProQuad* Label(float w, int size, std::string text) {
        SceneObject* o = SceneObject::Create("tipTxt");
        // Kept inactive while it is built, so that the text and sprites are in place before the
        // label is first shown and its tags are processed.
        o->SetActive(false);
        o->transform().sizeDelta({w, 300});
        // Every call overwrites label and quad. A test that needs several labels in turn destroys
        // the old object before asking for the next.
        label = o->AddComponent<TextPro>();
        label->fontSize(size);
        label->alignment(TextAnchor::UpperLeft);
        label->verticalOverflow(VerticalOverflow::Overflow);
        label->text(std::move(text));
        quad = o->AddComponent<TextProQuad>();
        for (auto& [name, path] : std::map<std::string, std::string>{
                 {"x", "T/x"}, {"wide", "T/wide"}, {"tall", "T/tall"}, {"food", "Img/ico/food"}})
            quad->spriteDict.insert_or_assign(name, Sprite(path));
        return quad;
    }
    // The tick is the one in which a newly shown label has its tags replaced; text read between
    // SetActive(true) and that tick still holds them.
    void Show() {
        label->gameObject().SetActive(true);
        Frame();
    }
    void Frame() { Scene::Ins().Tick(1.0 / 60); }
    // Uses the label's current font size, so label must be set first. The value comes from the
    // same font service as the layout under test.
    float Adv(uint32_t cp) { return Fonts::Ins().GetGlyph(cp, label->fontSize(), false).advance; }
    float Left() { return label->transform().rect().x; }
    // The y axis points up and rect().y is the bottom edge, so the height is added to reach the
    // top.
    float Top() { return label->transform().rect().y + label->transform().rect().height; }
    // Images are the label's only children and are numbered in tag order, so index 1 is the
    // picture of the second tag that was recognised.
    SceneObject* Img(size_t i) { return label->gameObject().GetChild(i); }
    // This is the centre of the image; tests add or take off half the size to get an edge.
    Vec2 Pos(size_t i) {
        Vec3 p = Img(i)->transform().localPosition();
        return {p.x, p.y};
    }
    Vec2 Size(size_t i) { return Img(i)->transform().size(); }
    // Images no longer needed are hidden and kept for reuse, so childCount() can be larger than
    // the number of pictures shown.
    size_t ActiveImages() {
        size_t n = 0;
        for (size_t i = 0; i < label->gameObject().childCount(); ++i)
            n += Img(i)->activeSelf() ? 1 : 0;
        return n;
    }

    // Neither pointer owns its object. Both dangle once the object is destroyed, until Label()
    // sets them again.
    TextPro* label = nullptr;
    TextProQuad* quad = nullptr;
};

// The placeholder that replaces a tag: size is the picture's height in four digits and width is
// its width divided by its height. A picture of 100 by 50 gives 0050 and 2.000.
std::string Quad(const char* size, const char* width) {
    return std::string("<quad material=1 size=") + size + " width=" + width + " />";
}

TEST_F(TextProTest, SeveralTagsOnOneLineSitOnTheBaselineAfterTheirText) {
    Label(400, 60, "A[x]B[food]C");
    label->gameObject().SetActive(true);
    EXPECT_EQ(label->text(), "A[x]B[food]C");  // processed in the frame after being shown
    Frame();
    // Taken from the laid-out image because the icon's real size comes from its file; the expected
    // placeholder and positions below are derived from it.
    const Vec2 food = Size(1);
    ASSERT_GT(food.y, 0);
    EXPECT_EQ(label->text(),
              "A" + Quad("0050", "2.000") + "B" +
                  Quad(Fmt("{0:0000}", food.y).c_str(), Fmt("{0:0.000}", food.x / food.y).c_str()) +
                  "C");
    EXPECT_EQ(quad->OriginalText(), "A[x]B[food]C");
    ASSERT_EQ(ActiveImages(), 2u);
    EXPECT_EQ(Img(0)->name(), "Image-x");
    EXPECT_EQ(Img(1)->name(), "Image-food");
    EXPECT_EQ(Img(1)->GetComponent<Image>()->sprite(), "Img/ico/food");
    EXPECT_EQ(Size(0), Vec2(100, 50));
    // x: each image starts where the text before it ends.
    const float x0 = Left() + Adv('A');
    // The picture is 100 wide, so its centre lies 50 to the right of the end of the A.
    EXPECT_NEAR(Pos(0).x, x0 + 50, 0.01);
    // The second picture starts after the A, the first picture's full 100 and the B; half its own
    // width leads to its centre.
    EXPECT_NEAR(Pos(1).x, x0 + 100 + Adv('B') + food.x / 2, 0.05);
    // y: both stand on the one baseline, under the tallest of the font and the pictures.
    const float ascent =
        std::max({Fonts::Ins().Metrics(60, false).ascent, 50.0f, std::round(food.y)});
    // Taking 25, half the height of 50, from the centre gives the bottom edge, which must lie one
    // ascent below the label's top.
    EXPECT_NEAR(Pos(0).y - 25, Top() - ascent, 0.01);
    EXPECT_NEAR(Pos(1).y - food.y / 2, Top() - ascent, 0.05);
    // The placeholders' own quads are collapsed.
    for (const GlyphQuad& g : label->layout().glyphs)
        if (g.placeholder >= 0) {
            // With corners 0 and 1 both on corner 3 the quad has no area, so nothing is drawn for
            // the placeholder under the picture.
            EXPECT_EQ(g.corners[0], g.corners[3]);
            EXPECT_EQ(g.corners[1], g.corners[3]);
        }
}

TEST_F(TextProTest, PictureSizesFollowFontSizeAndLimits) {
    struct Case {
        int fontSize;
        const char* tag;
        Vec2 size;
        std::string placeholder;
    };
    // At font size 60 a picture keeps its size and at 30 it is halved, so x becomes 50 by 25. The
    // wide one is cut from 1000 to 400, the label's width, a factor of 0.4 that also takes 200 to
    // 80. The tall one goes from 1000 to 500, so 200 becomes 100. The ratio is kept in each case.
    const Case cases[] = {
        {60, "[x]", {100, 50}, Quad("0050", "2.000")},
        {30, "[x]", {50, 25}, Quad("0025", "2.000")},
        {60, "[wide]", {400, 80}, Quad("0080", "5.000")},
        {60, "[tall]", {100, 500}, Quad("0500", "0.200")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.fontSize));
        Label(400, c.fontSize, "");
        // Processes the text at once, even on an inactive label, so the results can be checked
        // without a tick.
        quad->SetTextProText(std::string("A") + c.tag + "B");
        EXPECT_EQ(label->text(), "A" + c.placeholder + "B");
        ASSERT_EQ(label->spriteInfoList.size(), 1u);
        EXPECT_EQ(label->spriteInfoList[0].size, c.size);
        EXPECT_EQ(Size(0), c.size);
        // Removes this case's label before the next call of Label() replaces the pointers to it.
        SceneObject::Destroy(&label->gameObject());
        Frame();
    }
}

TEST_F(TextProTest, AWrappedTagGoesToTheNextLineWithItsImage) {
    // Eight full-width characters at size 30 need about 240 units but the label has 200, so the
    // text breaks before the tag is reached.
    Label(200, 30, "一二三四五六七八[x]");
    Show();
    Frame();
    ASSERT_EQ(ActiveImages(), 1u);
    EXPECT_EQ(Size(0), Vec2(50, 25));
    const TextLayoutResult& lay = label->layout();
    ASSERT_EQ(lay.lineCount, 2);
    // The box of the character just before the placeholder, on the second line.
    const GlyphQuad* before = nullptr;
    const GlyphQuad* first = &lay.glyphs.front();
    // The tag comes last in the text, so the last glyph that is not a placeholder is the character
    // right before the image.
    for (const GlyphQuad& g : lay.glyphs)
        if (g.placeholder < 0) before = &g;
    ASSERT_NE(before, nullptr);
    // Corner 0 is at the top of a glyph box and corner 3 at the bottom; with y pointing up, a
    // smaller y means a lower line.
    EXPECT_LT(before->corners[0].y, first->corners[3].y + 0.01f);  // below the first line
    // Half of 50 by 25 is taken off the centre to get the left and bottom edges.
    const float imgLeft = Pos(0).x - 25, imgBottom = Pos(0).y - 12.5f;
    EXPECT_NEAR(imgLeft, before->corners[1].x, 0.01);
    // The second line starts at the left edge: two characters, then the image.
    int perLine = 0;
    // Counts the glyphs whose top equals that of the first one, which gives the length of the
    // first line without fixing where the font makes it break.
    for (const GlyphQuad& g : lay.glyphs) perLine += g.corners[0].y == first->corners[0].y;
    // If six characters fit on the first line, two are left for the second and the image starts
    // two advances from the left edge.
    EXPECT_NEAR(imgLeft, Left() + Adv(U'七') * (8 - perLine), 0.01);
    // The image has to stay within the height of its neighbour's box; the small margins only
    // absorb float rounding.
    EXPECT_GE(imgBottom, before->corners[3].y - 0.01f);
    EXPECT_LE(imgBottom + 25, before->corners[0].y + 0.01f);
}

TEST_F(TextProTest, ACentredImageIsCentredInTheLabelAndEnlarged) {
    Label(400, 60, Quad("0050", "2.000"));
    label->gameObject().SetActive(true);
    // Added directly, without going through a tag. The third value asks for the centred, enlarged
    // form, and the placeholder already in the label's text gives the image its place.
    label->AddImage({Sprite("T/x"), {100, 50}, true, nullptr});
    // Images are positioned as part of the layout, so this call is needed before their transforms
    // are read.
    label->layout();
    // Placed at its placeholder, then moved by half the free width of the label.
    EXPECT_NEAR(Pos(0).x, Left() + 50 + (400 - 100) * 0.5f, 0.01);
    EXPECT_NEAR(Pos(0).x, 0, 0.01);  // the label's centre
    EXPECT_FLOAT_EQ(Img(0)->transform().localScale().x, 1.35f);
    EXPECT_FLOAT_EQ(Img(0)->transform().localScale().y, 1.35f);
    // Reused for an ordinary image, the child gets its own scale back.
    label->ClearImages();
    label->AddImage({Sprite("T/x"), {100, 50}, false, nullptr});
    label->layout();
    EXPECT_FLOAT_EQ(Img(0)->transform().localScale().x, 1.0f);
    // Without centring only the 50 from the left edge remains.
    EXPECT_NEAR(Pos(0).x, Left() + 50, 0.01);
}

TEST_F(TextProTest, AnUnknownTagStaysTextAndTheImageFollowsIt) {
    // No sprite is registered under nope, so that tag has no picture to become.
    Label(600, 30, "A[nope]B[x]");
    Show();
    Frame();
    EXPECT_EQ(label->text(), "A[nope]B" + Quad("0025", "2.000"));
    ASSERT_EQ(ActiveImages(), 1u);
    float x = Left();
    // The brackets count as ordinary characters here, so all eight advances are summed to find
    // where the image starts.
    for (char32_t c : std::u32string(U"A[nope]B")) x += Adv(c);
    EXPECT_NEAR(Pos(0).x, x + 25, 0.01);
}

TEST_F(TextProTest, UntaggedTextIsSetUnchangedAndHidesEveryImage) {
    Label(400, 30, "");
    // Creates the two image children that the rest of the test expects to be hidden and later
    // reused.
    quad->SetTextProText("[x][food]");
    ASSERT_EQ(ActiveImages(), 2u);
    // Covers text without tags, unknown names with and without a second part, and a bracket
    // missing at either end.
    for (const char* t : {"plain", "[nope] and [other, ev]", "[x", "x]"}) {
        SCOPED_TRACE(t);
        quad->SetTextProText(t);
        EXPECT_EQ(label->text(), t);
        EXPECT_EQ(ActiveImages(), 0u);
        EXPECT_TRUE(label->spriteInfoList.empty());
    }
    // The processed form holds no tags any more: processing it again hides the images.
    quad->SetTextProText("[x]");
    const std::string processed = label->text();
    quad->SetTextProText(processed);
    EXPECT_EQ(label->text(), processed);
    EXPECT_EQ(ActiveImages(), 0u);
    // Images are reused: a second picture text makes no new child.
    quad->SetTextProText("[x][x]");
    // Two children were made for the first text. The second of them showed food and now shows x,
    // so a child is not tied to one sprite.
    EXPECT_EQ(label->gameObject().childCount(), 2u);
    EXPECT_EQ(ActiveImages(), 2u);
}

TEST_F(TextProTest, TextSetWhileVisibleIsNotProcessedUntilShownAgain) {
    Label(400, 30, "[x]");
    Show();
    Frame();
    ASSERT_EQ(ActiveImages(), 1u);
    // Sets the raw text directly on the label, past SetTextProText, so no processing is started by
    // the call.
    label->text("B[x]C[x]");
    // Several ticks show that the tags are really left alone and not just handled a frame or two
    // later.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(label->text(), "B[x]C[x]");
    // Being shown again is what starts the processing, so the label has to be hidden first.
    label->gameObject().SetActive(false);
    Show();
    Frame();
    EXPECT_EQ(label->text(), "B" + Quad("0025", "2.000") + "C" + Quad("0025", "2.000"));
    EXPECT_EQ(ActiveImages(), 2u);
}

TEST_F(TextProTest, ALabelShownAgainKeepsItsPictures) {
    // Processed at once while visible (as a list cell filled anew does), then hidden and shown.
    Label(400, 30, "");
    Show();
    quad->SetTextProText("A[x]B");
    const std::string processed = label->text();
    ASSERT_EQ(ActiveImages(), 1u);
    for (int round = 0; round < 2; ++round) {
        // The stored text now holds placeholders and no tags. Processing that text again would
        // hide the picture, as the test of untagged text shows, so showing the label must not
        // treat it as new input.
        label->gameObject().SetActive(false);
        Show();
        Frame();
        EXPECT_EQ(label->text(), processed);
        EXPECT_EQ(ActiveImages(), 1u);
    }
    // The tagged form is kept apart from the label's text and survives both rounds.
    EXPECT_EQ(quad->OriginalText(), "A[x]B");
}

TEST_F(TextProTest, ClickEventsRunTheirEventAndAMissingOneLogs) {
    Label(400, 30, "");
    label->gameObject().SetActive(true);
    int runs = 0;
    Image* during = nullptr;
    TemplateEvent ev;
    // The event is filed under the sprite's name. The second part of a tag asks for a click but is
    // not the key: x is found here although the tag says tap.
    quad->eventDict.insert_or_assign("x", ev);
    // The listener is added to the entry inside the dictionary, since that is the one a click
    // looks up.
    quad->eventDict.find("x")->second.listeners.Add([&] {
        ++runs;
        // Read inside the event because the clicked image is only set while the event runs;
        // afterwards it is null again.
        during = label->CurrentClickImage;
    });
    LogCapture log;
    // The spaces around food do not stop its sprite from being found, but the error message
    // repeats both parts with their spaces.
    quad->SetTextProText("[x, tap][ food , tap ]");
    EXPECT_TRUE(log.containsAt(
        LogLevel::Error, "TextProQuad(tipTxt) cannot found the Sprite( food ) event =  tap ."));
    ASSERT_EQ(ActiveImages(), 2u);
    Button* btn = Img(0)->GetComponent<Button>();
    ASSERT_NE(btn, nullptr);
    // With no event under food the picture is still shown, only without a button.
    EXPECT_EQ(Img(1)->GetComponent<Button>(), nullptr);
    btn->Press();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(during, Img(0)->GetComponent<Image>());
    EXPECT_EQ(label->CurrentClickImage, nullptr);
    // Without a second part the same image gets no click, and its button goes.
    quad->SetTextProText("[x]");
    // The button is checked for after a tick, not straight after the text is set.
    Frame();
    EXPECT_EQ(Img(0)->GetComponent<Button>(), nullptr);
}

TEST_F(TextProTest, StartEnforcesWrapAndOverflow) {
    Label(400, 30, "");
    label->horizontalOverflow(HorizontalOverflow::Overflow);
    label->verticalOverflow(VerticalOverflow::Truncate);
    // Capturing has to begin before Show(), because the warnings are written while the label
    // starts.
    LogCapture log;
    Show();
    EXPECT_EQ(label->horizontalOverflow(), HorizontalOverflow::Wrap);
    EXPECT_EQ(label->verticalOverflow(), VerticalOverflow::Overflow);
    EXPECT_TRUE(
        log.containsAt(LogLevel::Warning, "TextPro needs set [horizontalOverflow] to [Wrap]."));
    EXPECT_TRUE(log.containsAt(LogLevel::Warning,
                               "TextPro needs set [verticalOverflow] to [Overflow].This can block "
                               "<quad/> height caculation error in some cases. "));
}

TEST_F(TextProTest, TemplatesGiveThePicturesByNameOrTheWholeIconTable) {
    // Only values are stored for spriteDict, so the key x has to come from the path T/x. With
    // iconSprites the icons are added beside it, which is how food and wheat are known.
    auto root = ViewTemplate::BuildFromText(R"({"name": "tip", "rect": {"size": [400, 100]},
        "components": [
          {"type": "TextPro", "text": "[food]吃[x]", "fontSize": 30, "verticalOverflow": "Overflow"},
          {"type": "TextProQuad", "iconSprites": true,
           "spriteDict": {"serializationValues": ["T/x"]}}]})");
    SceneObject* o = SceneObject::Attach(std::move(root), nullptr);
    auto* q = o->GetComponent<TextProQuad>();
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(q->spriteDict.contains("x"));
    EXPECT_TRUE(q->spriteDict.contains("wheat"));
    // The tags are processed by ticks here too; the dictionaries above were already filled when
    // the object was attached.
    Frame();
    Frame();
    label = o->GetComponent<TextPro>();
    ASSERT_EQ(ActiveImages(), 2u);
    EXPECT_EQ(Img(0)->GetComponent<Image>()->sprite(), "Img/ico/food");
    EXPECT_EQ(Img(1)->name(), "Image-x");
}

TEST_F(TextProTest, StoredEventCallsRunTheirHandlersOnClick) {
    // Each handler is named as component and method, and TextProQuadEvent sits on the same object.
    // The events are again keyed by sprite name: x runs Emoji3 and Emoji_4 runs Emoji4.
    auto root = ViewTemplate::BuildFromText(R"({"name": "tip", "rect": {"size": [400, 100]},
        "components": [
          {"type": "TextPro", "text": "A[x, swap]", "fontSize": 30, "verticalOverflow": "Overflow"},
          {"type": "TextProQuad",
           "spriteDict": {"serializationKeys": ["x", "Emoji_4"],
                          "serializationValues": ["T/x", "T/wide"]},
           "eventDict": {"serializationKeys": ["x", "Emoji_4"], "serializationValues": [
             {"calls": [{"handler": "TextProQuadEvent.Emoji3"}]},
             {"calls": [{"handler": "TextProQuadEvent.Emoji4"}]}]}},
          {"type": "TextProQuadEvent"}]})");
    SceneObject* o = SceneObject::Attach(std::move(root), nullptr);
    label = o->GetComponent<TextPro>();
    quad = o->GetComponent<TextProQuad>();
    Frame();
    ASSERT_EQ(ActiveImages(), 1u);
    Img(0)->GetComponent<Button>()->Press();  // Emoji3: remember the text, show the other picture
    EXPECT_EQ(quad->OriginalText(), "[Emoji_4, Emoji4]");
    ASSERT_EQ(ActiveImages(), 1u);
    // The same child now carries the other picture, and its button must run that picture's event
    // on the next press.
    EXPECT_EQ(Img(0)->GetComponent<Image>()->sprite(), "T/wide");
    Img(0)->GetComponent<Button>()->Press();  // Emoji4: the remembered text comes back
    EXPECT_EQ(quad->OriginalText(), "A[x, swap]");
    EXPECT_EQ(Img(0)->GetComponent<Image>()->sprite(), "T/x");
}

TEST(SerializationDictTest, StoredFormsRebuildTheMap) {
    SerializationDict<std::string, int> d;
    d.Deserialize();  // no value array: nothing happens
    d.insert_or_assign("keep", 1);
    // Without stored values the map is left as it is, not emptied.
    d.Deserialize();
    EXPECT_TRUE(d.contains("keep"));
    // The first min(keys, values) pairs; a repeated key keeps the later value.
    d.serializationKeys = std::vector<std::string>{"a", "b", "a"};
    d.serializationValues = std::vector<int>{1, 2, 3, 4};
    d.Deserialize();
    // The pairs are a to 1, b to 2 and a to 3; the fourth value has no key and is dropped. A size
    // of 2 also shows that keep was replaced along with the old contents.
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d.at("a"), 3);
    EXPECT_EQ(d.at("b"), 2);
    // Keys from the values, resized to them.
    d.SetSerializationKeys([](const int& v) { return "k" + std::to_string(v); });
    EXPECT_EQ(*d.serializationKeys, (std::vector<std::string>{"k1", "k2", "k3", "k4"}));
    // A key array of the value count keeping the leading keys.
    d.serializationKeys = std::vector<std::string>{"p", "q", "r", "s", "t"};
    d.serializationValues = std::vector<int>{7, 8};
    // Five keys against two values are cut to the first two.
    d.SyncSerializationKeysAndValues();
    EXPECT_EQ(*d.serializationKeys, (std::vector<std::string>{"p", "q"}));
    d.serializationKeys = std::vector<std::string>{"p"};
    // One key against two values is filled up with a default key, here an empty string.
    d.SyncSerializationKeysAndValues();
    EXPECT_EQ(*d.serializationKeys, (std::vector<std::string>{"p", ""}));
    // Serialize writes the map in its order.
    d.clear();
    // Inserted against alphabetical order, so that the check below tells insertion order from
    // sorted order.
    d.insert_or_assign("z", 1);
    d.insert_or_assign("a", 2);
    d.Serialize();
    EXPECT_EQ(*d.serializationKeys, (std::vector<std::string>{"z", "a"}));
    EXPECT_EQ(*d.serializationValues, (std::vector<int>{1, 2}));
}

}  // namespace
