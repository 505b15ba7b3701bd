/*
 * Builds scene objects from JSON view templates and recycles them through object pools. The
 * fixture points the asset root at a temporary directory, so templates named by path are read from
 * files the tests write there. A pool reads a template's text when it is registered, builds it on
 * first use, and then hands out copies that Despawn returns to an idle list for the next Spawn.
 * The counters for spawned, despawned, live, idle and lost objects have to agree after each step.
 * The last test covers how anchors and pivots in a template become local positions.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/engine/core/AssetRoot.h"
#include "platform/engine/core/ObjectPool.h"
#include "platform/engine/core/ViewTemplate.h"
#include "platform/engine/core/ui/Image.h"
#include "platform/engine/core/ui/ScrollRect.h"
#include "platform/engine/core/ui/Selectable.h"
#include "platform/engine/core/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/TestSupport.h"

using namespace tv;

namespace {
// The values are chosen to differ from what a bare object would have: it is inactive, off centre,
// scaled to a half and tinted, so a field the loader skipped would show. Colours come in both
// forms, a hex string and an array of four numbers.
const char* kCell = R"({
  "name": "AddFoodTip", "active": false,
  "rect": { "size": [120, 60] },
  "transform": { "position": [1, 2, 0], "scale": [0.5, 0.5, 1] },
  "components": [ { "type": "Image", "sprite": "Img/ico/food", "color": "#FF000080" } ],
  "children": [
    { "name": "num", "components": [ { "type": "Text", "text": "+3", "fontSize": 30,
        "alignment": "MiddleCenter", "color": [0, 1, 0, 1] } ] }
  ]
})";

class PoolsTest : public EngineTest {
  protected:
    // The engine is set up first; then the root is redirected and the file written, so that a test
    // body can load the template at once.
    void SetUp() override {
        EngineTest::SetUp();
        AssetRoot::Set(dir.path());
        tvtest::WriteFile(dir.path() / "Ferrox/Prefab/Pool/AddFoodTip.json", kCell);
    }
    // The asset root is shared by the whole process, so it is put back before the temporary
    // directory is removed with the fixture.
    void TearDown() override {
        AssetRoot::Set(AssetsRoot());
        EngineTest::TearDown();
    }
    tvtest::TempDir dir;
};
}  // namespace

TEST_F(PoolsTest, TemplateBuildsObjectsAndComponents) {
    // The path is relative to the asset root and has no extension; the file on disk ends in .json.
    auto o = ViewTemplate::Load("Ferrox/Prefab/Pool/AddFoodTip");
    EXPECT_EQ(o->name(), "AddFoodTip");
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->transform().sizeDelta(), (Vec2{120, 60}));
    EXPECT_EQ(o->transform().localPosition(), (Vec3{1, 2, 0}));
    auto* img = o->GetComponent<Image>();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->sprite(), "Img/ico/food");
    // The last hex pair is the alpha: 0x80 is 128 of 255, about 0.502.
    EXPECT_NEAR(img->alpha(), 128 / 255.0f, 1e-6);
    auto* t = o->Find("num")->GetComponent<Text>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text(), "+3");
    EXPECT_EQ(t->fontSize(), 30);
    EXPECT_EQ(t->alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(t->color(), (Color{0, 1, 0, 1}));
    EXPECT_FALSE(t->awoken());  // detached: no hooks yet
}

TEST_F(PoolsTest, TemplateReferencesNestedTemplatesAndErrors) {
    // Component references are written as paths below the object that holds the component. The
    // child named "first" takes its content from another template and overrides its name and its
    // inactive state.
    const char* list = R"({
      "name": "List",
      "components": [ { "type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport" } ],
      "children": [ { "name": "Viewport", "components": [ { "type": "RectMask" } ],
                      "children": [ { "name": "Content", "children": [
                         { "template": "Ferrox/Prefab/Pool/AddFoodTip", "name": "first", "active": true } ] } ] } ]
    })";
    auto o = ViewTemplate::BuildFromText(list, "List");
    auto* sr = o->GetComponent<ScrollRect>();
    EXPECT_EQ(sr->content, o->Find("Viewport/Content"));
    EXPECT_EQ(sr->viewport, o->Find("Viewport"));
    SceneObject* first = o->Find("Viewport/Content/first");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_NE(first->Find("num"), nullptr);
    // A clone keeps the references inside itself.
    SceneObject* copy = SceneObject::Instantiate(*o, nullptr);
    // If the reference were copied as it stands, the clone would scroll the original's content.
    EXPECT_EQ(copy->GetComponent<ScrollRect>()->content, copy->Find("Viewport/Content"));

    struct Bad {
        const char* text;
        const char* message;
    };
    // The messages give the template's name, then the path of object names down to the fault, such
    // as x/y for a child. That path is empty when the fault comes before an object has a name,
    // which leaves the two colons side by side.
    for (const Bad& b :
         {Bad{R"({"name": "x", "components": [ {"type": "Nope"} ]})",
              "view template bad: x: unknown component type Nope"},
          Bad{R"({"name": "x", "active": 3})",
              "view template bad: x: \"active\" must be true or false"},
          Bad{R"({"name": "x", "children": [ {"name": "y", "rect": {"size": "big"}} ]})",
              "view template bad: x/y: bad rect.size"},
          Bad{R"({"template": "Ferrox/Prefab/Missing"})",
              "view template bad: : missing template Ferrox/Prefab/Missing"},
          Bad{"{ not json", "view template bad: : not valid JSON"}}) {
        try {
            ViewTemplate::BuildFromText(b.text, "bad");
            // Reached only if no exception was thrown; without it a template that is wrongly
            // accepted would pass unnoticed.
            ADD_FAILURE() << "no error for " << b.text;
        } catch (const TemplateError& e) {
            EXPECT_EQ(std::string(e.what()), b.message);
        }
    }
    EXPECT_THROW(ViewTemplate::Load("Ferrox/Prefab/None"), TemplateError);
}

TEST_F(PoolsTest, SpawnDespawnBalanceAndReuse) {
    ObjectPool& pool = ObjectPool::GetOrCreate("UI_POOL_NAME");
    ASSERT_TRUE(pool.AddTemplateFromResource("AddFoodTip", "Ferrox/Prefab/Pool/AddFoodTip"));
    // A pool is found by its name, so asking again gives the same one with its templates.
    EXPECT_EQ(&ObjectPool::GetOrCreate("UI_POOL_NAME"), &pool);
    SceneObject* layer = SceneObject::Create("AniLayer", scene().canvas());
    std::vector<SceneObject*> spawned;
    for (int i = 0; i < 3; ++i) spawned.push_back(pool.Spawn("AddFoodTip", layer));
    for (SceneObject* s : spawned) {
        // The template itself is inactive, so Spawn has to activate the copy.
        EXPECT_TRUE(s->activeInHierarchy());
        EXPECT_EQ(s->parent(), layer);
        EXPECT_EQ(s->transform().localScale(), (Vec3{0.5f, 0.5f, 1}));
    }
    // The scale is spoiled on purpose: the reused object must come back with the template's 0.5,
    // not with what its last user left.
    spawned[0]->transform().localScale({3, 3, 3});
    EXPECT_TRUE(pool.Despawn(spawned[0]));
    EXPECT_FALSE(pool.Despawn(spawned[0]));  // once only
    EXPECT_FALSE(spawned[0]->activeInHierarchy());
    EXPECT_EQ(pool.idleCount("AddFoodTip"), 1u);
    // Reused, with the template's placement again.
    SceneObject* again = pool.Spawn("AddFoodTip", layer);
    EXPECT_EQ(again, spawned[0]);
    EXPECT_EQ(again->transform().localScale(), (Vec3{0.5f, 0.5f, 1}));
    EXPECT_EQ(layer->GetChild(layer->childCount() - 1), again);  // drawn on top
    pool.DespawnAll();
    // Three first spawns and one reuse make 4, and one single return plus the three from
    // DespawnAll also make 4. Just three objects were ever built, hence three idle.
    EXPECT_EQ(pool.spawnCount(), 4u);
    EXPECT_EQ(pool.despawnCount(), 4u);
    EXPECT_EQ(pool.liveCount(), 0u);
    EXPECT_EQ(pool.idleCount("AddFoodTip"), 3u);
    // Unknown template and foreign objects.
    EXPECT_EQ(pool.Spawn("Nope", layer), nullptr);
    EXPECT_FALSE(pool.Despawn(layer));
    // A spawn destroyed behind the pool's back is counted as lost, not reused.
    SceneObject* s = pool.Spawn("AddFoodTip", layer);
    SceneObject::Destroy(s);
    scene().FlushDestroyed();
    // The spawn took one of the three idle objects and left two. Its destruction moves it from
    // live to lost, and the idle count does not go up again.
    EXPECT_EQ(pool.lostCount(), 1u);
    EXPECT_EQ(pool.liveCount(), 0u);
    EXPECT_EQ(pool.idleCount("AddFoodTip"), 2u);
}

TEST_F(PoolsTest, ResourceTemplatesAreReadAtOnceAndBuiltWhenFirstUsed) {
    ObjectPool& pool = ObjectPool::GetOrCreate("LAZY_POOL");
    tvtest::WriteFile(dir.path() / "Ferrox/Prefab/Pool/Broken.json", "{ not json");
    LogCapture cap;
    // A missing file is noticed at registration, as the text is read there. The broken one below
    // registers without complaint, because its text is not parsed until first use.
    EXPECT_FALSE(pool.AddTemplateFromResource("Gone", "Ferrox/Prefab/Pool/Gone"));
    EXPECT_TRUE(cap.containsAt(LogLevel::Error,
                               "pool LAZY_POOL: view template "
                               "Ferrox/Prefab/Pool/Gone: not found"));
    EXPECT_FALSE(pool.HasTemplate("Gone"));
    ASSERT_TRUE(pool.AddTemplateFromResource("AddFoodTip", "Ferrox/Prefab/Pool/AddFoodTip"));
    ASSERT_TRUE(pool.AddTemplateFromResource("Broken", "Ferrox/Prefab/Pool/Broken"));
    EXPECT_TRUE(pool.HasTemplate("Broken"));
    // The text was read when registered: a file changed later does not change the template.
    tvtest::WriteFile(dir.path() / "Ferrox/Prefab/Pool/AddFoodTip.json", "{ not json");
    const SceneObject* tmpl = pool.GetTemplate("AddFoodTip");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->name(), "AddFoodTip");
    // The same pointer comes back, so later spawns copy the template already built and the text is
    // not parsed again.
    EXPECT_EQ(pool.GetTemplate("AddFoodTip"), tmpl);  // built once
    SceneObject* s = pool.Spawn("AddFoodTip", scene().canvas());
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s->Find("num"), nullptr);
    // A template that does not build is reported on first use and dropped.
    EXPECT_EQ(pool.Spawn("Broken", scene().canvas()), nullptr);
    EXPECT_TRUE(cap.containsAt(
        LogLevel::Error,
        "pool LAZY_POOL: view template Ferrox/Prefab/Pool/Broken: : not valid JSON"));
    EXPECT_FALSE(pool.HasTemplate("Broken"));
    // After the failed build the name is unknown to the pool, as if it had not been registered.
    EXPECT_EQ(pool.GetTemplate("Broken"), nullptr);
    pool.DespawnAll();
}

TEST_F(PoolsTest, PooledObjectsSurviveSceneChanges) {
    ObjectPool& pool = ObjectPool::GetOrCreate("p");
    auto tmpl = SceneObject::CreateDetached("arrow");
    tmpl->AddComponent<Image>();
    // The pool takes over ownership of the template; tmpl must not be used after the move.
    pool.AddTemplate("arrow", std::move(tmpl));
    pool.Preload("arrow", 2);
    EXPECT_EQ(pool.idleCount("arrow"), 2u);
    scene().LoadScene("Next");
    // The idle objects must not belong to the scene that was replaced, or they would be destroyed
    // with it and the pool would hand out dead ones.
    EXPECT_EQ(pool.idleCount("arrow"), 2u);
    EXPECT_NE(pool.Spawn("arrow", nullptr), nullptr);
}

// A child's anchored position is measured from its own parent's rect, not the canvas: a row
// anchored at the left of a 660-wide viewport starts at that viewport's left edge.
TEST_F(PoolsTest, AnchoredPositionsAreMeasuredFromTheParent) {
    auto o = ViewTemplate::BuildFromText(R"({"name": "view", "rect": {"size": [660, 156]},
      "children": [
        {"name": "left", "rect": {"size": [100, 150], "anchorMin": [0, 0.5],
         "anchorMax": [0, 0.5], "pivot": [0, 0.5], "anchoredPosition": [0, 0]}},
        {"name": "topRight", "rect": {"size": [40, 20], "anchorMin": [1, 1],
         "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-5, -6]}},
        {"name": "stretch", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
         "offsetMin": [10, 10], "offsetMax": [-10, -10]}},
        {"name": "placed", "rect": {"size": [10, 10], "anchorMin": [0, 0.5],
         "anchorMax": [0, 0.5]}, "transform": {"position": [7, 8, 0]}}]})");
    ASSERT_TRUE(o);
    // The parent's rect runs from -330 to 330. The anchor and the pivot are both at the left edge,
    // so an offset of 0 puts the child's position at -330.
    EXPECT_EQ(o->Find("left")->transform().localPosition(), (Vec3{-330, 0, 0}));
    EXPECT_EQ(o->Find("left")->transform().anchoredPosition(), (Vec2{0, 0}));
    // The parent's top right corner is at (330, 78), and the offset of (-5, -6) gives (325, 72).
    EXPECT_EQ(o->Find("topRight")->transform().localPosition(), (Vec3{325, 72, 0}));
    const Rect r = o->Find("stretch")->transform().rect();
    // Stretched anchors make the size follow the parent: 660 - 2 x 10 = 640 and 156 - 2 x 10 =
    // 136. The offsets are equal on opposite sides, so the centre stays at 0.
    EXPECT_EQ(r.width, 640);
    EXPECT_EQ(r.height, 136);
    EXPECT_EQ(o->Find("stretch")->transform().localPosition(), (Vec3{0, 0, 0}));
    // A plain position is the local position, whatever the anchors.
    EXPECT_EQ(o->Find("placed")->transform().localPosition(), (Vec3{7, 8, 0}));
}
