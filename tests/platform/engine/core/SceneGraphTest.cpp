/*
 * Runs the scene graph through the engine fixture: lookup by path, component hooks, deferred
 * destruction, transforms, cloning, scene changes and pausing. Hooks write "object:Hook" lines to
 * the fixture's shared log, so a test proves an order by comparing that log after a Tick, and
 * clears it first when earlier lines would get in the way. Adding or activating a component runs
 * some hooks at once, while Start and Update need a Tick. Destroy merely marks an object; the
 * removal follows in a Tick, in FlushDestroyed or in a scene change.
 */
#include <gmock/gmock.h>

#include "platform/Log.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/ui/Image.h"
#include "platform/engine/core/ui/Selectable.h"
#include "support/EngineFixture.h"

using namespace tv;
using ::testing::ElementsAre;

using SceneGraphTest = EngineTest;

namespace {
// Destroys another object and its own while updating.
struct Killer : Component {
    TV_COMPONENT(Killer)
  public:
    // Must be set before the first Tick, since Update passes it straight to Destroy.
    SceneObject* victim = nullptr;
    void Update() override {
        SceneObject::Destroy(victim);
        SceneObject::Destroy(&gameObject());
    }
};
struct Thrower : Component {
    TV_COMPONENT(Thrower)
  public:
    void Update() override { throw std::runtime_error("boom"); }
};
}  // namespace

TEST_F(SceneGraphTest, ChildOrderPathLookupAndSiblings) {
    SceneObject* canvas = scene().canvas();
    SceneObject* a = SceneObject::Create("foodStoreUI", canvas);
    SceneObject* b = SceneObject::Create("foodStockNum", a);
    SceneObject* c = SceneObject::Create("other", canvas);
    // A path given to an object starts below that object, so "Canvas" is left out here, while the
    // scene's search starts with the name of a root. The scene also finds a bare name at depth, as
    // it does for foodStockNum.
    EXPECT_EQ(canvas->Find("foodStoreUI/foodStockNum"), b);
    EXPECT_EQ(canvas->Find("foodStoreUI/missing"), nullptr);
    EXPECT_EQ(scene().Find("Canvas/foodStoreUI/foodStockNum"), b);
    EXPECT_EQ(scene().Find("foodStockNum"), b);
    EXPECT_EQ(b->path(), "Canvas/foodStoreUI/foodStockNum");
    EXPECT_EQ(a->GetSiblingIndex(), 0u);
    a->SetAsLastSibling();
    EXPECT_EQ(canvas->GetChild(0), c);
    EXPECT_EQ(canvas->GetChild(1), a);
    // Inactive objects are found by child path but not by the scene's search.
    a->SetActive(false);
    EXPECT_EQ(canvas->Find("foodStoreUI/foodStockNum"), b);
    EXPECT_EQ(scene().Find("foodStockNum"), nullptr);
    EXPECT_FALSE(b->activeInHierarchy());
    // Switching off the parent leaves the child's own flag alone; only the combined state in the
    // hierarchy changes.
    EXPECT_TRUE(b->activeSelf());
}

// A list keeps its hidden cell template first and its shown cells, of the same name, after it:
// the scene's path search reaches the active ones.
TEST_F(SceneGraphTest, PathSearchPassesInactiveSiblingsOfTheSameName) {
    SceneObject* list = SceneObject::Create("list", scene().canvas());
    SceneObject* tmpl = SceneObject::Create("cell", list);
    SceneObject* tmplBtn = SceneObject::Create("btn", tmpl);
    tmpl->SetActive(false);
    EXPECT_EQ(scene().Find("Canvas/list/cell/btn"), nullptr);
    SceneObject* shown = SceneObject::Create("cell", list);
    SceneObject* noBtn = SceneObject::Create("cell", list);
    SceneObject::Create("other", noBtn);
    // The button goes under the first shown cell, and the second one stays without a button on
    // purpose. Hiding the first cell later makes the same path stop at a cell that cannot complete
    // it.
    SceneObject* btn = SceneObject::Create("btn", shown);
    EXPECT_EQ(scene().Find("Canvas/list/cell"), shown);
    EXPECT_EQ(scene().Find("Canvas/list/cell/btn"), btn);
    shown->SetActive(false);
    EXPECT_EQ(scene().Find("Canvas/list/cell"), noBtn);
    EXPECT_EQ(scene().Find("Canvas/list/cell/btn"), nullptr);  // the active cell has none
    // Active again, the template is first in child order, so the search takes its button although
    // another active cell follows.
    tmpl->SetActive(true);
    EXPECT_EQ(scene().Find("Canvas/list/cell/btn"), tmplBtn);
}

TEST_F(SceneGraphTest, LifecycleOrder) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* child = SceneObject::Create("child", root);
    // On an active object, Awake and OnEnable run inside AddComponent, before any Tick. Start is
    // held back until the Tick, where both Starts come before the first Update.
    root->AddComponent<Probe>(&log);
    EXPECT_THAT(log, ElementsAre("root:Awake", "root:OnEnable"));
    child->AddComponent<Probe>(&log);
    scene().Tick(0.016);
    EXPECT_THAT(log, ElementsAre("root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable",
                                 "root:Start", "child:Start", "root:Update", "child:Update"));
    log.clear();
    root->SetActive(false);
    EXPECT_THAT(log, ElementsAre("root:OnDisable", "child:OnDisable"));
    log.clear();
    root->SetActive(true);
    EXPECT_THAT(log, ElementsAre("root:OnEnable", "child:OnEnable"));
    log.clear();
    SceneObject::Destroy(root);
    EXPECT_TRUE(log.empty());  // deferred to the end of the frame
    EXPECT_TRUE(root->isDestroyed());
    // The whole subtree is disabled before any of it gets OnDestroy, parent first in both passes.
    // The log has no Update line, so an object marked before the Tick is not updated again.
    scene().Tick(0.016);
    EXPECT_THAT(
        log, ElementsAre("root:OnDisable", "child:OnDisable", "root:OnDestroy", "child:OnDestroy"));
    EXPECT_EQ(scene().rootCount(), 0u);
}

TEST_F(SceneGraphTest, InactiveObjectAwakesOnFirstActivation) {
    SceneObject* o = SceneObject::Create("o");
    o->SetActive(false);
    // Adding a component to an inactive object runs no hook at all; Awake waits for the activation
    // below.
    auto* p = o->AddComponent<Probe>(&log);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(p->awoken());
    o->SetActive(true);
    EXPECT_THAT(log, ElementsAre("o:Awake", "o:OnEnable"));
    // A disabled component is awake but not enabled; Start waits for its enable.
    log.clear();
    p->enabled(false);
    scene().Tick(0.016);
    EXPECT_THAT(log, ElementsAre("o:OnDisable"));
    p->enabled(true);
    // Start was still owed from before the disable, so it runs now, once, ahead of the first
    // Update.
    scene().Tick(0.016);
    EXPECT_THAT(log, ElementsAre("o:OnDisable", "o:OnEnable", "o:Start", "o:Update"));
}

TEST_F(SceneGraphTest, DestroyDuringUpdateIsSafe) {
    SceneObject* k = SceneObject::Create("k");
    SceneObject* v = SceneObject::Create("v");
    // The killer's object is created first, and its Update marks a later root as well as its own
    // while the frame is still going through the components. Both roots must be gone after the
    // second Tick.
    k->AddComponent<Killer>()->victim = v;
    v->AddComponent<Probe>(&log);
    scene().Tick(0.016);  // Start; Update of both: v updates in the frame it is destroyed
    scene().Tick(0.016);
    EXPECT_EQ(scene().rootCount(), 0u);
    EXPECT_EQ(log.back(), "v:OnDestroy");
}

TEST_F(SceneGraphTest, HookExceptionIsLoggedAndFrameGoesOn) {
    LogCapture cap;
    // The throwing object is created before the probe, so the probe's Update in the same Tick
    // shows that one failing hook does not cut the others off. The logged message names the hook,
    // the component type, the object and the exception text.
    SceneObject::Create("t")->AddComponent<Thrower>();
    SceneObject::Create("p")->AddComponent<Probe>(&log);
    scene().Tick(0.016);
    EXPECT_TRUE(cap.containsAt(LogLevel::Error, "Update failed in Thrower (t): boom"));
    EXPECT_EQ(log.back(), "p:Update");
}

TEST_F(SceneGraphTest, WorldTransformsFollowParents) {
    SceneObject* p = SceneObject::Create("p");
    p->transform().localPosition({100, 50, 0});
    p->transform().localScale({2, 2, 1});
    SceneObject* c = SceneObject::Create("c", p);
    c->transform().localPosition({10, 0, 0});
    // The parent's scale applies to the child's offset: 100 + 2 * 10 = 120. After the quarter turn
    // below, that offset of 20 points up instead, which gives (100, 70).
    EXPECT_EQ(c->transform().position(), (Vec3{120, 50, 0}));
    p->transform().localEulerAngles({0, 0, 90});
    const Vec3 w = c->transform().position();
    EXPECT_NEAR(w.x, 100, 1e-3);
    EXPECT_NEAR(w.y, 70, 1e-3);
    EXPECT_NEAR(c->transform().eulerAngles().z, 90, 1e-3);
    // Setting the world position goes through the parent's inverse.
    c->transform().position({100, 30, 0});
    // The world offset from the parent is (0, -20). Undoing the 90 degree turn makes it (-20, 0),
    // and undoing the scale of 2 makes it (-10, 0).
    EXPECT_NEAR(c->transform().localPosition().x, -10, 1e-3);
    EXPECT_NEAR(c->transform().localPosition().y, 0, 1e-3);
    // Re-parenting keeping the world placement.
    SceneObject* q = SceneObject::Create("q");
    // The new parent sits at the origin, unturned and unscaled, so the child's local values have
    // to take over what the old parent contributed: scale 2 and a turn of 90 degrees.
    c->SetParent(q, true);
    EXPECT_NEAR(c->transform().position().x, 100, 1e-3);
    EXPECT_NEAR(c->transform().position().y, 30, 1e-3);
    EXPECT_NEAR(c->transform().localScale().x, 2, 1e-4);
    EXPECT_NEAR(c->transform().eulerAngles().z, 90, 1e-3);
}

TEST_F(SceneGraphTest, RectAnchorsAndOffsets) {
    SceneObject* p = SceneObject::Create("p");
    p->transform().sizeDelta({400, 200});
    SceneObject* c = SceneObject::Create("c", p);
    Transform& t = c->transform();
    // Stretched over the parent with 10 units of margin.
    t.anchorMin({0, 0});
    t.anchorMax({1, 1});
    // With stretched anchors, sizeDelta is added to the parent's size: 400 - 20 = 380 and 200 - 20
    // = 180. The difference is shared by both sides, hence the offsets of 10 and -10.
    t.sizeDelta({-20, -20});
    EXPECT_EQ(t.size(), (Vec2{380, 180}));
    EXPECT_EQ(t.offsetMin(), (Vec2{10, 10}));
    EXPECT_EQ(t.offsetMax(), (Vec2{-10, -10}));
    // Moving the lower-left offset keeps the opposite edges in place, so the width becomes 400 -
    // 20 - 10 = 370 and offsetMax does not change.
    t.offsetMin({20, 10});
    EXPECT_EQ(t.size(), (Vec2{370, 180}));
    EXPECT_EQ(t.offsetMax(), (Vec2{-10, -10}));
    // Top-left anchored child: anchoredPosition is measured from the anchor.
    SceneObject* d = SceneObject::Create("d", p);
    d->transform().anchorMin({0, 1});
    d->transform().anchorMax({0, 1});
    d->transform().anchoredPosition({50, -50});
    // The parent is 400 by 200 around its centre, so its top-left corner is (-200, 100). Adding
    // (50, -50) gives (-150, 50).
    EXPECT_EQ(d->transform().localPosition(), (Vec3{-150, 50, 0}));
    Vec3 corners[4];
    d->transform().GetWorldCorners(corners);
    // The corners lie 50 units to either side of (-150, 50), as the child keeps its default size
    // of 100 by 100. Index 0 is the lower left and index 2 the upper right.
    EXPECT_EQ(corners[0], (Vec3{-200, 0, 0}));
    EXPECT_EQ(corners[2], (Vec3{-100, 100, 0}));
}

TEST_F(SceneGraphTest, CloneIsDeepAndRemapsReferences) {
    SceneObject* src = SceneObject::Create("cell");
    src->transform().localPosition({5, 6, 0});
    auto* img = src->AddComponent<Image>();
    img->sprite("Img/other/foodCard");
    img->color({1, 0, 0, 0.5f});
    SceneObject* label = SceneObject::Create("label", src);
    label->SetActive(false);
    auto* bgImg = label->AddComponent<Image>();
    auto* btn = src->AddComponent<Button>();
    // The button points at an image on the child, not on its own object. The copy's button must
    // therefore point at the image of the copied child; a plain copy of the pointer would still
    // lead into the source.
    btn->targetGraphic(bgImg);
    int clicks = 0;
    btn->onClick.Add([&] { ++clicks; });

    SceneObject* copy = SceneObject::Instantiate(*src, scene().canvas());
    EXPECT_EQ(copy->name(), "cell");
    EXPECT_EQ(copy->transform().localPosition(), (Vec3{5, 6, 0}));
    auto* img2 = copy->GetComponent<Image>();
    ASSERT_NE(img2, nullptr);
    EXPECT_NE(img2, img);
    EXPECT_EQ(img2->sprite(), "Img/other/foodCard");
    EXPECT_EQ(img2->color(), (Color{1, 0, 0, 0.5f}));
    SceneObject* label2 = copy->Find("label");
    ASSERT_NE(label2, nullptr);
    EXPECT_NE(label2, label);
    EXPECT_FALSE(label2->activeSelf());
    auto* btn2 = copy->GetComponent<Button>();
    EXPECT_EQ(btn2->targetGraphic(), label2->GetComponent<Image>());
    // Runtime listeners are not copied.
    EXPECT_TRUE(btn2->onClick.empty());
    // The original is untouched by changes to the copy.
    img2->sprite("x");
    EXPECT_EQ(img->sprite(), "Img/other/foodCard");
}

TEST_F(SceneGraphTest, SceneChangeKeepsMarkedRootsAndNotifies) {
    SceneObject* keep = SceneObject::Create("keep");
    keep->AddComponent<Probe>(&log);
    SceneObject* gone = SceneObject::Create("gone");
    gone->AddComponent<Probe>(&log);
    SceneObject* keptChild = SceneObject::Create("kc", keep);
    // The mark is set through a child, yet the whole root "keep" survives, together with its
    // components.
    scene().DontDestroyOnLoad(keptChild);  // marks its root
    std::string seen;
    scene().AddSceneChangedListener(
        [&](const std::string& a, const std::string& b) { seen = a + ">" + b; });
    log.clear();
    scene().LoadScene("Level");
    // LoadScene does its work at once, without a Tick. The old root is completely torn down before
    // the kept one hears of the new scene, and the kept one is neither disabled nor woken again.
    EXPECT_THAT(log, ElementsAre("gone:OnDisable", "gone:OnDestroy", "keep:OnSceneChanged:Level"));
    EXPECT_EQ(seen, "Main>Level");
    EXPECT_EQ(scene().Find("keep"), keep);
    EXPECT_EQ(scene().Find("gone"), nullptr);
}

TEST_F(SceneGraphTest, PauseStopsTheClockAndNotifies) {
    SceneObject::Create("p")->AddComponent<Probe>(&log);
    scene().Tick(0.5);
    int fired = 0;
    // Due one second of running time from now. The 5 seconds ticked while paused do not count
    // towards it, so it fires in the Tick of 1.0 after the resume.
    clock().After(1.0, [&] { ++fired; });
    scene().ApplicationPause(true);
    scene().ApplicationPause(true);  // repeated: ignored
    scene().Tick(5.0);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(scene().deltaTime(), 0.0f);
    scene().ApplicationPause(false);
    scene().Tick(1.0);
    EXPECT_EQ(fired, 1);
    scene().ApplicationQuit();
    scene().ApplicationQuit();
    EXPECT_EQ(std::count(log.begin(), log.end(), "p:OnAppPause"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p:OnAppResume"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p:OnQuit"), 1);
    // Real time does include the pause: 0.5 + 5.0 + 1.0 = 6.5.
    EXPECT_DOUBLE_EQ(clock().realtimeSinceStartup(), 6.5);
}

TEST_F(SceneGraphTest, RegistryCreatesByName) {
    auto& r = ComponentRegistry::Ins();
    for (const char* n :
         {"Image", "Text", "Button", "Toggle", "ToggleGroup", "ScrollRect", "VerticalLayoutGroup",
          "HorizontalLayoutGroup", "GridLayoutGroup", "RectMask", "CanvasGroup"})
        EXPECT_TRUE(r.Has(n)) << n;
    SceneObject* o = SceneObject::Create("o");
    Component* c = o->AddComponent("Image");
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->typeName(), "Image");
    LogCapture cap;
    // An unknown name gives null and a log line instead of an exception, so callers that add by
    // name have to check the result.
    EXPECT_EQ(o->AddComponent("NoSuchThing"), nullptr);
    EXPECT_TRUE(cap.contains("AddComponent: unknown component type NoSuchThing"));
}

TEST_F(SceneGraphTest, DestroyedObjectsReadAsGoneThroughWeak) {
    SceneObject* o = SceneObject::Create("o");
    Weak<SceneObject> w(o);
    EXPECT_EQ(w.get(), o);
    SceneObject::Destroy(o);
    EXPECT_EQ(w.get(), o);  // still there until the end of the frame
    // Does the end-of-frame removal without running a frame. Until then a weak reference still
    // yields the object, so it cannot tell that the object is already marked; isDestroyed does.
    scene().FlushDestroyed();
    EXPECT_EQ(w.get(), nullptr);
}

namespace {
// Owns something that cannot be copied: cloned as a fresh instance.
struct Owner : Component {
    TV_COMPONENT_NOCOPY(Owner)
  public:
    std::unique_ptr<int> model = std::make_unique<int>(7);
    SceneObject* child = nullptr;

  protected:
    // Looks up a child, so the child has to exist before this hook runs. For a clone this means
    // that the children are copied before the components wake.
    void Awake() override { child = gameObject().Find("c"); }
};
// Turns itself off while being enabled.
struct SelfOff : Component {
    TV_COMPONENT(SelfOff)
  public:
    int enables = 0, disables = 0;

  protected:
    void OnEnable() override {
        // Limited to the first enable, so that a later SetActive(true) can hold.
        if (++enables == 1) gameObject().SetActive(false);
    }
    void OnDisable() override { ++disables; }
};
}  // namespace

TEST_F(SceneGraphTest, NonCopyableComponentsCloneFresh) {
    SceneObject* o = SceneObject::Create("o");
    SceneObject::Create("c", o);
    auto* a = o->AddComponent<Owner>();
    *a->model = 9;
    SceneObject* copy = SceneObject::Instantiate(*o);
    auto* b = copy->GetComponent<Owner>();
    ASSERT_NE(b, nullptr);
    // The source's model was changed to 9, but the clone's component is built anew and has the 7
    // of its initializer.
    EXPECT_EQ(*b->model, 7);
    EXPECT_EQ(b->child, copy->Find("c"));
}

TEST_F(SceneGraphTest, DeactivatingFromOnEnableSettles) {
    SceneObject* o = SceneObject::Create("o");
    SceneObject* child = SceneObject::Create("child", o);
    child->AddComponent<Probe>(&log);
    // OnEnable runs inside AddComponent and switches the object off from there, so it is already
    // inactive when the call returns. The enable must still be paired with exactly one disable,
    // and the probe on the child must end up off too.
    auto* s = o->AddComponent<SelfOff>();
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(s->enables, 1);
    EXPECT_EQ(s->disables, 1);
    EXPECT_FALSE(child->GetComponent<Probe>()->isActiveAndEnabled());
    o->SetActive(true);
    EXPECT_EQ(s->enables, 2);
    EXPECT_TRUE(child->GetComponent<Probe>()->isActiveAndEnabled());
}
