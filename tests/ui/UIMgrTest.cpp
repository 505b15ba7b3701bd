/*
 * Exercises the class-keyed panel manager on the loaded UI scene. GU<T>() either returns one
 * cached instance per class or, for a PoolPanel, spawns a new one from the UI pool, and the base
 * class of T decides which. ShowPanel, ClosePanel and Destroy work on the cached kind. The
 * remaining tests pin down what is logged, cached and left in the scene when a template is
 * missing, has no panel or carries a different one.
 */
#include "ui/UIMgr.h"

#include "UIFixture.h"
#include "ui/TipDadDlg.h"

namespace {

using uitest::UITest;

// Cached kind of panel; it counts OnEnter calls so a test can tell loading from showing.
class TestScreen : public BasePanel {
    TV_COMPONENT(TestScreen)
  public:
    TestScreen() = default;
    int enters = 0;
    void OnEnter() override {
        BasePanel::OnEnter();
        ++enters;
    }
};
// Deriving from PoolPanel is all that sends this class down the spawning path instead of the
// cache.
class TestDetail : public PoolPanel {
    TV_COMPONENT(TestDetail)
  public:
    TestDetail() = default;
};
// Its template carries no panel component.
class BarePanel : public BasePanel {
    TV_COMPONENT(BarePanel)
  public:
    BarePanel() = default;
};
// No template at all.
class MissingPanel : public BasePanel {
    TV_COMPONENT(MissingPanel)
  public:
    MissingPanel() = default;
};

class UIMgrTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        auto& r = tv::ComponentRegistry::Ins();
        r.Register<TestScreen>();
        r.Register<TestDetail>();
        r.Register<BarePanel>();
        PanelTemplate("TestScreen", R"([{"type": "Image"}, {"type": "TestScreen"}])", "[]",
                      "[720, 1280]");
        PanelTemplate("BarePanel", R"([{"type": "Image"}])");
        PanelTemplate("TestDetail", R"([{"type": "Image"}, {"type": "TestDetail"}])");
        // The scene brings the UI pool with it, and pool() dereferences the result of a lookup by
        // name, so this must come before the template is added. The pool entry carries the class
        // name, as the request is made by class.
        LoadScene();
        pool().AddTemplateFromResource("TestDetail", "Ferrox/Prefab/UIPanel/TestDetail");
    }
};

TEST_F(UIMgrTest, CachedPanelsAreOneHiddenInstanceInTheirClassLayer) {
    TipDlg* a = UIMgr::GU<TipDlg>();
    ASSERT_TRUE(a);
    EXPECT_EQ(a, UIMgr::GU<TipDlg>());
    EXPECT_FALSE(a->gameObject().activeSelf());
    // Dialogs and plain screens hang under different layers: TipDlg goes to dialogUI, TestScreen
    // to NormalTf further down.
    EXPECT_EQ(a->gameObject().parent(), UIMgr::Ins().dialogUI.get());

    TestScreen* s = UIMgr::GU<TestScreen>();
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->gameObject().activeSelf());
    EXPECT_EQ(s->gameObject().parent(), UIMgr::Ins().NormalTf.get());
    EXPECT_TRUE(UIMgr::Ins().IsCached("TestScreen"));

    // Showing a visible screen again runs its OnEnter again.
    UIMgr::Ins().ShowPanel<TestScreen>();
    UIMgr::Ins().ShowPanel<TestScreen>();
    // Two shows give 2, which also proves that GU only loads: had it entered the screen, the count
    // would be 3.
    EXPECT_EQ(s->enters, 2);
    EXPECT_TRUE(s->gameObject().activeSelf());
    UIMgr::Ins().ClosePanel<TestScreen>();
    EXPECT_FALSE(s->gameObject().activeSelf());
}

TEST_F(UIMgrTest, PoolPanelsAreSpawnedAnewAtEveryRequest) {
    TestDetail* a = UIMgr::GU<TestDetail>();
    TestDetail* b = UIMgr::GU<TestDetail>();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->gameObject().parent(), UIMgr::Ins().dialogUI.get());
    EXPECT_TRUE(pool().IsSpawned(&a->gameObject()));
    EXPECT_FALSE(UIMgr::Ins().IsCached("TestDetail"));
}

TEST_F(UIMgrTest, DestroyThenTheNextRequestLoadsAFreshPanel) {
    TipDlg* first = UIMgr::GU<TipDlg>();
    ASSERT_TRUE(first);
    // A weak handle, because the raw pointer must not be followed once the panel is gone.
    tv::Weak<TipDlg> old(first);
    UIMgr::Ins().Destroy<TipDlg>();
    EXPECT_FALSE(UIMgr::Ins().IsCached("TipDlg"));
    // The cache entry goes at once, but the object itself is only released by the flush, so the
    // weak handle is checked after it.
    scene().FlushDestroyed();
    EXPECT_FALSE(old.get());
    TipDlg* second = UIMgr::GU<TipDlg>();
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->gameObject().activeSelf());
}

TEST_F(UIMgrTest, TemplateWithoutPanelLogsOnEveryRequestAndLeavesNothingBehind) {
    tv::LogCapture log;
    const size_t roots = scene().rootCount();
    EXPECT_EQ(UIMgr::GU<BarePanel>(), nullptr);
    // Nothing was cached by the failed request, so this one loads the template again and logs a
    // second time.
    EXPECT_EQ(UIMgr::GU<BarePanel>(), nullptr);
    const std::string line =
        "UIMgr/LoadUIPanel()/ basePanel==null！,请先确认克隆对象上是否加载了BasePanel的子类。参数 "
        "uIPanelType='BarePanel' ";
    EXPECT_EQ(log.count(line), 2u);
    EXPECT_TRUE(log.containsAt(tv::LogLevel::Info, line));
    // The rejected clone is only marked for destruction; after the flush the root count must be
    // back at its earlier value.
    scene().FlushDestroyed();
    EXPECT_EQ(scene().rootCount(), roots);
}

TEST_F(UIMgrTest, MissingTemplateLogsTheTwoErrorLinesAndShowPanelSaysSo) {
    tv::LogCapture log;
    UIMgr::Ins().ShowPanel<MissingPanel>();
    // Two lines come from the load and the third from ShowPanel finding no panel. The assert stops
    // the test before the indexing below could run past the end.
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0].level, tv::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text,
              "UIMgr/LoadUIPanel()/‘_CanvasTransform’ Or ‘goCloneUIPrefab’==NULL!  , 方法参数 "
              "uIPanelType=MissingPanel，请检查！");
    EXPECT_EQ(log.lines()[1].level, tv::LogLevel::Error);
    EXPECT_EQ(log.lines()[1].text,
              "UIMgr/LoadUIPanel()/ 出现不可预知错误，请检查！ 方法参数 uIPanelType=MissingPanel ");
    EXPECT_EQ(log.lines()[2].text, "面板为空！！");
}

TEST_F(UIMgrTest, CachedPanelOfAnotherClassGivesNull) {
    // A template named after one class that carries another panel.
    PanelTemplate("MissingPanel", R"([{"type": "TipDlg"}])");
    EXPECT_EQ(UIMgr::GU<MissingPanel>(), nullptr);
    // The cache is keyed by the requested class name and accepts whatever panel the template
    // holds. The TipDlg is therefore stored under "MissingPanel", and only the conversion to the
    // requested class yields null.
    EXPECT_TRUE(UIMgr::Ins().IsCached("MissingPanel"));
}

}  // namespace
