/*
 * Drives the UI through the event system and reads the result off the scene objects. A pointer
 * call is ray-cast against the graphics under the canvas, and the object hit, or a parent of it,
 * receives the click or drag. Layout groups place their children when RebuildLayouts runs, so the
 * layout and scrolling tests call it before they read positions. Coordinates have the canvas
 * centre as origin with y pointing up, and boxes here are placed by their centres unless a pivot
 * is set.
 */
#include <gmock/gmock.h>

#include "platform/engine/core/ui/EventSystem.h"
#include "platform/engine/core/ui/Graphic.h"
#include "platform/engine/core/ui/Image.h"
#include "platform/engine/core/ui/Layout.h"
#include "platform/engine/core/ui/ScrollRect.h"
#include "platform/engine/core/ui/Selectable.h"
#include "support/EngineFixture.h"

using namespace tv;

namespace {
// Counts the clicks delivered to its object, so a test can tell which object a pointer event ended
// at.
struct ClickCounter : Component, IPointerClickHandler {
    TV_COMPONENT(ClickCounter)
  public:
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

// "prefix" followed by the number (built by appending: GCC 12 warns on "x" + to_string).
std::string Name(const char* prefix, int i) {
    std::string n = prefix;
    n += std::to_string(i);
    return n;
}

// The Image is what makes the object a raycast target; without a graphic the pointer would pass
// through it. pos is local to the parent.
SceneObject* Box(const std::string& name, SceneObject* parent, Vec2 pos, Vec2 size) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->transform().localPosition(Vec3(pos));
    o->transform().sizeDelta(size);
    o->AddComponent<Image>();
    return o;
}
}  // namespace

class InputTest : public EngineTest {
  protected:
    EventSystem& es() { return EventSystem::Ins(); }
};

TEST_F(InputTest, TopmostGraphicInDrawOrderTakesTheHit) {
    SceneObject* c = scene().canvas();
    SceneObject* back = Box("back", c, {0, 0}, {200, 200});
    SceneObject* front = Box("front", c, {50, 0}, {100, 100});
    // back covers x from -100 to 100 and front from 0 to 100, so 60 lies in both and -60 in back
    // alone. front was created later, is drawn later and therefore wins.
    EXPECT_EQ(es().Raycast({60, 0}), front);
    EXPECT_EQ(es().Raycast({-60, 0}), back);
    EXPECT_EQ(es().Raycast({300, 0}), nullptr);
    std::vector<SceneObject*> all;
    es().RaycastAll({60, 0}, all);
    EXPECT_THAT(all, ::testing::ElementsAre(front, back));
    // Not a target, inactive, or under a group that blocks no hits: passes through.
    front->GetComponent<Image>()->raycastTarget(false);
    EXPECT_EQ(es().Raycast({60, 0}), back);
    front->GetComponent<Image>()->raycastTarget(true);
    front->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(es().Raycast({60, 0}), back);
    // Objects outside any raycaster's tree take no hits.
    SceneObject* loose = SceneObject::Create("loose");
    loose->AddComponent<Image>();
    EXPECT_EQ(es().Raycast({300, 300}), nullptr);
    (void)loose;
}

TEST_F(InputTest, ButtonClickSelectsAndHonoursInteractable) {
    SceneObject* okBtn = Box("okBtn", scene().canvas(), {0, 0}, {100, 50});
    auto* btn = okBtn->AddComponent<Button>();
    SceneObject* label = Box("label", okBtn, {0, 0}, {80, 30});
    label->GetComponent<Image>()->raycastTarget(true);
    int clicks = 0;
    btn->onClick.Add([&] { ++clicks; });
    // The label covers 80 x 30 around the centre and takes the hit itself. It has no click
    // handler, so the click goes up to the button, which also becomes the selected object.
    es().ClickAt({10, 5});  // on the label inside the button
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(es().currentSelectedGameObject(), okBtn);
    // Press on the button, release elsewhere: no click.
    es().PointerDown({10, 5});
    es().PointerUp({300, 300});
    EXPECT_EQ(clicks, 1);
    btn->interactable(false);
    EXPECT_EQ(okBtn->GetComponent<Image>()->tint(), btn->disabledColor);
    es().ClickAt({10, 5});
    EXPECT_EQ(clicks, 1);
    btn->interactable(true);
    // The button's own flag is true again here, but a group on the object overrides it:
    // IsInteractable needs both.
    okBtn->AddComponent<CanvasGroup>()->interactable = false;
    EXPECT_FALSE(btn->IsInteractable());
    es().ClickAt({10, 5});
    EXPECT_EQ(clicks, 1);
    // A press on nothing clears the selection.
    es().ClickAt({300, 300});
    EXPECT_EQ(es().currentSelectedGameObject(), nullptr);
}

TEST_F(InputTest, ClickHandlersAndScriptedClicks) {
    SceneObject* card = Box("card", scene().canvas(), {0, 0}, {100, 100});
    auto* h = card->AddComponent<ClickCounter>();
    SceneObject* cover = Box("cover", scene().canvas(), {0, 0}, {100, 100});
    es().ClickAt({0, 0});
    EXPECT_EQ(h->clicks, 0);  // the cover takes the hit and has no handler
    // A scripted click goes straight to the object without a raycast, so the cover does not stop
    // it. The return value tells whether a handler took it, hence false below once the handler is
    // disabled.
    EXPECT_TRUE(es().ClickObject(card));
    EXPECT_EQ(h->clicks, 1);
    cover->SetActive(false);
    es().ClickAt({0, 0});
    EXPECT_EQ(h->clicks, 2);
    h->enabled(false);
    EXPECT_FALSE(es().ClickObject(card));
}

TEST_F(InputTest, ToggleGroupKeepsOneOn) {
    SceneObject* holder = SceneObject::Create("group", scene().canvas());
    auto* group = holder->AddComponent<ToggleGroup>();
    std::vector<Toggle*> ts;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The centres are 120 apart and the boxes 100 wide, so the toggles sit at x = 0, 120 and
        // 240 with gaps of 20, and a click at 120 hits t1 alone.
        SceneObject* t = Box(Name("t", i), holder, {i * 120.0f, 0}, {100, 50});
        auto* tg = t->AddComponent<Toggle>();
        tg->group(group);
        tg->onValueChanged.Add(
            [&changes, i](bool on) { changes.push_back(Name("", i) += (on ? "+" : "-")); });
        ts.push_back(tg);
    }
    es().ClickAt({0, 0});
    EXPECT_TRUE(ts[0]->isOn());
    es().ClickAt({120, 0});
    EXPECT_FALSE(ts[0]->isOn());
    EXPECT_TRUE(ts[1]->isOn());
    es().ClickAt({120, 0});  // the one that is on stays on
    EXPECT_TRUE(ts[1]->isOn());
    // The toggle that loses its place reports before the new one does, and the third click, which
    // changes nothing, reports nothing.
    EXPECT_THAT(changes, ::testing::ElementsAre("0+", "0-", "1+"));
    EXPECT_EQ(group->ActiveToggles().size(), 1u);
    group->allowSwitchOff = true;
    // With switching off allowed, the same click that had no effect before turns the last toggle
    // off.
    es().ClickAt({120, 0});
    EXPECT_FALSE(group->AnyTogglesOn());
}

class ScrollingTest : public InputTest {
  protected:
    // A 300-high viewport with a content of 30 cells of 50 (1500 high), top-aligned.
    void SetUp() override {
        InputTest::SetUp();
        view = Box("Scroll View", scene().canvas(), {0, 0}, {200, 300});
        viewport = SceneObject::Create("Viewport", view);
        viewport->transform().sizeDelta({200, 300});
        viewport->AddComponent<RectMask>();
        content = SceneObject::Create("Content", viewport);
        // The pivot is the top edge, placed at y = 150, the viewport's top. Scrolling down by s
        // therefore puts the content at y = 150 + s, from 150 at the top to 150 + (1500 - 300) =
        // 1350 at the bottom.
        content->transform().pivot({0.5f, 1});
        // The height starts at 0; the fitter sets it to 30 x 50 = 1500 when the layouts are
        // rebuilt below.
        content->transform().sizeDelta({200, 0});
        content->transform().localPosition({0, 150, 0});
        auto* vl = content->AddComponent<VerticalLayoutGroup>();
        vl->spacing = 0;
        content->AddComponent<ContentSizeFitter>();
        for (int i = 0; i < 30; ++i) {
            SceneObject* cell = Box(Name("cell", i), content, {0, 0}, {200, 50});
            cells.push_back(cell->AddComponent<ClickCounter>());
        }
        sr = view->AddComponent<ScrollRect>();
        sr->content = content;
        sr->viewport = viewport;
        // Without inertia the content stops where the drag leaves it, so exact positions can be
        // checked.
        sr->inertia = false;
        RebuildLayouts(*scene().canvas());
    }
    SceneObject *view = nullptr, *viewport = nullptr, *content = nullptr;
    ScrollRect* sr = nullptr;
    std::vector<ClickCounter*> cells;
};

TEST_F(ScrollingTest, LayoutFillsContentInOrder) {
    EXPECT_EQ(content->transform().size(), (Vec2{200, 1500}));
    // The first cell's top is at 150 and it is 50 high, so its centre is at 125; the next one is
    // 50 lower.
    EXPECT_NEAR(cells[0]->transform().position().y, 125, 1e-3);
    EXPECT_NEAR(cells[1]->transform().position().y, 75, 1e-3);
    EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 1);
}

TEST_F(ScrollingTest, DragScrollsWithoutClickingAndClamps) {
    es().PointerDown({0, 0});
    // This move of 20 crosses the drag threshold and starts the drag here. The next one, from 20
    // to 120, scrolls 100, which takes the content from 150 to 250.
    es().PointerMove({0, 20});
    es().PointerMove({0, 120});
    es().PointerUp({0, 120});
    // The threshold's distance is not scrolled (the drag starts where it was crossed).
    EXPECT_NEAR(content->transform().localPosition().y, 250, 1e-3);
    // The press and release both fell on cells, but once a drag has begun the release no longer
    // counts as a click.
    for (auto* c : cells) EXPECT_EQ(c->clicks, 0);
    // Far past the bottom: clamped so the last cell sits at the viewport's bottom.
    es().PointerDown({0, 0});
    es().PointerMove({0, 12});
    es().PointerMove({0, 5000});
    es().PointerUp({0, 5000});
    EXPECT_NEAR(content->transform().localPosition().y, 1350, 1e-3);
    EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 0);
    // The wheel: positive goes back towards the top; clamped there. A notch is three lines of
    // 40; a touchpad's tenths of a notch add up to as much, smoothly.
    es().Scroll({0, 0}, 100);
    EXPECT_NEAR(content->transform().localPosition().y, 150, 1e-3);
    es().Scroll({0, 0}, -1);
    // One notch down is 3 x 40 = 120, so 150 becomes 270. The ten tenths below add 12 each and
    // reach 390, and two notches up take off 240, back to 150.
    EXPECT_NEAR(content->transform().localPosition().y, 270, 1e-3);
    for (int i = 0; i < 10; ++i) {
        const float before = content->transform().localPosition().y;
        es().Scroll({0, 0}, -0.1f);
        EXPECT_NEAR(content->transform().localPosition().y - before, 12, 1e-3);
    }
    EXPECT_NEAR(content->transform().localPosition().y, 390, 1e-3);
    es().Scroll({0, 0}, 2);
    EXPECT_NEAR(content->transform().localPosition().y, 150, 1e-3);
    es().Scroll({0, 0}, -1.0f / 3);  // one line
    EXPECT_NEAR(content->transform().localPosition().y, 190, 1e-3);
    // A click without drag reaches the cell under the pointer (clipped cells do not take hits).
    es().ClickAt({0, 125});
    EXPECT_EQ(cells[0]->clicks, 0);
    EXPECT_EQ(cells[1]->clicks, 1);
    EXPECT_EQ(es().Raycast({0, 170}), nullptr);
    sr->verticalNormalizedPosition(0.5f);
    // Half of the 1200 that can be scrolled is 600, and 150 + 600 = 750.
    EXPECT_NEAR(content->transform().localPosition().y, 750, 1e-3);
}

TEST_F(ScrollingTest, InertiaKeepsMovingAfterTheDrag) {
    sr->inertia = true;
    es().PointerDown({0, 0});
    // The clock has to move between the pointer moves, as a velocity is a distance over time.
    clock().Advance(0.016);
    es().PointerMove({0, 15});
    clock().Advance(0.016);
    es().PointerMove({0, 30});
    es().PointerUp({0, 30});
    const float y = content->transform().localPosition().y;
    scene().Tick(0.016);
    scene().Tick(0.016);
    EXPECT_GT(content->transform().localPosition().y, y);
    Run(5);
    // After five seconds the velocity must be exactly zero, not merely small, so the motion has to
    // come to a real end.
    EXPECT_EQ(sr->velocity(), (Vec2{0, 0}));
}

TEST_F(InputTest, GridLayoutRowsAndColumns) {
    SceneObject* g = SceneObject::Create("grid", scene().canvas());
    g->transform().sizeDelta({330, 400});
    auto* grid = g->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 80};
    grid->spacing = {10, 10};
    std::vector<SceneObject*> kids;
    for (int i = 0; i < 5; ++i) kids.push_back(Box("k", g, {0, 0}, {1, 1}));
    kids[1]->SetActive(false);  // inactive children take no place
    RebuildLayouts(*g);
    // A width of 330 holds three cells of 100 with two gaps of 10. The first centre is at -165 +
    // 50 = -115 and 200 - 40 = 160. Skipping the inactive child, kids 0, 2 and 3 fill the first
    // row, and kid 4 starts the second at 160 - 80 - 10 = 70.
    EXPECT_EQ(kids[0]->transform().localPosition(), (Vec3{-115, 160, 0}));
    EXPECT_EQ(kids[2]->transform().localPosition(), (Vec3{-5, 160, 0}));
    EXPECT_EQ(kids[4]->transform().localPosition(), (Vec3{-115, 70, 0}));
    EXPECT_EQ(kids[4]->transform().size(), (Vec2{100, 80}));
    // Three columns make 3 x 100 + 2 x 10 = 320, and two rows make 2 x 80 + 10 = 170.
    EXPECT_EQ(grid->PreferredSize(), (Vec2{320, 170}));
}

TEST_F(ScrollingTest, DestroyedContentReadsAsUnset) {
    SceneObject::Destroy(content);
    scene().FlushDestroyed();
    // The scroll rect's reference must read as null once the object is gone, not dangle. The
    // normalized position then falls back to 1, the top.
    EXPECT_EQ(sr->content.get(), nullptr);
    sr->ScrollBy({0, 100});  // nothing to move, nothing breaks
    EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 1);
}

TEST_F(InputTest, ToggleShowsItsGraphicWhileOn) {
    SceneObject* t = Box("t", scene().canvas(), {0, 0}, {100, 50});
    SceneObject* check = SceneObject::Create("check", t);
    auto* tg = t->AddComponent<Toggle>();
    tg->graphic = check;
    tg->isOn(true);
    EXPECT_TRUE(check->activeSelf());
    // This toggle belongs to no group, so a click on it while it is on turns it off, and the
    // graphic is hidden with it.
    es().ClickAt({0, 0});
    EXPECT_FALSE(tg->isOn());
    EXPECT_FALSE(check->activeSelf());
    SceneObject::Destroy(check);
    scene().FlushDestroyed();
    tg->isOn(true);  // the graphic is gone: only the state changes
    EXPECT_TRUE(tg->isOn());
}

TEST_F(InputTest, HorizontalLayoutCentresItsChildren) {
    SceneObject* row = SceneObject::Create("stars", scene().canvas());
    row->transform().sizeDelta({300, 100});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 10;
    h->childAlignment = TextAnchor::MiddleCenter;
    h->padding = {5, 5, 0, 0};
    std::vector<SceneObject*> kids;
    for (int i = 0; i < 3; ++i) kids.push_back(Box("star", row, {0, 0}, {40, 40}));
    SceneObject* ignored = Box("badge", row, {99, 99}, {40, 40});
    ignored->AddComponent<LayoutElement>()->ignoreLayout = true;
    RebuildLayouts(*row);
    // 3 x 40 + 2 x 10 = 140 wide, centred in 290: starts at -150 + 5 + 75.
    EXPECT_EQ(kids[0]->transform().localPosition(), (Vec3{-50, 0, 0}));
    EXPECT_EQ(kids[1]->transform().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(kids[2]->transform().localPosition(), (Vec3{50, 0, 0}));
    EXPECT_EQ(ignored->transform().localPosition(), (Vec3{99, 99, 0}));
    // The children's 140 plus the padding of 5 on both sides gives 150. The badge is left out of
    // the size just as it is left out of the placement.
    EXPECT_EQ(h->PreferredSize(), (Vec2{150, 40}));
}
