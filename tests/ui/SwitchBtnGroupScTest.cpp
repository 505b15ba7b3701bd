/*
 * Builds a group of three toggles from inline JSON, with either of two label component types, and
 * checks the texts the group hands out by child position and the colours that follow the toggles.
 * The group is made inactive, so a test can change its fields or toggles before SetActive starts
 * it. What the group does with a delay is seen after Run.
 */
#include "ui/SwitchBtnGroupSc.h"

#include "UIFixture.h"
#include "platform/engine/core/ViewTemplate.h"
#include "platform/engine/core/ui/Graphic.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"

namespace {

using uitest::UITest;

class SwitchBtnGroupScTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        LoadScene();
    }
    // The label type is spliced into the toggle's JSON, and the same toggle is used three times.
    // All three share the name "t", so tests reach them by index.
    tv::SceneObject* Group(const char* labelType) {
        std::string toggle = R"({"name": "t", "components": [{"type": "Image"},
            {"type": "Toggle", "group": ".."}, {"type": ")" +
                             std::string(labelType) +
                             R"(", "onTxtColor": "#FF0000", "offTxtColor": "#0000FF"}],
            "children": [{"name": "Text", "components": [{"type": "Text"}]}]})";
        auto tree = tv::ViewTemplate::BuildFromText(
            R"({"name": "group", "active": false, "components": [{"type": "ToggleGroup"},
                {"type": "SwitchBtnGroupSc", "btnNames": ["食物", "道具", "全部"]}],
                "children": [)" +
            toggle + "," + toggle + "," + toggle + "]}");
        return tv::SceneObject::Instantiate(*tree, UIMgr::Ins().NormalTf.get());
    }
    static tv::Text* Label(tv::SceneObject* g, size_t i) {
        return g->GetChild(i)->Find("Text")->GetComponent<tv::Text>();
    }
};

TEST_F(SwitchBtnGroupScTest, LabelsByPlaceAndTheFirstTogglePressedWhenShown) {
    tv::SceneObject* g = Group("ToggleBtnTxtSc");
    int ons = 0;
    g->SetActive(true);
    // Attached after SetActive yet in time to count the press, because the press comes with a
    // delay; a count of 1 also shows that it happens once.
    g->GetChild(0)->GetComponent<ToggleBtnTxtSc>()->onIsOn = [&](ToggleBtnTxtSc*) { ++ons; };
    EXPECT_EQ(Label(g, 0)->text(), "食物");
    EXPECT_EQ(Label(g, 2)->text(), "全部");
    // With game time stopped, a wait on scaled time would not end and the toggle would stay off.
    clock().timeScale(0);  // the press waits on real time
    Run(0.05);
    EXPECT_TRUE(g->GetChild(0)->GetComponent<tv::Toggle>()->isOn());
    EXPECT_EQ(ons, 1);
    EXPECT_EQ(Label(g, 0)->color(), tv::Color(1, 0, 0, 1));

    g->GetChild(1)->GetComponent<tv::Toggle>()->isOn(true);
    EXPECT_EQ(Label(g, 0)->color(), tv::Color(0, 0, 1, 1));
    EXPECT_EQ(Label(g, 1)->color(), tv::Color(1, 0, 0, 1));
}

TEST_F(SwitchBtnGroupScTest, AdvancedLabelsTakeTheShownStateAMomentLater) {
    tv::SceneObject* g = Group("ToggleBtnSc");
    // Without this the group would press its first toggle and undo the choice of the third one
    // made below. That choice is set without notifying, so the labels have to read the state
    // themselves.
    g->GetComponent<SwitchBtnGroupSc>()->clickFirstBtn = false;
    g->GetChild(2)->GetComponent<tv::Toggle>()->SetIsOnWithoutNotify(true);
    g->SetActive(true);
    EXPECT_EQ(Label(g, 1)->text(), "道具");
    Run(0.1);
    EXPECT_EQ(Label(g, 2)->color(), tv::Color(1, 0, 0, 1));
    EXPECT_EQ(Label(g, 0)->color(), tv::Color(0, 0, 1, 1));
}

}  // namespace
