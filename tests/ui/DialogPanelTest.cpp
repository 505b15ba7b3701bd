/*
 * Drives a bare DialogPanel subclass through opening, closing and reopening, checking its active
 * state, its scale and the pooled mask behind it. The fixture loads the scene and gets the dialog
 * from UIMgr; the tests then call PopUp, CloseView or OnExit and use Run to let time pass between
 * steps.
 */
#include "ui/DialogPanel.h"

#include "UIFixture.h"
#include "ui/UIMgr.h"

namespace {

using uitest::ButtonJson;
using uitest::UITest;

// A dialog with a close button and nothing of its own.
class TestDialog : public DialogPanel {
    TV_COMPONENT(TestDialog)
  public:
    TestDialog() = default;
};

class DialogPanelTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        tv::ComponentRegistry::Ins().Register<TestDialog>();
        PanelTemplate("TestDialog", R"([{"type": "Image"}, {"type": "TestDialog"}])",
                      "[" + ButtonJson("CloseBtn", "[0, -120, 0]") + "]");
        LoadScene();
        dlg = UIMgr::GU<TestDialog>();
        // A fatal failure in SetUp skips the test body, so the tests can use dlg without checking
        // it.
        ASSERT_TRUE(dlg);
    }
    float scale() const { return dlg->transform().localScale().x; }
    size_t liveMasks() { return pool().liveCount(); }
    TestDialog* dlg = nullptr;
};

TEST_F(DialogPanelTest, OpensOverOneMaskWhateverTheOpeningsAndReturnsItOnce) {
    dlg->PopUp(std::any());
    tv::SceneObject* first = dlg->mask();
    ASSERT_TRUE(first);
    dlg->PopUp(std::any());  // again while open
    EXPECT_EQ(liveMasks(), 1u);
    tv::SceneObject* mask = dlg->mask();
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->name(), DialogPanel::BLK_MSK);
    // The newest dialog is on top, over its own mask.
    tv::SceneObject* layer = UIMgr::Ins().dialogUI.get();
    EXPECT_EQ(layer->GetChild(layer->childCount() - 1), &dlg->gameObject());
    EXPECT_EQ(layer->GetChild(layer->childCount() - 2), mask);

    // Counting from here, two exits must add exactly one despawn: the second has no mask left to
    // return.
    const size_t despawns = pool().despawnCount();
    dlg->OnExit();
    dlg->OnExit();
    EXPECT_EQ(pool().despawnCount(), despawns + 1);
    EXPECT_EQ(liveMasks(), 0u);
    EXPECT_FALSE(dlg->gameObject().activeSelf());
}

TEST_F(DialogPanelTest, ClosedWithoutOpeningHasNoMaskToReturn) {
    dlg->OnExit();
    // Compared with zero, not a baseline, so SetUp must not despawn anything either.
    EXPECT_EQ(pool().despawnCount(), 0u);
}

// The opening bounce runs on real time, the close on game time.
TEST_F(DialogPanelTest, OpensAtTheSameSpeedAndClosesFasterAtTimeScaleFour) {
    clock().timeScale(4);
    dlg->PopUp(std::any());
    // No time has run yet, so PopUp itself must set the starting scale.
    EXPECT_FLOAT_EQ(scale(), 0.8f);
    Run(0.15);
    EXPECT_TRUE(tv::Tweens::IsTweening(&dlg->transform()));  // still bouncing after 0.6 s of game
    // 0.35 s of real time in total, by which the bounce must have ended.
    Run(0.2);
    EXPECT_FLOAT_EQ(scale(), 1.0f);

    dlg->CloseView();
    Run(0.1);  // 0.4 s of game time: the 0.2 s shrink is over
    EXPECT_FALSE(dlg->gameObject().activeSelf());
    EXPECT_EQ(liveMasks(), 0u);

    clock().timeScale(1);
    dlg->PopUp(std::any());
    Run(0.35);
    dlg->CloseView();
    // Half of the 0.2 s shrink at normal speed; the next 0.12 s makes 0.22 s and passes its end.
    Run(0.1);
    EXPECT_TRUE(dlg->gameObject().activeSelf());
    Run(0.12);
    EXPECT_FALSE(dlg->gameObject().activeSelf());
}

TEST_F(DialogPanelTest, ButtonNamedCloseBtnClosesTheDialog) {
    dlg->PopUp(std::any());
    Run(0.35);
    ASSERT_TRUE(Click(dlg->gameObject().Find("CloseBtn")));
    Run(0.25);
    EXPECT_FALSE(dlg->gameObject().activeSelf());
    EXPECT_EQ(liveMasks(), 0u);
}

TEST_F(DialogPanelTest, OpeningDuringTheShrinkKeepsTheNewOpening) {
    dlg->PopUp(std::any());
    Run(0.35);
    dlg->CloseView();
    Run(0.1);
    dlg->PopUp(std::any());
    // Long enough to outlast both the 0.1 s left of the old shrink and the new bounce, so a
    // leftover close would show as an inactive dialog or a missing mask.
    Run(0.4);
    EXPECT_TRUE(dlg->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_EQ(liveMasks(), 1u);
}

}  // namespace
