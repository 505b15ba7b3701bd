/*
 * Runs the enum-keyed panel manager and the mask manager against a small Canvas built by hand
 * instead of the loaded UI scene. SetUp registers the page, writes its template and the path
 * table, then adds the Canvas, all before a test first asks for UIMgrOld, which reads the table
 * when its instance is created. The tests then look at hook calls, sibling order, mask colour and
 * camera depth.
 */
#include "ui/UIMgrOld.h"

#include "UIFixture.h"
#include "platform/engine/core/ViewTemplate.h"
#include "platform/engine/core/ui/Image.h"
#include "ui/UIMaskMgr.h"

namespace {

using uitest::UITest;

// Panel that records its lifecycle hooks into a vector owned by the test. The pointer starts null
// and can only be set once the panel has been loaded, so the first show goes unrecorded.
class StartPage : public BasePanel {
    TV_COMPONENT(StartPage)
  public:
    StartPage() = default;
    std::vector<std::string>* log = nullptr;
    // The comma operator records the call first and then runs the base hook, so the page still
    // behaves as an ordinary panel.
    void OnEnter() override { Rec("enter"), BasePanel::OnEnter(); }
    void OnExit() override { Rec("exit"), BasePanel::OnExit(); }
    void OnResume() override { Rec("resume"), BasePanel::OnResume(); }

  private:
    void Rec(const char* what) {
        if (log) log->push_back(what);
    }
};

// A scene with the pop-up layer, its mask and a UI camera.
class UIMgrOldTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        tv::ComponentRegistry::Ins().Register<StartPage>();
        PanelTemplate("StartPage", R"([{"type": "Image"}, {"type": "StartPage"}])");
        // GamePanel gets a row but no template, which gives the load failure a known type to fail
        // on.
        Table(R"([{"PanelType": "StartPage", "Path": "Ferrox/Prefab/UIPanel/StartPage"},
                  {"PanelType": "GamePanel", "Path": "Ferrox/Prefab/UIPanel/GamePanel"}])");
        // Child order matters here: UIPopUp starts at index 1 of three, with the mask at 0 and
        // popPanel at 1 inside it. The camera's depth of 5 is the base value the mask test
        // compares with.
        scene().AddRoot(tv::ViewTemplate::BuildFromText(R"({
            "name": "Canvas", "rect": {"size": [720, 1280]},
            "children": [
              {"name": "UINormal"},
              {"name": "UIPopUp", "children": [
                 {"name": "UIMaskPanel", "active": false, "rect": {"size": [720, 1280]},
                  "components": [{"type": "Image"}]},
                 {"name": "popPanel"}]},
              {"name": "MainUICamera", "components": [{"type": "UICamera", "depth": 5}]}]})"));
    }
    void Table(const std::string& rows) { Template("Ferrox/JsonCfg/UIPanelType", rows); }
    tv::SceneObject* canvas() { return scene().Find("Canvas"); }
};

TEST_F(UIMgrOldTest, ReadsThePathTableAndRefusesBadRows) {
    ASSERT_EQ(UIMgrOld::Ins().panelPaths().size(), 2u);
    EXPECT_EQ(UIMgrOld::Ins().panelPaths()[0].first, UIPanelType::StartPage);
    EXPECT_EQ(UIMgrOld::Ins().panelPaths()[1].second, "Ferrox/Prefab/UIPanel/GamePanel");
    // Dropping the instance makes the next Ins() read the rewritten table.
    UIMgrOld::Dispose();
    Table(R"([{"PanelType": "StartPage", "Path": "a"}, {"PanelType": "StartPage", "Path": "b"}])");
    EXPECT_THROW(UIMgrOld::Ins(), std::runtime_error);
    // No Dispose is needed here, since the failed creation above left no instance behind. This row
    // fails for its type name, the one before for a repeated type.
    Table(R"([{"PanelType": "ShopPage", "Path": "a"}])");
    EXPECT_THROW(UIMgrOld::Ins(), std::runtime_error);
}

TEST_F(UIMgrOldTest, ShowsOncePerTypeAndClosesByShowMode) {
    UIMgrOld& m = UIMgrOld::Ins();
    EXPECT_EQ(m.GetPanel<StartPage>(), nullptr);
    m.ShowPanel(UIPanelType::StartPage);
    StartPage* p = m.GetPanel<StartPage>();
    ASSERT_TRUE(p);
    std::vector<std::string> log;
    // Attached after the first show, so an empty log below proves that the second show ran no
    // hook.
    p->log = &log;
    EXPECT_EQ(p->gameObject().parent(), canvas()->Find("UINormal"));
    EXPECT_TRUE(p->gameObject().activeSelf());
    m.ShowPanel(UIPanelType::StartPage);  // already shown: not entered again
    EXPECT_TRUE(log.empty());
    m.CloseOrReturnUIPanel(UIPanelType::StartPage);
    EXPECT_EQ(log, std::vector<std::string>{"exit"});
    EXPECT_FALSE(m.IsShown(UIPanelType::StartPage));
    m.ShowPanel(UIPanelType::StartPage);
    EXPECT_EQ(log.back(), "enter");

    // The close picks its path by the panel's show mode; under HideOther it must still run OnExit
    // exactly once.
    p->CurrentUIType().uiFormsShowMode = UIFormsShowMode::HideOther;
    log.clear();
    m.CloseOrReturnUIPanel(UIPanelType::StartPage);
    EXPECT_EQ(log, std::vector<std::string>{"exit"});

    tv::LogCapture cap;
    m.ShowPanel(UIPanelType::GamePanel);  // no template
    EXPECT_TRUE(
        cap.contains("UIMgrOld/LoadUIPanel()/ 出现不可预知错误，请检查！ 方法参数 "
                     "uIPanelType=GamePanel "));
    // Closing through the HideOther path also took the page out of what the manager hands out.
    EXPECT_EQ(m.GetBasePanel(UIPanelType::StartPage), nullptr);
}

TEST_F(UIMgrOldTest, MaskDimsBehindThePanelAndRaisesTheCamera) {
    tv::SceneObject* top = canvas()->Find("UIPopUp");
    tv::SceneObject* panel = top->Find("popPanel");
    tv::SceneObject* mask = top->Find("UIMaskPanel");
    auto* cam = scene().Find("MainUICamera")->GetComponent<UICamera>();
    UIMaskMgr& mm = UIMaskMgr::Ins();
    mm.SetMaskWindow(panel, UIFormsLucenyType::Translucence);
    // UIPopUp moves from index 1 to the last place, 2, so it draws over its siblings.
    EXPECT_EQ(top->GetSiblingIndex(), canvas()->childCount() - 1);
    EXPECT_TRUE(mask->activeSelf());
    tv::Color c = mask->GetComponent<tv::Image>()->color();
    EXPECT_NEAR(c.r, 220 / 255.0f, 1e-6);
    EXPECT_NEAR(c.a, 50 / 255.0f, 1e-6);
    // The mask must sit directly before the panel: it dims what is behind and leaves the panel
    // clear.
    EXPECT_EQ(panel->GetSiblingIndex(), 1u);
    EXPECT_EQ(mask->GetSiblingIndex(), 0u);
    // The base depth of 5 is raised by 100 while the mask is up.
    EXPECT_FLOAT_EQ(cam->depth, 105);

    // This type needs no visible mask, so the one shown by the previous call has to be switched
    // off.
    mm.SetMaskWindow(panel, UIFormsLucenyType::Pentrate);
    EXPECT_FALSE(mask->activeSelf());
    mm.CancelMaskWindow();
    // Cancelling sends the layer to the front of the child list, not back to its starting index 1.
    // One cancel restores depth 5 even after two SetMaskWindow calls.
    EXPECT_EQ(top->GetSiblingIndex(), 0u);
    EXPECT_FLOAT_EQ(cam->depth, 5);
}

TEST_F(UIMgrOldTest, MaskManagerWithoutCameraSaysSo) {
    tv::SceneObject::Destroy(scene().Find("MainUICamera"));
    // Destruction is deferred, so without the flush the camera could still be found.
    scene().FlushDestroyed();
    tv::LogCapture cap;
    UIMaskMgr::Ins().SetMaskWindow(nullptr, UIFormsLucenyType::ImPenetrable);
    EXPECT_TRUE(cap.contains("UIMaskMgrUICamera is Null!"));
}

}  // namespace
