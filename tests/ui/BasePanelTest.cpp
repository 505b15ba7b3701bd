/*
 * Drives a panel built from a small JSON template with button clicks and checks that the clicks
 * reach one handler, that the press effect runs and ends, and that an app pause leaves the panel's
 * own state alone. The fixture registers ClickScreen, loads the scene, fetches the panel from
 * UIMgr and enters it, so each test starts with an open panel. Clicks pass through BasePanel into
 * the overridden handler, which logs button names for the tests to compare.
 */
#include "ui/BasePanel.h"

#include "UIFixture.h"
#include "platform/engine/core/ui/Graphic.h"
#include "platform/engine/core/ui/Selectable.h"
#include "ui/UIMgr.h"

namespace {

using uitest::ButtonJson;
using uitest::UITest;

class ClickScreen : public BasePanel {
    TV_COMPONENT(ClickScreen)
  public:
    ClickScreen() = default;
    std::vector<std::string> clicks;

  protected:
    void OnBtnClick() override {
        BasePanel::OnBtnClick();
        clicks.push_back(curClickBtn ? curClickBtn->name() : "<none>");
    }
};

class BasePanelTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        tv::ComponentRegistry::Ins().Register<ClickScreen>();
        // Two buttons share a name; one sits under an inactive child.
        PanelTemplate("ClickScreen", R"([{"type": "ClickScreen"}])",
                      "[" + ButtonJson("playBtn", "[0, 200, 0]") + "," +
                          ButtonJson("playBtn", "[0, 0, 0]") +
                          R"(, {"name": "more", "active": false, "children": [)" +
                          ButtonJson("setBtn") + "]}]",
                      "[720, 1280]");
        LoadScene();
        panel = UIMgr::GU<ClickScreen>();
        ASSERT_TRUE(panel);
        panel->OnEnter();
    }
    ClickScreen* panel = nullptr;
};

TEST_F(BasePanelTest, EveryButtonIsWiredAndTheFirstOfANameIsKept) {
    tv::SceneObject& root = panel->gameObject();
    // Three buttons exist but two share a name, which leaves two keys, playBtn and setBtn. The
    // count also shows that the button under the inactive child was found.
    ASSERT_EQ(panel->buttonDic().size(), 2u);
    EXPECT_EQ(&panel->buttonDic().at("playBtn")->gameObject(), root.GetChild(0));
    ASSERT_TRUE(Click(root.GetChild(0)));
    ASSERT_TRUE(Click(root.GetChild(1)));
    root.Find("more")->SetActive(true);
    ASSERT_TRUE(Click(root.Find("more/setBtn")));
    // playBtn appears twice: the second button of that name is left out of the dictionary but
    // still reports its clicks.
    EXPECT_EQ(panel->clicks, (std::vector<std::string>{"playBtn", "playBtn", "setBtn"}));
}

// 1.2 after 0.1 s and back to 1 after 0.2 s of real time, even with the game stopped.
TEST_F(BasePanelTest, PressEffectRunsOnRealTime) {
    // With game time stopped, an effect that ran on it would stay at scale 1 and miss the 1.2
    // peak.
    clock().timeScale(0);
    tv::SceneObject* btn = panel->gameObject().GetChild(0);
    ASSERT_TRUE(Click(btn));
    Run(0.1);
    EXPECT_NEAR(btn->transform().localScale().x, 1.2f, 0.01f);
    Run(0.1);
    EXPECT_NEAR(btn->transform().localScale().x, 1.0f, 0.01f);
    EXPECT_FALSE(tv::Tweens::IsTweening(&btn->transform()));
}

// The app going to the background is not the panel's own pause.
TEST_F(BasePanelTest, AppPauseAndResumeLeaveAnOpenPanelOpen) {
    scene().ApplicationPause(true);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    // The panel closes while the app is in the background; the resume that follows must not open
    // it again.
    panel->OnExit();
    scene().ApplicationPause(false);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(BasePanelTest, ClickWithoutSelectionPlaysNoEffect) {
    tv::EventSystem::Ins().SetSelectedGameObject(nullptr);
    // Press is called on the button itself, so the selection stays null when the handler runs.
    panel->buttonDic().at("playBtn")->Press();
    EXPECT_EQ(panel->clicks, std::vector<std::string>{"<none>"});
    EXPECT_EQ(tv::Tweens::ActiveCount(), 0u);
}

}  // namespace
