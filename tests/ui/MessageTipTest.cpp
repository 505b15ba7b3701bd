/*
 * Drives a message box through one full life: shown, answered by a click, hidden, shown again with
 * new texts, closed and disposed. The fixture builds a small template from text and registers it
 * with MessageTip before the box is shown. The test then follows the same MessageTip and scene
 * object through both showings, checking that an answer reaches onComplete once and that reuse
 * leaves no stale entry among the hidden boxes.
 */
#include "ui/MessageTip.h"

#include "UIFixture.h"
#include "platform/engine/core/ViewTemplate.h"
#include "platform/engine/core/ui/Graphic.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"

namespace {

using uitest::UITest;

class MessageTipTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        LoadScene();
        box = tv::ViewTemplate::BuildFromText(R"({"name": "box", "children": [
            {"name": "Title", "components": [{"type": "Text"}]},
            {"name": "Content", "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
            {"name": "Buttons", "children": [
              {"name": "Ok", "components": [{"type": "Image"}, {"type": "Button"}],
               "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
              {"name": "No", "components": [{"type": "Image"}, {"type": "Button"}],
               "children": [{"name": "Text", "components": [{"type": "Text"}]}]}]}]})");
        MessageTip::msgBoxTemplate = box.get();
    }
    void TearDown() override {
        UITest::TearDown();
        // The static pointer does not own the template, so it is cleared here, before the box
        // member is destroyed with the fixture.
        MessageTip::msgBoxTemplate = nullptr;
    }
    std::unique_ptr<tv::SceneObject> box;
};

TEST_F(MessageTipTest, AnsweredBoxReportsOnceAndIsReusedHidden) {
    MessageTip& m = MessageTip::Show("标题", "内容", "好", "不");
    tv::SceneObject* obj = m.box();
    ASSERT_TRUE(obj);
    EXPECT_EQ(obj->name(), "标题");
    EXPECT_EQ(obj->Find("Content/Text")->GetComponent<tv::Text>()->text(), "内容");
    EXPECT_TRUE(m.MoveNext());
    std::vector<MessageTip::EventId> got;
    m.onComplete = [&](MessageTip::EventId id) { got.push_back(id); };
    ASSERT_TRUE(Click(obj->Find("Buttons/Ok")));
    EXPECT_TRUE(m.isOk());
    EXPECT_FALSE(m.MoveNext());
    EXPECT_FALSE(obj->activeSelf());
    // The late answer does not call onComplete again, yet it still replaces the stored result, so
    // isOk turns false.
    m.HandleEvent(1);
    EXPECT_EQ(got, std::vector<MessageTip::EventId>{MessageTip::EventId::Ok});
    EXPECT_FALSE(m.isOk());
    EXPECT_THROW(m.HandleEvent(2), std::out_of_range);

    MessageTip& again = MessageTip::Show("二", "再来", "好", "不");
    EXPECT_EQ(&again, &m);
    EXPECT_EQ(again.box(), obj);
    EXPECT_TRUE(MessageTip::hidden().empty());  // answered twice, listed once
    EXPECT_TRUE(obj->activeSelf());
    MessageTip::CloseAll();
    EXPECT_FALSE(again.MoveNext());
    MessageTip::Dispose();
    EXPECT_TRUE(MessageTip::hidden().empty());
}

}  // namespace
