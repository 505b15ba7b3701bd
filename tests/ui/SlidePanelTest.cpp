/*
 * Drives a small page derived from SlidePanel through opening and closing, reading its local x and
 * its lock between short stretches of run time. The fixture registers the page type, adds its
 * template and loads the scene before it asks UIMgr for the page, so a test starts with a live
 * page.
 */
#include "ui/SlidePanel.h"

#include "UIFixture.h"
#include "ui/UIMgr.h"

namespace {

using uitest::ButtonJson;
using uitest::UITest;

class TestPage : public SlidePanel {
    TV_COMPONENT(TestPage)
  public:
    TestPage() = default;
    // Starts true, so a close that does not reach OnExit fails the check as well.
    bool lockedAtExit = true;
    void OnExit() override {
        SlidePanel::OnExit();
        lockedAtExit = isAniLocking;
    }
};

class SlidePanelTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        tv::ComponentRegistry::Ins().Register<TestPage>();
        PanelTemplate("TestPage", R"([{"type": "Image"}, {"type": "TestPage"}])",
                      "[" + ButtonJson("CloseBtn", "[0, 500, 0]") + "]", "[720, 1280]");
        LoadScene();
        page = UIMgr::GU<TestPage>();
        ASSERT_TRUE(page);
    }
    float x() const { return page->transform().localPosition().x; }
    TestPage* page = nullptr;
};

TEST_F(SlidePanelTest, LockedFromTheSlideOutToOnExitAtTheSameSpeedAtAnyTimeScale) {
    // At scale 4 a 0.4 s slide on game time would be over after 0.1 s, so x still above 0.5 at 0.2
    // s shows that the slide follows real time.
    clock().timeScale(4);
    page->PopUp();
    EXPECT_FLOAT_EQ(x(), 720);
    Run(0.2);
    EXPECT_GT(x(), 0.5f);  // 0.4 s of real time to slide in
    Run(0.22);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_FALSE(page->locked());

    ASSERT_TRUE(Click(page->gameObject().Find("CloseBtn")));
    EXPECT_TRUE(page->locked());
    Run(0.15);
    EXPECT_TRUE(page->locked());
    EXPECT_TRUE(page->gameObject().activeSelf());
    Run(0.07);
    EXPECT_FALSE(page->gameObject().activeSelf());
    EXPECT_FALSE(page->locked());
    EXPECT_FALSE(page->lockedAtExit);
}

TEST_F(SlidePanelTest, OpeningAgainJumpsOffScreenAndSlidesIn) {
    page->PopUp();
    Run(0.5);
    page->PopUp();
    EXPECT_FLOAT_EQ(x(), 720);
    Run(0.45);
    EXPECT_FLOAT_EQ(x(), 0);
}

}  // namespace
