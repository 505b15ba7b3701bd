// The item card of the item row: its counters, pile counter and a tip kept through a refresh.
#include <string>
#include <vector>

#include "RunFixture.h"
#include "TestCards.h"
#include "level_screen/CardBoard.h"
#include "level_screen/CardViewSc.h"
#include "platform/engine/core/ObjectPool.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/ui/Text.h"
#include "ui/UIMgr.h"
#include "ui/UIScene.h"

using namespace rulestest;

namespace {

class ItemCrdViewScTest : public ::testing::Test {
  protected:
    // Order matters here: CardBoard::Build takes its parent from the NormalTf of the current
    // UIMgr, so the old manager is disposed and the UI scene loaded before it runs.
    void SetUp() override {
        tv::ResetEngine();
        UIMgr::Dispose();
        RegisterUIComponents();
        UIScene::Load();
        CardBoard::Build(UIMgr::Ins().NormalTf.get());
    }
    void TearDown() override {
        UIMgr::Dispose();
        tv::ResetEngine();
    }
    // Returns null both when nothing was spawned and when the object lacks the component, so
    // callers assert on the result before using it.
    ItemCrdCellVwSc* Cell() {
        tv::SceneObject* o = CardBoard::Spawn("ItemCard", CardBoard::Ins().cardLayer.get());
        return o ? o->GetComponent<ItemCrdCellVwSc>() : nullptr;
    }
};

struct Case {
    const char* name;
    int item;
    int pile;
    double pickle;
    std::string tipNum, numTxt;
};

}  // namespace

TEST_F(ItemCrdViewScTest, CountersAndPileCounter) {
    // A pile of 1 leaves numTxt empty and larger piles show their size. A ripeness of 0.5 reads
    // "50%", while an item with no counter leaves tipNum empty.
    const std::vector<Case> cases = {
        {"a single add-food item counts its rounds", tc::ADD_FOOD, 1, 0, "0/3", ""},
        {"a pile of three", tc::ADD_FOOD, 3, 0, "0/3", "×3"},
        {"a half-ripe pickle", tc::PICKLE, 1, 0.5, "50%", ""},
        {"the brewing barrel shows the food it took", tc::BARREL, 1, 0, "0", ""},
        {"a plain item shows nothing", tc::PLAIN_ITEM, 2, 0, "", "×2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g(3);
        tc::Install();
        g.Start(1);
        ItemModelObj* m = g.m().creatNewItem(c.item);
        ASSERT_TRUE(m);
        m->pileUpNum(c.pile);
        if (c.pickle > 0) m->picklePer(c.pickle);
        ItemCrdCellVwSc* v = Cell();
        ASSERT_TRUE(v);
        m->InitCard(-1, v);
        EXPECT_EQ(v->tipNum->text(), c.tipNum);
        EXPECT_EQ(v->numTxt->text(), c.numTxt);
        // The card is ended while its view is still spawned, and only then is the object given up.
        v->KillCard();
        CardBoard::Despawn(&v->gameObject());
    }
}

TEST_F(ItemCrdViewScTest, RefreshKeepsAPendingTipAtRest) {
    Game g(3);
    tc::Install();
    g.Start(1);
    ItemModelObj* m = g.m().creatNewItem(tc::ADD_FOOD);
    ASSERT_TRUE(m);
    m->totalAddFood(4);
    ItemCrdCellVwSc* v = Cell();
    ASSERT_TRUE(v);
    m->InitCard(-1, v);
    // Taken after the first InitCard, when the pending tip already exists, so a redraw that added
    // another tip would raise the count above this baseline.
    const size_t live = CardBoard::Pool()->liveCount();
    for (int refresh = 0; refresh < 2; ++refresh) {
        tv::SceneObject* tip = v->addFoodTip();
        ASSERT_TRUE(tip);
        EXPECT_EQ(tip->GetComponentInChildren<tv::Text>(true)->text(), "+4");
        EXPECT_EQ(tip->transform().localPosition().y, 45);
        m->InitCard(-1, v);  // the row is redrawn
    }
    // One tip, not one per redraw.
    EXPECT_EQ(CardBoard::Pool()->liveCount(), live);
    v->KillCard();
    // Ending the card must also make the view let go of its tip.
    EXPECT_FALSE(v->addFoodTip());
}
