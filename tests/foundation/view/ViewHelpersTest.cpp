/*
 * Tests the view helpers, their components and the single-instance bases on a bare engine scene.
 * Tests build small scene objects, call a helper and read the object's state back. Tweens move
 * with clock().Advance alone, while components need scene().Tick or Run to start and update. The
 * single instances and the example manager live outside the objects a test makes, so those tests
 * clear or restore that state themselves.
 */
#include <gmock/gmock.h>

#include <thread>

#include "config/CfgMgrExample.h"
#include "foundation/YSingleton.h"
#include "foundation/view/MonoSingletons.h"
#include "foundation/view/ViewComponents.h"
#include "foundation/view/ViewHelpers.h"
#include "platform/Log.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/ui/EventSystem.h"
#include "platform/engine/core/ui/Image.h"
#include "platform/engine/core/ui/Text.h"
#include "support/EngineFixture.h"

using namespace tv;
using TX = TransformExtensions;

using ViewHelpersTest = EngineTest;

TEST_F(ViewHelpersTest, ClickBounceEndsAtUnitScaleOnRealTime) {
    SceneObject* b = SceneObject::Create("btn");
    b->transform().localScale({0.3f, 0.3f, 0.3f});
    clock().timeScale(0);  // unscaled: runs even when the game is stopped
    // The bounce peaks at 1.2 half way through its 0.2 s and ends at exactly one, whatever scale
    // it began with, here 0.3.
    Sequence s = SomeUtilsVw::BtnClkEff(b->transform());
    EXPECT_NEAR(s.Duration(), 0.2f, 1e-6);
    clock().Advance(0.1);
    EXPECT_NEAR(b->transform().localScale().x, 1.2f, 1e-5);
    clock().Advance(0.1);
    EXPECT_EQ(b->transform().localScale(), Vec3::one());
    EXPECT_FALSE(s.IsActive());
    // Begins at the scale of one that the first bounce left, so any value above 1 after 0.05 s
    // shows that this tween runs as well, still with the game time stopped.
    SomeExFunVw::ButtonClkAni(b->transform());
    clock().Advance(0.05);
    EXPECT_GT(b->transform().localScale().x, 1.0f);
}

TEST_F(ViewHelpersTest, FlyToRisesFadesAndRisesAgain) {
    SceneObject* o = SceneObject::Create("tip");
    o->transform().position({0, 200, 0});
    auto* t = o->AddComponent<Text>();
    t->color({0.2f, 0.4f, 0.6f, 1});
    // The flight lasts 2 s: 0.5 s up by 50 with the fade in, 1 s of rest, then 0.5 s up by 50 with
    // the fade out. So y goes 200, 250, 250, 300.
    SomeUtilsVw::FlyTo(*t);
    // Alpha is 0 as soon as the call returns, before the clock moves, so the text's own alpha of 1
    // never shows for a frame.
    EXPECT_EQ(t->alpha(), 0);
    clock().Advance(0.5);
    EXPECT_NEAR(o->transform().position().y, 250, 1e-3);
    EXPECT_NEAR(t->alpha(), 1, 1e-5);
    clock().Advance(1.0);  // the wait
    EXPECT_NEAR(o->transform().position().y, 250, 1e-3);
    clock().Advance(0.5);
    EXPECT_NEAR(o->transform().position().y, 300, 1e-3);
    EXPECT_NEAR(t->alpha(), 0, 1e-6);
    EXPECT_FLOAT_EQ(t->color().g, 0.4f);  // colour kept
}

TEST_F(ViewHelpersTest, CutFlyToCallsBackAfterTheFade) {
    SceneObject* o = SceneObject::Create("tip");
    auto* img = o->AddComponent<Image>();
    img->alpha(0.3f);
    int called = 0;
    Sequence s = SomeUtilsVw::CutFlyTo(*img, [&] { ++called; });
    // The fade begins opaque: the 0.3 set above is overwritten inside the call.
    EXPECT_EQ(img->alpha(), 1);
    // The length is only known to lie between 2.06 and 2.2 s, so the steps below are taken from
    // Duration() and not from a constant.
    const float total = s.Duration();
    EXPECT_GE(total, 2.06f - 1e-5f);
    EXPECT_LE(total, 2.2f + 1e-5f);
    // Stops 0.01 s before the end; the next 0.02 s crosses it. The callback must therefore come
    // from the end of the whole sequence and not from the end of the rise.
    clock().Advance(static_cast<double>(total) - 0.01);
    EXPECT_EQ(called, 0);
    EXPECT_NEAR(o->transform().position().y, 100, 1e-3);  // the rise ended long before
    clock().Advance(0.02);
    EXPECT_EQ(called, 1);
    EXPECT_NEAR(img->alpha(), 0, 1e-6);
}

TEST_F(ViewHelpersTest, ShowSkillEndsTransparentAndFollowsTheGameSpeed) {
    SceneObject* o = SceneObject::Create("skill");
    auto* img = o->AddComponent<Image>();
    bool done = false;
    clock().timeScale(4);
    SomeUtilsVw::ShowSkill(*img, [&] { done = true; });
    // At speed 4, 4.5 / 8 s of real time are 2.25 s of game time, half of a 4.5 s effect. An
    // out-quad has then covered 1 - 0.5 * 0.5 = 0.75 of its way, which puts y at 75 of 100.
    clock().Advance(4.5 / 8);
    EXPECT_NEAR(o->transform().position().y, 75, 1e-2);  // out-quad at half time
    EXPECT_FALSE(done);
    clock().Advance(4.5 / 8);
    EXPECT_TRUE(done);
    EXPECT_EQ(img->alpha(), 0);
}

TEST_F(ViewHelpersTest, ShowHideAndScaleAndMove) {
    SceneObject* o = SceneObject::Create("o");
    // Hide returns the object it was given, so calls can be chained.
    EXPECT_EQ(&SomeExFunVw::Hide(*o), o);
    EXPECT_FALSE(o->activeSelf());
    SomeExFunVw::Show(*o);
    EXPECT_TRUE(o->activeSelf());
    o->transform().localScale({2, 3, 4});
    // The scale of {2, 3, 4} is not remembered: ShowScale sets one, so an object with a scale of
    // its own does not get it back.
    SomeExFunVw::ShowScale(SomeExFunVw::HideScale(o->transform()));
    EXPECT_EQ(o->transform().localScale(), Vec3::one());
    SomeExFunVw::HideScale(o->transform());
    EXPECT_EQ(o->transform().localScale(), (Vec3{0, 0, 0}));
    // Hiding by scale leaves the object active, unlike Hide above.
    EXPECT_TRUE(o->activeSelf());
    o->transform().localPosition({10, 0, 0});
    // The shift is 5000 on top of the current x, and MoveShow takes the same amount off again: 10,
    // 5010, 10.
    SomeExFunVw::MoveHide(o->transform());
    EXPECT_EQ(o->transform().localPosition().x, 5010);
    SomeExFunVw::MoveShow(o->transform());
    EXPECT_EQ(o->transform().localPosition().x, 10);
}

TEST_F(ViewHelpersTest, TextShortcuts) {
    SceneObject* panel = SceneObject::Create("panel");
    SceneObject* label =
        SceneObject::Create("foodStockNum", SceneObject::Create("foodStoreUI", panel));
    auto* t = label->AddComponent<Text>();
    EXPECT_EQ(SomeExFunVw::GetText(panel->transform(), "foodStoreUI/foodStockNum"), t);
    // The path leads to an object without a Text: the getter answers null here, while the setters
    // below throw when they find no Text.
    EXPECT_EQ(SomeExFunVw::GetText(panel->transform(), "foodStoreUI"), nullptr);
    // The return value is the root that was passed in, not the label's transform, so several
    // labels of one panel can be set in a chain.
    EXPECT_EQ(&SomeExFunVw::SetTxt(panel->transform(), "foodStoreUI/foodStockNum", "12"),
              &panel->transform());
    EXPECT_EQ(t->text(), "12");
    SomeExFunVw::SetMyTxt(label->transform(), "13");
    EXPECT_EQ(t->text(), "13");
    EXPECT_THROW(SomeExFunVw::SetTxt(panel->transform(), "nope", "x"), std::runtime_error);
    EXPECT_THROW(SomeExFunVw::SetMyTxt(panel->transform(), "x"), std::runtime_error);
}

TEST_F(ViewHelpersTest, TransformExtensionsKeepWhatTheyDoNotName) {
    SceneObject* p = SceneObject::Create("p");
    p->transform().localPosition({100, 0, 0});
    SceneObject* o = SceneObject::Create("o", p);
    Transform& t = o->transform();
    t.localPosition({1, 2, 7});
    TX::SetPositionXY(t, 3);  // world x = y = 3, z kept
    EXPECT_EQ(t.position(), (Vec3{3, 3, 7}));
    // The parent stands at x = 100, so world x = 3 is 3 - 100 = -97 locally; y and z are equal in
    // both spaces because the parent is at 0 there.
    EXPECT_EQ(t.localPosition(), (Vec3{-97, 3, 7}));

    // One setter per row: op changes the transform, read picks the property to compare, and expect
    // is the full vector, so a setter that touches another axis fails too.
    struct Case {
        const char* name;
        std::function<void(Transform&)> op;
        std::function<Vec3(const Transform&)> read;
        Vec3 expect;
    };
    auto lp = [](const Transform& x) { return x.localPosition(); };
    auto sc = [](const Transform& x) { return x.localScale(); };
    auto lr = [](const Transform& x) { return x.localEulerAngles(); };
    // With this object's anchors the anchored position equals the local one, so these rows also
    // start from {1, 2, 7}.
    auto ap = [](const Transform& x) { return x.anchoredPosition3D(); };
    const std::vector<Case> cases = {
        {"SetLocalPositionX", [](Transform& x) { TX::SetLocalPositionX(x, 9); }, lp, {9, 2, 7}},
        {"SetLocalPositionY", [](Transform& x) { TX::SetLocalPositionY(x, 9); }, lp, {1, 9, 7}},
        {"SetLocalPositionZ", [](Transform& x) { TX::SetLocalPositionZ(x, 9); }, lp, {1, 2, 9}},
        {"SetLocalPositionXY",
         [](Transform& x) { TX::SetLocalPositionXY(x, 4, 5); },
         lp,
         {4, 5, 7}},
        {"SetLocalPositionXY v",
         [](Transform& x) {
             // The Vec2 is spelled out so that this row goes through the overload with one vector,
             // not the one with two numbers tested above.
             TX::SetLocalPositionXY(x, Vec2{4, 5});
         },
         lp,
         {4, 5, 7}},
        {"SetLocalPosition", [](Transform& x) { TX::SetLocalPosition(x, 6); }, lp, {6, 6, 6}},
        {"SetRelativeLocalPositionX",
         [](Transform& x) { TX::SetRelativeLocalPositionX(x, 1); },
         lp,
         {2, 2, 7}},
        {"SetRelativeLocalPositionXY",
         [](Transform& x) { TX::SetRelativeLocalPositionXY(x, 1); },
         lp,
         {2, 3, 7}},
        {"SetRelativeLocalPosition",
         [](Transform& x) { TX::SetRelativeLocalPosition(x, 1); },
         lp,
         {2, 3, 8}},
        {"SetScaleXY", [](Transform& x) { TX::SetScaleXY(x, 2); }, sc, {2, 2, 1}},
        {"SetRelativeScaleY",
         [](Transform& x) { TX::SetRelativeScaleY(x, 0.5f); },
         sc,
         {1, 1.5f, 1}},
        {"SetScale", [](Transform& x) { TX::SetScale(x, 0); }, sc, {0, 0, 0}},
        {"SetLocalRotationZ", [](Transform& x) { TX::SetLocalRotationZ(x, 45); }, lr, {0, 0, 45}},
        {"SetRelativeLocalRotationY",
         [](Transform& x) { TX::SetRelativeLocalRotationY(x, 30); },
         lr,
         {0, 30, 0}},
        {"SetAnchoredPositionXY",
         [](Transform& x) { TX::SetAnchoredPositionXY(x, 8); },
         ap,
         {8, 8, 7}},
        {"SetAnchoredPosition3D",
         [](Transform& x) { TX::SetAnchoredPosition3D(x, 8); },
         ap,
         {8, 8, 8}},
        {"SetRelativeAnchoredPositionZ",
         [](Transform& x) { TX::SetRelativeAnchoredPositionZ(x, 1); },
         ap,
         {1, 2, 8}},
    };
    for (const Case& c : cases) {
        // Every row starts from the same state, so its expected value does not depend on the row
        // before. The relative setters add, the scale ones too: SetRelativeScaleY by 0.5 gives 1 +
        // 0.5 = 1.5, not 0.5.
        t.localPosition({1, 2, 7});
        t.localScale(Vec3::one());
        t.localEulerAngles({});
        c.op(t);
        EXPECT_EQ(c.read(t), c.expect) << c.name;
    }
    // World rotation under a turned parent.
    p->transform().localEulerAngles({0, 0, 30});
    // The setter takes a world angle: 90 under a parent turned by 30 leaves 60 locally. The
    // relative one then adds 10 to the world angle, 90 + 10 = 100.
    TX::SetRotationZ(t, 90);
    EXPECT_NEAR(t.localEulerAngles().z, 60, 1e-3);
    TX::SetRelativeRotationZ(t, 10);
    EXPECT_NEAR(t.eulerAngles().z, 100, 1e-3);
}

TEST_F(ViewHelpersTest, OffsetFamiliesIncludingTheDoubledNames) {
    SceneObject* p = SceneObject::Create("p");
    p->transform().sizeDelta({400, 400});
    SceneObject* o = SceneObject::Create("o", p);
    Transform& t = o->transform();
    t.sizeDelta({100, 100});  // offsets (-50,-50) .. (50,50)
    // Setting one corner must leave the opposite one where it is, so the rectangle grows instead
    // of moving.
    TX::SetOffsetMaxX(t, 70);
    EXPECT_EQ(t.offsetMax(), (Vec2{70, 50}));
    EXPECT_EQ(t.offsetMin(), (Vec2{-50, -50}));
    TX::SetRelativeOffsetMax(t, 5, 5);
    EXPECT_EQ(t.offsetMax(), (Vec2{75, 55}));
    // The names with the doubled Set are the real ones for the relative changes of the lower
    // corner; they add to it, -50 - 10 = -60.
    TX::SetSetRelativeOffsetMinY(t, -10);
    EXPECT_EQ(t.offsetMin(), (Vec2{-50, -60}));
    TX::SetSetRelativeOffsetMin(t, 10, 10);
    EXPECT_EQ(t.offsetMin(), (Vec2{-40, -50}));
    EXPECT_EQ(t.offsetMax(), (Vec2{75, 55}));
    // The lower corner is now (-40, 0) and the upper one still (75, 55), so the size is 75 + 40 =
    // 115 by 55 - 0 = 55.
    TX::SetOffsetMinY(t, 0);
    EXPECT_EQ(t.size(), (Vec2{115, 55}));
}

TEST_F(ViewHelpersTest, AddChildAndAddImage) {
    SceneObject* p = SceneObject::Create("label");
    p->transform().localPosition({50, 0, 0});
    // With false the child sits at the parent's origin, which is x = 50 in the world; with true,
    // below, it keeps world position zero in spite of the parent's offset.
    auto* img = SceneObjectExtensions::AddChild<Image>(*p, false);
    EXPECT_EQ(img->gameObject().parent(), p);
    EXPECT_EQ(img->transform().localPosition(), (Vec3{0, 0, 0}));
    auto* img2 = SceneObjectExtensions::AddChild<Image>(*p, true);
    EXPECT_EQ(img2->transform().position(), (Vec3{0, 0, 0}));
    // The child has awoken without a Tick, so callers can use the component as soon as they get
    // it.
    EXPECT_TRUE(img->awoken());
    // AddImage puts the image on the object itself, not on a new child; the lookup on p below
    // proves it.
    Image* pic = SceneObjectExtensions::AddImage(*p, "Img/ico/food");
    EXPECT_EQ(pic->sprite(), "Img/ico/food");
    EXPECT_EQ(p->GetComponent<Image>(), pic);
}

TEST_F(ViewHelpersTest, RotateTurnsWithGameTime) {
    SceneObject* o = SceneObject::Create("wand");
    o->AddComponent<Rotate>();
    clock().timeScale(4);
    // 0.5 s at speed 4 are 2 s of game time, and 200 degrees means 100 degrees per game second. A
    // frame lost at the start would show as a smaller angle.
    Run(0.5);  // Start and the first Update share the first frame
    EXPECT_NEAR(o->transform().eulerAngles().y, 200, 1e-2);
    clock().timeScale(0);
    const float y = o->transform().eulerAngles().y;
    Run(1);
    EXPECT_FLOAT_EQ(o->transform().eulerAngles().y, y);
}

TEST_F(ViewHelpersTest, UISettingAddsInputHandling) {
    SceneObject* o = SceneObject::Create("EventSystem");
    o->AddComponent<UISetting>();
    scene().Tick(0.016);
    EXPECT_NE(o->GetComponent<GraphicRaycaster>(), nullptr);
    EXPECT_NE(o->GetComponent<EventSystemSc>(), nullptr);
    EXPECT_NE(o->GetComponent<StandaloneInputModule>(), nullptr);
    LabelAttribute l("食物");
    EXPECT_EQ(l.Name(), "食物");
    EXPECT_EQ(LabelAttribute().Name(), "");
}

// ---- single instances ----

namespace {
struct DiamondLike : YMonoSingleton<DiamondLike> {
    TV_COMPONENT(DiamondLike)
};
// Two service types are needed, since only a second one can show that the holder is shared between
// types.
struct ServiceA : MonoSgltnGOPrnt<ServiceA> {
    TV_COMPONENT(ServiceA)
};
struct ServiceB : MonoSgltnGOPrnt<ServiceB> {
    TV_COMPONENT(ServiceB)
};
}  // namespace

TEST_F(ViewHelpersTest, YMonoSingletonFollowsEnable) {
    EXPECT_EQ(DiamondLike::Ins(), nullptr);
    SceneObject* o = SceneObject::Create("d");
    auto* d = o->AddComponent<DiamondLike>();
    EXPECT_EQ(DiamondLike::Ins(), d);
    d->enabled(false);
    // A disabled component gives up its place at once, which lets d2 take it although d still
    // exists.
    EXPECT_EQ(DiamondLike::Ins(), nullptr);
    auto* d2 = SceneObject::Create("d2")->AddComponent<DiamondLike>();
    EXPECT_EQ(DiamondLike::Ins(), d2);
    // Destroying must clear the instance as well, or Ins() would hand out a dead component.
    SceneObject::Destroy(&d2->gameObject());
    scene().FlushDestroyed();
    EXPECT_EQ(DiamondLike::Ins(), nullptr);
}

TEST_F(ViewHelpersTest, MonoSgltnGOPrntSharesOneKeptHolder) {
    // The holder does not exist until the first service is asked for.
    EXPECT_EQ(MonoSingletonGO::go(), nullptr);
    ServiceA& a = ServiceA::Ins();
    EXPECT_EQ(&ServiceA::Ins(), &a);
    SceneObject* holder = MonoSingletonGO::go();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "MonoSingletonGO");
    ServiceB& b = ServiceB::Ins();
    EXPECT_EQ(&b.gameObject(), holder);
    // Counts the roots by name, because a spare second holder would escape the pointer checks
    // above.
    int holders = 0;
    for (size_t i = 0; i < scene().rootCount(); ++i)
        if (scene().GetRoot(i)->name() == "MonoSingletonGO") ++holders;
    EXPECT_EQ(holders, 1);
    // A plain scene change keeps the holder and its services: the same instance must come back.
    scene().LoadScene("Other");
    EXPECT_EQ(&ServiceA::Ins(), &a);
    // With destroyOnLoad and the subscription, a scene change destroys the instance at once.
    ServiceA::destroyOnLoad() = true;
    const uint64_t sub = ServiceA::AddSceneChangedEvent();
    LogCapture cap;
    scene().LoadScene("Third");
    EXPECT_TRUE(cap.contains("True"));
    EXPECT_FALSE(ServiceA::HasIns());
    EXPECT_NE(&ServiceA::Ins(), nullptr);  // made again on the holder
    // Only the component was destroyed; the holder outlived the change and carries the new
    // instance.
    EXPECT_EQ(&ServiceA::Ins().gameObject(), holder);
    // The listener and the static flag are not tied to this test's objects, so both are undone
    // here.
    scene().RemoveSceneChangedListener(sub);
    ServiceA::destroyOnLoad() = false;
}

TEST_F(ViewHelpersTest, DemoMainParScMakesTheExampleManager) {
    // The manager belongs to the process and an earlier test may have made it, so it is dropped
    // first; otherwise the last check would prove nothing.
    YSingleton<CfgMgrExample>::Dispose();
    EXPECT_FALSE(YSingleton<CfgMgrExample>::HasIns());
    auto* d = SceneObject::Create("demo")->AddComponent<DemoMainParSc>();
    EXPECT_EQ(d->demoPart, DemoPart::第1阶段);
    scene().Tick(0.016);
    EXPECT_TRUE(YSingleton<CfgMgrExample>::HasIns());
}

TEST_F(ViewHelpersTest, TheGameRegistersItsOwnViewComponents) {
    std::thread([] {  // a thread of its own starts with the engine's components only
        ComponentRegistry& r = ComponentRegistry::Ins();
        EXPECT_TRUE(r.Has("Image"));
        EXPECT_FALSE(r.Has("Rotate"));
        RegisterViewComponents(r);
        // The name a component is registered under must equal its typeName. ASSERT_TRUE leaves the
        // lambda on a missing name, so Create is not reached with one.
        for (const char* n : {"Rotate", "UISetting", "DemoMainParSc"}) {
            ASSERT_TRUE(r.Has(n)) << n;
            EXPECT_STREQ(r.Create(n)->typeName(), n);
        }
    })
        .join();
}
